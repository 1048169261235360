/*
 * Returns the two request keys from the build's macros.
 */
#include "UpdateMgr/UpdateSettings.h"

namespace UpdateSettings {

const char* privateKey() { return UPDATE_PRIVATE_KEY; }

const char* outPrivateKey() { return UPDATE_OUT_PRIVATE_KEY; }

} // namespace UpdateSettings
