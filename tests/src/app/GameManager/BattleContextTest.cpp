/*
 * Checks what belongs to one battle and when it starts afresh. The game manager creates its
 * managers once and owns a context, which hands out object ids, random draws and progress.
 * Beginning a battle resets all three, while entering a gate clears only part of the progress.
 * Seeds are tested apart, because replaying a battle depends on them.
 */
#include "app/GameManager/BattleContext.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/EventMgr/EventMgr.h"
#include "app/GameManager/GameMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The game manager refers to the two services instead of copying them. They are declared first so
// that they are built before it and destroyed after it.
struct Battle {
    EventMgr events;
    ConfigMgr config;
    GameMgr game{GameMgr::Services{.eventMgr = events, .configMgr = config}};
};

TEST(GameMgrOwner, MakesTheThirteenManagersInTheirOrder)
{
    Battle battle;
    battle.game.init();
    std::vector<std::string> keys;
    for (const auto& [key, mgr] : battle.game.getMgrList()) {
        keys.push_back(key);
        EXPECT_NE(mgr, nullptr) << key;
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"mapMgr", "roleMgr", "monstorMgr", "dropMgr", "weaponMgr", "skillMgr",
                                              "bulletMgr", "effectMgr", "gateMgr", "doorMgr", "popMgr", "settleMgr",
                                              "ruleMgr"}));
    // The named getter must give the same object as the list, where index 10 is the eleventh key.
    // The cast makes both sides pointers to the common base.
    EXPECT_EQ(static_cast<IGameMgr*>(battle.game.getPopMgr()), battle.game.getMgrList()[10].second);
    // A second init makes nothing new.
    const IGameMgr* first = battle.game.getMgrList().front().second;
    battle.game.init();
    EXPECT_EQ(battle.game.getMgrList().size(), 13u);
    EXPECT_EQ(battle.game.getMgrList().front().second, first);
}

TEST(BattleContext, EachBattleRestartsItsIdsAndItsRandomSource)
{
    Battle battle;
    BattleContext& ctx = battle.game.getContext();
    EXPECT_EQ(&ctx.getGameMgr(), &battle.game);
    EXPECT_EQ(&ctx.getEventMgr(), &battle.events);
    EXPECT_EQ(&ctx.getConfigMgr(), &battle.config);

    ctx.beginBattle(77);
    // Ids start at 1, which leaves 0 free to mean no object.
    EXPECT_EQ(ctx.nextObjID(), 1);
    EXPECT_EQ(ctx.nextObjID(), 2);
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) {
        first.push_back(ctx.getRandom().nextInt(1, 1000));
    }
    // Leaves a finished star behind, so that the check after the second start can show it was
    // cleared.
    ctx.getProgress().finishStar(2);

    ctx.beginBattle(77);
    EXPECT_EQ(ctx.nextObjID(), 1) << "a new battle counts its objects from 1 again";
    std::vector<int> second;
    for (int i = 0; i < 8; ++i) {
        second.push_back(ctx.getRandom().nextInt(1, 1000));
    }
    EXPECT_EQ(first, second) << "the same seed replays the same draws";
    EXPECT_EQ(ctx.getProgress().getFinishedStars(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(ctx.getBattleCount(), 2);
}

TEST(BattleContext, SeedIsTheFixedOneOrMixedFromTheReply)
{
    // A first argument other than 0 is used as the seed unchanged, and 0 asks for one mixed from
    // the other two. A change of 1 in either must give another seed, and even all zeros must not
    // give 0.
    EXPECT_EQ(BattleContext::seedFor(42, 123456, 20101), 42u);
    const std::uint32_t a = BattleContext::seedFor(0, 123456, 20101);
    EXPECT_EQ(a, BattleContext::seedFor(0, 123456, 20101));
    EXPECT_NE(a, BattleContext::seedFor(0, 123457, 20101));
    EXPECT_NE(a, BattleContext::seedFor(0, 123456, 20102));
    EXPECT_NE(BattleContext::seedFor(0, 0, 0), 0u);
}

TEST(BattleProgress, GateEntryForgetsItemsAndWavesButKeepsStarsAndDeath)
{
    BattleProgress progress;
    // Star positions count from 1, so 1 and 3 fill the first and last places of the array.
    progress.finishStar(1);
    progress.finishStar(3);
    progress.finishStar(4); // no such position
    // Amounts for the same id are added up, 2 + 1 = 3. The list is ordered by id, so 7 comes
    // before 3001 although it was collected later.
    progress.addCollected(3001, 2);
    progress.addCollected(3001, 1);
    progress.addCollected(7, 5);
    progress.finishWave(0);
    progress.setHeroDead(true);
    ASSERT_EQ(progress.getCollectedItems().size(), 2u);
    EXPECT_EQ(progress.getCollectedItems()[0].id, 7);
    EXPECT_EQ(progress.getCollectedItems()[1].num, 3);

    progress.beginGate();
    EXPECT_TRUE(progress.getCollectedItems().empty());
    EXPECT_TRUE(progress.getFinishedWaves().empty());
    EXPECT_EQ(progress.getFinishedStars(), (std::array<bool, 3>{true, false, true}));
    EXPECT_TRUE(progress.isHeroDead());
}

} // namespace
