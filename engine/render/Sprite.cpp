/*
 * Shows a texture or a rectangle of one as a scene node. The setters all end in setSource, which
 * swaps the counted references to texture and frame and takes over the content size. Drawing reads
 * that state, builds a quad in node coordinates with y up, and passes it with the node's world
 * transform, tint and flags to the surface.
 */
#include "engine/render/Sprite.h"

#include "engine/render/DrawSurface.h"
#include "engine/render/ResourceProvider.h"

namespace engine {

// Alpha comes from the item's opacity alone; the colour's own alpha is not used.
Color4B tintOf(const DrawItem& item) { return Color4B{item.color.r, item.color.g, item.color.b, item.opacity}; }

Sprite::Sprite() { setAnchorPoint(Vec2{0.5F, 0.5F}); }

// Gives back the uses held on texture and frame, so both must still exist when the sprite is
// destroyed.
Sprite::~Sprite() { setSource(nullptr, nullptr); }

std::unique_ptr<Sprite> Sprite::create(const std::string& file)
{
    auto sprite = std::make_unique<Sprite>();
    sprite->setTexture(file);
    return sprite;
}

std::unique_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    auto sprite = std::make_unique<Sprite>();
    (void)sprite->setSpriteFrame(frameName);
    return sprite;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(const Texture* texture)
{
    auto sprite = std::make_unique<Sprite>();
    sprite->setTexture(texture);
    return sprite;
}

// The one place that changes _texture and _frame, which keeps their use counts matched. Clearing
// both leaves the content size as it was.
void Sprite::setSource(const Texture* texture, const SpriteFrame* frame)
{
    // New references are taken before the old ones are dropped, so setting the same texture again
    // does not let its count touch zero in between.
    if (texture != nullptr) {
        texture->retain();
    }
    if (frame != nullptr) {
        frame->retain();
    }
    if (_texture != nullptr) {
        _texture->release();
    }
    if (_frame != nullptr) {
        _frame->release();
    }
    _texture = texture;
    _frame = frame;
    if (frame != nullptr) {
        setContentSize(Size{static_cast<float>(frame->sourceWidth), static_cast<float>(frame->sourceHeight)});
    } else if (texture != nullptr) {
        setContentSize(Size{static_cast<float>(texture->width()), static_cast<float>(texture->height())});
    }
}

void Sprite::setTexture(const std::string& file)
{
    _resourceName = file;
    // An empty name clears the picture without asking the provider, so nothing is looked up for
    // it.
    setSource(file.empty() ? nullptr : ResourceProvider::instance().texture(file), nullptr);
}

void Sprite::setTexture(const Texture* texture)
{
    _resourceName = texture != nullptr ? texture->name() : std::string();
    setSource(texture, nullptr);
}

void Sprite::setSpriteFrame(const SpriteFrame* frame)
{
    _resourceName = frame != nullptr ? frame->name : std::string();
    // The frame's texture is retained along with the frame, so it stays in use for as long as the
    // sprite shows it.
    setSource(frame != nullptr ? frame->texture : nullptr, frame);
}

bool Sprite::setSpriteFrame(const std::string& frameName)
{
    ResourceProvider& provider = ResourceProvider::instance();
    if (const SpriteFrame* frame = provider.spriteFrames().getSpriteFrame(frameName)) {
        setSpriteFrame(frame);
        return true;
    }
    provider.reportMissing("sprite frame", frameName);
    // Keeps the requested name although the placeholder is shown, so getResourceName still tells
    // what was asked for.
    _resourceName = frameName;
    setSource(provider.placeholderTexture(frameName), nullptr);
    return false;
}

void Sprite::textureRect(int& x, int& y, int& w, int& h) const
{
    if (_frame != nullptr) {
        x = _frame->x;
        y = _frame->y;
        w = _frame->width;
        h = _frame->height;
    } else if (_texture != nullptr) {
        x = y = 0;
        w = _texture->width();
        h = _texture->height();
    } else {
        // An empty rect, which makes draw return early.
        x = y = w = h = 0;
    }
}

unsigned Sprite::drawFlags() const
{
    return (_grey ? DrawSurface::Grey : 0U) | (_additive ? DrawSurface::Additive : 0U) |
        (_flipX ? DrawSurface::FlipX : 0U) | (_flipY ? DrawSurface::FlipY : 0U);
}

void Sprite::draw(RenderBackend& backend, const DrawItem& item)
{
    // A backend that is not a DrawSurface cannot show pictures, so nothing is drawn there.
    auto* surface = dynamic_cast<DrawSurface*>(&backend);
    if (surface == nullptr || _texture == nullptr) {
        return;
    }
    int x = 0, y = 0, w = 0, h = 0;
    textureRect(x, y, w, h);
    if (w <= 0 || h <= 0) {
        return;
    }
    const float tw = static_cast<float>(_texture->width());
    const float th = static_cast<float>(_texture->height());
    DrawSurface::Quad quad;
    // A trimmed frame sits at its offset inside the untrimmed box (offset measured from its top-left).
    const float sourceH = _frame != nullptr ? static_cast<float>(_frame->sourceHeight) : static_cast<float>(h);
    const float ox = _frame != nullptr ? static_cast<float>(_frame->offsetX) : 0.0F;
    const float oy = _frame != nullptr ? static_cast<float>(_frame->offsetY) : 0.0F;
    // A 20 x 10 frame at offset (5, 4) in a 40 x 30 box spans x 5 to 25 and y 16 to 26: the offset
    // counts down from the top, the quad's y up from the bottom.
    quad.x0 = ox;
    quad.x1 = ox + static_cast<float>(w);
    quad.y1 = sourceH - oy;
    quad.y0 = quad.y1 - static_cast<float>(h);
    // Pixels become fractions of the whole texture: x 64 with width 32 in a texture 256 wide gives
    // 0.25 to 0.375.
    quad.u0 = static_cast<float>(x) / tw;
    quad.u1 = static_cast<float>(x + w) / tw;
    quad.v0 = static_cast<float>(y) / th;
    quad.v1 = static_cast<float>(y + h) / th;
    surface->drawTexture(*_texture, getNodeToWorldTransform(), quad, tintOf(item), drawFlags());
}

} // namespace engine
