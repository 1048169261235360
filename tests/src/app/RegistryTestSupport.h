#pragma once

#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

namespace registry_test {

// The registry's managers keep settings and credentials in the writable folder: one
// temporary folder for the whole test program, set before the first manager is made.
inline void useTemporaryWritableFolder()
{
    static testing_support::TempDir folder;
    engine::FileUtils::getInstance().setWritablePath(folder.path());
}

} // namespace registry_test
