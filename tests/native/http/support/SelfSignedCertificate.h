#pragma once

#include <filesystem>

namespace testing_support {

struct CertificateFiles {
    std::filesystem::path certificateFile; // PEM, also usable as the trusted authority
    std::filesystem::path keyFile;         // PEM
};

// A fresh self-signed certificate for 127.0.0.1 (P-256, valid for one day) written into folder.
CertificateFiles writeSelfSignedCertificate(const std::filesystem::path& folder);

} // namespace testing_support
