// A tool skill in a whole battle against the test server: each cast sends the use request.
#include "SkillFixture.h"

#include "support/battle/BattleHarness.h"

#include "app/EventMgr/MyEvent.h"

#include <gtest/gtest.h>

namespace {

using battle_harness::BattleHarness;
using skill_test::FakeActor;
namespace BT = MyEvent::GAME_SKILL_BT_EVENT;

// Follows the last use of a tool from the cast through the server request to the end of its
// cooldown.
TEST(SkillTool, TheLastToolSendsItsUseRequestAndLeavesItsButtonGray)
{
    BattleHarness battle;
    ASSERT_TRUE(battle.start());
    ASSERT_TRUE(battle.enterStage(10101));
    std::vector<std::pair<std::string, EventArgs>> buttons;
    for (std::string_view id : {BT::ENABLE, BT::DISABLE, BT::PROGRESS}) {
        // Existing handlers for these ids are dropped, so the button events end up in the local
        // list alone.
        battle.events.unregisterAllEventByID(id);
        battle.events.registerEventByID(
            id, [&buttons, id](const EventTarget&, const EventArgs& args) { buttons.emplace_back(id, args); },
            &buttons);
    }
    const EventArgs answer =
        battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_SKILL_EVENT::ACTIVE::ADDSKILL, {std::int64_t{10101}});
    ASSERT_FALSE(answer.empty());
    IActiveSkill* tool = answer.get<IActiveSkill*>(0);
    FakeActor hero;
    tool->setTp(3);
    tool->setToolNum(1);
    tool->setToolID(3001);
    tool->setOwner(&hero);
    // Discards whatever the set-up fired, so the single event expected below belongs to the cast.
    buttons.clear();

    battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_SKILL_EVENT::ACTIVE::PERFORM,
                                             {tool->getSkillObjID(), engine::Vec2{1, 0}});
    EXPECT_EQ(tool->getToolNum(), 0);
    EXPECT_TRUE(tool->isGray());
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].first, BT::DISABLE);
    // The argument at index 2 carries the uses left, 0 after the only one is spent.
    EXPECT_EQ(buttons[0].second.get<int>(2), 0);
    // The use is deducted at once, but the request needs time to reach the server, so the battle
    // runs until it arrives.
    ASSERT_TRUE(battle.runUntil([&] { return !battle.serverRequests("GS_PLAZA_SCENE_NOR_C2S_USE_WAR_PROP").empty(); }));
    EXPECT_EQ(battle.serverRequests("GS_PLAZA_SCENE_NOR_C2S_USE_WAR_PROP").front()["upropid"], 3001);

    // No progress on a gray tool; after its cooldown the button turns back, still with 0.
    ASSERT_TRUE(battle.runUntil([&] { return tool->canPerform(); }, 6 * 64));
    for (const auto& [id, args] : buttons) {
        EXPECT_NE(id, BT::PROGRESS);
    }
    // The end of the cooldown turns the button back without restoring a use.
    EXPECT_EQ(buttons.back().first, BT::ENABLE);
    EXPECT_EQ(buttons.back().second.get<int>(2), 0);
}

} // namespace

namespace {

// Covers the failure path, where the count must end as it began.
TEST(SkillTool, AUseWhoseRequestCannotBeSentIsGivenBack)
{
    BattleHarness battle;
    ASSERT_TRUE(battle.start());
    ASSERT_TRUE(battle.enterStage(10101));
    const EventArgs answer =
        battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_SKILL_EVENT::ACTIVE::ADDSKILL, {std::int64_t{10101}});
    ASSERT_FALSE(answer.empty());
    IActiveSkill* tool = answer.get<IActiveSkill*>(0);
    FakeActor hero;
    tool->setTp(3);
    tool->setToolNum(2);
    tool->setToolID(std::int64_t{1} << 40); // no war-prop id is that large: the request does not encode
    tool->setOwner(&hero);
    // Emptied so that the message found below can only come from this cast.
    battle.log().clear();
    tool->perform({1, 0}, 0);
    // An unchanged count alone would also fit a cast that did nothing; the log line shows that a
    // use was taken and returned.
    EXPECT_EQ(tool->getToolNum(), 2);
    EXPECT_TRUE(battle.log().contains("the use is given back"));
}

} // namespace
