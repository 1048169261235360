// The sign-in wheel: today on the line, the cells bent, shrunk, darkened and faded by their
// distance from it, the goods of each day, the sign button and its reply, drags and snaps.
#include "SignMailScreens.h"

#include "app/PlazaManager/SignMgr.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TableView.h"

#include <gtest/gtest.h>

namespace signmail_test {
namespace {

// Sends the sign-in data as server messages, opens the SignLayer and checks the wheel's geometry,
// selection and marks against worked-out numbers. The rewards and the sign state are sent before
// opening so that the wheel can start on today; a state sent while the screen is open plays the
// reply to the sign button. Drags hold one finger and move it in small steps, so selection can be
// checked both on the way and after release. day() pads ids and amounts with zeros to four slots,
// while its counts give the real number of goods.
json day(std::vector<std::pair<int, int>> goods)
{
    json ids = json::array({0, 0, 0, 0});
    json nums = json::array({0, 0, 0, 0});
    for (std::size_t i = 0; i < goods.size(); ++i) {
        ids[i] = goods[i].first;
        nums[i] = goods[i].second;
    }
    return {
        {"btgoodsidcount", goods.size()}, {"btgoodsnumcount", goods.size()}, {"ngoodsids", ids}, {"ngoodsnums", nums}};
}

class SignLayerTest : public SignMailFixture {
protected:
    // The days carry 1, 2, 4, 1, 0, 1 and 3 goods, which covers a full row of four and a day with
    // none.
    void week()
    {
        receive(
            "GS_SignConfig",
            {{"btitemcount", 7},
             {"reward",
              json::array({day({{1, 50}}), day({{2, 1000}, {3, 10}}), day({{1, 100}, {2, 2000}, {30, 20}, {3000, 1}}),
                           day({{2, 3000}}), day({}), day({{5001, 1}}), day({{1, 500}, {2, 5000}, {3, 30}})})}});
    }
    // Bit d-1 of bits is set when day d is signed, and todayIndex counts from 0. state(0b011, 2)
    // therefore means days 1 and 2 signed and day 3 today.
    void state(int bits, int todayIndex)
    {
        receive("GS_SignPrivateInfo", {{"btsignstate", bits}, {"btcheckindex", todayIndex}});
    }
    SignLayer* open()
    {
        SignLayer* layer = push<SignLayer>(PopDefine::PLAZA_SIGN);
        world.harness.runFrame();
        return layer;
    }
    // Pops the screen and runs a frame, so a loop can open a new one for its next case.
    void close(SignLayer* layer)
    {
        world.plazaMgr.getPopMgr()->popCustomPop(layer);
        world.harness.runFrame();
    }
    // Looks through the cells in use, so a day scrolled out of view gives null.
    static engine::TableViewCell* cellOfDay(const SignLayer& layer, int d)
    {
        for (engine::TableViewCell* cell : layer.getRewardList()->getAllUseCell()) {
            if (layer.dayOfCell(*cell) == d) {
                return cell;
            }
        }
        return nullptr;
    }
    // The goods entries are the background sprite's direct children, so their number is the number
    // of goods shown. A cell without that sprite gives an empty list.
    static std::vector<engine::Node*> goodsOf(const engine::TableViewCell& cell)
    {
        engine::Node* background = findIn(SignLayer::itemOf(cell), "/Node_1/Sprite_1");
        return background != nullptr ? background->getChildren() : std::vector<engine::Node*>{};
    }
    // One flag per good, in display order, true where the received mark shows. A day without goods
    // gives an empty vector, not a false.
    static std::vector<bool> marksOf(const engine::TableViewCell& cell)
    {
        std::vector<bool> marks;
        for (engine::Node* entry : goodsOf(cell)) {
            marks.push_back(findIn(entry, "/Image_2")->isVisible());
        }
        return marks;
    }
    // Moves a held finger along y in steps of 14 (each past the tap slop).
    void dragBy(engine::Vec2& at, float dy)
    {
        // The distance is split evenly over a rounded number of steps: 70 gives five steps of 14,
        // and 120 gives nine of about 13.3. The position is updated through the reference, so the
        // caller lifts the finger where the drag ended.
        const int steps = static_cast<int>(std::abs(dy) / 14.0F + 0.5F);
        for (int i = 0; i < steps; ++i) {
            at.y += dy / static_cast<float>(steps);
            finger.move(at);
        }
    }
    engine::Vec2 wheelCentre(const SignLayer& layer) const
    {
        engine::TableView* table = layer.getRewardList();
        const engine::Size size = table->getContentSize();
        return table->convertToWorldSpace({size.width / 2, size.height / 2});
    }
};

TEST_F(SignLayerTest, OpensOnTodayWithTheWheelBentAroundTheLine)
{
    week();
    state(0b011, 2); // days 1 and 2 signed, today day 3
    SignLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->cellWidth(), 600.0F);
    EXPECT_FLOAT_EQ(layer->step(), 120.0F);
    // Seven days plus the empty cell after the last one.
    EXPECT_EQ(layer->getRewardList()->numberOfCells(), 8);

    engine::TableViewCell* today = layer->getSelectCell();
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(layer->dayOfCell(*today), 3);
    // 240 is the place of the line. Neighbours stand one step of 120 to either side, at 120 and
    // 360.
    EXPECT_NEAR(layer->placeOf(*today), 240.0F, 1e-3);
    EXPECT_TRUE(layer->find("/Button_sign")->isVisible());
    EXPECT_TRUE(layer->find("/jiantou")->isVisible());

    // Place, scale, lift, shade and fade of today's cell and of its neighbours 120 points off.
    struct Expect {
        int day;
        float place, scale, x, y;
        int grey, opacity, z;
    };
    // The scale falls with the distance from the line: 120 points off gives 1 - 120/720, about
    // 0.833. The same factor darkens the cell, 255 * 0.833 being about 212.
    const float s = 1.0F - 120.0F / 720.0F;
    // For a neighbour the lift is 200 * (0.65 - 0.833), about -36.7, which puts y near 83.3. The
    // sideways shift differs by side: the day above moves the full 120 to the right, the day below
    // 40 to the left. Today's cell has the highest z order, so it covers both.
    const Expect cases[] = {
        {3, 240.0F, 1.0F, 300.0F, 120.0F, 255, 255, 99},
        {4, 360.0F, s, 300.0F - 40.0F, 120.0F + 200.0F * (0.65F - s), 212, 179, 5}, // below: a third of the shift, 70 %
        {2, 120.0F, s, 300.0F + 120.0F, 120.0F + 200.0F * (0.65F - s), 212, 0,
         7}, // above: gone 110 points before the line
    };
    for (const Expect& e : cases) {
        SCOPED_TRACE(e.day);
        engine::TableViewCell* cell = cellOfDay(*layer, e.day);
        ASSERT_NE(cell, nullptr);
        engine::Node* item = SignLayer::itemOf(*cell);
        EXPECT_NEAR(layer->placeOf(*cell), e.place, 1e-3);
        EXPECT_NEAR(item->getScale(), e.scale, 1e-4);
        EXPECT_NEAR(item->getPositionX(), e.x, 1e-3);
        EXPECT_NEAR(item->getPositionY(), e.y, 1e-3);
        EXPECT_EQ(item->getColor().g, e.grey);
        EXPECT_EQ(item->getOpacity(), e.opacity);
        EXPECT_EQ(cell->getLocalZOrder(), e.z);
    }

    // Today's four goods stand centred on the background, 10 points closer than their frames.
    const std::vector<engine::Node*> goods = goodsOf(*today);
    ASSERT_EQ(goods.size(), 4U);
    const char* names[] = {"钻石x100", "金币x2000", "体力x20", "手雷x1"};
    for (std::size_t k = 0; k < goods.size(); ++k) {
        SCOPED_TRACE(k);
        // Goods are 102 apart and centred on 300. Four of them stand at 147, 249, 351 and 453;
        // two, as on day 2, start at 249.
        EXPECT_FLOAT_EQ(goods[k]->getPositionX(), 300.0F + (static_cast<float>(k) + 1.0F - 2.5F) * 102.0F);
        EXPECT_FLOAT_EQ(goods[k]->getPositionY(), 100.0F);
        EXPECT_EQ(textOf(findIn(goods[k], "/Name")), names[k]);
        EXPECT_FLOAT_EQ(findIn(goods[k], "/Sprite_1")->getScale(), 0.9F);
    }
    EXPECT_EQ(marksOf(*today), (std::vector<bool>{false, false, false, false}));
    // Day 2 is signed: its goods show received.
    engine::TableViewCell* yesterday = cellOfDay(*layer, 2);
    EXPECT_EQ(marksOf(*yesterday), (std::vector<bool>{true, true}));
    EXPECT_FLOAT_EQ(goodsOf(*yesterday)[0]->getPositionX(), 249.0F);
}

TEST_F(SignLayerTest, TodayAtEitherEndAndAlreadySigned)
{
    week();
    struct Case {
        const char* name;
        int bits, index;
        bool arrow, signButton;
        std::size_t goods;
        bool received;
    };
    // The arrow is hidden when today is day 7, with no further day to point to. The button depends
    // on today's own bit: 0x3f leaves bit 6 clear and day 7 can be signed, while 0x7f has it set.
    const Case cases[] = {
        {"day 1, the far end", 0, 0, true, true, 1, false},
        {"day 5 without goods", 0x0f, 4, true, true, 0, false},
        {"day 7 next to the empty cell", 0x3f, 6, false, true, 3, false},
        {"day 7 already signed", 0x7f, 6, false, false, 3, true},
        {"day 3 already signed", 0x07, 2, true, false, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state(c.bits, c.index);
        SignLayer* layer = open();
        ASSERT_NE(layer, nullptr);
        engine::TableViewCell* today = layer->getSelectCell();
        ASSERT_NE(today, nullptr);
        EXPECT_EQ(layer->dayOfCell(*today), c.index + 1);
        EXPECT_NEAR(layer->placeOf(*today), 240.0F, 1e-3);
        EXPECT_EQ(layer->find("/jiantou")->isVisible(), c.arrow);
        EXPECT_EQ(layer->find("/Button_sign")->isVisible(), c.signButton);
        EXPECT_EQ(goodsOf(*today).size(), c.goods);
        // Builds as many equal flags as there are goods; for day 5 both sides are empty.
        EXPECT_EQ(marksOf(*today), std::vector<bool>(c.goods, c.received));
        close(layer);
        EXPECT_TRUE(stack().empty());
    }
}

TEST_F(SignLayerTest, TheSignButtonAsksAtEveryTapAndTheReplyMarksTodaysGoods)
{
    week();
    state(0b011, 2);
    SignLayer* layer = open();
    tap(layer->find("/Button_sign"));
    tap(layer->find("/Button_sign"));
    EXPECT_EQ(sent("GS_SignCheck").size(), 2U) << "no guard against a second tap";

    // The same message that set up the screen now has day 3's bit set, and the open screen must
    // follow it without being reopened.
    state(0b111, 2);
    EXPECT_FALSE(layer->find("/Button_sign")->isVisible());
    EXPECT_EQ(marksOf(*layer->getSelectCell()), (std::vector<bool>{true, true, true, true}));
    // Signed: the button sends nothing more.
    layer->onSign();
    EXPECT_EQ(sent("GS_SignCheck").size(), 2U);
}

TEST_F(SignLayerTest, TheReplyLeavesTodayAloneWhileAnotherDayIsSelected)
{
    week();
    state(0b011, 2);
    SignLayer* layer = open();
    engine::Vec2 at = wheelCentre(*layer);
    finger.down(at);
    dragBy(at, 120.0F); // day 4 onto the line
    finger.up(at);
    ASSERT_EQ(layer->dayOfCell(*layer->getSelectCell()), 4);
    // Day 3 becomes signed while day 4 is on the line. The reply marks the selected cell only when
    // that is today's, so day 3's cell keeps its old marks.
    state(0b111, 2);
    EXPECT_EQ(marksOf(*cellOfDay(*layer, 3)), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(layer->find("/Button_sign")->isVisible());
}

TEST_F(SignLayerTest, DraggingSelectsOnTheWayAndReleasingSnapsToTheNearerDay)
{
    week();
    state(0b011, 2);
    SignLayer* layer = open();
    engine::TableView* table = layer->getRewardList();
    const engine::Vec2 centre = wheelCentre(*layer);
    engine::Vec2 at = centre;

    // 70 up: day 4 comes within 59.04 of the line and is selected while the finger is down.
    finger.down(at);
    // Day 4 starts at 360 and moves to 290, 50 from the line, while day 3 is already 70 away.
    dragBy(at, 70.0F);
    ASSERT_NE(layer->getSelectCell(), nullptr);
    EXPECT_EQ(layer->dayOfCell(*layer->getSelectCell()), 4);
    EXPECT_NEAR(layer->placeOf(*layer->getSelectCell()), 290.0F, 1e-3);
    EXPECT_FALSE(layer->find("/Button_sign")->isVisible()) << "the button follows the selection";
    finger.up(at);
    EXPECT_NEAR(layer->placeOf(*layer->getSelectCell()), 240.0F, 1e-3);
    // The offset is 0 with day 7 on the line and 120 lower for each earlier day, so day 4 gives -3
    // * 120 = -360.
    EXPECT_NEAR(table->getContentOffset().y, -360.0F, 1e-3);

    // 56 down: day 4 stays nearer than day 3 and comes back; 70 down brings day 3.
    finger.down(at = centre);
    // After 56 points day 4 is 56 from the line and day 3 is 64, so day 4 wins. After the 70 of
    // the next drag they are 70 and 50 away, and day 3 wins.
    dragBy(at, -56.0F);
    finger.up(at);
    EXPECT_EQ(layer->dayOfCell(*layer->getSelectCell()), 4);
    EXPECT_NEAR(table->getContentOffset().y, -360.0F, 1e-3);
    finger.down(at = centre);
    dragBy(at, -70.0F);
    finger.up(at);
    EXPECT_EQ(layer->dayOfCell(*layer->getSelectCell()), 3);
    EXPECT_TRUE(layer->find("/Button_sign")->isVisible());

    // Far past the last day: the wheel stops half a step past it and the release over the
    // empty cell brings the last day back.
    finger.down(at = centre);
    dragBy(at, 700.0F);
    // From day 3's offset of -480 the drag would reach 220, but the wheel holds at 60, half a step
    // past day 7.
    EXPECT_NEAR(table->getContentOffset().y, 60.0F, 1e-3);
    finger.up(at);
    EXPECT_EQ(layer->dayOfCell(*layer->getSelectCell()), 7);
    EXPECT_NEAR(table->getContentOffset().y, 0.0F, 1e-3);
    EXPECT_FALSE(layer->find("/jiantou")->isVisible());
    // And past day 1 the same way.
    finger.down(at = centre);
    dragBy(at, -1400.0F);
    finger.up(at);
    EXPECT_EQ(layer->dayOfCell(*layer->getSelectCell()), 1);
    // Day 1 is six steps before day 7, hence -6 * 120.
    EXPECT_NEAR(table->getContentOffset().y, -720.0F, 1e-3);
    // Cells filled by the drag are drawn with the pop-up.
    EXPECT_EQ(findIn(goodsOf(*layer->getSelectCell()).at(0), "/Name")->getGlobalZOrder(), layer->getGlobalZOrder());
    EXPECT_GT(layer->getGlobalZOrder(), 0.0F);
}

TEST_F(SignLayerTest, CellsEnterOneAfterAnotherAndTheCloseButtonPops)
{
    week();
    state(0b011, 2);
    // Pushed without open(), which would run a frame, so the cells can be seen before their
    // animations move.
    SignLayer* layer = push<SignLayer>(PopDefine::PLAZA_SIGN);
    ASSERT_NE(layer, nullptr);
    const std::vector<engine::TableViewCell*> cells = layer->getRewardList()->getAllUseCell();
    ASSERT_GE(cells.size(), 3U);
    auto scaleOf = [](engine::TableViewCell* cell) { return findIn(SignLayer::itemOf(*cell), "/Node_1")->getScale(); };
    for (engine::TableViewCell* cell : cells) {
        EXPECT_FLOAT_EQ(scaleOf(cell), 0.3F) << "paused at frame 0";
    }
    world.harness.runFrames(5); // past 0.05 s: the first cell has started, the third not
    EXPECT_GT(scaleOf(cells[0]), 0.3F);
    EXPECT_FLOAT_EQ(scaleOf(cells[2]), 0.3F);
    world.harness.runFrames(60);
    for (engine::TableViewCell* cell : cells) {
        EXPECT_FLOAT_EQ(scaleOf(cell), 1.0F);
    }

    tap(layer->find("/close_btn"));
    // The stack is empty right after the tap, before another frame has run.
    EXPECT_TRUE(stack().empty());
    world.harness.runFrame();
    // Closed: the reply has no screen to reach.
    state(0b111, 2);
}

TEST_F(SignLayerTest, DaysPastTheWeekHaveNoStateToShow)
{
    json days = json::array();
    // Eight days, one more than a week, so that the last one has goods but no sign state.
    for (int d = 1; d <= 8; ++d) {
        days.push_back(day({{2, 100 * d}}));
    }
    receive("GS_SignConfig", {{"btitemcount", 8}, {"reward", days}});
    state(0b1, 0); // day 1 signed and today
    SignLayer* layer = open();
    ASSERT_EQ(layer->getRewardList()->numberOfCells(), 9);
    EXPECT_EQ(layer->dayOfCell(*layer->getSelectCell()), 1);
    const engine::Vec2 centre = wheelCentre(*layer);
    engine::Vec2 at = centre;
    finger.down(at);
    dragBy(at, 1400.0F);
    finger.up(at);
    ASSERT_EQ(layer->dayOfCell(*layer->getSelectCell()), 8);
    // Day 8 shows its good as not received and, as the next check has it, offers no sign button
    // either.
    EXPECT_EQ(marksOf(*layer->getSelectCell()), (std::vector<bool>{false}));
    EXPECT_FALSE(layer->find("/Button_sign")->isVisible());
}

TEST_F(SignLayerTest, BeforeAnyDayIsKnownOnlyTheEmptyCellStands)
{
    SignLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getRewardList()->numberOfCells(), 1);
    EXPECT_EQ(layer->getSelectCell(), nullptr);
    EXPECT_FALSE(layer->find("/Button_sign")->isVisible()) << "as the layout has it";
    // Laying out the wheel with no day present must leave the selection null instead of picking
    // the empty cell.
    layer->setCellPosition();
    EXPECT_EQ(layer->getSelectCell(), nullptr);
}

// The sign-in screen over the lobby, drawn with the software renderer.
TEST_F(SignLayerTest, LooksLikeAWheelOfDaysWithTodayDue)
{
    week();
    state(0b011, 2);
    open();
    // Lets the entry animations finish, so that the cells are drawn at full size.
    world.harness.runFrames(90);
    frame.render(*world.harness.director().getRunningScene(), "sign_screen");
    // Today's blue cell on the gold line, the green sign button beside it, the next day dimmer below.
    const render_test::Pixel cell = frame.at(330, 300);
    EXPECT_GT(cell.b, cell.r + 40) << "today's cell is blue";
    EXPECT_GT(frame.at(270, 350).r, 200) << "the gold line at the cell's edge";
    EXPECT_GT(frame.at(1030, 350).g, 150) << "the sign button";
    const render_test::Pixel next = frame.at(400, 130);
    EXPECT_GT(next.b, next.r) << "the next day below";
    EXPECT_LT(next.b, cell.b) << "darker than today";
    const render_test::Pixel backdrop = frame.at(40, 40);
    // The brightest of the three channels is tested, so the backdrop has to be dark whatever its
    // tint.
    EXPECT_LT(std::max({backdrop.r, backdrop.g, backdrop.b}), 40) << "the backdrop darkens the lobby";
}

} // namespace
} // namespace signmail_test
