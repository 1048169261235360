#pragma once

namespace native {

// libcurl's process-wide set-up, done once before the first handle is made.
void ensureCurlGlobal();

// The protocols our transfers may use, also after a redirect.
inline constexpr const char* kAllowedCurlProtocols = "http,https";

} // namespace native
