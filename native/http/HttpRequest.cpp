/*
 * Carries one HTTP exchange on a libcurl easy handle, from a checked address to a stored response.
 * open() validates and records, send() configures the handle and passes it to the client, and
 * libcurl then fills in the response through onHeader and onBody while the client pumps. The
 * client ends the request through finish(), directly or by way of timeOut(). The body, header list
 * and error buffer are members because libcurl uses them while the transfer runs.
 */
#include "native/http/HttpRequest.h"

#include "engine/base/Log.h"
#include "native/http/CurlGlobal.h"
#include "native/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace native {
namespace {

// Query strings can carry authorisation codes and tokens: log only what comes before them.
std::string withoutQuery(std::string_view url) { return std::string(url.substr(0, url.find_first_of("?#"))); }

} // namespace

namespace {

std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool hasHttpScheme(std::string_view url)
{
    const std::string head = lower(url.substr(0, 8));
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

} // namespace

HttpRequest::HttpRequest(HttpClient& client) : _client(&client), _id(client.attach(this)) {}

HttpRequest::~HttpRequest()
{
    // A running transfer must leave the client's multi handle before its easy handle is cleaned up
    // below. With a null client that has already happened.
    if (_client != nullptr) {
        if (_inFlight) {
            _client->stop(_easy);
        }
        _client->detach(_id);
    }
    releaseHeaderList();
    if (_easy != nullptr) {
        curl_easy_cleanup(_easy);
    }
}

// The checks come before the first assignment, so a refused call leaves the previous state and
// response as they were. A successful one drops the earlier headers, so setRequestHeader belongs
// between open and send.
bool HttpRequest::open(std::string_view method, std::string_view url)
{
    if (_inFlight) {
        engine::logError("HttpRequest:open refused: the request is still in flight");
        return false;
    }
    const std::string verb = lower(method);
    if (verb != "get" && verb != "post") {
        engine::logError("HttpRequest:open refused method \"%s\"", std::string(method).c_str());
        return false;
    }
    if (!hasHttpScheme(url)) {
        engine::logError("HttpRequest:open refused address \"%s\": not http or https", withoutQuery(url).c_str());
        return false;
    }
    _post = verb == "post";
    _url = std::string(url);
    _headers.clear();
    clearResponse();
    _readyState = OPENED;
    return true;
}

void HttpRequest::setRequestHeader(std::string_view name, std::string_view value)
{
    // A line break would end the header early and let the rest pass as another header; a colon in
    // the name would move where the value starts. Colons in the value are allowed.
    if (name.find_first_of("\r\n:") != std::string_view::npos ||
        value.find_first_of("\r\n") != std::string_view::npos) {
        engine::logError("HttpRequest:setRequestHeader refused a header with a line break or colon in its name");
        return;
    }
    _headers.push_back(std::string(name) + ": " + std::string(value));
}

void HttpRequest::clearResponse()
{
    _status = 0;
    _statusText.clear();
    _response.clear();
    _errorText.clear();
    _curlError[0] = '\0';
}

bool HttpRequest::send(std::string_view body)
{
    if (_client == nullptr) {
        engine::logError("HttpRequest:send refused: its HTTP client is gone");
        return false;
    }
    // A finished request is DONE, so it needs open() again before another send. A send that fails
    // to start leaves it OPENED and can be repeated.
    if (_readyState != OPENED || _inFlight) {
        engine::logError("HttpRequest:send refused: the request is not open");
        return false;
    }
    if (_easy == nullptr) {
        ensureCurlGlobal();
        _easy = curl_easy_init();
        if (_easy == nullptr) {
            engine::logError("HttpRequest:send cannot create a transfer");
            return false;
        }
    } else {
        // Resetting clears the options of the previous send, so a GET after a POST keeps nothing
        // of it; they are set afresh below.
        curl_easy_reset(_easy);
    }
    clearResponse();
    _body = _post ? std::string(body) : std::string();

    curl_easy_setopt(_easy, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, kAllowedCurlProtocols);
    curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedCurlProtocols);
    curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!_client->caFile().empty()) {
        curl_easy_setopt(_easy, CURLOPT_CAINFO, _client->caFile().c_str());
    }
    curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(_easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _curlError);
    curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &HttpRequest::onBody);
    curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, &HttpRequest::onHeader);
    curl_easy_setopt(_easy, CURLOPT_HEADERDATA, this);
    if (_post) {
        curl_easy_setopt(_easy, CURLOPT_POST, 1L);
        // The size is given explicitly because the body may hold zero bytes. libcurl does not copy
        // POSTFIELDS, so _body must stay unchanged until the transfer ends.
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_body.size()));
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDS, _body.data());
    } else {
        curl_easy_setopt(_easy, CURLOPT_HTTPGET, 1L);
    }
    releaseHeaderList();
    for (const auto& header : _headers) {
        _headerList = curl_slist_append(_headerList, header.c_str());
    }
    curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headerList);

    if (!_client->start(_id, _easy)) {
        releaseHeaderList();
        engine::logError("HttpRequest:send cannot start the request to \"%s\"", withoutQuery(_url).c_str());
        return false;
    }
    _inFlight = true;
    // Fixed at send: with 1500 ms and the clock at 10.0 the deadline is 11.5. A later setTimeout
    // does not move it.
    _deadline = _timeoutMs > 0 ? _client->now() + static_cast<double>(_timeoutMs) / 1000.0 : 0.0;
    return true;
}

void HttpRequest::releaseHeaderList()
{
    if (_easy != nullptr) {
        // The handle forgets the list before it is freed, so it is not left pointing at released
        // memory.
        curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, nullptr);
    }
    curl_slist_free_all(_headerList);
    _headerList = nullptr;
}

void HttpRequest::abort()
{
    if (_inFlight && _client != nullptr) {
        _client->stop(_easy);
    }
    releaseHeaderList();
    _inFlight = false;
    _readyState = UNSENT;
    clearResponse();
}

void HttpRequest::timeOut()
{
    // Fills the buffer libcurl would use, so finish() picks this text up as the error.
    std::snprintf(_curlError, sizeof _curlError, "Operation timed out after %ld milliseconds", _timeoutMs);
    finish(CURLE_OPERATION_TIMEDOUT);
}

void HttpRequest::finish(int curlCode)
{
    _inFlight = false;
    _readyState = DONE;
    releaseHeaderList();
    if (curlCode == CURLE_OK) {
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &_status);
        return;
    }
    // A partial body is discarded on failure. The detailed text in the buffer wins; libcurl's
    // general text for the code serves when the buffer is empty.
    _status = 0;
    _statusText.clear();
    _response.clear();
    _errorText = _curlError[0] != '\0' ? _curlError : curl_easy_strerror(static_cast<CURLcode>(curlCode));
}

std::size_t HttpRequest::onBody(char* data, std::size_t size, std::size_t count, void* self)
{
    auto* request = static_cast<HttpRequest*>(self);
    request->_readyState = LOADING;
    request->_response.append(data, size * count);
    return size * count;
}

std::size_t HttpRequest::onHeader(char* data, std::size_t size, std::size_t count, void* self)
{
    auto* request = static_cast<HttpRequest*>(self);
    std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        // "HTTP/1.1 404 Not Found": a new response (after a redirect, the next one) begins.
        request->_response.clear();
        request->_statusText.clear();
        // The reason follows the second space: "HTTP/1.1 404 Not Found" gives "Not Found" without
        // its line end. With no second space it stays empty.
        const auto firstSpace = line.find(' ');
        const auto secondSpace = firstSpace == std::string_view::npos ? firstSpace : line.find(' ', firstSpace + 1);
        if (secondSpace != std::string_view::npos) {
            std::string_view reason = line.substr(secondSpace + 1);
            while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n')) {
                reason.remove_suffix(1);
            }
            request->_statusText = std::string(reason);
        }
    } else if (line == "\r\n" || line == "\n") {
        request->_readyState = HEADERS_RECEIVED;
    }
    return size * count;
}

} // namespace native
