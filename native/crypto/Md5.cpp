/*
 * Computes the MD5 digest of a text or a file through OpenSSL's EVP interface. Both public
 * functions start a context, feed it bytes and finish it once; the file version feeds it block by
 * block, so its memory use does not grow with the file. Failures are logged here and come back as
 * an empty text or as nothing.
 */
#include "native/crypto/Md5.h"

#include "engine/base/Log.h"

#include <openssl/evp.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

namespace native {
namespace {

// Lets the smart pointer free the context on each return path, early ones included.
struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextDeleter>;

std::string toHex(const unsigned char* digest, unsigned int size)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: the byte 0x3f becomes "3f".
        text += digits[digest[i] >> 4];
        text += digits[digest[i] & 0x0f];
    }
    return text;
}

// Null stands for a failed allocation as well as a refused MD5, so callers test just the pointer.
DigestContext startMd5()
{
    DigestContext context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) {
        return nullptr;
    }
    return context;
}

std::optional<std::string> finish(EVP_MD_CTX* context)
{
    // Room for the largest digest OpenSSL has; size then tells how many bytes were written, 16 for
    // MD5.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context, digest, &size) != 1) {
        return std::nullopt;
    }
    return toHex(digest, size);
}

} // namespace

std::string getStringMd5(std::string_view text)
{
    auto context = startMd5();
    std::optional<std::string> digest;
    if (context && EVP_DigestUpdate(context.get(), text.data(), text.size()) == 1) {
        digest = finish(context.get());
    }
    if (!digest) {
        // Only a broken crypto library gets here; an empty text never matches a real digest.
        engine::logError("Md5:getStringMd5 the digest is not available");
        return {};
    }
    return *digest;
}

std::optional<std::string> getFileMd5(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::logError("Md5:getFileMd5 cannot open \"%s\": %s", file.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    auto context = startMd5();
    if (!context) {
        engine::logError("Md5:getFileMd5 the digest is not available");
        return std::nullopt;
    }
    std::array<char, 64 * 1024> buffer;
    while (in) {
        in.read(buffer.data(), buffer.size());
        // A short last block ends the stream's good state, yet its bytes still have to be
        // digested: a file of 100000 bytes comes as 65536 and then 34464.
        const auto count = in.gcount();
        if (count > 0 && EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(count)) != 1) {
            engine::logError("Md5:getFileMd5 failed digesting \"%s\"", file.c_str());
            return std::nullopt;
        }
    }
    // The end of the file leaves the loop too; bad() tells a read error from it.
    if (in.bad()) {
        engine::logError("Md5:getFileMd5 failed reading \"%s\"", file.c_str());
        return std::nullopt;
    }
    auto digest = finish(context.get());
    if (!digest) {
        engine::logError("Md5:getFileMd5 failed digesting \"%s\"", file.c_str());
    }
    return digest;
}

} // namespace native
