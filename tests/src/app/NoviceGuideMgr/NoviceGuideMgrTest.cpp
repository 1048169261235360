#include "app/ConfigMgr/ConfigMgr.h"
#include "app/NoviceGuideMgr/NoviceGuideMgr.h"

#include <gtest/gtest.h>

namespace {

// Which battle steps getStartIndex calls due, 1..17, as a string of 0 and 1.
std::string dueSteps(const NoviceGuideMgr& manager)
{
    std::string due;
    for (int k = 1; k <= NoviceGuideMgr::kBattleStepCount; ++k) {
        due += manager.getStartIndex(k) ? '1' : '0';
    }
    return due;
}

// A step is due when it is the first or its predecessor has run, and it has not run itself;
// flags are only what setIndexData wrote.
TEST(NoviceGuideMgr, BattleStepsFallDueOneAfterAnother)
{
    NoviceGuideMgr manager;
    EXPECT_EQ(dueSteps(manager), "10000000000000000");
    EXPECT_FALSE(manager.getNoviceIndex(1));

    manager.setIndexData(1, 1);
    EXPECT_TRUE(manager.getNoviceIndex(1));
    EXPECT_EQ(dueSteps(manager), "01000000000000000");

    // The settlement's steps: 17 is due once 16 has run, whatever came before.
    manager.setIndexData(16, 1);
    EXPECT_EQ(dueSteps(manager), "01000000000000001");
    manager.setIndexData(17, 1);
    EXPECT_EQ(dueSteps(manager), "01000000000000000");

    // A run step stays run until something clears it.
    manager.setIndexData(2, 1);
    EXPECT_FALSE(manager.getStartIndex(2));
    EXPECT_TRUE(manager.getStartIndex(3));
    manager.setIndexData(2, 0);
    EXPECT_TRUE(manager.getStartIndex(2));
    EXPECT_FALSE(manager.getStartIndex(3));

    // Outside 1..17 nothing is due, nothing has run and nothing is written.
    for (int k : {0, -1, 18}) {
        manager.setIndexData(k, 1);
        EXPECT_FALSE(manager.getStartIndex(k)) << k;
        EXPECT_FALSE(manager.getNoviceIndex(k)) << k;
    }
    EXPECT_FALSE(manager.getStartIndex(1)) << "step 1 has run";
}

TEST(NoviceGuideMgr, GuideStageByGender)
{
    ConfigMgr shipped;
    const NoviceGuideMgr manager(NoviceGuideData::Sources{.config = &shipped});
    EXPECT_EQ(manager.getStageId(), 201);
    EXPECT_EQ(manager.getStageId(1), 201);
    EXPECT_EQ(manager.getStageId(2), 0) << "the shipped table has no stage of type 2";

    ConfigMgr both;
    both.setServerProp("stage", 777, "type", {}, 2);
    const NoviceGuideMgr twoGuides(NoviceGuideData::Sources{.config = &both});
    EXPECT_EQ(twoGuides.getStageId(), 201);
    EXPECT_EQ(twoGuides.getStageId(2), 777);

    const NoviceGuideMgr noTables;
    EXPECT_EQ(noTables.getStageId(), 0);
    EXPECT_EQ(noTables.getStageId(2), 0);
}

// Lobby lists exist for the lobby steps 1..14 only; no list for any other number.
TEST(NoviceGuideMgr, LobbyListsOnlyForTheLobbySteps)
{
    NoviceGuideMgr manager;
    for (int k : {0, 15, -3}) {
        EXPECT_FALSE(manager.getEquipData(k).has_value()) << k;
    }
    for (int k : {1, 14}) {
        EXPECT_TRUE(manager.getEquipData(k).has_value()) << k;
    }
    EXPECT_TRUE(manager.getIndexData(0).empty());
    EXPECT_TRUE(manager.getIndexData(18).empty());
}

} // namespace
