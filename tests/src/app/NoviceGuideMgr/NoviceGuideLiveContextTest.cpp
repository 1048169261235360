/*
 * Runs the settlement through a real battle world and checks that guide lists 16 and 17 follow the
 * pop-up on show. The one test goes through its stages in order: no pop-up, a loss, then a win.
 * The live context takes its anchors from the settlement's pop-up and the manager builds its lists
 * from that context, so each change of pop-up shows in the next call to either.
 */
#include "app/NoviceGuideMgr/NoviceGuideLiveContext.h"
#include "app/NoviceGuideMgr/NoviceGuideMgr.h"

#include "app/Common/UIUTIL.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Settlement/SettlementMgr.h"
#include "app/PopMgr/PopMgr.h"
#include "app/UI/Game/Settlement/SettlementWinNode.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/RenderTestSupport.h"
#include "support/battle/BattleWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using json = nlohmann::json;

// Makes a minimal settlement record, in which state 1 brings up the lose pop-up and 0 the win
// pop-up. For k = 2 the loop writes nstarstatus2 = 1, nstarrequire2 = 2 and an empty nstar2pool.
json record(int state)
{
    json r = {{"nstate", state}, {"npickarrsize", 0}, {"npickarr", json::array()}};
    for (int k = 1; k <= 3; ++k) {
        r["nstarstatus" + std::to_string(k)] = 1;
        r["nstarrequire" + std::to_string(k)] = k;
        r["nstar" + std::to_string(k) + "pool"] = json::array();
    }
    return r;
}

// The settlement's guide lists against the battle's real pop-ups: the win pop-up answers its two
// anchors, the lose pop-up none, so the settlement steps have nothing to point at after a loss.
TEST(NoviceGuideLiveContext, SettlementListsFollowTheShownPopUp)
{
    render_test::OffscreenFrame frame; // sets the resource search paths first
    battle_harness::BattleWorld world;
    engine::TouchDispatcher::instance().reset();
    UIUTIL::setAudioMgr(&world.audioMgr);
    world.scenes->gotoGameScene();
    world.harness.runFrame();

    // The test and the manager share this one context, so an anchor asked for directly and a list
    // built by the manager rest on the same state.
    auto live = std::make_shared<NoviceGuideLiveContext>(nullptr, &world.gameMgr, nullptr);
    NoviceGuideMgr manager(NoviceGuideData::Sources{.config = &world.gameMgr.getServices().configMgr,
                                                    .events = &world.eventMgr,
                                                    .live = live});
    SettlementMgr& settle = *world.gameMgr.getSettleMgr();
    settle.regLayer();
    EXPECT_FALSE(live->settleAnchor(1).has_value()) << "no pop-up yet";
    EXPECT_TRUE(manager.getIndexData(16).empty());

    ASSERT_TRUE(settle.getDataModel()->genData(record(1)));
    settle.showSettleNode();
    ASSERT_NE(settle.getSettleNode(), nullptr);
    EXPECT_FALSE(live->settleAnchor(1).has_value());
    EXPECT_FALSE(live->settleAnchor(2).has_value());
    EXPECT_TRUE(manager.getIndexData(16).empty()) << "the lose pop-up";
    EXPECT_TRUE(manager.getIndexData(17).empty());
    // The node is fetched from the settlement to be popped, so this comes before closeSettleNode.
    world.gameMgr.getPopMgr()->popCustomPop(settle.getSettleNode());
    settle.closeSettleNode();

    ASSERT_TRUE(settle.getDataModel()->genData(record(0)));
    settle.showSettleNode();
    const auto* win = dynamic_cast<const SettlementWinNode*>(settle.getSettleNode());
    ASSERT_NE(win, nullptr);
    // Stops here without a second anchor, so the later comparison with getUIPos(2) is made against
    // a real position.
    ASSERT_TRUE(win->getUIPos(2).has_value());
    EXPECT_EQ(live->settleAnchor(1), win->getUIPos(1));
    const GuideStepList third = manager.getIndexData(16);
    ASSERT_EQ(third.size(), 2U);
    EXPECT_EQ(third[1].point(2), win->getUIPos(2)) << "the third star's row";
    const GuideStepList reward = manager.getIndexData(17);
    ASSERT_EQ(reward.size(), 1U);
    EXPECT_EQ(reward[0].point(2), win->getUIPos(1)) << "the reward row";

    // Without a scene manager there is no battle scene, so the HUD's lists are not built.
    EXPECT_TRUE(manager.getIndexData(2).empty());
    // The audio manager belongs to the local world, so the global pointer is cleared before world
    // is destroyed.
    UIUTIL::setAudioMgr(nullptr);
    engine::TouchDispatcher::instance().reset();
}

} // namespace
