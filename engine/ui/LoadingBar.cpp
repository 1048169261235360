/*
 * Draws a picture cut off at a percentage of its width. loadTexture picks a whole texture or a
 * sprite frame and hands it to setSource, which keeps the reference counts. On drawing, the quad
 * and its texture coordinates are cut by the same share, so the picture is cropped and not
 * squeezed.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/render/DrawSurface.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

LoadingBar::LoadingBar() { setAnchorPoint(Vec2{0.5F, 0.5F}); }

// Setting an empty source releases whatever the bar still holds.
LoadingBar::~LoadingBar() { setSource(nullptr, nullptr); }

std::unique_ptr<LoadingBar> LoadingBar::create(const std::string& file, float percent)
{
    auto bar = std::make_unique<LoadingBar>();
    if (!file.empty()) {
        bar->loadTexture(file);
    }
    bar->setPercent(percent);
    return bar;
}

void LoadingBar::setSource(const Texture* texture, const SpriteFrame* frame)
{
    // The new source is retained before the old one is released, so loading the same texture again
    // can't drop its last reference in between.
    if (texture != nullptr)
        texture->retain();
    if (frame != nullptr)
        frame->retain();
    if (_texture != nullptr)
        _texture->release();
    if (_frame != nullptr)
        _frame->release();
    _texture = texture;
    _frame = frame;
}

void LoadingBar::loadTexture(const std::string& file, TextureResType type)
{
    ResourceProvider& provider = ResourceProvider::instance();
    if (type == TextureResType::Frame) {
        if (const SpriteFrame* frame = provider.spriteFrames().getSpriteFrame(file)) {
            setSource(frame->texture, frame);
        } else {
            // A missing frame is reported and the placeholder texture stands in, with no frame, so
            // the bar then measures and draws that whole texture.
            provider.reportMissing("sprite frame", file);
            setSource(provider.placeholderTexture(file), nullptr);
        }
    } else {
        setSource(provider.texture(file), nullptr);
    }
    if (_ignoreSize && _texture != nullptr) {
        const float w = _frame != nullptr ? static_cast<float>(_frame->width) : static_cast<float>(_texture->width());
        const float h = _frame != nullptr ? static_cast<float>(_frame->height) : static_cast<float>(_texture->height());
        setContentSize(Size{w, h});
    }
}

void LoadingBar::ignoreContentAdaptWithSize(bool ignore) { Widget::ignoreContentAdaptWithSize(ignore); }

// Values outside the range are pulled in: 150 becomes 100 and -5 becomes 0.
void LoadingBar::setPercent(float percent) { _percent = std::clamp(percent, 0.0F, 100.0F); }

void LoadingBar::onDrawWidget(RenderBackend& backend, const DrawItem& item)
{
    auto* surface = dynamic_cast<DrawSurface*>(&backend);
    if (surface == nullptr || _texture == nullptr || _percent <= 0.0F) {
        return;
    }
    // Without a frame the source area is the whole texture, starting at 0, 0.
    const int tx = _frame != nullptr ? _frame->x : 0, ty = _frame != nullptr ? _frame->y : 0;
    const int tw = _frame != nullptr ? _frame->width : _texture->width();
    const int th = _frame != nullptr ? _frame->height : _texture->height();
    const auto ptw = static_cast<float>(_texture->width()), pth = static_cast<float>(_texture->height());
    const float w = getContentSize().width, h = getContentSize().height;
    const float part = _percent / 100.0F;
    DrawSurface::Quad quad;
    quad.y1 = h;
    quad.v0 = static_cast<float>(ty) / pth;
    quad.v1 = static_cast<float>(ty + th) / pth;
    if (_direction == Direction::Left) {
        // At 25 percent, a bar 200 wide is drawn up to x = 50. With a frame 100 wide at x = 64 in
        // a texture 256 wide, u runs from 64/256 to 89/256.
        quad.x1 = w * part;
        quad.u0 = static_cast<float>(tx) / ptw;
        quad.u1 = (static_cast<float>(tx) + static_cast<float>(tw) * part) / ptw;
    } else {
        // The right edge stays fixed and the left one moves: the same bar at 25 percent covers x
        // from 150 to 200 and u from 139/256 to 164/256.
        quad.x0 = w * (1.0F - part);
        quad.x1 = w;
        quad.u0 = (static_cast<float>(tx) + static_cast<float>(tw) * (1.0F - part)) / ptw;
        quad.u1 = static_cast<float>(tx + tw) / ptw;
    }
    surface->drawTexture(*_texture, getNodeToWorldTransform(), quad, tintOf(item), DrawSurface::None);
}

} // namespace engine
