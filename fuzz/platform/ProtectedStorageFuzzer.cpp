// A credentials file damaged on disk: opening it fails cleanly or yields string values.
#include "native/storage/ProtectedStorage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<unsigned char> key(32, 0x5a);
    const std::vector<unsigned char> sealed(data, data + size);
    (void)native::ProtectedStorage::unseal(sealed, key);
    return 0;
}
