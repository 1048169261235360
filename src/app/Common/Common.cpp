/*
 * Offers helpers that create sprites, labels, buttons and colour layers, set them up and attach
 * them to a parent. Each object is built as a unique_ptr and then moved into the parent, so the
 * pointers returned are borrowed from the node tree. Optional arguments that are left out keep the
 * engine's own defaults. With a null parent or button the helpers attach nothing and return null
 * where they return a pointer.
 */
#include "app/Common/Common.h"

#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Scale9Sprite.h"

namespace {

// A colour layer that takes every touch for itself while it lives.
class SwallowLayer final : public engine::LayerColor {
public:
    // Registers a touch listener tied to this layer. The callback is optional: without one the
    // layer still blocks touches.
    explicit SwallowLayer(Common::LayerTouchCallback callback)
    {
        auto listener = std::make_unique<engine::TouchListener>();
        listener->swallowTouches = true;
        listener->onTouchBegan = [this, callback = std::move(callback)](engine::Touch&) {
            if (callback) {
                callback(this);
            }
            // Returning true claims the touch, which swallowTouches then keeps from the listeners
            // behind this one.
            return true;
        };
        _listener = engine::TouchDispatcher::instance().addListener(std::move(listener), this);
    }
    // The listener holds a raw pointer to this layer, so it has to go when the layer does.
    ~SwallowLayer() override { engine::TouchDispatcher::instance().removeListener(_listener); }

private:
    engine::TouchListenerId _listener = 0;
};

std::unique_ptr<engine::Sprite> makeSprite(const std::string& name, int fromFile)
{
    // Any value other than kFromFile means a sprite frame name.
    return fromFile == Common::kFromFile ? engine::Sprite::create(name)
                                         : engine::Sprite::createWithSpriteFrameName(name);
}

void placeSprite(engine::Sprite* sprite, std::optional<engine::Vec2> position, std::optional<float> scale,
                 const std::string& nodeName)
{
    if (position) {
        sprite->setPosition(*position);
    }
    if (scale) {
        sprite->setScale(*scale);
    }
    if (!nodeName.empty()) {
        sprite->setName(nodeName);
    }
}

std::unique_ptr<engine::Label> makeLabel(const std::string& text, const std::string& fontFile, float size,
                                         std::optional<engine::Color4B> color, std::optional<engine::Vec2> position,
                                         std::optional<engine::Color4B> outlineColor, std::optional<int> outlineWidth)
{
    std::unique_ptr<engine::Label> label = engine::Label::create(text, fontFile, size);
    if (color) {
        label->setTextColor(*color);
    }
    // An outline needs both its colour and its width; with just one of them the label gets none.
    if (outlineColor && outlineWidth) {
        label->enableOutline(*outlineColor, *outlineWidth);
    }
    if (position) {
        label->setPosition(*position);
    }
    return label;
}

} // namespace

void Common::addBtnPressedListener(engine::Button* button, ClickCallback callback, float zoom)
{
    // With an empty callback the button is left wholly unchanged, so it doesn't get the press zoom
    // either.
    if (button == nullptr || !callback) {
        return;
    }
    button->addClickEventListener([callback = std::move(callback)](engine::Widget* sender) { callback(sender); });
    button->setPressedActionEnabled(true);
    button->setZoomScale(zoom);
}

engine::Sprite* Common::createSprite(engine::Node* parent, const std::string& name, std::optional<engine::Vec2> position,
                                     int fromFile, std::optional<float> scale, const std::string& nodeName)
{
    std::unique_ptr<engine::Sprite> sprite = makeSprite(name, fromFile);
    // Creation can yield nothing, for which the caller gets null, just as for a missing parent.
    if (!sprite) {
        return nullptr;
    }
    placeSprite(sprite.get(), position, scale, nodeName);
    if (parent == nullptr) {
        // Nothing would hold it.
        return nullptr;
    }
    return parent->addChild(std::move(sprite));
}

void Common::addBtnLabel(engine::Button* button, const std::string& text, const std::string& fontFile, float size,
                         std::optional<engine::Color4B> color, const engine::Vec2& position,
                         const engine::Color4B& outlineColor, int outlineWidth)
{
    if (button == nullptr) {
        return;
    }
    // A node can have only one parent, so the normal and the clicked image each get a label of
    // their own. That way the text is there in both states and moves with the image it sits on. An
    // image that the button lacks is skipped.
    for (engine::Node* image : {static_cast<engine::Node*>(button->getRendererNormal()),
                                static_cast<engine::Node*>(button->getRendererClicked())}) {
        if (image != nullptr) {
            image->addChild(makeLabel(text, fontFile, size, color, position, outlineColor, outlineWidth));
        }
    }
}

engine::Label* Common::addLabel(engine::Node* parent, const std::string& text, const std::string& fontFile, float size,
                                std::optional<engine::Color4B> color, std::optional<engine::Vec2> position,
                                std::optional<engine::Color4B> outlineColor, std::optional<int> outlineWidth)
{
    if (parent == nullptr) {
        return nullptr;
    }
    return parent->addChild(makeLabel(text, fontFile, size, color, position, outlineColor, outlineWidth));
}

std::pair<engine::Sprite*, engine::Sprite*> Common::addBtnSprite(engine::Button* button, const std::string& name,
                                                                  std::optional<engine::Vec2> position, int fromFile,
                                                                  std::optional<float> scale,
                                                                  const std::string& nodeName)
{
    if (button == nullptr) {
        return {nullptr, nullptr};
    }
    // Makes two separate sprites, one for each image, in the order normal, clicked. Either can be
    // null by itself, when its image is missing or the sprite can't be created.
    return {createSprite(button->getRendererNormal(), name, position, fromFile, scale, nodeName),
            createSprite(button->getRendererClicked(), name, position, fromFile, scale, nodeName)};
}

engine::Button* Common::createButton(engine::Node* parent, const std::string& image, const engine::Vec2& position,
                                     engine::TextureResType type, ClickCallback callback, std::optional<float> scale)
{
    if (parent == nullptr) {
        return nullptr;
    }
    // The same image serves all three button states, so the visible reaction to a press comes from
    // the zoom set by addBtnPressedListener. Without a callback there is no such zoom.
    std::unique_ptr<engine::Button> button = engine::Button::create(image, image, image, type);
    addBtnPressedListener(button.get(), std::move(callback));
    button->setPosition(position);
    if (scale) {
        button->setScale(*scale);
    }
    return parent->addChild(std::move(button));
}

engine::LayerColor* Common::addLayer(engine::Node* parent, std::unique_ptr<engine::Node> child,
                                     const engine::Color4B& color, LayerTouchCallback touchCallback,
                                     std::optional<engine::Vec2> position)
{
    // The child was passed in by ownership, so it is destroyed on this early return and the caller
    // must not use it afterwards.
    if (parent == nullptr) {
        return nullptr;
    }
    auto layer = std::make_unique<SwallowLayer>(std::move(touchCallback));
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // The layer takes the size of the visible area, whatever the size of its parent or child.
    layer->setContentSize(visible);
    // The colour is split because the layer keeps its opacity apart: {0, 0, 0, 128} becomes black
    // with opacity 128.
    layer->setColor(engine::Color3B{color.r, color.g, color.b});
    layer->setOpacity(color.a);
    if (position) {
        layer->setPosition(*position);
    }
    // The child is optional; without it the layer is a plain coloured cover that still takes
    // touches.
    if (child) {
        layer->addChild(std::move(child));
    }
    return parent->addChild(std::move(layer));
}
