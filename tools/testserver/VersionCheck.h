#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace testserver {

// The query of a version-check request.
struct VersionQuery {
    std::string channel;
    std::string clientversion;
    std::string gametype;
    std::string systemtype;
    std::string token;
};

// What the version check answers.
struct VersionCheckConfig {
    int updateState = 0;       // 0 none, 1 resource update, 2 new app package
    std::string requestKey;    // mixed into the token; never sent
    std::string refusal;       // when set, every request is refused with this text
};

// The file a version-check reply points at.
struct DownloadTarget {
    std::string baseUrl;  // ends with "/"
    std::string fileName;
    std::uintmax_t size = 0;
};

// MD5 text of channel, version, game type, system type and key, each trimmed of blanks,
// tabs and line breaks, joined without separators.
std::string versionToken(const VersionQuery& query, const std::string& requestKey);

// The JSON reply: "state" 1 with "updateState" and the download for an accepted request,
// "state" 0 with "msg" for a refused one (bad token, refusal configured, or no file to offer).
nlohmann::json versionAnswer(const VersionQuery& query, const VersionCheckConfig& config,
                             const std::optional<DownloadTarget>& download);

} // namespace testserver
