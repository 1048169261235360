#include "UiFixture.h"

#include "engine/input/TouchInjector.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TableView.h"

#include <string>
#include <vector>

using engine::Button;
using engine::TouchInjector;
using engine::Vec2;
using engine::Widget;
using ui_test::UiFixture;

namespace {

class WidgetTest : public UiFixture {
protected:
    Button* addButton(engine::Node& parent, const Vec2& at)
    {
        Button* b = parent.addChild(Button::create("ui/common/btn_green.png", "ui/common/btn_green_pressed.png"));
        b->setPosition(at);
        return b;
    }
    std::vector<std::string> log;
};

std::string nameOf(Widget::TouchEventType t)
{
    const char* names[] = {"began", "moved", "ended", "cancelled"};
    return names[static_cast<int>(t)];
}

TEST_F(WidgetTest, ButtonPressScaleAndClickOnRelease)
{
    Button* b = addButton(*scene, {640, 360}); // 200 x 72 around its centre
    b->setScale(2.0F);
    b->setPressedActionEnabled(true);
    int clicks = 0;
    b->addClickEventListener([&](Widget* sender) {
        EXPECT_EQ(sender, b);
        ++clicks;
    });
    b->addTouchEventListener([&](Widget*, Widget::TouchEventType t) { log.push_back(nameOf(t)); });

    TouchInjector finger;
    finger.down({640, 360});
    EXPECT_FLOAT_EQ(b->getScaleX(), 2.2F);
    EXPECT_TRUE(b->getRendererClicked()->isVisible());
    EXPECT_FALSE(b->getRendererNormal()->isVisible());
    finger.up({640, 360});
    EXPECT_FLOAT_EQ(b->getScaleX(), 2.0F);
    EXPECT_EQ(clicks, 1);

    // Released outside: cancelled, no click, scale back.
    finger.down({640, 360});
    finger.move({1000, 700});
    finger.up({1000, 700});
    EXPECT_FLOAT_EQ(b->getScaleX(), 2.0F);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"began", "ended", "began", "moved", "cancelled"}));

    // Outside the box, disabled or hidden: the button takes nothing.
    finger.tap({100, 100});
    b->setEnabled(false);
    finger.tap({640, 360});
    b->setEnabled(true);
    b->setVisible(false);
    finger.tap({640, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.size(), 5U);
}

TEST_F(WidgetTest, TouchesReachWidgetsThroughTheirCamera)
{
    // A world camera centred 100 to the right of the design centre shows world x 740 at screen x 640.
    auto camera = engine::Camera::createPerspective(60.0F, 1280.0F / 720.0F, 1.0F, 1000.0F);
    camera->setCameraFlag(engine::CameraFlag::User1);
    camera->setDepth(-2);
    camera->setPosition(740.0F, 360.0F);
    scene->addChild(std::move(camera));
    Button* b = addButton(*scene, {740, 360});
    b->setCameraMask(engine::cameraMaskOf(engine::CameraFlag::User1));
    int clicks = 0;
    b->addClickEventListener([&](Widget*) { ++clicks; });
    TouchInjector().tap({640, 360});
    EXPECT_EQ(clicks, 1);
    TouchInjector().tap({740 + 110, 360}); // where the button would be without the camera
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, TopButtonSwallowsUnlessToldNotTo)
{
    Button* below = addButton(*scene, {640, 360});
    Button* above = addButton(*scene, {660, 360});
    int belowClicks = 0, aboveClicks = 0;
    below->addClickEventListener([&](Widget*) { ++belowClicks; });
    above->addClickEventListener([&](Widget*) { ++aboveClicks; });
    TouchInjector().tap({650, 360});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);
    above->setSwallowTouches(false);
    TouchInjector().tap({650, 360});
    EXPECT_EQ(aboveClicks, 2);
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(WidgetTest, CheckBoxTogglesOnTapAndSliderReportsChanges)
{
    auto* box = scene->addChild(engine::CheckBox::create("ui/common/checkbox_off.png", "ui/common/checkbox_on.png"));
    box->setPosition(100, 100);
    std::vector<bool> states;
    box->addEventListener([&](engine::CheckBox*, engine::CheckBox::EventType t) {
        states.push_back(t == engine::CheckBox::EventType::Selected);
    });
    TouchInjector().tap({100, 100});
    TouchInjector().tap({100, 100});
    box->setSelected(true); // silent
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_TRUE(box->isSelected());

    auto* slider = scene->addChild(engine::Slider::create("ui/common/bar_bg.png", "ui/common/slider_ball.png"));
    slider->setPosition(640, 300); // 300 wide: x 490 .. 790
    std::vector<int> percents;
    slider->addEventListener([&](engine::Slider* s, engine::Slider::EventType t) {
        if (t == engine::Slider::EventType::PercentChanged) {
            percents.push_back(s->getPercent());
        }
    });
    TouchInjector finger;
    finger.down({565, 300});
    finger.move({715, 300});
    finger.move({2000, 300}); // past the end: clamped
    finger.up({2000, 300});
    EXPECT_EQ(percents, (std::vector<int>{25, 75, 100}));
}

TEST_F(WidgetTest, ListViewStacksItemsAndATapOnlyWithoutScrolling)
{
    auto* list = scene->addChild(engine::ListView::create({200, 300}));
    list->setPosition(100, 100);
    list->setItemsMargin(10);
    std::vector<Button*> buttons;
    int clicks = 0;
    for (int i = 0; i < 6; ++i) {
        auto cell = engine::Panel::create({200, 100});
        auto button = Button::create("ui/common/btn_green.png");
        button->setPosition(100, 50);
        button->addClickEventListener([&](Widget*) { ++clicks; });
        buttons.push_back(cell->addChild(std::move(button)));
        list->pushBackCustomItem(std::move(cell));
    }
    // 6 x 100 + 5 x 10 = 650; the first item at the top.
    EXPECT_EQ(list->getInnerContainerSize(), engine::Size(200, 650));
    EXPECT_EQ(list->getItem(0)->getPositionY(), 550.0F);
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -350));
    EXPECT_EQ(list->getIndex(list->getItem(2)), 2);

    TouchInjector().tap({200, 350}); // the first item's button
    EXPECT_EQ(clicks, 1);

    // A drag that starts on a button scrolls the list and does not click.
    TouchInjector().drag({200, 350}, {200, 450}, 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -250));
    // Scrolling stops at the bottom edge of the content.
    TouchInjector().drag({200, 150}, {200, 800}, 5);
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 0));

    // A button scrolled out of the clipped view cannot be touched there.
    TouchInjector().tap({200, 350 + 400});
    EXPECT_EQ(clicks, 1);

    list->removeItem(0);
    EXPECT_EQ(list->getItems().size(), 5U);
    EXPECT_EQ(list->getInnerContainerSize(), engine::Size(200, 540));
}

class TableViewTest : public UiFixture {
protected:
    TableViewTest()
    {
        table = scene->addChild(engine::TableView::create({300, 200}));
        table->setPosition(100, 100);
        table->setNumberOfCellsHandler([this](engine::TableView&) { return count; });
        table->setCellSizeHandler([](engine::TableView&, long) { return engine::Size{300, 50}; });
        table->setCellAtIndexHandler([this](engine::TableView& t, long index) {
            engine::TableViewCell* cell = t.dequeueCell();
            if (cell == nullptr) {
                cell = t.newCell();
                ++made;
            }
            filled.push_back(index);
            return cell;
        });
        table->setScrollHandler([this](engine::TableView&) { ++scrolls; });
        table->setCellTouchedHandler([this](engine::TableView&, engine::TableViewCell& cell) { taps.push_back(cell.getIdx()); });
        table->setTouchEndedHandler([this](engine::TableView&) { ++touchEnds; });
        table->reloadData();
    }

    std::vector<long> indexes() const
    {
        std::vector<long> out;
        for (auto* cell : table->getAllUseCell()) {
            out.push_back(cell->getIdx());
        }
        return out;
    }

    engine::TableView* table = nullptr;
    long count = 20;
    int made = 0;
    int scrolls = 0;
    int touchEnds = 0;
    std::vector<long> filled;
    std::vector<long> taps;
};

TEST_F(TableViewTest, KeepsOnlyVisibleRowsAndRecyclesThem)
{
    // Content 1000 high, offset 0: rows 0..3 fill the 200 high view.
    EXPECT_EQ(indexes(), (std::vector<long>{0, 1, 2, 3}));
    EXPECT_EQ(made, 4);
    table->setContentOffset({0, -500});
    EXPECT_EQ(indexes(), (std::vector<long>{10, 11, 12, 13}));
    EXPECT_EQ(made, 4); // all recycled
    EXPECT_GE(scrolls, 2);
    table->setContentOffset({0, -10000}); // clamped to the top of the content
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -800));
    EXPECT_EQ(indexes(), (std::vector<long>{16, 17, 18, 19}));
    table->setContentOffset({0, -25}); // a row half in view on each side
    EXPECT_EQ(indexes(), (std::vector<long>{0, 1, 2, 3, 4}));
    EXPECT_EQ(made, 5);

    count = 2;
    table->reloadData();
    EXPECT_EQ(indexes(), (std::vector<long>{0, 1}));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 100)); // two rows at the top of the view
}

TEST_F(TableViewTest, OffsetFromCellFallsAsTheOffsetRises)
{
    table->setContentOffset({0, -500});
    engine::TableViewCell* cell = table->cellAtIndex(11);
    ASSERT_NE(cell, nullptr);
    // Row 11 spans 550..600 in the content; shown at 50..100 in the view; its top 100 below the view's top.
    EXPECT_EQ(table->offsetFromCell(*cell).y, 100.0F);
    table->setContentOffset({0, -480});
    EXPECT_EQ(table->offsetFromCell(*cell).y, 80.0F);
}

TEST_F(TableViewTest, TapReportsTheRowOnlyWhenTheTouchDidNotScroll)
{
    TouchInjector().tap({150, 120}); // row 0 (bottom)
    TouchInjector().tap({150, 280}); // row 3
    EXPECT_EQ(taps, (std::vector<long>{0, 3}));
    EXPECT_EQ(touchEnds, 2);

    TouchInjector().drag({150, 280}, {150, 180}, 4); // the content follows the finger down
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -100));
    TouchInjector().drag({150, 180}, {150, 280}, 4);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(taps.size(), 2U);
    EXPECT_EQ(touchEnds, 4);

    // A finger that wanders less than the slop still taps.
    TouchInjector finger;
    finger.down({150, 120});
    finger.move({155, 124});
    finger.up({155, 124});
    EXPECT_EQ(taps.size(), 3U);
    // Cancelled: the end handler, no tap.
    finger.down({150, 120});
    finger.cancel({150, 120});
    EXPECT_EQ(taps.size(), 3U);
    EXPECT_EQ(touchEnds, 6);
}

TEST_F(TableViewTest, AnOffsetRangeLetsTheEndRowsPassTheViewsEdges)
{
    // Without a range the content's ends bound the offset: 0 .. -800.
    table->setContentOffset({0, 100});
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    // With one, the offset may leave the content's ends (row 19's top 150 below the view's top).
    table->setOffsetRangeY(50, -950);
    table->setContentOffset({0, -950});
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -950));
    ASSERT_NE(table->cellAtIndex(19), nullptr);
    EXPECT_EQ(table->offsetFromCell(*table->cellAtIndex(19)).y, 150.0F);
    EXPECT_EQ(indexes(), (std::vector<long>{19}));
    table->setContentOffset({0, -2000});
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -950));
    // A drag stops at the range too.
    table->setContentOffset({0, 0});
    TouchInjector().drag({150, 150}, {150, 250}, 4);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 50));
    EXPECT_EQ(indexes(), (std::vector<long>{0, 1, 2}));
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 50)) << "a reload keeps the offset";
}

// A top-down list opens at its top with row 0 there; rows follow the finger and taps find
// them; a reload keeps the offset.
TEST_F(TableViewTest, TopDownFillPutsRowZeroAtTheTopAndOpensThere)
{
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    // The first reload of a fresh table places it at its top.
    auto* fresh = scene->addChild(engine::TableView::create({300, 200}));
    fresh->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    fresh->setNumberOfCellsHandler([](engine::TableView&) { return 20L; });
    fresh->setCellSizeHandler([](engine::TableView&, long) { return engine::Size{300, 50}; });
    fresh->setCellAtIndexHandler([](engine::TableView& t, long) {
        engine::TableViewCell* cell = t.dequeueCell();
        return cell != nullptr ? cell : t.newCell();
    });
    fresh->setPosition(100, 100);
    fresh->reloadData();
    EXPECT_EQ(fresh->getContentOffset(), Vec2(0, -800));
    std::vector<long> shown;
    for (auto* cell : fresh->getAllUseCell()) {
        shown.push_back(cell->getIdx());
        EXPECT_EQ(cell->getPositionY(), 950.0F - 50.0F * static_cast<float>(cell->getIdx()));
    }
    EXPECT_EQ(shown, (std::vector<long>{0, 1, 2, 3}));
    EXPECT_EQ(fresh->offsetFromCell(*fresh->cellAtIndex(1)).y, 50.0F);
    fresh->setContentOffset({0, -700});
    EXPECT_EQ(fresh->cellAtIndex(0), nullptr);
    ASSERT_NE(fresh->cellAtIndex(5), nullptr);
    fresh->reloadData();
    EXPECT_EQ(fresh->getContentOffset(), Vec2(0, -700));
    scene->removeChild(fresh);

    // The fixture's table (already placed bottom-up once) takes the order at its next reload.
    table->setContentOffset({0, -800});
    table->reloadData();
    TouchInjector().tap({150, 280}); // the top row: row 0
    TouchInjector().tap({150, 120}); // the bottom row in view: row 3
    EXPECT_EQ(taps, (std::vector<long>{0, 3}));
    // Few rows stand at the top of the view.
    count = 2;
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 100));
    EXPECT_EQ(table->cellAtIndex(0)->getPositionY(), 50.0F);
}

TEST_F(TableViewTest, HorizontalListRunsFromTheLeftAndScrollsSideways)
{
    table->setDirection(engine::TableView::Direction::Horizontal);
    table->setCellSizeHandler([](engine::TableView&, long) { return engine::Size{100, 200}; });
    table->setContentOffset({0, 0});
    table->reloadData();
    // 20 columns of 100 in a 300 wide view: columns 0..2 from the left.
    EXPECT_EQ(indexes(), (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Vec2(200, 0));
    EXPECT_EQ(table->minContainerOffset().x, -1700.0F);
    table->setContentOffset({-550, 0});
    EXPECT_EQ(indexes(), (std::vector<long>{5, 6, 7, 8}));
    table->setContentOffset({-10000, 0});
    EXPECT_EQ(indexes(), (std::vector<long>{17, 18, 19}));
    table->setContentOffset({0, 0});

    TouchInjector().tap({350, 200}); // column 2
    EXPECT_EQ(taps, (std::vector<long>{2}));
    TouchInjector().drag({350, 200}, {250, 200}, 4); // the content follows the finger left
    EXPECT_EQ(table->getContentOffset(), Vec2(-100, 0));
    EXPECT_EQ(taps.size(), 1U);
    // A vertical drag does not move it.
    TouchInjector().drag({250, 150}, {250, 250}, 4);
    EXPECT_EQ(table->getContentOffset(), Vec2(-100, 0));

    // Fewer columns than the view holds stand at its left.
    count = 2;
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(indexes(), (std::vector<long>{0, 1}));
}

TEST_F(WidgetTest, RichTextWrapsAndBreaksLines)
{
    auto* rich = scene->addChild(engine::RichText::create(200));
    rich->pushText("第一行文字很长很长很长很长很长很长", {255, 255, 255}, 255, "", 22);
    rich->pushNewLine();
    rich->pushText("end", {245, 176, 65}, 255, "", 22);
    rich->formatText();
    EXPECT_GE(rich->lineCount(), 3U);
    EXPECT_EQ(rich->getContentSize().width, 200.0F);
    EXPECT_GT(rich->getContentSize().height, 60.0F);
}

} // namespace
