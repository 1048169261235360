#pragma once

#include "engine/input/TextInput.h"
#include "engine/render/BitmapLabel.h"
#include "engine/render/Label.h"
#include "engine/ui/Widget.h"

#include <functional>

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
    // See Label::setLineHeight; a text area keeps its width and takes the new height.
    void setLineHeight(float height);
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

// An editable text: its text, a placeholder shown while empty, a length limit in characters
// (UTF-8 code points). A tap attaches it to the keyboard (the one attached field; SDL text
// input is on while one is); typed text and Backspace edit it; a touch elsewhere or Enter
// detaches it. While attached a caret "|" blinks after the text. In password mode the field
// shows one mask character per character while getString() answers the real text. A layout
// "size" fixes its box (the touch area) instead of following the text.
class TextField : public Widget, public TextInputTarget {
public:
    enum class EventType { AttachWithIme, DetachWithIme, InsertText, DeleteBackward };
    using Callback = std::function<void(TextField* sender, EventType type)>;
    static constexpr double kCaretBlink = 0.5;

    TextField();
    ~TextField() override;
    static std::unique_ptr<TextField> create(const std::string& placeholder, const std::string& font, float size);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeholder; }
    // 0: no limit.
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }
    void setFontName(const std::string& font);
    void setFontSize(float size);
    void setTextColor(const Color4B& color);
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return _password; }
    // The mask's first character is used.
    void setPasswordStyleText(const std::string& mask);
    const std::string& getPasswordStyleText() const { return _mask; }
    void addEventListener(Callback callback) { _callback = std::move(callback); }
    Label* getVirtualRenderer() const { return _label; }
    // The text as shown (masked in password mode; the placeholder while empty).
    const std::string& getShownString() const { return _label->getString(); }
    bool isCaretShown() const { return _caret->isVisible(); }

    void attachWithIME();
    void detachWithIME() override;
    bool isAttachedWithIME() const { return _attached; }

    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void keyPressed(EditKey key) override;

    void setEnabled(bool enabled) override;
    void onTouchEnded(Touch& touch) override;
    void onExit() override;
    // With ignoreContentAdaptWithSize(false) the field keeps this size, so a tap anywhere in
    // its box focuses it; the text stands at its left, centred in its height.
    void setContentSize(const Size& size) override;

private:
    void refresh();
    void placeText();
    void fire(EventType type);
    void showCaret();
    // Drops the keyboard and the outside-touch watch; `report` fires DetachWithIme.
    void release(bool report);

    Label* _label = nullptr;
    Label* _caret = nullptr;
    std::string _text;
    std::string _placeholder;
    std::string _mask = "*";
    Color4B _textColor{255, 255, 255, 255};
    int _maxLength = 0;
    bool _password = false;
    bool _attached = false;
    TouchListenerId _outsideWatch = 0;
    Callback _callback;
};

} // namespace engine
