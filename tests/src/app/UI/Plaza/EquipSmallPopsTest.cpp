// The small pop-ups of the equipment screens: the error pop-up's texts by operation and code,
// the result pop-up of a merge, a weapon unlock and a hero unlock, the purchase pop-up of a war
// prop with the shop's goods, and how they look.
#include "src/app/PlazaManager/PlazaFixture.h"

#include "app/Common/UIUTIL.h"
#include "app/EventMgr/MyEvent.h"
#include "app/PlazaManager/PacketModel.h"
#include "app/PlazaManager/MallModel.h"
#include "app/ResMgr/ResMgr.h"
#include "app/UI/Plaza/EquipItemNode.h"
#include "app/UI/Plaza/EquipPayNode.h"
#include "app/UI/Plaza/EquipSucceNode.h"
#include "app/UI/Plaza/EquipTips.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Returns "<no text>" both for a null node and for a node that isn't an engine::Text, since
// dynamic_cast gives null in either case. A wrong path thus fails a comparison with a readable
// value and stays distinct from a label that exists but is empty.
std::string textOf(const engine::Node* node)
{
    const auto* text = dynamic_cast<const engine::Text*>(node);
    return text != nullptr ? text->getString() : "<no text>";
}

// Each test gets a fresh fixture: a started scene, a touch injector, and a ResMgr whose download
// requests are only recorded. Pop-ups are made with context(), put on the scene with show(),
// driven with tap() and read back through the path helpers.
class EquipSmallPopsTest : public plaza_test::PlazaFixture {
protected:
    EquipSmallPopsTest()
    {
        // The dispatcher and the resource provider are process-wide singletons, so touch state
        // left by an earlier test is cleared first and the search paths are set before the scene
        // starts.
        engine::TouchDispatcher::instance().reset();
        engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
        UIUTIL::setAudioMgr(&world.audioMgr);
        scene = world.harness.startScene();
        // Registered before any pop-up exists, because the event is raised while a result pop-up
        // is being made and a later listener would miss it. The last argument is the key under
        // which the destructor unregisters.
        world.eventMgr.registerEventByID(
            MyEvent::NOVICE_GUIDE::CLOSE_COMPOSE, [this](const EventTarget&, const EventArgs&) { ++composeClosed; }, this);
    }
    ~EquipSmallPopsTest() override
    {
        // The lambda holds this, so it has to go before the fixture does. The destructor body runs
        // while the members and the base's world are still alive.
        world.eventMgr.unregisterEventByID(MyEvent::NOVICE_GUIDE::CLOSE_COMPOSE, this);
        UIUTIL::setAudioMgr(nullptr);
        engine::TouchDispatcher::instance().reset();
    }

    // The context only borrows: each pointer refers to a member of the fixture or to the shared
    // config, so a pop-up must not outlive the test. Both callbacks are left empty.
    PlazaUiContext context()
    {
        return PlazaUiContext{.plaza = &world.plazaMgr,
                              .config = &scene_testing::sharedConfig(),
                              .events = &world.eventMgr,
                              .audio = &world.audioMgr,
                              .res = &res,
                              .isConnected = {},
                              .sendEnterStageReq = {}};
    }
    // Shop offers {offer id, goods id, diamond price}, each with picture 9000 + offer id.
    void fillShop(const std::vector<std::array<int, 3>>& offers)
    {
        json goods = json::array();
        for (const auto& o : offers) {
            // The offer id is worked into the name, the gift text and the picture so that a shown
            // entry reveals its offer: offer 11 reads "手雷x11" and "送11个" and asks for picture
            // 9011.
            goods.push_back({{"utagid", 1},
                             {"nrid", o[0]},
                             {"ngoodsid", o[1]},
                             {"npicid", 9000 + o[0]},
                             {"sztitle", "手雷x" + std::to_string(o[0])},
                             {"szdes", "送" + std::to_string(o[0]) + "个"},
                             {"btquality", 1},
                             {"btpricetype", MALL_PRICETYPE::MALL_PRICETYPE_DIAMONDS},
                             {"npricenums", o[2]},
                             {"ngivegoodsid", json::array()},
                             {"ngivegoodsnum", json::array()}});
        }
        world.plazaMgr.getMallMgr()->getModel()->genGoodsList(
            {{"utagcount", 1},
             {"ugoodscount", goods.size()},
             {"data1", json::array({{{"uid", 1}, {"usortid", 1}, {"szname", "道具"}}})},
             {"data2", goods}});
    }
    // Gives name, price and gift text for each entry in list order. The list must exist, as its
    // pointer is used unchecked, while a missing label only yields "<no text>".
    std::vector<std::array<std::string, 3>> payEntries(const EquipPayNode& pay) const
    {
        std::vector<std::array<std::string, 3>> entries;
        for (engine::Node* entry : pay.find<engine::ListView>("/Node_31/ListView_1")->getItems()) {
            const engine::Node* item = entry->getChildByName("payItem");
            const auto text = [&](const char* name) {
                return textOf(item->getChildByName("daojudikuang_1")->getChildByName(name));
            };
            entries.push_back({text("Text_Name"), text("Text_price"), text("Text_give")});
        }
        return entries;
    }
    // An entry index past the end throws from at() rather than reading beyond the list.
    engine::Node* payPart(const EquipPayNode& pay, std::size_t entry, const char* name) const
    {
        engine::Node* item = pay.find<engine::ListView>("/Node_31/ListView_1")->getItems().at(entry)->getChildByName("payItem");
        return item->getChildByName("daojudikuang_1")->getChildByName(name);
    }
    PacketModel& bag() { return *world.plazaMgr.getContainerMgr()->getModel(); }
    template <typename T>
    T& show(std::unique_ptr<T> node)
    {
        // Ownership passes to the scene, so the returned reference is good only until the pop-up
        // is removed. Tests that close one hold a NodeRef beside it and ask that instead.
        T& shown = *scene->addChild(std::move(node), 10);
        world.harness.runFrames(20);
        return shown;
    }
    // A negative x, as in the default, means the middle of the node; otherwise the given world
    // point is used and the node only has to be non-null. The assertion leaves this helper alone,
    // so the calling test goes on after a failure.
    void tap(const engine::Node* node, engine::Vec2 at = {-1, -1})
    {
        ASSERT_NE(node, nullptr);
        if (at.x < 0) {
            // Half the content size is the middle in the node's own coordinates, which must be
            // turned into world coordinates because the finger works in those.
            at = node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2});
        }
        finger.tap(at);
        world.harness.runFrame();
    }
    bool inScene(const engine::Node& node) const { return node.getParent() == scene; }
    // Reads label and value of the first row, then of the second. A missing and a hidden label
    // both give "-", so expectations describe what a player sees, not how the row was suppressed.
    static std::vector<std::string> shownTexts(const EquipSucceNode& node)
    {
        std::vector<std::string> texts;
        for (const char* path : {"/bg/Text_7", "/bg/num1Text", "/bg/Text_7_0", "/bg/num2Text"}) {
            const engine::Node* text = node.find(path);
            texts.push_back(text != nullptr && text->isVisible() ? textOf(text) : "-");
        }
        return texts;
    }

    engine::Scene* scene = nullptr;
    engine::TouchInjector finger;
    int composeClosed = 0;
    // Must stay declared above res: members are built in order and destroyed in reverse, so the
    // list outlives the manager whose callback appends to it.
    std::vector<std::string> downloads;
    // Requests are noted by file name and nothing is fetched. A test delivers a picture itself by
    // calling onLoaded with a local file.
    ResMgr res{scene_testing::sharedConfig(),
               ResMgr::DownloadRequest([this](const std::string& file, const std::string&, bool, const std::string&) {
                   downloads.push_back(file);
               })};
};

TEST_F(EquipSmallPopsTest, TipsShowTheTextOfTheOperationsResultCode)
{
    // The same code means different things per operation: 1 is too little gold for UPDATE but too
    // few props for PROP, and the system error is 7 for UPDATE and 8 for UNLOCK.
    const struct {
        int kind;
        int code;
        const char* text;
    } cases[] = {
        {EquipTips::UPDATE, 1, "金币不足"},
        {EquipTips::UPDATE, 7, "系统错误"},
        {EquipTips::COMPOSE, 3, "已经是最高品质，无法再合成"},
        {EquipTips::UNLOCK, 4, "钻石不足"},
        {EquipTips::UNLOCK, 8, "系统错误"},
        {EquipTips::HEROUNLOCK, 3, "英雄id出错"},
        {EquipTips::PROP, 1, "道具不足，请先购买"},
    };
    for (const auto& c : cases) {
        // The pop-up is never added to the scene, so its text has to be in place as soon as create
        // returns.
        auto tips = EquipTips::create(context(), json{{"nres", c.code}, {"nuniqueid", 7}}, c.kind);
        EXPECT_EQ(textOf(tips->find("/TipBg/TipText")), c.text) << c.kind << "/" << c.code;
        EXPECT_EQ(tips->getText(), c.text);
    }
}

TEST_F(EquipSmallPopsTest, TipsWithoutATextShowNothingAndSayWhy)
{
    // The log may already hold such lines, so the check is on the difference: one for the unknown
    // code 40 and one for the reply with no nres at all.
    const std::size_t before = world.harness.log().count("EquipTips:");
    auto unknownCode = EquipTips::create(context(), json{{"nres", 40}}, EquipTips::COMPOSE);
    EXPECT_EQ(textOf(unknownCode->find("/TipBg/TipText")), "");
    auto noCode = EquipTips::create(context(), json{{"nuniqueid", 3}}, EquipTips::UPDATE);
    EXPECT_EQ(textOf(noCode->find("/TipBg/TipText")), "");
    EXPECT_EQ(world.harness.log().count("EquipTips:"), before + 2);
}

TEST_F(EquipSmallPopsTest, TipsCloseFromEitherButtonWithTheButtonSound)
{
    for (const char* button : {"/TipBg/sureBtn", "/TipBg/Btn_close"}) {
        EquipTips& tips = show(EquipTips::create(context(), json{{"nres", 2}}, EquipTips::UNLOCK));
        // Becomes null once the pop-up is destroyed, which makes the closing testable without
        // touching the dangling tips reference.
        const engine::NodeRef<EquipTips> ref(&tips);
        world.audioMgr.onUpdate(0.0);
        const engine::Node* target = tips.find(button);
        ASSERT_NE(target, nullptr);
        const engine::Vec2 at =
            target->convertToWorldSpace({target->getContentSize().width / 2, target->getContentSize().height / 2});
        finger.down(at);
        // Checked between finger down and finger up, so the sound has to come from the press, not
        // from the release that closes the pop-up.
        EXPECT_FALSE(world.audioMgr.getQueuedSounds().empty()) << button;
        finger.up(at);
        world.harness.runFrame();
        EXPECT_EQ(ref.get(), nullptr) << button;
    }
}

TEST_F(EquipSmallPopsTest, AWeaponUnlockShowsTheWeaponsCellAndTwoAttributesWithAPlus)
{
    bag().setPacketData({{"nguncount", 1}, {"data1", json::array({{{"nid", 5104}, {"nuniqueid", 41}, {"nlevel", 3}}})}});
    // Looked up by the unique id 41, not by the config id 5104, and asserted because it is
    // dereferenced next.
    const std::shared_ptr<WeaponRecord> weapon = bag().getGunData(41);
    ASSERT_NE(weapon, nullptr);
    EquipSucceNode& result = show(EquipSucceNode::create(context(), *weapon));
    EXPECT_EQ(composeClosed, 1);
    auto* cell = dynamic_cast<EquipItemNode*>(result.find("/bg/Node_1/itemCell"));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getKind(), EquipItemNode::GUN);
    EXPECT_EQ(cell->getRow().value("id", 0), 5104);
    EXPECT_EQ(cell->getRow().value("nuniqueid", 0), 41);
    EXPECT_FLOAT_EQ(cell->getScaleX(), 0.7F);
    EXPECT_EQ(cell->getPosition(), engine::Vec2(0, 0));
    // Damage 150 and 50 a level over the first; the sniper's range from the server row.
    const std::vector<std::string> expected{"伤   害", "+250", "瞄准距离", "+" + std::to_string(
        scene_testing::sharedConfig().getServerTable("item_weapon")->at(5104).value("range", 0))};
    // At level 3 the damage is 150 + 2 * 50 = 250. The range is read from the table, so a change
    // of that row doesn't break the test.
    EXPECT_EQ(shownTexts(result), expected);

    // A tap anywhere closes it, the guide hearing of it only at creation.
    const engine::NodeRef<EquipSucceNode> ref(&result);
    // The point is given outright, so the scene serves only as a non-null node here. After this
    // tap result must not be used.
    tap(scene, {100, 100});
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(composeClosed, 1);
}

TEST_F(EquipSmallPopsTest, AMergeShowsTheNewPieceAsAnEquipmentCell)
{
    bag().setPacketData({{"nequipcount", 1},
                         {"data2", json::array({{{"nid", 6221}, {"nuniqueid", 77}, {"nlevel", 2}, {"nquelity", 2}}})}});
    // A merge is built from the reply's JSON instead of a record. The reply and the bag name the
    // same piece, 6221 with unique id 77.
    EquipSucceNode& result =
        show(EquipSucceNode::create(context(), json{{"nres", 0}, {"ncfgid", 6221}, {"nuniqueid", 77}, {"nlevel", 2}}));
    EXPECT_EQ(composeClosed, 1);
    auto* cell = dynamic_cast<EquipItemNode*>(result.find("/bg/Node_1/itemCell"));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getKind(), EquipItemNode::EQUIP);
    EXPECT_EQ(cell->getRow().value("id", 0), 6221);
    // hp 279 and 101 for the second level; the one attribute fills the first row alone.
    const std::vector<std::string> expected{"生   命", "+380", "-", "-"};
    // 279 + 101 = 380 at level 2, and the unused second row reads "-" twice.
    EXPECT_EQ(shownTexts(result), expected);
}

TEST_F(EquipSmallPopsTest, AHeroUnlockShowsTheHeroTheSkillIconAndItsDescriptionWithoutAttributes)
{
    HeroRecord hero;
    hero.nid = 1004;
    hero.nuniqueid = 9;
    EquipSucceNode& result = show(EquipSucceNode::create(context(), hero));
    EXPECT_EQ(composeClosed, 1);
    EXPECT_EQ(result.find("/bg/Node_1/itemCell"), nullptr);
    const engine::Node* icon = result.find("/bg/Node_1/heroIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getPosition(), engine::Vec2(0, 20));
    EXPECT_FLOAT_EQ(icon->getScaleX(), 0.8F);
    const engine::Node* skill = result.find("/bg/Node_1/skillIcon");
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->getPosition(), engine::Vec2(-40, -95));
    EXPECT_FLOAT_EQ(skill->getScaleX(), 0.36F);
    const json& skillRow = scene_testing::sharedConfig().getClientTable("skill_active")->at(10104);
    // The description takes the place of the first row's value, and the label before it and the
    // whole second row are not shown.
    const std::vector<std::string> expected{"-", skillRow.value("description", std::string("?")), "-", "-"};
    EXPECT_EQ(shownTexts(result), expected);
}

TEST_F(EquipSmallPopsTest, ThePurchasePopUpListsTheGoodsThatSellThePropAndBuysThem)
{
    connect();
    bag().setPacketData({{"ndiamond", 250}});
    fillShop({{11, 3000, 60}, {12, 3001, 80}, {13, 3000, 150}});
    EquipPayNode& pay = show(EquipPayNode::create(context(), json{{"id", 3000}, {"item", "手雷"}}));
    EXPECT_EQ(textOf(pay.find("/Node_31/Image_2/diamonText")), "250");
    // Offers 11 and 13 sell goods 3000 and keep the shop's order; offer 12 sells 3001 and is left
    // out.
    const std::vector<std::array<std::string, 3>> expected{{"手雷x11", "60", "送11个"}, {"手雷x13", "150", "送13个"}};
    EXPECT_EQ(payEntries(pay), expected);
    auto* list = pay.find<engine::ListView>("/Node_31/ListView_1");
    EXPECT_FALSE(list->isScrollBarEnabled());
    EXPECT_EQ(list->getItems()[0]->getContentSize(), engine::Size(170, 270));
    // (85, 135) is half of 170 by 270, the middle of its list entry.
    EXPECT_EQ(list->getItems()[0]->getChildByName("payItem")->getPosition(), engine::Vec2(85, 135));

    // Pictures show as they arrive.
    EXPECT_NE(std::find(downloads.begin(), downloads.end(), "9011.png"), downloads.end());
    EXPECT_FALSE(payPart(pay, 0, "propImg")->isVisible());
    res.onLoaded("9011.png", std::string(GENERATED_RES_DIR) + "/ui/common/item_2.png");
    EXPECT_TRUE(payPart(pay, 0, "propImg")->isVisible());
    // The second entry waits for its own file, 9013.png, so one arrival must not reveal the
    // others.
    EXPECT_FALSE(payPart(pay, 1, "propImg")->isVisible());

    // Each tap buys once the shop has answered the one before; the diamonds shown stay.
    tap(payPart(pay, 1, "anniu_zuanshi_2"));
    receive("GS_MallTips", {{"stipsid", 0}});
    tap(payPart(pay, 1, "anniu_zuanshi_2"));
    std::vector<int> bought;
    for (const json& record : sent("GS_MallBuy")) {
        bought.push_back(record.value("nrid", 0));
    }
    // The request carries the offer id 13, not the goods id 3000. Two purchases at 150 come to
    // 300, above the 250 shown, yet both are sent.
    EXPECT_EQ(bought, (std::vector<int>{13, 13}));
    bag().setDiamondNum(100);
    // The number is taken when the pop-up is made: the bag now holds 100 and the label still reads
    // 250.
    EXPECT_EQ(textOf(pay.find("/Node_31/Image_2/diamonText")), "250");

    // Closed, a late picture changes nothing.
    const engine::NodeRef<EquipPayNode> ref(&pay);
    tap(pay.find("/Node_31/closeBtn"));
    EXPECT_EQ(ref.get(), nullptr);
    // Picture 9013 belongs to the entry that was still waiting when the pop-up closed. No
    // assertion follows; the call passes by not reaching the destroyed nodes.
    res.onLoaded("9013.png", std::string(GENERATED_RES_DIR) + "/ui/common/item_2.png");
}

TEST_F(EquipSmallPopsTest, ThePurchasePopUpOfAPropTheShopDoesNotSellStaysEmpty)
{
    fillShop({{12, 3001, 80}});
    EquipPayNode& pay = show(EquipPayNode::create(context(), json{{"id", 3000}}));
    EXPECT_TRUE(payEntries(pay).empty());
    // No diamonds were put into this test's bag, so the label reads "0" rather than being blank.
    EXPECT_EQ(textOf(pay.find("/Node_31/Image_2/diamonText")), "0");
}

TEST_F(EquipSmallPopsTest, LookLikeAnErrorTipAndTwoResults)
{
    // The colour checks are thresholds on single pixels, not exact values, so the points depend on
    // the layout and must move with it.
    render_test::OffscreenFrame frame;
    EquipTips& tips = show(EquipTips::create(context(), json{{"nres", 3}}, EquipTips::COMPOSE));
    frame.render(*scene, "equip_tips");
    EXPECT_GT(frame.at(902, 492).r, 200) << "the red close button";
    EXPECT_GT(frame.at(580, 272).g, 150) << "the green confirm button";
    EXPECT_LT(frame.at(40, 40).r + frame.at(40, 40).g + frame.at(40, 40).b, 120) << "the dark backdrop";
    // Each pop-up is taken off before the next is shown, or the earlier one would still be drawn
    // in the following frame.
    tips.removeFromParent();

    bag().setPacketData({{"nguncount", 1}, {"data1", json::array({{{"nid", 5104}, {"nuniqueid", 41}, {"nlevel", 1}}})}});
    EquipSucceNode& unlock = show(EquipSucceNode::create(context(), *bag().getGunData(41)));
    frame.render(*scene, "equip_succe_weapon");
    EXPECT_GT(frame.at(500, 558).r, 150) << "the gold ribbon";
    EXPECT_GT(frame.at(562, 390).b, 150) << "the blue ring round the cell";
    EXPECT_GT(frame.at(602, 390).r, 120) << "the weapon's frame";
    unlock.removeFromParent();

    bag().setPacketData({{"nequipcount", 1},
                         {"data2", json::array({{{"nid", 6422}, {"nuniqueid", 5}, {"nlevel", 4}, {"nquelity", 4}}})}});
    EquipSucceNode& merge = show(EquipSucceNode::create(context(), json{{"ncfgid", 6422}, {"nuniqueid", 5}}));
    frame.render(*scene, "equip_succe_merge");
    // Purple needs red and blue both above 120 at the point where the weapon's frame was tested
    // for red alone.
    const render_test::Pixel frameColour = frame.at(602, 390);
    EXPECT_GT(frameColour.r, 120) << "the purple frame of the merged piece";
    EXPECT_GT(frameColour.b, 120) << "the purple frame of the merged piece";
    merge.removeFromParent();

    bag().setDiamondNum(480);
    fillShop({{11, 3000, 60}, {13, 3000, 150}, {14, 3000, 300}});
    show(EquipPayNode::create(context(), json{{"id", 3000}}));
    // The picture is delivered only after the pop-up exists, and for the first of three goods
    // alone; the further frames run before the picture is taken.
    res.onLoaded("9011.png", std::string(GENERATED_RES_DIR) + "/ui/common/item_2.png");
    world.harness.runFrames(20);
    frame.render(*scene, "equip_prop_pay");
    EXPECT_GT(frame.at(410, 190).r, 150) << "the gold buy button of the first goods";
}

} // namespace
