#include "testserver/VersionCheck.h"

#include "native/crypto/Md5.h"

#include <string_view>

namespace testserver {

namespace {

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

nlohmann::json refusal(const std::string& message)
{
    return {{"state", 0}, {"updateState", 0}, {"downloadUrl", ""}, {"fileName", ""}, {"downloadSize", 0},
            {"msg", message}};
}

} // namespace

std::string versionToken(const VersionQuery& query, const std::string& requestKey)
{
    std::string text;
    text += trimmed(query.channel);
    text += trimmed(query.clientversion);
    text += trimmed(query.gametype);
    text += trimmed(query.systemtype);
    text += trimmed(requestKey);
    return native::getStringMd5(text);
}

nlohmann::json versionAnswer(const VersionQuery& query, const VersionCheckConfig& config,
                             const std::optional<DownloadTarget>& download)
{
    if (query.token.empty() || query.token != versionToken(query, config.requestKey)) {
        return refusal("token refused");
    }
    if (!config.refusal.empty()) {
        return refusal(config.refusal);
    }
    if (config.updateState == 0) {
        return {{"state", 1}, {"updateState", 0}, {"downloadUrl", ""}, {"fileName", ""}, {"downloadSize", 0},
                {"msg", ""}};
    }
    if (!download) {
        return refusal("no update to offer");
    }
    return {{"state", 1},
            {"updateState", config.updateState},
            {"downloadUrl", download->baseUrl},
            {"fileName", download->fileName},
            {"downloadSize", download->size},
            {"msg", ""}};
}

} // namespace testserver
