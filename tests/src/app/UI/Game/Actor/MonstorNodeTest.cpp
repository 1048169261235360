/*
 * Checks MonstorNode with both kinds of picture, a skeleton (id 77) and a frame layout (id 88),
 * built from small fixtures whose numbers can be followed by hand. The fixture class points the
 * shared resource singletons at these files, and make() takes a monster through the set-up calls
 * the tests rely on. The tests then turn, scale, animate, pool and move it, and compare its
 * collision shapes, anchors and reported events with values worked out from the fixtures.
 * Animations and timed moves advance only while the harness runs frames.
 */
#include "app/UI/Game/Actor/MonstorNode.h"

#include "app/Define/DEFINE.h"
#include "app/UI/Game/MonstorEyeNode.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ResourceProvider.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace cf = DEFINE::coliderFlag;

// A skeletal monster: a foot box 10 high on a bone at (4, 2), an attack box (-20, -10) to
// (20, 30) on a bone at (5, 10), a body box 30 x 50 on a bone at (0, 30); an attack of 0.5 s
// with a "bullet1" event half-way, and a dead animation that ends with "deadLast".
const char* kSkeleton = R"({
  "name": "monstor", "frameRate": 16,
  "armatures": [{
    "name": "Armature",
    "bones": [
      {"name": "root"},
      {"name": "foot", "parent": "root", "x": 4, "y": 2},
      {"name": "atk", "parent": "root", "x": 5, "y": 10},
      {"name": "body", "parent": "root", "x": 0, "y": 30},
      {"name": "head", "parent": "root", "x": 0, "y": 70},
      {"name": "mouth", "parent": "head", "x": -12, "y": 4}
    ],
    "slots": [
      {"name": "shadow_boundingBox", "bone": "foot",
       "displays": [{"type": "boundingBox", "vertices": [-20, -5, 20, -5, 20, 5, -20, 5]}]},
      {"name": "collision_attack_boundingBox", "bone": "atk",
       "displays": [{"type": "boundingBox", "vertices": [-20, -10, 20, -10, 20, 30, -20, 30]}]},
      {"name": "collision_boundingBox", "bone": "body",
       "displays": [{"type": "boundingBox", "vertices": [-15, -25, 15, -25, 15, 25, -15, 25]}]},
      {"name": "HP", "bone": "head"},
      {"name": "blood", "bone": "head"},
      {"name": "foot", "bone": "root"},
      {"name": "fire", "bone": "mouth"}
    ],
    "animations": [
      {"name": "Idle", "duration": 8, "playTimes": 0},
      {"name": "Attack1", "duration": 8, "playTimes": 1, "events": [{"t": 4, "name": "bullet1", "int": 3}]},
      {"name": "Dead", "duration": 8, "playTimes": 1, "events": [{"t": 8, "name": "deadLast"}]}
    ]
  }]
})";

// A frame monster: the areas as panels, anchors under "bones", an idle and an attack
// animation of one second each at 10 frames a second, "bullet1" in the attack's middle.
const char* kLayout = R"({
  "size": [0, 0],
  "root": {"type": "Node", "name": "root", "children": [
    {"type": "Panel", "name": "shadow", "position": [6, 4], "size": [40, 20], "anchor": [0.5, 0.5]},
    {"type": "Panel", "name": "collision_attack", "position": [-25, 30], "size": [30, 40], "anchor": [0.5, 0.5]},
    {"type": "Panel", "name": "collision", "position": [0, 35], "size": [36, 60], "anchor": [0.5, 0.5]},
    {"type": "Node", "name": "foot", "position": [0, 20]},
    {"type": "Node", "name": "fire", "position": [-20, 40]},
    {"type": "Node", "name": "bones", "children": [
      {"type": "Node", "name": "HP", "position": [0, 80]},
      {"type": "Node", "name": "blood", "position": [0, 95]}
    ]}
  ]},
  "fps": 10,
  "animations": [{"name": "Idle", "start": 0, "end": 9}, {"name": "Attack1", "start": 10, "end": 19}],
  "timeline": [],
  "events": [{"frame": 15, "name": "bullet1"}]
})";

// Bounding size and centre of a shape, in the coordinates of the physics body.
struct Box {
    float width = 0;
    float height = 0;
    float centreX = 0;
    float centreY = 0;
};

// Takes the smallest and largest x and y of the shape's points, so the order of the points does
// not matter. With x from -22.5 to 37.5 the width is 60 and the centre 7.5. The shape must not be
// null.
Box boxOf(const engine::PhysicsShape* shape)
{
    float minX = 1e9F, maxX = -1e9F, minY = 1e9F, maxY = -1e9F;
    for (const auto& p : shape->localPoints()) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {maxX - minX, maxY - minY, (minX + maxX) / 2, (minY + maxY) / 2};
}

// The armature factory, layout cache and search paths are shared by the whole test program, so the
// constructor replaces them and the destructor puts them back or empties them.
class MonstorNodeTest : public ::testing::Test {
protected:
    MonstorNodeTest()
    {
        auto& factory = engine::ArmatureFactory::shared();
        // Drops skeletons cached by earlier tests; otherwise id 77 might be served without asking
        // the reader below.
        factory.clear();
        // Serves the skeleton from memory and reports any other path as absent. The texture file
        // lists no regions, so this monster has bones and boxes but no pictures.
        factory.setFileReader([](const std::string& path) -> std::optional<std::string> {
            if (path == "skeleton/monstor/77_ske.json") {
                return std::string(kSkeleton);
            }
            if (path == "skeleton/monstor/77_tex.json") {
                return std::string(R"({"image": "monstor.png", "regions": {}})");
            }
            return std::nullopt;
        });
        // The frame monster has to be a real file, because layouts are looked up in folders and
        // not through the reader above.
        const std::filesystem::path folder = harness.writableDir() / "res";
        std::filesystem::create_directories(folder / "layout/game/monstor/88");
        std::ofstream(folder / "layout/game/monstor/88/88.json") << kLayout;
        engine::LayoutLoader::clearCache();
        // The fixture first, then the shipped layouts (life bar and numbers).
        engine::FileUtils::getInstance().setResourceRoots({folder, engine::DataFolder::resources()});
        // ResourceProvider keeps its own search list, so the same two folders are set here again
        // in the same order.
        engine::ResourceProvider::instance().setSearchPaths({folder.string(), engine::DataFolder::resources().string()});
        scene = harness.startScene();
    }
    // The body runs before the members are destroyed, so _previousRoot can still be read here.
    // Clearing the caches keeps the fixture's 77 and 88 from reaching later tests.
    ~MonstorNodeTest() override
    {
        engine::FileUtils::getInstance().setResourceRoot(_previousRoot);
        engine::ResourceProvider::instance().setSearchPaths({});
        engine::LayoutLoader::clearCache();
        engine::ArmatureFactory::shared().clear();
        engine::ArmatureFactory::shared().setFileReader(nullptr);
    }

    // Set up as the monster model does.
    MonstorNode* make(MonstorNode::ResType kind, float scale = 1, std::optional<float> scaleY = std::nullopt)
    {
        const std::string id = kind == MonstorNode::ResType::frame ? "88" : "77";
        // Neither fixture has a "collision_crash" area, so a complete monster has three shapes
        // here: foot, attack and body.
        auto node = std::make_unique<MonstorNode>(&world, static_cast<int>(kind), id, "shadow", "collision_attack",
                                                  "collision", "collision_crash");
        // The scene takes ownership; the returned pointer is valid until the monster is removed
        // from it.
        MonstorNode* monstor = scene->addChild(std::move(node));
        // Without scaleY the x scale serves for both axes, as getMyScale confirms further down.
        monstor->setMyScale(scale, scaleY);
        monstor->setEffectNode("foot", 1);
        monstor->setBloodNode("blood");
        monstor->setHPNode("HP");
        return monstor;
    }

    // Returns the first shape with the tag, or null. A turn rebuilds the shapes, so look them up
    // again after setDir instead of keeping the pointer.
    static engine::PhysicsShape* shapeTagged(MonstorNode* monstor, int tag)
    {
        for (engine::PhysicsShape* shape : monstor->getBody()->shapes()) {
            if (shape->tag() == tag) {
                return shape;
            }
        }
        return nullptr;
    }

    // Multiplies the x scales from the node up to the root. A mirrored parent (-1) with a mirrored
    // anchor (-1) gives a positive result, which means that text and bars read left to right.
    static float shownScaleX(engine::Node* node)
    {
        float scale = 1;
        for (engine::Node* at = node; at != nullptr; at = at->getParent()) {
            scale *= at->getScaleX();
        }
        return scale;
    }

    // Declared first so that it is read before the harness and the constructor body can change the
    // resource root.
    std::filesystem::path _previousRoot = engine::FileUtils::getInstance().getResourceRoot();
    testing_support::FrameHarness harness;
    engine::Scene* scene = nullptr;
    engine::PhysicsWorld world;
};

TEST_F(MonstorNodeTest, SkeletalBoxesTakeTheScaleAndMirrorWhenTheMonsterTurns)
{
    MonstorNode* monstor = make(MonstorNode::ResType::bones, 1.5F);
    ASSERT_NE(monstor->getArmature(), nullptr);
    // Scale 1.5 turns the 40 x 40 attack box into 60 x 60. Its centre is the bone, (5, 10) x 1.5 =
    // (7.5, 15); the points' own centre would have given a y of 30. The body box goes from 30 x 50
    // to 45 x 75 at height 30 x 1.5 = 45.
    struct Case {
        int dir;
        Box damage;
        Box body;
        float footX;
    };
    // Boxes are centred on their bones, sizes from the points, both times the scale.
    for (const Case& c : {Case{1, {60, 60, 7.5F, 15}, {45, 75, 0, 45}, 6},
                          Case{-1, {60, 60, -7.5F, 15}, {45, 75, 0, 45}, -6},
                          Case{1, {60, 60, 7.5F, 15}, {45, 75, 0, 45}, 6}}) {
        // The last case turns back to 1 and expects the first numbers again, so mirroring must
        // start from the skeleton's values and not build on the previous shapes.
        monstor->setDir(c.dir);
        EXPECT_EQ(monstor->getDir(), c.dir);
        // The armature carries only the facing, as 1 or -1; the size of 1.5 does not show in its
        // scale.
        EXPECT_EQ(monstor->getArmature()->getScaleX(), static_cast<float>(c.dir));
        ASSERT_EQ(monstor->getBody()->shapeCount(), 3U) << "no crash shape";
        const engine::PhysicsShape* damage = shapeTagged(monstor, cf::tag::damage);
        const engine::PhysicsShape* body = shapeTagged(monstor, cf::tag::body);
        const engine::PhysicsShape* foot = shapeTagged(monstor, cf::tag::shadow);
        ASSERT_TRUE(damage && body && foot);
        const Box d = boxOf(damage);
        const Box b = boxOf(body);
        EXPECT_FLOAT_EQ(d.width, c.damage.width);
        EXPECT_FLOAT_EQ(d.height, c.damage.height);
        EXPECT_FLOAT_EQ(d.centreX, c.damage.centreX) << "dir " << c.dir;
        EXPECT_FLOAT_EQ(d.centreY, c.damage.centreY);
        EXPECT_FLOAT_EQ(b.width, c.body.width);
        EXPECT_FLOAT_EQ(b.height, c.body.height);
        EXPECT_FLOAT_EQ(b.centreY, c.body.centreY);
        // Foot: half the box's height times the scale, on its bone.
        EXPECT_FLOAT_EQ(foot->radius(), 7.5F);
        // The foot bone at (4, 2) times 1.5 gives (6, 3). Turning changes the sign of x only.
        EXPECT_FLOAT_EQ(foot->offset().x, c.footX);
        EXPECT_FLOAT_EQ(foot->offset().y, 3);
        EXPECT_FLOAT_EQ(monstor->getFootRadius(), 7.5F);
        for (const engine::PhysicsShape* shape : {damage, body, foot}) {
            // Category and mask belong to each shape, so a rebuild has to set them on all three.
            EXPECT_EQ(shape->category(), static_cast<std::uint32_t>(cf::monstor));
            EXPECT_EQ(shape->contactMask(), static_cast<std::uint32_t>(*cf::getCheckRule_func(cf::monstor)));
        }
    }
    // The body target is the body box's centre; the foot position the foot circle's.
    monstor->setPosition(100, 200);
    // With local offsets of 45 for the body and 6 for the foot, the expected world values are
    // 267.5 and 109.
    EXPECT_FLOAT_EQ(monstor->getBodyTargetWorldPos().y, 200 + 45 * 1.5F);
    EXPECT_FLOAT_EQ(monstor->getFootWorldPos().x, 100 + 6 * 1.5F);

    // The same facing again rebuilds nothing.
    const std::vector<engine::PhysicsShape*> before = monstor->getBody()->shapes();
    // The pointers themselves are compared, so even shapes rebuilt with equal sizes would fail.
    monstor->setDir(1);
    EXPECT_EQ(monstor->getBody()->shapes(), before);
}

TEST_F(MonstorNodeTest, FrameBoxesKeepTheLayoutSizeAndMirrorWithThePicture)
{
    // At scale 2 the two kinds differ: the foot circle takes the scale, 20 x 2 / 2 = 20 at x 6 x 2
    // = 12, while the attack and body boxes do not.
    MonstorNode* monstor = make(MonstorNode::ResType::frame, 2);
    ASSERT_NE(monstor->getDisplay(), nullptr);
    ASSERT_NE(monstor->getTimeline(), nullptr);
    // Foot: the widget's height times the x scale, halved; its place times the scale.
    const engine::PhysicsShape* foot = shapeTagged(monstor, cf::tag::shadow);
    ASSERT_NE(foot, nullptr);
    EXPECT_FLOAT_EQ(foot->radius(), 20);
    EXPECT_FLOAT_EQ(monstor->getFootRadius(), 20);
    EXPECT_FLOAT_EQ(foot->offset().x, 12);
    // The boxes keep the layout's size and place.
    const Box damage = boxOf(shapeTagged(monstor, cf::tag::damage));
    // Still the panel's 30 x 40; with the scale applied it would be 60 x 80.
    EXPECT_FLOAT_EQ(damage.width, 30);
    EXPECT_FLOAT_EQ(damage.height, 40);
    EXPECT_FLOAT_EQ(damage.centreX, -25);

    // Turned right, the picture is mirrored and so are the boxes, which then still cover it.
    monstor->setDir(-1);
    EXPECT_EQ(monstor->getDisplay()->getScaleX(), -1);
    // Only the sign of the x places changes, -25 to 25 and 12 to -12; the widths stay as they
    // were.
    EXPECT_FLOAT_EQ(boxOf(shapeTagged(monstor, cf::tag::damage)).centreX, 25);
    EXPECT_FLOAT_EQ(shapeTagged(monstor, cf::tag::shadow)->offset().x, -12);
    EXPECT_FLOAT_EQ(boxOf(shapeTagged(monstor, cf::tag::body)).width, 36);
}

TEST_F(MonstorNodeTest, BarsAndNumbersTakeTheInverseScaleAndStayUnmirrored)
{
    struct Case {
        float x;
        std::optional<float> y;
        float wantX;
        float wantY;
    };
    for (const MonstorNode::ResType kind : {MonstorNode::ResType::bones, MonstorNode::ResType::frame}) {
        // A scale of 0.5 is undone by 2 on both axes. In the second case x is 1 / 2 = 0.5, and y
        // is 0, which has no inverse, so the anchor keeps 1 while getMyScale still reports the 0.
        for (const Case& c : {Case{0.5F, std::nullopt, 2, 2}, Case{2, 0.0F, 0.5F, 1}}) {
            MonstorNode* monstor = make(kind, c.x, c.y);
            for (engine::Node* anchor : {monstor->getHPNode(), monstor->getBloodNode()}) {
                ASSERT_NE(anchor, nullptr);
                EXPECT_FLOAT_EQ(anchor->getScaleX(), c.wantX);
                EXPECT_FLOAT_EQ(anchor->getScaleY(), c.wantY);
            }
            EXPECT_EQ(monstor->getMyScale(), std::make_pair(c.x, c.y.value_or(c.x)));
            monstor->setDir(-1);
            for (engine::Node* anchor : {monstor->getHPNode(), monstor->getBloodNode()}) {
                // The turn mirrors the picture above the anchors, so the anchors' own scale has to
                // cancel it; the product over all parents shows whether it does.
                EXPECT_GT(shownScaleX(anchor), 0);
            }
            // The scene owned the monster, so the pointer must not be used after this.
            monstor->removeFromParent();
        }
    }
    // The effect anchor carries the hit-effect scale.
    MonstorNode* monstor = make(MonstorNode::ResType::bones);
    // make() has already set this anchor with scale 1; a second call replaces that scale.
    monstor->setEffectNode("foot", 0.8F);
    EXPECT_FLOAT_EQ(monstor->getEffectNode()->getScaleX(), 0.8F);
}

TEST_F(MonstorNodeTest, ARebuildKeepsTheMaskOfAnInvisibleMonster)
{
    // A mask with walls, water and the role but no bullets, which clearly differs from the usual
    // monster rule.
    const int invisible = cf::createCustormCheckRule_rule({cf::wall, cf::water, cf::role});
    for (const MonstorNode::ResType kind : {MonstorNode::ResType::bones, MonstorNode::ResType::frame}) {
        MonstorNode* monstor = make(kind);
        monstor->setCollisionMask(invisible);
        // The mask is set once, before both rebuilds, so the new shapes can have it only if the
        // monster remembers it.
        monstor->setDir(-1); // a turn rebuilds the shapes
        monstor->updateColider(1); // and so does a "changebox" event
        ASSERT_EQ(monstor->getBody()->shapeCount(), 3U);
        for (const engine::PhysicsShape* shape : monstor->getBody()->shapes()) {
            EXPECT_EQ(shape->contactMask(), static_cast<std::uint32_t>(invisible)) << "bullets would hit it";
        }
        // Going back to the normal rule must be remembered in the same way, which the next turn
        // checks.
        monstor->setCollisionMask(*cf::getCheckRule_func(cf::monstor));
        monstor->setDir(1);
        for (const engine::PhysicsShape* shape : monstor->getBody()->shapes()) {
            EXPECT_EQ(shape->contactMask(), static_cast<std::uint32_t>(*cf::getCheckRule_func(cf::monstor)));
        }
    }
}

TEST_F(MonstorNodeTest, FlagTwoSwitchesTheBodyOffAndTheSightLineHearsEveryFlag)
{
    MonstorNode* monstor = make(MonstorNode::ResType::bones);
    auto eyeNode = MonstorEyeNode::create(&world, 100);
    // Taken before the move below, which leaves eyeNode empty and makes the monster the owner.
    MonstorEyeNode* eye = eyeNode.get();
    monstor->addEyeNode(std::move(eyeNode));
    // Flag 2 disables the whole body without removing shapes, and the eye's separate body has to
    // follow.
    monstor->updateColider(2);
    EXPECT_FALSE(monstor->getBody()->isEnabled());
    EXPECT_EQ(monstor->getBody()->shapeCount(), 3U) << "the shapes stay";
    EXPECT_FALSE(eye->getBody()->body()->isEnabled());
    // The default flag switches both bodies on again.
    monstor->updateColider();
    EXPECT_TRUE(monstor->getBody()->isEnabled());
    EXPECT_TRUE(eye->getBody()->body()->isEnabled());
}

TEST_F(MonstorNodeTest, AnimationsReportTheirEventsAndEveryEndOfAnAttack)
{
    for (const MonstorNode::ResType kind : {MonstorNode::ResType::bones, MonstorNode::ResType::frame}) {
        MonstorNode* monstor = make(kind);
        std::vector<std::string> heard;
        // Writes each event as name:value@animation, for example "bullet1:3@Attack1", so one list
        // shows the content, the order and the number of calls.
        const auto onFrame = [&heard](const std::string& event, const std::string& animation, int value) {
            heard.push_back(event + ":" + std::to_string(value) + "@" + animation);
        };
        const auto onEnd = [&heard](const std::string& animation) { heard.push_back("end@" + animation); };
        monstor->playAnimation("Attack1", onFrame, 1, onEnd);
        EXPECT_EQ(monstor->getCurAnimation(), "Attack1");
        // The skeleton's attack lasts 8 / 16 = 0.5 s and the frame view's ten frames at 10 a
        // second last 1 s, so both are over and a second report would show up too.
        harness.runFrames(80); // 1.25 s: longer than either attack
        // A skeleton's event carries its integer; a frame view's carries none.
        const std::string bullet = kind == MonstorNode::ResType::bones ? "bullet1:3@Attack1" : "bullet1:0@Attack1";
        // The whole list is compared: the bullet comes first, then exactly one end, for either
        // kind.
        EXPECT_EQ(heard, (std::vector<std::string>{bullet, "end@Attack1"}))
            << "kind " << static_cast<int>(kind) << ": a frame view must end its attack too";
    }
    // Idle with -1 repeats on a frame view.
    MonstorNode* monstor = make(MonstorNode::ResType::frame);
    int ends = 0;
    monstor->playAnimation("Idle", nullptr, -1, [&ends](const std::string&) { ++ends; });
    harness.runFrames(160); // 2.5 s of a 1 s animation
    // In 2.5 s a 1 s animation completes twice. The callback therefore runs at the end of each
    // round, not just when playing stops; the lower bound leaves room for frame rounding.
    EXPECT_GE(ends, 2);
    EXPECT_TRUE(monstor->getTimeline()->isPlaying());
    EXPECT_EQ(monstor->getTimeline()->getCurrentAnimation(), "Idle");
}

TEST_F(MonstorNodeTest, PoolReturnClearsNumbersAndHidesTheBarUntilTaken)
{
    MonstorNode* monstor = make(MonstorNode::ResType::bones);
    monstor->setHPPercent(40);
    EXPECT_EQ(monstor->getHPPercent(), 40);
    monstor->addBlood(-12.4);
    monstor->showCrit(-30);
    monstor->showEvade();
    monstor->addBlood(0);
    // Four calls but three children: a change of 0 shows no number.
    EXPECT_EQ(monstor->getBloodNode()->getChildrenCount(), 3U);

    // Returning to the pool has to remove the numbers at once, because their animations would
    // otherwise still be there when the monster is taken again.
    monstor->unuse();
    EXPECT_EQ(monstor->getBloodNode()->getChildrenCount(), 0U) << "numbers in flight vanish";
    EXPECT_FALSE(monstor->getHPNode()->isVisible());
    EXPECT_FALSE(monstor->getBody()->isEnabled());
    monstor->reuse();
    EXPECT_TRUE(monstor->getHPNode()->isVisible());
    // The 40 set above must not survive the pool; a reused monster starts with a full bar.
    EXPECT_EQ(monstor->getHPPercent(), 100);
    EXPECT_TRUE(monstor->getBody()->isEnabled());

    // Death hides the bar and disables the body as unuse does, so a dead monster takes no further
    // part in collisions.
    monstor->showDead();
    EXPECT_FALSE(monstor->getHPNode()->isVisible());
    EXPECT_FALSE(monstor->getBody()->isEnabled());
}

TEST_F(MonstorNodeTest, MovesSetTheDrawOrderByHeight)
{
    MonstorNode* monstor = make(MonstorNode::ResType::bones);
    monstor->setPosition(100, 100);
    monstor->movePos(10, 20);
    EXPECT_EQ(monstor->getPosition(), (engine::Vec2{110, 120}));
    // The draw order is the negated height, so a monster lower on the screen is drawn in front of
    // one higher up.
    EXPECT_EQ(monstor->getLocalZOrder(), -120);
    // The offsets are relative: 120 + 64 = 184. The 40 frames are 0.625 s, enough for the 0.5 s
    // move to finish, and the draw order has to follow the timed move too.
    monstor->movePosByTime(0, 64, 0.5);
    harness.runFrames(40);
    EXPECT_FLOAT_EQ(monstor->getPositionY(), 184);
    EXPECT_EQ(monstor->getLocalZOrder(), -184);
}

TEST_F(MonstorNodeTest, SlotPositionsOfBothKinds)
{
    MonstorNode* frame = make(MonstorNode::ResType::frame);
    frame->setPosition(100, 100);
    // The layout's "fire" node at (-20, 40) is added to the position (100, 100).
    EXPECT_EQ(*frame->getSlotWolrdPos("fire"), (engine::Vec2{80, 140}));
    MonstorNode* bones = make(MonstorNode::ResType::bones);
    bones->setPosition(100, 100);
    // Bone offsets add up along the chain: head (0, 70) plus mouth (-12, 4) is (-12, 74), so the
    // slot lies at (88, 174). The slot is found by its own name, "fire", not by that of its bone.
    const engine::Vec2 mouth = *bones->getSlotWolrdPos("fire");
    EXPECT_FLOAT_EQ(mouth.x, 88);
    EXPECT_FLOAT_EQ(mouth.y, 174);
}

TEST_F(MonstorNodeTest, MissingSlotsAndUnknownKindsBuildNothing)
{
    MonstorNode* monstor = make(MonstorNode::ResType::bones);
    // Emptied so that only the failed lookup below can supply the message.
    harness.log().clear();
    // A failed lookup also gives up the anchor that make() had set, so getBloodNode returns null
    // afterwards.
    monstor->setBloodNode("nope");
    EXPECT_TRUE(harness.log().contains("_getNode id is 77"));
    EXPECT_EQ(monstor->getBloodNode(), nullptr);
    monstor->addBlood(-5); // no anchor: nothing happens

    // The kind is passed as a plain int, so a value that matches neither picture can get in. The
    // calls that follow must then do nothing and not crash.
    auto node = std::make_unique<MonstorNode>(&world, 5, "77", "shadow", "collision_attack", "collision", "c");
    MonstorNode* odd = scene->addChild(std::move(node));
    odd->setMyScale(1);
    odd->setHPNode("HP");
    odd->playAnimation("Idle", nullptr, -1, nullptr);
    EXPECT_EQ(odd->getDisplay(), nullptr);
    EXPECT_EQ(odd->getHPNode(), nullptr);
    EXPECT_EQ(odd->getBody()->shapeCount(), 0U);
    // Without a bar the percentage is nullopt, which differs from a bar standing at 0.
    EXPECT_EQ(odd->getHPPercent(), std::nullopt);
}

TEST_F(MonstorNodeTest, ANumberWhoseLayoutCannotPlayIsNotShown)
{
    // Built while the shipped layouts can still be found, so the monster itself is complete and
    // its blood anchor exists.
    MonstorNode* monstor = make(MonstorNode::ResType::bones);
    // Without the shipped layouts a number would be an empty node that never ends.
    engine::LayoutLoader::clearCache();
    // Leaves only the fixture's folder, which has no number layouts; with the cache emptied above,
    // they cannot be loaded from anywhere.
    engine::ResourceProvider::instance().setSearchPaths({(harness.writableDir() / "res").string()});
    monstor->addBlood(-5);
    monstor->showEvade();
    EXPECT_EQ(monstor->getBloodNode()->getChildrenCount(), 0U);
}

} // namespace
