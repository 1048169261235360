#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One file line of the resource manifest "db.conf": path, MD5 and length separated by two blanks.
struct ResManifestEntry {
    std::string md5;
    std::string length; // as written; compared as text
    long long byteCount = 0; // the length as a number; 0 when missing or not a number
    bool hasByteCount = false;
};

// The resource manifest: a first line "version:<version>", then one line per file.
class ResManifest {
public:
    static constexpr const char* kFileName = "db.conf";

    // Splits a manifest text at each "\n".
    static std::vector<std::string> splitLines(std::string_view text);
    // What follows "version:" on the first line, trimmed; nothing when the first line has none.
    [[nodiscard]] static std::optional<std::string> readVersion(const std::vector<std::string>& lines);
    // A version text that may be sent and shown: digits and single dots, starting and ending
    // with a digit, at most kMaxVersionLength characters ("1.2.0").
    static bool isVersionText(std::string_view version);
    static constexpr std::size_t kMaxVersionLength = 32;
    // A version text for a log line: at most kMaxVersionLength characters, anything but
    // printable ASCII as "?".
    static std::string shownVersion(std::string_view version);

    // The file entries from the second line on, by path. A line that does not split into
    // three fields is skipped (the empty line after a final line break among them). With
    // `strict`, a path that is absolute, holds "..", a backslash or a NUL byte, or names the
    // update's own temporary folder, journal or backup folder refuses the whole manifest with
    // one error line; otherwise such lines are skipped with an error line.
    [[nodiscard]] static std::optional<std::map<std::string, ResManifestEntry>>
    parseEntries(const std::vector<std::string>& lines, bool strict);

    // A manifest path or a downloaded file name that may be joined under a resource folder.
    static bool isSafePath(std::string_view path);
    // A path of the update's own files: its staging folder, journal, backups or the manifest.
    static bool isUpdateOwnPath(std::string_view path);

    static std::string trim(std::string_view text);
};
