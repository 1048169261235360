#pragma once

#include "engine/render/BitmapLabel.h"
#include "engine/render/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

// A text widget over a TrueType label. It takes the text's size, or keeps a text area
// (wrapping at its width) once ignoreContentAdaptWithSize(false) or setTextAreaSize is used.
class Text : public Widget {
public:
    Text();
    static std::unique_ptr<Text> create(const std::string& text = {}, const std::string& font = {}, float size = 24.0F);

    void setString(const std::string& text);
    const std::string& getString() const { return _label->getString(); }
    void setFontName(const std::string& font);
    void setFontSize(float size);
    float getFontSize() const { return _label->getFontSize(); }
    void setTextColor(const Color4B& color) { _label->setTextColor(color); }
    const Color4B& getTextColor() const { return _label->getTextColor(); }
    void enableOutline(const Color4B& color, int width);
    void setTextHorizontalAlignment(TextHAlign align);
    void setTextVerticalAlignment(TextVAlign align) { _label->setVerticalAlignment(align); }
    void setTextAreaSize(const Size& size);
    void ignoreContentAdaptWithSize(bool ignore) override;
    void setContentSize(const Size& size) override;
    Label* getVirtualRenderer() const { return _label; }

private:
    void fit();

    Label* _label = nullptr;
};

// A text widget over a bitmap font.
class TextBMFont : public Widget {
public:
    TextBMFont();
    static std::unique_ptr<TextBMFont> create(const std::string& text, const std::string& fontFile);

    void setString(const std::string& text);
    const std::string& getString() const { return _label->getString(); }
    void setFntFile(const std::string& fontFile);
    BitmapLabel* getVirtualRenderer() const { return _label; }

private:
    void fit();

    BitmapLabel* _label = nullptr;
};

// An editable text's state: its text, a placeholder shown while empty, a length limit.
// (Keyboard entry is the platform's; tests and the desktop set the text directly.)
class TextField : public Widget {
public:
    TextField();
    static std::unique_ptr<TextField> create(const std::string& placeholder, const std::string& font, float size);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setMaxLength(int length) { _maxLength = length; }
    int getMaxLength() const { return _maxLength; }
    void setFontName(const std::string& font) { _label->setFontFile(font); }
    void setFontSize(float size) { _label->setFontSize(size); }
    void setTextColor(const Color4B& color);
    Label* getVirtualRenderer() const { return _label; }

private:
    void refresh();

    Label* _label = nullptr;
    std::string _text;
    std::string _placeholder;
    Color4B _textColor{255, 255, 255, 255};
    int _maxLength = 0;
};

} // namespace engine
