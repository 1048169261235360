// The pause pop-up of a real battle: the battle manager registers it on entering the stage and
// it lists what the hero carries and what the gate has picked, read from the battle itself.
#include "support/battle/BattleHarness.h"

#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/GameCacheData/DropEntry.h"
#include "app/GameManager/Role/Role.h"
#include "app/GameManager/Role/RoleMgr.h"
#include "app/GameManager/SkillMgr/IActiveSkill.h"
#include "app/PopMgr/PopDefine.h"
#include "app/PopMgr/PopMgr.h"
#include "app/UI/Game/Hud/UILayer.h"
#include "app/UI/Game/Pause/PauseGameNode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using battle_harness::BattleHarness;
using Pick = GameDataModel::PickItem;

// Turns seconds into frame limits for runUntil: 8 seconds are 512 frames.
constexpr int kFramesPerSecond = 64;

// Pauses the way a player does: asks the HUD where its pause button is, plays a tap there and
// waits up to 60 frames for the pop-up. If it does not come, the EXPECT records the failure and
// the result is null, so the caller must check it.
PauseGameNode* tapPause(BattleHarness& battle)
{
    const engine::Vec2 at = battle.hud()->getUIPos(static_cast<int>(UILayer::HudAnchor::pause));
    char line[64];
    // Writes a script of one line; a button at 1200, 680 gives "0 tap 1200.0 680.0".
    std::snprintf(line, sizeof line, "0 tap %.1f %.1f\n", static_cast<double>(at.x), static_cast<double>(at.y));
    battle.play(*engine::InputScript::parse(line, "pause"));
    PopMgr& pops = *battle.game().getPopMgr();
    EXPECT_TRUE(battle.runUntil([&] { return pops.getCustomPop(PopDefine::GAME_PAUSE) != nullptr; }, 60));
    return dynamic_cast<PauseGameNode*>(pops.getCustomPop(PopDefine::GAME_PAUSE));
}

TEST(PauseInBattle, ListsTheHerosSkillsAndBuffsAndTheGatesPicks)
{
    BattleHarness battle;
    ASSERT_TRUE(battle.start());
    ASSERT_TRUE(battle.enterStage(10101));
    Role* hero = battle.game().getRoleMgr()->getCurRole();
    ASSERT_NE(hero, nullptr);
    // The hero must have a visible node before the test hands out skills, and it gets 8 seconds
    // for that.
    ASSERT_TRUE(battle.runUntil([&] { return hero->getNode() != nullptr && hero->getNode()->isVisible(); },
                                8 * kFramesPerSecond));

    // Both the picked skill and the hero's own must exist now, because they are expected as the
    // first two entries of the list.
    hero->addActiveSkill(10103, Role::ACTIVE);
    ASSERT_NE(hero->getActiveSkill(), nullptr);
    ASSERT_NE(hero->getFixActiveSkill(), nullptr) << hero->getActiveSkill()->getID();
    // A stacking buff picked twice, and one that does not stack.
    ASSERT_TRUE(hero->addPassiveSkill(21001, 0));
    // The same buff again must raise the count of its entry to 2 and not add a second entry.
    ASSERT_TRUE(hero->addPassiveSkill(21001, 0));
    ASSERT_TRUE(hero->addPassiveSkill(21007, 0));
    // Items dropped in this gate are picked at once.
    const std::vector<DropEntry> drops = {{3, 1, 2, 0, 0}, {3, 1, 3, 0, 0}};
    battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_DROP_EVENT::DROP, {drops, engine::Vec2{300, 300}});
    battle.runFrames(2);

    PauseGameNode* pause = tapPause(battle);
    ASSERT_NE(pause, nullptr);
    const std::vector<PauseGameNode::SkillItem>& skills = pause->getSkills();
    std::string names;
    for (const PauseGameNode::SkillItem& skill : skills) {
        names += skill.name + " ";
    }
    // A lower limit and not an exact count, so further skills on the hero do not fail the test.
    ASSERT_GE(skills.size(), 4u) << "the picked skill, the hero's own and two buffs: " << names;
    EXPECT_EQ(skills[0].icon, hero->getActiveSkill() != nullptr
                                  ? "img/skill/active/" + hero->getActiveSkill()->getIcon() + ".png"
                                  : std::string("<none>"));
    EXPECT_FLOAT_EQ(skills[0].scale, 0.35F);
    EXPECT_FALSE(skills[0].name.empty());
    EXPECT_FALSE(skills[1].name.empty()) << "the hero's own skill";
    // These count list entries, not stacks: a buff listed twice would give 2 here even if each
    // entry looked right.
    int stacked = 0;
    int single = 0;
    for (const PauseGameNode::SkillItem& skill : skills) {
        if (skill.name == "强健体魄") {
            ++stacked;
            EXPECT_EQ(skill.count, 2);
            EXPECT_EQ(skill.icon, "img/skill/passive/passive_21001.png");
            EXPECT_FLOAT_EQ(skill.scale, 0.8F);
        }
        if (skill.name == "远程瞄具") {
            ++single;
            EXPECT_EQ(skill.count, 1);
        }
    }
    EXPECT_EQ(stacked, 1);
    EXPECT_EQ(single, 1);
    EXPECT_EQ(pause->getGoods(), (std::vector<Pick>{{1, 5}}));
}

} // namespace
