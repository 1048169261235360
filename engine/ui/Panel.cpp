/*
 * Draws a container's background: a flat colour painted by the panel itself, or a picture held as
 * a child node. The picture child is made on first use, and setContentSize keeps it as large as
 * the panel.
 */
#include "engine/ui/Panel.h"

#include "engine/render/DrawSurface.h"

namespace engine {

// The panel keeps the size it is given instead of taking one from its content.
Panel::Panel() { _ignoreSize = false; }

std::unique_ptr<Panel> Panel::create(const Size& size)
{
    auto panel = std::make_unique<Panel>();
    panel->setContentSize(size);
    return panel;
}

void Panel::setBackGroundColor(const Color3B& color)
{
    _backgroundColor = color;
    _backgroundColorOn = true;
}

void Panel::setBackGroundImage(const std::string& file, TextureResType type)
{
    if (_backgroundImage == nullptr) {
        // Added at order -100 so that it sits behind children with a higher order. Later calls
        // reuse this node and change only its image and size.
        _backgroundImage = addChild(std::make_unique<Scale9Sprite>(), -100);
        _backgroundImage->setAnchorPoint(Vec2{0, 0});
    }
    _backgroundImage->setImage(file, type == TextureResType::Frame);
    _backgroundImage->setPreferredSize(getContentSize());
}

void Panel::setBackGroundImageScale9Enabled(bool enabled)
{
    // Without a picture the call has no effect and isn't remembered, so set the image first; the
    // same goes for the cap insets.
    if (_backgroundImage != nullptr) {
        _backgroundImage->setScale9Enabled(enabled);
    }
}

void Panel::setBackGroundImageCapInsets(float left, float top, float right, float bottom)
{
    if (_backgroundImage != nullptr) {
        _backgroundImage->setCapInsets(left, top, right, bottom);
    }
}

void Panel::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    if (_backgroundImage != nullptr) {
        _backgroundImage->setPreferredSize(size);
    }
}

void Panel::onDrawWidget(RenderBackend& backend, const DrawItem& item)
{
    if (!_backgroundColorOn) {
        return;
    }
    if (auto* surface = dynamic_cast<DrawSurface*>(&backend)) {
        const Size& s = getContentSize();
        // Both opacities multiply on a scale of 255: 128 and 128 give 64. The colour channels are
        // tinted the same way.
        const auto alpha = static_cast<unsigned char>(item.opacity * _backgroundOpacity / 255);
        const Color4B color{static_cast<unsigned char>(_backgroundColor.r * item.color.r / 255),
                            static_cast<unsigned char>(_backgroundColor.g * item.color.g / 255),
                            static_cast<unsigned char>(_backgroundColor.b * item.color.b / 255), alpha};
        surface->fillRect(getNodeToWorldTransform(), Rect{0, 0, s.width, s.height}, color);
    }
}

} // namespace engine
