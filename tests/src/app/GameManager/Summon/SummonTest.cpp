/*
 * Checks summoned objects from their table row, through the pooling factory, up to the manager
 * that creates them on request. The manager answers an event with the new object, keeps it for its
 * updates and lets go of it on reset() or exit(). The tests read the real tables through
 * ConfigMgr, so they depend on rows 102, 103 and 108.
 */
#include "app/GameManager/Summon/SummonMgr.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/Summon/SummonData.h"
#include "app/GameManager/Summon/SummonFactory.h"
#include "app/GameManager/Summon/SummonObj.h"
#include "app/UI/Game/SummonObjNode.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

namespace {

// game is built from events and config, so both must be declared before it; members are created in
// declaration order and destroyed in reverse.
struct World {
    testing_support::FrameHarness harness;
    EventMgr events;
    ConfigMgr config;
    GameMgr game{GameMgr::Services{.eventMgr = events, .configMgr = config}};
    BattleContext& ctx() { return game.getContext(); }
};

TEST(SummonData, ReadsTheShippedRow)
{
    ConfigMgr config;
    SummonData data(config, 102);
    EXPECT_EQ(data.getID(), 102);
    EXPECT_EQ(data.getResPath(), "102");
    EXPECT_EQ(data.getBoxName(), "collision");
    EXPECT_EQ(data.getEffectNodeName(), "effect");
    // The rows carry no idle sub-column.
    EXPECT_EQ(data.getIdleName(), "");
    // An id without a row gives empty text instead of failing.
    EXPECT_EQ(SummonData(config, 999999).getResPath(), "");
}

TEST(SummonFactory, OnePoolPerIdReusedAfterRecycle)
{
    World world;
    SummonFactory factory(world.ctx());
    SummonObj* a = factory.getSummonByID(102);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getData().getID(), 102);
    ASSERT_NE(a->getSummonNode(), nullptr);
    EXPECT_NE(a->getSummonNode()->getPath().find("102"), std::string::npos) << "the view is the row's layout";
    EXPECT_TRUE(isKindOf(a, "SummonObj"));
    EXPECT_FALSE(a->isMonstor());

    SummonObj* b = factory.getSummonByID(102);
    EXPECT_NE(a, b);
    SummonObj* c = factory.getSummonByID(103);
    EXPECT_EQ(c->getData().getID(), 103);
    // Two objects of 102 and one of 103. The count is 3 again after a has been recycled and handed
    // out once more, since no new object was made.
    EXPECT_EQ(factory.getObjNum(), 3u);

    EXPECT_TRUE(factory.recycle(a));
    EXPECT_EQ(factory.getIdleNum(102), 1u);
    EXPECT_EQ(factory.getSummonByID(102), a) << "an idle object is handed out again";
    EXPECT_EQ(factory.getObjNum(), 3u);

    factory.reset();
    EXPECT_EQ(factory.getObjNum(), 0u);
    EXPECT_EQ(factory.getIdleNum(102), 0u);
}

TEST(SummonMgr, AnswersTheRequestEventAndUpdatesWhatItHandedOut)
{
    World world;
    SummonMgr mgr(world.ctx());
    // The object travels back as the event's return value: one answer, holding a SummonObj pointer
    // at index 0.
    const EventArgs answer = world.events.fireEventByIDWithoutTarget(MyEvent::GAME_SKILL_EVENT::SUMMON::ADD_OBJ, {102});
    ASSERT_EQ(answer.size(), 1u);
    auto* obj = answer.get<SummonObj*>(0);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(mgr.getObjNum(), 1u);

    mgr.onPreUpdate(1.0 / 64);
    mgr.onUpdate(1.0 / 64);
    mgr.onLateUpdate(1.0 / 64);
    EXPECT_NE(obj->getSummonNode(), nullptr);

    // The actor operations are accepted and change nothing.
    EXPECT_FALSE(obj->addProp("hp", 10));
    EXPECT_EQ(obj->subProp("hp", 10), 0);
    EXPECT_FALSE(obj->getProp("hp"));

    // reset() has to empty both the manager's list and the factory's pools; the late update after
    // it would otherwise still find objects.
    mgr.reset();
    EXPECT_EQ(mgr.getObjNum(), 0u);
    EXPECT_EQ(mgr.getFactory().getObjNum(), 0u);
    mgr.onLateUpdate(1.0 / 64); // nothing left to update
}

TEST(SummonMgr, ExitLeavesTheRequestUnansweredAfterDestruction)
{
    World world;
    {
        // The inner scope ends the manager's life before the event is fired again. The empty
        // answer then shows that its listener went with it.
        SummonMgr mgr(world.ctx());
        mgr.addObj(108);
        mgr.exit();
        EXPECT_EQ(mgr.getObjNum(), 0u);
    }
    EXPECT_TRUE(world.events.fireEventByIDWithoutTarget(MyEvent::GAME_SKILL_EVENT::SUMMON::ADD_OBJ, {102}).empty());
}

} // namespace
