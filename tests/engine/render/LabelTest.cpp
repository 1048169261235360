/*
 * Checks how text is broken into lines, spaced, styled and drawn. Some tests compare the measured
 * sizes of labels and widgets, others look at pixels, either in a rendered OffscreenFrame or in
 * the picture of the text itself. A texture's version() serves as a drawing counter: an unchanged
 * number means the text was not drawn again. The layout tests load nodes from inline JSON and
 * compare them with the same text styled through setters, or with heights worked out by hand.
 */
#include "RenderTestSupport.h"

#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using engine::Label;
using render_test::OffscreenFrame;

namespace {

// Any bright pixel in the box (design units).
bool inkIn(const OffscreenFrame& frame, int x0, int x1, int y0, int y1)
{
    // Both ends of each range are included.
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Red alone is read, which suits light text on a dark ground; pure blue or green ink
            // would not count.
            if (frame.at(static_cast<float>(x), static_cast<float>(y)).r > 128) {
                return true;
            }
        }
    }
    return false;
}

TEST(LabelTest, LinesBreakBetweenCjkCharactersOrAtBlanksButNeverInsideALatinWord)
{
    struct Case {
        std::string text;
        std::size_t cut; // bytes that fit
        std::string line;
        std::string rest;
    };
    // Cuts count UTF-8 bytes, and a CJK character here takes three. In the mixed text, 13 bytes
    // hold three characters and "Priv", so the word moves down; 16 hold them and all of "Privacy".
    // In the row with the comma, the cut falls right before it, so the character ahead of it moves
    // down as well.
    const Case cases[] = {
        {"hello world again", 13, "hello world", "again"},   // the last blank that fits
        {"hello world", 5, "hello", "world"},                // the blank right after the fit
        {"请阅读Privacy政策", 13, "请阅读", "Privacy政策"},  // the Latin word moves down whole
        {"请阅读Privacy政策", 16, "请阅读Privacy", "政策"},  // the word fits: break after it
        {"一二三四", 6, "一二", "三四"},                     // CJK: between any two characters
        {"一二，三四", 6, "一", "二，三四"},                 // never before closing punctuation
        {"Supercalifragilistic", 8, "Supercal", "ifragilistic"}, // longer than a line: cut
        {"v1.2.0版本", 4, "v1.2", ".0版本"},                 // one run, cut where it must
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " @" + std::to_string(c.cut));
        // The two offsets differ when a blank is dropped between the lines. For "hello world
        // again" with 13 bytes, the line ends at 11 and the next starts at 12, past the blank.
        const auto [end, next] = Label::lineBreak(c.text, c.cut);
        EXPECT_EQ(c.text.substr(0, end), c.line);
        EXPECT_EQ(c.text.substr(next), c.rest);
    }
}

TEST(LabelTest, LineHeightSetsTheDistanceBetweenLines)
{
    OffscreenFrame frame;
    struct Case {
        const char* text;
        float wrapWidth;
        float lineHeight;
        float height;
    };
    const Case cases[] = {
        {"一\n二\n三", 0, 30, 90},
        {"一\n二\n三", 0, 50, 150},
        {"上\n\n下", 0, 40, 120}, // an empty line keeps its place
        {"一行", 0, 12, 12},        // lower than the font: cut to its band
    };
    for (const Case& c : cases) {
        auto label = Label::create(c.text, "", 22);
        label->setDimensions(c.wrapWidth, 0);
        label->setLineHeight(c.lineHeight);
        // The height is the number of lines times the line height, 3 x 40 = 120 for the text with
        // an empty middle line. The last row asks for 12 with a font of size 22 and gets 12.
        EXPECT_EQ(label->getContentSize().height, c.height) << c.text << " " << c.lineHeight;
    }

    // Wrapped text: whole lines of 30, none wider than the wrap width; 0 gives the font's spacing back.
    const std::string text = "用户协议的正文按宽度折成几行，每一行之间的距离由行高决定。";
    auto label = Label::create(text, "", 22);
    label->setDimensions(100, 0);
    // The height with the font's own spacing, kept to show at the end that a line height of 0
    // restores it.
    const float plain = label->getContentSize().height;
    label->setLineHeight(30);
    const float spaced = label->getContentSize().height;
    EXPECT_EQ(label->getContentSize().width, 100.0F);
    EXPECT_LE(label->getTextSize().width, 100.0F);
    EXPECT_GE(spaced, 30.0F * 6);
    // A remainder would mean that some line did not take the full 30.
    EXPECT_EQ(static_cast<int>(spaced) % 30, 0);
    label->setLineHeight(0);
    EXPECT_EQ(label->getContentSize().height, plain);

    // Words are not cut while they fit a line.
    auto words = Label::create("alpha beta gamma", "", 22);
    // One unit less than the unwrapped width, so the last word has to move down: two lines of 30.
    words->setDimensions(words->getContentSize().width - 1, 0);
    words->setLineHeight(30);
    EXPECT_EQ(words->getContentSize().height, 60.0F);

    // A text widget with a text area takes the new height.
    auto widget = engine::Text::create(text, "", 22);
    widget->setTextAreaSize({100, 0});
    widget->setLineHeight(30);
    EXPECT_EQ(widget->getContentSize().height, spaced);
}

TEST(LabelTest, LinesAreDrawnOneLineHeightApart)
{
    OffscreenFrame frame;
    auto scene = engine::Scene::create();
    Label* label = scene->addChild(Label::create("一\n一", "", 40));
    label->setLineHeight(100);
    // The top left corner sits at (100, 600) and y grows upwards, so the first band spans 500 to
    // 600 and the second 400 to 500. The character is a single flat stroke near the middle of its
    // band, around 550 and 450, which leaves the border at 500 without ink.
    label->setAnchorPoint({0, 1});
    label->setPosition(100, 600);
    frame.render(*scene, "label_line_height");
    EXPECT_TRUE(inkIn(frame, 100, 140, 535, 565));  // the first band's middle
    EXPECT_TRUE(inkIn(frame, 100, 140, 435, 465));  // the second one, 100 lower
    EXPECT_FALSE(inkIn(frame, 100, 140, 490, 510)); // nothing between
}

TEST(LabelTest, MissingFontFallsBackToTheCjkFontLoggedOncePerName)
{
    OffscreenFrame frame;
    engine::LogCapture log;
    // 24 comes twice and the sizes differ, yet the name must be logged once. Three CJK characters
    // are about one font size wide each, so a width above twice the size shows that the fallback
    // font has real glyphs for them.
    for (float size : {20.0F, 24.0F, 30.0F, 24.0F}) {
        auto label = Label::create("版本号", "font/not_shipped.ttf", size);
        EXPECT_GT(label->getContentSize().width, 2 * size) << size;
    }
    auto other = Label::create("其他", "font/also_missing.ttf", 24);
    EXPECT_EQ(log.count("font/not_shipped.ttf"), 1U);
    EXPECT_EQ(log.count("font/also_missing.ttf"), 1U);
    EXPECT_EQ(log.errors().size(), 2U);

    // A file that is there but is no font: the same, one line for every size.
    const std::string dir = testing::TempDir() + "/label_fonts";
    std::filesystem::create_directories(dir + "/font");
    std::ofstream(dir + "/font/broken.ttf") << "not a font";
    // The file exists before the folder becomes a search path, so the name resolves and the
    // failure comes from reading the file as a font.
    engine::ResourceProvider::instance().addSearchPath(dir);
    // Drops the two lines logged above, so that the counts below start from zero.
    log.clear();
    for (float size : {20.0F, 24.0F, 30.0F}) {
        auto label = Label::create("版本号", "font/broken.ttf", size);
        EXPECT_GT(label->getContentSize().width, 2 * size) << size;
    }
    EXPECT_EQ(log.count("font/broken.ttf"), 1U);
    EXPECT_EQ(log.errors().size(), 1U);
}

// A font keeps its last pictures by text and style: a text drawn again between others is the
// same picture, and a change of any part of the style draws anew.
TEST(LabelTest, RedrawnTextsMatchAndEveryStyleChangeDrawsAgain)
{
    OffscreenFrame frame;
    const engine::Font* font = engine::ResourceProvider::instance().font("", 24);
    ASSERT_NE(font, nullptr);
    using engine::Color4B;
    using engine::TextHAlign;
    struct Style {
        // Two lines of unequal length, because alignment would not move anything within a single
        // line.
        std::string text = "-123\n-4";
        Color4B color{255, 255, 255, 255};
        Color4B outlineColor{0, 0, 0, 255};
        int outlineWidth = 2;
        int wrapWidth = 0;
        TextHAlign align = TextHAlign::Left;
    };
    const auto draw = [&](const Style& s) {
        return font->render(s.text, s.color, s.outlineColor, s.outlineWidth, s.wrapWidth, s.align);
    };
    const Style base;
    const auto first = draw(base);
    // The comparisons below need real pixels; two pictures without them would look equal.
    ASSERT_TRUE(first && first->hasPixels());

    struct Case {
        const char* what;
        Style style;
    };
    // Each case starts from the base style and changes one field, so a failure names the part of
    // the style that was ignored. The last case replaces the line break with a blank, which gives
    // the wrapping check below a place to break.
    std::vector<Case> cases(7);
    cases[0] = {"text", {}};
    cases[0].style.text = "-124\n-4";
    cases[1] = {"colour", {}};
    cases[1].style.color = {255, 0, 0, 255};
    cases[2] = {"outline colour", {}};
    cases[2].style.outlineColor = {0, 0, 255, 255};
    cases[3] = {"no outline", {}};
    cases[3].style.outlineWidth = 0;
    cases[4] = {"thinner outline", {}};
    cases[4].style.outlineWidth = 1;
    cases[5] = {"alignment", {}};
    cases[5].style.align = TextHAlign::Right;
    cases[6] = {"wrap width", {}};
    cases[6].style.text = "-123 -4";
    for (const Case& c : cases) {
        const auto image = draw(c.style);
        ASSERT_TRUE(image) << c.what;
        // A different size is enough; the pixels decide when the sizes agree.
        EXPECT_TRUE(image->width != first->width || image->height != first->height || image->rgba != first->rgba)
            << c.what;
        // Drawn twice, the same picture.
        const auto again = draw(c.style);
        ASSERT_TRUE(again) << c.what;
        EXPECT_EQ(again->rgba, image->rgba) << c.what;
    }
    Style wrapped = cases[6].style;
    // Too narrow for the text on one line, so it breaks at the blank and gets taller; a wrap width
    // of 0 means no wrapping.
    wrapped.wrapWidth = 40;
    const auto narrow = draw(wrapped);
    const auto wide = draw(cases[6].style);
    ASSERT_TRUE(narrow && wide);
    EXPECT_GT(narrow->height, wide->height);

    // Eight other styles were drawn since the first picture. Whether it was kept or is drawn anew,
    // the result must be identical.
    const auto later = draw(base);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->width, first->width);
    EXPECT_EQ(later->height, first->height);
    EXPECT_EQ(later->rgba, first->rgba);
}

TEST(LabelTest, ASetterThatChangesNothingKeepsThePicture)
{
    OffscreenFrame frame;
    using engine::Color4B;
    using engine::TextHAlign;
    // The "same" setters in the table repeat these values, or the defaults for font, dimensions
    // and line height, so a change here needs a matching change there.
    const auto styled = [] {
        auto label = Label::create("-12", "", 22);
        label->setTextColor({255, 255, 255, 255});
        label->enableOutline({27, 38, 49, 255}, 2);
        label->setHorizontalAlignment(TextHAlign::Center);
        return label;
    };
    struct Case {
        const char* what;
        std::function<void(Label&)> same;
        std::function<void(Label&)> changed;
    };
    const Case cases[] = {
        {"text", [](Label& l) { l.setString("-12"); }, [](Label& l) { l.setString("-13"); }},
        {"font", [](Label& l) { l.setFontFile(""); }, [](Label& l) { l.setFontFile("missing.ttf"); }},
        {"size", [](Label& l) { l.setFontSize(22); }, [](Label& l) { l.setFontSize(23); }},
        {"colour", [](Label& l) { l.setTextColor({255, 255, 255, 255}); },
         [](Label& l) { l.setTextColor({255, 0, 0, 255}); }},
        {"outline", [](Label& l) { l.enableOutline({27, 38, 49, 255}, 2); },
         [](Label& l) { l.enableOutline({27, 38, 49, 255}, 1); }},
        {"outline colour", [](Label& l) { l.enableOutline({27, 38, 49, 255}, 2); },
         [](Label& l) { l.enableOutline({0, 0, 255, 255}, 2); }},
        {"alignment", [](Label& l) { l.setHorizontalAlignment(TextHAlign::Center); },
         [](Label& l) { l.setHorizontalAlignment(TextHAlign::Right); }},
        {"dimensions", [](Label& l) { l.setDimensions(0, 0); }, [](Label& l) { l.setDimensions(80, 0); }},
        {"line height", [](Label& l) { l.setLineHeight(0); }, [](Label& l) { l.setLineHeight(30); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto label = styled();
        ASSERT_NE(label->getTexture(), nullptr);
        // Taken after the styling, which may itself have drawn the text several times.
        const unsigned drawn = label->getTexture()->version();
        c.same(*label);
        // This has to be checked before the real change, which moves the number on. The version
        // counts drawings, not visible differences, so a new alignment counts even for a single
        // line.
        EXPECT_EQ(label->getTexture()->version(), drawn);
        c.changed(*label);
        EXPECT_NE(label->getTexture()->version(), drawn) << "a change draws again";
    }
}

TEST(LabelTest, LayoutTextIsDrawnOnceAndLooksAsOneStyledAfterItsText)
{
    OffscreenFrame frame;
    const auto doc = nlohmann::json::parse(R"({"root": {"type": "Node", "children": [
        {"type": "Text", "name": "num", "text": "-25", "fontSize": 22, "textColor": "#ffd700",
         "outlineColor": "#1b2631", "outlineSize": 2, "hAlign": "center"}]}})");
    // The root owns the nodes, so the plain pointers to the text and its picture hold only while
    // it lives.
    std::unique_ptr<engine::Node> root = engine::LayoutLoader::loadFromJson(doc, "inline");
    ASSERT_NE(root, nullptr);
    auto* text = dynamic_cast<engine::Text*>(engine::findNodeByPath(root.get(), "/num"));
    ASSERT_NE(text, nullptr);
    const engine::Texture* picture = text->getVirtualRenderer()->getTexture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->version(), 0U) << "drawn once, with its whole style";

    // The text first and the style after it, one drawing per step: the same picture.
    auto stepwise = engine::Text::create("-25", "", 22);
    // The same colours as in the layout, in decimal: #ffd700 is 255, 215, 0 and #1b2631 is 27, 38,
    // 49.
    stepwise->setTextColor({255, 215, 0, 255});
    stepwise->enableOutline({27, 38, 49, 255}, 2);
    stepwise->setTextHorizontalAlignment(engine::TextHAlign::Center);
    const engine::Texture* expected = stepwise->getVirtualRenderer()->getTexture();
    ASSERT_NE(expected, nullptr);
    // Equal sizes are asserted first, because the byte comparison below takes its length from one
    // picture and reads both.
    ASSERT_EQ(picture->width(), expected->width());
    ASSERT_EQ(picture->height(), expected->height());
    ASSERT_NE(picture->pixels(), nullptr);
    // pitch() is the length of a row in bytes, so this spans the whole picture.
    const std::size_t bytes = static_cast<std::size_t>(picture->pitch()) * static_cast<std::size_t>(picture->height());
    EXPECT_TRUE(std::equal(picture->pixels(), picture->pixels() + bytes, expected->pixels()));
    EXPECT_EQ(text->getContentSize().width, stepwise->getContentSize().width);
    EXPECT_EQ(text->getContentSize().height, stepwise->getContentSize().height);
}

TEST(LabelTest, LayoutLineHeightProperty)
{
    OffscreenFrame frame;
    const auto doc = nlohmann::json::parse(R"({"size": [400, 300], "root": {"type": "Node", "children": [
        {"type": "Text", "name": "plain", "text": "一\n二"},
        {"type": "Text", "name": "spaced", "text": "一\n二", "lineHeight": 45},
        {"type": "Text", "name": "wrapped", "text": "一二三四五六", "fontSize": 20, "lineHeight": 30,
         "wrap": true, "size": [45, 0]}]}})");
    std::unique_ptr<engine::Node> root = engine::LayoutLoader::loadFromJson(doc, "inline");
    ASSERT_NE(root, nullptr);
    // The same two lines without the property must not happen to be 90 high, or the next check
    // would prove nothing.
    EXPECT_NE(engine::findNodeByPath(root.get(), "/plain")->getContentSize().height, 90.0F);
    EXPECT_EQ(engine::findNodeByPath(root.get(), "/spaced")->getContentSize().height, 90.0F);
    // At size 20, two characters fit in a width of 45, so six make three lines of 30.
    EXPECT_EQ(engine::findNodeByPath(root.get(), "/wrapped")->getContentSize().height, 90.0F); // two a line
}

} // namespace
