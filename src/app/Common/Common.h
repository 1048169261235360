#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

// Older widget helpers of the equipment screens, all on the class.
class Common {
public:
    using ClickCallback = std::function<void(engine::Widget* sender)>;
    using LayerTouchCallback = std::function<void(engine::LayerColor* layer)>;
    static constexpr float kDefaultZoom = -0.1F;
    static constexpr int kFromFile = 1;

    // A click handler calling the callback, and the press effect with the zoom; nothing
    // when the button or the callback is missing.
    static void addBtnPressedListener(engine::Button* button, ClickCallback callback, float zoom = kDefaultZoom);
    // A sprite from the file (fromFile 1) or the sprite frame of that name, positioned, added
    // to the parent, scaled and named when those are given.
    static engine::Sprite* createSprite(engine::Node* parent, const std::string& name,
                                        std::optional<engine::Vec2> position = std::nullopt, int fromFile = 0,
                                        std::optional<float> scale = std::nullopt,
                                        const std::string& nodeName = {});
    // The same outlined label on the button's normal and pressed images.
    static void addBtnLabel(engine::Button* button, const std::string& text, const std::string& fontFile, float size,
                            std::optional<engine::Color4B> color, const engine::Vec2& position,
                            const engine::Color4B& outlineColor, int outlineWidth);
    // One label added to the parent; coloured when a colour is given, outlined when both
    // outline values are given.
    static engine::Label* addLabel(engine::Node* parent, const std::string& text, const std::string& fontFile,
                                   float size, std::optional<engine::Color4B> color = std::nullopt,
                                   std::optional<engine::Vec2> position = std::nullopt,
                                   std::optional<engine::Color4B> outlineColor = std::nullopt,
                                   std::optional<int> outlineWidth = std::nullopt);
    // The same sprite on the button's normal and pressed images.
    static std::pair<engine::Sprite*, engine::Sprite*> addBtnSprite(engine::Button* button, const std::string& name,
                                                                     std::optional<engine::Vec2> position = std::nullopt,
                                                                     int fromFile = 0,
                                                                     std::optional<float> scale = std::nullopt,
                                                                     const std::string& nodeName = {});
    // A button with the image for all three states and the click handler, added to the parent.
    static engine::Button* createButton(engine::Node* parent, const std::string& image, const engine::Vec2& position,
                                        engine::TextureResType type, ClickCallback callback,
                                        std::optional<float> scale = std::nullopt);
    // A full-screen colour layer over the parent that swallows every touch and reports the
    // touches that begin on it; the child goes inside it.
    static engine::LayerColor* addLayer(engine::Node* parent, std::unique_ptr<engine::Node> child,
                                        const engine::Color4B& color, LayerTouchCallback touchCallback = {},
                                        std::optional<engine::Vec2> position = std::nullopt);
};
