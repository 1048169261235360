/*
 * Reads the resource manifest and decides which of its contents may be used. The text goes through
 * splitLines; readVersion looks at the first line alone, and parseEntries turns the others into a
 * map by path, passing each path through isSafePath and isUpdateOwnPath before it is kept. The
 * functions keep no state between calls, so the path checks also serve callers such as the file
 * mover.
 */
#include "UpdateMgr/ResManifest.h"

#include "UpdateMgr/UpdateFileMover.h"
#include "engine/base/Log.h"
#include "engine/platform/SafePath.h"

#include <charconv>

namespace {

constexpr std::string_view kVersionKey = "version:";
constexpr std::string_view kSeparator = "  ";

// The temporary folder of the update lives inside the resource folder.
constexpr std::string_view kTmpFolder = "tmp";

std::optional<long long> parseLength(std::string_view text)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: an empty one, "12a", "-5" and a value too large for long
    // long all give nothing.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string ResManifest::trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> ResManifest::splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // The rest after the last break is always added, so the result has at least one line,
            // and a text ending in a break yields a final empty line. A carriage return stays at
            // the end of its line.
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::optional<std::string> ResManifest::readVersion(const std::vector<std::string>& lines)
{
    if (lines.empty()) {
        return std::nullopt;
    }
    // The key may stand anywhere in the line; what precedes it is ignored, and the result is empty
    // when nothing follows.
    const auto at = lines.front().find(kVersionKey);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    return trim(std::string_view(lines.front()).substr(at + kVersionKey.size()));
}

bool ResManifest::isVersionText(std::string_view version)
{
    if (version.empty() || version.size() > kMaxVersionLength || version.front() == '.' || version.back() == '.') {
        return false;
    }
    char previous = 0;
    for (const char c : version) {
        if ((c < '0' || c > '9') && c != '.') {
            return false;
        }
        if (c == '.' && previous == '.') {
            return false;
        }
        previous = c;
    }
    return true;
}

std::string ResManifest::shownVersion(std::string_view version)
{
    std::string shown;
    for (const char c : version.substr(0, kMaxVersionLength)) {
        // The double quote is replaced as well, so it cannot end a quoted text in a log line. A
        // cut version gets three dots beyond the limit.
        shown += c >= 0x20 && c < 0x7f && c != '"' ? c : '?';
    }
    if (version.size() > kMaxVersionLength) {
        shown += "...";
    }
    return shown;
}

bool ResManifest::isUpdateOwnPath(std::string_view path)
{
    // The update's staging folder, its journal and its backups live in the resource folder
    // too (the journal with the temporary copies it is written through); a listed file there
    // could fake or spoil an interrupted update.
    const std::string_view first = path.substr(0, path.find('/'));
    // The two folders match by their whole name, so "tmp/a.png" belongs to the staging folder and
    // "tmpx/a.png" does not. The journal matches by prefix, and the manifest only at the top
    // level.
    return first == kTmpFolder || first.starts_with(UpdateFileMover::kJournalName) ||
        first == UpdateFileMover::kBackupFolder || path == kFileName;
}

bool ResManifest::isSafePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        // Whole segments are compared, so "a/../b" is refused while a name such as "a..b" gets
        // past this loop.
        if (path.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    const auto confined = engine::confinedRelativePath(path);
    // A path that confinedRelativePath would change is refused rather than corrected, so the text
    // that was checked is also the one used as key and file name.
    return confined && *confined == path;
}

std::optional<std::map<std::string, ResManifestEntry>> ResManifest::parseEntries(const std::vector<std::string>& lines,
                                                                                 bool strict)
{
    std::map<std::string, ResManifestEntry> entries;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const auto first = line.find(kSeparator);
        if (first == std::string_view::npos) {
            continue;
        }
        const auto second = line.find(kSeparator, first + kSeparator.size());
        // Exactly two separators are required. In "img/a.png  ab12  120" they are at 9 and 15,
        // which gives an MD5 field of 15 - 9 - 2 = 4 characters.
        if (second == std::string_view::npos ||
            line.find(kSeparator, second + kSeparator.size()) != std::string_view::npos) {
            continue;
        }
        const std::string_view path = line.substr(0, first);
        const std::string_view md5 = line.substr(first + kSeparator.size(), second - first - kSeparator.size());
        const std::string_view length = line.substr(second + kSeparator.size());
        if (path.empty() || md5.empty()) {
            continue;
        }
        if (!isSafePath(path) || isUpdateOwnPath(path)) {
            const std::string shown(path.substr(0, path.find('\0')));
            engine::logError("ResManifest:parseEntries refused line %zu, path \"%s\": not a plain path under the "
                             "resource folder",
                             i + 1, shown.c_str());
            if (strict) {
                return std::nullopt;
            }
            continue;
        }
        ResManifestEntry entry;
        entry.md5 = std::string(md5);
        entry.length = std::string(length);
        // A length that is not a number leaves the entry in place with hasByteCount false. Of two
        // lines with the same path the later one wins.
        if (const auto count = parseLength(length)) {
            entry.byteCount = *count;
            entry.hasByteCount = true;
        }
        entries.insert_or_assign(std::string(path), std::move(entry));
    }
    return entries;
}
