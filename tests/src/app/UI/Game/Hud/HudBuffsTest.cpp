/*
 * Drives the HUD's two rows of buff icons through the event bus and reads the result from the node
 * tree. Lasting buffs fill four slots in list order and close up after a removal, while timed
 * buffs keep the place they were given until they go. Tests fire an add, update or delete event,
 * run frames where a flight or a removal has to finish, and then look icons up by buff id. Updates
 * for an id that was not added must leave a log line.
 */
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/UI/Game/Hud/DynamicBuffNode.h"
#include "app/UI/Game/Hud/StaticBuffNode.h"
#include "app/UI/Game/Hud/UILayer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/ui/Text.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

namespace {

namespace S = MyEvent::GAME_BUFF_EVENT::STATIC;
namespace D = MyEvent::GAME_BUFF_EVENT::DYNAMIC;

class HudBuffsTest : public ::testing::Test {
protected:
    // The touch dispatcher is one shared instance, so it is cleared here and again in the
    // destructor to keep touches from leaking between tests. The camera centre is fixed at (1000,
    // 600), which makes the start of a flight predictable.
    HudBuffsTest()
    {
        engine::TouchDispatcher::instance().reset();
        UILayerServices services{&events};
        services.cameraCentre = [] { return std::optional<engine::Vec2>(engine::Vec2{1000, 600}); };
        scene = harness.startScene("GameScene");
        hud = scene->addChild(std::make_unique<UILayer>(1280.0F, 720.0F, services));
        harness.runFrame();
    }
    ~HudBuffsTest() override { engine::TouchDispatcher::instance().reset(); }
    void fire(std::string_view id, const EventArgs& args = {}) { events.fireAllEventByIDWithoutTarget(id, args); }
    // (id, icon, description, sheet, fly-in, start)
    static EventArgs icon(std::int64_t id, const char* name, bool fly = false)
    {
        return {id, std::string(name), std::string("desc"), EventValue(), fly, engine::Vec2{900, 500}};
    }
    engine::Node* slot(int k) const { return hud->find("/headInfo/n/static_buffLayer/" + std::to_string(k)); }
    std::string countOf(std::int64_t id) const { return hud->getStaticBuffIcon(id)->getNumText()->getString(); }

    // Members die in reverse order: the harness goes before the event bus, whose address the HUD
    // was given. The scene and HUD pointers own nothing.
    render_test::OffscreenFrame frame;
    EventMgr events;
    testing_support::FrameHarness harness;
    engine::Scene* scene = nullptr;
    UILayer* hud = nullptr;
};

TEST_F(HudBuffsTest, LastingBuffsFillFourSlotsAndARemovalMovesTheLaterIconsAlong)
{
    for (std::int64_t id = 1; id <= 5; ++id) {
        fire(S::ADDICON, icon(id, "passive_21001"));
    }
    // Ids 1 to 4 were added in order, so here k is both the buff id and the slot number.
    for (int k = 1; k <= 4; ++k) {
        ASSERT_NE(hud->getStaticBuffIcon(k), nullptr);
        EXPECT_EQ(hud->getStaticBuffIcon(k)->getParent(), slot(k));
        EXPECT_EQ(hud->getStaticBuffIcon(k)->getIconPath(), "img/skill/passive/passive_21001.png");
    }
    EXPECT_EQ(hud->getStaticBuffIcon(5), nullptr) << "a fifth shows nothing";
    EXPECT_EQ(countOf(1), "1");

    // A seventh value, after the six of a plain icon, carries the new count; the label must then
    // read 3.
    EventArgs repick = icon(2, "passive_21001");
    repick.push(3);
    StaticBuffNode* kept = hud->getStaticBuffIcon(2);
    fire(S::UPDATEICONINFO, repick);
    EXPECT_EQ(hud->getStaticBuffIcon(2), kept) << "a redrawn icon keeps its node";
    EXPECT_EQ(countOf(2), "3");
    fire(S::UPDATEICONINFO, icon(77, "x"));
    EXPECT_TRUE(harness.log().contains("STATIC.UPDATEICONINFO err has not objID 77"));

    fire(S::DELICON, {std::int64_t{2}});
    harness.runFrame();
    // The fifth buff had no icon but was kept in the list. With 2 gone, 3 moves to slot 2, 4 to
    // slot 3, and 5 gets its first icon in slot 4.
    EXPECT_EQ(hud->getStaticBuffList(), (std::vector<std::int64_t>{1, 3, 4, 5}));
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        // Slots count from 1 and the list from 0, hence the k - 1.
        const std::int64_t id = hud->getStaticBuffList()[static_cast<std::size_t>(k - 1)];
        ASSERT_NE(hud->getStaticBuffIcon(id), nullptr);
        EXPECT_EQ(hud->getStaticBuffIcon(id)->getParent(), slot(k));
        EXPECT_EQ(slot(k)->getChildrenCount(), 1U) << "never two icons in a slot";
    }
}

TEST_F(HudBuffsTest, APickedLastingBuffFliesInAndLandsInItsSlot)
{
    fire(S::ADDICON, icon(1, "passive_21001", true));
    StaticBuffNode* flying = hud->getStaticBuffIcon(1);
    ASSERT_NE(flying, nullptr);
    EXPECT_FLOAT_EQ(flying->getScale(), 2.0F);
    // From the drop's map point through the gate camera: (900, 500) - (1000, 600) + (640, 360).
    EXPECT_EQ(slot(1)->convertToWorldSpace(flying->getPosition()), engine::Vec2(540, 260));
    // 70 frames are about 1.09 s. The same node that flew must end at normal size at its slot's
    // origin, without a second icon left beside it.
    harness.runFrames(70); // 1.0 s at 1/64 s, and a little
    EXPECT_FLOAT_EQ(flying->getScale(), 1.0F);
    EXPECT_EQ(flying->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(flying->getTag(), 1);
    EXPECT_EQ(countOf(1), "1");
    EXPECT_EQ(slot(1)->getChildrenCount(), 1U);
}

TEST_F(HudBuffsTest, TimedBuffsTakeTheLowestFreePlaceAndShowWhatRemains)
{
    fire(D::ADDICON, icon(7, "passive_20001"));
    fire(D::ADDICON, icon(8, "passive_20002"));
    fire(D::ADDICON, icon(9, "passive_20003"));
    // Places are 60 apart, so the third icon stands at 2 * 60 = 120.
    EXPECT_EQ(hud->getDynamicBuffIcon(9)->getPosition(), engine::Vec2(120, 0));
    fire(D::DELICON, {std::int64_t{8}});
    EXPECT_EQ(hud->getDynamicBuffIcon(9)->getPosition(), engine::Vec2(120, 0)) << "others keep their places";
    fire(D::ADDICON, icon(10, "passive_20004"));
    // Id 10 takes place 2, freed by id 8, although id 9 still stands in place 3.
    EXPECT_EQ(hud->getDynamicBuffSlot(10), 2);
    EXPECT_EQ(hud->getDynamicBuffIcon(10)->getPosition(), engine::Vec2(60, 0));

    struct Case {
        double remaining;
        float fill;
    };
    // The cover is 100 minus what remains, never below zero: 30 left gives 70, while 160 left
    // gives 0 instead of -60.
    for (const Case c : {Case{30.0, 70.0F}, Case{100.0, 0.0F}, Case{160.0, 0.0F}, Case{0.0, 100.0F}}) {
        SCOPED_TRACE(c.remaining);
        fire(D::UPDATEICON, {std::int64_t{7}, c.remaining});
        EXPECT_FLOAT_EQ(hud->getDynamicBuffIcon(7)->getProgress()->getPercentage(), c.fill);
    }
    EXPECT_LT(hud->getDynamicBuffIcon(7)->getProgress()->getScaleX(), 0.0F) << "mirrored";
    fire(D::UPDATEICON, {std::int64_t{99}, 50.0}); // no record: ignored
    fire(D::UPDATEICONINFO, icon(99, "x"));
    EXPECT_TRUE(harness.log().contains("DYNAMIC.UPDATEICONINFO err has not objID 99"));

    // A re-pick flies a copy in and keeps the icon it had.
    DynamicBuffNode* kept = hud->getDynamicBuffIcon(7);
    fire(D::UPDATEICONINFO, icon(7, "passive_20001", true));
    harness.runFrames(70);
    EXPECT_EQ(hud->getDynamicBuffIcon(7), kept);
    // Three children are the icons of 7, 9 and 10; the copy that flew in must be gone by now.
    EXPECT_EQ(hud->find("/headInfo/n/buffListNode/1")->getChildrenCount(), 3U);
}

} // namespace
