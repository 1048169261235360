#pragma once

#include "engine/tiled/TmxMap.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

// Reads orthogonal tiled maps (TMX) into plain data. Every path inside a map (external
// tilesets, images) is resolved relative to the map's folder and must stay under the
// resource root: a path that leaves it, or an absolute one, is refused with one error line
// and the map loads without it. A malformed file gives one error line and no map.
class TmxReader {
public:
    // Answers the text of a file under the resource root, or nullopt when it cannot be read.
    using FileSource = std::function<std::optional<std::string>(const std::string& relativePath)>;

    // Reads resources through FileUtils's search paths (downloaded resources first).
    TmxReader();
    // Reads files from one folder on disk.
    explicit TmxReader(std::string resourceRoot);
    // Reads files through a callback (tests, fuzzing, packed resources).
    explicit TmxReader(FileSource source);

    // `mapPath` is relative to the resource root, e.g. "map/chapter1/1.tmx".
    [[nodiscard]] std::optional<TmxMap> read(const std::string& mapPath) const;
    // Parses a map's text as if it were the file at `mapPath`.
    [[nodiscard]] std::optional<TmxMap> readText(const std::string& text, const std::string& mapPath) const;

    // Joins `relative` to the folder `baseDir` and normalises it; nullopt when the result would
    // be absolute or leave the resource root.
    static std::optional<std::string> joinUnderRoot(const std::string& baseDir, const std::string& relative);

private:
    FileSource _source;
};

// Decoders of tile-layer data, exposed for tests.
[[nodiscard]] std::optional<std::string> decodeBase64(const std::string& text);
// Inflates zlib or gzip data (told apart by their headers).
[[nodiscard]] std::optional<std::string> inflateData(const std::string& data, std::size_t expectedSize);

} // namespace engine
