/*
 * Creates a uniquely named folder and deletes the whole tree on destruction.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <string>
#include <stdexcept>
#include <system_error>

namespace testing_support {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "client-test-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so `pattern` holds the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("TempDir: mkdtemp failed");
    }
    _path = pattern;
}

TempDir::~TempDir()
{
    // With an error code, a failed removal raises no filesystem_error in the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

} // namespace testing_support
