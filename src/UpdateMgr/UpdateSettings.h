#pragma once

// Settings of the build that the update stage reads: the version check's two request keys
// (CMake cache entries UPDATE_PRIVATE_KEY and UPDATE_OUT_PRIVATE_KEY). The keys only go into
// the check's token; they are never sent, logged or shown.
namespace UpdateSettings {

// PRIVATE_KEY: the request key with TEST_SELECT.
const char* privateKey();
// OUT_PRIVATE_KEY: the request key of release builds.
const char* outPrivateKey();

} // namespace UpdateSettings
