#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One edge of a path network: two points in map pixels. Both directions are meant.
struct GpsEdge {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;

    friend bool operator==(const GpsEdge&, const GpsEdge&) = default;
};

// The text form of a map's path network (docs/resources.md, "Path networks"):
//   local line = { }
//   line[#line + 1] = { {x = X1, y = Y1},{ x = X2, y = Y2} }     (one line per edge)
//   return line                                                 (no line break after it)
// Numbers are written as printf's %.14g writes them. The file is data only: it is read by a
// strict line parser, never run.
namespace GpsDataFile {

// More edges than any map needs; a file above it is refused.
inline constexpr std::size_t kMaxEdges = 100000;

// The edges of a file in file order, or nothing (with one error line naming `who`) when a
// line is not one of the three forms, a number is not finite, or there are too many edges.
[[nodiscard]] std::optional<std::vector<GpsEdge>> parse(std::string_view text, const std::string& who);

// The text of a file holding the edges in order; parse(format(e)) == e, and format(parse(t))
// == t for every text t that parse accepts and format wrote.
std::string format(const std::vector<GpsEdge>& edges);

// A number as the file writes it (%.14g).
std::string formatNumber(double value);

// Whether a network name may name a file: letters, digits, '_' and '-', 1 to 64 of them.
bool isValidName(std::string_view name);

// The network name of a map path: the part after the last '/' and before a final ".tmx".
// Nothing when that name is not valid.
std::optional<std::string> nameOfMapPath(std::string_view mapPath);

} // namespace GpsDataFile
