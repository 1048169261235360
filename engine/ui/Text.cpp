/*
 * Holds three text widgets, each drawing through a child label. Text and TextBMFont pass settings
 * to the label and then take over its size, Text only while _ignoreSize is set. TextField keeps
 * the real UTF-8 string in _text, and refresh() derives from it what the label shows: placeholder,
 * mask or text. Editing works between attachWithIME and release, which together start and stop the
 * keyboard, the caret blink and a listener for touches elsewhere.
 */
#include "engine/ui/Text.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Utf8.h"
#include "engine/render/BitmapFont.h"

#include <algorithm>

namespace engine {

Text::Text()
{
    setAnchorPoint(Vec2{0.5F, 0.5F});
    _label = addChild(Label::create("", "", 24.0F), -1);
    _label->setAnchorPoint(Vec2{0, 0});
}

std::unique_ptr<Text> Text::create(const std::string& text, const std::string& font, float size)
{
    auto t = std::make_unique<Text>();
    // Font and size go straight to the label; setString then fits the widget once, with everything
    // in place.
    t->_label->setFontFile(font);
    t->_label->setFontSize(size);
    t->setString(text);
    return t;
}

void Text::fit()
{
    // A fixed size is left alone, whatever the text measures. The same step ends most setters,
    // since a new font, size or outline can change the label's extent.
    if (_ignoreSize) {
        Node::setContentSize(_label->getContentSize());
    }
}

void Text::setString(const std::string& text)
{
    _label->setString(text);
    fit();
}

void Text::setFontName(const std::string& font)
{
    _label->setFontFile(font);
    fit();
}

void Text::setFontSize(float size)
{
    _label->setFontSize(size);
    fit();
}

void Text::enableOutline(const Color4B& color, int width)
{
    _label->enableOutline(color, width);
    fit();
}

void Text::setTextHorizontalAlignment(TextHAlign align)
{
    _label->setHorizontalAlignment(align);
    fit();
}

void Text::setLineHeight(float height)
{
    _label->setLineHeight(height);
    // The label's size is taken when the widget follows its text or the label has no fixed height,
    // as with an area of 200x0; otherwise the widget keeps its own size.
    Node::setContentSize(_ignoreSize || _label->getDimensions().height == 0 ? _label->getContentSize()
                                                                            : getContentSize());
}

void Text::setTextAreaSize(const Size& size)
{
    _ignoreSize = false;
    _label->setDimensions(size.width, size.height);
    // The size is read back from the label instead of copied from the argument, so the widget
    // matches what the label made of it.
    Node::setContentSize(_label->getContentSize());
}

void Text::ignoreContentAdaptWithSize(bool ignore)
{
    Widget::ignoreContentAdaptWithSize(ignore);
    if (ignore) {
        // Zero dimensions lift the limits on the label, so that fit() reads the natural size of
        // the text. The other branch turns the current size into the text area.
        _label->setDimensions(0, 0);
        fit();
    } else {
        setTextAreaSize(getContentSize());
    }
}

void Text::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    // The label is null until the constructor has added it. While _ignoreSize is set the label is
    // not told, and the next fit() replaces the size given here.
    if (_label != nullptr && !_ignoreSize) {
        _label->setDimensions(size.width, size.height);
    }
}

TextBMFont::TextBMFont()
{
    setAnchorPoint(Vec2{0.5F, 0.5F});
    _label = addChild(std::make_unique<BitmapLabel>(), -1);
    _label->setAnchorPoint(Vec2{0, 0});
}

std::unique_ptr<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fontFile)
{
    auto t = std::make_unique<TextBMFont>();
    t->setFntFile(fontFile);
    t->setString(text);
    return t;
}

void TextBMFont::fit() { Node::setContentSize(_label->getContentSize()); }

void TextBMFont::setString(const std::string& text)
{
    _label->setString(text);
    fit();
}

void TextBMFont::setFntFile(const std::string& fontFile)
{
    (void)_label->setFontFile(fontFile);
    fit();
}

namespace {

using utf8::codePoints;
using utf8::isContinuation;
using utf8::prefixBytes;

// The first character of a UTF-8 text.
std::string firstCharacter(const std::string& text) { return text.substr(0, prefixBytes(text, 1)); }

constexpr int kOutsideWatchPriority = -1000;

} // namespace

TextField::TextField()
{
    setAnchorPoint(Vec2{0.5F, 0.5F});
    _label = addChild(Label::create("", "", 24.0F), -1);
    _label->setAnchorPoint(Vec2{0, 0});
    // The caret is a label of its own, so it can blink without touching the text; it stays hidden
    // until the field is attached.
    _caret = addChild(Label::create("|", "", 24.0F), -1);
    _caret->setAnchorPoint(Vec2{0, 0});
    _caret->setVisible(false);
    setTouchEnabled(true);
}

TextField::~TextField()
{
    // A field that goes while attached must not stay the keyboard's target.
    TextInputDispatcher::instance().detach(this);
    // The listener's lambda holds this, so leaving it registered would let a touch call into a
    // destroyed field.
    if (_outsideWatch != 0) {
        TouchDispatcher::instance().removeListener(_outsideWatch);
    }
}

std::unique_ptr<TextField> TextField::create(const std::string& placeholder, const std::string& font, float size)
{
    auto field = std::make_unique<TextField>();
    field->setFontName(font);
    field->setFontSize(size);
    field->setPlaceHolder(placeholder);
    return field;
}

void TextField::setString(const std::string& text)
{
    _text = text;
    if (_maxLength > 0) {
        // The limit counts characters, not bytes: with a maximum of 3, "añbc" is cut to "añb",
        // which is 4 bytes long. The cut falls between characters, so the text stays valid UTF-8.
        _text.resize(prefixBytes(text, static_cast<std::size_t>(_maxLength)));
    }
    refresh();
}

void TextField::setMaxLength(int length)
{
    // Zero or less means no limit. Setting the text again cuts what is already there, without an
    // event.
    _maxLength = length > 0 ? length : 0;
    setString(_text);
}

void TextField::setPlaceHolder(const std::string& text)
{
    _placeholder = text;
    refresh();
}

void TextField::setFontName(const std::string& font)
{
    _label->setFontFile(font);
    _caret->setFontFile(font);
    refresh();
}

void TextField::setFontSize(float size)
{
    _label->setFontSize(size);
    _caret->setFontSize(size);
    refresh();
}

void TextField::setTextColor(const Color4B& color)
{
    _textColor = color;
    _caret->setTextColor(color);
    refresh();
}

void TextField::setPasswordEnabled(bool enabled)
{
    _password = enabled;
    refresh();
}

void TextField::setPasswordStyleText(const std::string& mask)
{
    // An empty mask is ignored, so the previous one stays; of a longer one just the first
    // character is used.
    if (!mask.empty()) {
        _mask = firstCharacter(mask);
        refresh();
    }
}

void TextField::refresh()
{
    const bool empty = _text.empty();
    std::string shown;
    if (empty) {
        shown = _placeholder;
    } else if (_password) {
        // One mask per code point: "añb" shows three masks although it is 4 bytes long. An empty
        // field shows its placeholder unmasked.
        const std::size_t count = codePoints(_text);
        shown.reserve(count * _mask.size());
        for (std::size_t i = 0; i < count; ++i) {
            shown += _mask;
        }
    } else {
        shown = _text;
    }
    _label->setString(shown);
    _label->setTextColor(empty ? Color4B{160, 160, 160, 255} : _textColor);
    if (_ignoreSize) {
        Node::setContentSize(_label->getContentSize());
    }
    // Runs last, because the caret's place depends on the width the label has just taken.
    placeText();
}

void TextField::placeText()
{
    // In a field of fixed size the text is centred vertically: height 40 with a label 24 high
    // gives y = 8.
    const float y = _ignoreSize ? 0.0F : (getContentSize().height - _label->getContentSize().height) / 2.0F;
    _label->setPosition(0.0F, y);
    // Before the placeholder while empty, after the text otherwise.
    _caret->setPosition(_text.empty() ? 0.0F : _label->getContentSize().width, y);
}

void TextField::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    placeText();
}

void TextField::fire(EventType type)
{
    if (_callback) {
        guardedCall("TextField:event", _callback, this, type);
    }
}

// Does nothing when already attached, so a second tap on the field adds no second listener and
// fires no second event.
void TextField::attachWithIME()
{
    if (_attached) {
        return;
    }
    TextInputDispatcher::instance().attach(this);
    _attached = true;
    auto watch = std::make_unique<TouchListener>();
    // Sees touches while the field is attached and ends editing when one lands outside it.
    // Returning false leaves the touch unclaimed, so the widget under the finger can still take
    // it.
    watch->onTouchBegan = [this](Touch& touch) {
        if (!hitTest(touchInWorld(touch))) {
            detachWithIME();
        }
        return false;
    };
    _outsideWatch = TouchDispatcher::instance().addListener(std::move(watch), kOutsideWatchPriority);
    showCaret();
    // Fired last, when the keyboard, listener and caret are set up, so a handler may detach again
    // at once.
    fire(EventType::AttachWithIme);
}

void TextField::showCaret()
{
    // Shown at once after each edit, then blinking from there.
    _caret->setVisible(true);
    // Dropping the old timer restarts the blink interval; otherwise the caret could vanish right
    // after a keystroke.
    unschedule("caret");
    schedule([this](double) { _caret->setVisible(!_caret->isVisible()); }, kCaretBlink, "caret");
}

void TextField::release(bool report)
{
    if (!_attached) {
        return;
    }
    // Cleared before the teardown, so a nested call to release returns at once and the event fires
    // no more than once.
    _attached = false;
    if (_outsideWatch != 0) {
        TouchDispatcher::instance().removeListener(_outsideWatch);
        _outsideWatch = 0;
    }
    unschedule("caret");
    _caret->setVisible(false);
    TextInputDispatcher::instance().detach(this);
    if (report) {
        fire(EventType::DetachWithIme);
    }
}

void TextField::detachWithIME() { release(true); }

void TextField::insertText(const std::string& utf8)
{
    if (!_attached || utf8.empty()) {
        return;
    }
    std::size_t bytes = utf8.size();
    if (_maxLength > 0) {
        const std::size_t have = codePoints(_text);
        const auto limit = static_cast<std::size_t>(_maxLength);
        // With a limit of 5 and 4 characters present, "abc" adds just "a". Testing have >= limit
        // first keeps the unsigned subtraction from wrapping.
        bytes = have >= limit ? 0 : prefixBytes(utf8, limit - have);
    }
    // A full field changes nothing, so it fires no InsertText.
    if (bytes == 0) {
        return;
    }
    _text.append(utf8, 0, bytes);
    refresh();
    showCaret();
    fire(EventType::InsertText);
}

void TextField::deleteBackward()
{
    if (!_attached || _text.empty()) {
        return;
    }
    std::size_t at = _text.size() - 1;
    // Steps back over continuation bytes to the start of the last character: in "aé" (3 bytes) at
    // goes from 2 to 1, and erasing from there leaves "a".
    while (at > 0 && isContinuation(_text[at])) {
        --at;
    }
    _text.erase(at);
    refresh();
    showCaret();
    fire(EventType::DeleteBackward);
}

void TextField::keyPressed(EditKey key)
{
    if (key == EditKey::Backspace) {
        deleteBackward();
    } else if (key == EditKey::Enter) {
        // Enter ends the editing and adds no line break.
        detachWithIME();
    }
}

void TextField::setEnabled(bool enabled)
{
    Widget::setEnabled(enabled);
    // A disabled field must not go on receiving keys, so this ends the session and reports it if
    // the field was attached.
    if (!enabled) {
        detachWithIME();
    }
}

void TextField::onTouchEnded(Touch& touch)
{
    // Read before the base call, which may clear the highlight.
    const bool tapped = isHighlighted();
    Widget::onTouchEnded(touch);
    // Checked after the base call, because a handler run by it may have disabled the field or
    // taken it out of the scene.
    if (tapped && isRunning() && isEnabled()) {
        attachWithIME();
    }
}

void TextField::onExit()
{
    // Out of the running scene: no keyboard, no caret (no event: the screen is going).
    release(false);
}

} // namespace engine
