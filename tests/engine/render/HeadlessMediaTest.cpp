// Linked without SDL: pictures and text get their sizes from the headless media backend.
#include "support/TempDir.h"

#include "engine/render/Label.h"
#include "engine/render/MediaBackend.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// The signature and header chunk of a PNG of a size (the rest of the file does not matter here).
std::string pngHead(std::uint32_t width, std::uint32_t height)
{
    std::string head("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            head.push_back(static_cast<char>((v >> shift) & 0xFF));
        }
    }
    return head + std::string("\x08\x06\0\0\0", 5);
}

class HeadlessMediaTest : public testing::Test {
protected:
    void SetUp() override
    {
        _provider.setSearchPaths({_dir.path().string()});
        _provider.setDefaultFontFile((_dir.path() / "no-such-font.ttf").string());
    }

    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(_dir.path() / name, std::ios::binary) << bytes;
    }

    testing_support::TempDir _dir;
    engine::ResourceProvider _provider;
};

TEST_F(HeadlessMediaTest, PicturesTakeTheirSizeFromThePngHeaderWithoutPixels)
{
    struct Case {
        const char* name;
        std::string bytes;
        int width;
        int height;
        bool placeholder;
    };
    const Case cases[] = {
        {"wide.png", pngHead(300, 20), 300, 20, false},
        // Not a PNG (a JPEG, say): a fixed size.
        {"photo.jpg", std::string("\xff\xd8\xff\xe0 not decoded headless"), 64, 64, false},
        // A PNG header without a size is broken: the placeholder stands in.
        {"empty.png", pngHead(0, 10), 64, 64, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.bytes);
        const engine::Texture* texture = _provider.texture(c.name);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), c.width);
        EXPECT_EQ(texture->height(), c.height);
        EXPECT_EQ(texture->isPlaceholder(), c.placeholder);
        EXPECT_EQ(texture->pixels() == nullptr, !c.placeholder);
    }
    // A missing picture is a placeholder too, and a sprite still takes the picture's size.
    EXPECT_TRUE(_provider.texture("gone.png")->isPlaceholder());
    auto sprite = engine::Sprite::createWithTexture(_provider.texture("wide.png"));
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 300.0F);
    EXPECT_FLOAT_EQ(sprite->getContentSize().height, 20.0F);
}

TEST_F(HeadlessMediaTest, TextIsMeasuredWithFixedAdvancesAndWrapsLikeTheRealFonts)
{
    const engine::Font* font = _provider.font("", 20);
    ASSERT_NE(font, nullptr);
    // ASCII half the size, other characters the full size, lines 1.25 times the size.
    EXPECT_FLOAT_EQ(font->lineSize("ab").width, 20.0F);
    EXPECT_FLOAT_EQ(font->lineSize("你好").width, 40.0F);
    EXPECT_FLOAT_EQ(font->lineSize("a").height, 25.0F);
    // 10 + 10 + 20 fit in 45; the second wide character would not.
    const auto fit = font->fit("ab你好", 45);
    ASSERT_TRUE(fit.has_value());
    EXPECT_EQ(fit->count, 3);
    EXPECT_EQ(fit->width, 40);

    struct Case {
        const char* text;
        float wrap;
        float lineHeight;
        float width;
        float height;
    };
    const Case cases[] = {
        {"abc", 0, 0, 30, 25},
        {"abc\nde", 0, 0, 30, 50},
        // CJK breaks between any two characters.
        {"你好世界", 40, 0, 40, 50},
        // Latin words stay whole: "hello", then "world" on the next line.
        {"hello world", 70, 0, 50, 50},
        // An explicit line height sets the step between lines.
        {"ab\ncd", 0, 30, 20, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Label label;
        label.setFontSize(20);
        label.setDimensions(c.wrap, 0);
        label.setLineHeight(c.lineHeight);
        label.setString(c.text);
        EXPECT_FLOAT_EQ(label.getTextSize().width, c.width);
        EXPECT_FLOAT_EQ(label.getTextSize().height, c.height);
        ASSERT_NE(label.getTexture(), nullptr);
        EXPECT_EQ(label.getTexture()->pixels(), nullptr);
    }
}

} // namespace
