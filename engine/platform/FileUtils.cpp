/*
 * Reads, writes and moves files, and turns relative resource names into full paths. A resource
 * name is first normalised and confined, then looked for in the path cache, then in the download
 * folder and the shipped folders in turn. The cache depends on those folders, so each setter that
 * changes one clears it. Writes go to a temporary file that is then renamed over the target.
 * Filesystem calls mostly take an error code, which is turned into a log line and an empty or
 * false answer.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"
#include "engine/platform/SafePath.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Only values that start with a slash are accepted, so a relative setting cannot make the folder
// depend on where the program was started. HOME=/home/me gives /home/me/.local/share/action-client
// when XDG_DATA_HOME is unset or relative.
fs::path defaultWritablePath()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
        return fs::path(data) / "action-client";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        return fs::path(home) / ".local" / "share" / "action-client";
    }
    std::error_code ignored;
    return fs::temp_directory_path(ignored) / "action-client";
}

// Shared by readText and readBytes; `who` puts the public method's name in the log line. The
// buffer is sized once from the end position of the stream and filled by a single read.
template <typename Buffer> std::optional<Buffer> readWhole(const fs::path& file, const char* who)
{
    std::error_code error;
    // A folder is turned away here too, since opening one as a stream can succeed on some systems
    // and fail only at the read.
    if (!fs::is_regular_file(file, error)) {
        logError("FileUtils:%s cannot read \"%s\": no such file", who, file.c_str());
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logError("FileUtils:%s cannot open \"%s\": %s", who, file.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    Buffer buffer;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    in.seekg(0, std::ios::beg);
    // An empty file skips the read and gives an empty buffer, which callers can tell from the
    // nullopt of a failure.
    if (size > 0) {
        buffer.resize(static_cast<std::size_t>(size));
        in.read(reinterpret_cast<char*>(buffer.data()), size);
        if (!in) {
            logError("FileUtils:%s failed reading \"%s\"", who, file.c_str());
            return std::nullopt;
        }
    }
    return buffer;
}

// write() may take fewer bytes than asked, so the loop continues from where it stopped: if 4 of 10
// bytes go out, the next call offers the remaining 6. A size of 0 succeeds at once, which is how
// an empty file is written.
bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            // A signal interrupted the call before any byte was written, so the same bytes are
            // offered again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Until the final rename the target keeps its old content, so each failure before it leaves the
// previous file as it was. The failure paths after the open delete the temporary file.
bool atomicWrite(const fs::path& file, const char* data, std::size_t size, const char* who)
{
    static std::atomic<unsigned> counter{0};
    std::error_code error;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), error);
        if (error) {
            logError("FileUtils:%s cannot create folder \"%s\": %s", who, file.parent_path().c_str(),
                     error.message().c_str());
            return false;
        }
    }
    fs::path temporary = file;
    // The temporary file lies beside the target because a rename cannot cross filesystems. Process
    // id and counter keep names apart between processes and between calls: data.json becomes
    // something like data.json.tmp-4211-0.
    temporary += formatText(".tmp-%d-%u", static_cast<int>(::getpid()), counter++);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logError("FileUtils:%s cannot write \"%s\": %s", who, file.c_str(), std::strerror(errno));
        return false;
    }
    // The data is forced to disk before the rename; otherwise a power loss could leave the new
    // name on a file whose content never arrived.
    const bool written = writeAll(fd, data, size) && ::fsync(fd) == 0;
    // Kept before close(), which may overwrite errno and so spoil the reason in the log line.
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        fs::remove(temporary, error);
        logError("FileUtils:%s failed writing \"%s\": %s", who, file.c_str(), std::strerror(savedErrno));
        return false;
    }
    fs::rename(temporary, file, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        logError("FileUtils:%s cannot replace \"%s\": %s", who, file.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

// Works down the tree: two folders are merged entry by entry, and anything else is a plain rename
// that replaces an existing file. It stops at the first failure without undoing what has moved, so
// a failed merge can leave entries on both sides.
bool moveEntry(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    // The status of a link itself is taken, not of its target, so a link to a folder is moved as
    // one entry and its target is not merged.
    const auto fromStatus = fs::symlink_status(from, error);
    const auto toStatus = fs::symlink_status(to, error);
    if (fs::is_directory(fromStatus) && fs::is_directory(toStatus)) {
        // The names are collected first because moving entries out of a folder while iterating
        // over it may make the iterator skip or repeat some.
        std::vector<fs::path> entries;
        for (const auto& entry : fs::directory_iterator(from, error)) {
            entries.push_back(entry.path());
        }
        if (error) {
            return false;
        }
        for (const auto& entry : entries) {
            if (!moveEntry(entry, to / entry.filename())) {
                return false;
            }
        }
        // The source folder should be empty by now; remove() fails on one that is not, so an entry
        // that appeared meanwhile is not lost.
        return fs::remove(from, error) && !error;
    }
    if (fs::is_directory(toStatus)) {
        return false; // a file never replaces a folder with its contents
    }
    fs::rename(from, to, error);
    return !error;
}

} // namespace

FileUtils::FileUtils() : _writablePath(defaultWritablePath()) {}

FileUtils& FileUtils::getInstance()
{
    static FileUtils instance;
    return instance;
}

void FileUtils::setWritablePath(fs::path folder)
{
    // The download folder lies under this one, so cached paths may point into the old location.
    _writablePath = std::move(folder);
    _pathCache.clear();
}

bool FileUtils::setDownloadFolder(std::string_view relative)
{
    // The normalised form is stored, so "assets/" is kept as "assets". A refused value leaves the
    // folder in use unchanged.
    const auto confined = confinedRelativePath(relative);
    if (!confined) {
        // The text is cut at the first NUL, if there is one; otherwise find() gives npos and
        // substr() keeps all of it.
        logError("FileUtils:setDownloadFolder refused \"%s\": not a folder under the writable folder",
                 std::string(relative.substr(0, relative.find('\0'))).c_str());
        return false;
    }
    _downloadFolder = *confined;
    _pathCache.clear();
    return true;
}

void FileUtils::setResourceRoot(fs::path folder)
{
    std::vector<fs::path> roots;
    // An empty path means no shipped folder, so the list becomes empty and does not hold an empty
    // entry.
    if (!folder.empty()) {
        roots.push_back(std::move(folder));
    }
    setResourceRoots(std::move(roots));
}

void FileUtils::setResourceRoots(std::vector<fs::path> folders)
{
    _resourceRoots = std::move(folders);
    _pathCache.clear();
}

const fs::path& FileUtils::getResourceRoot() const
{
    // A static empty path, because the method returns a reference that must outlive the call.
    static const fs::path none;
    return _resourceRoots.empty() ? none : _resourceRoots.front();
}

std::vector<fs::path> FileUtils::getSearchRoots() const
{
    std::vector<fs::path> roots{getDownloadPath()};
    for (const fs::path& root : _resourceRoots) {
        // An empty root joined with a name would be a path relative to the current folder, so it
        // is left out.
        if (!root.empty()) {
            roots.push_back(root);
        }
    }
    return roots;
}

// Sets `found` only when it answers Found. A refusal is logged here, while a missing file is left
// for the caller to log, because for some callers it is a normal answer.
FileUtils::Lookup FileUtils::lookup(std::string_view resourcePath, const char* who, fs::path& found)
{
    const auto confined = confinedRelativePath(resourcePath);
    if (!confined) {
        logError("FileUtils:%s refused path \"%s\": not a relative path under its root", who,
                 std::string(resourcePath.substr(0, resourcePath.find('\0'))).c_str());
        return Lookup::Refused;
    }
    // The key is the normalised path, so "ui/./a.png" and "ui/a.png" share an entry. A hit is not
    // checked on disk again: after files are added or removed under a root, the cache must be
    // cleared for the change to be seen.
    if (const auto cached = _pathCache.find(*confined); cached != _pathCache.end()) {
        found = cached->second;
        return Lookup::Found;
    }
    for (const auto& root : getSearchRoots()) {
        fs::path candidate = root / *confined;
        std::error_code error;
        // Only successes are cached, so a file that was missing is searched for again next time
        // and found once it exists. The test accepts folders as well as files.
        if (fs::exists(candidate, error)) {
            _pathCache.emplace(*confined, candidate);
            found = std::move(candidate);
            return Lookup::Found;
        }
    }
    return Lookup::Missing;
}

std::optional<fs::path> FileUtils::fullPathForFilename(std::string_view resourcePath)
{
    fs::path found;
    if (lookup(resourcePath, "fullPathForFilename", found) != Lookup::Found) {
        return std::nullopt;
    }
    return found;
}

bool FileUtils::isResourceExist(std::string_view resourcePath)
{
    fs::path found;
    return lookup(resourcePath, "isResourceExist", found) == Lookup::Found;
}

std::optional<std::string> FileUtils::readResourceText(std::string_view resourcePath)
{
    fs::path found;
    switch (lookup(resourcePath, "readResourceText", found)) {
    case Lookup::Found: return readText(found);
    case Lookup::Missing:
        logError("FileUtils:readResourceText cannot find \"%s\"", std::string(resourcePath).c_str());
        return std::nullopt;
    // lookup() has already logged the refusal, so a second line is avoided.
    case Lookup::Refused: break;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> FileUtils::readResourceBytes(std::string_view resourcePath)
{
    fs::path found;
    switch (lookup(resourcePath, "readResourceBytes", found)) {
    case Lookup::Found: return readBytes(found);
    case Lookup::Missing:
        logError("FileUtils:readResourceBytes cannot find \"%s\"", std::string(resourcePath).c_str());
        return std::nullopt;
    case Lookup::Refused: break;
    }
    return std::nullopt;
}

std::optional<fs::path> FileUtils::writablePathFor(std::string_view relative) const
{
    // Only builds the path: the file need not exist, and nothing is created until something is
    // written there.
    return resolveUnder(_writablePath, relative, "FileUtils:writablePathFor");
}

std::optional<std::string> FileUtils::readText(const fs::path& file) const
{
    return readWhole<std::string>(file, "readText");
}

std::optional<std::vector<std::uint8_t>> FileUtils::readBytes(const fs::path& file) const
{
    return readWhole<std::vector<std::uint8_t>>(file, "readBytes");
}

bool FileUtils::writeText(const fs::path& file, std::string_view text) const
{
    return atomicWrite(file, text.data(), text.size(), "writeText");
}

bool FileUtils::writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) const
{
    return atomicWrite(file, reinterpret_cast<const char*>(bytes.data()), bytes.size(), "writeBytes");
}

std::optional<std::vector<fs::path>> FileUtils::listFolder(const fs::path& folder) const
{
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        logError("FileUtils:listFolder cannot list \"%s\": no such folder", folder.c_str());
        return std::nullopt;
    }
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        entries.push_back(entry.path());
    }
    if (error) {
        logError("FileUtils:listFolder cannot list \"%s\": %s", folder.c_str(), error.message().c_str());
        return std::nullopt;
    }
    // Directory iteration has no defined order; sorting makes the result the same from run to run.
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool FileUtils::renameFile(const fs::path& from, const fs::path& to) const
{
    std::error_code error;
    // Looks at the entry itself, so a link whose target is gone can still be moved.
    if (!fs::exists(fs::symlink_status(from, error))) {
        logError("FileUtils:renameFile cannot move \"%s\": no such file or folder", from.c_str());
        return false;
    }
    if (fs::exists(to, error) && fs::equivalent(from, to, error)) {
        return true; // already in place; merging a folder into itself would empty it
    }
    if (to.has_parent_path()) {
        fs::create_directories(to.parent_path(), error);
    }
    if (error || !moveEntry(from, to)) {
        logError("FileUtils:renameFile cannot move \"%s\" to \"%s\"", from.c_str(), to.c_str());
        return false;
    }
    return true;
}

bool FileUtils::removeFile(const fs::path& file) const
{
    std::error_code error;
    // A link to a folder is not a folder by this status, so the link is removed and its target
    // stays.
    if (fs::is_directory(fs::symlink_status(file, error))) {
        logError("FileUtils:removeFile refused \"%s\": it is a folder", file.c_str());
        return false;
    }
    // remove() answers false without an error when there was nothing to delete, hence the separate
    // "no such file" text.
    if (!fs::remove(file, error) || error) {
        logError("FileUtils:removeFile cannot remove \"%s\": %s", file.c_str(),
                 error ? error.message().c_str() : "no such file");
        return false;
    }
    return true;
}

bool FileUtils::removeFolder(const fs::path& folder) const
{
    std::error_code error;
    const auto status = fs::symlink_status(folder, error);
    if (!fs::exists(status)) {
        return true;
    }
    // A link to a folder is refused here, so the recursive delete below starts only from a real
    // folder.
    if (!fs::is_directory(status)) {
        logError("FileUtils:removeFolder refused \"%s\": not a folder", folder.c_str());
        return false;
    }
    fs::remove_all(folder, error);
    if (error) {
        logError("FileUtils:removeFolder cannot remove \"%s\": %s", folder.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

bool FileUtils::createFolder(const fs::path& folder) const
{
    std::error_code error;
    fs::create_directories(folder, error);
    // An existing folder counts as success. The second test checks that what now bears the name
    // really is a folder.
    if (error || !fs::is_directory(folder, error)) {
        logError("FileUtils:createFolder cannot create \"%s\": %s", folder.c_str(),
                 error ? error.message().c_str() : "a file is in the way");
        return false;
    }
    return true;
}

bool FileUtils::isFileExist(const fs::path& file) const
{
    std::error_code error;
    return fs::is_regular_file(file, error);
}

bool FileUtils::isFolderExist(const fs::path& folder) const
{
    std::error_code error;
    return fs::is_directory(folder, error);
}

} // namespace engine
