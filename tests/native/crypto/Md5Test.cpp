#include "native/crypto/Md5.h"

#include "engine/base/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

struct Vector {
    std::string text;
    std::string digest;
};

// RFC 1321, appendix A.5, and a text beyond one read block.
const Vector kVectors[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
};

TEST(Md5, TextDigestsMatchKnownVectorsInLowerCaseHex)
{
    for (const auto& v : kVectors) {
        EXPECT_EQ(native::getStringMd5(v.text), v.digest) << v.text.substr(0, 40);
    }
    EXPECT_EQ(native::getStringMd5(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b") << "NUL bytes count";
}

TEST(Md5, FileDigestsMatchTheirTextDigests)
{
    testing_support::TempDir temp;
    for (const auto& v : kVectors) {
        const auto file = temp.path() / "f.bin";
        std::ofstream(file, std::ios::binary) << v.text;
        EXPECT_EQ(native::getFileMd5(file), v.digest) << v.text.substr(0, 40);
    }
    engine::LogCapture capture;
    EXPECT_FALSE(native::getFileMd5(temp.path() / "missing"));
    EXPECT_EQ(capture.errors().size(), 1u);
}

} // namespace
