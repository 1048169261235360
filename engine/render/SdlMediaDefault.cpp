#include "engine/render/SdlMedia.h"

namespace {

// Runs before main() in every program this object is linked into (tests and benchmarks that
// draw or measure text with the real fonts).
const bool kSdlMediaInstalled = (engine::useSdlMedia(), true);

} // namespace
