/*
 * Turns a list of text, picture, custom and line break elements into positioned child nodes. The
 * push methods only record elements and set the dirty flag; formatText does the layout, either
 * called directly or from visit before drawing. It first splits the elements into lines from left
 * to right, then stacks the lines once their heights are known. The laid out nodes live under one
 * content node, which is emptied and refilled on each layout.
 */
#include "engine/ui/RichText.h"

#include "engine/render/BitmapFont.h"
#include "engine/render/Label.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The number of bytes follows from the size of the code point, with six bits in each byte after
// the first: U+20AC becomes E2 82 AC.
std::string encodeUtf8(const std::u32string& text)
{
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// A missing font measures as 0, so its text counts as fitting in whatever room is left.
float textWidth(const Font* font, const std::u32string& text)
{
    if (font == nullptr || text.empty()) {
        return 0.0F;
    }
    return font->lineSize(encodeUtf8(text)).width;
}

// ASCII other than the space counts as part of a word, punctuation and digits too. Other
// characters may be split from their neighbours anywhere.
bool isWordChar(char32_t c) { return c < 0x80 && c != U' '; }

} // namespace

RichText::RichText()
{
    setAnchorPoint(Vec2{0.5F, 0.5F});
    _content = addChild(Node::create());
}

std::unique_ptr<RichText> RichText::create(float width)
{
    auto text = std::make_unique<RichText>();
    text->_width = width;
    return text;
}

void RichText::pushText(const std::string& text, const Color3B& color, unsigned char opacity, const std::string& font,
                        float size)
{
    Element e;
    e.kind = Element::Kind::Text;
    e.text = text;
    e.color = color;
    e.opacity = opacity;
    e.font = font;
    e.size = size;
    _elements.push_back(std::move(e));
    _dirty = true;
}

void RichText::pushImage(const std::string& file)
{
    Element e;
    e.kind = Element::Kind::Image;
    e.text = file;
    _elements.push_back(std::move(e));
    _dirty = true;
}

void RichText::pushCustom(std::unique_ptr<Node> node)
{
    Element e;
    e.kind = Element::Kind::Custom;
    // The element owns the node until the first layout, which hands it to the content node and
    // keeps a plain pointer in placed.
    e.node = std::move(node);
    _elements.push_back(std::move(e));
    _dirty = true;
}

void RichText::pushNewLine()
{
    Element e;
    e.kind = Element::Kind::NewLine;
    _elements.push_back(std::move(e));
    _dirty = true;
}

void RichText::formatText()
{
    _dirty = false;
    // Custom nodes move back out of the old layout before it is dropped.
    for (Element& e : _elements) {
        if (e.kind == Element::Kind::Custom && e.placed != nullptr) {
            // The panel of text itself is a temporary parent here; the loop below moves the node
            // back under the content node.
            e.placed->moveToParent(this);
        }
    }
    _content->removeAllChildren();
    struct Piece {
        Node* node;
        float width, height;
    };
    // There is at least one line from the start, so lines.back() is valid and a text without
    // elements still counts one line.
    std::vector<std::vector<Piece>> lines(1);
    float x = 0.0F;
    auto newLine = [&] {
        lines.emplace_back();
        x = 0.0F;
    };
    auto place = [&](Node* node, float w, float h) {
        // With a width of 210 and x at 150, a piece 80 wide would end at 230 and moves to a new
        // line. At x = 0 it stays even if too wide, as a new line would give it no more room.
        if (x > 0.0F && x + w > _width) {
            newLine();
        }
        lines.back().push_back(Piece{node, w, h});
        x += w;
    };
    for (Element& e : _elements) {
        switch (e.kind) {
        case Element::Kind::NewLine: newLine(); break;
        case Element::Kind::Image: {
            Sprite* s = _content->addChild(Sprite::create(e.text));
            s->setAnchorPoint(Vec2{0, 0});
            place(s, s->getContentSize().width, s->getContentSize().height);
            break;
        }
        case Element::Kind::Custom: {
            // The first layout takes the node from the element; later ones find e.node empty and
            // use placed.
            Node* n = e.node ? _content->addChild(std::move(e.node)) : nullptr;
            if (n == nullptr && e.placed != nullptr) {
                e.placed->moveToParent(_content);
                n = e.placed;
            }
            if (n != nullptr) {
                e.placed = n;
                const Size s = n->getContentSize();
                // The scaled size is used, so a node 40 wide at scale 0.5 takes up 20.
                place(n, s.width * n->getScaleX(), s.height * n->getScaleY());
            }
            break;
        }
        case Element::Kind::Text: {
            const Font* font = ResourceProvider::instance().font(e.font, static_cast<int>(std::lround(e.size)));
            // Breaks are chosen between code points, so a character of several bytes is never cut.
            const std::u32string all = decodeUtf8(e.text);
            std::size_t start = 0;
            while (start < all.size()) {
                // The longest run from `start` that fits what is left of the line.
                std::size_t end = start;
                while (end < all.size() && x + textWidth(font, all.substr(start, end - start + 1)) <= _width) {
                    ++end;
                }
                if (end == start) {
                    // Not even one character fits in the rest of the line, so the same text is
                    // tried again on a new one. At the start of a line one character is taken
                    // anyway, or the loop would not end.
                    if (x > 0.0F) {
                        newLine();
                        continue;
                    }
                    end = start + 1; // one character wider than the line
                } else if (end < all.size() && isWordChar(all[end]) && isWordChar(all[end - 1])) {
                    std::size_t cut = end;
                    while (cut > start && isWordChar(all[cut - 1])) {
                        --cut;
                    }
                    if (cut > start) {
                        end = cut;
                    } else if (x > 0.0F) {
                        newLine();
                        continue;
                    }
                }
                auto label = Label::create(encodeUtf8(all.substr(start, end - start)), e.font, e.size);
                label->setColor(e.color);
                label->setOpacity(e.opacity);
                label->setAnchorPoint(Vec2{0, 0});
                const Size s = label->getContentSize();
                Label* added = _content->addChild(std::move(label));
                lines.back().push_back(Piece{added, s.width, s.height});
                x += s.width;
                start = end;
                // Text left over means this line is full. After the last run x is kept, so the
                // next element continues on the same line.
                if (start < all.size()) {
                    newLine();
                }
            }
            break;
        }
        }
    }
    // Lines from the top down; each line's pieces share its baseline (bottom).
    float height = 0.0F;
    std::vector<float> lineHeights;
    for (const auto& line : lines) {
        float h = 0.0F;
        for (const Piece& p : line) {
            h = std::max(h, p.height);
        }
        lineHeights.push_back(h);
        height += h;
    }
    // There is one gap fewer than there are lines.
    height += _verticalSpace * static_cast<float>(lines.empty() ? 0 : lines.size() - 1);
    float top = height;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float bottom = top - lineHeights[i];
        float px = 0.0F;
        for (const Piece& p : lines[i]) {
            // Custom nodes keep their own anchor, so its offset is added to put the node's left
            // and bottom edges in place.
            const Vec2 a = p.node->getAnchorPoint();
            p.node->setPosition(px + a.x * p.width, bottom + a.y * p.height);
            px += p.width;
        }
        top = bottom - _verticalSpace;
    }
    _lineCount = lines.size();
    // The width is the set one even when the lines are shorter; only the height follows the
    // content.
    setContentSize(Size{_width, height});
}

void RichText::visit(VisitContext& context, const VisitState& inherited)
{
    // Several pushes between two frames cost one layout. Code that needs the size or line count
    // earlier has to call formatText itself.
    if (_dirty) {
        formatText();
    }
    Widget::visit(context, inherited);
}

} // namespace engine
