// A credentials file damaged on disk: opening it fails cleanly or yields string values.
// The input is tried twice: as a whole data file (header, nonce and box checks), and as the
// plain text inside a box sealed with the right key, so the bytes reach the JSON decoder that a
// random box would never pass the MAC to.
#include "native/storage/ProtectedStorage.h"

#include <sodium.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The data file's layout (docs/resources.md): "PSv1", a nonce, then the secretbox.
std::vector<unsigned char> sealWith(const std::vector<unsigned char>& key, const std::uint8_t* plain, std::size_t size)
{
    static const unsigned char magic[] = {'P', 'S', 'v', '1'};
    std::vector<unsigned char> sealed(sizeof(magic) + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + size);
    std::copy(std::begin(magic), std::end(magic), sealed.begin());
    unsigned char* nonce = sealed.data() + sizeof(magic);
    std::fill(nonce, nonce + crypto_secretbox_NONCEBYTES, 0x11);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, plain, size, nonce, key.data());
    return sealed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = sodium_init() >= 0;
    static const std::vector<unsigned char> key(crypto_secretbox_KEYBYTES, 0x5a);
    if (!ready) {
        std::abort();
    }
    (void)native::ProtectedStorage::unseal(std::vector<unsigned char>(data, data + size), key);

    const auto values = native::ProtectedStorage::unseal(sealWith(key, data, size), key);
    // An empty object is the smallest text that opens.
    if (size == 2 && data[0] == '{' && data[1] == '}' && (!values || !values->empty())) {
        std::abort();
    }
    return 0;
}
