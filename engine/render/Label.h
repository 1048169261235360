#pragma once

#include "engine/core/Node.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <utility>

namespace engine {

// Text in a TrueType font (the CJK default font when the file is missing). The picture is
// made again when the text or its style changes; the content size is the text's size, or
// the dimensions when they are set (a width alone wraps lines at that width).
class Label : public Node {
public:
    // Where the first line of `text` ends when at most `cut` bytes fit: at the last blank, or
    // between two characters one of which is not ASCII (CJK text breaks between any two
    // characters, never before closing punctuation), so a run of Latin letters, digits and
    // marks stays whole. Answers the line's end and where the rest starts; a word longer than
    // the line is cut where it must.
    static std::pair<std::size_t, std::size_t> lineBreak(const std::string& text, std::size_t cut);

    Label();
    ~Label() override;

    static std::unique_ptr<Label> create(const std::string& text, const std::string& fontFile, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return _fontFile; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    void enableOutline(const Color4B& color, int width);
    void disableOutline() { enableOutline(_outlineColor, 0); }
    int getOutlineWidth() const { return _outlineWidth; }
    void setHorizontalAlignment(TextHAlign align);
    TextHAlign getHorizontalAlignment() const { return _hAlign; }
    void setVerticalAlignment(TextVAlign align) { _vAlign = align; }
    // 0 for a free size; a width alone wraps.
    void setDimensions(float width, float height);
    Size getDimensions() const { return Size{_dimWidth, _dimHeight}; }
    // Distance between the tops of successive lines (explicit or wrapped); 0 keeps the
    // font's own line spacing. The text is then as high as its lines times this.
    void setLineHeight(float height);
    float getLineHeight() const { return _lineHeight; }
    // Size of the rendered text itself.
    Size getTextSize() const;
    const Texture* getTexture() const { return _texture.get(); }

    void draw(RenderBackend& backend, const DrawItem& item) override;

private:
    void rebuild();
    // The text with the line height applied, one line at a time.
    std::optional<Image> renderLines(const Font& font);

    std::string _text;
    std::string _fontFile;
    float _fontSize = 24.0F;
    Color4B _textColor{255, 255, 255, 255};
    Color4B _outlineColor{0, 0, 0, 255};
    int _outlineWidth = 0;
    TextHAlign _hAlign = TextHAlign::Left;
    TextVAlign _vAlign = TextVAlign::Top;
    float _dimWidth = 0.0F;
    float _dimHeight = 0.0F;
    float _lineHeight = 0.0F;
    std::unique_ptr<Texture> _texture;
};

} // namespace engine
