/*
 * Builds a P-256 key and a certificate signed with that same key through OpenSSL, then writes both
 * as PEM files for a TLS test server and the clients that are to trust it.
 */
#include "native/http/support/SelfSignedCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>

namespace testing_support {
namespace {

void addExtension(X509* certificate, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is passed as both issuer and subject because it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr) {
        throw std::runtime_error("SelfSignedCertificate: bad extension");
    }
    X509_add_ext(certificate, extension, -1);
    // X509_add_ext stores its own copy, so this one is freed here.
    X509_EXTENSION_free(extension);
}

} // namespace

CertificateFiles writeSelfSignedCertificate(const std::filesystem::path& folder)
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    if (key == nullptr || certificate == nullptr) {
        throw std::runtime_error("SelfSignedCertificate: cannot make a key");
    }
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Starting a minute in the past tolerates small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 60 * 60);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    // Clients that connect by address match it against this entry. The CA flag below lets the same
    // file serve as the trusted authority.
    addExtension(certificate, NID_subject_alt_name, "IP:127.0.0.1");
    addExtension(certificate, NID_basic_constraints, "critical,CA:TRUE");
    // Signing comes last because the signature covers all the fields set above, and a later change
    // would invalidate it.
    if (X509_sign(certificate, key, EVP_sha256()) == 0) {
        throw std::runtime_error("SelfSignedCertificate: cannot sign");
    }

    CertificateFiles files{folder / "server.crt", folder / "server.key"};
    FILE* out = std::fopen(files.certificateFile.c_str(), "w");
    PEM_write_X509(out, certificate);
    std::fclose(out);
    out = std::fopen(files.keyFile.c_str(), "w");
    PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return files;
}

} // namespace testing_support
