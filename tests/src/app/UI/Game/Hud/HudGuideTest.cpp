/*
 * Plays the start of one battle per table row, with a fake guide handed to the world or with none,
 * and compares what the HUD did with it. Entering the game scene makes the HUD call the guide's
 * hooks, which write to a journal. A replace prompt is then fired through the event manager, and
 * the exchange events it causes are counted. Stage data is generated before the scene is entered,
 * so the HUD comes up on a known stage.
 */
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/GameDataModel.h"
#include "app/GameManager/IBattleGuide.h"
#include "app/UI/Game/Hud/CtlNode.h"
#include "app/UI/Game/Hud/IPickSkillInfo.h"
#include "app/UI/Game/Hud/UILayer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/RenderTestSupport.h"
#include "support/battle/BattleWorld.h"

#include "../../../GameManager/BattleTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The guide's hooks, with a journal of what the HUD asked of them.
class FakeGuide final : public IBattleGuide {
public:
    bool isGuideStage(std::int64_t mainID) const override { return mainID == stage; }
    std::unique_ptr<engine::Node> makeStageRoot() override
    {
        journal.push_back("make");
        return std::make_unique<engine::Node>("guideRoot");
    }
    void startStageGuide(engine::Node& root) override
    {
        // The parent is read at the moment of the call, so the entry proves the root was attached
        // before it was started; an attach that came later would still be logged as "alone".
        journal.push_back("start " + root.getName() + (root.getParent() != nullptr ? " on the HUD" : " alone"));
    }
    bool isStepDue(int k) const override { return dueStep == k; }

    std::int64_t stage = 0;
    int dueStep = 0;
    std::vector<std::string> journal;
};

struct Drop : IPickSkillInfo {
    int getType() const override { return 1; }
    std::string getRes() const override { return "img/skill/active/active_10103.png"; }
    std::string getName() const override { return "drop"; }
    std::string getDesc() const override { return "drop"; }
};

// The HUD asks the guide it gets through the battle's services: on the guide's stage its root
// joins the HUD and is started, and the joystick shows for it to point at; the replace prompt
// tells the guide only while its exchange step (7) is due. A battle without a guide gets none.
TEST(HudGuide, TheGuideReachesTheHudThroughTheBattlesServices)
{
    struct Case {
        const char* name;
        bool withGuide;
        std::int64_t guideStage;
        int dueStep;
        std::vector<std::string> journal;
        bool root;
        int exchanges;
    };
    // In the third row the guide does not own stage 2, yet its step 7 is due and the prompt still
    // reports once: the stage check and the step check are independent. In the last row step 7 is
    // set as well, but the world gets a null guide, so nobody is asked.
    const std::vector<Case> cases = {
        {"the guide's stage, exchange due", true, 2, 7, {"make", "start guideRoot on the HUD"}, true, 1},
        {"the guide's stage, exchange done", true, 2, 0, {"make", "start guideRoot on the HUD"}, true, 0},
        {"another stage", true, 3, 7, {}, false, 1},
        {"no guide", false, 2, 7, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        render_test::OffscreenFrame frame; // the resource search paths
        engine::TouchDispatcher::instance().reset();
        // Declared before the world, which is given its address, so it is destroyed after it.
        FakeGuide guide;
        guide.stage = c.guideStage;
        guide.dueStep = c.dueStep;
        battle_harness::BattleWorld world(c.withGuide ? &guide : nullptr);
        int exchanges = 0;
        world.eventMgr.registerEventByID(
            MyEvent::NOVICE_GUIDE::EXCHANGE_BTN, [&](const EventTarget&, const EventArgs&) { ++exchanges; }, &exchanges);
        // Main stage 2, a guide-type stage (type 1).
        ASSERT_TRUE(world.gameMgr.getDataModel()->genData(battle_test::decodedEnterReply({{"nStageType", 1}})));
        world.scenes->gotoGameScene();
        world.harness.runFrame();
        UILayer* hud = world.scenes->hud();
        ASSERT_NE(hud, nullptr);
        // The whole journal is compared, so a second root or a second start fails as surely as a
        // missing one.
        EXPECT_EQ(guide.journal, c.journal);
        EXPECT_EQ(hud->getNoviceMainNode() != nullptr, c.root);
        if (c.root) {
            EXPECT_EQ(hud->getNoviceMainNode()->getParent(), hud);
            EXPECT_EQ(hud->getNoviceMainNode()->getCameraMask(), hud->getCameraMask());
            EXPECT_TRUE(hud->getJoystick()->isActive()) << "shown at once for the guide";
        }

        namespace B = MyEvent::GAME_SKILL_BT_EVENT;
        world.eventMgr.fireAllEventByIDWithoutTarget(B::ADDSKILL, {std::int64_t{12}, std::string("active_10102"), false, 2, 0});
        Drop drop;
        world.eventMgr.fireAllEventByIDWithoutTarget(MyEvent::GAME_SKILL_EVENT::ACTIVE::REPLACE_SHOW,
                                                     {static_cast<IPickSkillInfo*>(&drop)});
        EXPECT_EQ(exchanges, c.exchanges);
        // The counter is declared after the world and so dies first. Its address is also the key
        // the handler was registered under, and removing it here leaves no handler with a
        // reference to a dead counter while the world is torn down.
        world.eventMgr.unregisterEventByID(MyEvent::NOVICE_GUIDE::EXCHANGE_BTN, &exchanges);
        engine::TouchDispatcher::instance().reset();
    }
}

} // namespace
