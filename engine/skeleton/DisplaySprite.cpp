/*
 * Turns one image display of a slot into a sprite that fetches its picture late.
 * buildDefaultDisplay picks a single file, an atlas region or the label of a missing region, and
 * the sprite stores that choice by value. draw() calls load() once it has a DrawSurface, then maps
 * the region's pixels to texture coordinates stretched over the content size.
 */
#include "engine/skeleton/DisplaySprite.h"

#include "engine/render/DrawSurface.h"
#include "engine/render/ResourceProvider.h"

#include <algorithm>

namespace engine {

DisplaySprite::DisplaySprite(std::string imagePath, std::optional<AtlasRegion> region, Size size, std::string missing)
    : _imagePath(std::move(imagePath)), _region(region), _missing(std::move(missing)), _size(size)
{
    setContentSize(_size);
}

DisplaySprite::~DisplaySprite() = default;

void DisplaySprite::load()
{
    if (_loaded) {
        return;
    }
    // Set before the lookup, so a picture that could not be found is not asked for again on each
    // draw.
    _loaded = true;
    ResourceProvider& provider = ResourceProvider::instance();
    const Texture* texture = nullptr;
    if (!_missing.empty()) {
        provider.reportMissing("atlas region", _missing);
        texture = provider.placeholderTexture(_missing);
    } else {
        texture = provider.texture(_imagePath);
    }
    setTexture(texture); // keeps the texture in use for the caches; resets the size to the picture's
    _shown = texture;
    // The display's own size wins, then the region's. With neither, the size that setTexture()
    // took from the picture stays.
    if (_size.width > 0 && _size.height > 0) {
        setContentSize(_size);
    } else if (_region) {
        setContentSize(Size{_region->width, _region->height});
    }
}

void DisplaySprite::draw(RenderBackend& backend, const DrawItem& item)
{
    auto* surface = dynamic_cast<DrawSurface*>(&backend);
    if (surface == nullptr) {
        return;
    }
    load();
    if (getTexture() != _shown || _shown == nullptr) {
        Sprite::draw(backend, item);
        return;
    }
    const Texture& texture = *_shown;
    const float tw = static_cast<float>(texture.width());
    const float th = static_cast<float>(texture.height());
    float x0 = 0, y0 = 0, x1 = tw, y1 = th;
    // Region pixels refer to the real picture, so a placeholder is shown whole.
    if (_region && !texture.isPlaceholder()) {
        // A region reaching past the picture shows only what lies inside it.
        x0 = std::clamp(_region->x, 0.0F, tw);
        y0 = std::clamp(_region->y, 0.0F, th);
        x1 = std::clamp(_region->x + _region->width, 0.0F, tw);
        y1 = std::clamp(_region->y + _region->height, 0.0F, th);
    }
    const Size size = getContentSize();
    // This also guards the divisions below: a texture of zero width gives x1 = x0 = 0 and returns
    // here.
    if (x1 <= x0 || y1 <= y0 || size.width <= 0 || size.height <= 0) {
        return;
    }
    DrawSurface::Quad quad;
    quad.x0 = 0;
    quad.y0 = 0;
    quad.x1 = size.width;
    quad.y1 = size.height;
    // A region at x 64, 64 wide, in a picture 256 wide gives u from 0.25 to 0.5.
    quad.u0 = x0 / tw;
    quad.u1 = x1 / tw;
    quad.v0 = y0 / th;
    quad.v1 = y1 / th;
    surface->drawTexture(texture, getNodeToWorldTransform(), quad, tintOf(item), drawFlags());
}

std::unique_ptr<Node> buildDefaultDisplay(const DisplayData& display, const TextureAtlasData* atlas)
{
    if (display.type != DisplayType::Image) {
        return nullptr;
    }
    std::unique_ptr<DisplaySprite> sprite;
    const Size size{display.width, display.height};
    // A path takes precedence over the atlas, even when the atlas has a region of the same name.
    if (!display.path.empty()) {
        sprite = std::make_unique<DisplaySprite>(display.path, std::nullopt, size);
    } else {
        const AtlasRegion* region = nullptr;
        if (atlas != nullptr) {
            const auto it = atlas->regions.find(display.name);
            region = it != atlas->regions.end() ? &it->second : nullptr;
        }
        const std::string image = atlas != nullptr ? atlas->imagePath : std::string();
        if (region != nullptr && !image.empty()) {
            const bool sized = size.width > 0 && size.height > 0;
            sprite =
                std::make_unique<DisplaySprite>(image, *region, sized ? size : Size{region->width, region->height});
        } else {
            // The label joins image and region, as in "hero.png:arm", or "(no atlas):arm" when
            // there is no image path.
            sprite = std::make_unique<DisplaySprite>(
                image, std::nullopt, size, (image.empty() ? std::string("(no atlas)") : image) + ":" + display.name);
        }
    }
    sprite->setAnchorPoint(Vec2{display.pivotX, display.pivotY});
    return sprite;
}

} // namespace engine
