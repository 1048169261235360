/*
 * Builds node trees from JSON layouts, given as text or as files, and compares them with the
 * values written in the JSON. Nodes are reached through findNodeByPath, whose splitting rule the
 * first test pins on its own. The later tests go from well-formed input to missing files, mistyped
 * fields, colours and percent positions, and end with instances kept for reuse. A loaded tree
 * belongs to the unique_ptr the loader returns, so raw pointers found in it hold good while that
 * owner lives. Expected trouble is read back from the harness log.
 */
#include "UiFixture.h"

#include "engine/core/NodeRef.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <nlohmann/json.hpp>

#include <fstream>

using engine::findNodeByPath;
using engine::LayoutLoader;
using engine::Node;
using engine::splitNodePath;
using ui_test::UiFixture;

namespace {

// Shared by the property test and the lookup test, so a change here moves the expected values in
// both. The unknown type Mystery has a child on purpose: reaching that child shows the loader went
// on below it.
const char* kSmallLayout = R"({
  "size": [400, 300],
  "root": {"type": "Node", "name": "root", "children": [
    {"type": "Panel", "name": "bottomBg", "position": [10, 20], "size": [200, 100], "z": 2,
     "children": [
       {"type": "Button", "name": "actorBT", "normal": "ui/common/btn_green.png", "title": "OK",
        "position": [100, 50], "scale": 2, "tag": 7},
       {"type": "Text", "name": "label", "text": "hello", "visible": false, "rotation": 30,
        "anchor": [0, 1], "color": "#ff0000", "opacity": 128}
     ]},
    {"type": "Sprite", "name": "star", "image": "ui/common/star_on.png"},
    {"type": "Mystery", "name": "odd", "children": [{"type": "Node", "name": "inner"}]}
  ]}
})";

// Whatever stands before the first separator is dropped, and empty parts give no name. So "a/b"
// gives {"b"}, "a" gives an empty list, and "//x" gives just {"x"}.
TEST(NodePathTest, SplitsOnSlashesAndDotsAndSkipsALeadingBareName)
{
    struct Case {
        const char* path;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"/bottomBg/actorBT", {"bottomBg", "actorBT"}},
        {"/bottomBg.actorBT", {"bottomBg", "actorBT"}},
        {".a.b", {"a", "b"}},
        {"a/b", {"b"}},
        {"a", {}},
        {"", {}},
        {"/", {}},
        {"//x", {"x"}},
        {"/n/static_buffLayer/1", {"n", "static_buffLayer", "1"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitNodePath(c.path), c.names) << c.path;
    }
}

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, LoadsTheTreeWithItsProperties)
{
    auto root = LayoutLoader::loadFromJson(nlohmann::json::parse(kSmallLayout), "small");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), engine::Size(400, 300));
    // The cast gives null both for a path that finds nothing and for a node of another class, so
    // the one assert below covers both.
    auto* panel = dynamic_cast<engine::Panel*>(findNodeByPath(root.get(), "/bottomBg"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPosition(), engine::Vec2(10, 20));
    EXPECT_EQ(panel->getContentSize(), engine::Size(200, 100));
    EXPECT_EQ(panel->getLocalZOrder(), 2);

    auto* button = dynamic_cast<engine::Button*>(findNodeByPath(root.get(), "/bottomBg/actorBT"));
    ASSERT_NE(button, nullptr);
    // Slash and dot may be mixed in one path and must lead to the same node, not to an equal one:
    // the pointers are compared.
    EXPECT_EQ(button, findNodeByPath(root.get(), "/bottomBg.actorBT"));
    EXPECT_EQ(button->getTag(), 7);
    EXPECT_EQ(button->getScaleX(), 2.0F);
    EXPECT_EQ(button->getTitleText(), "OK");
    // The layout gives the button no size, so the picture supplies it. The scale of 2 does not
    // enter into the content size, which stays 200 by 72 instead of 400 by 144.
    EXPECT_EQ(button->getContentSize(), engine::Size(200, 72)); // the generated picture's size

    auto* text = dynamic_cast<engine::Text*>(findNodeByPath(root.get(), "/bottomBg/label"));
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(text->getRotation(), 30.0F);
    EXPECT_EQ(text->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(text->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(text->getOpacity(), 128);

    // An unknown type is a plain node whose children still load (and is logged).
    EXPECT_NE(findNodeByPath(root.get(), "/odd/inner"), nullptr);
    EXPECT_TRUE(harness.log().contains("unknown node type Mystery"));
}

TEST_F(LayoutTest, FindGivesNothingForMissingStepsAndEmptyPaths)
{
    auto root = LayoutLoader::loadFromJson(nlohmann::json::parse(kSmallLayout), "small");
    EXPECT_EQ(findNodeByPath(root.get(), "/bottomBg/nothing"), nullptr);
    // The first step fails, and that ends the search. The actorBT that exists under bottomBg is
    // not picked up, since a name is matched at its own level.
    EXPECT_EQ(findNodeByPath(root.get(), "/nothing/actorBT"), nullptr);
    EXPECT_EQ(findNodeByPath(root.get(), ""), nullptr); // not the root
    // A child of that name exists, but a bare name splits into an empty list, so this is the same
    // case as the empty path above.
    EXPECT_EQ(findNodeByPath(root.get(), "bottomBg"), nullptr);
    EXPECT_EQ(findNodeByPath(nullptr, "/bottomBg"), nullptr);
    // A leading bare name is skipped: the lookup starts at the root with the later names.
    EXPECT_EQ(findNodeByPath(root.get(), "zzz/bottomBg"), findNodeByPath(root.get(), "/bottomBg"));
}

TEST_F(LayoutTest, MissingFileGivesAPlaceholderLoggedOnceAndBadFilesNothing)
{
    // Two loads of one missing file: both callers get a node they can use, while the log gets a
    // single line for the pair.
    auto a = LayoutLoader::load("ui/nowhere.json");
    auto b = LayoutLoader::load("ui/nowhere.json");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getChildrenCount(), 0U);
    EXPECT_EQ(harness.log().count("layout ui/nowhere.json missing"), 1U);

    const testing_support::TempDir dir;
    engine::ResourceProvider::instance().addSearchPath(dir.path().string());
    // Both streams are temporaries that close at the end of their statement, so the text is on
    // disk before load opens the files. The first file fails as JSON; the second parses but has no
    // "root".
    std::ofstream(dir.path() / "broken.json") << "{ not json";
    std::ofstream(dir.path() / "noroot.json") << R"({"size": [1, 1]})";
    EXPECT_EQ(LayoutLoader::load("broken.json"), nullptr);
    EXPECT_EQ(LayoutLoader::load("noroot.json"), nullptr);
    EXPECT_TRUE(harness.log().contains("LayoutLoader:load broken.json is not a layout file"));
    // The result is used without a null check, so a refused path has to give the empty placeholder
    // here and not the null that the two bad files give.
    EXPECT_EQ(LayoutLoader::load("../escape.json")->getChildrenCount(), 0U); // refused like a missing file
}

TEST_F(LayoutTest, OutOfRangeAndMistypedFieldsFallBackToDefaults)
{
    // Numbers too large for their field stand next to values of the wrong type. The 1e39 is above
    // the largest float, about 3.4e38, and it spoils the whole position: the result is (0, 0), not
    // (0, 5).
    auto root = LayoutLoader::loadFromJson(nlohmann::json::parse(R"({"root": {"type": "Node", "children": [
        {"type": "Text", "name": "t", "tag": 1e30, "z": -1e300, "position": [1e39, 5], "fontSize": 1e9,
         "text": 12, "opacity": 1000, "visible": "yes", "scale": "big", "children": 3},
        {"type": "Slider", "name": "s", "percent": 1e20, "maxPercent": -4}
    ]}})"),
                                           "hostile");
    ASSERT_NE(root, nullptr);
    engine::Node* t = findNodeByPath(root.get(), "/t");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(t->getOpacity(), 255);
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(t->getScaleX(), 1.0F);
    auto* slider = dynamic_cast<engine::Slider*>(findNodeByPath(root.get(), "/s"));
    ASSERT_NE(slider, nullptr);
    // Both numbers of the slider are unusable, so the check asks just for a percent that lands on
    // the maximum, whatever that maximum is.
    EXPECT_EQ(slider->getPercent(), slider->getMaxPercent());
    // A "children" that is no list is reported, yet the node carrying it is still built, as the
    // checks on t show.
    EXPECT_TRUE(harness.log().contains("children must be a list"));

    // Frame animations and bitmap fonts with mistyped fields load what they can.
    auto& animations = engine::ResourceProvider::instance().animations();
    EXPECT_TRUE(animations.addAnimationsWithText(R"({"animations": {"a": {"frames": [], "delay": "slow", "loops": 1e99}}})", "a.json"));
    // The text "slow" leaves the delay at 0.1, and neither the empty frame list nor the huge loop
    // count makes the load fail.
    EXPECT_EQ(animations.getAnimation("a")->delay(), 0.1F);
    EXPECT_EQ(engine::BitmapFont::parse(R"({"lineHeight": "x", "glyphs": {"1": [0, 0, 1e12, 4]}})", "f.fnt.json", nullptr), nullptr);
}

TEST_F(LayoutTest, ColoursAreReadFromHashAndSixHexDigitsOnly)
{
    struct Case {
        const char* text;
        engine::Color3B colour; // white: not read, the node keeps its own
    };
    // The two digits of a channel are read as one hexadecimal number: 1b is 27, 26 is 38, 31 is
    // 49. The entry without a hash has seven characters like a good one, so length alone cannot
    // reject it. In "#ffd7zz" the first two channels are readable, but the colour is refused as a
    // whole.
    const Case cases[] = {
        {"#1b2631", {27, 38, 49}},
        {"#FFD700", {255, 215, 0}},
        {"#a0B1c2", {160, 177, 194}},
        {"#000000", {0, 0, 0}},
        {"#ffd70", {255, 255, 255}},   // too short
        {"#ffd7000", {255, 255, 255}}, // too long
        {"1b2631f", {255, 255, 255}},  // no hash
        {"#ffd7zz", {255, 255, 255}},  // not hexadecimal
    };
    for (const Case& c : cases) {
        nlohmann::json doc = nlohmann::json::parse(R"({"root": {"type": "Node", "name": "n"}})");
        doc["root"]["color"] = c.text;
        // A new root for every case, so white means the node's own starting colour and not
        // something left by the case before.
        auto root = LayoutLoader::loadFromJson(doc, "colour");
        ASSERT_NE(root, nullptr) << c.text;
        EXPECT_EQ(root->getColor().r, c.colour.r) << c.text;
        EXPECT_EQ(root->getColor().g, c.colour.g) << c.text;
        EXPECT_EQ(root->getColor().b, c.colour.b) << c.text;
    }
}

TEST_F(LayoutTest, PercentPositionsFollowTheResizedRoot)
{
    // The root has no size of its own and takes the file's 400 by 300. For "right" the percent
    // position wins over the plain one: 1 * 400 and 0.5 * 300 give (400, 150), already at load.
    auto root = LayoutLoader::loadFromJson(nlohmann::json::parse(R"({"size": [400, 300], "root": {"type": "Panel",
        "children": [{"type": "Panel", "name": "right", "percentPosition": [1, 0.5], "position": [5, 5]},
                     {"type": "Panel", "name": "fixed", "position": [5, 5]}]}})"),
                                           "percent");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(findNodeByPath(root.get(), "/right")->getPosition(), engine::Vec2(400, 150));
    root->setContentSize({1600, 720});
    // Percent positions are worked out again from the parent's present size: 1 * 1600 and 0.5 *
    // 720 give (1600, 360). The node with a plain position must stay where it was.
    engine::doLayout(root.get());
    EXPECT_EQ(findNodeByPath(root.get(), "/right")->getPosition(), engine::Vec2(1600, 360));
    EXPECT_EQ(findNodeByPath(root.get(), "/fixed")->getPosition(), engine::Vec2(5, 5));
}

TEST_F(LayoutTest, ExampleLayoutBuildsEveryWidget)
{
    auto root = LayoutLoader::load("ui/examples/widgets_demo.json");
    ASSERT_NE(root, nullptr);
    auto* list = dynamic_cast<engine::ListView*>(findNodeByPath(root.get(), "/panel/ListView_skill"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItems().size(), 5U);
    // The search starts at the list's inner container, because that is where the path to the coin
    // begins.
    EXPECT_NE(findNodeByPath(list->getInnerContainer(), "/coin"), nullptr);
    auto* slider = dynamic_cast<engine::Slider*>(findNodeByPath(root.get(), "/panel/Slider_1"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getPercent(), 60);
    auto* bar = dynamic_cast<engine::LoadingBar*>(findNodeByPath(root.get(), "/panel/loadingBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 75.0F);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(harness.log().errors().empty()) << harness.log().errors().front();
}

TEST_F(LayoutTest, KeptInstancesAreHandedOutAgainBoundedAndLetGoWithTheirScene)
{
    const std::string file = "layout/game/subBlood.json";
    EXPECT_EQ(LayoutLoader::keptCount(file), 0U);
    std::unique_ptr<Node> fresh = LayoutLoader::loadKept(file); // none kept: a fresh load
    ASSERT_NE(findNodeByPath(fresh.get(), "/n/num"), nullptr);
    // Kept as a raw pointer because ownership moves into keep() below; it serves to recognise the
    // same instance when it comes back.
    Node* first = fresh.get();
    // A camera mask set on it in its last tree is not carried into the next.
    Node* num = findNodeByPath(first, "/n/num");
    first->setCameraMask(engine::cameraMaskOf(engine::CameraFlag::User1), true);
    LayoutLoader::keep(file, std::move(fresh));
    // A null is ignored: the count stays at 1.
    LayoutLoader::keep(file, nullptr);
    EXPECT_EQ(LayoutLoader::keptCount(file), 1U);
    EXPECT_EQ(LayoutLoader::keptCount("layout/game/baoji.json"), 0U) << "kept per file";
    std::unique_ptr<Node> again = LayoutLoader::loadKept(file);
    // Handing an instance out takes it from the store, so the count falls back to 0 and no second
    // caller can get the same tree.
    EXPECT_EQ(again.get(), first);
    EXPECT_EQ(LayoutLoader::keptCount(file), 0U);
    EXPECT_EQ(first->getCameraMask(), engine::cameraMaskOf(engine::CameraFlag::Default));
    // num sits two levels below the root, so the reset of the mask has to reach the descendants as
    // well.
    EXPECT_EQ(num->getCameraMask(), engine::cameraMaskOf(engine::CameraFlag::Default));

    // Bounded: the ones beyond the bound go at the end of the frame.
    for (std::size_t i = 0; i <= LayoutLoader::kKeptPerFile; ++i) {
        LayoutLoader::keep(file, LayoutLoader::load(file));
    }
    EXPECT_EQ(LayoutLoader::keptCount(file), LayoutLoader::kKeptPerFile);
    EXPECT_EQ(harness.director().pendingReleaseCount(), 1U);
    harness.runFrame();

    LayoutLoader::clearCache();
    EXPECT_EQ(LayoutLoader::keptCount(file), 0U);
    // The test still owned this tree while the cache was cleared, so it can go back in and be the
    // one the scene change has to drop.
    LayoutLoader::keep(file, std::move(again));
    EXPECT_EQ(LayoutLoader::keptCount(file), 1U);
    // The reference reads as false once its node is gone. After the next scene starts, num and
    // first point to a destroyed tree and must not be followed.
    const engine::NodeRef<Node> keptNum(num);
    harness.startScene("Next");
    EXPECT_EQ(LayoutLoader::keptCount(file), 0U) << "not carried into another scene";
    EXPECT_FALSE(keptNum) << "destroyed";
    EXPECT_NE(LayoutLoader::loadKept(file).get(), nullptr);
}

} // namespace
