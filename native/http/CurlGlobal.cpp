/*
 * Prepares libcurl for the process and gives a transfer handle its shared settings. The redirect
 * setting depends on the starting address, which applyTransferPolicy hands to redirectProtocolsFor
 * before it configures the handle.
 */
#include "native/http/CurlGlobal.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace native {

void ensureCurlGlobal()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view redirectProtocolsFor(std::string_view url)
{
    constexpr std::string_view kSecure = "https://";
    const bool secure = url.size() >= kSecure.size()
        && std::equal(kSecure.begin(), kSecure.end(), url.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
    return secure ? "https" : kAllowedCurlProtocols;
}

void applyTransferPolicy(CURL* easy, const std::string& url, const std::string& caFile)
{
    const std::string redirects(redirectProtocolsFor(url));
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedCurlProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, redirects.c_str());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
}

} // namespace native
