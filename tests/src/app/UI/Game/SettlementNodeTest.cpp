/*
 * Plays through the win and lose settlement pop-ups with injected taps and a stepped clock. A test
 * builds a record with reply(), loads it into the settlement data model and only then pushes the
 * pop-up, which shows what the model holds. On a win the first tap starts the chests of the lit
 * stars, their rewards merge into the goods row, and a tap after the last chest asks for the
 * lobby; the lose pop-up asks on its first tap. Both pop-ups share the fixture's request counter
 * and connection flag. The last tests render the scene and sample pixels.
 */
#include "app/UI/Game/Settlement/SettlementLoseNode.h"
#include "app/UI/Game/Settlement/SettlementWinNode.h"

#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Settlement/SettlementMgr.h"
#include "app/PopMgr/PopDefine.h"
#include "app/PopMgr/PopMgr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "support/battle/BattleWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;
using render_test::near;
constexpr double kDt = testing_support::FrameHarness::kFrameTime;
// The win layout's entry animation "shengli" lasts 36 frames at 60 a second.
constexpr double kEntry = 0.6;

// Builds a settlement record for three stars. status and pools are indexed from 0 to 2 without a
// check, so both need three elements, while the keys count from one: i = 0 fills nstarstatus1 and
// nstar1pool. In the tests a status of 1 or 2 is a lit star and 0 an unlit one. nstate 0 is a win,
// and the lose tests overwrite it with 1.
json reply(std::vector<int> status, json picks, std::vector<json> pools)
{
    json r = {{"nstate", 0}, {"nstarrequire1", 1}, {"nstarrequire2", 2}, {"nstarrequire3", 3},
              {"npickarrsize", picks.size()}, {"npickarr", picks}};
    for (int i = 0; i < 3; ++i) {
        r["nstarstatus" + std::to_string(i + 1)] = status[i];
        r["nstar" + std::to_string(i + 1) + "pool"] = pools[i];
    }
    return r;
}

// A null node or one that is not a text gives "<no text>", so a wrong path fails a comparison and
// does not crash.
std::string textOf(const engine::Node* node)
{
    const auto* text = dynamic_cast<const engine::Text*>(node);
    return text != nullptr ? text->getString() : "<no text>";
}

// A battle scene whose pop-up manager shows the settlement pop-ups of a chosen record.
class SettlementNodeTest : public ::testing::Test {
protected:
    SettlementNodeTest()
    {
        engine::TouchDispatcher::instance().reset();
        UIUTIL::setAudioMgr(&world.audioMgr);
        world.scenes->gotoGameScene();
        world.harness.runFrame();
        // The battle has opened its curtain, which would take every touch.
        world.eventMgr.fireEventByIDWithoutTarget(MyEvent::GAME_TRANS::OPEN);
        // Counts the event that tells the guide the chests are done. It is registered before a
        // pop-up exists, so an event sent too early would be counted as well.
        world.eventMgr.registerEventByID(
            MyEvent::NOVICE_GUIDE::OPEN_BOX, [this](const EventTarget&, const EventArgs&) { ++openBoxEvents; }, this);
        PopMgr& pops = *world.gameMgr.getPopMgr();
        // Each factory keeps its own copy of this lambda, but all copies point to the same
        // fixture. Both pop-ups therefore count into one plazaAsks and follow connected as it is
        // at the time of the tap.
        const auto context = [this] {
            return SettlementContext{.game = world.gameMgr, .audio = &world.audioMgr,
                                     .reqGotoPlaza = [this] {
                                         ++plazaAsks;
                                         return connected;
                                     }};
        };
        pops.registerCustomPopLayer(PopDefine::GAME_SETTLEMENT_WIN, [context](const EventValue&) {
            return std::unique_ptr<engine::Node>(std::make_unique<SettlementWinNode>(context()));
        });
        pops.registerCustomPopLayer(PopDefine::GAME_SETTLEMENT_LOSE, [context](const EventValue&) {
            return std::unique_ptr<engine::Node>(std::make_unique<SettlementLoseNode>(context()));
        });
    }
    ~SettlementNodeTest() override
    {
        UIUTIL::setAudioMgr(nullptr);
        engine::TouchDispatcher::instance().reset();
    }

    // The record goes into the model before the push because the pop-up is built from it. EXPECT
    // is used since GoogleTest's ASSERT macros cannot be used in a function that returns a value;
    // the caller checks for null where it matters.
    SettlementWinNode* win(const json& record)
    {
        EXPECT_TRUE(world.gameMgr.getSettleMgr()->getDataModel()->genData(record));
        return dynamic_cast<SettlementWinNode*>(world.gameMgr.getPopMgr()->pushFrontCustomPop(PopDefine::GAME_SETTLEMENT_WIN));
    }
    // Rounds up to whole frames, so a call can run up to one frame longer than asked. These extras
    // add up over several calls, which is why the tests check a little away from the exact
    // moments.
    void advance(double seconds)
    {
        const int frames = static_cast<int>(std::ceil(seconds / kDt));
        world.harness.runFrames(frames, kDt);
    }
    // The point is the same for every tap, so whether a tap counts depends only on the state of
    // the pop-up.
    void tapScreen() { finger.tap({640.0F, 40.0F}); }
    float xOf(const engine::Node* node) const { return node->getPositionX(); }
    // The items on the reward row that are not the chest.
    std::size_t rowItems(const SettlementWinNode& node) const
    {
        std::size_t count = 0;
        for (const engine::Node* child : node.getRewardRow()->getChildren()) {
            count += engine::NodeRef<engine::Node>(const_cast<engine::Node*>(child)).get() != nullptr &&
                             UIUTIL::find(engine::NodeRef<engine::Node>(const_cast<engine::Node*>(child)), "/huodewupin") != nullptr
                         ? 1
                         : 0;
        }
        return count;
    }

    render_test::OffscreenFrame frame; // sets the resource search paths first
    battle_harness::BattleWorld world;
    engine::TouchInjector finger;
    int plazaAsks = 0;
    bool connected = true; // whether a request to the lobby goes out
    int openBoxEvents = 0;
};

TEST_F(SettlementNodeTest, StarsGoalsAndPickedGoodsAreShown)
{
    // Only the first star is lit, so one chest waits. The first pool holds goods too, but they
    // must not be in the row before that chest is opened.
    SettlementWinNode* node = win(reply({2, 0, 0}, {{{"nid", 1001}, {"nnum", 2}}, {{"nid", 1002}, {"nnum", 1}}},
                                        {{{{"nid", 1002}, {"nnum", 3}}, {{"nid", 1005}, {"nnum", 1}}}, {}, {}}));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getAllBox(), 1);
    // The flag is 1 while the entry animation plays and 2 once it is over and taps are taken.
    EXPECT_EQ(node->getPlayFlag(), 1);
    for (int i = 1; i <= 3; ++i) {
        const bool earned = i == 1;
        engine::NodeRef<engine::Node> star(node->find("/xingxing" + std::to_string(i)));
        EXPECT_EQ(UIUTIL::find(star, "/shengli_2")->isVisible(), earned) << i;
        EXPECT_EQ(UIUTIL::find(star, "/shengli_1")->isVisible(), !earned) << i;
        engine::NodeRef<engine::Node> row(node->find("/renwu" + std::to_string(i)));
        EXPECT_EQ(textOf(UIUTIL::find(row, "/rtext")),
                  world.gameMgr.getServices().configMgr.getClientProp("stars_require", i, "description")->get<std::string>());
        // The tick appears only when the row's chest has been opened. Of the three sprites, the
        // first marks a chest still to be opened, the second an opened one and the third a goal
        // that was missed.
        EXPECT_FALSE(UIUTIL::find(row, "/gou_29")->isVisible());
        EXPECT_EQ(UIUTIL::find(row, "/Node_7/Sprite_1")->isVisible(), earned);
        EXPECT_FALSE(UIUTIL::find(row, "/Node_7/Sprite_2")->isVisible());
        EXPECT_EQ(UIUTIL::find(row, "/Node_7/Sprite_3")->isVisible(), !earned);
    }
    ASSERT_EQ(node->getRewardItems().size(), 2u);
    // Two centred items stand half their distance to each side of zero, so the first must be at
    // minus w / 2.
    const float w = node->getRewardItems()[1].item->getPositionX() - node->getRewardItems()[0].item->getPositionX();
    EXPECT_FLOAT_EQ(node->getRewardItems()[0].item->getPositionX(), -w / 2.0F) << "the row is centred";
    EXPECT_EQ(textOf(UIUTIL::find(node->getRewardItems()[0].item, "/huodewupin/txt")), "x2");
    EXPECT_EQ(node->getRewardRow()->getLocalZOrder(), 99);
    EXPECT_EQ(world.audioMgr.getQueuedSounds().size(), 1u) << "the win sound";
    // The guide's anchors: the reward row and the third goal row.
    EXPECT_EQ(node->getUIPos(1), node->getRewardRow()->getParent()->convertToWorldSpace(node->getRewardRow()->getPosition()));
    EXPECT_TRUE(node->getUIPos(2).has_value());
    // Only anchors 1 and 2 exist; another number gives an empty optional and not a default
    // position.
    EXPECT_FALSE(node->getUIPos(3).has_value());
}

// Two lit stars: one tap, two chests 3 s apart, the rewards merged into the row, a last tap.
TEST_F(SettlementNodeTest, ChestSequenceFliesMergesAndRelaysTheRow)
{
    // The first chest brings one new item, 1005, and 3 more of 1002; the second brings only 1001,
    // which is in the row already. The row must end with 1001 x3, 1002 x4 and 1005 x1.
    SettlementWinNode* node = win(reply({2, 1, 0}, {{{"nid", 1001}, {"nnum", 2}}, {{"nid", 1002}, {"nnum", 1}}},
                                        {{{{"nid", 1005}, {"nnum", 1}}, {{"nid", 1002}, {"nnum", 3}}},
                                         {{{"nid", 1001}, {"nnum", 1}}},
                                         {}}));
    ASSERT_NE(node, nullptr);
    tapScreen();
    EXPECT_EQ(node->getCurGetBox(), 0) << "taps during the entry animation are not taken";
    advance(kEntry + 0.1);
    ASSERT_EQ(node->getPlayFlag(), 2);
    // Neighbours in the row are one item width plus a gap of 10 apart, so taking off the 10 leaves
    // the width w used in the position checks below.
    const float step = node->getRewardItems()[1].item->getPositionX() - node->getRewardItems()[0].item->getPositionX();
    const float w = step - 10.0F;

    tapScreen();
    ASSERT_EQ(node->getCurGetBox(), 1);
    EXPECT_TRUE(node->isOpening());
    engine::NodeRef<engine::Node> row1(node->find("/renwu1"));
    EXPECT_FALSE(UIUTIL::find(row1, "/Node_7/Sprite_1")->isVisible());
    EXPECT_TRUE(UIUTIL::find(row1, "/Node_7/Sprite_2")->isVisible());
    EXPECT_TRUE(UIUTIL::find(row1, "/gou_29")->isVisible());
    // Bookkeeping at once: 1002 merges into its entry, 1005 is a new entry.
    const std::vector<SettlementWinNode::RewardEntry>& entries = node->getRewardItems();
    // entries refers to the pop-up's own list, so the checks further down see later changes
    // without fetching it again.
    ASSERT_EQ(entries.size(), 3u);
    // The count is 1 + 3 = 4 right after the tap, long before the label shows it.
    EXPECT_EQ(entries[1].nnum, 4);
    EXPECT_EQ(entries[2].nid, 1005);
    engine::NodeRef<engine::Node> fresh = entries[2].item;
    EXPECT_FLOAT_EQ(fresh->getScale(), 0.0F);
    // The goods that merge fly as a separate copy, so for a while the row holds 2 + 1 + 1 items
    // though the list has three entries.
    EXPECT_EQ(rowItems(*node), 4u) << "two row items, a merge copy and the new item";

    advance(0.5);
    tapScreen(); // ignored while the chest opens
    EXPECT_EQ(node->getCurGetBox(), 1);
    EXPECT_EQ(fresh->getPosition(), (engine::Vec2{0.0F, 0.0F})) << "nothing moves before 0.8 s";
    advance(0.55); // 1.05 s: flown out, goods already in the row first
    EXPECT_FLOAT_EQ(fresh->getScale(), 1.1F);
    // Two items fly out, 30 + w apart and centred, which puts them at minus and plus half of that.
    // The merging copy takes the first place, so the new item is on the right.
    EXPECT_FLOAT_EQ(fresh->getPositionX(), 0.5F * (30.0F + w));
    EXPECT_FLOAT_EQ(fresh->getPositionY(), 150.0F);
    EXPECT_EQ(textOf(UIUTIL::find(entries[1].item, "/huodewupin/txt")), "x1") << "the count changes after the move";

    advance(1.2); // 2.25 s: laid out again over three entries, the merge copy gone
    for (std::size_t k = 0; k < 3; ++k) {
        // Three entries centred on zero: k = 0, 1, 2 gives -(10 + w), 0 and 10 + w.
        EXPECT_FLOAT_EQ(entries[k].item->getPositionX(), (static_cast<float>(k) - 1.0F) * (10.0F + w)) << k;
        EXPECT_FLOAT_EQ(entries[k].item->getScale(), 1.0F) << k;
    }
    EXPECT_EQ(textOf(UIUTIL::find(entries[1].item, "/huodewupin/txt")), "x4");
    EXPECT_EQ(rowItems(*node), 3u);
    // One chest is still to come, so the closing hint must not be shown yet.
    EXPECT_NE(textOf(node->find("/di/Text_1")), DEFINE::res::settlement::Tips);

    // 2.25 + 0.8 passes the 3 seconds between chests, so the second one starts without another
    // tap.
    advance(0.8); // 3.05 s: the second chest opens by itself and is the last
    EXPECT_EQ(node->getCurGetBox(), 2);
    EXPECT_EQ(textOf(node->find("/di/Text_1")), DEFINE::res::settlement::Tips);
    EXPECT_EQ(openBoxEvents, 0);
    // At about 6.05 s the second chest, begun at 3 s, is finished. The event comes once for the
    // whole sequence and only after the last chest, not once per chest.
    advance(3.0);
    EXPECT_FALSE(node->isOpening());
    EXPECT_EQ(openBoxEvents, 1);
    // The second chest adds 1 to the 2 pieces of item 1001 picked in the stage.
    EXPECT_EQ(entries[0].nnum, 3);
    EXPECT_EQ(entries.size(), 3u) << "a chest of goods already in the row adds no entry";
    EXPECT_EQ(plazaAsks, 0);

    tapScreen();
    tapScreen();
    EXPECT_EQ(plazaAsks, 1) << "the last tap asks for the lobby once";
    EXPECT_EQ(node->getCurGetBox(), 2) << "a chest is opened once";
}

TEST_F(SettlementNodeTest, NoLitStarFirstTapAsksForTheLobby)
{
    SettlementWinNode* node = win(reply({0, 0, 0}, json::array(), {{}, {}, {}}));
    const std::string bottom = textOf(node->find("/di/Text_1"));
    // Taps are dropped until the entry animation is over, so the test waits a little longer than
    // its 0.6 s.
    advance(kEntry + 0.1);
    tapScreen();
    EXPECT_EQ(plazaAsks, 1);
    // Without a lit star there is no chest sequence, so the guide's event must stay silent and the
    // bottom text unchanged.
    EXPECT_EQ(openBoxEvents, 0);
    EXPECT_EQ(textOf(node->find("/di/Text_1")), bottom);
    EXPECT_FALSE(node->find<engine::Widget>("/di/Panel_Click")->isTouchEnabled()) << "the panel stays off";
}

TEST_F(SettlementNodeTest, LosePopUpListsThePicksAndAsksForTheLobbyOnce)
{
    json record = reply({0, 0, 0}, {{{"nid", 1001}, {"nnum", 2}}, {{"nid", 1003}, {"nnum", 7}}}, {{}, {}, {}});
    record["nstate"] = 1;
    ASSERT_TRUE(world.gameMgr.getSettleMgr()->getDataModel()->genData(record));
    auto* lose = dynamic_cast<SettlementLoseNode*>(
        world.gameMgr.getPopMgr()->pushFrontCustomPop(PopDefine::GAME_SETTLEMENT_LOSE));
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(lose->find("/di/wuping/ListView_2"), nullptr);
    // One child for each of the two picks and nothing else, since the list view is no longer under
    // this node.
    EXPECT_EQ(lose->find("/di/wuping")->getChildrenCount(), 2u);
    // Unlike the win pop-up this one takes a tap at once. The second tap must be ignored because
    // the request has gone out.
    tapScreen(); // also while the entry animation plays
    tapScreen();
    EXPECT_EQ(plazaAsks, 1);
}

TEST_F(SettlementNodeTest, ATapWhoseRequestNeverWentOutCanBeTappedAgain)
{
    connected = false;
    SettlementWinNode* node = win(reply({0, 0, 0}, json::array(), {{}, {}, {}}));
    advance(kEntry + 0.1);
    tapScreen();
    EXPECT_EQ(plazaAsks, 1);
    // A request that did not go out must switch the panel on again, or the player would be stuck
    // on this screen.
    EXPECT_TRUE(node->find<engine::Widget>("/di/Panel_Click")->isTouchEnabled()) << "the panel takes the next tap";
    connected = true;
    // The first of these taps goes out and brings the count to 2; the second finds the panel off
    // and adds nothing.
    tapScreen();
    tapScreen();
    EXPECT_EQ(plazaAsks, 2);
    EXPECT_EQ(openBoxEvents, 0);

    // The win pop-up is removed first so the taps below can only reach the lose pop-up, and the
    // counter starts again from zero. node must not be used after this.
    world.gameMgr.getPopMgr()->popCustomPop(node);
    plazaAsks = 0;
    connected = false;
    json record = reply({0, 0, 0}, json::array(), {{}, {}, {}});
    record["nstate"] = 1;
    ASSERT_TRUE(world.gameMgr.getSettleMgr()->getDataModel()->genData(record));
    ASSERT_NE(world.gameMgr.getPopMgr()->pushFrontCustomPop(PopDefine::GAME_SETTLEMENT_LOSE), nullptr);
    tapScreen();
    connected = true;
    // One failed ask before and one sent now make 2, and the third tap adds none.
    tapScreen();
    tapScreen();
    EXPECT_EQ(plazaAsks, 2) << "the lose pop-up asks again once";
}

// The win pop-up after its first chest, drawn with the software renderer.
TEST_F(SettlementNodeTest, WinPopUpLooksLikeAScoreScreen)
{
    SettlementWinNode* node = win(reply({1, 1, 0}, {{{"nid", 1}, {"nnum", 20}}, {{"nid", 2}, {"nnum", 300}}},
                                        {{{{"nid", 2}, {"nnum", 100}}}, {{{"nid", 3}, {"nnum", 1}}}, {}}));
    ASSERT_NE(node, nullptr);
    advance(kEntry + 0.1);
    tapScreen();
    // 2.5 s after the tap lies between two steps: the first chest's goods are laid out by 2.25 s
    // and the second chest does not start before 3 s. The row is therefore at rest in the picture.
    advance(2.5);
    frame.render(*world.harness.director().getRunningScene(), "settlement_win");
    // Two gold stars, one grey; the panel dark blue-grey; the goods row in the lower half.
    EXPECT_GT(frame.at(540, 520).r, 200) << "star 1 is lit";
    EXPECT_GT(frame.at(640, 540).r, 200) << "star 2 is lit";
    EXPECT_LT(frame.at(740, 520).r, 200) << "star 3 is not";
    EXPECT_TRUE(near(frame.at(20, 400), 7, 11, 15, 14)) << "the backdrop darkens the battle (left of the panel, below the HUD)";
}

// The lose pop-up with two picked goods, drawn with the software renderer.
TEST_F(SettlementNodeTest, LosePopUpLooksLikeARowOfPicks)
{
    json record = reply({0, 0, 0}, {{{"nid", 1}, {"nnum", 20}}, {{"nid", 2}, {"nnum", 300}}}, {{}, {}, {}});
    record["nstate"] = 1;
    ASSERT_TRUE(world.gameMgr.getSettleMgr()->getDataModel()->genData(record));
    ASSERT_NE(world.gameMgr.getPopMgr()->pushFrontCustomPop(PopDefine::GAME_SETTLEMENT_LOSE), nullptr);
    // One second is given for the entry animation, so the pixels are taken from the settled
    // layout.
    advance(1.0);
    frame.render(*world.harness.director().getRunningScene(), "settlement_lose");
    EXPECT_TRUE(near(frame.at(20, 400), 7, 11, 15, 14)) << "the backdrop darkens the battle";
    // The expected colours are the art's own values with a tolerance as the last argument, so new
    // art for the panel, title or picture needs new numbers here.
    EXPECT_TRUE(near(frame.at(400, 300), 0x2f, 0x3e, 0x4d, 20)) << "the panel";
    EXPECT_TRUE(near(frame.at(617, 497), 0xec, 0x70, 0x63, 40)) << "the red title";
    EXPECT_TRUE(near(frame.at(575, 345), 0x6c, 0xaf, 0xdc, 40)) << "the first pick's picture, left of the centre";
}

} // namespace
