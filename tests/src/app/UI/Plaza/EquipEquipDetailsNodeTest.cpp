// The war-prop view of the equipment details pop-up: name, description and count, the timed
// batches with their time left, the use request with its flag, the error and purchase
// pop-ups it opens, closing on the war-prop reply, and how it looks.
#include "src/app/PlazaManager/PlazaFixture.h"

#include "app/Common/UIUTIL.h"
#include "app/Define/Language.h"
#include "app/EventMgr/MyEvent.h"
#include "app/PlazaManager/PacketModel.h"
#include "app/UI/Plaza/EquipEquipDetailsNode.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/ResourceProvider.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

std::string textOf(const engine::Node* node)
{
    const auto* text = dynamic_cast<const engine::Text*>(node);
    if (text != nullptr) {
        return text->getString();
    }
    const auto* label = dynamic_cast<const engine::Label*>(node);
    return label != nullptr ? label->getString() : "<no text>";
}

class EquipEquipDetailsNodeTest : public plaza_test::PlazaFixture {
protected:
    EquipEquipDetailsNodeTest()
    {
        engine::TouchDispatcher::instance().reset();
        engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
        UIUTIL::setAudioMgr(&world.audioMgr);
        scene = world.harness.startScene();
        world.eventMgr.registerEventByID(
            MyEvent::HALL_EQUIP_EVENT::EQUIP_LAYER_CLOSE,
            [this](const EventTarget&, const EventArgs& args) {
                closedRows.push_back(args.size() > 0 ? args.opt<json>(0).value_or(json()) : json());
            },
            this);
        world.eventMgr.registerEventByID(
            MyEvent::NOVICE_GUIDE::OPEN_WEAPON, [this](const EventTarget&, const EventArgs&) { ++opened; }, this);
    }
    ~EquipEquipDetailsNodeTest() override
    {
        // A pop-up still open tells its listeners as the scenes go, after this fixture's members.
        world.eventMgr.unregisterEventByID(MyEvent::HALL_EQUIP_EVENT::EQUIP_LAYER_CLOSE, this);
        world.eventMgr.unregisterEventByID(MyEvent::NOVICE_GUIDE::OPEN_WEAPON, this);
        UIUTIL::setAudioMgr(nullptr);
        engine::TouchDispatcher::instance().reset();
    }

    PacketModel& bag() { return *world.plazaMgr.getContainerMgr()->getModel(); }
    // War-prop batches {id, count, validity} received now, and the diamonds owned.
    void fill(const std::vector<std::array<std::int64_t, 3>>& batches, std::int64_t diamonds = 0)
    {
        json props = json::array();
        for (const auto& b : batches) {
            props.push_back({{"nid", b[0]}, {"ncounter", b[1]}, {"nvalidsec", b[2]}});
        }
        bag().setPacketData({{"ndiamond", diamonds}, {"nwarpropcount", batches.size()}, {"data3", props}});
    }
    static json row(std::int64_t id)
    {
        const ConfigTable* rows = scene_testing::sharedConfig().getClientTable("item");
        return rows != nullptr && rows->contains(id) ? rows->at(id) : json::object();
    }
    EquipEquipDetailsNode& open(std::int64_t id)
    {
        EquipEquipDetailsNode::Popups popups{
            .equipTips = [this](engine::Node&, const json& result, int kind) { tips.push_back({result, kind}); },
            .equipPay = [this](engine::Node&, const json& prop) { pays.push_back(prop); }};
        details = scene->addChild(EquipEquipDetailsNode::create(
                                      PlazaUiContext{.plaza = &world.plazaMgr,
                                                     .config = &scene_testing::sharedConfig(),
                                                     .events = &world.eventMgr,
                                                     .audio = &world.audioMgr,
                                                     .isConnected = {},
                                                     .sendEnterStageReq = {}},
                                      row(id), EquipEquipDetailsNode::PROP, std::move(popups)),
                                  10);
        world.harness.runFrames(20);
        return *details.get();
    }
    void tap(const engine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        finger.tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
        world.harness.runFrame();
    }
    bool stillOpen() const { return details.get() != nullptr; }
    std::vector<std::pair<std::string, std::string>> batchRows() const
    {
        std::vector<std::pair<std::string, std::string>> rows;
        auto* list = details->find<engine::ListView>("/bg/propPanel/limitImg/batchList");
        for (engine::Node* item : list->getItems()) {
            rows.emplace_back(textOf(item->getChildByName("time")), textOf(item->getChildByName("count")));
        }
        return rows;
    }

    engine::Scene* scene = nullptr;
    engine::NodeRef<EquipEquipDetailsNode> details;
    engine::TouchInjector finger;
    std::vector<std::pair<json, int>> tips;
    std::vector<json> pays;
    std::vector<json> closedRows;
    int opened = 0;
};

TEST_F(EquipEquipDetailsNodeTest, LongTimeShowsEveryUnitThatIsNotZero)
{
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "已到期"}, {-1, "已到期"}, {59, "59秒"}, {86400 + 3600 + 60 + 1, "1天1时1分1秒"}, {86400 + 1, "1天1秒"},
        {3600 * 5 + 7, "5时7秒"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(EquipEquipDetailsNode::formatLongTime(seconds), text) << seconds;
    }
}

TEST_F(EquipEquipDetailsNodeTest, ATimedPropListsEachBatchWithItsTimeLeftAndUsesWithTheFlag)
{
    connect();
    fill({{3001, 2, 3600}, {3001, 3, 90}, {3001, 1, 30}}, 250);
    world.clockSeconds += 60;
    EquipEquipDetailsNode& view = open(3001);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(textOf(view.find("/bg/propPanel/propName")), "手雷（体验）");
    EXPECT_EQ(textOf(view.find("/bg/propPanel/propDesc")), row(3001).value("description", std::string("?")));
    EXPECT_EQ(textOf(view.find("/bg/countText")), "x6");
    EXPECT_FALSE(view.find("/bg/nameTitle")->isVisible());
    EXPECT_TRUE(view.find("/bg/trialNode")->isVisible());
    EXPECT_TRUE(view.find("/bg/trialNode/trialMark")->isVisible());
    EXPECT_FALSE(view.find("/bg/trialNode/timeBg")->isVisible());
    EXPECT_TRUE(view.find("/bg/propPanel/limitImg")->isVisible());
    const std::vector<std::pair<std::string, std::string>> expected{
        {"59分", "2个"}, {"30秒", "3个"}, {"已到期", "1个"}};
    EXPECT_EQ(batchRows(), expected);
    EXPECT_FALSE(view.find<engine::ListView>("/bg/propPanel/limitImg/batchList")->isScrollBarEnabled());
    // No buy button for a timed prop; the strip shows the diamonds alone.
    EXPECT_FALSE(view.find("/bg/rightBtn")->isVisible());
    EXPECT_FALSE(view.find("/bg/moneyNode/coinText")->isVisible());
    EXPECT_EQ(textOf(view.find("/bg/moneyNode/materialText")), "250");

    tap(view.find("/bg/useBtn"));
    const std::vector<json> requests = sent("GS_PLAZA_EQUIP_REQ_SET_WAR_PROP");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].value("npropid", 0), 3001);
    EXPECT_EQ(requests[0].value("ntimelimit", -1), 1);
    // Open until the server's war-prop reply comes, which closes it.
    EXPECT_TRUE(stillOpen());
    EXPECT_TRUE(closedRows.empty());
    receive("GS_PLAZA_EQUIP_ACK_SET_WAR_PROP", {{"nwarpropid", 3001}, {"nwarpropnum", 6}});
    world.harness.runFrame();
    EXPECT_FALSE(stillOpen());
    ASSERT_EQ(closedRows.size(), 1U);
    EXPECT_EQ(closedRows[0].value("id", 0), 3001);
}

TEST_F(EquipEquipDetailsNodeTest, APropThatNeverExpiresUsesWithoutTheFlagAndOffersTheBuyButton)
{
    connect();
    fill({{3000, 4, 0}});
    EquipEquipDetailsNode& view = open(3000);
    EXPECT_EQ(textOf(view.find("/bg/countText")), "x4");
    EXPECT_FALSE(view.find("/bg/trialNode")->isVisible());
    EXPECT_FALSE(view.find("/bg/propPanel/limitImg")->isVisible());
    EXPECT_TRUE(view.find("/bg/useBtn")->isVisible());
    EXPECT_TRUE(view.find("/bg/rightBtn")->isVisible());
    EXPECT_EQ(view.find("/bg/useBtn")->getPosition(), view.find("/bg/leftBtn")->getPosition());
    tap(view.find("/bg/rightBtn"));
    ASSERT_EQ(pays.size(), 1U);
    EXPECT_EQ(pays[0].value("id", 0), 3000);
    tap(view.find("/bg/useBtn"));
    const std::vector<json> requests = sent("GS_PLAZA_EQUIP_REQ_SET_WAR_PROP");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].value("ntimelimit", -1), 0);
    EXPECT_TRUE(tips.empty());
}

TEST_F(EquipEquipDetailsNodeTest, NothingHeldShowsXZeroAndTheErrorInsteadOfARequest)
{
    connect();
    EquipEquipDetailsNode& view = open(3000);
    EXPECT_EQ(textOf(view.find("/bg/countText")), "x0");
    tap(view.find("/bg/useBtn"));
    ASSERT_EQ(tips.size(), 1U);
    EXPECT_EQ(tips[0].first.value("nres", 0), 1);
    EXPECT_EQ(tips[0].second, EquipEquipDetailsNode::kPropTipsKind);
    EXPECT_EQ(Language::tip(tips[0].second, 1).value_or(""), "道具不足，请先购买");
    EXPECT_TRUE(sent("GS_PLAZA_EQUIP_REQ_SET_WAR_PROP").empty());
    // The close button removes it and tells the listeners.
    tap(view.find("/bg/closeBtn"));
    EXPECT_FALSE(stillOpen());
    EXPECT_EQ(closedRows.size(), 1U);
}

TEST_F(EquipEquipDetailsNodeTest, LooksLikeAPropPopUp)
{
    render_test::OffscreenFrame frame;
    fill({{3001, 2, 3600 * 5}, {3001, 1, 600}}, 1200);
    open(3001);
    world.harness.runFrames(20);
    frame.render(*scene, "equip_prop_details");
    EXPECT_GT(frame.at(640, 588).r, 150) << "the gold title";
    EXPECT_GT(frame.at(585, 170).g, 150) << "the green use button";
    EXPECT_LT(frame.at(40, 40).r + frame.at(40, 40).g + frame.at(40, 40).b, 120) << "the dark backdrop";
}

} // namespace
