/*
 * Drives a hero node through a real scene, physics world and armature, and checks what its
 * setters, colliders, bars, combat numbers, aiming and effects leave behind. The skeleton is a
 * small JSON text held in memory, so expected radii, offsets and positions can be worked out by
 * hand from its numbers, while the bars and numbers load from the game's resource folder. A
 * fixture points the shared factory and the resource lookups at these sources, starts a scene and
 * restores the shared state afterwards. Tests build a hero through one helper, then choose a
 * facing, rebuild colliders or step frames themselves, because the helper does none of that. Two
 * of the tests follow finished numbers into the layout loader's pool and back out again.
 */
#include "app/UI/Game/Actor/RoleNode.h"

#include "app/Define/DEFINE.h"
#include "app/GameManager/Effect/Effect.h"
#include "app/UI/Game/Actor/ActorViewParts.h"
#include "app/UI/Game/EffectNode.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Label.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ResourceProvider.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

// A hero with both slot sets ("b_" seen from behind, "f_" from the front), plain anchor slots,
// a foot box 10 high on a bone at (4, 2) and a body box 20 x 40 on the root.
const char* kSkeleton = R"({
  "name": "hero", "frameRate": 16,
  "armatures": [{
    "name": "Armature",
    "bones": [
      {"name": "root"},
      {"name": "foot", "parent": "root", "x": 4, "y": 2},
      {"name": "head", "parent": "root", "x": 0, "y": 60},
      {"name": "f_rotation", "parent": "root", "x": 10, "y": 30},
      {"name": "b_rotation", "parent": "root", "x": -6, "y": 32},
      {"name": "f_fire", "parent": "f_rotation", "x": 20, "y": 0},
      {"name": "b_fire", "parent": "b_rotation", "x": 0, "y": 20}
    ],
    "slots": [
      {"name": "shadow_boundingBox", "bone": "foot",
       "displays": [{"type": "boundingBox", "vertices": [-20, -5, 20, -5, 20, 5, -20, 5]}]},
      {"name": "body_boundingBox", "bone": "root",
       "displays": [{"type": "boundingBox", "vertices": [-10, 0, 10, 0, 10, 40, -10, 40]}]},
      {"name": "HP", "bone": "head"},
      {"name": "blood", "bone": "head"},
      {"name": "reload", "bone": "head"},
      {"name": "effect", "bone": "root"},
      {"name": "f_rotation", "bone": "f_rotation"},
      {"name": "b_rotation", "bone": "b_rotation"},
      {"name": "f_fire", "bone": "f_fire"},
      {"name": "b_fire", "bone": "b_fire"},
      {"name": "f_weapon", "bone": "f_rotation", "displays": [{"name": "gun", "width": 20, "height": 6}]},
      {"name": "b_weapon", "bone": "b_rotation", "displays": [{"name": "gun", "width": 20, "height": 6}]}
    ],
    "animations": [
      {"name": "f_idle", "duration": 8, "playTimes": 0,
       "events": [{"t": 2, "name": "changebox", "int": 1}]},
      {"name": "dead", "duration": 8, "playTimes": 1}
    ]
  }]
})";

// Shared setup for the tests below. The armature factory, FileUtils and ResourceProvider are
// process-wide objects, so whatever the constructor changes on them outlives the test unless the
// destructor undoes it.
class RoleNodeTest : public ::testing::Test {
protected:
    RoleNodeTest()
    {
        auto& factory = engine::ArmatureFactory::shared();
        factory.clear();
        // Two paths are answered from memory and any other path gives nullopt, so a mistyped
        // skeleton path in a test counts as a missing file and never reaches the disk.
        factory.setFileReader([](const std::string& path) -> std::optional<std::string> {
            if (path == "skeleton/role/t_ske.json") {
                return std::string(kSkeleton);
            }
            // The atlas lists no regions, so the "gun" displays have no picture here. The tests
            // read bones, slots, boxes and visibility, which come from the skeleton text.
            if (path == "skeleton/role/t_tex.json") {
                return std::string(R"({"image": "hero.png", "regions": {}})");
            }
            return std::nullopt;
        });
        // The shipped layouts (bars and numbers), as the game finds them.
        engine::FileUtils::getInstance().setResourceRoots({engine::DataFolder::resources()});
        engine::ResourceProvider::instance().setSearchPaths({engine::DataFolder::resources().string()});
        scene = harness.startScene();
    }
    ~RoleNodeTest() override
    {
        // The root saved in _previousRoot goes back first, then the search paths are emptied, and
        // the factory loses its contents and its reader, so that the next test does not get this
        // in-memory hero.
        engine::FileUtils::getInstance().setResourceRoot(_previousRoot);
        engine::ResourceProvider::instance().setSearchPaths({});
        engine::ArmatureFactory::shared().clear();
        engine::ArmatureFactory::shared().setFileReader(nullptr);
    }

    // Set up as the hero model does, at the given scale percentage.
    RoleNode* makeHero(double scalePercent = 100)
    {
        // The scene takes ownership through addChild and the returned raw pointer is valid as long
        // as the scene keeps the node. The scale is set before the anchors, whose expected size
        // depends on it. In the prefix arguments the back side "b_" comes first and the front side
        // "f_" second; swapping them would swap the sides shown for up and left. No facing is
        // chosen and no collider is built here, so a test that reads shapes must call
        // updateColider itself.
        auto node = std::make_unique<RoleNode>(&world, "skeleton/role/t_ske.json", "skeleton/role/t_tex.json", "Armature");
        RoleNode* hero = scene->addChild(std::move(node));
        hero->setMyScale(scalePercent);
        hero->setDirFix("b_", "f_");
        hero->setFootColider("shadow");
        hero->setBodyColider("body");
        hero->setChangeWeapon("weapon", "b_", "f_");
        hero->setHPBones("HP");
        hero->setBloodBones("blood");
        hero->setReloadBones("reload");
        hero->setRotationBones("rotation", "b_", "f_");
        hero->setEffectBones("effect", 100);
        hero->setFirePoint("fire", "b_", "f_");
        return hero;
    }

    // Multiplies the X scales from the node up to the root, because a mirror on any ancestor flips
    // what is seen. An anchor at -1 under an armature at -1 gives +1 and reads normally, while an
    // anchor left at 1 under the same armature gives -1.
    static float shownScaleX(engine::Node* node)
    {
        float scale = 1;
        for (engine::Node* at = node; at != nullptr; at = at->getParent()) {
            scale *= at->getScaleX();
        }
        return scale;
    }

    // Gives one entry per child, in child order. A child without a Text at that path becomes "<no
    // text>" instead of being skipped, so the size of the list still equals the number of children
    // and a broken layout shows up in the comparison.
    static std::vector<std::string> numbersUnder(engine::Node* anchor)
    {
        std::vector<std::string> texts;
        for (engine::Node* child : anchor->getChildren()) {
            auto* text = dynamic_cast<engine::Text*>(engine::findNodeByPath(child, "/n/num"));
            texts.push_back(text != nullptr ? text->getString() : "<no text>");
        }
        return texts;
    }

    // What a test reading the tree, or a screenshot, sees of a node and its subtree.
    static std::string describe(const engine::Node* node)
    {
        std::ostringstream out;
        const engine::Vec2 at = node->getPosition();
        const engine::Size size = node->getContentSize();
        const engine::Color3B colour = node->getColor();
        // The int casts make opacity and colour print as digits, since a byte-wide value would go
        // into the stream as a raw character. No address is printed, so two separate nodes that
        // look the same give the same string.
        out << node->getName() << " at " << at.x << "," << at.y << " scale " << node->getScaleX() << ","
            << node->getScaleY() << " rot " << node->getRotation() << " size " << size.width << "x" << size.height
            << " anchor " << node->getAnchorPoint().x << "," << node->getAnchorPoint().y << " opacity "
            << int(node->getOpacity()) << " colour " << int(colour.r) << "," << int(colour.g) << "," << int(colour.b)
            << " visible " << node->isVisible() << " z " << node->getLocalZOrder() << "/" << node->getGlobalZOrder()
            << " camera " << node->getCameraMask() << " tag " << node->getTag();
        if (const auto* text = dynamic_cast<const engine::Text*>(node)) {
            out << " text " << text->getString();
        }
        // Hashing the pixels, four bytes each, catches labels that hold the same string but were
        // drawn differently. The width is widened to size_t before multiplying, so the byte count
        // is computed at that size, and null pixels hash as an empty view.
        if (const auto* label = dynamic_cast<const engine::Label*>(node); label != nullptr && label->getTexture()) {
            const engine::Texture& texture = *label->getTexture();
            const std::uint8_t* pixels = texture.pixels();
            const std::size_t bytes = static_cast<std::size_t>(texture.width()) * texture.height() * 4;
            out << " texture " << texture.width() << "x" << texture.height() << " "
                << std::hash<std::string_view>{}(pixels != nullptr ? std::string_view(reinterpret_cast<const char*>(pixels), bytes) : std::string_view{});
        }
        out << " {";
        // Children are written in their stored order inside braces, so a different order or
        // nesting also makes the strings differ.
        for (const engine::Node* child : node->getChildren()) {
            out << " " << describe(child);
        }
        out << " }";
        return out.str();
    }

    // The initializer runs before the constructor body, so this holds the root as it was before
    // setResourceRoots replaced it. Moving the read into the body after that call would save the
    // wrong folder.
    std::filesystem::path _previousRoot = engine::FileUtils::getInstance().getResourceRoot();
    testing_support::FrameHarness harness;
    // A plain pointer to the scene that the harness starts; the fixture does not delete it.
    engine::Scene* scene = nullptr;
    // makeHero passes this world's address to the heroes it builds, so a test can look up one of
    // their shapes here by id.
    engine::PhysicsWorld world;
};

TEST_F(RoleNodeTest, FacingMirrorsTheBodyButNeverTheBarsAndNumbers)
{
    RoleNode* hero = makeHero();
    ASSERT_NE(hero->getHPNode(), nullptr);
    ASSERT_NE(hero->getBloodNode(), nullptr);
    ASSERT_NE(hero->getReloadNode(), nullptr);
    struct Case {
        int facing;
        bool mirrored;
    };
    // Right appears twice so that the mirror is entered from the initial state and again after
    // facing up, and left both times after a mirrored state. A flip that multiplied the scale by
    // -1 on each call, instead of setting it, would fail on the step from up to left or earlier.
    for (const Case c : {Case{RoleNode::kFaceRight, true}, Case{RoleNode::kFaceUp, false},
                         Case{RoleNode::kFaceRight, true}, Case{RoleNode::kFaceLeft, false}}) {
        hero->setDir(c.facing);
        EXPECT_EQ(hero->getDir(), c.facing);
        EXPECT_EQ(hero->getArmature()->getScaleX() < 0, c.mirrored) << c.facing;
        for (engine::Node* anchor : {hero->getHPNode(), hero->getBloodNode(), hero->getReloadNode()}) {
            EXPECT_GT(shownScaleX(anchor), 0) << "facing " << c.facing;
        }
    }
}

TEST_F(RoleNodeTest, OnlyTheFirePointOfTheShownSideIsVisible)
{
    RoleNode* hero = makeHero();
    engine::Armature* armature = hero->getArmature();
    hero->setDir(RoleNode::kFaceLeft);
    // The fire point is the child with tag 0 of the slot's display. Both pointers are fetched once
    // and read again after the second setDir, so a change of side has to toggle these same nodes
    // and not replace them.
    engine::Node* front = armature->getSlotDisplay("f_fire")->getChildByTag(0);
    engine::Node* back = armature->getSlotDisplay("b_fire")->getChildByTag(0);
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(front->isVisible());
    EXPECT_FALSE(back->isVisible());
    hero->setDir(RoleNode::kFaceUp);
    EXPECT_FALSE(front->isVisible());
    EXPECT_TRUE(back->isVisible());
}

TEST_F(RoleNodeTest, ShapesComeFromTheBoxSlotsAtTheHerosScale)
{
    RoleNode* hero = makeHero(80);
    hero->setDir(RoleNode::kFaceLeft);
    hero->updateColider();
    // Foot: the whole height of the box times the scale; centred on the bone.
    ASSERT_NE(hero->getFootShape(), nullptr);
    // The foot box runs from y -5 to 5, so its height of 10 times 0.8 gives 8; half the height
    // would give 4, and the width of 40 plays no part. The bone at (4, 2) puts the offset at (3.2,
    // 1.6).
    EXPECT_FLOAT_EQ(hero->getFootShape()->radius(), 8.0F);
    EXPECT_FLOAT_EQ(hero->getFootRadius(), 8.0F);
    EXPECT_FLOAT_EQ(hero->getFootShape()->offset().x, 4 * 0.8F);
    EXPECT_FLOAT_EQ(hero->getFootShape()->offset().y, 2 * 0.8F);
    EXPECT_EQ(hero->getFootShape()->tag(), DEFINE::coliderFlag::tag::shadow);
    EXPECT_EQ(hero->getFootShape()->category(), static_cast<std::uint32_t>(DEFINE::coliderFlag::role));
    EXPECT_EQ(hero->getFootShape()->contactMask(),
              static_cast<std::uint32_t>(*DEFINE::coliderFlag::getCheckRule_func(DEFINE::coliderFlag::role)));
    ASSERT_NE(hero->getBodyShape(), nullptr);
    EXPECT_EQ(hero->getBodyShape()->tag(), DEFINE::coliderFlag::tag::body);

    // Facing right mirrors the x offsets at the next build.
    hero->setDir(RoleNode::kFaceRight);
    // The shape takes the new facing from this call, not from setDir, so the offset is read after
    // it: 3.2 becomes -3.2.
    hero->updateColider();
    EXPECT_FLOAT_EQ(hero->getFootShape()->offset().x, -4 * 0.8F);
}

TEST_F(RoleNodeTest, BodyTargetIsTheMeanOfTheScaledBoxPoints)
{
    RoleNode* hero = makeHero();
    hero->setPosition(100, 200);
    hero->setDir(RoleNode::kFaceLeft);
    hero->updateColider();
    // The box corners (-10, 0), (10, 0), (10, 40) and (-10, 40) average to (0, 20); added to the
    // hero's position (100, 200) this gives (100, 220).
    const engine::Vec2 target = hero->getBodyTargetWorldPos();
    EXPECT_FLOAT_EQ(target.x, 100);
    EXPECT_FLOAT_EQ(target.y, 220);
    // Starts far above any corner so that the first point replaces it. At scale 100 the factor is
    // 1, which leaves the left edge at -10.
    float minX = 1e9F;
    for (const auto& p : hero->getBodyShape()->localPoints()) {
        minX = std::min(minX, p.x);
    }
    EXPECT_FLOAT_EQ(minX, -10);
}

TEST_F(RoleNodeTest, RebuildsKeepTheAttackRangeAndFlagTwoSwitchesTheBodyOff)
{
    RoleNode* hero = makeHero();
    hero->updateColider();
    // The first updateColider built the foot and body shapes; the range circle is the third, which
    // is where the counts of 3 below come from.
    hero->changeAtcRange(300);
    engine::PhysicsShape* range = hero->getRangeShape();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->tag(), DEFINE::coliderFlag::tag::testRadius);
    EXPECT_FLOAT_EQ(range->radius(), 300);

    hero->updateColider(1); // a "changebox" rebuild
    // The old pointer is still alive after the rebuild, so the range circle was left in place. The
    // count of 3 shows that the foot and body were replaced and not added a second time.
    EXPECT_TRUE(range->isAlive());
    EXPECT_EQ(hero->getBody()->shapeCount(), 3U);

    // Flag 2 disables the body but keeps its shapes, and a later call without a flag enables it
    // again.
    hero->updateColider(2);
    EXPECT_FALSE(hero->getBody()->isEnabled());
    EXPECT_EQ(hero->getBody()->shapeCount(), 3U);
    hero->updateColider();
    EXPECT_TRUE(hero->getBody()->isEnabled());

    // The id is saved before the circle is replaced, because the old pointer must not be followed
    // afterwards. Asking the world for the id shows that the old shape is gone from there too.
    const std::uint64_t first = range->id();
    hero->changeAtcRange(120); // replaces the circle
    EXPECT_EQ(world.findShape(first), nullptr);
    EXPECT_FLOAT_EQ(hero->getRangeShape()->radius(), 120);
    EXPECT_EQ(hero->getBody()->shapeCount(), 3U);
}

TEST_F(RoleNodeTest, CombatNumbersShowWholeNumbersAndGoAwayWhenTheyEnd)
{
    RoleNode* hero = makeHero();
    engine::Node* anchor = hero->getBloodNode();
    ASSERT_NE(anchor, nullptr);
    // Fractions round away from zero: -12.4 shows as -13, 12.4 as 13 and -30.5 as -31. A change of
    // 0 adds no number, which is why four calls leave three entries.
    hero->addBlood(-12.4);
    hero->addBlood(12.4);
    hero->addBlood(0);
    hero->showCrit(-30.5);
    EXPECT_EQ(numbersUnder(anchor), (std::vector<std::string>{"-13", "13", "-31"}));
    for (engine::Node* number : anchor->getChildren()) {
        EXPECT_EQ(number->getGlobalZOrder(), DEFINE::renderOder::jumpWord);
    }
    hero->showEvade();
    EXPECT_EQ(anchor->getChildren().size(), 4U);
    harness.runFrames(120); // past the end of every number's animation
    EXPECT_TRUE(anchor->getChildren().empty());
}

TEST_F(RoleNodeTest, AKeptNumberPlaysAsAFreshOne)
{
    RoleNode* hero = makeHero();
    engine::Node* anchor = hero->getBloodNode();
    ASSERT_NE(anchor, nullptr);
    for (const double value : {-5.0, -35.0, 12.0}) {
        hero->addBlood(value);
    }
    hero->showCrit(-80);
    hero->showEvade();
    // A copy of the child list, since the anchor's own list empties when the numbers end. The
    // pointers are compared with the reused nodes further down.
    const std::vector<engine::Node*> firstLife = anchor->getChildren();
    harness.runFrames(60); // past the end
    EXPECT_TRUE(anchor->getChildren().empty());
    // The values -5 and -35 both use the subBlood layout, so two of it are kept; the evade text
    // leaves one.
    EXPECT_EQ(engine::LayoutLoader::keptCount(DEFINE::res::sutdio::subBlood), 2U);
    EXPECT_EQ(engine::LayoutLoader::keptCount(DEFINE::res::sutdio::shanbi), 1U);

    // Each kind once from the kept ones and once fresh (none left), side by side.
    struct Kind {
        std::function<void()> show;
        const char* layout;
    };
    // Two rows use subBlood to take both kept nodes of that layout. The first pass therefore
    // empties the pools and the second has to build new nodes. The five rows match the five
    // numbers shown earlier, and the literal 5 in the set comparison below must change with them.
    const std::vector<Kind> kinds = {
        {[&] { hero->addBlood(-1234); }, DEFINE::res::sutdio::subBlood},
        {[&] { hero->addBlood(-7); }, DEFINE::res::sutdio::subBlood},
        {[&] { hero->addBlood(987); }, DEFINE::res::sutdio::addBlood_label},
        {[&] { hero->showCrit(-4321); }, DEFINE::res::sutdio::baoji_label},
        {[&] { hero->showEvade(); }, DEFINE::res::sutdio::shanbi},
    };
    for (const Kind& kind : kinds) {
        kind.show();
    }
    EXPECT_EQ(engine::LayoutLoader::keptCount(DEFINE::res::sutdio::subBlood), 0U);
    for (const Kind& kind : kinds) {
        EXPECT_EQ(engine::LayoutLoader::keptCount(kind.layout), 0U) << kind.layout;
        kind.show();
    }
    const std::vector<engine::Node*> numbers = anchor->getChildren();
    ASSERT_EQ(numbers.size(), 2 * kinds.size());
    // Compared as sets because the two subBlood nodes may come back in either order.
    EXPECT_EQ(std::set<engine::Node*>(numbers.begin(), numbers.begin() + 5),
              std::set<engine::Node*>(firstLife.begin(), firstLife.end()))
        << "the first five are the kept ones";
    EXPECT_EQ(numbersUnder(anchor), (std::vector<std::string>{"-1234", "-7", "987", "-4321", "闪避", "-1234", "-7",
                                                              "987", "-4321", "闪避"}));
    int ran = 0;
    // These are frame numbers counted from the start, so each round runs just the difference: 0,
    // 4, 5, 11, 13 and 7 frames. Entry i is the reused number and entry i + 5 the new one of the
    // same kind, and both must look alike at every stop.
    for (const int frame : {0, 4, 9, 20, 33, 40}) {
        harness.runFrames(frame - ran);
        ran = frame;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            EXPECT_EQ(describe(numbers[i]), describe(numbers[i + kinds.size()])) << "kind " << i << " at " << frame;
        }
    }
    harness.runFrames(60 - ran);
    EXPECT_TRUE(anchor->getChildren().empty());
    // Both passes showed two subBlood numbers, so all four are now kept.
    EXPECT_EQ(engine::LayoutLoader::keptCount(DEFINE::res::sutdio::subBlood), 4U);
}

TEST_F(RoleNodeTest, KeptNumbersAreNeitherLostNorShownTwice)
{
    RoleNode* hero = makeHero();
    engine::Node* anchor = hero->getBloodNode();
    ASSERT_NE(anchor, nullptr);
    // Measured instead of written down, so the test follows the length of the layout's animation.
    // The limit of 1000 ends the loop if a number never goes away.
    int life = 0; // frames a number is shown
    hero->addBlood(-1);
    while (!anchor->getChildren().empty() && life < 1000) {
        harness.runFrame();
        ++life;
    }
    ASSERT_GT(life, 10);

    // Three new numbers a frame, each with its own text, into a pool that fills and empties.
    std::map<std::string, int> madeAt;
    std::map<engine::Node*, std::string> shownBefore;
    int made = 0;
    for (int frame = 0; frame < 3 * life; ++frame) {
        // Numbers are added during the first 2 * life frames and none during the last life frames,
        // so the anchor has time to empty before the final check. The running count gives every
        // number a text of its own.
        for (int i = 0; i < (frame < 2 * life ? 3 : 0); ++i) {
            ++made;
            hero->addBlood(-made);
            madeAt["-" + std::to_string(made)] = frame;
        }
        harness.runFrame();
        std::map<engine::Node*, std::string> shown;
        for (engine::Node* number : anchor->getChildren()) {
            auto* label = dynamic_cast<engine::Text*>(engine::findNodeByPath(number, "/n/num"));
            ASSERT_NE(label, nullptr);
            const std::string text = label->getString();
            // emplace fails when the same node is already in the map, which would mean that one
            // kept node was handed out twice.
            EXPECT_TRUE(shown.emplace(number, text).second) << "shown twice";
            // Additions come before the frame runs, so a node that ends in one frame is absent
            // from that frame's check and can be reused in the next at the earliest. A node seen
            // in two checks in a row must therefore still be the same number.
            if (const auto it = shownBefore.find(number); it != shownBefore.end()) {
                EXPECT_EQ(it->second, text) << "a shown number keeps its text";
            }
        }
        std::set<std::string> expected;
        for (const auto& [text, at] : madeAt) {
            // A number has already run one frame at its first check, hence the + 1. With a life of
            // 40, a number made in frame 10 is expected up to frame 48, where 48 - 10 + 1 = 39,
            // and is gone in frame 49.
            if (frame - at + 1 < life) {
                expected.insert(text);
            }
        }
        const std::vector<std::string> texts = numbersUnder(anchor);
        ASSERT_EQ(std::set<std::string>(texts.begin(), texts.end()), expected) << "frame " << frame;
        // The set above would hide a text that appears twice, so the plain count is compared as
        // well.
        ASSERT_EQ(texts.size(), expected.size()) << "frame " << frame;
        shownBefore = std::move(shown);
    }
    EXPECT_TRUE(anchor->getChildren().empty());
    EXPECT_LE(engine::LayoutLoader::keptCount(DEFINE::res::sutdio::subBlood), engine::LayoutLoader::kKeptPerFile);
}

TEST_F(RoleNodeTest, LifeAndReloadBars)
{
    RoleNode* hero = makeHero();
    ASSERT_NE(hero->getHPProgress(), nullptr);
    EXPECT_FLOAT_EQ(hero->getHPProgress()->getPercent(), 100);
    hero->setHPPercent(35);
    EXPECT_FLOAT_EQ(hero->getHPProgress()->getPercent(), 35);
    ASSERT_NE(hero->getReloadSlider(), nullptr);
    hero->updateHeadBullet(60);
    EXPECT_EQ(hero->getReloadSlider()->getPercent(), 60);
    hero->hideHeadBullet();
    EXPECT_FALSE(hero->getReloadNode()->isVisible());
    hero->showHeadBullet();
    EXPECT_TRUE(hero->getReloadNode()->isVisible());
    // Death hides the life bar, and reset has to bring it back on the same node so that a hero can
    // be used again.
    hero->showDead();
    EXPECT_FALSE(hero->getHPNode()->isVisible());
    hero->reset();
    EXPECT_TRUE(hero->getHPNode()->isVisible());
}

TEST_F(RoleNodeTest, AnchorsKeepTheirDesignedSizeWhateverTheHerosScale)
{
    // At 50 percent the hero's scale is 0.5 and the anchors carry the inverse, 2, so the product
    // stays 1. Y is read because the X scale can also carry the sign of the mirror.
    RoleNode* half = makeHero(50);
    EXPECT_FLOAT_EQ(half->getHPNode()->getScaleY(), 2.0F);
    EXPECT_FLOAT_EQ(half->getBloodNode()->getScaleY(), 2.0F);
    RoleNode* unscaled = makeHero(0); // 0 keeps the scale 1 and no inverse
    EXPECT_FLOAT_EQ(unscaled->getScale(), 1.0F);
    EXPECT_FLOAT_EQ(unscaled->getHPNode()->getScaleY(), 1.0F);
}

TEST_F(RoleNodeTest, AimTurnsTheBoneOfTheShownSideAndCallsBackAHundredthOfASecondLater)
{
    RoleNode* hero = makeHero();
    hero->setDir(RoleNode::kFaceLeft);
    harness.runFrame();
    // The skeleton has no slot called plain "rotation", so the name is completed with the prefix
    // of the shown side, "f_" when facing left.
    const engine::Vec2 from = *hero->getSlotWolrdPos("rotation");
    int called = 0;
    // The target lies 100 left and 100 up, a distance of about 141.4, so the sine of the angle is
    // 0.707, the square root of 0.5, and the turn is about 0.785 radians. The counter is captured
    // by reference and must stay in scope until the callback has run.
    hero->rotate2target(engine::Vec2{from.x - 100, from.y + 100}, [&called] { ++called; });
    // After 0.005 seconds the bone is already turned but the callback is still waiting; the next
    // step brings the total to 0.015, past the hundredth of a second.
    harness.runFrame(0.005);
    EXPECT_EQ(called, 0);
    const auto offset = hero->getArmature()->getBoneOffset("f_rotation");
    ASSERT_TRUE(offset.has_value());
    EXPECT_NEAR(offset->rotation, std::asin(std::sqrt(0.5F)), 1e-4);
    harness.runFrame(0.01);
    EXPECT_EQ(called, 1);
}

TEST_F(RoleNodeTest, FrameEventsGoToTheCallbackOfTheAnimationThatPlays)
{
    RoleNode* hero = makeHero();
    std::vector<std::string> events;
    hero->playAnimation("f_idle", [&events](const engine::ArmatureEvent& e) {
        events.push_back(e.name + ":" + std::to_string(e.intValue));
    }, -1);
    harness.runFrames(16);
    ASSERT_FALSE(events.empty());
    // The animation loops, so more events may follow; the first one is compared with the
    // skeleton's changebox entry and its int 1.
    EXPECT_EQ(events.front(), "changebox:1");
}

TEST_F(RoleNodeTest, MissingSlotsGiveNoAnchorAndEffectsWithoutAParent)
{
    RoleNode* hero = makeHero();
    // A name that matches no slot gives null and does not fall back to the effect anchor, which is
    // what passing no name selects.
    EXPECT_EQ(hero->getEffectParent(std::string("nowhere")), nullptr);
    EXPECT_NE(hero->getEffectParent(std::nullopt), nullptr);
    EXPECT_NE(hero->getEffectParent(std::string("fire")), nullptr); // the front fire point, facing left
    // Binding again to a missing slot also drops the anchor that makeHero had set up, so later
    // calls on the bar must cope without one.
    hero->setHPBones("nowhere");
    EXPECT_EQ(hero->getHPNode(), nullptr);
    hero->setHPPercent(10); // nothing to set, nothing breaks
}

TEST_F(RoleNodeTest, EffectsGoOnTheNamedSlotOrTheEffectAnchor)
{
    RoleNode* hero = makeHero(50);
    hero->setDir(RoleNode::kFaceLeft);
    // One row serves all three effects. It is declared before them and so outlives them.
    EffectData data;
    data._ID = 7;
    data._resPath = "layout/game/effect/animation/none.json";
    data._offset = engine::Vec2{10, 4};
    Effect muzzle(data, nullptr);
    Effect buff(data, nullptr);
    Effect lost(data, nullptr);
    hero->addEffectToBone(muzzle, std::string("fire"), std::nullopt, 180.0F);
    hero->addEffectToBone(buff, std::nullopt, std::nullopt, 0.0F);
    hero->addEffectToBone(lost, std::string("nowhere"), std::nullopt, std::nullopt);
    ASSERT_NE(muzzle.getEffectNode(), nullptr);
    EXPECT_EQ(muzzle.getEffectNode()->getParent(), hero->getArmature()->getSlotDisplay("f_fire")->getChildByTag(0));
    EXPECT_FLOAT_EQ(muzzle.getEffectNode()->getPositionX(), 5.0F); // the row's offset at the hero's scale
    EXPECT_EQ(buff.getEffectNode()->getParent(), hero->getEffectNode());
    // The effect node is still created when its slot is missing; it just has no parent, so it is
    // not part of the scene.
    EXPECT_EQ(lost.getEffectNode()->getParent(), nullptr);
}

TEST_F(RoleNodeTest, MovesSetTheDrawOrderFromTheHeight)
{
    RoleNode* hero = makeHero();
    hero->setPosition(0, 100);
    // The move is relative: (0, 100) plus (5, 20) gives (5, 120), and the draw order is the
    // negated height, -120. A hero standing lower gets a higher order and is drawn over those
    // behind.
    hero->movePos(5, 20);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 5);
    EXPECT_EQ(hero->getLocalZOrder(), -120);
}

} // namespace
