#pragma once

#include "engine/core/Geometry.h"
#include "engine/ui/RichText.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Builds rich-text widgets from the font markup of RichTextParser. The button callback and
// the default font file are shared by every rich text made after they were set.
class RichTextCreator {
public:
    // A tap on a button segment; the segment's id, or nothing when it has none.
    using CallBack = std::function<void(const std::optional<std::string>& id)>;

    static constexpr float kDefaultWidth = 210.0F;
    static constexpr float kDefaultFontSize = 22.0F;
    static constexpr const char* kDefaultFontPath = "font/cuyuan.ttf";

    // Nothing, with a log line, for empty markup. A given callback becomes the shared one.
    static std::unique_ptr<engine::RichText> createRichText(std::string_view markup, float width = kDefaultWidth,
                                                            float fontSize = kDefaultFontSize,
                                                            engine::Color3B color = engine::Color3B::white(),
                                                            CallBack callBack = {});

    static void setCallBack(CallBack callBack);
    // Takes the file as the default font only when the resource search paths hold it.
    static void setFontPath(const std::string& path);
    static const std::string& getFontPath();

    // "RRGGBB" or "#RRGGBB"; nothing for any other text.
    static std::optional<engine::Color3B> TransformToRGBValue(std::string_view hex);

    // Back to the default font and no callback. For tests.
    static void reset();
};
