// The equipment details pop-up. Weapons and equipment: level, attributes and costs, wear,
// upgrade and unlock requests with their replies, a trial copy's countdown, the guide's anchors.
// War props: name, description and count, the timed batches with their time left, the use
// request with its flag, the error and purchase pop-ups it opens, closing on the war-prop reply.
// And how each looks.
#include "src/app/PlazaManager/PlazaFixture.h"

#include "app/Common/UIUTIL.h"
#include "app/Define/Language.h"
#include "app/EventMgr/MyEvent.h"
#include "app/PlazaManager/PacketModel.h"
#include "app/PlazaManager/HeroModel.h"
#include "app/UI/Plaza/EquipAttrText.h"
#include "app/UI/Plaza/EquipEquipDetailsNode.h"
#include "app/UI/Plaza/EquipItemNode.h"
#include "app/UI/Plaza/EquipPayNode.h"
#include "app/UI/Plaza/EquipSucceNode.h"
#include "app/UI/Plaza/EquipTips.h"
#include "engine/ui/Button.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/ResourceProvider.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include "support/NodeChildren.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Reads the string of either kind of text node, Text or Label. For any other node, and for null,
// it gives "<no text>", so a wrong path shows up as a readable mismatch instead of a crash.
std::string textOf(const engine::Node* node)
{
    const auto* text = dynamic_cast<const engine::Text*>(node);
    if (text != nullptr) {
        return text->getString();
    }
    const auto* label = dynamic_cast<const engine::Label*>(node);
    return label != nullptr ? label->getString() : "<no text>";
}

// One pop-up serves three kinds of item, chosen by the tab given to open(): PROP, WEAPON or EQUIP.
// Tests load war props with fill(), or weapons, pieces and materials with fillBag(), then open a
// design row. The view is read back as text through shown(), attrTexts(), wayLines() and
// batchRows(). These helpers look through details, which is the pop-up opened last.
class EquipEquipDetailsNodeTest : public plaza_test::PlazaFixture {
protected:
    EquipEquipDetailsNodeTest()
    {
        // Process-wide state is put in order before the scene starts: touches, search paths and
        // the audio manager that UIUTIL points to. The destructor undoes the touch and audio
        // parts.
        engine::TouchDispatcher::instance().reset();
        engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
        UIUTIL::setAudioMgr(&world.audioMgr);
        scene = world.harness.startScene();
        world.eventMgr.registerEventByID(
            MyEvent::HALL_EQUIP_EVENT::EQUIP_LAYER_CLOSE,
            [this](const EventTarget&, const EventArgs& args) {
                // Keeps the row that came with the close event, or a null value if it came without
                // one. The size of closedRows is therefore the number of closes, and its entries
                // tell which item was closed.
                closedRows.push_back(args.size() > 0 ? args.opt<json>(0).value_or(json()) : json());
            },
            this);
        // The guide's opening event is counted for whatever kind is shown; the war-prop test
        // expects it as well as the weapon test.
        world.eventMgr.registerEventByID(
            MyEvent::NOVICE_GUIDE::OPEN_WEAPON, [this](const EventTarget&, const EventArgs&) { ++opened; }, this);
    }
    ~EquipEquipDetailsNodeTest() override
    {
        // A pop-up still open tells its listeners as the scenes go, after this fixture's members.
        world.eventMgr.unregisterEventByID(MyEvent::HALL_EQUIP_EVENT::EQUIP_LAYER_CLOSE, this);
        world.eventMgr.unregisterEventByID(MyEvent::NOVICE_GUIDE::OPEN_WEAPON, this);
        // The audio manager belongs to this fixture's world, so the shared pointer must not
        // outlive it.
        UIUTIL::setAudioMgr(nullptr);
        engine::TouchDispatcher::instance().reset();
    }

    PacketModel& bag() { return *world.plazaMgr.getContainerMgr()->getModel(); }
    // War-prop batches {id, count, validity} received now, and the diamonds owned.
    void fill(const std::vector<std::array<std::int64_t, 3>>& batches, std::int64_t diamonds = 0)
    {
        // Each entry becomes a batch of its own, even when the ids are the same. A validity of 0
        // is a prop that never expires; a positive one is the seconds it lasts from the moment it
        // is received, so moving world.clockSeconds on afterwards ages it.
        json props = json::array();
        for (const auto& b : batches) {
            props.push_back({{"nid", b[0]}, {"ncounter", b[1]}, {"nvalidsec", b[2]}});
        }
        bag().setPacketData({{"ndiamond", diamonds}, {"nwarpropcount", batches.size()}, {"data3", props}});
    }
    // The design row of a prop, or an empty object when the table or the id is missing, so that a
    // gap in the config fails a check later on instead of throwing here.
    static json row(std::int64_t id)
    {
        const ConfigTable* rows = scene_testing::sharedConfig().getClientTable("item");
        return rows != nullptr && rows->contains(id) ? rows->at(id) : json::object();
    }
    // With a unique id the row stands for one copy in the bag; without it the row is the bare
    // design, which the pop-up shows as not owned. The same goes for equipRow().
    static json weaponRow(std::int64_t id, std::optional<std::int64_t> uniqueId = std::nullopt)
    {
        return designRow("item_weapon", id, uniqueId);
    }
    static json equipRow(std::int64_t id, std::optional<std::int64_t> uniqueId = std::nullopt)
    {
        return designRow("item_equip", id, uniqueId);
    }
    static json designRow(const char* table, std::int64_t id, std::optional<std::int64_t> uniqueId)
    {
        const ConfigTable* rows = scene_testing::sharedConfig().getClientTable(table);
        // Works on a copy, because the config is shared between tests and the unique id must not
        // end up in its table.
        json copy = rows != nullptr && rows->contains(id) ? rows->at(id) : json::object();
        if (uniqueId) {
            copy["nuniqueid"] = *uniqueId;
        }
        return copy;
    }
    // Short form for war props, which are named by their id alone and need no unique id.
    EquipEquipDetailsNode& open(std::int64_t id) { return open(row(id), EquipEquipDetailsNode::PROP); }
    // Shows any row on the given tab and points details at it. An earlier pop-up that was not
    // closed stays in the scene, but the helpers no longer look at it, and neither does
    // stillOpen().
    EquipEquipDetailsNode& open(json copy, int tab)
    {
        // The two callbacks in the context are left empty, so these tests cover what the pop-up
        // does without them. The row is moved in, as open() already has its own copy.
        details = scene->addChild(EquipEquipDetailsNode::create(
                                      PlazaUiContext{.plaza = &world.plazaMgr,
                                                     .config = &scene_testing::sharedConfig(),
                                                     .events = &world.eventMgr,
                                                     .audio = &world.audioMgr,
                                                     .isConnected = {},
                                                     .sendEnterStageReq = {}},
                                      std::move(copy), tab),
                                  10);
        // Gives the pop-up 20 frames before its controls are read or tapped. That is well under
        // the second after which a countdown first steps, so a trial still shows its full time.
        world.harness.runFrames(20);
        return *details.get();
    }
    // The small pop-ups the details pop-up opened over itself.
    template <typename T>
    std::vector<T*> popups() const
    {
        return testing_support::childrenOfType<T>(*details.get());
    }
    // Gives the text when exactly one tip is open. Otherwise it gives the number, such as "<0
    // tips>" or "<2 tips>", which matches no real message and says in the failure what went wrong.
    std::string tipText() const
    {
        const std::vector<EquipTips*> tips = popups<EquipTips>();
        return tips.size() == 1 ? tips[0]->getText() : "<" + std::to_string(tips.size()) + " tips>";
    }
    // Weapons {id, unique id, level, validity} and pieces {id, unique id, level, validity} in the bag.
    void fillBag(const std::vector<std::array<std::int64_t, 4>>& guns, const std::vector<std::array<std::int64_t, 4>>& pieces,
                 std::int64_t coins = 0, const json& goods = json::array())
    {
        // Builds weapons and pieces from plain number arrays in the order named above. Pieces get
        // quality 2 throughout, and goods is passed on as given, with nid and ncounter in each
        // entry.
        json gunList = json::array();
        for (const auto& g : guns) {
            gunList.push_back({{"nid", g[0]}, {"nuniqueid", g[1]}, {"nlevel", g[2]}, {"nvalidsec", g[3]}});
        }
        json pieceList = json::array();
        for (const auto& p : pieces) {
            pieceList.push_back({{"nid", p[0]}, {"nuniqueid", p[1]}, {"nlevel", p[2]}, {"nquelity", 2}, {"nvalidsec", p[3]}});
        }
        // Each list travels with its own count: data1 for weapons, data2 for pieces, data4 for
        // materials. Taking the counts from the lists keeps the two from drifting apart.
        bag().setPacketData({{"ncoin", coins},
                             {"nguncount", guns.size()},
                             {"data1", gunList},
                             {"nequipcount", pieces.size()},
                             {"data2", pieceList},
                             {"nnormalpropcount", goods.size()},
                             {"data4", goods}});
    }
    // Returns one entry per attribute row, with "-" for a row that is hidden or not there. The
    // result always has kAttrRows entries, so a test also proves that the unused rows are out of
    // sight.
    std::vector<std::string> attrTexts() const
    {
        std::vector<std::string> texts;
        for (int i = 1; i <= EquipEquipDetailsNode::kAttrRows; ++i) {
            const engine::Node* row = details->find("/bg/equipPanel/attr" + std::to_string(i));
            texts.push_back(row != nullptr && row->isVisible()
                                ? textOf(details->find("/bg/equipPanel/attr" + std::to_string(i) + "/content"))
                                : "-");
        }
        return texts;
    }
    std::string shown(const char* path) const
    {
        const engine::Node* node = details->find(path);
        return node == nullptr ? "<none>" : node->isVisible() ? textOf(node) : "<hidden>";
    }
    // One string for each line of the unlock panel, with its labels joined by single spaces, so
    // labels A, B and C read "A B C". An empty result means the panel lists no way to unlock.
    std::vector<std::string> wayLines() const
    {
        std::vector<std::string> lines;
        for (engine::Node* line : details->find("/bg/equipPanel/unlockPanel")->getChildren()) {
            std::string text;
            for (engine::Node* label : line->getChildren()) {
                text += (text.empty() ? "" : " ") + textOf(label);
            }
            lines.push_back(text);
        }
        return lines;
    }
    // Aims at the middle of the node in its own space, then runs a frame so the press is handled
    // before the test goes on. The ASSERT ends this helper and marks the test as failed, but the
    // caller carries on.
    void tap(const engine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        finger.tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
        world.harness.runFrame();
    }
    // The reference turns null when the pop-up is removed, so this can be asked after a close,
    // when the reference returned by open() must no longer be used.
    bool stillOpen() const { return details.get() != nullptr; }
    // The time and count texts of every batch in the order of the list, so the tests check the
    // sorting along with the wording.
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
    // One entry for each EQUIP_LAYER_CLOSE, in the order they came.
    std::vector<json> closedRows;
    int opened = 0;
};

TEST_F(EquipEquipDetailsNodeTest, LongTimeShowsEveryUnitThatIsNotZero)
{
    // Zero and negative times read as expired. Otherwise every unit above zero is written and the
    // others are left out: 86401 seconds is one day and one second, with no hours or minutes
    // between, and 18007 is five hours and seven seconds.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "已到期"}, {-1, "已到期"}, {59, "59秒"}, {86400 + 3600 + 60 + 1, "1天1时1分1秒"}, {86400 + 1, "1天1秒"},
        {3600 * 5 + 7, "5时7秒"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(EquipEquipDetailsNode::formatLongTime(seconds), text) << seconds;
    }
}

// Covers a timed prop from the list of its batches to the use request and the reply that closes
// the pop-up. The three batches are picked to end up with minutes left, with seconds left, and
// past their time.
TEST_F(EquipEquipDetailsNodeTest, ATimedPropListsEachBatchWithItsTimeLeftAndUsesWithTheFlag)
{
    connect();
    fill({{3001, 2, 3600}, {3001, 3, 90}, {3001, 1, 30}}, 250);
    // One minute passes between receiving the batches and opening. 3600 seconds become 3540, shown
    // as 59 minutes; 90 become 30; and the batch of 30 is 30 seconds over, so it reads as expired.
    world.clockSeconds += 60;
    EquipEquipDetailsNode& view = open(3001);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(textOf(view.find("/bg/propPanel/propName")), "手雷（体验）");
    EXPECT_EQ(textOf(view.find("/bg/propPanel/propDesc")), row(3001).value("description", std::string("?")));
    // The count is the sum of all batches, 2 + 3 + 1, with the expired one included.
    EXPECT_EQ(textOf(view.find("/bg/countText")), "x6");
    EXPECT_FALSE(view.find("/bg/nameTitle")->isVisible());
    EXPECT_TRUE(view.find("/bg/trialNode")->isVisible());
    EXPECT_TRUE(view.find("/bg/trialNode/trialMark")->isVisible());
    // The mark shows without the countdown beside it, because a prop has a time for each batch and
    // those stand in the list.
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
    // The flag is 1 for a timed prop and 0 for one that never expires, as the next test checks.
    EXPECT_EQ(requests[0].value("ntimelimit", -1), 1);
    // Open until the server's war-prop reply comes, which closes it.
    EXPECT_TRUE(stillOpen());
    EXPECT_TRUE(closedRows.empty());
    receive("GS_PLAZA_EQUIP_ACK_SET_WAR_PROP", {{"nwarpropid", 3001}, {"nwarpropnum", 6}});
    world.harness.runFrame();
    EXPECT_FALSE(stillOpen());
    ASSERT_EQ(closedRows.size(), 1U);
    // The close event carries the row that was shown, so listeners learn which item it was about.
    EXPECT_EQ(closedRows[0].value("id", 0), 3001);
}

// A single batch with validity 0 takes the other path through the layout: no trial mark, no batch
// list, and a buy button next to the use button.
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
    // The use button moves to the left button's place to leave the right side to the buy button.
    EXPECT_EQ(view.find("/bg/useBtn")->getPosition(), view.find("/bg/leftBtn")->getPosition());
    tap(view.find("/bg/rightBtn"));
    ASSERT_EQ(popups<EquipPayNode>().size(), 1U);
    // The purchase pop-up lies over the details, so it is closed before the use button is tapped.
    popups<EquipPayNode>()[0]->onClose();
    tap(view.find("/bg/useBtn"));
    const std::vector<json> requests = sent("GS_PLAZA_EQUIP_REQ_SET_WAR_PROP");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].value("ntimelimit", -1), 0);
    EXPECT_TRUE(popups<EquipTips>().empty());
}

// The bag is left empty but the connection is up, so the missing request is the pop-up's own
// decision and not the result of being offline.
TEST_F(EquipEquipDetailsNodeTest, NothingHeldShowsXZeroAndTheErrorInsteadOfARequest)
{
    connect();
    EquipEquipDetailsNode& view = open(3000);
    EXPECT_EQ(textOf(view.find("/bg/countText")), "x0");
    tap(view.find("/bg/useBtn"));
    // The shortage is told at once, with no reply from the server involved.
    EXPECT_EQ(tipText(), "道具不足，请先购买");
    EXPECT_TRUE(sent("GS_PLAZA_EQUIP_REQ_SET_WAR_PROP").empty());
    // The tip has to go before the close button beneath it is tapped.
    popups<EquipTips>()[0]->onClose();
    // The close button removes it and tells the listeners.
    tap(view.find("/bg/closeBtn"));
    EXPECT_FALSE(stillOpen());
    EXPECT_EQ(closedRows.size(), 1U);
}

// Draws a timed prop with two batches and checks the colour of the title, the use button and the
// backdrop at fixed points. The bounds are loose, so they catch a missing control and not a small
// change of art.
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

TEST_F(EquipEquipDetailsNodeTest, ShortTimeStopsAfterTwoNeighbouringUnits)
{
    // Stops once two units next to each other are written: 90061 seconds give one day and one
    // hour, and the minute and second are dropped. A gap does not count as a pair, so 86461, a day
    // with no hours, goes on through the minute to the second. 3600 has one unit and ends there.
    const std::pair<std::int64_t, const char*> cases[] = {{0, "已到期"},
                                                          {-5, "已到期"},
                                                          {59, "59秒"},
                                                          {3600, "1时"},
                                                          {3661, "1时1分"},
                                                          {86400 + 3600 + 60 + 1, "1天1时"},
                                                          {86400 + 60 + 1, "1天1分1秒"},
                                                          {86400 + 1, "1天1秒"},
                                                          {2 * 86400 + 5 * 3600, "2天5时"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(EquipEquipDetailsNode::formatShortTime(seconds), text) << seconds;
    }
}

TEST_F(EquipEquipDetailsNodeTest, AttributeValuesShowPercentsInTheirShortestForm)
{
    // Percent values are stored in hundredths of a percent: 5000 is 50%, 1250 is 12.5% and 3 is
    // 0.03%. Which form is used depends on the key, so hp, def and range show their number as it
    // is. No trailing zeros are written in either form.
    const struct {
        const char* key;
        double value;
        const char* text;
    } cases[] = {{"chd", 5000, "50%"}, {"eva", 1250, "12.5%"}, {"spd_p", 3, "0.03%"},
                 {"hp", 380, "380"},   {"def", 12.5, "12.5"},  {"range", 400, "400"}};
    for (const auto& c : cases) {
        EXPECT_EQ(EquipAttrText::value(c.key, c.value), c.text) << c.key;
    }
    EXPECT_EQ(EquipAttrText::label("chd"), "暴击伤害");
    // The damage bonus has no label of its own and reads as damage.
    EXPECT_EQ(EquipAttrText::label("dmg_p"), EquipAttrText::label("rdmg"));
}

// Nothing is owned here, so the pop-up shows level 1 values and a button for each way to get the
// weapon: diamonds on the left, pieces on the right. Both requests and one refusal are covered.
TEST_F(EquipEquipDetailsNodeTest, AnUnownedMainWeaponShowsItsBaseAndOneUnlockButtonPerWay)
{
    connect();
    // Empty lists with 5000 coins, so the strip has a number to show while the weapon stays
    // unowned.
    fillBag({}, {}, 5000);
    EquipEquipDetailsNode& view = open(weaponRow(5109), EquipEquipDetailsNode::WEAPON);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(view.isOwned());
    EXPECT_EQ(shown("/bg/nameTitle/nameText"), "电磁步枪");
    EXPECT_EQ(shown("/bg/nameTitle/levelText"), "LV.1");
    // Range and magazine size are read from the server table, so those two checks follow the
    // config. The damage is written out, since it is the number the pop-up has to work out for
    // level 1.
    const json& design = scene_testing::sharedConfig().getServerTable("item_weapon")->at(5109);
    const std::vector<std::string> attrs{"伤   害: 168", "瞄准距离: " + std::to_string(design.value("range", 0)),
                                         "弹匣容量: " + std::to_string(design.value("ammo", 0)), "弹   匣: 无限", "-"};
    EXPECT_EQ(attrTexts(), attrs);
    EXPECT_EQ(shown("/bg/moneyNode/coinText"), "5000");
    // Use and upgrade belong to an owned copy, so both are hidden while the unlock panel is shown.
    EXPECT_FALSE(view.find("/bg/useBtn")->isVisible());
    EXPECT_FALSE(view.find("/bg/equipPanel/upgradePanel")->isVisible());
    EXPECT_FALSE(view.find("/bg/trialNode")->isVisible());
    EXPECT_TRUE(view.find("/bg/equipPanel/unlockPanel")->isVisible());
    const std::vector<std::string> lines{"1.消耗 1200 钻石", "2.消耗武器碎片 60"};
    EXPECT_EQ(wayLines(), lines);
    EXPECT_EQ(shown("/bg/leftBtn/numberText"), "x1200");
    EXPECT_EQ(shown("/bg/rightBtn/numberText"), "x60");
    // The pieces' number stands half its height above the diamonds' one.
    const engine::Node* pieces = view.find("/bg/rightBtn/numberText");
    // Both numbers hang under their own button, and the buttons serve as the common frame for
    // comparing heights.
    EXPECT_FLOAT_EQ(pieces->getPositionY(),
                    view.find("/bg/leftBtn/numberText")->getPositionY() + pieces->getContentSize().height / 2);

    tap(view.find("/bg/leftBtn"));
    std::vector<json> unlocks = sent("GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UNLOCK");
    ASSERT_EQ(unlocks.size(), 1U);
    EXPECT_EQ(unlocks[0].value("nweaponid", 0), 5109);
    // Type 0 pays with diamonds and names no item. Type 1, sent by the right button below, pays
    // with pieces and gives their id.
    EXPECT_EQ(unlocks[0].value("nunlocktype", -1), 0);
    EXPECT_EQ(unlocks[0].value("nitemid", -1), 0);
    // A refusal opens the error pop-up and changes nothing.
    receive("GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UNLOCK", {{"nres", 4}, {"nweaponid", 5109}});
    world.harness.runFrame();
    // The message belongs to nres 4 in the reply above.
    EXPECT_EQ(tipText(), "钻石不足");
    EXPECT_FALSE(view.isOwned());
    EXPECT_TRUE(popups<EquipSucceNode>().empty());
    popups<EquipTips>()[0]->onClose();

    tap(view.find("/bg/rightBtn"));
    // sent() returns every request of that name so far, so the second one is looked for at index 1
    // and the list has two entries.
    unlocks = sent("GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UNLOCK");
    ASSERT_EQ(unlocks.size(), 2U);
    EXPECT_EQ(unlocks[1].value("nunlocktype", -1), 1);
    EXPECT_EQ(unlocks[1].value("nitemid", -1), 9109);
}

// The coin text and the material icon share the strip. A short number keeps its size, while a long
// one has to be scaled down so that it does not run under the icon.
TEST_F(EquipEquipDetailsNodeTest, ALargePurseShrinksToEndBeforeTheMaterialIcon)
{
    connect();
    // 5000 fits as it is; 12345678 is too wide. The whole number must be shown either way, so
    // cutting it short would fail as well.
    for (const std::int64_t coins : {std::int64_t{5000}, std::int64_t{12345678}}) {
        SCOPED_TRACE(coins);
        fillBag({}, {}, coins);
        EquipEquipDetailsNode& view = open(weaponRow(5109), EquipEquipDetailsNode::WEAPON);
        const engine::Node* text = view.find("/bg/moneyNode/coinText");
        const engine::Node* icon = view.find("/bg/moneyNode/materialIcon");
        ASSERT_TRUE(icon->isVisible());
        EXPECT_EQ(shown("/bg/moneyNode/coinText"), std::to_string(coins));
        // Both nodes are children of moneyNode, so their boxes are in the same space, and a
        // bounding box takes the scale into account.
        EXPECT_LT(text->getBoundingBox().getMaxX(), icon->getBoundingBox().getMinX());
        EXPECT_EQ(text->getScaleX() < 1.0F, coins > 99999) << "only a purse too wide for the strip shrinks";
        // Closed before the next round, so that each purse is measured with one pop-up in the
        // scene.
        details->onClose();
        world.harness.runFrame();
    }
}

// With a single way to unlock there is nothing to put side by side, so the left button moves to
// the middle, where the use button stands when it is alone.
TEST_F(EquipEquipDetailsNodeTest, OneWayPutsItsButtonWhereTheUseButtonWas)
{
    EquipEquipDetailsNode& view = open(weaponRow(5102), EquipEquipDetailsNode::WEAPON);
    const std::vector<std::string> lines{"1.消耗 200 钻石"};
    EXPECT_EQ(wayLines(), lines);
    EXPECT_TRUE(view.find("/bg/leftBtn")->isVisible());
    EXPECT_FALSE(view.find("/bg/rightBtn")->isVisible());
    EXPECT_EQ(view.find("/bg/leftBtn")->getPosition(), engine::Vec2(360, 60));
    // A way the pop-up cannot pay shows a plain button.
    EquipEquipDetailsNode& stage = open(weaponRow(5103), EquipEquipDetailsNode::WEAPON);
    // The helpers now read the second pop-up, as open() has moved details on to it. For this
    // weapon the panel lists no line and the button carries a title instead of a price.
    EXPECT_TRUE(wayLines().empty());
    EXPECT_EQ(shown("/bg/leftBtn/numberText"), "<hidden>");
    EXPECT_EQ(stage.find<engine::Button>("/bg/leftBtn")->getTitleText(), "解锁");
}

// 5102024 is a timed copy of 5102, and the bag holds both. The trial may be used but not upgraded,
// and since the base is already owned there is nothing left to unlock.
TEST_F(EquipEquipDetailsNodeTest, ATrialWeaponWhoseBaseIsOwnedCountsDownWithoutUnlockButtons)
{
    fillBag({{5102024, 50, 1, 3602}, {5102, 51, 1, 0}}, {});
    EquipEquipDetailsNode& view = open(weaponRow(5102024, 50), EquipEquipDetailsNode::WEAPON);
    EXPECT_TRUE(view.isOwned());
    EXPECT_TRUE(view.find("/bg/trialNode")->isVisible());
    EXPECT_TRUE(view.find("/bg/trialNode/trialMark")->isVisible());
    EXPECT_EQ(view.getTimeLeft(), 3602);
    // 3602 seconds are one hour, no minutes and two seconds. The short form goes past the empty
    // minutes, so the seconds are still shown.
    EXPECT_EQ(shown("/bg/trialNode/timeBg/timeText"), "1时2秒");
    EXPECT_TRUE(view.find("/bg/useBtn")->isVisible());
    EXPECT_FALSE(view.find("/bg/equipPanel/upgradePanel")->isVisible());
    // The unlock panel takes the upgrade panel's place even though it has no line to show.
    EXPECT_TRUE(view.find("/bg/equipPanel/unlockPanel")->isVisible());
    EXPECT_TRUE(wayLines().empty());
    EXPECT_FALSE(view.find("/bg/leftBtn")->isVisible());
    EXPECT_FALSE(view.find("/bg/rightBtn")->isVisible());
    // One second a tick.
    world.harness.runFrames(static_cast<int>(2.0 / kFrame));
    // Two seconds' worth of frames take two off, so 3602 becomes 3600 and the text shrinks to one
    // hour.
    EXPECT_EQ(view.getTimeLeft(), 3600);
    EXPECT_EQ(shown("/bg/trialNode/timeBg/timeText"), "1时");
    // One more second gives 3599, which crosses the hour and reads as 59 minutes and 59 seconds.
    world.harness.runFrames(static_cast<int>(1.0 / kFrame));
    EXPECT_EQ(shown("/bg/trialNode/timeBg/timeText"), "59分59秒");
}

// Covers both ways to run out: a copy whose time is over before the pop-up opens, and one that
// reaches the end while it is shown.
TEST_F(EquipEquipDetailsNodeTest, AnExpiredTrialReadsOutOfTime)
{
    fillBag({{5102024, 50, 1, 30}}, {});
    // 40 seconds pass on a copy that lasts 30. The time left would be -10, but it is held at 0.
    world.clockSeconds += 40;
    EquipEquipDetailsNode& view = open(weaponRow(5102024, 50), EquipEquipDetailsNode::WEAPON);
    EXPECT_EQ(view.getTimeLeft(), 0);
    EXPECT_EQ(shown("/bg/trialNode/timeBg/timeText"), "已到期");

    // A countdown that reaches 0 stops there.
    fillBag({{5102024, 51, 1, 2}}, {});
    EquipEquipDetailsNode& ending = open(weaponRow(5102024, 51), EquipEquipDetailsNode::WEAPON);
    EXPECT_EQ(shown("/bg/trialNode/timeBg/timeText"), "2秒");
    // Five seconds run against a countdown of two, so a counter that went on would show up as a
    // number below 0.
    world.harness.runFrames(static_cast<int>(5.0 / kFrame));
    EXPECT_EQ(ending.getTimeLeft(), 0);
    EXPECT_EQ(shown("/bg/trialNode/timeBg/timeText"), "已到期");
}

// Follows a trial that turns into the real weapon without closing: the request names the base, the
// reply brings the new copy, and the open pop-up switches over to it.
TEST_F(EquipEquipDetailsNodeTest, UnlockingATrialSendsTheBaseWeaponAndShowsItOnSuccess)
{
    connect();
    fillBag({{5102024, 50, 1, 3600}}, {});
    EquipEquipDetailsNode& view = open(weaponRow(5102024, 50), EquipEquipDetailsNode::WEAPON);
    ASSERT_TRUE(view.find("/bg/leftBtn")->isVisible());
    // The trial can be used and unlocked at the same time, so the use button gives up the middle
    // and goes to the right, opposite the unlock button.
    EXPECT_EQ(view.find("/bg/useBtn")->getPosition(), view.find("/bg/rightBtn")->getPosition());
    tap(view.find("/bg/leftBtn"));
    const std::vector<json> unlocks = sent("GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UNLOCK");
    ASSERT_EQ(unlocks.size(), 1U);
    // The base id 5102 is sent and not the trial's 5102024, which is the id of the row on show.
    EXPECT_EQ(unlocks[0].value("nweaponid", 0), 5102);

    // The bag hears of the new weapon before the reply.
    fillBag({{5102024, 50, 1, 3600}, {5102, 60, 1, 0}}, {});
    // The reply gives the unique id, 60, and the bag already holds that record, so the level and
    // costs of the new copy can be looked up. Sent the other way round, there would be no such
    // weapon in the bag yet.
    receive("GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UNLOCK", {{"nres", 0}, {"ntype", 0}, {"nweaponid", 5102}, {"nuniqueid", 60}});
    world.harness.runFrame();
    // The row itself is replaced, so the pop-up now stands for the base weapon in whatever it does
    // next.
    EXPECT_EQ(view.getRow().value("id", 0), 5102);
    EXPECT_EQ(view.getRow().value("nuniqueid", 0), 60);
    EXPECT_EQ(shown("/bg/nameTitle/nameText"), "轻机枪");
    EXPECT_FALSE(view.find("/bg/trialNode")->isVisible());
    // With no unlock button beside it the use button is back in the middle.
    EXPECT_EQ(view.find("/bg/useBtn")->getPosition(), engine::Vec2(360, 60));
    EXPECT_TRUE(view.find("/bg/useBtn")->isVisible());
    EXPECT_TRUE(view.find("/bg/equipPanel/upgradePanel")->isVisible());
    EXPECT_FALSE(view.find("/bg/equipPanel/unlockPanel")->isVisible());
    EXPECT_FALSE(view.find("/bg/leftBtn")->isVisible());
    const std::vector<EquipSucceNode*> results = popups<EquipSucceNode>();
    ASSERT_EQ(results.size(), 1U);
    // The result pop-up is told that it shows a weapon and gets the record of the new copy, not of
    // the trial.
    EXPECT_EQ(results[0]->getKind(), EquipItemNode::GUN);
    EXPECT_EQ(results[0]->getRecord().value("nuniqueid", 0), 60);
    // The countdown of the trial copy stopped with it.
    const std::string before = shown("/bg/trialNode/timeBg/timeText");
    // Two seconds are enough for two steps of a countdown, so the same text afterwards means that
    // it no longer runs.
    world.harness.runFrames(static_cast<int>(2.0 / kFrame));
    view.find("/bg/trialNode")->setVisible(true);
    EXPECT_EQ(shown("/bg/trialNode/timeBg/timeText"), before);
}

// Takes one owned piece through a refused upgrade, a successful one and wearing it. The level,
// cost and attribute are checked after each reply, as the pop-up stays open and has to refresh
// itself.
TEST_F(EquipEquipDetailsNodeTest, AnOwnedPieceShowsTheCostOfItsLevelAndUpgradesInPlace)
{
    connect();
    // A level 3 piece, with 1500 coins and 9 of the material. The upgrade costs 900 and 4, so the
    // player could pay for it.
    fillBag({}, {{6221, 77, 3, 0}}, 1500, json::array({{{"nid", 8002}, {"ncounter", 9}}}));
    EquipEquipDetailsNode& view = open(equipRow(6221, 77), EquipEquipDetailsNode::EQUIP);
    EXPECT_EQ(shown("/bg/nameTitle/levelText"), "LV.3");
    // hp 279 and 101 for each level over the first.
    const std::vector<std::string> attrs{"生   命: 481", "-", "-", "-", "-"};
    EXPECT_EQ(attrTexts(), attrs);
    EXPECT_EQ(shown("/bg/equipPanel/upgradePanel/coinText"), "900");
    EXPECT_EQ(shown("/bg/equipPanel/upgradePanel/materialText"), "4");
    EXPECT_FLOAT_EQ(view.find("/bg/equipPanel/upgradePanel/materialIcon")->getScaleX(), 0.3F);
    EXPECT_EQ(shown("/bg/moneyNode/coinText"), "1500");
    // The strip shows what the player owns, 9, and the upgrade panel what the step costs, 4; both
    // are called materialText, under different parents.
    EXPECT_EQ(shown("/bg/moneyNode/materialText"), "9");
    EXPECT_TRUE(view.find("/bg/useBtn")->isVisible());
    EXPECT_TRUE(view.find<engine::Widget>("/bg/useBtn")->isEnabled());
    EXPECT_FALSE(view.find("/bg/equipPanel/unlockPanel")->isVisible());

    tap(view.find("/bg/equipPanel/upgradePanel/upgradeBtn"));
    std::vector<json> upgrades = sent("GS_PLAZA_EQUIP_REQ_C2S_EQUIP_UPGRADE");
    ASSERT_EQ(upgrades.size(), 1U);
    EXPECT_EQ(upgrades[0].value("nuniqueid", 0), 77);
    // The refusal rests on the reply alone: the purse covers the cost, yet nres 1 brings up the
    // shortage tip and leaves the level at 3.
    receive("GS_PLAZA_EQUIP_ACK_S2C_EQUIP_UPGRADE", {{"nres", 1}, {"nuniqueid", 77}, {"nlevel", 3}});
    world.harness.runFrame();
    EXPECT_EQ(tipText(), "金币不足");
    EXPECT_EQ(shown("/bg/nameTitle/levelText"), "LV.3");
    popups<EquipTips>()[0]->onClose();

    tap(view.find("/bg/equipPanel/upgradePanel/upgradeBtn"));
    // Runs the audio update between the tap and the reply, so that a sound found in the queue
    // afterwards comes from the reply and not from the button.
    world.audioMgr.onUpdate(0.0);
    receive("GS_PLAZA_EQUIP_ACK_S2C_EQUIP_UPGRADE", {{"nres", 0}, {"nuniqueid", 77}, {"nlevel", 4}});
    world.harness.runFrame();
    EXPECT_TRUE(popups<EquipTips>().empty());
    EXPECT_EQ(shown("/bg/nameTitle/levelText"), "LV.4");
    // The panel now shows the cost of the next step, from level 4, which is 1200 instead of 900.
    EXPECT_EQ(shown("/bg/equipPanel/upgradePanel/coinText"), "1200");
    // Three levels over the first: 279 + 3 * 101 = 582.
    EXPECT_EQ(attrTexts()[0], "生   命: 582");
    EXPECT_FALSE(world.audioMgr.getQueuedSounds().empty()) << "the level-up sound";
    // The strengthen effect plays once over the item and goes.
    const auto effects = [&] { return view.find("/bg/itemDisplay")->getChildrenCount(); };
    // The item display has two children of its own, and the effect is the third. After 90 frames
    // it has removed itself and two are left.
    EXPECT_EQ(effects(), 3U);
    world.harness.runFrames(90);
    EXPECT_EQ(effects(), 2U);

    // Wearing it: the reply closes the pop-up.
    tap(view.find("/bg/useBtn"));
    const std::vector<json> wears = sent("GS_PLAZA_EQUIP_REQ_C2S_MODIFY");
    ASSERT_EQ(wears.size(), 1U);
    // Type 1 puts the item on, and equipment type 2 is this piece's place; both come back in the
    // reply.
    EXPECT_EQ(wears[0].value("nmodifytype", 0), 1);
    EXPECT_EQ(wears[0].value("nequiptype", 0), 2);
    EXPECT_EQ(wears[0].value("nuniqueid", 0), 77);
    receive("GS_PLAZA_EQUIP_ACK_C2S_MODIFY", {{"nmodifytype", 1}, {"nequiptype", 2}, {"nuniqueid", 77}});
    world.harness.runFrame();
    // Unlike the upgrade, a reply to wearing the item closes the pop-up and reports its row.
    EXPECT_FALSE(stillOpen());
    ASSERT_EQ(closedRows.size(), 1U);
    EXPECT_EQ(closedRows[0].value("id", 0), 6221);
}

// A piece that is not owned shows its level 1 value, but unlike a weapon it offers no button to
// unlock it.
TEST_F(EquipEquipDetailsNodeTest, AnUnownedPieceShowsItsBaseWithoutCostsOrButtons)
{
    EquipEquipDetailsNode& view = open(equipRow(6422), EquipEquipDetailsNode::EQUIP);
    const json& design = scene_testing::sharedConfig().getServerTable("item_equip")->at(6422);
    // The first property is a text made of the key hp, one separating character and the number.
    // Cutting three characters leaves the number, which is then expected after the label.
    const std::string hp = design["property_equipped"][0].get<std::string>().substr(3);
    const std::vector<std::string> attrs{"生   命: " + hp, "-", "-", "-", "-"};
    EXPECT_EQ(attrTexts(), attrs);
    EXPECT_EQ(shown("/bg/nameTitle/levelText"), "LV.1");
    EXPECT_FALSE(view.find("/bg/useBtn")->isVisible());
    EXPECT_FALSE(view.find("/bg/equipPanel/upgradePanel")->isVisible());
    EXPECT_FALSE(view.find("/bg/leftBtn")->isVisible());
}

// Two rules for a worn main weapon: the guide hears of the upgrade at the tap itself, and the use
// button is off, so a tap on it sends nothing.
TEST_F(EquipEquipDetailsNodeTest, AMainWeaponUpgradeTellsTheGuideBeforeAnyReplyAndWornOnesCannotBeWornAgain)
{
    connect();
    fillBag({{5101, 21, 2, 0}}, {});
    // The bag says that the weapon is owned; this record in the equipment model says that it is
    // worn. Both name unique id 21, which is how the pop-up connects them.
    world.plazaMgr.getEquipMgr()->getModel()->genEquipInfo({{"nguninfo", {{"nid", 5101}, {"nuniqueid", 21}, {"nlevel", 2}}}});
    int wears = 0;
    // Keyed by the address of the local counter. The listener writes to that counter, so it is
    // unregistered at the end of the test before the counter goes out of scope.
    world.eventMgr.registerEventByID(
        MyEvent::NOVICE_GUIDE::WEAR_WEAPON, [&](const EventTarget&, const EventArgs&) { ++wears; }, &wears);
    EquipEquipDetailsNode& view = open(weaponRow(5101, 21), EquipEquipDetailsNode::WEAPON);
    EXPECT_EQ(attrTexts()[0], "伤   害: 80");
    EXPECT_FALSE(view.find<engine::Widget>("/bg/useBtn")->isEnabled());
    tap(view.find("/bg/useBtn"));
    EXPECT_TRUE(sent("GS_PLAZA_EQUIP_REQ_C2S_MODIFY").empty());

    tap(view.find("/bg/equipPanel/upgradePanel/upgradeBtn"));
    // No reply has been fed in at this point, so the event can come from nothing but the tap.
    EXPECT_EQ(wears, 1);
    const std::vector<json> upgrades = sent("GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UPGRADE");
    ASSERT_EQ(upgrades.size(), 1U);
    EXPECT_EQ(upgrades[0].value("nuniqueid", 0), 21);
    world.eventMgr.unregisterEventByID(MyEvent::NOVICE_GUIDE::WEAR_WEAPON, &wears);
}

// A hero's own weapon is kept with the hero and not in the bag, which stays empty here. Being
// owned, its level, being worn and the upgrade request all have to come from the hero's data.
TEST_F(EquipEquipDetailsNodeTest, AHerosOwnWeaponUpgradesThroughTheHeroAndIsWornWhileCarried)
{
    connect();
    HeroModel& heroes = *world.plazaMgr.getHeroMgr()->getModel();
    // Hero 7 has one weapon, 31, at level 4 and also carries it, as nweaponuniqueid says. That is
    // why the use button is off further down.
    heroes.setHeroData({{"nherouniqueid", 7},
                        {"nnumhero", 1},
                        {"nheros",
                         json::array({{{"nid", 1001},
                                       {"nuniqueid", 7},
                                       {"nalivesec", 0},
                                       {"nweaponuniqueid", 31},
                                       {"nnumweapon", 1},
                                       {"nweapons", json::array({{{"nid", 5001}, {"nuniqueid", 31}, {"nlevel", 4}}})}}})}});
    EquipEquipDetailsNode& view = open(weaponRow(5001, 31), EquipEquipDetailsNode::WEAPON);
    EXPECT_TRUE(view.isOwned());
    EXPECT_EQ(shown("/bg/nameTitle/levelText"), "LV.4");
    EXPECT_FALSE(view.find<engine::Widget>("/bg/useBtn")->isEnabled());
    tap(view.find("/bg/equipPanel/upgradePanel/upgradeBtn"));
    const std::vector<json> upgrades = sent("GS_PLAZA_EQUIP_REQ_C2S_SUB_WEAPON_UPGRADE");
    ASSERT_EQ(upgrades.size(), 1U);
    // The request names both the hero and the weapon, and the one for main weapons must not be
    // sent as well.
    EXPECT_EQ(upgrades[0].value("nherouid", 0), 7);
    EXPECT_EQ(upgrades[0].value("nweaponuid", 0), 31);
    EXPECT_TRUE(sent("GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UPGRADE").empty());
}

// The guide asks with a number and gets a point and a rectangle back. An owned weapon without a
// time limit is used, because that is a state in which the upgrade, use and close buttons are all
// on show.
TEST_F(EquipEquipDetailsNodeTest, TheGuideFindsTheUpgradeUseAndCloseButtons)
{
    fillBag({{5101, 21, 1, 0}}, {});
    EquipEquipDetailsNode& view = open(weaponRow(5101, 21), EquipEquipDetailsNode::WEAPON);
    world.harness.runFrames(20);
    for (const auto& [anchor, path] : std::vector<std::pair<std::int64_t, std::string>>{
             {1, "/bg/equipPanel/upgradePanel/upgradeBtn"}, {2, "/bg/useBtn"}, {3, "/bg/closeBtn"}}) {
        const EventArgs answer =
            world.eventMgr.fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::WEAPON_POSUI, {EventValue(anchor)});
        // Checked with ASSERT, since the reads below need both values.
        ASSERT_EQ(answer.size(), 2U) << anchor;
        const engine::Node* control = view.find(path);
        const engine::Vec2 expected = control->getParent()->convertToWorldSpace(control->getPosition());
        // The fallback of -1, -1 keeps a value of the wrong type from passing for a real position.
        const auto point = answer.opt<engine::Vec2>(0).value_or(engine::Vec2{-1, -1});
        const auto rect = answer.opt<engine::Rect>(1).value_or(engine::Rect{});
        EXPECT_EQ(point, expected) << anchor;
        // The rectangle is centred on the button's position and as wide as its content.
        EXPECT_FLOAT_EQ(rect.origin.x + rect.size.width / 2, expected.x) << anchor;
        EXPECT_FLOAT_EQ(rect.size.width, control->getContentSize().width) << anchor;
    }
}

// Each pop-up gets replies meant for another kind of item and has to ignore them: no tip, no
// effect, no result and no change of the row.
TEST_F(EquipEquipDetailsNodeTest, RepliesForOtherKindsLeaveTheViewAsItWas)
{
    connect();
    fill({{3000, 4, 0}});
    EquipEquipDetailsNode& prop = open(3000);
    // An upgrade that succeeded for piece 77 and a refused weapon unlock both arrive while a war
    // prop is shown. On the matching tab the first would refresh the level and the second would
    // open a tip.
    receive("GS_PLAZA_EQUIP_ACK_S2C_EQUIP_UPGRADE", {{"nres", 0}, {"nuniqueid", 77}, {"nlevel", 4}});
    receive("GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UNLOCK", {{"nres", 3}, {"nweaponid", 5102}});
    world.harness.runFrame();
    EXPECT_TRUE(popups<EquipTips>().empty());
    EXPECT_EQ(textOf(prop.find("/bg/countText")), "x4");
    EXPECT_FALSE(prop.find("/bg/equipPanel")->isVisible());
    EXPECT_TRUE(prop.find("/bg/moneyNode/materialText")->isVisible());
    // Two children are the display's normal state; the strengthen effect would make it three.
    EXPECT_EQ(prop.find("/bg/itemDisplay")->getChildrenCount(), 2U) << "no strengthen effect";
    details->onClose();

    // A timed piece shows its trial mark; the bag knows no time left for pieces.
    fillBag({}, {{6221, 78, 1, 600}});
    EquipEquipDetailsNode& piece = open(equipRow(6221, 78), EquipEquipDetailsNode::EQUIP);
    // A successful unlock arrives while an equipment piece is open. On a weapon it would swap the
    // row and show the result; here the piece 6221 stays.
    receive("GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UNLOCK", {{"nres", 0}, {"nweaponid", 5102}, {"nuniqueid", 9}});
    world.harness.runFrame();
    EXPECT_EQ(piece.getRow().value("id", 0), 6221);
    EXPECT_TRUE(popups<EquipSucceNode>().empty());
    EXPECT_TRUE(piece.find("/bg/trialNode/trialMark")->isVisible());
    EXPECT_FALSE(piece.find("/bg/trialNode/timeBg")->isVisible());
    // A timed piece cannot be upgraded, just like a trial weapon.
    EXPECT_FALSE(piece.find("/bg/equipPanel/upgradePanel")->isVisible());
}

// Draws three states one after another and probes the same button places in each, so a button that
// should have moved or gone shows up by its colour.
TEST_F(EquipEquipDetailsNodeTest, LooksLikeWeaponAndEquipmentDetails)
{
    render_test::OffscreenFrame frame;
    fillBag({{5104, 21, 5, 0}}, {{6422, 5, 3, 0}}, 12800, json::array({{{"nid", 8005}, {"ncounter", 16}}}));
    open(weaponRow(5104, 21), EquipEquipDetailsNode::WEAPON);
    world.harness.runFrames(20);
    frame.render(*scene, "equip_weapon_details");
    EXPECT_GT(frame.at(755, 185).r, 150) << "the gold upgrade button";
    EXPECT_GT(frame.at(575, 185).g, 150) << "the green use button";
    details->onClose();
    // Closing and running a frame clears the last pop-up out of the scene, so it does not show in
    // the next picture.
    world.harness.runFrame();

    open(weaponRow(5109), EquipEquipDetailsNode::WEAPON);
    world.harness.runFrames(20);
    frame.render(*scene, "equip_weapon_unlock");
    EXPECT_GT(frame.at(395, 185).b, 150) << "the blue diamond unlock button";
    EXPECT_GT(frame.at(755, 185).g, 150) << "the green pieces unlock button";
    // Gold is strong in red and a clean green is not, so this bound tells the unlock button from
    // the gold upgrade button that stood at the same point in the picture before.
    EXPECT_LT(frame.at(755, 185).r, 120) << "the green pieces unlock button";
    // The place where the use button was green in the first picture must now be dark, as an
    // unowned weapon cannot be used.
    EXPECT_LT(frame.at(575, 185).g, 120) << "no use button between them";
    details->onClose();
    world.harness.runFrame();

    // The piece was put in the bag together with the weapon at the start, so it opens as owned and
    // has an upgrade button.
    open(equipRow(6422, 5), EquipEquipDetailsNode::EQUIP);
    world.harness.runFrames(20);
    frame.render(*scene, "equip_piece_details");
    EXPECT_GT(frame.at(755, 185).r, 150) << "the gold upgrade button";
}

} // namespace
