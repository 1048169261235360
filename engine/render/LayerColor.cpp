/*
 * Draws a solid rectangle over the node's content size, with the fill kept as the node's own
 * colour and opacity.
 */
#include "engine/render/LayerColor.h"

#include "engine/render/DrawSurface.h"
#include "engine/render/Sprite.h"

namespace engine {

LayerColor::LayerColor()
{
    // Its colour tints the rectangle only, not what it holds.
    setCascadeColorEnabled(false);
    // Children keep their own opacity too, so a half-transparent backdrop does not fade them.
    setCascadeOpacityEnabled(false);
}

std::unique_ptr<LayerColor> LayerColor::create(const Color4B& color, float width, float height)
{
    auto layer = std::make_unique<LayerColor>();
    layer->setColor(Color3B{color.r, color.g, color.b});
    // The node keeps colour and opacity apart, so alpha is passed on separately.
    layer->setOpacity(color.a);
    layer->setContentSize(Size{width, height});
    return layer;
}

void LayerColor::draw(RenderBackend& backend, const DrawItem& item)
{
    if (auto* surface = dynamic_cast<DrawSurface*>(&backend)) {
        const Size& size = getContentSize();
        surface->fillRect(getNodeToWorldTransform(), Rect{0, 0, size.width, size.height}, tintOf(item));
    }
}

} // namespace engine
