/*
 * Draws a sprite's picture at the node's content size, either as one stretched quad or as a grid
 * of up to nine. The setters only store the insets and the size; draw() works out the grid anew
 * each time from the current picture, box and insets, so they may be set in any order. Every quad
 * shares the same world transform, tint and flags, so the pieces turn and scale as one.
 */
#include "engine/render/Scale9Sprite.h"

#include "engine/render/DrawSurface.h"

#include <algorithm>

namespace engine {

std::unique_ptr<Scale9Sprite> Scale9Sprite::create(const std::string& file)
{
    auto sprite = std::make_unique<Scale9Sprite>();
    sprite->setImage(file);
    return sprite;
}

void Scale9Sprite::setImage(const std::string& name, bool fromFrame)
{
    if (fromFrame) {
        (void)setSpriteFrame(name);
    } else {
        setTexture(name);
    }
    // Runs after the picture change so that the preferred size has the last word on the content
    // size.
    if (_hasPreferred) {
        setContentSize(_preferred);
    }
}

void Scale9Sprite::setPreferredSize(const Size& size)
{
    _hasPreferred = true;
    _preferred = size;
    setContentSize(size);
}

void Scale9Sprite::clearPreferredSize()
{
    _hasPreferred = false;
    int x = 0, y = 0, w = 0, h = 0;
    textureRect(x, y, w, h);
    setContentSize(Size{static_cast<float>(w), static_cast<float>(h)});
}

void Scale9Sprite::setCapInsets(float left, float top, float right, float bottom)
{
    // Only negatives are cut here; the upper limit depends on the picture and the box, which may
    // still change, so draw() applies it.
    _left = std::max(0.0F, left);
    _top = std::max(0.0F, top);
    _right = std::max(0.0F, right);
    _bottom = std::max(0.0F, bottom);
}

void Scale9Sprite::draw(RenderBackend& backend, const DrawItem& item)
{
    // A backend without the DrawSurface interface draws nothing.
    auto* surface = dynamic_cast<DrawSurface*>(&backend);
    const Texture* texture = getTexture();
    if (surface == nullptr || texture == nullptr) {
        return;
    }
    int tx = 0, ty = 0, tw = 0, th = 0;
    textureRect(tx, ty, tw, th);
    // Past this point the picture has an area.
    if (tw <= 0 || th <= 0) {
        return;
    }
    const float w = getContentSize().width, h = getContentSize().height;
    const auto ptw = static_cast<float>(texture->width()), pth = static_cast<float>(texture->height());
    const AffineTransform& world = getNodeToWorldTransform();
    const Color4B tint = tintOf(item);
    const unsigned flags = drawFlags();
    if (!_scale9) {
        DrawSurface::Quad quad;
        quad.x1 = w;
        quad.y1 = h;
        quad.u0 = static_cast<float>(tx) / ptw;
        quad.u1 = static_cast<float>(tx + tw) / ptw;
        quad.v0 = static_cast<float>(ty) / pth;
        quad.v1 = static_cast<float>(ty + th) / pth;
        surface->drawTexture(*texture, world, quad, tint, flags);
        return;
    }
    // Insets larger than the picture or the box shrink to fit.
    const float l = std::min(_left, static_cast<float>(tw) / 2), r = std::min(_right, static_cast<float>(tw) / 2);
    const float t = std::min(_top, static_cast<float>(th) / 2), b = std::min(_bottom, static_cast<float>(th) / 2);
    // When the two borders do not fit the box they shrink in proportion. With l = r = 20 and w =
    // 30, fx is 0.75 and xs becomes 0, 15, 15, 30, which leaves the middle column empty. A box and
    // borders of zero skip the division.
    const float fx = l + r > w ? w / (l + r) : 1.0F;
    const float fy = t + b > h ? h / (t + b) : 1.0F;
    const float xs[4] = {0, l * fx, w - r * fx, w};
    const float ys[4] = {h, h - t * fy, b * fy, 0}; // top to bottom
    // Texture columns use the unshrunk insets, so a squeezed corner still shows its whole picture
    // part. For tx = 100, tw = 64 and insets of 10 the cuts are 100, 110, 154 and 164.
    const float us[4] = {static_cast<float>(tx), tx + l, tx + tw - r, static_cast<float>(tx + tw)};
    const float vs[4] = {static_cast<float>(ty), ty + t, ty + th - b, static_cast<float>(ty + th)};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            DrawSurface::Quad quad;
            quad.x0 = xs[col];
            quad.x1 = xs[col + 1];
            // Node y grows upwards while v grows down the picture, so row 0 is the top: its upper
            // edge y1 pairs with v0.
            quad.y1 = ys[row];
            quad.y0 = ys[row + 1];
            // Zero insets or a box filled by its borders give empty cells, which are skipped.
            if (quad.x1 <= quad.x0 || quad.y1 <= quad.y0) {
                continue;
            }
            quad.u0 = us[col] / ptw;
            quad.u1 = us[col + 1] / ptw;
            quad.v0 = vs[row] / pth;
            quad.v1 = vs[row + 1] / pth;
            surface->drawTexture(*texture, world, quad, tint, flags);
        }
    }
}

} // namespace engine
