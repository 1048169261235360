// Linked into every test, benchmark and fuzz program: they run from the build tree, whose data
// folder is not beside them.
#include "engine/platform/DataFolder.h"

namespace {

[[maybe_unused]] const bool kDataFolderSet = [] {
    engine::DataFolder::set(BUILD_TREE_DATA_DIR);
    return true;
}();

} // namespace
