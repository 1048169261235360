#pragma once

#include "engine/core/Node.h"
#include "engine/render/BitmapFont.h"

#include <string>

namespace engine {

// Text drawn from a bitmap font's glyphs ("*.fnt.json"); characters the font lacks are skipped.
// Lines are split at "\n" and centred on the widest.
class BitmapLabel : public Node {
public:
    BitmapLabel();
    static std::unique_ptr<BitmapLabel> create(const std::string& text, const std::string& fontFile);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // False when the font is missing or broken (logged once); the label then shows nothing.
    bool setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return _fontFile; }
    const BitmapFont* getFont() const { return _font; }

    void draw(RenderBackend& backend, const DrawItem& item) override;

private:
    void layout();

    std::string _text;
    std::string _fontFile;
    const BitmapFont* _font = nullptr;
};

} // namespace engine
