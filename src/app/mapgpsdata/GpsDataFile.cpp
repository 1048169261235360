/*
 * Reads and writes path networks as text and checks the names they go by. parse cuts the text at
 * line breaks and takes a head line, edge lines and a tail line in that order, giving up at the
 * first mismatch. format writes the same fixed pieces, so the literals in parseEdge and format
 * must change together. formatNumber and takeNumber are the matching pair for the coordinates.
 */
#include "app/mapgpsdata/GpsDataFile.h"

#include "engine/base/Log.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace GpsDataFile {

namespace {

constexpr std::string_view kHead = "local line = { }";
constexpr std::string_view kTail = "return line";

// Reads the literal `word` at the cursor.
bool take(std::string_view& rest, std::string_view word)
{
    // A rest shorter than the word compares unequal, so the end of the line needs no test of its
    // own; a failed take leaves the cursor where it was.
    if (rest.substr(0, word.size()) != word) {
        return false;
    }
    rest.remove_prefix(word.size());
    return true;
}

// A number in the form %.14g writes: an optional minus, digits, an optional fraction and an
// optional exponent. No spaces, no plus sign in front, no "inf" or "nan".
bool takeNumber(std::string_view& rest, double& out)
{
    std::size_t end = 0;
    if (end < rest.size() && rest[end] == '-') {
        ++end;
    }
    const std::size_t digitsStart = end;
    while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9') {
        ++end;
    }
    if (end == digitsStart) {
        return false;
    }
    if (end < rest.size() && rest[end] == '.') {
        const std::size_t fraction = ++end;
        while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9') {
            ++end;
        }
        if (end == fraction) {
            return false;
        }
    }
    if (end < rest.size() && (rest[end] == 'e' || rest[end] == 'E')) {
        ++end;
        if (end < rest.size() && (rest[end] == '+' || rest[end] == '-')) {
            ++end;
        }
        const std::size_t exponent = end;
        while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9') {
            ++end;
        }
        if (end == exponent) {
            return false;
        }
    }
    const char* first = rest.data();
    // from_chars alone would also take "inf" and "nan", so the scan above settles form and length
    // first: for "-12.5, y" end is 5. A value beyond the range of double, such as 1e999, fails
    // here through ec.
    const auto result = std::from_chars(first, first + end, out);
    if (result.ec != std::errc() || result.ptr != first + end || !std::isfinite(out)) {
        return false;
    }
    rest.remove_prefix(end);
    return true;
}

bool parseEdge(std::string_view line, GpsEdge& edge)
{
    // The steps run in order and stop at the first failure, so edge may be half filled when this
    // returns false. The last test refuses text after the closing braces.
    return take(line, "line[#line + 1] = { {x = ") && takeNumber(line, edge.x1) && take(line, ", y = ") &&
           takeNumber(line, edge.y1) && take(line, "},{ x = ") && takeNumber(line, edge.x2) &&
           take(line, ", y = ") && takeNumber(line, edge.y2) && take(line, "} }") && line.empty();
}

} // namespace

std::optional<std::vector<GpsEdge>> parse(std::string_view text, const std::string& who)
{
    std::vector<GpsEdge> edges;
    std::size_t lineNumber = 0;
    bool head = false;
    bool tail = false;
    auto refuse = [&](const char* why) {
        engine::logError("GpsDataFile:parse %s line %zu: %s", who.c_str(), lineNumber, why);
        return std::nullopt;
    };
    std::string_view rest = text;
    while (!rest.empty()) {
        ++lineNumber;
        const std::size_t cut = rest.find('\n');
        const std::string_view line = rest.substr(0, cut);
        // A single line break after the tail leaves rest empty and ends the loop; a second one
        // gives an empty line, which is refused.
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        if (tail) {
            return refuse("text after \"return line\"");
        }
        if (!head) {
            if (line != kHead) {
                return refuse("expected \"local line = { }\"");
            }
            head = true;
            continue;
        }
        if (line == kTail) {
            tail = true;
            continue;
        }
        GpsEdge edge;
        if (!parseEdge(line, edge)) {
            return refuse("not an edge of two finite points");
        }
        // Tested before adding, so exactly kMaxEdges edges pass and the next one is refused.
        if (edges.size() >= kMaxEdges) {
            return refuse("too many edges");
        }
        edges.push_back(edge);
    }
    if (!tail) {
        ++lineNumber;
        return refuse("missing \"return line\"");
    }
    return edges;
}

std::string formatNumber(double value)
{
    // Holds the longest result with room to spare: a sign, 14 digits, a point and an exponent such
    // as e-308 make 21 characters.
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.14g", value);
    return buffer;
}

std::string format(const std::vector<GpsEdge>& edges)
{
    std::string out(kHead);
    out += '\n';
    for (const GpsEdge& edge : edges) {
        out += "line[#line + 1] = { {x = ";
        out += formatNumber(edge.x1);
        out += ", y = ";
        out += formatNumber(edge.y1);
        out += "},{ x = ";
        out += formatNumber(edge.x2);
        out += ", y = ";
        out += formatNumber(edge.y2);
        out += "} }\n";
    }
    out += kTail;
    return out;
}

bool isValidName(std::string_view name)
{
    if (name.empty() || name.size() > 64) {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> nameOfMapPath(std::string_view mapPath)
{
    const std::size_t slash = mapPath.rfind('/');
    std::string_view name = slash == std::string_view::npos ? mapPath : mapPath.substr(slash + 1);
    constexpr std::string_view kTmx = ".tmx";
    // The ending is cut once and its case counts: "maps/a_1.tmx" gives a_1, while "a.b.tmx" leaves
    // a.b, whose dot makes the name invalid.
    if (name.size() >= kTmx.size() && name.substr(name.size() - kTmx.size()) == kTmx) {
        name.remove_suffix(kTmx.size());
    }
    if (!isValidName(name)) {
        return std::nullopt;
    }
    return std::string(name);
}

} // namespace GpsDataFile
