#pragma once

#include "engine/ui/Widget.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Text runs in several colours, sizes and fonts, pictures and custom nodes, laid out in
// lines of a fixed width (broken at any character; ASCII words are kept whole when they
// fit on a line) and growing in height. formatText lays it out; pushing elements marks it
// for layout before it is drawn.
class RichText : public Widget {
public:
    RichText();
    static std::unique_ptr<RichText> create(float width = 210.0F);

    void pushText(const std::string& text, const Color3B& color, unsigned char opacity, const std::string& font,
                  float size);
    void pushImage(const std::string& file);
    void pushCustom(std::unique_ptr<Node> node);
    void pushNewLine();
    void setWidth(float width) { _width = width; }
    float getWidth() const { return _width; }
    void setVerticalSpace(float space) { _verticalSpace = space; }
    void formatText();
    std::size_t elementCount() const { return _elements.size(); }
    // The lines of the last layout, for tests.
    std::size_t lineCount() const { return _lineCount; }

    void visit(VisitContext& context, const VisitState& inherited) override;

private:
    struct Element {
        enum class Kind { Text, Image, Custom, NewLine } kind = Kind::Text;
        std::string text;
        Color3B color;
        unsigned char opacity = 255;
        std::string font;
        float size = 22.0F;
        std::unique_ptr<Node> node; // custom, until laid out
        Node* placed = nullptr; // custom, after
    };

    std::vector<Element> _elements;
    Node* _content = nullptr;
    float _width = 210.0F;
    float _verticalSpace = 0.0F;
    bool _dirty = true;
    std::size_t _lineCount = 0;
};

} // namespace engine
