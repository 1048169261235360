// The bag screen over the lobby: its entries and rows, the slots' icons, counts and
// countdowns, the tip of a tapped slot, closing, and how it looks; and the item cell of the
// equipment screens with its frames and marks.
#include "app/Common/UIUTIL.h"
#include "app/PlazaManager/EquipModel.h"
#include "app/PlazaManager/HeroModel.h"
#include "app/PlazaManager/PacketModel.h"
#include "app/PopMgr/PopDefine.h"
#include "app/UI/Plaza/EquipItemNode.h"
#include "app/UI/Plaza/packageLayer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "src/app/UI/SceneFixture.h"
#include "src/app/PlazaManager/StageInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;
using render_test::near;
using scene_testing::SceneWorld;

// Gives a marker instead of crashing when the node is null or is no text, because dynamic_cast of
// a null pointer is null. A wrong path then shows up in the failed comparison as "<no text>".
std::string textOf(const engine::Node* node)
{
    const auto* text = dynamic_cast<const engine::Text*>(node);
    return text != nullptr ? text->getString() : "<no text>";
}

// Three open chapters, enough for the lobby behind the pop-up.
json stageInfo() { return plaza_test::stageInfoOf({.stages = 3, .openIndex = 2, .progress = 0}); }

struct Item {
    std::int64_t id;
    std::int64_t count;
};
// One war prop id can come in several batches, each with its own time. A validSec of 0 marks a
// batch that does not run out. Other values are seconds counted from the moment the bag is set, so
// 3600 looked at 100 s later leaves 3500.
struct Batch {
    std::int64_t id;
    std::int64_t count;
    std::int64_t validSec;
};

// The all-things message of ordinary items and war-prop batches.
json bagOf(const std::vector<Item>& items, const std::vector<Batch>& batches)
{
    // Made an array outright because a default json value is null: a bag without ordinary items
    // then carries an empty list.
    json normal = json::array();
    for (const Item& item : items) {
        normal.push_back({{"nid", item.id}, {"ncounter", item.count}});
    }
    json props = json::array();
    for (const Batch& batch : batches) {
        props.push_back({{"nid", batch.id}, {"ncounter", batch.count}, {"nvalidsec", batch.validSec}});
    }
    // Both counts are taken from the vectors that filled the lists, so a count cannot disagree
    // with its list.
    return {{"ndiamond", 0},
            {"ncoin", 0},
            {"nexchangecard", 0},
            {"nnormalpropcount", items.size()},
            {"data4", normal},
            {"nwarpropcount", batches.size()},
            {"data3", props}};
}

// Brings up the lobby with the bag screen registered but not pushed. A test can therefore set the
// bag and move the clock first, which matters because the screen lists its entries when it is made
// and does not follow later bags.
class PackageLayerTest : public ::testing::Test {
protected:
    PackageLayerTest()
    {
        // The dispatcher and the armature factory are shared by the whole process, so each test
        // starts them afresh and the destructor clears them again.
        engine::TouchDispatcher::instance().reset();
        engine::ArmatureFactory::shared().setFileReader(
            [](const std::string& path) { return engine::ResourceProvider::instance().readText(path); });
        UIUTIL::setAudioMgr(&world.audioMgr);
        world.harness.startScene();
        world.plazaMgr.getPopMgr()->registerCustomPopLayer(
            PopDefine::PLAZA_PACKAGE, [this](const EventValue& data) -> std::unique_ptr<engine::Node> {
                return std::make_unique<packageLayer>(uiContext(), data);
            });
        // The stage model is filled before the scene change, so the lobby finds its chapters when
        // it is built.
        world.plazaMgr.getStageMgr()->getModel()->genScenStageData(stageInfo());
        world.sceneMgr->gotoPlazaScene();
        world.harness.runFrame();
        world.eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_TRANS::OPEN);
        world.harness.runFrame();
    }
    ~PackageLayerTest() override
    {
        // The members are destroyed after this body, so the audio manager is still alive here.
        // Without this line UIUTIL would keep the address of an object that is about to go.
        UIUTIL::setAudioMgr(nullptr);
        engine::TouchDispatcher::instance().reset();
        engine::ArmatureFactory::shared().clear();
    }

    PlazaUiContext uiContext()
    {
        return world.plazaUiContext();
    }
    PacketModel& bag() { return *world.plazaMgr.getContainerMgr()->getModel(); }

    packageLayer* screen()
    {
        // Looked up anew on each call, so it is null before the first push and again after the
        // screen has been popped.
        return dynamic_cast<packageLayer*>(world.plazaMgr.getPopMgr()->getCustomPop(PopDefine::PLAZA_PACKAGE));
    }
    // Pushes the screen and lets its opening animation and the rows' arrival end.
    packageLayer& open()
    {
        world.plazaMgr.getPopMgr()->pushFrontCustomPop(PopDefine::PLAZA_PACKAGE);
        packageLayer* layer = screen();
        EXPECT_NE(layer, nullptr);
        // These frames also move the countdowns on by about a second. Tests that check exact times
        // push the screen themselves and count their own frames.
        world.harness.runFrames(60);
        return *layer;
    }
    // Aims at the middle of the node's content box, turned into world space, then runs one frame
    // so that the effects of the tap can be checked at once. On a null node the assertion leaves
    // this helper only, not the test that called it.
    void tap(const engine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        finger.tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
        world.harness.runFrame();
    }
    // The slot's blue picture, whose centre is what the tests tap. It is also there in hidden
    // slots, since rows are built with all five.
    static const engine::Node* background(const itemNode* slot) { return slot->find("/di_lanse_1"); }

    // Members are built in this order and destroyed in reverse, so the world and its nodes are
    // gone before the offscreen frame is.
    render_test::OffscreenFrame frame; // sets the resource search paths first
    SceneWorld world;
    engine::TouchInjector finger;
};

TEST_F(PackageLayerTest, CountdownShowsAtMostThreeUnitsFromTheFirstThatIsNotZero)
{
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // The window of three units starts at the first unit that is not zero, and zero units inside
    // it are left out. 3601 s is 1 hour, 0 minutes, 1 second and reads "1时1秒". 86401 s starts at
    // days, so the window ends at minutes and the second is dropped, leaving "1天". Zero and
    // negative times read as expired.
    const Case cases[] = {
        {0, "已到期"},          {-5, "已到期"},           {59, "59秒"},          {61, "1分1秒"},
        {3661, "1时1分1秒"},    {3601, "1时1秒"},         {86400 + 1, "1天"},    {86400 + 3600 + 61, "1天1时1分"},
        {86400 + 60, "1天1分"}, {2 * 86400 + 5 * 3600, "2天5时"}, {3600, "1时"}, {3500, "58分20秒"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(packageLayer::formatTryTime(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(PackageLayerTest, EntriesAreItemsThenLiveBatchesFiveToARow)
{
    // 3001's second batch ran out before the screen opened and is not listed.
    bag().setPacketData(bagOf({{2, 1500}, {31, 4}, {5001, 1}, {6111, 2}, {11, 7}},
                              {{3000, 3, 0}, {3001, 2, 3600}, {3001, 1, 60}}));
    // Moves the clock past the 60 s batch while the 3600 s batch keeps 3500 s.
    world.clockSeconds += 100;
    packageLayer& layer = open();
    // Five items and two of the three batches make 7 entries. At five to a row that is one full
    // row and a second row with two, so the division into rows rounds up.
    ASSERT_EQ(layer.getEntries().size(), 7U);
    EXPECT_EQ(layer.numberOfCellsInTableView(), 2);
    EXPECT_EQ(layer.cellSizeForTable().height, 180.0F);
    EXPECT_EQ(layer.cellSizeForTable().width, layer.getTable()->getContentSize().width);
    // State 2 is where the rows' arrival ends, and open() has run enough frames to get there.
    EXPECT_EQ(layer.getPlayState(), 2);

    // The first row: the ordinary items at 0.76, with their counts and no time.
    const std::vector<std::string> counts{"1500", "4", "1", "2", "7"};
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        itemNode* slot = layer.slotAt(0, i);
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(slot->isVisible());
        // Slots are numbered from 1 and the expected counts from 0, hence the shift by one.
        EXPECT_EQ(textOf(slot->find("/Text_2")), counts[static_cast<std::size_t>(i - 1)]);
        EXPECT_FALSE(slot->find("/jiaobiao_xianshi_3")->isVisible());
        EXPECT_FALSE(slot->find("/shijiandi_4")->isVisible());
        EXPECT_FLOAT_EQ(slot->find("/Sprite_2")->getScale(), itemNode::kItemIconScale);
        // Slots stand 20 apart from 15 in, at mid-row.
        const float w = slot->getSize().width;
        // The position is the slot's centre, so half a width is added. With a width of 100, for
        // example, slot 3 would stand at 15 + 50 + 2 * 120 = 305.
        EXPECT_FLOAT_EQ(slot->getPositionX(), 15 + w / 2 + static_cast<float>(i - 1) * (w + 20));
        EXPECT_FLOAT_EQ(slot->getPositionY(), 90.0F);
        EXPECT_EQ(slot->getName(), "item_node_" + std::to_string(i));
    }
    // The first row stands at the top of the list.
    const engine::TableView* table = layer.getTable();
    const engine::Node* top = layer.slotAt(0, 1);
    const engine::Node* second = layer.slotAt(1, 1);
    EXPECT_GT(top->convertToWorldSpace({0, 0}).y, second->convertToWorldSpace({0, 0}).y);
    // The list is at its top when the offset equals the minimum, and at its end when the offset is
    // 0. The scrolling tests below rely on this direction.
    EXPECT_EQ(table->getContentOffset().y, table->minContainerOffset().y);

    // The second row: the permanent batch, the timed one with its corner and time, three hidden slots.
    itemNode* permanent = layer.slotAt(1, 1);
    EXPECT_EQ(textOf(permanent->find("/Text_2")), "3");
    EXPECT_FALSE(permanent->find("/jiaobiao_xianshi_3")->isVisible());
    EXPECT_FALSE(permanent->find("/shijiandi_4")->isVisible());
    // Batches draw their icon at full size, unlike the ordinary items of the first row, although
    // all of them use the same slot type.
    EXPECT_FLOAT_EQ(permanent->find("/Sprite_2")->getScale(), 1.0F);
    itemNode* timed = layer.slotAt(1, 2);
    EXPECT_EQ(textOf(timed->find("/Text_2")), "2");
    EXPECT_TRUE(timed->find("/jiaobiao_xianshi_3")->isVisible());
    EXPECT_TRUE(timed->find("/shijiandi_4")->isVisible());
    EXPECT_FLOAT_EQ(timed->find("/Sprite_2")->getScale(), 1.0F);
    // A row always holds five slots. Those past the last entry are hidden, not removed, so
    // slotAt() still returns them.
    for (int i = 3; i <= 5; ++i) {
        EXPECT_FALSE(layer.slotAt(1, i)->isVisible()) << i;
    }
}

TEST_F(PackageLayerTest, AnEmptyBagHasNoRows)
{
    // No bag is set here, so the screen is made from the model as the fixture leaves it.
    packageLayer& layer = open();
    EXPECT_EQ(layer.numberOfCellsInTableView(), 0);
    EXPECT_TRUE(layer.getTable()->getAllUseCell().empty());
}

TEST_F(PackageLayerTest, TimedBatchesCountDownEverySecondAndStayListedWhenTheyRunOut)
{
    // One hour less the 100 s since the bag came, and a batch with two seconds left.
    bag().setPacketData(bagOf({}, {{3001, 2, 3600}, {3001, 1, 102}}));
    world.clockSeconds += 100;
    // Pushed without open(), whose 60 frames would use up about half of the two seconds the short
    // batch has left.
    world.plazaMgr.getPopMgr()->pushFrontCustomPop(PopDefine::PLAZA_PACKAGE);
    packageLayer& layer = *screen();
    world.harness.runFrame();
    itemNode* hour = layer.slotAt(0, 1);
    itemNode* shortOne = layer.slotAt(0, 2);
    EXPECT_EQ(textOf(hour->find("/shijiandi_4/Text_1")), "58分20秒");
    EXPECT_EQ(textOf(shortOne->find("/shijiandi_4/Text_1")), "2秒");

    world.harness.runFrames(70); // a little over a second
    EXPECT_EQ(textOf(hour->find("/shijiandi_4/Text_1")), "58分19秒");
    EXPECT_EQ(textOf(shortOne->find("/shijiandi_4/Text_1")), "1秒");
    // 200 frames have now run since the first reading, a little over three seconds. The long batch
    // has gone from 58:20 to 58:17, and the short one passed zero on its second tick.
    world.harness.runFrames(130);
    EXPECT_EQ(textOf(shortOne->find("/shijiandi_4/Text_1")), "已到期");
    EXPECT_EQ(shortOne->getSecondsLeft(), 0);
    // The timer is taken off at zero, so the count stops there and does not go negative.
    EXPECT_FALSE(shortOne->find("/shijiandi_4")->isScheduled(itemNode::kCountdownKey));
    EXPECT_TRUE(shortOne->isVisible());
    // The list is fixed when the screen is made. A batch that runs out while it is open keeps its
    // slot, whereas one that had already run out would not have been listed.
    EXPECT_EQ(layer.getEntries().size(), 2U);
    EXPECT_EQ(textOf(hour->find("/shijiandi_4/Text_1")), "58分17秒");
}

TEST_F(PackageLayerTest, ASlotTapShowsItsItemsTipAndATapElsewhereHidesIt)
{
    bag().setPacketData(bagOf({{2, 1500}, {31, 4}}, {{3001, 2, 3600}}));
    packageLayer& layer = open();
    engine::Node* tip = layer.getTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->isVisible());

    // Slot 2 holds item 31, the second ordinary item, so the texts must be those of that row in
    // the item table.
    tap(background(layer.slotAt(0, 2)));
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(textOf(tip->getChildByName("Text_title")), "体力药剂");
    EXPECT_EQ(textOf(tip->getChildByName("Text_info")),
              scene_testing::sharedConfig().getClientString("item", 31, "description").value_or("?"));
    // Beside the slot, over the list.
    const engine::Node* slot = layer.slotAt(0, 2);
    EXPECT_GT(tip->convertToWorldSpace({0, 0}).x, slot->convertToWorldSpace({0, 0}).x);
    // The order has to be above the list's, or the rows would cover the tip.
    EXPECT_EQ(tip->getLocalZOrder(), 2);

    // A batch shows the tip of its item.
    tap(background(layer.slotAt(0, 3)));
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(textOf(tip->getChildByName("Text_title")), "手雷（体验）");

    // A hidden slot, the gap between slots and the backdrop all hide it.
    const engine::Vec2 hidden = layer.slotAt(0, 5)->convertToWorldSpace({0, 0});
    finger.tap(hidden);
    world.harness.runFrame();
    EXPECT_FALSE(tip->isVisible());
    tap(background(layer.slotAt(0, 1)));
    EXPECT_TRUE(tip->isVisible());
    const engine::Vec2 one = layer.slotAt(0, 1)->convertToWorldSpace({0, 0});
    const engine::Vec2 two = layer.slotAt(0, 2)->convertToWorldSpace({0, 0});
    // Slot origins are one width plus 20 apart, so halfway between them lies 10 past the edge of
    // each slot, in the middle of the gap.
    finger.tap((one + two) * 0.5F);
    world.harness.runFrame();
    EXPECT_FALSE(tip->isVisible());
    // The tip is shown again first, so that it is the tap on the backdrop that hides it.
    tap(background(layer.slotAt(0, 1)));
    finger.tap({40, 40});
    world.harness.runFrame();
    EXPECT_FALSE(tip->isVisible());
    // Taps on the screen never reached the lobby below it.
    EXPECT_EQ(world.plazaMgr.getPopMgr()->getCustomStack(), std::vector<std::string>{std::string(PopDefine::PLAZA_PACKAGE)});
}

TEST_F(PackageLayerTest, ARowScrolledIntoViewShowsItsOwnEntries)
{
    // Thirty items of the item table, whose counts tell the entries apart.
    std::vector<Item> items;
    for (const auto& [id, cells] : *scene_testing::sharedConfig().getClientTable("item")) {
        if (items.size() < 30) {
            // Counts run from 100 upwards in the order of insertion, so entry n shows 100 + n and
            // a slot's text tells which entry filled it.
            items.push_back({id, 100 + static_cast<std::int64_t>(items.size())});
        }
    }
    // With fewer rows in the table the indexes worked out below would point at other entries.
    ASSERT_EQ(items.size(), 30U);
    bag().setPacketData(bagOf(items, {{3001, 9, 3600}}));
    packageLayer& layer = open();
    // Thirty items and one batch are 31 entries: six full rows and a seventh that holds the batch
    // alone.
    EXPECT_EQ(layer.numberOfCellsInTableView(), 7);
    engine::TableView* table = layer.getTable();
    const std::size_t rowsInView = table->getAllUseCell().size();
    // Fewer cells than rows are in use, which is what makes the list hand old cells to new rows.
    // If all seven were in view, the rest of the test would not exercise reuse.
    EXPECT_LT(rowsInView, 7U);
    // Down to the end of the list: the rows made for the first entries are reused.
    table->setContentOffset({0, 0});
    world.harness.runFrame();
    itemNode* last = layer.slotAt(6, 1);
    ASSERT_NE(last, nullptr);
    // Row 6, slot 1 is entry 6 * 5 + 0 = 30, the batch with count 9. Its time strip must come on
    // in a cell that may have shown plain items before.
    EXPECT_EQ(textOf(last->find("/Text_2")), "9");
    EXPECT_TRUE(last->find("/shijiandi_4")->isVisible());
    EXPECT_FALSE(layer.slotAt(6, 2)->isVisible());
    itemNode* row5 = layer.slotAt(5, 3);
    ASSERT_NE(row5, nullptr);
    // Row 5, slot 3 is entry 5 * 5 + 2 = 27, so its count is 127.
    EXPECT_EQ(textOf(row5->find("/Text_2")), "127");
    EXPECT_FALSE(row5->find("/shijiandi_4")->isVisible());
    // slotAt() knows only the rows that have a cell now. For a row scrolled out of view it returns
    // null, so callers must check.
    EXPECT_EQ(layer.slotAt(0, 1), nullptr);
    // And back to the top: the countdown row was refilled with items.
    table->setContentOffset(table->minContainerOffset());
    world.harness.runFrame();
    itemNode* first = layer.slotAt(0, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(textOf(first->find("/Text_2")), "100");
    EXPECT_FALSE(first->find("/shijiandi_4")->isVisible());
    // Hiding the strip is not enough when a cell is refilled: a timer left running would go on
    // counting for an entry the slot no longer shows.
    EXPECT_FALSE(first->find("/shijiandi_4")->isScheduled(itemNode::kCountdownKey));
    // The last row had slots 2 to 5 hidden, so refilling a cell must also show slots again, not
    // only hide them.
    EXPECT_TRUE(layer.slotAt(1, 5)->isVisible());
}

TEST_F(PackageLayerTest, RowsMadeWhileScrollingDrawAtTheScreensOrder)
{
    // Twenty-nine entries: six rows, three in view at a time.
    std::vector<Item> items;
    for (const auto& [id, cells] : *scene_testing::sharedConfig().getClientTable("item")) {
        if (items.size() < 29) {
            items.push_back({id, 1 + static_cast<std::int64_t>(items.size())});
        }
    }
    bag().setPacketData(bagOf(items, {}));
    packageLayer& layer = open();
    const float order = layer.getGlobalZOrder();
    // At order 0 a row that never received the screen's order could look right by chance, so the
    // check needs a screen above zero.
    ASSERT_GT(order, 0.0F);
    engine::TableView* table = layer.getTable();
    const float top = table->minContainerOffset().y;
    // Down the list in small steps, as a drag moves it: the rows made on the way draw with
    // the screen, not under its backdrop.
    for (int step = 1; step <= 20; ++step) {
        // Goes from the top offset to 0 in twentieths: step 1 leaves 95 percent of the way, step
        // 10 half of it and step 20 none. Small steps make new rows appear one by one, each
        // followed by a frame.
        table->setContentOffset({0, top * (1.0F - static_cast<float>(step) / 20.0F)});
        world.harness.runFrame();
        for (engine::TableViewCell* cell : table->getAllUseCell()) {
            // Starts from the cells in use, so the rows do not need to be known by number. Slot 1
            // is enough because a whole row is filled from one cell.
            const auto* slot = dynamic_cast<const itemNode*>(UIUTIL::find(cell->getChildByName("cell_node"), "/Node_2/item_node_1"));
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(slot->find("/di_lanse_1")->getGlobalZOrder(), order) << "row index " << cell->getIdx() << " at step " << step;
        }
    }
}

TEST_F(PackageLayerTest, RowsMadeWithTheScreenComeInOneAfterAnother)
{
    std::vector<Item> items;
    for (int i = 0; i < 12; ++i) {
        // Twelve records of the same id stay twelve entries and give rows of 5, 5 and 2. The
        // checks below need that third row.
        items.push_back({2, i + 1});
    }
    bag().setPacketData(bagOf(items, {}));
    world.plazaMgr.getPopMgr()->pushFrontCustomPop(PopDefine::PLAZA_PACKAGE);
    packageLayer& layer = *screen();
    // Read before any frame has run, while the arrival has not started.
    EXPECT_EQ(layer.getPlayState(), 0);
    world.harness.runFrame();
    // Rows 1 and 2 wait 0.1 and 0.2 s before they move in; row 0 started at once.
    auto rowOf = [&](long row) { return layer.slotAt(row, 1)->getParent(); };
    EXPECT_GT(rowOf(2)->getPositionX(), 100.0F);
    world.harness.runFrames(60);
    EXPECT_EQ(layer.getPlayState(), 2);
    for (long row = 0; row < 3; ++row) {
        EXPECT_FLOAT_EQ(rowOf(row)->getPositionX(), 0.0F) << row;
    }
}

TEST_F(PackageLayerTest, TheCloseButtonPopsTheScreenAndAPushWhileOpenDoesNotRefreshIt)
{
    bag().setPacketData(bagOf({{2, 1}}, {}));
    packageLayer& layer = open();
    // A new bag and a second push: the open screen keeps what it listed.
    bag().setPacketData(bagOf({{2, 1}, {31, 2}}, {}));
    // The manager hands back the screen that is already open instead of making a second one, so
    // the list keeps its one entry although the model now has two.
    EXPECT_EQ(world.plazaMgr.getPopMgr()->pushFrontCustomPop(PopDefine::PLAZA_PACKAGE), &layer);
    EXPECT_EQ(layer.getEntries().size(), 1U);
    // Audio is brought up to date before the calls are cleared, so that sounds left from opening
    // the screen are not counted with the one the button makes.
    world.audioMgr.onUpdate(0.0);
    world.audio.clearCalls();
    tap(layer.find("/Node_5/Node_1/closeBtn"));
    // Asks the manager again instead of using the earlier reference, which must not be touched
    // once the screen has been popped.
    EXPECT_EQ(screen(), nullptr);
    world.audioMgr.onUpdate(0.0);
    EXPECT_EQ(world.audio.count("playEffect"), 1U) << "the button sound";
    // Opened again, it lists the new bag.
    EXPECT_EQ(open().getEntries().size(), 2U);
}

// The bag over the lobby with goods, weapon and equipment items and war props.
TEST_F(PackageLayerTest, LooksLikeABagOverTheLobby)
{
    // Eight items and two batches fill exactly two rows. Slot 4 of the second row is the permanent
    // batch and slot 5 the timed one, the two slots whose pixels are read below.
    bag().setPacketData(bagOf({{2, 15000}, {1, 320}, {31, 4}, {5001, 1}, {5101, 1}, {6111, 2}, {6121, 1}, {11, 3}},
                              {{3000, 5, 0}, {3001, 2, 86400 + 3600 * 3 + 60 * 5}}));
    packageLayer& layer = open();
    tap(background(layer.slotAt(0, 3)));
    frame.render(*world.harness.director().getRunningScene(), "bag_screen");
    // The backdrop darkens the lobby; the list panel is the dark blue; the slots are blue.
    EXPECT_LT(frame.at(40, 360).r + frame.at(40, 360).g + frame.at(40, 360).b, 120);
    // A point down and to the left of the slot's centre, away from the icon, so that it is the
    // background that is read.
    const engine::Vec2 slot = layer.slotAt(1, 4)->convertToWorldSpace({-60, -60});
    EXPECT_GT(frame.at(slot.x, slot.y).b, frame.at(slot.x, slot.y).r + 30) << "a slot's blue background";
    EXPECT_TRUE(near(frame.at(640, 50), 30, 42, 58, 24)) << "the list panel below the rows";
    // Taken from the mark's own node, so the point moves with the slot if the layout changes.
    const engine::Vec2 corner = layer.slotAt(1, 5)->find("/jiaobiao_xianshi_3")->convertToWorldSpace({6, 14});
    EXPECT_GT(frame.at(corner.x, corner.y).r, 180) << "the red corner of the timed batch";
    const engine::Node* tip = layer.getTip();
    // Near the tip's lower right corner, 12 in from both edges, to miss its texts.
    const engine::Vec2 tipPoint = tip->convertToWorldSpace({tip->getContentSize().width - 12, 12});
    EXPECT_TRUE(near(frame.at(tipPoint.x, tipPoint.y), 23, 32, 42, 24)) << "the tip over the row";
    EXPECT_GT(frame.at(1110, 650).r, 180) << "the red close button";
}

// ---- the item cell

class EquipItemNodeTest : public PackageLayerTest {
protected:
    EquipItemNodeTest()
    {
        // Gives the bag two main weapons, two pieces and six of prop 3000. Unique ids tie these
        // records to the hero and worn-equipment data below, and json::array says outright that a
        // value is a list instead of leaving nested braces to the json library's deduction.
        bag().setPacketData(json{{"nguncount", 2},
                                 {"data1", json::array({{{"nid", 5101}, {"nuniqueid", 1}, {"nlevel", 3}},
                                                        {{"nid", 5102}, {"nuniqueid", 2}, {"nlevel", 7}}})},
                                 {"nequipcount", 2},
                                 {"data2", json::array({{{"nid", 6111}, {"nuniqueid", 10}, {"nlevel", 4}, {"nquelity", 3}},
                                                        {{"nid", 6121}, {"nuniqueid", 20}, {"nlevel", 2}, {"nquelity", 0}}})},
                                 {"nwarpropcount", 1},
                                 {"data3", json::array({{{"nid", 3000}, {"ncounter", 6}, {"nvalidsec", 0}}})}});
        // Weapons 5001 and 5002 exist in the hero's own list and not in the bag. The hero carries
        // unique id 50, so only 5001 counts as in use.
        world.plazaMgr.getHeroMgr()->getModel()->setHeroData(
            {{"nherouniqueid", 5},
             {"nnumhero", 1},
             {"nheros",
              {{"nid", 1001},
               {"nuniqueid", 5},
               {"nweaponuniqueid", 50},
               {"nnumweapon", 2},
               {"nweapons", json::array({{{"nid", 5001}, {"nuniqueid", 50}, {"nlevel", 9}},
                                         {{"nid", 5002}, {"nuniqueid", 51}, {"nlevel", 2}}})}}}});
        // Marks weapon 1, helmet 10 and prop 3000 as worn. Places with id 0 are empty.
        world.plazaMgr.getEquipMgr()->getModel()->genEquipInfo(
            {{"nguninfo", {{"nid", 5101}, {"nuniqueid", 1}, {"nlevel", 3}}},
             {"nhelmet", {{"nid", 6111}, {"nuniqueid", 10}, {"nlevel", 4}}},
             {"nvest", {{"nid", 0}, {"nuniqueid", 0}}},
             {"npants", {{"nid", 0}, {"nuniqueid", 0}}},
             {"nshoes", {{"nid", 0}, {"nuniqueid", 0}}},
             {"nwarpropid", 3000},
             {"nwarpropnum", 1}});
    }

    // Works on a copy, so adding a unique id does not change the shared table. Without a unique id
    // the cell is given a plain table row that names no owned record. An unknown id gives an empty
    // object.
    static json row(const char* table, std::int64_t id, std::optional<std::int64_t> uniqueId = std::nullopt)
    {
        const ConfigTable* rows = scene_testing::sharedConfig().getClientTable(table);
        json copy = rows != nullptr && rows->contains(id) ? rows->at(id) : json::object();
        if (uniqueId) {
            copy["nuniqueid"] = *uniqueId;
        }
        return copy;
    }
    // The caller owns the cell, which is destroyed with the pointer unless it is moved into a
    // scene.
    std::unique_ptr<EquipItemNode> cell(const json& data, int kind)
    {
        return EquipItemNode::create(uiContext(), data, kind);
    }
    static bool shown(const EquipItemNode& cell, const char* name)
    {
        // A mark that does not exist counts as not shown, the same as a hidden one.
        const engine::Node* node = cell.find(std::string("/bigItemTextBg/") + name);
        return node != nullptr && node->isVisible();
    }
};

TEST_F(EquipItemNodeTest, FramesTextsAndMarksFollowTheOwnedRecord)
{
    struct Case {
        const char* name;
        json data;
        int kind;
        const char* background;
        const char* corner;
        const char* text;
        bool notOwned, trial, inUse;
    };
    // The number comes from the owned record: prop 3000 shows the 6 held in the bag, not the 1
    // worn. Without a record a weapon or piece falls back to LV.1 and a prop to x0. The grey mask
    // appears for unowned main weapons and pieces, but not for props or for second weapons the
    // hero lacks. Quality 3 picks bigItem3, while quality 0 and a missing record give bigItem1.
    const Case cases[] = {
        {"worn war prop", row("item", 3000), EquipItemNode::PROP, "bigItem6", "equipIcon6", "x6", false, false, true},
        {"timed war prop not held", row("item", 3001), EquipItemNode::PROP, "bigItem6", "equipIcon6", "x0", false, true,
         false},
        {"unowned main weapon", row("item_weapon", 5103), EquipItemNode::GUN, "bigItem6", "equipIcon5", "LV.1", true,
         false, false},
        {"worn main weapon", row("item_weapon", 5101, 1), EquipItemNode::GUN, "bigItem6", "equipIcon5", "LV.3", false,
         false, true},
        {"main weapon in the bag", row("item_weapon", 5102, 2), EquipItemNode::GUN, "bigItem6", "equipIcon5", "LV.7",
         false, false, false},
        {"second weapon carried", row("item_weapon", 5001, 50), EquipItemNode::GUN, "pai_dabai", "equipIcon5", "LV.9",
         false, false, true},
        {"second weapon not carried", row("item_weapon", 5002, 51), EquipItemNode::GUN, "pai_dabai", "equipIcon5",
         "LV.2", false, false, false},
        {"second weapon the hero lacks", row("item_weapon", 5003), EquipItemNode::GUN, "pai_dabai", "equipIcon5", "LV.1",
         false, false, false},
        {"worn piece of quality 3", row("item_equip", 6111, 10), EquipItemNode::EQUIP, "bigItem3", "equipIcon1", "LV.4",
         false, false, true},
        {"piece without a quality", row("item_equip", 6121, 20), EquipItemNode::EQUIP, "bigItem1", "equipIcon2", "LV.2",
         false, false, false},
        {"piece not in the bag", row("item_equip", 6131, 99), EquipItemNode::EQUIP, "bigItem1", "equipIcon3", "LV.1",
         true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // row() returns an empty object for an id the table lacks; this stops the case there with
        // a clear message.
        ASSERT_TRUE(c.data.contains("id"));
        std::unique_ptr<EquipItemNode> item = cell(c.data, c.kind);
        EXPECT_EQ(item->getBackgroundFrame(), c.background);
        EXPECT_EQ(item->getCornerFrame(), c.corner);
        EXPECT_EQ(textOf(item->find("/bigItemTextBg/bigItemText")), c.text);
        EXPECT_EQ(shown(*item, "pai_dahei_5"), c.notOwned);
        EXPECT_EQ(shown(*item, "biaoqian_tiyan_6"), c.trial);
        EXPECT_EQ(shown(*item, "biaoqian_shiyong"), c.inUse);
        EXPECT_FALSE(shown(*item, "pai_dahei_1"));
        // Weapon icons are drawn at full size; props and pieces share the smaller scale.
        const float iconScale = c.kind == EquipItemNode::GUN ? 1.0F : EquipItemNode::kSmallIconScale;
        EXPECT_FLOAT_EQ(item->find("/bigItemTextBg/bigItemIcon")->getScale(), iconScale);
    }
}

TEST_F(EquipItemNodeTest, ACellKeepsWhatItShowedUntilItIsMadeAgainAndGreysOnAsk)
{
    std::unique_ptr<EquipItemNode> item = cell(row("item_equip", 6111, 10), EquipItemNode::EQUIP);
    // Raises the level in the model from 4 to 8 after the cell was made. The existing cell must
    // still read LV.4, and only a new one picks up the change, so screens have to rebuild their
    // cells after an upgrade.
    bag().updateEquip(10, 8);
    EXPECT_EQ(textOf(item->find("/bigItemTextBg/bigItemText")), "LV.4");
    // The new cell is a temporary that lives to the end of this statement; textOf() returns a copy
    // of the string, so nothing refers to the cell afterwards.
    EXPECT_EQ(textOf(cell(row("item_equip", 6111, 10), EquipItemNode::EQUIP)->find("/bigItemTextBg/bigItemText")),
              "LV.8");
    item->setGray();
    EXPECT_TRUE(shown(*item, "pai_dahei_1"));
}

TEST_F(EquipItemNodeTest, ATapOnTheCellCallsBackAndSwallowsUnlessAsked)
{
    engine::Scene* scene = world.harness.director().getRunningScene();
    int taps = 0;
    int behind = 0;
    auto under = engine::Widget::create();
    // Covers the whole 1280 by 720 screen at order 50, beneath both cells at 60, so any tap a cell
    // lets through is counted here.
    under->setContentSize({1280, 720});
    under->setTouchEnabled(true);
    under->addClickEventListener([&](engine::Widget*) { ++behind; });
    scene->addChild(std::move(under), 50);
    // addChild() takes over the cell and returns a plain pointer, which stays usable while the
    // scene holds it.
    EquipItemNode* swallowing = scene->addChild(cell(row("item", 3000), EquipItemNode::PROP), 60);
    swallowing->setPosition({300, 300});
    swallowing->addClickEvent([&] { ++taps; });
    EquipItemNode* passing = scene->addChild(cell(row("item", 3000), EquipItemNode::PROP), 60);
    passing->setPosition({600, 300});
    // The second argument turns swallowing off: the cell still gets its click, and the widget
    // beneath gets it too.
    passing->addClickEvent([&] { ++taps; }, false);
    world.harness.runFrame();
    tap(swallowing->find("/bigItemTextBg"));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(behind, 0);
    tap(passing->find("/bigItemTextBg"));
    EXPECT_EQ(taps, 2);
    // Only the second tap got through, so the count is 1 after two taps.
    EXPECT_EQ(behind, 1);
}

// Cells of the three kinds as the equipment screens show them.
TEST_F(EquipItemNodeTest, LooksLikeWeaponEquipmentAndPropCells)
{
    engine::Scene* scene = world.harness.director().getRunningScene();
    auto backdrop = engine::Sprite::create("ui/common/bg_lobby.png");
    // Enlarged to hide the lobby, so that the pixels around the cells do not depend on what lies
    // behind. Its order of 90 keeps it under the cells at 100.
    backdrop->setScale(30.0F);
    backdrop->setPosition({640, 360});
    scene->addChild(std::move(backdrop), 90);
    const std::vector<std::pair<json, int>> cells{
        {row("item_weapon", 5001, 50), EquipItemNode::GUN},  {row("item_weapon", 5101, 1), EquipItemNode::GUN},
        {row("item_weapon", 5103), EquipItemNode::GUN},      {row("item_equip", 6111, 10), EquipItemNode::EQUIP},
        {row("item_equip", 6121, 20), EquipItemNode::EQUIP}, {row("item_equip", 6141), EquipItemNode::EQUIP},
        {row("item", 3000), EquipItemNode::PROP},            {row("item", 3001), EquipItemNode::PROP}};
    std::vector<EquipItemNode*> shownCells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EquipItemNode* item = scene->addChild(cell(cells[i].first, cells[i].second), 100);
        item->setPosition({170.0F + static_cast<float>(i % 4) * 260.0F, 470.0F - static_cast<float>(i / 4) * 220.0F});
        shownCells.push_back(item);
    }
    // Cell 4 is an owned piece, so its dark look comes from this call and not from the mask of
    // unowned items that cell 2 shows.
    shownCells[4]->setGray();
    world.harness.runFrame();
    frame.render(*scene, "equip_item_cells");
    // Reads a pixel at an offset from a cell's position. The indexes follow the order of the list
    // above, so inserting a cell there shifts the checks below.
    const auto centre = [&](std::size_t i, float dx, float dy) {
        return frame.at(shownCells[i]->getPositionX() + dx, shownCells[i]->getPositionY() + dy);
    };
    EXPECT_GT(centre(0, -50, -50).r, 110) << "the second weapon's light frame";
    EXPECT_GT(centre(1, -50, -50).r, centre(1, -50, -50).b + 40) << "the main weapon's brown frame";
    EXPECT_LT(centre(2, -50, -50).r, 90) << "an unowned weapon under the grey mask";
    EXPECT_GT(centre(3, -50, -50).b, centre(3, -50, -50).r + 40) << "quality 3 is blue";
    EXPECT_LT(centre(4, -50, -50).g, 90) << "the greyed piece";
    EXPECT_GT(centre(3, 32, 44).g, 150) << "the in-use mark of the worn helmet";
    EXPECT_GT(centre(7, 14, 44).b, 180) << "the trial mark of the timed prop";
}

} // namespace
