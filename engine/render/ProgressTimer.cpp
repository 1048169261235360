/*
 * Draws the part of a sprite's picture that matches a percentage, either as a quad cut off on the
 * right or as a triangle fan around the centre. Both forms work out positions from the content
 * size and texture coordinates from the sprite's texture rectangle, so the picture is uncovered in
 * place rather than squeezed.
 */
#include "engine/render/ProgressTimer.h"

#include "engine/render/DrawSurface.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

std::unique_ptr<ProgressTimer> ProgressTimer::create(const std::string& file)
{
    auto timer = std::make_unique<ProgressTimer>();
    timer->setTexture(file);
    return timer;
}

void ProgressTimer::setPercentage(float percent) { _percent = std::clamp(percent, 0.0F, 100.0F); }

void ProgressTimer::draw(RenderBackend& backend, const DrawItem& item)
{
    auto* surface = dynamic_cast<DrawSurface*>(&backend);
    const Texture* texture = getTexture();
    if (surface == nullptr || texture == nullptr || _percent <= 0.0F) {
        return;
    }
    int tx = 0, ty = 0, tw = 0, th = 0;
    textureRect(tx, ty, tw, th);
    const float w = getContentSize().width, h = getContentSize().height;
    const auto ptw = static_cast<float>(texture->width()), pth = static_cast<float>(texture->height());
    // Maps a point of the box to the texture. Node y runs up and v runs down, hence 1 - y / h.
    auto uvOf = [&](float x, float y, DrawSurface::Vertex& v) {
        v.x = x;
        v.y = y;
        v.u = (static_cast<float>(tx) + x / w * static_cast<float>(tw)) / ptw;
        v.v = (static_cast<float>(ty) + (1.0F - y / h) * static_cast<float>(th)) / pth;
    };
    if (_type == Type::Bar) {
        // The quad and its u range shrink by the same share: 25% of a box 200 wide draws 50 units
        // showing a quarter of the texture rectangle.
        const float fill = w * _percent / 100.0F;
        DrawSurface::Quad quad;
        quad.x1 = fill;
        quad.y1 = h;
        quad.u0 = static_cast<float>(tx) / ptw;
        quad.u1 = (static_cast<float>(tx) + fill / w * static_cast<float>(tw)) / ptw;
        quad.v0 = static_cast<float>(ty) / pth;
        quad.v1 = static_cast<float>(ty + th) / pth;
        surface->drawTexture(*texture, getNodeToWorldTransform(), quad, tintOf(item), drawFlags());
        return;
    }
    // A fan from the centre over the rectangle's edge, through every corner the sweep passes.
    const float hw = w / 2.0F, hh = h / 2.0F;
    const float sweep = 2.0F * kPi * _percent / 100.0F;
    // Follows a ray from the centre until it meets the nearer pair of sides. The huge fallback
    // takes a pair the ray runs parallel to out of the choice. Reversing mirrors x only, so the
    // corner angles stay valid.
    auto edgePoint = [&](float angle, DrawSurface::Vertex& v) {
        const float dx = std::sin(angle) * (_reverse ? -1.0F : 1.0F), dy = std::cos(angle);
        const float t = std::min(std::fabs(dx) > 1e-6F ? hw / std::fabs(dx) : 1e9F,
                                 std::fabs(dy) > 1e-6F ? hh / std::fabs(dy) : 1e9F);
        uvOf(hw + dx * t, hh + dy * t, v);
    };
    // The angle is measured from twelve o'clock, so the half width comes first: a 200 x 100 box
    // has its first corner at about 63 degrees.
    const float corner = std::atan2(hw, hh);
    const float corners[4] = {corner, kPi - corner, kPi + corner, 2.0F * kPi - corner};
    std::vector<DrawSurface::Vertex> fan;
    DrawSurface::Vertex v;
    uvOf(hw, hh, v);
    fan.push_back(v);
    edgePoint(0.0F, v);
    fan.push_back(v);
    // In a square, 25% passes one corner and the fan has 4 vertices; 100% passes all four and has
    // 7, ending where it began.
    for (float c : corners) {
        if (c < sweep) {
            edgePoint(c, v);
            fan.push_back(v);
        }
    }
    edgePoint(sweep, v);
    fan.push_back(v);
    surface->drawFan(*texture, getNodeToWorldTransform(), fan.data(), static_cast<int>(fan.size()), tintOf(item),
                     drawFlags());
}

} // namespace engine
