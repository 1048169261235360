#pragma once

#include <curl/curl.h>

#include <string>
#include <string_view>

namespace native {

// libcurl's process-wide set-up, done once before the first handle is made.
void ensureCurlGlobal();

// The protocols our transfers may use.
inline constexpr const char* kAllowedCurlProtocols = "http,https";

// The protocols a redirect from url may lead to: an https transfer never steps down to http.
std::string_view redirectProtocolsFor(std::string_view url);

// What every transfer shares, HTTP requests and downloads alike: http and https only, at most
// five redirects and none from https to http, the peer's certificate and name checked (against
// caFile when one is given), no signals.
void applyTransferPolicy(CURL* easy, const std::string& url, const std::string& caFile);

} // namespace native
