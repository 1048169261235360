// The shop pop-up against the lobby's models and a loopback game server: tabs in sort order,
// offer cells by quality, mark and price type, the buy buttons' requests, goods pictures that
// arrive late, the currency texts, the guide's anchors and events, the entry animations, and
// how the screen looks with its goods.
#include "src/app/PlazaManager/PlazaFixture.h"

#include "app/Common/UIUTIL.h"
#include "app/EventMgr/MyEvent.h"
#include "app/PlazaManager/MallMgr.h"
#include "app/PopMgr/PopDefine.h"
#include "app/ResMgr/ResMgr.h"
#include "app/UI/Plaza/ShopLayer.h"
#include "app/UI/Scences/PlazaScene.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using render_test::near;
namespace PT = MALL_PRICETYPE;

// Builds goods lists as JSON, hands them to the mall model and drives a ShopLayer created through
// the pop manager, reading its cells back by layout path. Tests that need goods load them before
// the shop is pushed, and then run enough frames for the entry animations to end before they check
// final states. Cells are found by record id because the list reuses one cell for different
// offers. Pictures are not fetched: the fixture's resource manager records the requested file
// names, and a test delivers a picture by calling onLoaded. Guide events are collected in the
// order in which they fire.
json tag(int id, int sort, const std::string& name) { return {{"uid", id}, {"usortid", sort}, {"szname", name}}; }

// An offer record as the server sends it; `extra` overrides or adds fields.
json offer(int rid, int tagId, int priceType, int price, json extra = json::object())
{
    // Ids are derived from rid so that offers can be told apart: rid 1 gives goods 5001, picture
    // 9001 (requested as "9001.png") and the title "商品1". The defaults mean the purple frame, no
    // mark and, with a count of 0, no quantity text.
    json record = {{"utagid", tagId},
                   {"nrid", rid},
                   {"ngoodsid", 5000 + rid},
                   {"npicid", 9000 + rid},
                   {"sztitle", "商品" + std::to_string(rid)},
                   {"szdes", "描述" + std::to_string(rid)},
                   {"btquality", 1},
                   {"nlableflag", 0},
                   {"sboundcount", 0},
                   {"btpricetype", priceType},
                   {"npricenums", price},
                   {"ngivegoodsid", json::array()},
                   {"ngivegoodsnum", json::array()}};
    // Keys present in extra replace the defaults whole, and new ones such as npriceid are
    // inserted. The default argument is an empty object and not null because update throws on
    // anything but an object.
    record.update(extra);
    return record;
}

// The counts are taken from the arrays, so they agree with the data whatever a test passes. data1
// holds the tabs and data2 the offers, which point to their tab through utagid.
json goodsList(const json& tags, const json& goods)
{
    return {{"utagcount", tags.size()}, {"ugoodscount", goods.size()}, {"data1", tags}, {"data2", goods}};
}

class ShopLayerTest : public plaza_test::PlazaFixture {
protected:
    // The pop's factory is registered before anything pushes it, and the lobby is shown with its
    // curtain open before the account gets its numbers. A test starts with the lobby ready and the
    // shop not yet pushed.
    ShopLayerTest()
    {
        // The dispatcher is a singleton shared by the whole process, so touch state left by an
        // earlier test is dropped here and again in the destructor.
        engine::TouchDispatcher::instance().reset();
        connect();
        // The factory runs at push time and captures this, so the shop is built with the fixture's
        // own context and its recording resource manager.
        world.plazaMgr.getPopMgr()->registerCustomPopLayer(
            PopDefine::PLAZA_MALL, [this](const EventValue& data) -> std::unique_ptr<engine::Node> {
                return std::make_unique<ShopLayer>(uiContext(), data);
            });
        world.sceneMgr->gotoPlazaScene();
        world.harness.runFrame();
        // The lobby's curtain opens, as init-complete has it.
        world.eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_TRANS::OPEN);
        world.harness.runFrames(40);
        ActorModel& account = *world.plazaMgr.getPlazaActorMgr()->getModel();
        // Three different numbers, so a currency text bound to the wrong account field would show
        // up.
        account.setDiamondNum(100);
        account.setCoinNum(2500);
        account.setExchangeCard(3);
        for (std::string_view id : {MyEvent::NOVICE_GUIDE::OPEN_SHOP, MyEvent::NOVICE_GUIDE::ENDGUIDE}) {
            // Registered with this as the owner, the same key the destructor uses to unregister.
            // The id is captured by value because the loop variable is gone when the event fires,
            // and emplace_back is needed since std::string converts from a string_view only
            // explicitly.
            world.eventMgr.registerEventByID(
                id, [this, id](const EventTarget&, const EventArgs&) { guideEvents.emplace_back(id); }, this);
        }
    }
    // The handlers write to guideEvents, a member of this class that is destroyed before the
    // inherited world. Unregistering first keeps an event fired during the world's teardown from
    // reaching a dead vector.
    ~ShopLayerTest() override
    {
        world.eventMgr.unregisterEventByID(MyEvent::NOVICE_GUIDE::OPEN_SHOP, this);
        world.eventMgr.unregisterEventByID(MyEvent::NOVICE_GUIDE::ENDGUIDE, this);
        engine::TouchDispatcher::instance().reset();
    }

    // Takes the world's usual context but swaps in the fixture's ResMgr, so that picture requests
    // end up in downloads and onLoaded on res reaches the shop.
    PlazaUiContext uiContext()
    {
        PlazaUiContext context = world.plazaUiContext([] { return true; });
        context.res = &res;
        return context;
    }

    MallModel& model() { return *world.plazaMgr.getMallMgr()->getModel(); }
    // Pushes the shop and runs one frame, so the entry animations are already a frame old on
    // return. A test that counts frames from the push must push by itself.
    ShopLayer* open()
    {
        world.plazaMgr.getPopMgr()->pushFrontCustomPop(PopDefine::PLAZA_MALL);
        world.harness.runFrame();
        return shop();
    }
    // Looked up afresh at each call instead of being stored, so it gives null once the shop has
    // been closed. The tests use that to check closing.
    ShopLayer* shop() { return dynamic_cast<ShopLayer*>(world.plazaMgr.getPopMgr()->getCustomPop(PopDefine::PLAZA_MALL)); }
    // Runs the entry animations to their ends.
    void settle() { world.harness.runFrames(90); }

    // Paths start below the cell's "layout" child, for example "/purpleNode/icon". A null cell
    // gives null, so the result of offerCell can be passed in unchecked.
    static engine::Node* inRow(engine::TableViewCell* cell, std::string_view path)
    {
        return cell != nullptr ? UIUTIL::find(engine::NodeRef<engine::Node>(cell->getChildByName("layout")), path) : nullptr;
    }
    // A missing node, or one that is not a Text, yields the marker "<no text>", so a failed
    // comparison prints something readable instead of crashing on a null pointer.
    static std::string textAt(engine::TableViewCell* cell, std::string_view path)
    {
        auto* text = dynamic_cast<engine::Text*>(inRow(cell, path));
        return text != nullptr ? text->getString() : "<no text>";
    }
    // A missing cell or node counts as hidden, the same as one that is there but invisible.
    static bool shownAt(engine::TableViewCell* cell, std::string_view path)
    {
        engine::Node* node = inRow(cell, path);
        return node != nullptr && node->isVisible();
    }
    // The point is in the node's own coordinates and is converted to world space for the injector.
    // A failed ASSERT leaves just this helper, and the calling test goes on.
    void tap(engine::Node* node, engine::Vec2 at)
    {
        ASSERT_NE(node, nullptr);
        finger.tap(node->convertToWorldSpace(at));
    }
    void tapCentre(engine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        tap(node, {node->getContentSize().width / 2, node->getContentSize().height / 2});
    }
    // The cell of the offer list that shows the record id.
    engine::TableViewCell* offerCell(std::int64_t rid)
    {
        // Searches the cells in use on the current tab. An offer of another tab, or one that is
        // out of view, has no cell and gives null.
        for (engine::TableViewCell* cell : shop()->getContentList()->getAllUseCell()) {
            if (shop()->getCellOffer(*cell) == rid) {
                return cell;
            }
        }
        return nullptr;
    }
    std::vector<std::string> tabTexts()
    {
        std::vector<std::string> texts;
        for (engine::TableViewCell* cell : shop()->getTagList()->getAllUseCell()) {
            // A tab row has two alternative looks, and the text is read from the one being shown.
            // A trailing star marks the selected row, so {"钥匙*", "礼包"} means that the first of two
            // tabs is selected.
            texts.push_back(textAt(cell, shownAt(cell, "/item/selected") ? "/item/selected/txt" : "/item/normal/txt") +
                            (shownAt(cell, "/item/selected") ? "*" : ""));
        }
        return texts;
    }
    // The path must lead to an existing Text, because the result of find is used directly.
    std::string shownText(std::string_view path) { return shop()->find<engine::Text>(path)->getString(); }

    render_test::OffscreenFrame frame;
    std::vector<std::string> downloads;
    // Declared after downloads because its callback appends to that vector: members are destroyed
    // in reverse order, so the vector outlives the callback. The callback starts no transfer,
    // which leaves the moment of arrival to the test.
    ResMgr res{scene_testing::sharedConfig(),
               ResMgr::DownloadRequest([this](const std::string& file, const std::string&, bool, const std::string&) {
                   downloads.push_back(file);
               })};
    std::vector<std::string> guideEvents;
    engine::TouchInjector finger;
};

// No goods list is loaded here, so both lists must cope with zero rows while the currency texts
// are already filled from the account.
TEST_F(ShopLayerTest, BeforeAnyGoodsTheShopShowsOnlyTheCurrenciesThatFollowTheAccount)
{
    ShopLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTagList()->numberOfCells(), 0);
    EXPECT_EQ(layer->getContentList()->numberOfCells(), 0);
    EXPECT_EQ(shownText("/rightTop/diamondBG/txt"), "100");
    EXPECT_EQ(shownText("/rightTop/coinBG/txt"), "2500");
    EXPECT_EQ(shownText("/rightTop/exchangeBG/txt"), "3");
    // Comparing the whole vector also proves that opening fires the guide event once and nothing
    // else that is recorded.
    EXPECT_EQ(guideEvents, std::vector<std::string>{std::string(MyEvent::NOVICE_GUIDE::OPEN_SHOP)});

    // The account's update rewrites them; the placeholders made way for the lists.
    world.plazaMgr.getPlazaActorMgr()->getModel()->setDiamondNum(40);
    world.eventMgr.fireAllEventByIDWithoutTarget(MyEvent::HALL_REFRESH_ROLE_INFO::UPDATE);
    EXPECT_EQ(shownText("/rightTop/diamondBG/txt"), "40");
    EXPECT_EQ(layer->find("/leftDownNode/tagList"), layer->getTagList());
    EXPECT_EQ(layer->find("/rightDownNode/contentList"), layer->getContentList());

    // Pushing it again only brings it to the front: same screen.
    world.plazaMgr.getPopMgr()->pushFrontCustomPop(PopDefine::PLAZA_MALL);
    EXPECT_EQ(shop(), layer);

    // The close button pops it: the guide hears the end, and updates reach nothing.
    tapCentre(layer->find("/leftTop/closeBT"));
    world.harness.runFrame();
    EXPECT_EQ(shop(), nullptr);
    EXPECT_EQ(guideEvents.back(), MyEvent::NOVICE_GUIDE::ENDGUIDE);
    EXPECT_TRUE(world.plazaMgr.getPopMgr()->getCustomStack().empty());
    // Handlers left registered by the closed shop would run on a destroyed layer here.
    world.eventMgr.fireAllEventByIDWithoutTarget(MyEvent::HALL_REFRESH_ROLE_INFO::UPDATE);
    // An open shop answers this event with two values, so an empty result shows that nobody is
    // listening any more.
    EXPECT_TRUE(world.eventMgr.fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::BOX_UIPOS, {std::int64_t{1}}).empty());
}

TEST_F(ShopLayerTest, TabsStandInSortOrderAndATouchSelectsAnotherAndReplaysItsOffers)
{
    // The tabs are sent in the reverse of their sort order: id 20 with sort 2 comes before id 10
    // with sort 1. The key tab can therefore stand first only if the list is sorted by usortid and
    // not kept as received.
    model().genGoodsList(goodsList(json::array({tag(20, 2, "礼包"), tag(10, 1, "钥匙")}),
                                   json::array({offer(1, 10, PT::MALL_PRICETYPE_DIAMONDS, 60),
                                                offer(2, 20, PT::MALL_PRICETYPE_DIAMONDS, 80),
                                                offer(3, 20, PT::MALL_PRICETYPE_RMB, 6)})));
    ShopLayer* layer = open();
    settle();
    EXPECT_EQ(layer->getSelectTagIndex(), 0);
    EXPECT_EQ(tabTexts(), (std::vector<std::string>{"钥匙*", "礼包"}));
    EXPECT_EQ(layer->getContentList()->numberOfCells(), 1);
    EXPECT_NE(offerCell(1), nullptr);
    EXPECT_TRUE(world.harness.log().contains("idx is 1"));
    // Row 0 stands at the top of the list.
    engine::TableViewCell* second = layer->getTagList()->cellAtIndex(1);
    ASSERT_NE(second, nullptr);
    // The y axis points up, so the larger y is the higher row.
    EXPECT_GT(layer->getTagList()->cellAtIndex(0)->getPositionY(), second->getPositionY());

    // Touching the selected row does nothing.
    tap(layer->getTagList()->cellAtIndex(0), {100, 40});
    EXPECT_EQ(layer->getSelectTagIndex(), 0);

    // Kept to show that redrawing the tabs for a new selection does not scroll the list.
    const engine::Vec2 offset = layer->getTagList()->getContentOffset();
    tap(second, {100, 40});
    EXPECT_EQ(layer->getSelectTagIndex(), 1);
    EXPECT_EQ(tabTexts(), (std::vector<std::string>{"钥匙", "礼包*"}));
    EXPECT_EQ(layer->getTagList()->getContentOffset(), offset);
    EXPECT_EQ(layer->getContentList()->numberOfCells(), 2);
    // The tabs stand finished; the new offers replay their entry, the second 0.05 s later.
    EXPECT_EQ(inRow(layer->getTagList()->cellAtIndex(1), "/item")->getOpacity(), 255);
    EXPECT_EQ(layer->getPlayState(), ShopLayer::kScreenEntering);
    ASSERT_NE(offerCell(3), nullptr);
    // One frame is about 0.017 s, less than the 0.05 s delay of the second offer, so the first has
    // begun to fade in while the second is still fully transparent.
    world.harness.runFrame();
    EXPECT_GT(inRow(offerCell(2), "/purpleNode")->getOpacity(), 0);
    EXPECT_EQ(inRow(offerCell(3), "/purpleNode")->getOpacity(), 0);
    settle();
    EXPECT_EQ(inRow(offerCell(3), "/purpleNode")->getOpacity(), 255);
    EXPECT_EQ(inRow(offerCell(3), "/purpleNode")->getPosition(), engine::Vec2(0, 0));
}

TEST_F(ShopLayerTest, OfferCellsMadeAfterTheShopOpenedDrawAtItsOrder)
{
    // The second tab holds more offers than the first made cells for.
    model().genGoodsList(goodsList(json::array({tag(10, 1, "钥匙"), tag(20, 2, "礼包")}),
                                   json::array({offer(1, 10, PT::MALL_PRICETYPE_DIAMONDS, 60),
                                                offer(2, 20, PT::MALL_PRICETYPE_DIAMONDS, 80),
                                                offer(3, 20, PT::MALL_PRICETYPE_DIAMONDS, 90),
                                                offer(4, 20, PT::MALL_PRICETYPE_RMB, 6)})));
    ShopLayer* layer = open();
    settle();
    // The order must be above 0, or the comparisons below could not tell a cell that took over the
    // shop's order from one left at 0.
    const float order = layer->getGlobalZOrder();
    ASSERT_GT(order, 0.0F);
    tap(layer->getTagList()->cellAtIndex(1), {100, 40});
    settle();
    // The first tab needed one cell and this one needs three, so at least two of them were created
    // after the shop had been opened.
    for (std::int64_t rid : {2, 3, 4}) {
        engine::TableViewCell* cell = offerCell(rid);
        ASSERT_NE(cell, nullptr) << rid;
        // Not under the shop's own backdrop.
        EXPECT_EQ(inRow(cell, "/purpleNode/bg")->getGlobalZOrder(), order) << rid;
        EXPECT_EQ(inRow(cell, "/purpleNode/buyBT")->getGlobalZOrder(), order) << rid;
    }
}

TEST_F(ShopLayerTest, OfferCellsShowTheirFrameMarksQuantityAndPrice)
{
    // The player holds 2 of item 7000. The key offer below costs 5 of them, so its price reads
    // held/needed, "2/5".
    world.plazaMgr.getContainerMgr()->getModel()->setPacketData(
        {{"nnormalpropcount", 1}, {"data4", {{"nid", 7000}, {"ncounter", 2}}}});
    // One offer and what its cell must show. An empty num or little means that the text node has
    // to be hidden, not merely blank.
    struct Case {
        const char* what;
        json record;
        const char* frame;
        const char* priceNode; // the one price element shown, or none
        std::string price;
        std::optional<std::string> num;
        std::optional<std::string> little;
        bool hot = false;
        bool top = false;
    };
    // Between them the rows cover qualities 0, 1 and 2 (blue, purple, yellow), both marks,
    // quantity 0 against 10, and limit types 1 and 3, which name a day and a month, against 4,
    // which shows no limit text.
    const std::vector<Case> cases = {
        {"diamonds, blue, hot", offer(1, 1, PT::MALL_PRICETYPE_DIAMONDS, 60, {{"btquality", 0}, {"nlableflag", MALL_FLAG::MALL_FLAG_HOT}}),
         "/blueNode", "diamondNode", "x60", std::nullopt, std::nullopt, true},
        {"real money, purple, recommended, 10 of it",
         offer(2, 1, PT::MALL_PRICETYPE_RMB, 6, {{"sboundcount", 10}, {"nlableflag", MALL_FLAG::MALL_FLAG_TOP}}), "/purpleNode",
         "priceNode", "6元", "x10", std::nullopt, false, true},
        {"chest keys, gold", offer(3, 1, PT::MALL_PRICETYPE_BOX_KEY, 5, {{"btquality", 2}, {"npriceid", 7000}}), "/yellowNode",
         "keyNode", "2/5", std::nullopt, std::nullopt},
        {"free video a day", offer(4, 1, PT::MALL_PRICETYPE_FREEVIDEO, 0, {{"btlimittype", 1}, {"nlimitbuycount", 3}}),
         "/purpleNode", "videoNode", "获取钥匙", std::nullopt, "今日剩余免费次数：3"},
        {"free video a month", offer(5, 1, PT::MALL_PRICETYPE_FREEVIDEO, 0, {{"btlimittype", 3}, {"nlimitbuycount", 1}}),
         "/purpleNode", "videoNode", "获取钥匙", std::nullopt, "本月剩余免费次数：1"},
        {"free video without a period", offer(6, 1, PT::MALL_PRICETYPE_FREEVIDEO, 0, {{"btlimittype", 4}}), "/purpleNode",
         "videoNode", "获取钥匙", std::nullopt, std::nullopt},
        {"exchange cards", offer(7, 1, PT::MALL_PRICETYPE_EXCHANGE, 12), "/purpleNode", "exchangeNode", "x12", std::nullopt,
         std::nullopt},
        {"coins show no price", offer(8, 1, PT::MALL_PRICETYPE_GOLD, 500), "/purpleNode", nullptr, "", std::nullopt,
         std::nullopt},
    };
    json records = json::array();
    for (const Case& c : cases) {
        records.push_back(c.record);
    }
    model().genGoodsList(goodsList(json::array({tag(1, 1, "全部")}), records));
    ShopLayer* layer = open();
    // Every cell in view at once.
    layer->getContentList()->setContentSize({2000, 540});
    layer->getContentList()->reloadData();
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::TableViewCell* cell = offerCell(c.record["nrid"].get<int>());
        ASSERT_NE(cell, nullptr);
        // The three frames are alternatives within one layout, and just one may be visible. The
        // checks that follow look below that frame, since it carries its own texts, marks and buy
        // button.
        for (const char* f : {"/blueNode", "/purpleNode", "/yellowNode"}) {
            EXPECT_EQ(shownAt(cell, f), std::string(f) == c.frame) << f;
        }
        const std::string f = c.frame;
        EXPECT_EQ(textAt(cell, f + "/nameTxt"), c.record["sztitle"].get<std::string>());
        EXPECT_EQ(textAt(cell, f + "/descTxt"), c.record["szdes"].get<std::string>());
        EXPECT_EQ(shownAt(cell, f + "/hotSale"), c.hot);
        EXPECT_EQ(shownAt(cell, f + "/recommend"), c.top);
        EXPECT_EQ(shownAt(cell, f + "/numTxt"), c.num.has_value());
        if (c.num) {
            EXPECT_EQ(textAt(cell, f + "/numTxt"), *c.num);
        }
        EXPECT_EQ(shownAt(cell, f + "/littleDescTxt"), c.little.has_value());
        if (c.little) {
            EXPECT_EQ(textAt(cell, f + "/littleDescTxt"), *c.little);
        }
        // The price elements are checked one by one, so a second one left visible fails too. For
        // the coin offer priceNode is null and none of the five may show.
        for (const char* p : {"priceNode", "diamondNode", "keyNode", "videoNode", "exchangeNode"}) {
            const bool shown = c.priceNode != nullptr && std::string(p) == c.priceNode;
            EXPECT_EQ(shownAt(cell, f + "/buyBT/" + p), shown) << p;
        }
        if (c.priceNode != nullptr) {
            EXPECT_EQ(textAt(cell, f + "/buyBT/" + c.priceNode + "/txt"), c.price);
        }
    }
    // The key offer shows its key's shop picture.
    auto* key = dynamic_cast<engine::Sprite*>(inRow(offerCell(3), "/yellowNode/buyBT/keyNode/key"));
    ASSERT_NE(key, nullptr);
    // The file name is built from the offer's npriceid, 7000 here.
    EXPECT_EQ(key->getResourceName(), "img/shop/key/item_7000_s.png");
    // The counterpart of the next test: with npriceid given, the message about a missing key must
    // not be logged.
    EXPECT_FALSE(world.harness.log().contains("pricid is null"));
}

TEST_F(ShopLayerTest, AKeyOfferWithoutItsKeyIsLoggedAndStillDrawn)
{
    // The record has no npriceid. The quantity of 2 is there to show that the rest of the cell is
    // still filled in.
    model().genGoodsList(goodsList(json::array({tag(1, 1, "钥匙")}),
                                   json::array({offer(1, 1, PT::MALL_PRICETYPE_BOX_KEY, 5, {{"sboundcount", 2}})})));
    open();
    settle();
    EXPECT_TRUE(world.harness.log().contains("pricid is null"));
    engine::TableViewCell* cell = offerCell(1);
    EXPECT_TRUE(shownAt(cell, "/purpleNode/buyBT/keyNode"));
    EXPECT_EQ(textAt(cell, "/purpleNode/buyBT/keyNode/txt"), "0/0") << "the layout's text stays";
    EXPECT_EQ(textAt(cell, "/purpleNode/numTxt"), "x2");
}

TEST_F(ShopLayerTest, BuyButtonsSendThePurchaseOfTheirPriceTypeWithoutAnyCheck)
{
    // With no diamonds and a price of 6000 the purchase cannot be covered, so a request that still
    // goes out shows that the client leaves this decision to the server.
    world.plazaMgr.getPlazaActorMgr()->getModel()->setDiamondNum(0);
    model().genGoodsList(goodsList(json::array({tag(1, 1, "全部")}),
                                   json::array({offer(11, 1, PT::MALL_PRICETYPE_DIAMONDS, 6000),
                                                offer(12, 1, PT::MALL_PRICETYPE_RMB, 6),
                                                offer(13, 1, PT::MALL_PRICETYPE_FREEVIDEO, 0),
                                                offer(14, 1, PT::MALL_PRICETYPE_BOX_KEY, 5, {{"npriceid", 7000}})})));
    ShopLayer* layer = open();
    settle();
    // Buys one offer and plays the server's part. A failed ASSERT returns from this lambda only,
    // so the later purchases are still tried.
    const auto buy = [this](std::int64_t rid) {
        engine::TableViewCell* cell = offerCell(rid);
        ASSERT_NE(cell, nullptr);
        tapCentre(inRow(cell, "/purpleNode/buyBT"));
        // The server's tip ends the purchase, so the next one can go.
        receive("GS_MallTips", {{"stipsid", 2}});
    };
    buy(11); // diamonds the player lacks: sent all the same
    buy(12);
    buy(13);
    buy(14);
    std::vector<int> bought;
    for (const json& record : sent("GS_MallBuy")) {
        bought.push_back(record["nrid"].get<int>());
    }
    // Diamonds and keys share one request. The real-money offer goes out in a request of its own,
    // and the free video, 13, appears in neither.
    EXPECT_EQ(bought, (std::vector<int>{11, 14}));
    ASSERT_EQ(sent("GS_MallRMBBuy").size(), 1U);
    EXPECT_EQ(sent("GS_MallRMBBuy")[0]["nrid"], 12);
    // A tap on the cell beside the button buys nothing.
    tap(offerCell(11), {116, 400});
    // Still the two requests of offers 11 and 14.
    EXPECT_EQ(sent("GS_MallBuy").size(), 2U);
    EXPECT_NE(layer, nullptr);
}

TEST_F(ShopLayerTest, APictureShowsOnlyOnTheCellThatStillShowsItsOffer)
{
    // One offer per tab, so that switching tabs makes a single cell change from one offer to the
    // other.
    model().genGoodsList(goodsList(json::array({tag(1, 1, "a"), tag(2, 2, "b")}),
                                   json::array({offer(1, 1, PT::MALL_PRICETYPE_DIAMONDS, 60),
                                                offer(2, 2, PT::MALL_PRICETYPE_DIAMONDS, 80)})));
    ShopLayer* layer = open();
    settle();
    EXPECT_NE(std::find(downloads.begin(), downloads.end(), "9001.png"), downloads.end());
    engine::TableViewCell* cell = offerCell(1);
    ASSERT_NE(cell, nullptr);
    // The picture has been requested but not delivered, so the icon stays hidden instead of
    // showing something else.
    EXPECT_FALSE(inRow(cell, "/purpleNode/icon")->isVisible());

    // The second tab reuses the cell before offer 1's picture arrives: it does not land on offer 2.
    tap(layer->getTagList()->cellAtIndex(1), {100, 40});
    // The test depends on the same cell object being reused. With a new cell, the hidden icon
    // below would prove nothing about late pictures.
    ASSERT_EQ(offerCell(2), cell);
    const std::string picture = std::string(GENERATED_RES_DIR) + "/ui/common/item_2.png";
    // Offer 1's picture arrives while the cell shows offer 2, so the shop must compare the cell's
    // current offer before setting the icon.
    res.onLoaded("9001.png", picture);
    EXPECT_FALSE(inRow(cell, "/purpleNode/icon")->isVisible());
    // A picture already fetched shows at once when its offer is drawn again.
    tap(layer->getTagList()->cellAtIndex(0), {100, 40});
    ASSERT_EQ(offerCell(1), cell);
    auto* icon = dynamic_cast<engine::Sprite*>(inRow(cell, "/purpleNode/icon"));
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->getContentSize(), engine::Size(96, 96));
    // A screen gone by the time a download arrives is left alone.
    tapCentre(layer->find("/leftTop/closeBT"));
    world.harness.runFrame();
    EXPECT_EQ(shop(), nullptr);
    // There is nothing to assert: the check is that the late callback does not touch the destroyed
    // shop.
    res.onLoaded("9002.png", picture);
}

TEST_F(ShopLayerTest, GuideAnchorsAreAnsweredWhileTheShopIsShown)
{
    ShopLayer* layer = open();
    // Asks for the anchor numbered k and returns its world point and the rectangle around it. The
    // size check is an EXPECT because ASSERT cannot be used in a function that returns a value.
    const auto answer = [this](std::int64_t k) {
        const EventArgs result = world.eventMgr.fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::BOX_UIPOS, {k});
        EXPECT_EQ(result.size(), 2U);
        return std::make_pair(result.get<engine::Vec2>(0), result.get<engine::Rect>(1));
    };
    struct Case {
        std::int64_t k;
        engine::Node* node;
        engine::Vec2 offset;
        engine::Size size;
    };
    for (const Case& c : {Case{1, layer->getTagList(), {50, 500}, {120, 90}},
                          Case{2, layer->getContentList(), {120, 60}, {150, 90}},
                          Case{3, layer->find("/leftTop/closeBT"), {30, -30}, {80, 40}}}) {
        SCOPED_TRACE(c.k);
        // A node's position is given in its parent's space, so it is the parent that converts it.
        // The offset is then added in world units.
        const engine::Vec2 at = c.node->getParent()->convertToWorldSpace(c.node->getPosition()) + c.offset;
        const auto [point, rect] = answer(c.k);
        EXPECT_EQ(point, at);
        // The rectangle is centred on the point. For k = 2 the point (400, 110) and the size 150
        // by 90 give the origin (325, 65).
        EXPECT_EQ(rect.origin, engine::Vec2(at.x - c.size.width / 2, at.y - c.size.height / 2));
        EXPECT_EQ(rect.size, c.size);
    }
    // The offer list at (280, 50): the first cell's buy button.
    EXPECT_EQ(answer(2).first, engine::Vec2(400, 110));
}

TEST_F(ShopLayerTest, RowsEnterOneAfterAnotherWhileTheScreenEnters)
{
    // Nine tabs, so that the last row comes into view by scrolling, after the entry has finished.
    json tags = json::array();
    for (int i = 1; i <= 9; ++i) {
        tags.push_back(tag(i, i, "第" + std::to_string(i)));
    }
    model().genGoodsList(goodsList(tags, json::array({offer(1, 1, PT::MALL_PRICETYPE_DIAMONDS, 60)})));
    // Pushed directly because open() would run a frame of its own and shift the timing checked
    // below.
    world.plazaMgr.getPopMgr()->pushFrontCustomPop(PopDefine::PLAZA_MALL);
    ShopLayer* layer = shop();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getPlayState(), ShopLayer::kScreenEntering);
    engine::TableView* tabs = layer->getTagList();
    // Dereferences the row's cell, so the row must be in use; the ASSERTs on rows 3 and 8 guard
    // this.
    const auto opacity = [&](long row) { return inRow(tabs->cellAtIndex(row), "/item")->getOpacity(); };
    ASSERT_NE(tabs->cellAtIndex(3), nullptr);
    // 0.08 s in: rows 0 and 1 have started, row 3 (0.15 s) not yet.
    world.harness.runFrames(5);
    // Row 0 started 0.05 s before row 1, so it has to be further along in its fade.
    EXPECT_GT(opacity(0), opacity(1));
    EXPECT_GT(opacity(1), 0);
    EXPECT_EQ(opacity(3), 0);
    settle();
    EXPECT_EQ(layer->getPlayState(), ShopLayer::kScreenEntered);
    EXPECT_EQ(opacity(0), 255);
    EXPECT_EQ(opacity(3), 255);
    EXPECT_EQ(inRow(tabs->cellAtIndex(3), "/item")->getPosition(), engine::Vec2(100, 40));
    // A row scrolled into view later stands finished.
    tabs->setContentOffset(tabs->maxContainerOffset());
    ASSERT_NE(tabs->cellAtIndex(8), nullptr);
    EXPECT_EQ(opacity(8), 255);
    // The screen's own entry does not start again.
    layer->beginPlayAnimation();
    EXPECT_EQ(layer->getPlayState(), ShopLayer::kScreenEntered);
}

// The shop with offers of every frame, some the player can pay and some not.
TEST_F(ShopLayerTest, LooksLikeAShopWithItsGoods)
{
    world.plazaMgr.getContainerMgr()->getModel()->setPacketData(
        {{"nnormalpropcount", 1}, {"data4", {{"nid", 7000}, {"ncounter", 2}}}});
    // With 100 diamonds the first offer at 60 is affordable and the second at 300 is not. The 2
    // keys held are too few for the third, which needs 5.
    model().genGoodsList(goodsList(
        json::array({tag(1, 1, "宝箱"), tag(2, 2, "钻石"), tag(3, 3, "礼包")}),
        json::array({offer(1, 1, PT::MALL_PRICETYPE_DIAMONDS, 60,
                           {{"btquality", 0}, {"sztitle", "铜宝箱"}, {"szdes", "开启获得随机装备"}, {"nlableflag", MALL_FLAG::MALL_FLAG_HOT}}),
                     offer(2, 1, PT::MALL_PRICETYPE_DIAMONDS, 300,
                           {{"btquality", 1}, {"sztitle", "银宝箱"}, {"szdes", "必出稀有装备"}, {"sboundcount", 1}}),
                     offer(3, 1, PT::MALL_PRICETYPE_BOX_KEY, 5,
                           {{"btquality", 2}, {"sztitle", "金宝箱"}, {"szdes", "用钥匙开启"}, {"npriceid", 7000},
                            {"nlableflag", MALL_FLAG::MALL_FLAG_TOP}}),
                     offer(4, 1, PT::MALL_PRICETYPE_FREEVIDEO, 0,
                           {{"btquality", 0}, {"sztitle", "免费钥匙"}, {"szdes", "观看视频领取"}, {"btlimittype", 1},
                            {"nlimitbuycount", 3}}),
                     offer(5, 2, PT::MALL_PRICETYPE_RMB, 6, {{"sztitle", "一袋钻石"}, {"sboundcount", 60}})})));
    open();
    settle();
    // Pictures arrive for offers 1 to 3. Offer 4 keeps its icon hidden, so both states are part of
    // the drawn screen.
    for (int i = 1; i <= 3; ++i) {
        res.onLoaded(std::to_string(9000 + i) + ".png", std::string(GENERATED_RES_DIR) + "/ui/common/item_" + std::to_string(i) + ".png");
    }
    world.harness.runFrame();
    frame.render(*world.harness.director().getRunningScene(), "shop_screen");
    // The top bar, the selected tab in gold, an unselected one in slate.
    EXPECT_LT(frame.at(640, 690).r, 60) << "the top bar is dark";
    // Frame coordinates count from the bottom left, so y = 570 is the first tab and y = 490 the
    // second, one row lower. Gold is tested as much red and green with little blue, which leaves
    // room for small changes of shade.
    const render_test::Pixel selected = frame.at(60, 570);
    EXPECT_GT(selected.r, 200);
    EXPECT_GT(selected.g, 140);
    EXPECT_LT(selected.b, 120);
    const render_test::Pixel other = frame.at(60, 490);
    EXPECT_LT(other.r, 90);
    // The cells in their quality colours: blue, purple, gold, blue.
    const render_test::Pixel blue = frame.at(300, 400);
    // Channels are compared with each other rather than with fixed colours, so the frame's hue
    // counts and not its exact brightness. The sample points step across the first three cells.
    EXPECT_GT(blue.b, blue.r + 40);
    const render_test::Pixel purple = frame.at(530, 400);
    EXPECT_GT(purple.r, purple.g + 30);
    EXPECT_GT(purple.b, purple.g + 30);
    const render_test::Pixel gold = frame.at(770, 400);
    EXPECT_GT(gold.r, gold.b + 80);
    // The buy buttons are green.
    const render_test::Pixel buy = frame.at(330, 125);
    EXPECT_GT(buy.g, 150);
    EXPECT_GT(buy.g, buy.r);
}

} // namespace
