/*
 * Checks the building of rich text from markup: the text is split into segments, each becoming a
 * label, a touchable button or a line break, with its own attributes or the caller's defaults.
 * Tests build through the fixture, then walk the node tree to read the results back or to tap a
 * button. The creator keeps its callback and font path in static state, so the fixture resets it
 * before and after each test.
 */
#include "utils/RichTextCreator.h"

#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/render/Label.h"
#include "engine/render/ResourceProvider.h"
#include "engine/ui/Text.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Color3B;

// Text runs (labels) and button texts of a rich text, in layout order.
struct Contents {
    std::vector<const engine::Label*> labels;
    std::vector<engine::Text*> buttons;
};

// Walks the tree depth first, so the lists follow the order of the children. A button is recorded
// and not entered, which keeps nodes beneath it from being counted as text runs.
void collect(engine::Node& node, Contents& out)
{
    for (engine::Node* child : node.getChildren()) {
        // Tested before the label cast, because the continue is what stops the walk from entering
        // a button.
        if (auto* button = dynamic_cast<engine::Text*>(child)) {
            out.buttons.push_back(button);
            continue;
        }
        if (auto* label = dynamic_cast<const engine::Label*>(child)) {
            out.labels.push_back(label);
        }
        collect(*child, out);
    }
}

class RichTextCreatorTest : public ::testing::Test {
protected:
    RichTextCreatorTest()
    {
        RichTextCreator::reset();
        engine::TouchDispatcher::instance().reset();
        engine::ResourceProvider::instance().reset();
        // Set after the reset, so that the reset cannot undo it.
        engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
        scene = harness.startScene();
    }
    ~RichTextCreatorTest() override
    {
        // The destructor body runs before the members are destroyed, so the dispatcher is cleared
        // while the harness and its scene still exist.
        engine::TouchDispatcher::instance().reset();
        RichTextCreator::reset();
    }

    // The scene takes ownership and the returned pointer is only borrowed. Refused markup gives
    // null, so callers assert on the result first.
    engine::RichText* make(const std::string& markup, RichTextCreator::CallBack callBack = {})
    {
        // Width 400, size 22 and this colour are the defaults that the tests expect wherever a
        // segment gives none or a bad one.
        auto rich = RichTextCreator::createRichText(markup, 400, 22, Color3B{10, 20, 30}, std::move(callBack));
        return rich ? scene->addChild(std::move(rich)) : nullptr;
    }

    testing_support::FrameHarness harness;
    engine::Scene* scene = nullptr;
};

TEST(RichTextColour, HexPairsGiveTheirChannels)
{
    struct Case {
        const char* hex;
        std::optional<Color3B> colour;
    };
    // The hash is optional and either letter case works, but exactly six hex digits are needed:
    // "88" is 8 * 16 + 8 = 136. The "+f" case guards against number parsers that accept a sign.
    const Case cases[] = {
        {"#ff8800", Color3B{255, 136, 0}}, {"00FF7f", Color3B{0, 255, 127}}, {"#000000", Color3B{0, 0, 0}},
        {"#fff", std::nullopt},            {"#gg0000", std::nullopt},         {"", std::nullopt},
        {"#ff88001", std::nullopt},        {"#+f0000", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RichTextCreator::TransformToRGBValue(c.hex), c.colour) << c.hex;
    }
}

TEST_F(RichTextCreatorTest, FontSegmentsTakeTheirColourSizeAndFontAndOthersTheDefaults)
{
    engine::RichText* rich =
        make("<p>Get <font color='#ff8800' size='30' fontPath='font/a.ttf'>gold</font> now<br>end");
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->getContentSize().width, 400.0F);
    // "Get ", "gold", " now", the line break, "end".
    EXPECT_EQ(rich->elementCount(), 5U);
    EXPECT_EQ(rich->lineCount(), 2U);
    Contents contents;
    collect(*rich, contents);
    // Five elements but four labels, since the line break has none; that is why "end" is at index
    // 3 below.
    ASSERT_EQ(contents.labels.size(), 4U);
    EXPECT_EQ(contents.labels[0]->getString(), "Get ");
    EXPECT_EQ(contents.labels[0]->getFontSize(), 22.0F);
    EXPECT_EQ(contents.labels[0]->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(contents.labels[1]->getString(), "gold");
    EXPECT_EQ(contents.labels[1]->getFontSize(), 30.0F);
    EXPECT_EQ(contents.labels[1]->getColor(), (Color3B{255, 136, 0}));
    EXPECT_EQ(contents.labels[3]->getString(), "end");
}

TEST_F(RichTextCreatorTest, ALeadingLineBreakComesBeforeTheFirstText)
{
    engine::RichText* rich = make("<br><font color='#00ff00'>a<br>b</font>");
    ASSERT_NE(rich, nullptr);
    // Break, "a", break, "b": four elements, and the two breaks make three lines. The break inside
    // the font segment splits it in two.
    EXPECT_EQ(rich->elementCount(), 4U);
    EXPECT_EQ(rich->lineCount(), 3U);
}

TEST_F(RichTextCreatorTest, AButtonSegmentsTapReachesTheCallbackWithItsId)
{
    // Optional ids keep a button without an id apart from one whose id is empty text.
    std::vector<std::optional<std::string>> taps;
    engine::RichText* rich = make("Press <font type='button' id='go' color='#ffffff'>here</font> or "
                                  "<font type='button'>there</font>",
                                  [&taps](const std::optional<std::string>& id) { taps.push_back(id); });
    ASSERT_NE(rich, nullptr);
    rich->setPosition({100, 300});
    // The text is placed and a frame run before the buttons' world positions are read for the
    // taps.
    harness.runFrame();
    Contents contents;
    collect(*rich, contents);
    ASSERT_EQ(contents.buttons.size(), 2U);
    EXPECT_EQ(contents.buttons[0]->getString(), "here");
    EXPECT_TRUE(contents.buttons[0]->isTouchEnabled());

    // Starts after the text is built, so the message about the missing id must come from the tap.
    engine::LogCapture log;
    engine::TouchInjector finger;
    for (engine::Text* button : contents.buttons) {
        const engine::Size size = button->getContentSize();
        // The middle of the button, converted from its own space to the world space the tap is
        // given in.
        finger.tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    // The button without an id still calls back, with nullopt, besides logging its line.
    EXPECT_EQ(taps, (std::vector<std::optional<std::string>>{std::string("go"), std::nullopt}));
    EXPECT_TRUE(log.contains("strValue.attribute.buttonID = nil"));

    // A later callback is the one a tap calls.
    std::vector<std::optional<std::string>> later;
    // The buttons already exist, so the callback is looked up at the tap and not fixed when a
    // button is made.
    RichTextCreator::setCallBack([&later](const std::optional<std::string>& id) { later.push_back(id); });
    const engine::Size size = contents.buttons[0]->getContentSize();
    finger.tap(contents.buttons[0]->convertToWorldSpace({size.width / 2, size.height / 2}));
    // The first callback is replaced, not joined: its list stays at the two earlier taps.
    EXPECT_EQ(taps.size(), 2U);
    EXPECT_EQ(later, (std::vector<std::optional<std::string>>{std::string("go")}));
}

TEST_F(RichTextCreatorTest, EmptyMarkupGivesNothingWithItsLogLine)
{
    engine::LogCapture log;
    EXPECT_EQ(RichTextCreator::createRichText(""), nullptr);
    EXPECT_TRUE(log.contains("-------------------RichTextCreator:createRichText invalid value"));
}

TEST_F(RichTextCreatorTest, InvalidColoursAndSizesFallBackToTheDefaults)
{
    engine::LogCapture log;
    // Bad attributes cost only themselves; the segment's text is still shown, in the default
    // colour and size.
    engine::RichText* rich = make("<font color='#zz0000' size='big'>x</font>");
    ASSERT_NE(rich, nullptr);
    Contents contents;
    collect(*rich, contents);
    ASSERT_EQ(contents.labels.size(), 1U);
    EXPECT_EQ(contents.labels[0]->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(contents.labels[0]->getFontSize(), 22.0F);
    EXPECT_TRUE(log.contains("RichTextCreator: colour '#zz0000' is no #RRGGBB; the default colour is used"));
}

TEST_F(RichTextCreatorTest, AFontPathIsTakenOnlyWhenTheFileExists)
{
    // The fixture's reset has put the default path back, whatever an earlier test set.
    EXPECT_EQ(RichTextCreator::getFontPath(), "font/cuyuan.ttf");
    engine::LogCapture log;
    RichTextCreator::setFontPath("font/missing.ttf");
    EXPECT_TRUE(log.contains("font/missing.ttf is not Exist!!!!"));
    // A refused path leaves the current one in place.
    EXPECT_EQ(RichTextCreator::getFontPath(), "font/cuyuan.ttf");
    // Any file the search paths hold will do.
    RichTextCreator::setFontPath("ui/common/btn_green.png");
    // Only the file's existence is checked, not that it is a font, so an image is accepted.
    EXPECT_EQ(RichTextCreator::getFontPath(), "ui/common/btn_green.png");
}

} // namespace
