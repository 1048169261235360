/*
 * Checks bullets, doors and drops as single views, without a gate: their collision boxes, their
 * animations and the moments at which they call back. The fixture owns one physics world with the
 * contact relay installed, plus plain box bodies that stand in for walls and actors. Bullet tests
 * set a flag, step the world and read the contacts from a recording model. Door and drop tests put
 * the view into a harness scene and run frames, because their entries and callbacks need time to
 * pass. A layout written by a test must be on disk before the view that loads it is made.
 */
#include "BattleViewFixture.h"

#include "app/Define/DEFINE.h"
#include "app/UI/Game/BulletNode.h"
#include "app/UI/Game/DoorNode.h"
#include "app/UI/Game/DropItemNode.h"
#include "app/UI/Game/Map/MapContactRelay.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"
#include "support/FrameHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using battle_view_test::RecordingModel;
namespace flag = DEFINE::coliderFlag;

// The shipped layouts, and a folder searched before them for layouts of a test's own.
class ViewTest : public ::testing::Test {
protected:
    // The temporary folder comes first in the search paths, so a layout written there wins over a
    // shipped one of the same name. The relay goes onto the world before a test adds its first
    // body.
    ViewTest()
    {
        engine::ResourceProvider::instance().reset();
        engine::ResourceProvider::instance().setSearchPaths(
            {extra.path().string(), PROJECT_RES_DIR, GENERATED_RES_DIR});
        engine::LayoutLoader::clearCache();
        installMapContactRelay(world);
    }
    // Drops what was loaded from the temporary folder, which is deleted after this body, so that
    // no later test gets a layout from it.
    ~ViewTest() override
    {
        engine::LayoutLoader::clearCache();
        engine::ResourceProvider::instance().reset();
    }

    void writeLayout(const std::string& relative, const std::string& text)
    {
        const std::filesystem::path file = extra.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before a view can load it.
        std::ofstream(file) << text;
    }

    // A body of one box with a category and mask, as actors and walls have.
    engine::PhysicsShape* addBlock(engine::Vec2 at, int category, int mask, int tag = 0)
    {
        // The body component is built on a reference to this node, so the fixture keeps both until
        // the test ends. The shape returned belongs to the body; callers only compare it.
        auto node = engine::Node::create();
        node->setPosition(at);
        auto body = std::make_unique<engine::PhysicsBodyComponent>(world, *node);
        engine::PhysicsShapeFilter filter;
        filter.category = static_cast<std::uint32_t>(category);
        filter.contactMask = static_cast<std::uint32_t>(mask);
        filter.tag = tag;
        engine::PhysicsShape* shape = body->body()->addBox({40, 40}, {}, filter);
        blocks.push_back(std::move(node));
        bodies.push_back(std::move(body));
        return shape;
    }

    testing_support::TempDir extra;
    engine::PhysicsWorld world;
    // The order of these members matters at the end: they go in reverse, so the bodies are
    // destroyed before their nodes, and both before the world.
    std::vector<std::unique_ptr<engine::Node>> blocks;
    std::vector<std::unique_ptr<engine::PhysicsBodyComponent>> bodies;
};

// Collects the partner of each contact that began. The other hooks are skipped, as they would list
// the same partner again for a single touch.
std::vector<engine::PhysicsShape*> othersHeard(const RecordingModel& model)
{
    std::vector<engine::PhysicsShape*> others;
    for (const auto& record : model.heard) {
        if (record.hook == "begin") {
            others.push_back(record.other);
        }
    }
    return others;
}

TEST_F(ViewTest, BulletCategoryAndMaskFollowItsFlagAndThroughWall)
{
    struct Case {
        int flag;
        int throughWall;
        std::uint32_t category;
        std::uint32_t mask;
    };
    // Going through walls takes 64 out of the mask: 65 becomes 1 for flag 1, and 70 becomes 6 for
    // flag 2. Flags 3 and 0 keep the bullet category but have an empty mask, so such a bullet
    // touches nothing.
    const Case cases[] = {
        {1, 0, flag::monstorBullet, 65}, {1, 1, flag::monstorBullet, 1}, {2, 0, flag::bullet, 70},
        {2, 1, flag::bullet, 6},         {3, 0, flag::bullet, 0},        {0, 1, flag::bullet, 0},
    };
    for (const Case& c : cases) {
        BulletNode bullet(&world, 5001, 1.0F, c.throughWall);
        ASSERT_NE(bullet.getBox(), nullptr);
        // A new bullet starts with the category and mask of flag 2 without wall passing, even when
        // throughWall is 1. The wall setting shows only once setFlag has run.
        EXPECT_EQ(bullet.getBox()->category(), static_cast<std::uint32_t>(flag::bullet));
        EXPECT_EQ(bullet.getBox()->contactMask(), 70U);  // before any flag
        bullet.setFlag(c.flag);
        EXPECT_EQ(bullet.getBox()->category(), c.category) << c.flag << "/" << c.throughWall;
        EXPECT_EQ(bullet.getBox()->contactMask(), c.mask) << c.flag << "/" << c.throughWall;
    }
}

TEST_F(ViewTest, BulletsReportOnlyWhatTheirMaskNames)
{
    // A category without a rule counts as an empty mask here.
    const int wallMask = flag::getCheckRule_func(flag::wall).value_or(0);
    engine::PhysicsShape* wall = addBlock({100, 100}, flag::wall, wallMask);
    engine::PhysicsShape* water = addBlock({100, 100}, flag::water, flag::getCheckRule_func(flag::water).value_or(0));
    // The rule's mask is widened by the bullet category, because a contact needs both sides to
    // name each other. The hero below gets the monster bullet category for the same reason.
    engine::PhysicsShape* monster =
        addBlock({100, 100}, flag::monstor, flag::getCheckRule_func(flag::monstor).value_or(0) | flag::bullet,
                 flag::tag::body);
    engine::PhysicsShape* hero =
        addBlock({100, 100}, flag::role, flag::getCheckRule_func(flag::role).value_or(0) | flag::monstorBullet,
                 flag::tag::body);
    struct Case {
        int flag;
        int throughWall;
        std::vector<engine::PhysicsShape*> heard;
    };
    const std::vector<Case> cases = {
        {2, 0, {wall, monster}},  // a hero bullet: walls and monsters, never water
        {2, 1, {monster}},        // through walls: the wall's mask names bullets, the bullet's not walls
        {1, 0, {wall, hero}},     // a monster bullet: the hero and walls, never monsters
        {3, 0, {}},
    };
    for (const Case& c : cases) {
        // Model and bullet last for one turn of the loop, so each case meets only the four blocks
        // and not the bullet of the case before.
        RecordingModel model(BulletNode::create(&world, 5001, 1.0F, c.throughWall));
        auto* view = dynamic_cast<BulletNode*>(model.getNode());
        view->setPosition(100, 100);
        view->setFlag(c.flag);
        // The bullet sits on the same point as the blocks, so a single step is enough to begin
        // each contact that the masks allow.
        world.step();
        std::vector<engine::PhysicsShape*> heard = othersHeard(model);
        // The order in which contacts are reported is not under test, so both lists are sorted by
        // address before they are compared.
        std::sort(heard.begin(), heard.end());
        std::vector<engine::PhysicsShape*> expected = c.heard;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(heard, expected) << "flag " << c.flag << " through " << c.throughWall;
        for (const auto& record : model.heard) {
            EXPECT_EQ(record.self, view->getBox());
        }
        (void)water;
    }
}

TEST_F(ViewTest, ABulletWithoutItsOwnVisualTakesItsOwnersEachTime)
{
    // With -1 the bullet has neither visual nor box, and the calls that follow must cope with both
    // missing. The flag and angle are set before there is a box to take them.
    BulletNode bullet(&world, -1, 1.0F, 0);
    EXPECT_FALSE(bullet.hasOwnVisual());
    EXPECT_EQ(bullet.getVisual(), nullptr);
    EXPECT_EQ(bullet.getBox(), nullptr);
    bullet.setFlag(2);
    bullet.setAngle(30);
    bullet.enablePhysicsBody();
    bullet.disablePhysicsBody();  // nothing to switch, nothing breaks

    // The second argument decides whether a bullet's own visual is replaced. This bullet has none
    // of its own, so false is enough to give it one.
    bullet.setResNode(5001, false);
    engine::Node* pistol = bullet.getVisual();
    ASSERT_NE(pistol, nullptr);
    ASSERT_NE(bullet.getBox(), nullptr);
    engine::PhysicsShape* box = bullet.getBox();
    ASSERT_NE(bullet.getTimeline(), nullptr);
    EXPECT_EQ(bullet.getTimeline()->getCurrentAnimation(), "loop");
    EXPECT_TRUE(bullet.getTimeline()->isLooping());
    EXPECT_EQ(pistol->getGlobalZOrder(), static_cast<float>(DEFINE::renderOder::bullet));

    // After a weapon change, the next owner assignment shows the new weapon's bullet.
    bullet.setResNode(5101, false);
    EXPECT_NE(bullet.getVisual(), pistol);
    EXPECT_EQ(bullet.getBox(), box);  // the box is built once
    // Without an id the bullet must still end up with a visual, even though a replacement is asked
    // for.
    bullet.setResNode(std::nullopt, true);
    EXPECT_NE(bullet.getVisual(), nullptr);

    // A bullet made with its own id ignores an owner's visual when the second argument is false,
    // and takes it when it is true.
    BulletNode own(&world, 5001, 1.0F, 0);
    engine::Node* visual = own.getVisual();
    own.setResNode(5101, false);
    EXPECT_EQ(own.getVisual(), visual);
    own.setResNode(5101, true);
    EXPECT_NE(own.getVisual(), visual);
}

TEST_F(ViewTest, TheBulletBoxIsPlacedByTheScaleButSizedByTheLayoutAndTurnsWithTheVisual)
{
    // The panel sits at (6, 2) inside a node at (4, 0), so its centre is at (10, 2) before
    // scaling. The size of 20 x 8 is there to show that scaling leaves it alone.
    writeLayout("layout/game/bullet/777.json", R"({
      "root": {"type": "Node", "name": "root", "children": [
        {"type": "Node", "name": "zidan", "position": [4, 0], "children": [
          {"type": "Panel", "name": "collision", "size": [20, 8], "anchor": [0.5, 0.5], "position": [6, 2]}]}]},
      "fps": 60, "animations": [{"name": "loop", "start": 0, "end": 10}],
      "timeline": [{"target": "/zidan", "property": "opacity", "frames": [{"frame": 0, "value": 255}]}]})");
    BulletNode bullet(&world, 777, 2.0F, 0);
    ASSERT_NE(bullet.getBox(), nullptr);
    EXPECT_EQ(bullet.getScale(), 2.0F);
    // Both positions add up and are then scaled: (4 + 6) x 2 = 20 and (0 + 2) x 2 = 4.
    EXPECT_EQ(bullet.getBox()->offset(), (engine::PhysicsVec2{20, 4}));
    const auto points = bullet.getBox()->localPoints();
    // The width is the spread between the outermost points, so where the box sits does not affect
    // it. It stays 20 at scale 2, not 40.
    float minX = 1e9F, maxX = -1e9F;
    for (const auto& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_FLOAT_EQ(maxX - minX, 20.0F);

    bullet.setAngle(90);
    EXPECT_EQ(bullet.getVisual()->getRotation(), 90.0F);
    // The body has to turn along with the picture, otherwise the box would stay level under a
    // turned bullet.
    EXPECT_EQ(bullet.getBody()->body()->rotationOffset(), 90.0F);

    // Returning the bullet stops its animation, and the test switches the body off with a call of
    // its own. Taking the bullet out again brings back both.
    bullet.unuse();
    EXPECT_FALSE(bullet.getTimeline()->isPlaying());
    bullet.disablePhysicsBody();
    EXPECT_FALSE(bullet.getBody()->body()->isEnabled());
    bullet.reuse();
    EXPECT_TRUE(bullet.getTimeline()->isPlaying());
    EXPECT_TRUE(bullet.getBody()->body()->isEnabled());
}

TEST_F(ViewTest, DoorsLoopAndCallBackOnceWhenTheirStartEnds)
{
    testing_support::FrameHarness harness;
    engine::Scene* scene = harness.startScene();
    for (const char* colour : {DEFINE::door_color::blue, DEFINE::door_color::red}) {
        DoorNode* door = scene->addChild(DoorNode::create(&world, colour));
        ASSERT_NE(door->getDoorTimeline(), nullptr) << colour;
        ASSERT_NE(door->getEffectTimeline(), nullptr) << colour;
        EXPECT_EQ(door->getDoorTimeline()->getCurrentAnimation(), "loop");
        EXPECT_EQ(door->getEffectTimeline()->getCurrentAnimation(), "loop");
        ASSERT_NE(door->getBox(), nullptr);
        EXPECT_EQ(door->getBox()->category(), static_cast<std::uint32_t>(flag::door));
        EXPECT_EQ(door->getBox()->contactMask(), 1U);

        // The callbacks hold a reference to this list, which ends with the loop's turn, so the
        // frames that let them fire must run inside the loop.
        std::vector<int> calls;
        door->playTransAni([&] { calls.push_back(1); });
        harness.runFrames(10);
        door->playTransAni([&] { calls.push_back(2); });  // again during "start": only this one calls
        EXPECT_EQ(door->getEffectTimeline()->getCurrentAnimation(), "start");
        harness.runFrames(120);
        // A second start replaces the first callback, so 1 is never added, and 2 is added once
        // although many frames follow the end.
        EXPECT_EQ(calls, std::vector<int>{2}) << colour;
    }
    EXPECT_TRUE(harness.log().errors().empty());
}

TEST_F(ViewTest, SkillDropsGetTheirBoxOnlyAfterTheirEntry)
{
    testing_support::FrameHarness harness;
    engine::Scene* scene = harness.startScene();
    for (int kind : {DropItemNode::ACTIVE_SKILL, DropItemNode::BUFF}) {
        DropItemNode* drop = scene->addChild(DropItemNode::create(&world, kind));
        EXPECT_EQ(drop->getGlobalZOrder(), 550.0F);
        ASSERT_FALSE(drop->getIcons().empty());
        for (engine::Sprite* icon : drop->getIcons()) {
            EXPECT_EQ(icon->getGlobalZOrder(), 552.0F);
        }
        drop->reloadImg("img/skill/active/x.png");
        EXPECT_EQ(drop->getResPath(), "img/skill/active/x.png");
        drop->enter();
        // Asking for the collider this early makes no box yet. The box is there once the animation
        // has moved on to "loop".
        drop->openCollider();
        EXPECT_EQ(drop->getBox(), nullptr);
        harness.runFrame();
        EXPECT_EQ(drop->getTimeline()->getCurrentAnimation(), "enter");
        EXPECT_EQ(drop->getBox(), nullptr);  // not while it enters
        harness.runFrames(60);
        EXPECT_EQ(drop->getTimeline()->getCurrentAnimation(), "loop");
        ASSERT_NE(drop->getBox(), nullptr);
        EXPECT_EQ(drop->getBox()->category(), static_cast<std::uint32_t>(flag::drop));
        EXPECT_EQ(drop->getBox()->contactMask(), 1U);

        // Back to the pool and out again: the box is there at once.
        drop->out();
        drop->closeCollider();
        EXPECT_FALSE(drop->getBody()->body()->isEnabled());
        // The pointer is kept to show that the second use switches the old box on again and does
        // not build another.
        engine::PhysicsShape* box = drop->getBox();
        drop->enter();
        drop->openCollider();
        EXPECT_EQ(drop->getBox(), box);
        EXPECT_TRUE(drop->getBody()->body()->isEnabled());
    }
}

TEST_F(ViewTest, AnItemDropFliesIntoTheHeroInFrameFifteenAndCallsBackAHundredthLater)
{
    testing_support::FrameHarness harness;
    engine::Scene* scene = harness.startScene();
    DropItemNode* drop = scene->addChild(DropItemNode::create(&world, DropItemNode::ITEM));
    EXPECT_EQ(drop->getBox(), nullptr);
    EXPECT_EQ(drop->getIcons().front()->getGlobalZOrder(), 553.0F);
    const engine::Vec2 hero{400, 100};
    drop->setHeroFinder([&] { return std::optional<engine::Vec2>(hero); });
    drop->setPosition(100, 100);
    drop->enter();
    // Pops out first ("danchu"), then may fly.
    const double dt = 1.0 / 60.0;
    // The frame limit ends the loop if the drop never becomes ready, and the assertion after it
    // then reports the failure.
    while (!drop->canFly() && harness.frames() < 200) {
        harness.runFrame(dt);
    }
    ASSERT_TRUE(drop->canFly());
    int ends = 0;
    drop->setEndCallback([&] { ++ends; });
    int frame = 0;
    // Comparing positions exactly works because the last step is cut short to land on the hero.
    // After 14 frames the drop has gone 14 x 20.8 = 291.2 px, so the 15th covers only the
    // remaining 8.8.
    while (drop->getPosition() != hero && frame < 100) {
        harness.runFrame(dt);
        // Running a frame advances the scene's actions, while the flight itself is moved by this
        // call, so the test makes both in each turn.
        drop->onUpdate(dt);
        ++frame;
    }
    EXPECT_EQ(frame, 15);  // 20.8 px a frame over 300 px
    EXPECT_EQ(ends, 0);
    // One frame lasts about 0.0167 s, longer than the 0.01 s wait, so a single one brings the
    // callback. The frame after it shows that no second call follows.
    harness.runFrame(dt);  // the 0.01 s pass in this frame's actions
    drop->onUpdate(dt);
    EXPECT_EQ(ends, 1);
    harness.runFrame(dt);
    drop->onUpdate(dt);
    EXPECT_EQ(ends, 1);

    // Without a hero nothing moves.
    DropItemNode* lonely = scene->addChild(DropItemNode::create(&world, DropItemNode::ITEM));
    lonely->setPosition(5, 5);
    lonely->enter();
    harness.runFrames(60, dt);
    ASSERT_TRUE(lonely->canFly());
    lonely->onUpdate(dt);
    EXPECT_EQ(lonely->getPosition(), engine::Vec2(5, 5));
}

TEST_F(ViewTest, ADropReturnedWithinAThousandthNeverPlaysItsAppearance)
{
    testing_support::FrameHarness harness;
    engine::Scene* scene = harness.startScene();
    DropItemNode* drop = scene->addChild(DropItemNode::create(&world, DropItemNode::ACTIVE_SKILL));
    drop->enter();
    // Leaving before the first frame has to cancel the pending entry. Sixty frames are enough for
    // the entry and the box in the test above, so a start left pending would show here.
    drop->out();
    harness.runFrames(60);
    EXPECT_TRUE(drop->getTimeline()->getCurrentAnimation().empty());
    EXPECT_EQ(drop->getBox(), nullptr);
}

} // namespace
