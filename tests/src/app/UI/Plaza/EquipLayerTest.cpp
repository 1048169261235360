// The equipment and hero screen: tabs and sub-tabs, the lists built from the design tables and
// the bag, rows of three and taps that open the details pop-up, the hero panel (figure, worn
// slots, war prop, trial countdown, attributes, balloons), redraws on the lobby's equipment
// events, the guide's anchors and notices, and how it looks.
#include "app/UI/Plaza/EquipLayer.h"
#include "app/Common/UIUTIL.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/PlazaManager/EquipModel.h"
#include "app/PlazaManager/HeroModel.h"
#include "app/PlazaManager/HeroRecord.h"
#include "app/PlazaManager/PacketModel.h"
#include "app/PlazaManager/StageModel.h"
#include "app/PopMgr/PopDefine.h"
#include "app/ResMgr/ResMgr.h"
#include "app/UI/Plaza/EquipComposeNode.h"
#include "app/UI/Plaza/EquipEquipDetailsNode.h"
#include "app/UI/Plaza/EquipHoreDetailsNode.h"
#include "app/UI/Plaza/EquipItemNode.h"
#include "app/UI/Plaza/EquipTxtNode.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/render/Label.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "src/app/PlazaManager/StageInfo.h"
#include "src/app/UI/SceneFixture.h"

#include "support/NodeChildren.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;
using render_test::near;
using scene_testing::SceneWorld;

// Tries the two text classes in turn. A dynamic_cast of null gives null, so a missing node and a
// node without text both return "<no text>", which makes a comparison fail with a readable message
// instead of crashing.
std::string textOf(const engine::Node* node)
{
    if (const auto* text = dynamic_cast<const engine::Text*>(node)) {
        return text->getString();
    }
    const auto* label = dynamic_cast<const engine::Label*>(node);
    return label != nullptr ? label->getString() : "<no text>";
}

// A missing node counts as not shown. EXPECT_FALSE(shown(...)) therefore also holds when a path
// finds nothing; only the true case proves that the node exists.
bool shown(const engine::Node* node) { return node != nullptr && node->isVisible(); }

// Names the sprite frame on show, so a test can check which atlas picture was chosen. A null node,
// a node that is no sprite and a sprite without a frame all give "<no frame>".
std::string frameOf(const engine::Node* node)
{
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite != nullptr && sprite->getSpriteFrame() != nullptr ? sprite->getSpriteFrame()->name : "<no frame>";
}

// Same idea as frameOf for pictures compared by texture, such as the weapon in the figure's hands.
std::string textureOf(const engine::Node* node)
{
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite != nullptr && sprite->getTexture() != nullptr ? sprite->getTexture()->name() : "<no texture>";
}

// Reduces entries to their ids in list order, so one comparison checks content, order and length.
// An entry without an id becomes 0 and shows up in the failure message.
std::vector<std::int64_t> idsOf(const std::vector<json>& entries)
{
    std::vector<std::int64_t> ids;
    for (const json& entry : entries) {
        ids.push_back(entry.value("id", std::int64_t{0}));
    }
    return ids;
}

// Builds a weapon record with the field names the models read. A validSec of 0 stands for a copy
// that does not run out; any other value is its remaining life in seconds.
json weapon(std::int64_t id, std::int64_t uniqueId, std::int64_t level, std::int64_t validSec = 0)
{
    return {{"nid", id}, {"nuniqueid", uniqueId}, {"nlevel", level}, {"nvalidsec", validSec}};
}

// Builds a bag piece that does not run out. The key "nquelity" has to keep this spelling, because
// it is the field the model reads.
json piece(std::int64_t id, std::int64_t uniqueId, std::int64_t level, std::int64_t quality)
{
    return {{"nid", id}, {"nuniqueid", uniqueId}, {"nlevel", level}, {"nquelity", quality}, {"nvalidsec", 0}};
}

// Builds the record of a worn slot. worn(0, 0) is how an empty slot is written, as for the vest
// and the trousers in the fixture.
json worn(std::int64_t id, std::int64_t uniqueId, std::int64_t level = 1, std::int64_t quality = 0)
{
    return {{"nid", id}, {"nuniqueid", uniqueId}, {"nlevel", level}, {"nquelity", quality}};
}

// Builds a plaza with filled hero, bag and equipment models but does not open the screen, so a
// test can still change the models before calling open(). The listeners and the registered pop-up
// factory capture this fixture, which must therefore outlive each screen it makes.
class EquipLayerTest : public ::testing::Test {
protected:
    EquipLayerTest()
    {
        // The dispatcher is shared by the whole process. It is reset here and again in the
        // destructor, so touch listeners do not pass from one test to the next.
        engine::TouchDispatcher::instance().reset();
        // The figure's skeleton files are read through the resource provider, so this relies on
        // the search paths that the frame member has already set.
        engine::ArmatureFactory::shared().setFileReader(
            [](const std::string& path) { return engine::ResourceProvider::instance().readText(path); });
        // UIUTIL keeps a pointer into world. The destructor sets it back to null while world still
        // exists.
        UIUTIL::setAudioMgr(&world.audioMgr);
        world.harness.startScene();
        // The pop-up manager calls this factory when PLAZA_EQUIPS is pushed. The data it receives
        // is the argument of the push, which becomes the tab choice of the new screen.
        world.plazaMgr.getPopMgr()->registerCustomPopLayer(
            PopDefine::PLAZA_EQUIPS, [this](const EventValue& data) -> std::unique_ptr<engine::Node> {
                return std::make_unique<EquipLayer>(world.plazaUiContext(), data);
            });
        world.plazaMgr.getStageMgr()->getModel()->genScenStageData(
            plaza_test::stageInfoOf({.stages = 3, .openIndex = 2, .progress = 0}));
        world.sceneMgr->gotoPlazaScene();
        world.harness.runFrame();
        world.eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_TRANS::OPEN);
        world.harness.runFrame();
        // Each notice is stored under its event id, so notices records both which events came and
        // in what order. The id is captured by value because the loop variable ends with each
        // pass, while the listener stays.
        for (std::string_view id : {MyEvent::NOVICE_GUIDE::ENTER_DOOR, MyEvent::NOVICE_GUIDE::LOAD_EQUIP}) {
            world.eventMgr.registerEventByID(
                id, [this, id](const EventTarget&, const EventArgs&) { notices.emplace_back(id); }, this);
        }
        // CLOSE_EQUIP gets two listeners with different targets, this and &notices. If the event
        // went to the first listener only, "close-2" would be missing; with a single listener that
        // difference could not be seen.
        world.eventMgr.registerEventByID(
            MyEvent::NOVICE_GUIDE::CLOSE_EQUIP,
            [this](const EventTarget&, const EventArgs&) { notices.emplace_back("close-1"); }, this);
        world.eventMgr.registerEventByID(
            MyEvent::NOVICE_GUIDE::CLOSE_EQUIP,
            [this](const EventTarget&, const EventArgs&) { notices.emplace_back("close-2"); }, &notices);
        // The three models have to agree. The unique ids worn below (1, 10 and 40) are those of
        // records in fillBag, and the hero's own weapon 50 comes from fillHeroes.
        fillHeroes();
        fillBag();
        // Vest and trousers start empty so that tests see both filled and empty slots. Two of war
        // prop 3001 are carried while the bag holds three, so a slot that reads "x2" must have
        // taken the carried count.
        equip().genEquipInfo({{"nguninfo", worn(5101, 1, 3)},
                              {"nhelmet", worn(6111, 10, 4, 3)},
                              {"nvest", worn(0, 0)},
                              {"npants", worn(0, 0)},
                              {"nshoes", worn(6141, 40, 1, 5)},
                              {"nwarpropid", 3001},
                              {"nwarpropnum", 2}});
    }
    // The body runs before the members are destroyed, and notices goes before world. The listeners
    // write to notices, so they are removed here, each with the target it was registered with.
    ~EquipLayerTest() override
    {
        for (std::string_view id : {MyEvent::NOVICE_GUIDE::ENTER_DOOR, MyEvent::NOVICE_GUIDE::LOAD_EQUIP,
                                    MyEvent::NOVICE_GUIDE::CLOSE_EQUIP}) {
            world.eventMgr.unregisterEventByID(id, this);
        }
        world.eventMgr.unregisterEventByID(MyEvent::NOVICE_GUIDE::CLOSE_EQUIP, &notices);
        // Cleared before world, and the audio manager inside it, is destroyed.
        UIUTIL::setAudioMgr(nullptr);
        engine::TouchDispatcher::instance().reset();
        engine::ArmatureFactory::shared().clear();
    }

    // These return references to the live models, so a change made through them is what the screen
    // reads at its next redraw.
    HeroModel& heroes() { return *world.plazaMgr.getHeroMgr()->getModel(); }
    PacketModel& bag() { return *world.plazaMgr.getContainerMgr()->getModel(); }
    EquipModel& equip() { return *world.plazaMgr.getEquipMgr()->getModel(); }

    // 1001 owned for good and current, with three weapons (two of one kind); 1004 owned for
    // good; 1001048 on trial for a day and 7 seconds; 1007024 on trial but run out.
    void fillHeroes(std::int64_t current = 5, const std::vector<json>& more = {})
    {
        json list = json::array();
        // Weapon 50 is the one in use, so the own-weapon slot reads "LV.9". Copy 52 is of the same
        // kind, 5001, at level 1; it is there to show that the list gives one entry for each kind.
        list.push_back({{"nid", 1001},
                        {"nuniqueid", 5},
                        {"nalivesec", 0},
                        {"nweaponuniqueid", 50},
                        {"nnumweapon", 3},
                        {"nweapons", json::array({weapon(5001, 50, 9), weapon(5002, 51, 2), weapon(5001, 52, 1)})}});
        list.push_back({{"nid", 1004}, {"nuniqueid", 6}, {"nalivesec", 0}, {"nweaponuniqueid", 0}, {"nnumweapon", 0}});
        // 86407 seconds is one day and 7 seconds, which reads "1天7秒". This trial is still running
        // in the tests that move the clock by 100 seconds.
        list.push_back({{"nid", 1001048},
                        {"nuniqueid", 7},
                        {"nalivesec", 86400 + 7},
                        {"nweaponuniqueid", 70},
                        {"nnumweapon", 1},
                        {"nweapons", json::array({weapon(5003, 70, 4)})}});
        // With five seconds to live this trial runs out only in tests that move clockSeconds on.
        // Running frames does not do that.
        list.push_back(
            {{"nid", 1007024}, {"nuniqueid", 8}, {"nalivesec", 5}, {"nweaponuniqueid", 0}, {"nnumweapon", 0}});
        for (const json& hero : more) {
            list.push_back(hero);
        }
        // The count is taken after the extra heroes are added, so it matches the list. The
        // parameter current is a unique id and not a hero id: 5 selects 1001 and 7 selects
        // 1001048.
        heroes().setHeroData({{"nherouniqueid", current}, {"nnumhero", list.size()}, {"nheros", list}});
    }
    // Main weapons 5101 (level 3), 5102 (level 7) and a 5103 trial that runs out; pieces of
    // three parts and qualities; three of the timed war prop.
    void fillBag(std::vector<json> pieces = {piece(6111, 10, 4, 3), piece(6112, 11, 6, 3), piece(6121, 20, 2, 1),
                                             piece(6141, 40, 1, 5)})
    {
        // Each count travels beside its array and the two have to match, so the number of pieces
        // is taken from the vector. Weapon 5103 has ten seconds to live and drops out once the
        // clock moves by 100.
        bag().setPacketData({{"nguncount", 3},
                             {"data1", json::array({weapon(5101, 1, 3), weapon(5102, 2, 7), weapon(5103, 3, 5, 10)})},
                             {"nequipcount", pieces.size()},
                             {"data2", pieces},
                             {"nwarpropcount", 1},
                             {"data3", json::array({{{"nid", 3001}, {"ncounter", 3}, {"nvalidsec", 3600}}})}});
    }

    // Asks the pop-up manager afresh each time. It gives null when the screen is not on show,
    // which is how tests see that it was popped.
    EquipLayer* screen()
    {
        return dynamic_cast<EquipLayer*>(world.plazaMgr.getPopMgr()->getCustomPop(PopDefine::PLAZA_EQUIPS));
    }
    // Pushes the screen and lets its opening animation end.
    EquipLayer& open(const EventValue& tab = {})
    {
        world.plazaMgr.getPopMgr()->pushFrontCustomPop(PopDefine::PLAZA_EQUIPS, tab);
        EquipLayer* layer = screen();
        // This is EXPECT and not ASSERT because the fatal form returns without a value and cannot
        // be used in a function that returns a reference.
        EXPECT_NE(layer, nullptr);
        world.harness.runFrames(40);
        return *layer;
    }
    // Pops the screen and runs a frame so that its removal finishes. The reference passed in must
    // not be used afterwards.
    void close(EquipLayer& layer)
    {
        world.plazaMgr.getPopMgr()->popCustomPop(&layer);
        world.harness.runFrame();
    }
    // Taps the middle of the node's content box, converted to world space so that the position and
    // scale of its parents count. For a box of 100 by 40 the local point is (50, 20). A null node
    // fails the test but only leaves this helper; the test itself goes on.
    void tap(const engine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        finger.tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
        world.harness.runFrame();
    }
    void tapAt(engine::Vec2 p)
    {
        finger.tap(p);
        world.harness.runFrame();
    }
    // Finds the part of a list item that takes the touch. Items of type EquipItemNode keep it in
    // their own layout, other items such as hero cards under "/layout/bg". A null item gives null,
    // which tap() then reports.
    static engine::Node* tapArea(engine::Node* item)
    {
        if (auto* cell = dynamic_cast<EquipItemNode*>(item)) {
            return cell->find("/bigItemTextBg");
        }
        return item != nullptr ? UIUTIL::find(engine::NodeRef<engine::Node>(item), "/layout/bg") : nullptr;
    }
    template <typename T> static std::vector<T*> childrenOf(const EquipLayer& layer)
    {
        return testing_support::childrenOfType<T>(layer);
    }
    static std::vector<EquipEquipDetailsNode*> detailsOf(const EquipLayer& layer)
    {
        return childrenOf<EquipEquipDetailsNode>(layer);
    }
    // Counts the effects played since the last call and clears the record. The update with zero
    // time lets the audio manager hand over what it has queued. Call it once before the action
    // under test to drop earlier sounds.
    int playedSounds()
    {
        world.audioMgr.onUpdate(0.0);
        const int n = static_cast<int>(world.audio.count("playEffect"));
        world.audio.clearCalls();
        return n;
    }
    // Sends the event to all its listeners, then runs a frame. The default record is a JSON null,
    // which is sent as no argument at all rather than as an argument holding null.
    void fireAll(std::string_view id, const json& record = json())
    {
        world.eventMgr.fireAllEventByIDWithoutTarget(id,
                                                     record.is_null() ? EventArgs{} : EventArgs{EventValue(record)});
        world.harness.runFrame();
    }
    // Reads the level text of a worn slot, such as "LV.3". The part is one of the EquipModel
    // constants, not a sub-tab index of EquipLayer.
    std::string slotText(EquipLayer& layer, int part)
    {
        return textOf(
            UIUTIL::find(engine::NodeRef<engine::Node>(layer.slotNode(part)), "/addButton/itemNode/levelText"));
    }
    // A slot counts as filled when its itemNode is visible. An emptied slot may keep its old text,
    // so look here and not at slotText to see whether something is worn.
    bool slotFilled(EquipLayer& layer, int part)
    {
        return shown(UIUTIL::find(engine::NodeRef<engine::Node>(layer.slotNode(part)), "/addButton/itemNode"));
    }

    render_test::OffscreenFrame frame; // sets the resource search paths first
    SceneWorld world;
    engine::TouchInjector finger;
    std::vector<std::string> notices;
};

TEST_F(EquipLayerTest, ThePushArgumentChoosesTheTabItsListAndItsRows)
{
    struct Case {
        EventValue argument;
        int tab;
        bool equipRow, gunRow;
        float listHeight, rowHeight;
    };
    // A tab with a row of sub-tabs has a list 58 lower than the others, 475 against 533. Rows are
    // 240 high for hero cards and 174 for everything else. A push without an argument gives the
    // same result as 1.
    const Case cases[] = {
        {EventValue(), EquipLayer::hero, false, false, 533, 240},
        {EventValue(1), EquipLayer::hero, false, false, 533, 240},
        {EventValue(2), EquipLayer::gun, false, true, 475, 174},
        {EventValue(3), EquipLayer::equip, true, false, 475, 174},
        {EventValue(4), EquipLayer::prop, false, false, 533, 174},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // Each case opens a new screen and closes it at the end, since the sub-tabs are expected
        // at their first choice every time.
        EquipLayer& layer = open(c.argument);
        EXPECT_EQ(layer.getCurSelectIndex(), c.tab);
        EXPECT_EQ(layer.getCurSubEquipIndex(), EquipLayer::allEquip);
        EXPECT_EQ(layer.getCurSubGunIndex(), EquipLayer::mainGun);
        const char* tabs[] = {"/rightNode/heroBtn", "/rightNode/gunBtn", "/rightNode/equipBtn", "/rightNode/propBtn"};
        for (int i = 0; i < 4; ++i) {
            // The chosen tab's button is the disabled one. The names in tabs follow the tab
            // numbers from 1, so for tab 2 only tabs[1], the weapon button, is disabled.
            EXPECT_EQ(layer.find<engine::Widget>(tabs[i])->isEnabled(), i + 1 != c.tab) << tabs[i];
        }
        EXPECT_EQ(shown(layer.find("/rightNode/listBg/subEquipNode")), c.equipRow);
        EXPECT_EQ(shown(layer.find("/rightNode/listBg/mergeBtn")), c.equipRow);
        EXPECT_EQ(shown(layer.find("/rightNode/listBg/subGunNode")), c.gunRow);
        ASSERT_NE(layer.getTable(), nullptr);
        EXPECT_EQ(layer.getTable()->getContentSize().height, c.listHeight);
        EXPECT_EQ(layer.getTable()->getPosition(), (engine::Vec2{20, 25}));
        EXPECT_EQ(layer.cellSizeForTable().height, c.rowHeight);
        close(layer);
    }
}

TEST_F(EquipLayerTest, EntriesOfEachTabFollowTheBagAndTheHeroesInTheirOrder)
{
    // A trial of 1003, whose times is -1, that runs out too.
    fillHeroes(5, {{{"nid", 1003}, {"nuniqueid", 9}, {"nalivesec", 50}, {"nnumweapon", 0}}});
    // Moved before the screen opens, because the lists are built on opening. 100 seconds is more
    // than the 10, 5 and 50 these trials had, and far less than the day of 1001048.
    world.clockSeconds += 100; // the 5103, 1007024 and 1003 trials have run out
    EquipLayer& layer = open();
    // Owned and live heroes by id, then those with times -1; 1007024 (times 24) has run out and
    // is not listed; 1003 has run out and stands among the heroes not owned, masked.
    const std::vector<std::int64_t> heroesListed{1001, 1004, 1001048, 1003, 1005, 1006, 1007, 1010};
    EXPECT_EQ(idsOf(layer.getCurSelectData()), heroesListed);
    // Rows count from 0 and places from 1, so entry = row * 3 + place - 1. Row 1, place 1 is entry
    // 3, hero 1003.
    const engine::NodeRef<engine::Node> expired(layer.itemAt(1, 1));
    EXPECT_TRUE(shown(UIUTIL::find(expired, "/layout/bg/maskImg")));
    EXPECT_FALSE(shown(UIUTIL::find(expired, "/layout/bg/tryTag")));

    layer.initBtnChange(EquipLayer::gun, EquipLayer::mainGun);
    const std::vector<json>& guns = layer.getCurSelectData();
    // Owned copies by level; the run-out 5103 and the timed 5102024 give nothing; the rest by colour.
    ASSERT_GE(guns.size(), 2U);
    EXPECT_EQ(guns[0].value("id", 0), 5102);
    EXPECT_EQ(guns[0].value("nuniqueid", 0), 2);
    EXPECT_EQ(guns[1].value("id", 0), 5101);
    // Entries 0 and 1 are the owned copies, ordered by level. The colour order holds only among
    // the rest, so the comparison starts at 3, where both neighbours are weapons that are not
    // owned.
    for (std::size_t i = 2; i < guns.size(); ++i) {
        EXPECT_FALSE(guns[i].contains("nuniqueid"));
        EXPECT_NE(guns[i].value("id", 0), 5103);
        EXPECT_NE(guns[i].value("id", 0), 5102024);
        if (i > 2) {
            EXPECT_GE(guns[i - 1].value("color", 0), guns[i].value("color", 0));
        }
    }
    // Two owned copies and seven more from the design table. A main weapon added to that table
    // changes this number.
    EXPECT_EQ(guns.size(), 9U);

    // The shown hero's own weapons, one entry per kind with the first copy, by level.
    layer.changeSubIndex(EquipLayer::gun2);
    // Three records give two entries: copies 50 and 52 are both 5001 and appear once, at level 9,
    // ahead of 5002 at level 2.
    const std::vector<json>& own = layer.getCurSelectData();
    ASSERT_EQ(own.size(), 2U);
    EXPECT_EQ(own[0].value("id", 0), 5001);
    EXPECT_EQ(own[0].value("nuniqueid", 0), 50);
    EXPECT_EQ(own[1].value("id", 0), 5002);

    layer.initBtnChange(EquipLayer::equip);
    // Quality decides first and level second: 6141 has quality 5, 6112 and 6111 both have 3 with
    // levels 6 and 4, and 6121 has 1.
    EXPECT_EQ(idsOf(layer.getCurSelectData()), (std::vector<std::int64_t>{6141, 6112, 6111, 6121}));
    layer.changeSubIndex(EquipLayer::maozi);
    EXPECT_EQ(idsOf(layer.getCurSelectData()), (std::vector<std::int64_t>{6112, 6111}));

    // Props held first; a timed prop not held is left out, a permanent one listed after.
    layer.initBtnChange(EquipLayer::prop);
    EXPECT_EQ(idsOf(layer.getCurSelectData()), (std::vector<std::int64_t>{3001, 3000}));
    bag().setPacketData({{"nwarpropcount", 0}});
    layer.initBtnChange(EquipLayer::prop);
    EXPECT_EQ(idsOf(layer.getCurSelectData()), (std::vector<std::int64_t>{3000}));
}

TEST_F(EquipLayerTest, RowsHoldThreeItemsAtTheirPlacesAndATapOpensTheDetailsOfItsEntry)
{
    // Seven pieces fill two rows and leave one item for the third, which tests the rounding up of
    // the row count.
    fillBag({piece(6111, 10, 4, 3), piece(6112, 11, 6, 3), piece(6113, 12, 1, 1), piece(6121, 20, 2, 1),
             piece(6122, 21, 2, 1), piece(6131, 30, 2, 1), piece(6141, 40, 1, 5)});
    EquipLayer& layer = open(3);
    ASSERT_EQ(layer.getCurSelectData().size(), 7U);
    EXPECT_EQ(layer.numberOfCellsInTableView(), 3);
    for (int place = 1; place <= 3; ++place) {
        engine::Node* item = layer.itemAt(0, place);
        ASSERT_NE(item, nullptr);
        // The three places lie at x 90, 254 and 418, and at half the row height of 174 in y.
        EXPECT_EQ(item->getPosition(), (engine::Vec2{90.0F + 164.0F * static_cast<float>(place - 1), 86.0F}));
    }
    EXPECT_NE(layer.itemAt(2, 1), nullptr);
    EXPECT_EQ(layer.itemAt(2, 2), nullptr) << "the last row holds one item";

    tap(tapArea(layer.itemAt(0, 2)));
    std::vector<EquipEquipDetailsNode*> opened = detailsOf(layer);
    ASSERT_EQ(opened.size(), 1U);
    // Place 2 of row 0 is entry 1. The two defaults differ, 0 and -1, so two missing unique ids
    // cannot pass as equal.
    EXPECT_EQ(opened[0]->getRow().value("nuniqueid", 0), layer.getCurSelectData()[1].value("nuniqueid", -1));
    EXPECT_EQ(static_cast<engine::Node*>(opened[0])->getPosition(), (engine::Vec2{0, 0}));
    EXPECT_FALSE(layer.getClickData().has_value());
    // Removed by hand so that the following checks for an empty detailsOf() see only pop-ups
    // opened after this point.
    opened[0]->removeFromParent();

    // A drag that scrolls opens nothing, and neither does a later tap between two items.
    const engine::Vec2 start = tapArea(layer.itemAt(1, 1))->convertToWorldSpace({60, 60});
    // The finger goes down on an item and moves 80 up in 8 steps. The list has to take this as
    // scrolling, not as a tap on the item where it began.
    finger.drag(start, start + engine::Vec2{0, 80}, 8);
    world.harness.runFrame();
    EXPECT_TRUE(detailsOf(layer).empty());
    // Looked up after the drag, because scrolling moves the rows and may replace their nodes.
    // Positions are in the parent's space, hence the conversion through the parent below.
    const engine::Node* first = layer.itemAt(1, 1);
    const engine::Node* second = layer.itemAt(1, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const engine::Vec2 between = (first->getParent()->convertToWorldSpace(first->getPosition()) +
                                  second->getParent()->convertToWorldSpace(second->getPosition())) *
        0.5F;
    tapAt(between);
    EXPECT_TRUE(detailsOf(layer).empty());

    // No entries give an empty list.
    fillBag({});
    layer.initBtnChange(EquipLayer::equip);
    EXPECT_EQ(layer.numberOfCellsInTableView(), 0);
}

TEST_F(EquipLayerTest, HeroCardsShowTheirMarksAndTheHeroAndMergeButtonsOpenTheirPopUps)
{
    // Lets the 1007024 trial run out, so that row 1, place 1 shows 1003, a hero not owned, and the
    // not-owned mark can be checked there.
    world.clockSeconds += 100;
    EquipLayer& layer = open();
    struct Case {
        long row;
        int place;
        const char* name;
        bool inUse, trial, notOwned;
    };
    const Case cases[] = {
        {0, 1, "杰克", true, false, false}, {0, 3, "杰克", false, true, false}, {1, 1, "艾琳", false, false, true}};
    for (const Case& c : cases) {
        // Traces the entry's number counted from 1: the cases are entries 1, 3 and 4.
        SCOPED_TRACE(c.row * 3 + c.place);
        engine::Node* card = layer.itemAt(c.row, c.place);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getPositionY(), 120.0F);
        const engine::NodeRef<engine::Node> ref(card);
        EXPECT_EQ(textOf(UIUTIL::find(ref, "/layout/bg/nameText")), c.name);
        EXPECT_EQ(shown(UIUTIL::find(ref, "/layout/bg/useTag")), c.inUse);
        EXPECT_EQ(shown(UIUTIL::find(ref, "/layout/bg/tryTag")), c.trial);
        EXPECT_EQ(shown(UIUTIL::find(ref, "/layout/bg/maskImg")), c.notOwned);
        const engine::Node* icon = UIUTIL::find(ref, "/layout/bg/icon");
        // The icon is mirrored by a negative x scale, so its size is right only when both the sign
        // and the 0.95 match.
        EXPECT_FLOAT_EQ(icon->getScaleX(), -0.95F);
        EXPECT_FLOAT_EQ(icon->getScaleY(), 0.95F);
    }
    // A hero card opens the hero's details over the screen, at its draw order.
    tap(tapArea(layer.itemAt(0, 2)));
    const std::vector<EquipHoreDetailsNode*> heroDetails = childrenOf<EquipHoreDetailsNode>(layer);
    ASSERT_EQ(heroDetails.size(), 1U);
    EXPECT_EQ(heroDetails[0]->getRow().value("id", 0), 1004);
    EXPECT_EQ(heroDetails[0]->getGlobalZOrder(), layer.getGlobalZOrder());
    EXPECT_TRUE(detailsOf(layer).empty());
    heroDetails[0]->onClose();
    world.harness.runFrame();
    EXPECT_TRUE(childrenOf<EquipHoreDetailsNode>(layer).empty());

    // The merge button opens the merge pop-up.
    layer.initBtnChange(EquipLayer::equip);
    // The tab is changed by a direct call here, so a frame is run before the merge button is
    // tapped, as tap() does after a touch.
    world.harness.runFrame();
    tap(layer.find("/rightNode/listBg/mergeBtn"));
    const std::vector<EquipComposeNode*> merges = childrenOf<EquipComposeNode>(layer);
    ASSERT_EQ(merges.size(), 1U);
    EXPECT_EQ(merges[0]->getGlobalZOrder(), layer.getGlobalZOrder());
}

TEST_F(EquipLayerTest, ButtonsChooseTabsAndSubTabsAndTheSubTabsAreRemembered)
{
    EquipLayer& layer = open();
    // Drops the sounds of the opening, so the next count belongs to the tap alone.
    playedSounds();
    tap(layer.find("/leftNode/xieziNode/addButton"));
    EXPECT_EQ(playedSounds(), 1);
    EXPECT_EQ(layer.getCurSelectIndex(), EquipLayer::equip);
    EXPECT_EQ(layer.getCurSubEquipIndex(), EquipLayer::xiezi);
    EXPECT_FALSE(layer.find<engine::Widget>("/rightNode/listBg/subEquipNode/xieziBtn")->isEnabled());
    EXPECT_TRUE(layer.find<engine::Widget>("/rightNode/listBg/subEquipNode/allBtn")->isEnabled());
    EXPECT_EQ(idsOf(layer.getCurSelectData()), (std::vector<std::int64_t>{6141}));

    tap(layer.find("/rightNode/heroBtn"));
    EXPECT_EQ(layer.getCurSelectIndex(), EquipLayer::hero);
    tap(layer.find("/rightNode/equipBtn"));
    EXPECT_EQ(layer.getCurSubEquipIndex(), EquipLayer::xiezi) << "shoes again";
    EXPECT_EQ(idsOf(layer.getCurSelectData()), (std::vector<std::int64_t>{6141}));
    tap(layer.find("/rightNode/listBg/subEquipNode/allBtn"));
    EXPECT_EQ(layer.getCurSelectData().size(), 4U);

    struct Case {
        const char* path;
        int tab;
        int sub;
    };
    // The order matters: the last slot is the trousers, and the check after the loop expects that
    // sub-tab to be still remembered once the weapon sub-tab has changed.
    const Case slots[] = {{"/leftNode/mainGunNode/addButton", EquipLayer::gun, EquipLayer::mainGun},
                          {"/leftNode/gun2Node/addButton", EquipLayer::gun, EquipLayer::gun2},
                          {"/leftNode/maoziNode/addButton", EquipLayer::equip, EquipLayer::maozi},
                          {"/leftNode/yifuNode/addButton", EquipLayer::equip, EquipLayer::yifu},
                          {"/leftNode/kuziNode/addButton", EquipLayer::equip, EquipLayer::kuzi}};
    for (const Case& c : slots) {
        SCOPED_TRACE(c.path);
        tap(layer.find(c.path));
        EXPECT_EQ(layer.getCurSelectIndex(), c.tab);
        EXPECT_EQ(c.tab == EquipLayer::gun ? layer.getCurSubGunIndex() : layer.getCurSubEquipIndex(), c.sub);
    }
    tap(layer.find("/rightNode/gunBtn"));
    tap(layer.find("/rightNode/listBg/subGunNode/mainGunBtn"));
    EXPECT_EQ(layer.getCurSubGunIndex(), EquipLayer::mainGun);
    EXPECT_EQ(layer.getCurSubEquipIndex(), EquipLayer::kuzi) << "the weapon sub-tab does not touch the pieces'";
    // Items made after the pop-up manager gave the screen its draw order draw at that order.
    ASSERT_NE(layer.itemAt(0, 1), nullptr);
    EXPECT_EQ(tapArea(layer.itemAt(0, 1))->getGlobalZOrder(), layer.getGlobalZOrder());
    // Without this the equality before it would also hold if the screen and the item both stood at
    // 0.
    EXPECT_GT(layer.getGlobalZOrder(), 0.0F);

    // The war-prop slot opens the prop tab without a sound.
    playedSounds();
    tap(layer.find("/leftNode/propNode/propBtn"));
    EXPECT_EQ(layer.getCurSelectIndex(), EquipLayer::prop);
    EXPECT_EQ(playedSounds(), 0);

    // The back button pops the screen; the next push makes a new one on the hero tab.
    tap(layer.find("/leftTop/backBtn"));
    EXPECT_EQ(screen(), nullptr);
    // The popped screen had been left on the trousers sub-tab, so finding allEquip here proves
    // that its choice was not carried over to the new one.
    EXPECT_EQ(open().getCurSubEquipIndex(), EquipLayer::allEquip);
}

TEST_F(EquipLayerTest, WornSlotsShowTheirRecordsAndATakeOffEmptiesOnlyItsSlot)
{
    EquipLayer& layer = open();
    EXPECT_TRUE(slotFilled(layer, EquipModel::MAiNGUN));
    EXPECT_EQ(slotText(layer, EquipModel::MAiNGUN), "LV.3");
    EXPECT_EQ(slotText(layer, EquipModel::HELMET), "LV.4");
    // The own weapon is not part of the equipment record. Its level comes from weapon 50 in the
    // current hero's data.
    EXPECT_EQ(slotText(layer, EquipModel::GUN2), "LV.9");
    EXPECT_FALSE(slotFilled(layer, EquipModel::SHIRT));
    EXPECT_FALSE(slotFilled(layer, EquipModel::PANTS));
    // Finds a node inside the item of a worn slot, for the checks on frames and marks below.
    const auto at = [&](int part, const char* path) {
        return UIUTIL::find(engine::NodeRef<engine::Node>(layer.slotNode(part)),
                            std::string("/addButton/itemNode/") + path);
    };
    EXPECT_EQ(frameOf(at(EquipModel::MAiNGUN, "bg")), "equip_common/pai_xiaojin.png");
    EXPECT_EQ(frameOf(at(EquipModel::GUN2, "bg")), "equip_common/pai_xiaobai.png");
    // The frame of a worn piece carries its quality: 3 for the helmet, 5 for the shoes. The weapon
    // slots use a different set of frames.
    EXPECT_EQ(frameOf(at(EquipModel::HELMET, "bg")), "equip_common/smallItem3.png");
    EXPECT_EQ(frameOf(at(EquipModel::SHOES, "bg")), "equip_common/smallItem5.png");
    EXPECT_EQ(frameOf(at(EquipModel::SHOES, "corner")), "equip_common/equipIcon4.png");
    EXPECT_FALSE(shown(at(EquipModel::MAiNGUN, "limitMask")));
    // The carried war prop: its icon, "x" and its count, and the mark of a timed prop.
    EXPECT_EQ(textOf(layer.find("/leftNode/propNode/propBtn/numText")), "x2");
    EXPECT_TRUE(shown(layer.find("/leftNode/propNode/propBtn/propIcon")));
    EXPECT_TRUE(shown(layer.find("/leftNode/propNode/propBtn/limitMask")));

    // Taking the helmet off empties exactly that slot.
    const json takeOff{{"nmodifytype", 0}, {"nequiptype", EquipModel::HELMET}, {"nuniqueid", 10}};
    // The model is changed first and the event follows, because the screen redraws from the model
    // when it hears the event. The type 0 takes a piece off and 1 puts it on.
    equip().setEquipData(takeOff);
    fireAll(MyEvent::HALL_EQUIP_EVENT::CHANGE_EQUIPDATA, takeOff);
    EXPECT_FALSE(slotFilled(layer, EquipModel::HELMET));
    EXPECT_TRUE(slotFilled(layer, EquipModel::SHOES));
    EXPECT_TRUE(slotFilled(layer, EquipModel::MAiNGUN));
    // A redraw of all slots clears one that has become empty too.
    equip().setEquipData({{"nmodifytype", 0}, {"nequiptype", EquipModel::SHOES}, {"nuniqueid", 40}});
    layer.refreshRoleEquip();
    EXPECT_FALSE(slotFilled(layer, EquipModel::SHOES));

    // The war-prop reply: no prop carried hides the slot's content.
    equip().setPropInfo({{"nwarpropid", 0}, {"nwarpropnum", 0}});
    fireAll(MyEvent::HALL_EQUIP_EVENT::SET_PROP_INFO);
    EXPECT_FALSE(shown(layer.find("/leftNode/propNode/propBtn/numText")));
    EXPECT_FALSE(shown(layer.find("/leftNode/propNode/propBtn/propIcon")));
}

TEST_F(EquipLayerTest, TheFigureHoldsTheMainWeaponElseTheHerosOwnAndIsReleasedOnce)
{
    engine::ArmatureFactory& factory = engine::ArmatureFactory::shared();
    // Takes the main weapon off before opening, so the first figure has to fall back on the hero's
    // own weapon 5001.
    equip().setEquipData({{"nmodifytype", 0}, {"nequiptype", EquipModel::MAiNGUN}, {"nuniqueid", 1}});
    EquipLayer& layer = open();
    engine::Armature* figure = layer.getRoleNode();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(layer.getRoleDataName(), "equip_role_db1001");
    EXPECT_TRUE(factory.hasSkeletonData("equip_role_db1001"));
    EXPECT_FLOAT_EQ(figure->getScaleX(), -0.65F);
    EXPECT_FLOAT_EQ(figure->getScaleY(), 0.65F);
    EXPECT_EQ(figure->getParent()->getPosition(), (engine::Vec2{0, -180}));
    const ConfigMgr& config = scene_testing::sharedConfig();
    // The fallback "?" differs from the "<no texture>" of textureOf, so a missing resource and a
    // missing picture cannot match each other and pass.
    EXPECT_EQ(textureOf(figure->getSlotDisplay("Positive_weapon")),
              ResMgr::getLocalRes(config, ResType::WEAPON_BIG_RES, 5001).value_or("?"))
        << "no main weapon worn: the hero's own";

    const json wear{{"nmodifytype", 1}, {"nequiptype", EquipModel::MAiNGUN}, {"nuniqueid", 2}};
    equip().setEquipData(wear);
    fireAll(MyEvent::HALL_EQUIP_EVENT::CHANGE_EQUIPDATA, wear);
    // The figure is asked for again after each change. The pointer taken at the start may belong
    // to a figure that has since been replaced.
    EXPECT_EQ(textureOf(layer.getRoleNode()->getSlotDisplay("Positive_weapon")),
              ResMgr::getLocalRes(config, ResType::WEAPON_BIG_RES, 5102).value_or("?"));
    EXPECT_EQ(slotText(layer, EquipModel::MAiNGUN), "LV.7");
    // A trial hero has no row of its own in unit_hero_animation; its figure holds it as well.
    heroes().changeUserHero({{"nres", 0}, {"nherouniqueid", 7}});
    fireAll(MyEvent::HALL_EQUIP_EVENT::EQUIP_CHANGE_HERO);
    EXPECT_EQ(layer.getRoleDataName(), "equip_role_db1001048");
    EXPECT_FALSE(factory.hasSkeletonData("equip_role_db1001"));
    EXPECT_EQ(textureOf(layer.getRoleNode()->getSlotDisplay("Positive_weapon")),
              ResMgr::getLocalRes(config, ResType::WEAPON_BIG_RES, 5102).value_or("?"));

    // The pop-up manager's pre-exit releases the figure and its data; leaving the scene
    // afterwards finds nothing left to release.
    layer.preExit();
    EXPECT_FALSE(factory.hasSkeletonData("equip_role_db1001048"));
    EXPECT_EQ(layer.getRoleNode(), nullptr);
    close(layer);
    EXPECT_EQ(screen(), nullptr);
}

TEST_F(EquipLayerTest, AttributesAddTheHeroAndTheWornEquipmentAndTheBalloonsShowThemInFull)
{
    EquipLayer& layer = open();
    const EquipModel::Attributes sums = equip().getAllEquipAttr();
    const std::map<std::string, double> own = heroes().getHeroAttr(1001);
    // Adds the equipment's and the hero's share of an attribute. A key missing on either side
    // counts as 0, since neither map has to hold every attribute.
    const auto sumOf = [&](const char* key) {
        const auto a = sums.find(key);
        const auto b = own.find(key);
        return (a != sums.end() ? a->second : 0.0) + (b != own.end() ? b->second : 0.0);
    };
    // If the worn equipment added nothing, a panel that showed the hero's values alone would pass
    // the checks below.
    ASSERT_GT(sums.at("rdmg"), 0.0) << "the worn main weapon adds damage";
    EXPECT_EQ(textOf(layer.find("/leftNode/attrNode/rdmgText")), EquipTxtNode::formatValue(sumOf("rdmg")));
    EXPECT_EQ(textOf(layer.find("/leftNode/attrNode/hpText")), EquipTxtNode::formatValue(sumOf("hp")));
    EXPECT_EQ(textOf(layer.find("/leftNode/attrNode/criText")), "0%");

    // Whole numbers show no decimal point, fractions have no trailing zeros, and a third stops
    // after 14 digits.
    const std::pair<double, const char*> numbers[] = {{5.5, "5.5"}, {5, "5"},       {12.34, "12.34"},
                                                      {0, "0"},     {1320, "1320"}, {1.0 / 3, "0.33333333333333"}};
    for (const auto& [value, text] : numbers) {
        EXPECT_EQ(EquipTxtNode::formatValue(value), text);
    }

    tap(layer.find("/leftNode/attrNode/detailsBtn"));
    auto* balloon = dynamic_cast<EquipTxtNode*>(layer.getTip());
    ASSERT_NE(balloon, nullptr);
    const engine::Node* button = layer.find("/leftNode/attrNode/detailsBtn");
    const engine::Vec2 centre = button->getParent()->convertToWorldSpace(button->getPosition());
    // The balloon sits half a button's width to the right of the button's position. This compares
    // a position inside the layer with a world point, which agree only while the layer adds no
    // offset or scale of its own.
    EXPECT_EQ(static_cast<engine::Node*>(balloon)->getPosition(),
              (centre + engine::Vec2{button->getContentSize().width / 2, 0}));
    struct Row {
        int row;
        std::string value;
        std::string bonus;
    };
    // Formats the equipment's share of one attribute. Percent rows pass a divisor of 100: a raw
    // 250 becomes "2.5" and reads "(+2.5%)". Plain numbers pass 1.
    const auto bonusOf = [&](const char* key, double divisor) {
        const auto it = sums.find(key);
        return EquipTxtNode::formatValue((it != sums.end() ? it->second : 0.0) / divisor);
    };
    // The row numbers are those in the names of the balloon's nodes. The literals, such as 1320
    // and 50%, are the values of hero 1001 and change with its design data.
    const Row rows[] = {{1, EquipTxtNode::formatValue(own.at("rdmg")), "(+" + bonusOf("rdmg", 1) + ")"},
                        {3, "0%", "(+0%)"},
                        {4, "1320", "(+" + bonusOf("hp", 1) + ")"},
                        {5, "50%", "(+" + bonusOf("chd", 100) + "%)"},
                        {9, "0%", "(+0%)"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        const std::string path = "/node_" + std::to_string(r.row);
        const engine::Node* value = balloon->find(path + "/Text_v");
        const engine::Node* bonus = balloon->find(path + "/Text_v/Text_v1");
        EXPECT_TRUE(shown(balloon->find(path)));
        EXPECT_EQ(textOf(value), r.value);
        EXPECT_EQ(textOf(bonus), r.bonus);
        // The bonus is a child of the value's text and starts 5 after its end, so it has to be
        // placed again whenever the value's width changes.
        EXPECT_FLOAT_EQ(bonus->getPositionX(), value->getContentSize().width + 5);
    }

    // The skill balloon replaces it: the skill's name and description, the rows hidden.
    tap(layer.find("/leftNode/skillBtn"));
    auto* skill = dynamic_cast<EquipTxtNode*>(layer.getTip());
    ASSERT_NE(skill, nullptr);
    EXPECT_NE(skill, balloon);
    EXPECT_EQ(layer.getChildren().size(), 2U) << "the layout and one balloon";
    EXPECT_EQ(textOf(skill->getSkillName()), "战术翻滚");
    EXPECT_EQ(textOf(skill->getSkillDesc()), "向前翻滚一段距离，躲避攻击");
    EXPECT_FALSE(shown(skill->find("/node_1")));
    EXPECT_EQ(skill->getGlobalZOrder(), layer.getGlobalZOrder());
    // A longer description (1003's wraps at 300) makes the balloon taller upward: the
    // description's lower edge stays at 28 and the name 33 above its top.
    float heights[2] = {0, 0};
    const std::int64_t heroIds[2] = {1001, 1003};
    for (int i = 0; i < 2; ++i) {
        // Only the id is filled in, which is enough for the skill's name and description. The
        // record is local, so the balloon must not need it after this call.
        HeroRecord record;
        record.nid = heroIds[i];
        skill->showSikllDetails(&record);
        const float t = skill->getSkillDesc()->getContentSize().height;
        heights[i] = t;
        // With a description 40 high the balloon is 120 high, the description's top is at 68 and
        // the name is at 101. The lower edge of the text stays at 68 - 40 = 28.
        EXPECT_EQ(skill->find("/detailsImageView")->getContentSize(), (engine::Size{340, 80 + t}));
        EXPECT_EQ(skill->getSkillDesc()->getPosition(), (engine::Vec2{40, 28 + t}));
        EXPECT_EQ(skill->getSkillName()->getPosition(), (engine::Vec2{40, 61 + t}));
        // The same balloon is filled again on each pass, so a call that added a layout instead of
        // reusing the first would be seen here.
        EXPECT_EQ(skill->getChildren().size(), 1U);
    }
    // Makes sure the second description really is taller; with equal heights the loop would not
    // show that the balloon grows.
    EXPECT_GT(heights[1], heights[0]);

    // A tap on the touch panel removes the balloon and still reaches the control under it.
    tap(layer.find("/rightNode/gunBtn"));
    EXPECT_EQ(layer.getTip(), nullptr);
    EXPECT_EQ(layer.getCurSelectIndex(), EquipLayer::gun);
}

TEST_F(EquipLayerTest, ATrialHeroCountsDownOnceASecondAndOnlyOneCountdownRuns)
{
    // Units that are zero are left out: 3640 seconds reads "1时40秒" without minutes. When there are
    // both days and hours, minutes and seconds are dropped, so 90061 seconds reads "1天1时". Zero
    // and negative times read as run out.
    const std::pair<std::int64_t, const char*> cases[] = {
        {86400 + 3600 + 60 + 1, "1天1时"}, {86400 + 7, "1天7秒"}, {3600 + 40, "1时40秒"}, {59, "59秒"},
        {86400 + 300 + 3, "1天5分3秒"},    {0, "已到期"},         {-3, "已到期"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(EquipLayer::formatTryTime(seconds), text) << seconds;
    }

    EquipLayer& layer = open();
    // The current hero 1001 is owned for good, so there is no countdown yet.
    EXPECT_FALSE(shown(layer.find("/leftNode/tryNode")));
    heroes().changeUserHero({{"nres", 0}, {"nherouniqueid", 7}});
    fireAll(MyEvent::HALL_EQUIP_EVENT::EQUIP_CHANGE_HERO);
    EXPECT_EQ(layer.getHeroSelectId(), 1001048);
    EXPECT_FALSE(engine::ArmatureFactory::shared().hasSkeletonData("equip_role_db1001"))
        << "the last figure's data went";
    engine::Node* deadline = layer.find("/leftNode/tryNode/deadlineText");
    EXPECT_TRUE(shown(layer.find("/leftNode/tryNode")));
    EXPECT_EQ(layer.find("/leftNode/tryNode")->getLocalZOrder(), 99);
    EXPECT_EQ(textOf(deadline), "1天7秒");
    // 66 frames take in one tick of the countdown and not a second. Frames do not move
    // clockSeconds, so it is advanced by hand on the next line to keep the two in step.
    world.harness.runFrames(66);
    world.clockSeconds += 1;
    EXPECT_EQ(textOf(deadline), "1天6秒");
    // The own-weapon slot and the own-weapon list follow the new hero.
    EXPECT_EQ(slotText(layer, EquipModel::GUN2), "LV.4");

    // Showing it again starts one new countdown: two seconds later it is two seconds less.
    layer.changeHero();
    EXPECT_EQ(textOf(deadline), "1天6秒");
    // 130 frames take in two ticks. If the earlier countdown still ran beside the new one, four
    // seconds would be gone and the text would read "1天2秒".
    world.harness.runFrames(130);
    EXPECT_EQ(textOf(deadline), "1天4秒") << "one second a second";

    // A trial that has run out reads "已到期" and nothing counts.
    world.clockSeconds += 86400 + 10;
    layer.changeHero();
    EXPECT_EQ(textOf(deadline), "已到期");
    EXPECT_EQ(layer.getTrySeconds(), 0);
    // Long enough for one more tick, which would bring the value to -1 if a countdown were still
    // running.
    world.harness.runFrames(70);
    EXPECT_EQ(layer.getTrySeconds(), 0);
}

TEST_F(EquipLayerTest, ClosedPopUpsRebuildTheEntriesAndRedrawTheirSlot)
{
    // Worn through a reply, the main weapon is the bag's own record.
    equip().setEquipData({{"nmodifytype", 1}, {"nequiptype", EquipModel::MAiNGUN}, {"nuniqueid", 1}});
    EquipLayer& layer = open(2);
    // The records are shared: levels patched in the models show at the next redraw of a slot.
    bag().updateGun(1, 8);
    // 5 is the hero's unique id and 50 the weapon's.
    heroes().getHeroWeaponData(5, 50)->nlevel = 12;
    engine::TableView* table = layer.getTable();
    // Scrolls 100 away from one end, so that a rebuild which put the list back to its start would
    // change the offset.
    table->setContentOffset(table->minContainerOffset() + engine::Vec2{0, 100});
    const engine::Vec2 offset = table->getContentOffset();

    // The closing pop-up sends back the entry it showed: the row from the design table with the
    // unique id added. The screen works out from it which slot to redraw.
    json own = scene_testing::sharedConfig().getClientTable("item_weapon")->at(5001);
    own["nuniqueid"] = 50;
    fireAll(MyEvent::HALL_EQUIP_EVENT::EQUIP_LAYER_CLOSE, own);
    EXPECT_EQ(slotText(layer, EquipModel::GUN2), "LV.12");
    // The bag already says level 8, so "LV.3" shows that the main weapon's slot was left alone.
    EXPECT_EQ(slotText(layer, EquipModel::MAiNGUN), "LV.3") << "only the own weapon's slot";
    EXPECT_EQ(table->getContentOffset(), offset);

    json main = scene_testing::sharedConfig().getClientTable("item_weapon")->at(5101);
    main["nuniqueid"] = 1;
    fireAll(MyEvent::HALL_EQUIP_EVENT::EQUIP_LAYER_CLOSE, main);
    EXPECT_EQ(slotText(layer, EquipModel::MAiNGUN), "LV.8");
    EXPECT_EQ(table->getContentOffset(), offset);
    // The entries were rebuilt too: 5101 at level 8 now stands ahead of 5102 at level 7.
    EXPECT_EQ(layer.getCurSelectData()[0].value("id", 0), 5101) << "level 8 now leads";

    // A closed merge pop-up rebuilds the pieces: the three used are gone, the new one is there.
    layer.initBtnChange(EquipLayer::equip);
    // The bag is replaced before the event, since the screen rebuilds its entries from the model
    // when it hears it.
    fillBag({piece(6211, 90, 1, 2), piece(6141, 40, 1, 5)});
    fireAll(MyEvent::HALL_EQUIP_EVENT::CLOSR_COMPOSE_NODE);
    // Quality 5 comes ahead of quality 2. Two entries fit in a single row.
    EXPECT_EQ(idsOf(layer.getCurSelectData()), (std::vector<std::int64_t>{6141, 6211}));
    EXPECT_EQ(layer.numberOfCellsInTableView(), 1);
}

TEST_F(EquipLayerTest, TheGuideHearsTheScreenOpenAnimateAndCloseAndGetsItsAnchors)
{
    EquipLayer& layer = open();
    EXPECT_EQ(notices,
              (std::vector<std::string>{std::string(MyEvent::NOVICE_GUIDE::ENTER_DOOR),
                                        std::string(MyEvent::NOVICE_GUIDE::LOAD_EQUIP)}));
    // Asks the screen for an anchor by its number. The returned arguments hold the answer, a world
    // point and a rectangle, and are empty when nobody answers or the number is unknown.
    const auto ask = [&](int k) {
        return world.eventMgr.fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::GET_EQUIP_UIPOS,
                                                         EventArgs{EventValue(k)});
    };
    // The list: five heroes listed (two rows of 240), 80 right of its lower left corner and 150 above.
    heroes().setHeroData({{"nherouniqueid", 5},
                          {"nnumhero", 1},
                          {"nheros", json::array({{{"nid", 1001}, {"nuniqueid", 5}, {"nnumweapon", 0}}})}});
    // Changing the model does not rebuild the list, so this call does it before the anchor is
    // asked for.
    layer.initTabData(EquipLayer::hero);
    ASSERT_EQ(layer.getCurSelectData().size(), 7U);
    const EventArgs list = ask(4);
    ASSERT_EQ(list.size(), 2U);
    const engine::TableView* table = layer.getTable();
    const engine::Vec2 corner = table->getParent()->convertToWorldSpace(table->getPosition());
    // Seven entries at three a row make three rows, 720 high. The anchor is then 720 - 330 = 390
    // above the table's corner.
    const float content = 3 * 240.0F;
    EXPECT_EQ(list.get<engine::Vec2>(0), (corner + engine::Vec2{80, content - 330}));
    EXPECT_EQ(list.get<engine::Rect>(1).size, (engine::Size{100, 120}));

    const engine::Node* gunTab = layer.find("/rightNode/gunBtn");
    const EventArgs tab = ask(1);
    ASSERT_EQ(tab.size(), 2U);
    EXPECT_EQ(tab.get<engine::Vec2>(0), gunTab->getParent()->convertToWorldSpace(gunTab->getPosition()));
    const engine::Rect rect = tab.get<engine::Rect>(1);
    EXPECT_EQ(rect.size, (engine::Size{100, 100}));
    // The rectangle is centred on the point: its origin lies 50 to the left of it and 50 below.
    EXPECT_EQ((rect.origin + engine::Vec2{50, 50}), tab.get<engine::Vec2>(0));
    const engine::Node* back = layer.find("/leftTop/backBtn");
    const EventArgs backAnchor = ask(5);
    ASSERT_EQ(backAnchor.size(), 2U);
    // The back button's anchor lies 30 to the right of the button's position and 30 below it, and
    // the rectangle takes the button's own size instead of a fixed one.
    EXPECT_EQ(backAnchor.get<engine::Vec2>(0),
              (back->getParent()->convertToWorldSpace(back->getPosition()) + engine::Vec2{30, -30}));
    EXPECT_EQ(backAnchor.get<engine::Rect>(1).size, back->getContentSize());
    EXPECT_EQ(ask(3).size(), 2U);
    EXPECT_TRUE(ask(6).empty());

    // Closing tells every listener; the screen no longer answers.
    notices.clear();
    close(layer);
    EXPECT_EQ(notices, (std::vector<std::string>{"close-1", "close-2"}));
    // An empty answer shows that the closed screen no longer listens; a listener left behind would
    // be called on a screen that is gone.
    EXPECT_TRUE(ask(1).empty());
}

TEST_F(EquipLayerTest, LooksLikeTheHeroPanelBesideTheHeroes)
{
    // Done before the screen opens, so no event is needed: the screen reads the current hero while
    // it is built.
    heroes().changeUserHero({{"nres", 0}, {"nherouniqueid", 7}});
    EquipLayer& layer = open();
    world.harness.runFrames(10);
    frame.render(*world.harness.director().getRunningScene(), "equip_hero_tab");
    EXPECT_GT(frame.at(750, 628).r, 200) << "the gold hero tab, chosen";
    EXPECT_LT(frame.at(890, 628).r, 120) << "the weapon tab, not chosen";
    // Taken from the card itself, so the sample follows the card if the list moves. The other
    // points here are fixed pixels of the rendered frame.
    const engine::Vec2 card = layer.itemAt(0, 1)->convertToWorldSpace({0, -60});
    EXPECT_GT(frame.at(card.x, card.y).b, frame.at(card.x, card.y).r) << "a hero card's blue";
    EXPECT_GT(frame.at(100, 500).r + frame.at(100, 500).g, 150) << "the main weapon in its slot";
    EXPECT_TRUE(near(frame.at(20, 700), 23, 32, 42, 30)) << "the top bar";
    // The first card's icon is a bust, the same mirrored: its face, and its hair the same on
    // both sides.
    EXPECT_TRUE(near(frame.at(779, 469), 245, 203, 167, 20)) << "the face";
    EXPECT_TRUE(near(frame.at(770, 483), 44, 62, 80, 20));
    EXPECT_TRUE(near(frame.at(788, 483), 44, 62, 80, 20));
}

TEST_F(EquipLayerTest, LooksLikeTheEquipmentTabWithItsSubTabsAndTheMergeButton)
{
    EquipLayer& layer = open(3);
    world.harness.runFrames(10);
    frame.render(*world.harness.director().getRunningScene(), "equip_equip_tab");
    const engine::Node* merge = layer.find("/rightNode/listBg/mergeBtn");
    const engine::Vec2 m = merge->getParent()->convertToWorldSpace(merge->getPosition());
    EXPECT_GT(frame.at(m.x - 30, m.y).g, 160) << "the green merge button";
    const engine::Node* all = layer.find("/rightNode/listBg/subEquipNode/allBtn");
    const engine::Vec2 a = all->getParent()->convertToWorldSpace(all->getPosition());
    EXPECT_GT(frame.at(a.x - 30, a.y).b, 180) << "the chosen sub-tab in cyan";
    // The first item is 6141, because the list puts the highest quality first. The point 50 to its
    // left falls on the coloured frame.
    const engine::Vec2 item = layer.itemAt(0, 1)->convertToWorldSpace({-50, 0});
    EXPECT_GT(frame.at(item.x, item.y).r, frame.at(item.x, item.y).b) << "the gold frame of the quality 5 shoes";
}

TEST_F(EquipLayerTest, LooksLikeTheSkillBalloonBesideItsButton)
{
    EquipLayer& layer = open();
    tap(layer.find("/leftNode/skillBtn"));
    world.harness.runFrames(5);
    frame.render(*world.harness.director().getRunningScene(), "equip_skill_balloon");
    auto* balloon = dynamic_cast<EquipTxtNode*>(layer.getTip());
    ASSERT_NE(balloon, nullptr);
    // The description's lower edge is at 28, so a point 14 above the balloon's lower edge shows
    // its background and no text.
    const engine::Vec2 inside = balloon->convertToWorldSpace({20, 14});
    EXPECT_LT(frame.at(inside.x, inside.y).r + frame.at(inside.x, inside.y).g, 100) << "the dark balloon";
    const engine::Label* name = balloon->getSkillName();
    const engine::Vec2 left = name->convertToWorldSpace({0, 0});
    bool yellow = false;
    // Where a stroke falls depends on the font, so the whole label is searched in steps of one
    // pixel and a single yellow pixel is enough. Both loops stop at the first hit.
    for (float x = 0; x < name->getContentSize().width && !yellow; x += 1) {
        for (float y = 0; y < name->getContentSize().height && !yellow; y += 1) {
            const auto p = frame.at(left.x + x, left.y + y);
            yellow = p.r > 200 && p.g > 200 && p.b < 140;
        }
    }
    EXPECT_TRUE(yellow) << "the skill's name in yellow";
}

} // namespace
