/*
 * Turns font markup into a rich-text widget: RichTextParser cuts the markup into segments and
 * their text into pieces, and each piece is pushed as text, a tappable label or a new line.
 * Attributes missing from a segment fall back to the arguments of the call, or to the shared font.
 * The callback and the font live in one static state, which the setters change for later use.
 */
#include "utils/RichTextCreator.h"

#include "utils/RichTextParser.h"

#include "engine/base/Log.h"
#include "engine/render/ResourceProvider.h"
#include "engine/ui/Text.h"

#include <charconv>

namespace {

struct SharedState {
    RichTextCreator::CallBack callBack;
    std::string fontPath = RichTextCreator::kDefaultFontPath;
};

SharedState& shared()
{
    static SharedState state;
    return state;
}

// Reads two hex digits as one byte, so "80" gives 128. Parsing must reach the end of the pair:
// "1g" stops after the 1 and is refused.
std::optional<unsigned char> hexPair(std::string_view pair)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(pair.data(), pair.data() + pair.size(), value, 16);
    if (error != std::errc() || end != pair.data() + pair.size()) {
        return std::nullopt;
    }
    return static_cast<unsigned char>(value);
}

// Accepts a positive number that fills the whole text: "20" gives 20, while "20px", "0" and an
// empty text give nothing.
std::optional<float> sizeOf(const std::string& text)
{
    float value = 0.0F;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0.0F) {
        return std::nullopt;
    }
    return value;
}

engine::Color3B colourOf(const RichTextSegment& segment, engine::Color3B fallback)
{
    if (!segment.color) {
        return fallback;
    }
    const std::optional<engine::Color3B> colour = RichTextCreator::TransformToRGBValue(*segment.color);
    if (!colour) {
        engine::logError("RichTextCreator: colour '%s' is no #RRGGBB; the default colour is used",
                         segment.color->c_str());
        return fallback;
    }
    return *colour;
}

// A touch-enabled text whose tap hands the segment's id to the shared callback.
std::unique_ptr<engine::Node> buttonText(const std::string& text, const std::string& font, float size,
                                         engine::Color3B colour, const std::optional<std::string>& id)
{
    auto label = engine::Text::create(text, font, size);
    label->setTextColor(engine::Color4B{colour.r, colour.g, colour.b, 255});
    label->setTouchEnabled(true);
    // The id is captured by value because the segment it came from is gone by the time of a tap.
    label->addClickEventListener([id](engine::Widget*) {
        if (!id) {
            engine::logPrint("strValue.attribute.buttonID = nil");
        }
        // Read at the tap: a callback set after the text was made is the one called.
        if (const RichTextCreator::CallBack& callBack = shared().callBack) {
            callBack(id);
        }
    });
    return label;
}

} // namespace

std::unique_ptr<engine::RichText> RichTextCreator::createRichText(std::string_view markup, float width, float fontSize,
                                                                  engine::Color3B color, CallBack callBack)
{
    if (markup.empty()) {
        engine::logPrint("-------------------RichTextCreator:createRichText invalid value");
        return nullptr;
    }
    // An empty callback leaves the shared one as it was, so a call without one does not disconnect
    // earlier buttons.
    if (callBack) {
        setCallBack(std::move(callBack));
    }
    auto rich = engine::RichText::create(width);
    for (const RichTextSegment& segment : RichTextParser::parser(markup)) {
        const engine::Color3B colour = colourOf(segment, color);
        // An unreadable size falls back to fontSize without a log line, unlike an unreadable
        // colour.
        const float size = segment.size ? sizeOf(*segment.size).value_or(fontSize) : fontSize;
        const std::string& font = segment.fontPath ? *segment.fontPath : shared().fontPath;
        // A segment without a type compares unequal here and is drawn as ordinary text, as is one
        // of any other type.
        const bool button = segment.type == "button";
        for (const RichTextPiece& piece : RichTextParser::pieces(segment.text)) {
            if (piece.lineBreak) {
                rich->pushNewLine();
            } else if (button) {
                rich->pushCustom(buttonText(piece.text, font, size, colour, segment.id));
            } else {
                rich->pushText(piece.text, colour, 255, font, size);
            }
        }
    }
    rich->formatText();
    return rich;
}

void RichTextCreator::setCallBack(CallBack callBack) { shared().callBack = std::move(callBack); }

void RichTextCreator::setFontPath(const std::string& path)
{
    // A file that is not found leaves the previous font in force.
    if (!engine::ResourceProvider::instance().exists(path)) {
        engine::logPrint(path + " is not Exist!!!!");
        return;
    }
    shared().fontPath = path;
}

const std::string& RichTextCreator::getFontPath() { return shared().fontPath; }

std::optional<engine::Color3B> RichTextCreator::TransformToRGBValue(std::string_view hex)
{
    // At most one leading "#" is dropped, then exactly six digits must remain: "#ff8000" gives
    // 255, 128, 0, while the short form "#f80" gives nothing.
    if (!hex.empty() && hex.front() == '#') {
        hex.remove_prefix(1);
    }
    if (hex.size() != 6) {
        return std::nullopt;
    }
    const std::optional<unsigned char> r = hexPair(hex.substr(0, 2));
    const std::optional<unsigned char> g = hexPair(hex.substr(2, 2));
    const std::optional<unsigned char> b = hexPair(hex.substr(4, 2));
    if (!r || !g || !b) {
        return std::nullopt;
    }
    return engine::Color3B{*r, *g, *b};
}

// Buttons made earlier are affected too, since they look the callback up at the tap and then find
// none.
void RichTextCreator::reset() { shared() = SharedState{}; }
