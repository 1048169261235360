// The merge pop-up: the piece list's order and grey pieces, filling and emptying the three
// slots, when the merge button is on, the request and both replies, the guide's events and
// anchors, and how it looks.
#include "src/app/PlazaManager/PlazaFixture.h"

#include "app/Common/UIUTIL.h"
#include "app/EventMgr/MyEvent.h"
#include "app/PlazaManager/PacketModel.h"
#include "app/UI/Plaza/EquipComposeNode.h"
#include "app/UI/Plaza/EquipItemNode.h"
#include "app/UI/Plaza/EquipSucceNode.h"
#include "app/UI/Plaza/EquipTips.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/ResourceProvider.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"

#include "support/NodeChildren.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// One equipment record for the bag. nid is the kind of piece, which the list groups by and a merge
// must match; uid tells single copies of it apart. Quality defaults to 1, so a test can write
// {6111, 1} and name a quality where the picture depends on it.
struct Piece {
    std::int64_t nid;
    std::int64_t uid;
    std::int64_t quality = 1;
};

// A test loads the bag with fill(), shows the pop-up with open(), acts through tap() and
// tapPiece(), and reads the result back through slots(), listedUids(), mergeOn() and popups().
// Tests that go as far as a merge call connect() first, then check sent() and feed the answer with
// receive(). The three counters record events the pop-up fires, so a test can tell that an event
// came and how often.
class EquipComposeNodeTest : public plaza_test::PlazaFixture {
protected:
    EquipComposeNodeTest()
    {
        // The dispatcher and the resource provider are single instances for the whole process, so
        // state from an earlier test would still be there. The dispatcher is reset here and again
        // in the destructor.
        engine::TouchDispatcher::instance().reset();
        engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
        // UIUTIL keeps a plain pointer to this fixture's audio manager. The destructor sets it
        // back to null, because the manager goes away with the fixture.
        UIUTIL::setAudioMgr(&world.audioMgr);
        scene = world.harness.startScene();
        // Registered before any test opens the pop-up, since OPEN_COMPOSE is expected to have been
        // counted by the time open() returns. The last argument, this, is the key the destructor
        // unregisters with.
        world.eventMgr.registerEventByID(
            MyEvent::NOVICE_GUIDE::OPEN_COMPOSE, [this](const EventTarget&, const EventArgs&) { ++opened; }, this);
        world.eventMgr.registerEventByID(
            MyEvent::NOVICE_GUIDE::CLICK_MERGE, [this](const EventTarget&, const EventArgs&) { ++mergeReady; }, this);
        world.eventMgr.registerEventByID(
            MyEvent::HALL_EQUIP_EVENT::CLOSR_COMPOSE_NODE, [this](const EventTarget&, const EventArgs&) { ++closed; },
            this);
    }
    ~EquipComposeNodeTest() override
    {
        // The lambdas write to counters in this class, which are destroyed before the base
        // fixture. An event fired while the rest is torn down would write to dead members if the
        // listeners were still registered.
        for (std::string_view id : {MyEvent::NOVICE_GUIDE::OPEN_COMPOSE, MyEvent::NOVICE_GUIDE::CLICK_MERGE,
                                    MyEvent::HALL_EQUIP_EVENT::CLOSR_COMPOSE_NODE}) {
            world.eventMgr.unregisterEventByID(id, this);
        }
        UIUTIL::setAudioMgr(nullptr);
        engine::TouchDispatcher::instance().reset();
    }

    PacketModel& bag() { return *world.plazaMgr.getContainerMgr()->getModel(); }
    // Replaces the bag's equipment with the given pieces, all at level 1. The packet carries the
    // count beside the array, so both come from the same list: three pieces give nequipcount 3 and
    // three entries in data2.
    void fill(const std::vector<Piece>& pieces)
    {
        json list = json::array();
        for (const Piece& p : pieces) {
            list.push_back({{"nid", p.nid}, {"nuniqueid", p.uid}, {"nlevel", 1}, {"nquelity", p.quality}});
        }
        bag().setPacketData({{"nequipcount", list.size()}, {"data2", list}});
    }
    // Adds the pop-up to the scene and runs 20 frames before anything is tapped or measured. The
    // returned reference is good while the pop-up stays in the scene; after a close, ask compose
    // instead, which then gives null.
    EquipComposeNode& open()
    {
        compose = scene->addChild(EquipComposeNode::create(world.plazaUiContext()), 10);
        world.harness.runFrames(20);
        return *compose.get();
    }
    // Taps the middle of a node. The point is taken in the node's own space and then converted, so
    // a 100 by 40 node is hit at (50, 20) whatever its anchor or scale. A null node fails the
    // test, but the ASSERT leaves this helper and not the test that called it.
    void tap(const engine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        finger.tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
        world.harness.runFrame();
    }
    // Taps list entry i on its background.
    void tapPiece(std::size_t i)
    {
        // i counts pieces in list order, not table rows. The ASSERT message prints the index, as
        // many calls share this line.
        EquipItemNode* cell = compose->getListCell(i);
        ASSERT_NE(cell, nullptr) << i;
        tap(cell->find("/bigItemTextBg"));
    }
    // Unique ids in the order the list shows them, so a comparison checks both which pieces are
    // listed and how they are sorted.
    std::vector<std::int64_t> listedUids() const
    {
        std::vector<std::int64_t> uids;
        for (const EquipIndexEntry& piece : compose->getPieces()) {
            uids.push_back(piece.nuniqueid);
        }
        return uids;
    }
    // The unique ids in the three slots from first to last, with 0 for an empty slot. Pieces in
    // these tests are therefore numbered from 1.
    std::vector<std::int64_t> slots() const { return {compose->getSlot(0), compose->getSlot(1), compose->getSlot(2)}; }
    // The button counts as on when it is both enabled and open to touch; either flag being off
    // makes this false.
    bool mergeOn() const
    {
        const auto* button = compose->find<engine::Button>("/bg/mergeBtn");
        return button->isEnabled() && button->isTouchEnabled();
    }
    // Finds pop-ups of one type among the children of the merge pop-up, which is where the result
    // and the error tips are put. The pointers are good while those children stay.
    template <typename T>
    std::vector<T*> popups() const
    {
        return testing_support::childrenOfType<T>(*compose.get());
    }
    // The merge sound, queued or started.
    bool mergeSoundPlayed() const
    {
        // The audio manager lists sounds by path, so the resource name has to go through
        // soundPath() before it is compared.
        const std::string file = world.audioMgr.soundPath(world.audioMgr.getAudioData().getComposeSoundRes());
        for (const auto& [id, started] : world.audioMgr.getStartedSounds()) {
            if (started == file) {
                return true;
            }
        }
        return world.audioMgr.getQueuedSounds().contains(file);
    }
    // Asks for control k the way the guide does, by firing COMPOSE_POSUI and reading the point and
    // rectangle out of the answer. A missing answer becomes a zero point and a zero rectangle, so
    // a test that must tell "no answer" from zeros has to fire the event itself.
    std::pair<engine::Vec2, engine::Rect> anchor(int k)
    {
        const EventArgs answer = world.eventMgr.fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::COMPOSE_POSUI,
                                                                           {EventValue(std::int64_t{k})});
        if (answer.size() < 2) {
            return {};
        }
        return {answer.opt<engine::Vec2>(0).value_or(engine::Vec2{}), answer.opt<engine::Rect>(1).value_or(engine::Rect{})};
    }

    engine::Scene* scene = nullptr;
    // Follows the node without keeping the test tied to a dead pointer: it reads null once the
    // pop-up has been removed, which is how the close test sees it go.
    engine::NodeRef<EquipComposeNode> compose;
    engine::TouchInjector finger;
    int opened = 0;
    int mergeReady = 0;
    int closed = 0;
};

// The pieces are given in mixed order, so the expected list can come about only by sorting: first
// by how many of the id are held, then by id from high to low. Within one id the bag's order
// stays, as 2, 3, 5, 6, 7 shows.
TEST_F(EquipComposeNodeTest, TheMostHeldPiecesLeadAndPiecesHeldFewerThanThreeTimesAreGreyAndCannotBePicked)
{
    fill({{6111, 1}, {6121, 2}, {6121, 3}, {6111, 4}, {6121, 5}, {6121, 6}, {6121, 7}, {6131, 8}, {6131, 9},
          {6211, 10}});
    EquipComposeNode& view = open();
    EXPECT_EQ(opened, 1);
    // Five of 6121 first, then two of 6131 before two of 6111 (equal counts: the higher id
    // first), then the single 6211.
    const std::vector<std::int64_t> expected{2, 3, 5, 6, 7, 8, 9, 1, 4, 10};
    EXPECT_EQ(listedUids(), expected);
    EXPECT_EQ(view.getCounts().at(6121), 5);
    // The table counts rows while getListCell() counts pieces: ten pieces at six a row make two
    // rows.
    ASSERT_EQ(view.getList()->numberOfCells(), 2) << "six cells a row";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EquipItemNode* cell = view.getListCell(i);
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->getRow().value("nuniqueid", 0), expected[i]);
        EXPECT_FLOAT_EQ(cell->getScale(), 0.8F);
        // The first five entries are the five copies of 6121. From index 5 on the ids are held
        // twice, twice and once, all under the three a merge needs, so the dark cover shows.
        EXPECT_EQ(cell->find("/bigItemTextBg/pai_dahei_1")->isVisible(), i >= 5) << i;
    }
    // Pieces 0 and 6 sit in different rows and so may have different parents. Both are brought to
    // world space, where a larger y is higher up.
    EXPECT_GT(view.getListCell(0)->getParent()->convertToWorldSpace(view.getListCell(0)->getPosition()).y,
              view.getListCell(6)->getParent()->convertToWorldSpace(view.getListCell(6)->getPosition()).y)
        << "filled from the top";
    // Entries 6 and 5 are the two copies of 6131, both grey, so tapping them must leave every slot
    // at 0.
    tapPiece(6);
    tapPiece(5);
    EXPECT_EQ(slots(), (std::vector<std::int64_t>{0, 0, 0}));
    EXPECT_FALSE(mergeOn());
}

// Walks the slots through filling, a repeated tap, a surplus piece and a swap, and checks the
// button and the CLICK_MERGE count after each. The event is fired when three matching pieces are
// found, not when the button is tapped.
TEST_F(EquipComposeNodeTest, ThreeOfOneIdTurnTheMergeButtonOnAndAMixedSetLeavesItOff)
{
    // Equal counts: 6131 is listed first.
    fill({{6131, 1}, {6131, 2}, {6131, 3}, {6121, 4}, {6121, 5}, {6121, 6}});
    EquipComposeNode& view = open();
    EXPECT_FALSE(mergeOn());
    tapPiece(0);
    tapPiece(1);
    EXPECT_FALSE(mergeOn());
    EXPECT_EQ(mergeReady, 0);
    // A piece already in a slot is not put in again.
    tapPiece(0);
    EXPECT_EQ(slots(), (std::vector<std::int64_t>{1, 2, 0}));
    tapPiece(2);
    EXPECT_EQ(slots(), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_TRUE(mergeOn());
    EXPECT_EQ(mergeReady, 1);
    ASSERT_NE(view.getSlotCell(2), nullptr);
    // A piece is drawn smaller in a slot than in the list: 0.6 against 0.8.
    EXPECT_FLOAT_EQ(view.getSlotCell(2)->getScale(), 0.6F);
    EXPECT_EQ(view.getSlotCell(2)->getRow().value("nuniqueid", 0), 3);
    // A fourth piece finds no slot, but the full slots are checked again.
    tapPiece(3);
    EXPECT_EQ(slots(), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(mergeReady, 2);

    // Emptying the second slot and putting a piece of another id there leaves the button off.
    tap(view.find("/bg/slotBtn2"));
    // An emptied slot leaves a gap; the piece in the third slot does not move up, so the ids read
    // 1, 0, 3.
    EXPECT_EQ(view.getSlotCell(1), nullptr);
    EXPECT_EQ(slots(), (std::vector<std::int64_t>{1, 0, 3}));
    EXPECT_FALSE(mergeOn());
    // Entry 3 is unique id 4, the first of the 6121 pieces. It takes the gap in the middle, so the
    // slots hold 6131, 6121, 6131: full but mixed, and neither the button nor the event follows.
    tapPiece(3);
    EXPECT_EQ(slots(), (std::vector<std::int64_t>{1, 4, 3}));
    EXPECT_FALSE(mergeOn());
    EXPECT_EQ(mergeReady, 2);
}

// Follows one merge from the taps to the reply. The slots, the list, the button and the result
// pop-up are all checked after the reply, because they have to change together.
TEST_F(EquipComposeNodeTest, AMergeSendsTheThreeSlotsAndItsReplyRebuildsTheListAndEmptiesThem)
{
    connect();
    fill({{6111, 1}, {6111, 2}, {6111, 3}, {6121, 4}});
    EquipComposeNode& view = open();
    // Picked out of list order on purpose: the slots hold 3, 1, 2, so the request below shows that
    // its three fields follow the slots and not the list.
    tapPiece(2);
    tapPiece(0);
    tapPiece(1);
    ASSERT_TRUE(mergeOn());
    tap(view.find("/bg/mergeBtn"));
    const std::vector<json> requests = sent("GS_PLAZA_EQUIP_REQ_C2S_EQUIP_COMPOSE");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].value("nuniqueid1", 0), 3);
    EXPECT_EQ(requests[0].value("nuniqueid2", 0), 1);
    EXPECT_EQ(requests[0].value("nuniqueid3", 0), 2);

    // nres 0 means success. The reply names the new piece, 9, and the three to take away, so the
    // bag goes from 1, 2, 3, 4 to 4, 9.
    receive("GS_PLAZA_EQUIP_ACK_S2C_EQUIP_COMPOSE",
            {{"nres", 0}, {"ncfgid", 6112}, {"nuniqueid", 9}, {"nlevel", 1}, {"nquelity", 2}, {"nvalidsec", 0},
             {"nremoveuid1", 3}, {"nremoveuid2", 1}, {"nremoveuid3", 2}});
    world.harness.runFrame();
    EXPECT_EQ(slots(), (std::vector<std::int64_t>{0, 0, 0}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(view.getSlotCell(i), nullptr) << i;
    }
    EXPECT_FALSE(mergeOn());
    std::vector<std::int64_t> listed = listedUids();
    // Sorted before comparing, so this checks which pieces are left and not where they stand.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::int64_t>{4, 9}));
    ASSERT_NE(view.getListCell(1), nullptr) << "the list is drawn again";
    // The result pop-up shows the new piece; a success plays no merge sound.
    const std::vector<EquipSucceNode*> results = popups<EquipSucceNode>();
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0]->getRecord().value("ncfgid", 0), 6112);
    EXPECT_EQ(results[0]->getRecord().value("nuniqueid", 0), 9);
    EXPECT_TRUE(popups<EquipTips>().empty());
    EXPECT_FALSE(mergeSoundPlayed());
}

// With any nres but 0 in play, nothing may be lost: the same three pieces stay in the slots and
// the button stays on, so the player can try again or change the set.
TEST_F(EquipComposeNodeTest, ARefusedMergeKeepsTheSlotsAndTheList)
{
    connect();
    fill({{6111, 1}, {6111, 2}, {6111, 3}});
    EquipComposeNode& view = open();
    tapPiece(0);
    tapPiece(1);
    tapPiece(2);
    tap(view.find("/bg/mergeBtn"));
    receive("GS_PLAZA_EQUIP_ACK_S2C_EQUIP_COMPOSE",
            {{"nres", 3}, {"ncfgid", 0}, {"nuniqueid", 0}, {"nlevel", 0}, {"nquelity", 0}, {"nvalidsec", 0},
             {"nremoveuid1", 0}, {"nremoveuid2", 0}, {"nremoveuid3", 0}});
    world.harness.runFrame();
    EXPECT_EQ(slots(), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_TRUE(mergeOn());
    EXPECT_EQ(listedUids(), (std::vector<std::int64_t>{1, 2, 3}));
    const std::vector<EquipTips*> tips = popups<EquipTips>();
    ASSERT_EQ(tips.size(), 1U);
    // The text belongs to nres 3 from the reply above.
    EXPECT_EQ(tips[0]->getText(), "已经是最高品质，无法再合成");
    EXPECT_TRUE(popups<EquipSucceNode>().empty());
    // The sound goes with the refusal here, while the successful merge is checked to play none.
    EXPECT_TRUE(mergeSoundPlayed());
}

// Sets a global draw order on the parent and checks it on nodes made at different times: the
// controls, the first list, the slot pieces, the rebuilt list and the result. A cell left at the
// default order would be drawn beneath the screen.
TEST_F(EquipComposeNodeTest, CellsMadeAfterItOpenedDrawAtTheOrderOfTheScreenUnderIt)
{
    connect();
    fill({{6111, 1}, {6111, 2}, {6111, 3}, {6121, 4}});
    // The equipment screen draws at the pop-up order it was given.
    auto host = engine::Node::create();
    UIUTIL::setGlobalZOrder(host.get(), 50);
    engine::Node* screen = scene->addChild(std::move(host));
    // Added by hand instead of through open(), because the pop-up has to be a child of the node
    // that carries order 50.
    compose = screen->addChild(EquipComposeNode::create(world.plazaUiContext()));
    world.harness.runFrames(5);
    EquipComposeNode& view = *compose.get();
    EXPECT_FLOAT_EQ(view.find("/bg/mergeBtn")->getGlobalZOrder(), 50.0F);
    EXPECT_FLOAT_EQ(view.getListCell(0)->find("/bigItemTextBg")->getGlobalZOrder(), 50.0F);
    tapPiece(0);
    tapPiece(1);
    tapPiece(2);
    ASSERT_NE(view.getSlotCell(0), nullptr);
    // Checks the icon deep inside the slot piece, so the order must have reached the children and
    // not just the cell.
    EXPECT_FLOAT_EQ(view.getSlotCell(0)->find("/bigItemTextBg/bigItemIcon")->getGlobalZOrder(), 50.0F);
    tap(view.find("/bg/mergeBtn"));
    receive("GS_PLAZA_EQUIP_ACK_S2C_EQUIP_COMPOSE",
            {{"nres", 0}, {"ncfgid", 6112}, {"nuniqueid", 9}, {"nlevel", 1}, {"nquelity", 2}, {"nvalidsec", 0},
             {"nremoveuid1", 1}, {"nremoveuid2", 2}, {"nremoveuid3", 3}});
    world.harness.runFrame();
    // The list made again after the reply, and the result over it.
    ASSERT_NE(view.getListCell(1), nullptr);
    // After the merge two pieces are left, 4 and 9, so entry 1 is the last one of the new list.
    EXPECT_FLOAT_EQ(view.getListCell(1)->find("/bigItemTextBg")->getGlobalZOrder(), 50.0F);
    const std::vector<EquipSucceNode*> results = popups<EquipSucceNode>();
    ASSERT_EQ(results.size(), 1U);
    // The result has to be at or above the screen's order, so a higher number is accepted as well.
    EXPECT_GE(results[0]->getGlobalZOrder(), 50.0F);
}

// The bag is never filled here, so the pop-up must cope with no equipment at all, and a tap on an
// empty slot must change nothing.
TEST_F(EquipComposeNodeTest, NoPiecesGiveAnEmptyListAndTheButtonStaysOff)
{
    EquipComposeNode& view = open();
    EXPECT_TRUE(view.getPieces().empty());
    EXPECT_EQ(view.getList()->numberOfCells(), 0);
    EXPECT_FALSE(mergeOn());
    tap(view.find("/bg/slotBtn1"));
    EXPECT_FALSE(mergeOn());
}

TEST_F(EquipComposeNodeTest, TheGuideFindsItsThreeControlsWhileItIsOpenAndHearsWhenItCloses)
{
    fill({{6111, 1}});
    EquipComposeNode& view = open();
    const engine::TableView* list = view.getList();
    // For the list the guide points 200 right of and 200 above its position, not at the position
    // itself.
    const engine::Vec2 listPoint = list->getParent()->convertToWorldSpace(list->getPosition()) + engine::Vec2{200, 200};
    const auto [point1, rect1] = anchor(1);
    EXPECT_EQ(point1, listPoint);
    EXPECT_EQ(rect1.size, (engine::Size{400, 100}));
    // The rectangle is centred on the point: half of 400 by 100 is taken off each way, which gives
    // the origin at x - 200, y - 50.
    EXPECT_EQ(rect1.origin, (engine::Vec2{listPoint.x - 200, listPoint.y - 50}));

    for (const auto& [k, path] : {std::pair{2, "/bg/mergeBtn"}, std::pair{3, "/bg/closeBtn"}}) {
        const engine::Node* control = view.find(path);
        const engine::Vec2 at = control->getParent()->convertToWorldSpace(control->getPosition());
        const auto [point, rect] = anchor(k);
        EXPECT_EQ(point, at) << k;
        // The width includes the control's scale, and the next two checks put the middle of the
        // rectangle on the control's position.
        EXPECT_FLOAT_EQ(rect.size.width, control->getContentSize().width * control->getScaleX()) << k;
        EXPECT_FLOAT_EQ(rect.origin.x + rect.size.width / 2, at.x) << k;
        EXPECT_FLOAT_EQ(rect.origin.y + rect.size.height / 2, at.y) << k;
    }

    // Another number has no control: no answer, so the guide points nowhere.
    EXPECT_TRUE(world.eventMgr.fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::COMPOSE_POSUI,
                                                          {EventValue(std::int64_t{4})})
                    .empty());

    // Closing removes the node within the tap's frame, tells the listeners once, and takes away
    // the answer to COMPOSE_POSUI, even for a number that was answered a moment ago.
    tap(view.find("/bg/closeBtn"));
    EXPECT_EQ(compose.get(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(world.eventMgr.fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::COMPOSE_POSUI,
                                                        {EventValue(std::int64_t{3})})
                  .size(),
              0U);
}

// Compares a few pixels of the drawn scene with loose bounds, so small changes of art pass while a
// missing piece or a lost grey cover does not.
TEST_F(EquipComposeNodeTest, LooksLikeAListBesideThreeSlots)
{
    render_test::OffscreenFrame frame;
    // Four of 6121 lead, then three of 6111, then the three single ids, which are grey. The two
    // taps below therefore put the first 6121 pieces, of quality 2 and drawn green, into the
    // slots.
    fill({{6111, 1}, {6111, 2}, {6111, 3}, {6121, 4, 2}, {6121, 5, 2}, {6121, 6, 2}, {6121, 7, 2}, {6131, 8, 3},
          {6141, 9, 4}, {6211, 10, 5}});
    open();
    tapPiece(0);
    tapPiece(1);
    world.harness.runFrames(10);
    frame.render(*scene, "equip_compose");
    // The sum of the three channels stays under 120, so they average below 40 each.
    EXPECT_LT(frame.at(40, 40).r + frame.at(40, 40).g + frame.at(40, 40).b, 120) << "the dark backdrop";
    EXPECT_GT(frame.at(640, 563).r, 150) << "the gold ribbon";
    EXPECT_GT(frame.at(1028, 420).g, 150) << "the green piece in the first slot";
    const render_test::Pixel bright = frame.at(275, 360);
    const render_test::Pixel grey = frame.at(387, 248);
    EXPECT_GT(bright.g, 120) << "a green piece that can be merged";
    // Measured against the bright piece instead of a fixed number: the grey one must have less
    // than half its total.
    EXPECT_LT(grey.r + grey.g + grey.b, (bright.r + bright.g + bright.b) / 2) << "a greyed piece";
}

} // namespace
