/*
 * Answers picture and font sizes without decoding or drawing anything, so layout can run with no
 * graphics library. Pictures are measured from a PNG header, with a fixed square for other
 * content, and text from per-character advances that depend on the font size alone. The font wraps
 * with the label's own line-breaking rule, and the images it returns have a size but no pixels.
 */
#include "engine/render/MediaBackend.h"

#include "engine/base/Utf8.h"
#include "engine/render/Label.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

namespace engine {

Font::~Font() = default;

MediaBackend::~MediaBackend() = default;

namespace {

constexpr int kUnknownPictureSide = 64;

std::uint32_t bigEndian32(const unsigned char* p)
{
    // The bytes 0, 0, 1, 0 give 256. Widening each byte first keeps the shift by 24 in unsigned
    // arithmetic.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// Fixed advances: the same sizes on every machine, whatever fonts are installed.
class HeadlessFont : public Font {
public:
    explicit HeadlessFont(int size) : _size(size) {}

    Size lineSize(const std::string& text) const override
    {
        int width = 0;
        for (const char c : text) {
            if (!utf8::isContinuation(c)) {
                width += advance(static_cast<unsigned char>(c));
            }
        }
        return Size{static_cast<float>(width), static_cast<float>(lineHeight())};
    }

    // Counts whole characters and stops at the first that would pass the width. It returns an
    // extent in every case, with count 0 if nothing fits, and render depends on that when it reads
    // the result untested.
    std::optional<Extent> fit(const std::string& text, int width) const override
    {
        Extent extent;
        for (const char c : text) {
            if (utf8::isContinuation(c)) {
                continue;
            }
            const int step = advance(static_cast<unsigned char>(c));
            if (extent.width + step > width) {
                break;
            }
            extent.width += step;
            ++extent.count;
        }
        return extent;
    }

    // At size 24 with wrap width 100, "hello world" fits 8 characters (96 pixels), breaks at the
    // blank and becomes two lines of 60. The image is 60 x 60, or 64 x 64 with an outline of 2.
    std::optional<Image> render(const std::string& text, const Color4B& /*color*/, const Color4B& /*outlineColor*/,
                                int outlineWidth, int wrapWidth, TextHAlign /*align*/) const override
    {
        int width = 0;
        int lines = 0;
        for (std::size_t start = 0;;) {
            const std::size_t end = text.find('\n', start);
            std::string rest = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // The body runs before the test, so an empty paragraph still counts as a line.
            do {
                std::string line = rest;
                rest.clear();
                if (wrapWidth > 0) {
                    const std::optional<Extent> extent = fit(line, wrapWidth);
                    const std::size_t cut = utf8::prefixBytes(line, static_cast<std::size_t>(std::max(extent->count, 1)));
                    if (cut < line.size()) {
                        const auto [stop, next] = Label::lineBreak(line, cut);
                        // The remainder must be copied out before the resize cuts it off the line.
                        rest = line.substr(next);
                        line.resize(stop);
                    }
                }
                width = std::max(width, static_cast<int>(lineSize(line).width));
                ++lines;
            } while (!rest.empty());
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        // Text with no characters other than new lines has nothing to draw, whatever its line
        // count.
        if (width == 0) {
            return std::nullopt;
        }
        Image image;
        image.width = width + 2 * outlineWidth;
        image.height = lines * lineHeight() + 2 * outlineWidth;
        return image;
    }

private:
    // Half the size is rounded up, so size 25 advances 13 for ASCII and 25 for other characters.
    int advance(unsigned char lead) const { return lead < 0x80 ? (_size + 1) / 2 : _size; }
    int lineHeight() const { return static_cast<int>(std::lround(_size * 1.25)); }

    int _size;
};

} // namespace

std::optional<Image> HeadlessMedia::loadPicture(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return std::nullopt;
    }
    // A PNG starts with its signature and the header chunk: width and height, big-endian.
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Image image;
    image.width = kUnknownPictureSide;
    image.height = kUnknownPictureSide;
    // A file that opens but is too short or lacks the signature keeps the 64 x 64 default; only a
    // failed open or a bad PNG size is an error.
    if (in.gcount() == static_cast<std::streamsize>(head.size()) &&
        std::equal(kSignature.begin(), kSignature.end(), head.begin())) {
        // The signature takes 8 bytes and the chunk's length and type 4 each, so width starts at
        // 16 and height at 20.
        const std::uint32_t width = bigEndian32(head.data() + 16);
        const std::uint32_t height = bigEndian32(head.data() + 20);
        if (width == 0 || height == 0 || width > 16384 || height > 16384) {
            error = "the picture's header gives no usable size";
            return std::nullopt;
        }
        image.width = static_cast<int>(width);
        image.height = static_cast<int>(height);
    }
    return image;
}

std::unique_ptr<Font> HeadlessMedia::openFont(const std::string& /*path*/, int size, std::string& /*error*/)
{
    // A size of at least 1 keeps every advance at 1 or more.
    return std::make_unique<HeadlessFont>(std::max(size, 1));
}

} // namespace engine
