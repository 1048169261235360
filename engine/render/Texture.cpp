/*
 * Holds pictures in memory and keeps size, pixels and change counter in step. The factory
 * functions prepare an Image and hand it to the private constructor, which takes over the pixel
 * buffer and draws a fresh id. replace() swaps the content under the same id, and grey() derives a
 * second Texture that lasts until the next successful replace().
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace engine {

namespace {

// Ids start at 1 and rise by one; the atomic counter keeps them distinct when several threads make
// textures.
std::uint64_t nextTextureId()
{
    static std::atomic<std::uint64_t> counter{1};
    return counter++;
}

// Accepts a 2 x 3 image with 24 bytes, or with none when only the size is known.
bool usable(const Image& image)
{
    return image.width > 0 && image.height > 0 &&
        (image.rgba.empty() || image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4);
}

} // namespace

Texture::Texture(Image image, std::string name, bool placeholder)
    : _pixels(std::move(image.rgba)), _name(std::move(name)), _width(image.width), _height(image.height),
      _placeholder(placeholder), _id(nextTextureId())
{}

Texture::~Texture() = default;

std::unique_ptr<Texture> Texture::fromImage(Image image, std::string name)
{
    if (!usable(image)) {
        return nullptr;
    }
    return std::unique_ptr<Texture>(new Texture(std::move(image), std::move(name), false));
}

std::unique_ptr<Texture> Texture::blank(std::string name, int width, int height)
{
    Image image;
    image.width = width > 0 ? width : 1;
    image.height = height > 0 ? height : 1;
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    return std::unique_ptr<Texture>(new Texture(std::move(image), std::move(name), false));
}

std::unique_ptr<Texture> Texture::placeholder(std::string name, int width, int height)
{
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // Muted checker with a gold border: visibly "missing art" yet in the lobby's palette.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            const bool border = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            // Cells are 8 pixels wide: (8, 2) gives 1 + 0, odd, so light; (8, 8) gives 2, so dark.
            const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            if (border) {
                p[0] = 0xf5, p[1] = 0xb0, p[2] = 0x41;
            } else if (dark) {
                p[0] = 0x2c, p[1] = 0x3e, p[2] = 0x50;
            } else {
                p[0] = 0x56, p[1] = 0x65, p[2] = 0x73;
            }
            p[3] = 0xff;
        }
    }
    return std::unique_ptr<Texture>(new Texture(std::move(image), std::move(name), true));
}

void Texture::replace(Image image)
{
    if (!usable(image)) {
        return;
    }
    _pixels = std::move(image.rgba);
    _width = image.width;
    _height = image.height;
    ++_version;
    // The grey copy was made from the old pixels. Dropping it ends any reference that grey()
    // handed out before.
    _grey.reset();
}

std::uint8_t Texture::alphaAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return 0;
    }
    if (_pixels.empty()) {
        return 0xff;
    }
    // In a picture 10 wide, (3, 2) is pixel 23, whose alpha is byte 95.
    return _pixels[(static_cast<std::size_t>(y) * _width + x) * 4 + 3];
}

const Texture& Texture::grey() const
{
    if (!_grey) {
        Image copy;
        copy.width = _width;
        copy.height = _height;
        copy.rgba = _pixels;
        for (std::size_t i = 0; i + 3 < copy.rgba.size(); i += 4) {
            std::uint8_t* p = copy.rgba.data() + i;
            // The weights add up to 256, so the shift keeps white at 255; pure red gives 19635 >>
            // 8 = 76.
            const auto l = static_cast<std::uint8_t>((p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8);
            p[0] = p[1] = p[2] = l;
        }
        _grey = std::unique_ptr<Texture>(new Texture(std::move(copy), _name + "#grey", _placeholder));
    }
    return *_grey;
}

} // namespace engine
