// The mail screen: the list asked for at every opening, rows for selected, unread and read
// mails, the selected mail's body with its attachment cells and claim button, bodies asked
// for once, and the rows' entry.
#include "SignMailScreens.h"

#include "app/NetMgr/shareDefine.h"
#include "app/PlazaManager/EmailMgr.h"
#include "app/ResMgr/ResMgr.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Timeline.h"

#include <gtest/gtest.h>

#include <ctime>

namespace signmail_test {
namespace {

// The values btstate carries in the messages below. They decide a row's background and whether the
// cells open masked.
constexpr int kNew = EMAILSTATE::EMAILSTATE_NEW;
constexpr int kRead = 1;
constexpr int kClaimed = EMAILSTATE::EMAILSTATE_CLOSE;

// Noon keeps the stamp twelve hours from either midnight, so the calendar day a row prints is the
// day given here. The stamp is built in the machine's own time zone, which suits a screen that
// formats local dates.
std::int64_t localNoon(int year, int month, int d)
{
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so May 2019 goes in as 119 and 4.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = d;
    t.tm_hour = 12;
    // -1 leaves it to mktime to work out whether daylight saving applies on that day; a fixed 0 or
    // 1 could shift the hour.
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t));
}

// One entry of the list answer, without the body: the text and goods come later in the answer
// built by body(). The day defaults to 1 May 2019 and matters where a test reads the row's date.
json title(std::int64_t id, int state, const std::string& text, int attachment, int dayOfMay = 1)
{
    return {{"nemaillid", id}, {"btstate", state},         {"bttype", 1}, {"nsendtime", localNoon(2019, 5, dayOfMay)},
            {"sztitle", text}, {"uattachment", attachment}};
}

// Both nemallcount and nitemcount follow the items given, so a test that changes the rows needs no
// count changed by hand. The new-mail count is a constant here and is not worked out from the
// states.
json list(const json& items)
{
    return {{"nemallcount", items.size()}, {"nnewemallcount", 1}, {"nitemcount", items.size()}, {"viewitem", items}};
}

// The answer to a body request: data1 holds the goods, data2 the text, and gold travels in a field
// of its own, so it adds a cell without being part of lgoodsitemcount.
json body(std::int64_t id, int state, const std::string& head, int gold, const json& goods, const std::string& text)
{
    // stextlen is the string's size in bytes, not characters: the three characters of "欢迎！" make 9
    // in UTF-8.
    return {{"nnewemallcount", 0}, {"nemailid", id},          {"btstate", state},
            {"sztitle", head},     {"ngold", gold},           {"lgoodsitemcount", goods.size()},
            {"data1", goods},      {"stextlen", text.size()}, {"data2", text}};
}

json goods(int id, int num) { return {{"ngoodsid", id}, {"ngoodsnum", num}}; }

// Must stay long enough to wrap at the view's 572 width, since the first test expects a text
// taller than 60.
const std::string kLongText = "亲爱的指挥官：由于昨日服务器维护时间延长，我们为每位玩家送上补偿，请在附件中领取。"
                              "感谢您一直以来的支持，祝您在前线战无不胜！";

// Tests here play the server: receive() hands the screen an answer, sent() shows what it asked
// for, and the helpers below read the result off the node tree by path. Touches go through the
// injected finger, so a tap has to land on the visible row or button.
class EmailLayerTest : public SignMailFixture {
protected:
    // Four mails: unread with attachments, unread without, claimed, read with attachments.
    json fourMails() const
    {
        // Ids 11 to 14 stand at positions 0 to 3, and the tests rely on that pairing when they tap
        // a position and expect an id.
        return list(json::array({title(11, kNew, "维护补偿", 1, 3), title(12, kNew, "欢迎来到前线", 0, 2),
                                 title(13, kClaimed, "首充奖励", 1, 2), title(14, kRead, "周末活动", 1, 1)}));
    }
    json firstBody() const
    {
        // The state comes back as read although the list gave mail 11 as new; this is what turns
        // its row to the read background once another is selected. Gold 100 and two goods make
        // three cells.
        return body(11, kRead, "维护补偿", 100, json::array({goods(1, 50), goods(3000, 2)}), kLongText);
    }

    // Returns with the list asked for but unanswered, so a test sees the first pose until it calls
    // receive() itself.
    EmailLayer* open()
    {
        EmailLayer* layer = push<EmailLayer>(PopDefine::PLAZA_EMAIL);
        world.harness.runFrame();
        return layer;
    }
    // Ids in the order they were asked for since the test began, closings included. Comparing the
    // whole vector therefore catches a repeated request as well as a missing one.
    std::vector<std::int64_t> bodyAsks()
    {
        std::vector<std::int64_t> ids;
        for (const json& m : sent("GS_EmailViewText")) {
            ids.push_back(m.value("nemailid", std::int64_t{0}));
        }
        return ids;
    }
    // Which background a row shows.
    static std::string backgroundOf(const EmailLayer& layer, int position)
    {
        // Null for a position that has no row at the moment, such as one scrolled out of view.
        engine::TableViewCell* row = layer.rowAt(position);
        if (row == nullptr) {
            return "<no row>";
        }
        std::string shown;
        for (const char* name : {"selectBG", "unReadBG", "ReadBG"}) {
            // Names of all visible backgrounds are joined, so two shown together give
            // "selectBG+ReadBG" and none gives an empty string; either fails the comparison with a
            // single name.
            if (findIn(EmailLayer::itemOf(*row), std::string("/row/") + name)->isVisible()) {
                shown += shown.empty() ? name : std::string("+") + name;
            }
        }
        return shown;
    }
    // Null when the row, its item or the tagged timeline is missing. The tests dereference the
    // result directly, so they ask for rows that are on screen.
    static engine::Timeline* timelineOf(const EmailLayer& layer, int position)
    {
        engine::TableViewCell* row = layer.rowAt(position);
        engine::Node* item = row != nullptr ? EmailLayer::itemOf(*row) : nullptr;
        if (item == nullptr) {
            return nullptr;
        }
        return dynamic_cast<engine::Timeline*>(item->getActionByTag(EmailLayer::kRowTimelineTag));
    }
    // Children come back in child order, which the first test compares with gold first and the
    // goods after it.
    static std::vector<engine::Node*> cellsOf(const EmailLayer& layer)
    {
        return layer.find("/content/small/rewardNode")->getChildren();
    }
    static bool shown(const EmailLayer& layer, const char* path) { return layer.find(path)->isVisible(); }
    void tapRow(EmailLayer& layer, int position)
    {
        engine::TableViewCell* row = layer.rowAt(position);
        // A failed ASSERT leaves this helper alone, not the test that called it, and it needs the
        // function to return void.
        ASSERT_NE(row, nullptr);
        // The point is in the row's own space; 47 is half the 94 between neighbouring rows, so the
        // tap lands mid-height.
        finger.tap(row->convertToWorldSpace({100.0F, 47.0F}));
    }
};

TEST_F(EmailLayerTest, OpeningAsksForTheListAndItsAnswerSelectsAndAsksForTheFirstMail)
{
    EmailLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(sent("GS_EmailView").size(), 1U);
    // The first pose: no rows, an empty body area, no entry.
    EXPECT_EQ(layer->getTagListView()->numberOfCells(), 0);
    EXPECT_FALSE(shown(*layer, "/content/small"));
    EXPECT_FALSE(shown(*layer, "/content/big"));
    EXPECT_EQ(textOf(layer->find("/content/title")), "");
    EXPECT_EQ(layer->getPlayState(), EmailLayer::kMade);

    // The list answer alone starts the entry, selects position 0 and sends the request for that
    // mail's body.
    receive("GS_EmailViewReturn", fourMails());
    EXPECT_EQ(layer->getPlayState(), EmailLayer::kEntering);
    EXPECT_EQ(layer->getCurSelectIndex(), 0);
    EXPECT_EQ(bodyAsks(), (std::vector<std::int64_t>{11}));
    // Selected wins over unread; the first mail stands at the top.
    const char* backgrounds[] = {"selectBG", "unReadBG", "ReadBG", "ReadBG"};
    const char* titles[] = {"维护补偿", "欢迎来到前线", "首充奖励", "周末活动"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(backgroundOf(*layer, i), backgrounds[i]);
        engine::Node* item = EmailLayer::itemOf(*layer->rowAt(i));
        EXPECT_EQ(textOf(findIn(item, "/row/title")), titles[i]);
        if (i > 0) {
            // World y grows upwards, so a later row must have the smaller y.
            EXPECT_LT(layer->rowAt(i)->convertToWorldSpace({}).y, layer->rowAt(i - 1)->convertToWorldSpace({}).y);
        }
    }
    EXPECT_EQ(textOf(findIn(EmailLayer::itemOf(*layer->rowAt(0)), "/row/date")), "2019-05-03");
    EXPECT_EQ(world.harness.log().count("idx is"), 4U);

    receive("GS_EmailViewTextReturn", firstBody());
    EXPECT_TRUE(shown(*layer, "/content/small"));
    EXPECT_FALSE(shown(*layer, "/content/big"));
    EXPECT_EQ(textOf(layer->find("/content/title")), "维护补偿");
    auto* view = layer->find<engine::ScrollView>("/content/small/view");
    auto* text = dynamic_cast<engine::Text*>(view->getInnerContainer()->getChildByName("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), kLongText);
    EXPECT_FLOAT_EQ(text->getContentSize().width, 572.0F) << "the layout's width";
    EXPECT_GT(text->getContentSize().height, 60.0F) << "wrapped onto several lines";
    EXPECT_FLOAT_EQ(text->getPositionY(), view->getInnerContainerSize().height) << "at the top of the content";

    // Gold first, then the goods, 100 apart and centred; none masked; the claim button shows.
    const std::vector<engine::Node*> cells = cellsOf(*layer);
    // Stops the test here on a wrong count, because the loop below indexes three-element arrays by
    // cell.
    ASSERT_EQ(cells.size(), 3U);
    // Cell j of n is expected at (j - (n - 1) / 2) * 100: for three cells -100, 0 and 100, and for
    // a single one 0, as the claiming test checks.
    const float xs[] = {-100.0F, 0.0F, 100.0F};
    const char* counts[] = {"x100", "x50", "x2"};
    // Goods pictures are looked up by id in the shared config instead of being spelled out, so
    // changed picture paths need no edit here.
    const std::string pictures[] = {ResMgr::getGoldRes(),
                                    *ResMgr::getLocalRes(scene_testing::sharedConfig(), ResType::ITEM_ICON, 1),
                                    *ResMgr::getLocalRes(scene_testing::sharedConfig(), ResType::ITEM_ICON, 3000)};
    for (std::size_t j = 0; j < cells.size(); ++j) {
        SCOPED_TRACE(j);
        EXPECT_FLOAT_EQ(cells[j]->getPositionX(), xs[j]);
        EXPECT_FLOAT_EQ(cells[j]->getPositionY(), 0.0F);
        EXPECT_EQ(textOf(findIn(cells[j], "/numText")), counts[j]);
        EXPECT_EQ(dynamic_cast<engine::ImageView*>(findIn(cells[j], "/img"))->getTextureFile(), pictures[j]);
        EXPECT_FALSE(findIn(cells[j], "/mask")->isVisible());
    }
    EXPECT_TRUE(shown(*layer, "/content/small/bt"));
    // Rows and cells built after the opening are drawn with the pop-up.
    EXPECT_EQ(findIn(EmailLayer::itemOf(*layer->rowAt(3)), "/row/title")->getGlobalZOrder(), layer->getGlobalZOrder());
    EXPECT_EQ(findIn(cells[2], "/img")->getGlobalZOrder(), layer->getGlobalZOrder());
    // Rules out the case where the two equalities above hold merely because everything was left at
    // the default order of 0.
    EXPECT_GT(layer->getGlobalZOrder(), 0.0F);

    world.harness.runFrames(60);
    EXPECT_EQ(layer->getPlayState(), EmailLayer::kEntered);
}

TEST_F(EmailLayerTest, TouchingARowAsksForAnUnstoredBodyOnceAndRedrawsTheRowsInPlace)
{
    EmailLayer* layer = open();
    receive("GS_EmailViewReturn", fourMails());
    receive("GS_EmailViewTextReturn", firstBody());
    // Lets the entry finish first, so that the later kEntered check shows the redraw putting the
    // state back and not an entry still running.
    world.harness.runFrames(60);

    tapRow(*layer, 1);
    EXPECT_EQ(layer->getCurSelectIndex(), 1);
    EXPECT_EQ(bodyAsks(), (std::vector<std::int64_t>{11, 12}));
    EXPECT_FALSE(shown(*layer, "/content/small")) << "emptied until the body comes";
    EXPECT_EQ(textOf(layer->find("/content/title")), "");
    // The first mail was read by its body answer.
    EXPECT_EQ(backgroundOf(*layer, 0), "ReadBG");
    EXPECT_EQ(backgroundOf(*layer, 1), "selectBG");
    for (int i = 0; i < 4; ++i) {
        // A redraw sets each row's timeline to this frame, so the rows do not play their entry
        // again on every selection.
        EXPECT_EQ(timelineOf(*layer, i)->getCurrentFrame(), EmailLayer::kReselectedFrame) << i;
    }
    EXPECT_EQ(layer->getPlayState(), EmailLayer::kEntered) << "restored after the redraw";

    // Neither gold nor goods: the mail is laid out in the big area, which has no attachment cells
    // to make room for.
    receive("GS_EmailViewTextReturn", body(12, kRead, "欢迎来到前线", 0, json::array(), "欢迎！"));
    EXPECT_FALSE(shown(*layer, "/content/small"));
    EXPECT_TRUE(shown(*layer, "/content/big"));
    auto* view = layer->find<engine::ScrollView>("/content/big/view");
    EXPECT_EQ(textOf(view->getInnerContainer()->getChildByName("text")), "欢迎！");

    // A stored body is drawn at once and asked for no more; the selected row again redraws.
    tapRow(*layer, 0);
    EXPECT_TRUE(shown(*layer, "/content/small"));
    EXPECT_EQ(cellsOf(*layer).size(), 3U);
    // Touching the row already selected must send nothing, which the unchanged list of requests
    // below confirms.
    tapRow(*layer, 0);
    EXPECT_EQ(bodyAsks(), (std::vector<std::int64_t>{11, 12}));
    EXPECT_EQ(backgroundOf(*layer, 0), "selectBG");
}

TEST_F(EmailLayerTest, ClaimingMasksTheCellsAndHidesTheButtonOnTheAnswer)
{
    EmailLayer* layer = open();
    receive("GS_EmailViewReturn", fourMails());
    receive("GS_EmailViewTextReturn", firstBody());
    tap(layer->find("/content/small/bt"));
    const std::vector<json> picks = sent("GS_EmailPick");
    ASSERT_EQ(picks.size(), 1U);
    EXPECT_EQ(picks[0].value("nemailid", std::int64_t{0}), 11);
    EXPECT_TRUE(shown(*layer, "/content/small/bt")) << "enabled while the answer is awaited";

    // The claimed state in this answer is what masks the cells; the tap by itself changes nothing
    // on the screen.
    receive("GS_EmailPickReturn", {{"nemailid", 11}, {"btstate", kClaimed}, {"ngold", 100}, {"nitemcount", 0}});
    EXPECT_FALSE(shown(*layer, "/content/small/bt"));
    for (engine::Node* cell : cellsOf(*layer)) {
        EXPECT_TRUE(findIn(cell, "/mask")->isVisible());
    }

    // A claimed mail opens masked, without the button; one goods and no gold stands at 0.
    tapRow(*layer, 2);
    // json::array is spelled out because a braced list with a single element could be taken as
    // that element and not as an array of one.
    receive("GS_EmailViewTextReturn", body(13, kClaimed, "首充奖励", 0, json::array({goods(2, 500)}), "谢谢支持"));
    ASSERT_EQ(cellsOf(*layer).size(), 1U);
    EXPECT_FLOAT_EQ(cellsOf(*layer)[0]->getPositionX(), 0.0F);
    EXPECT_TRUE(findIn(cellsOf(*layer)[0], "/mask")->isVisible());
    EXPECT_FALSE(shown(*layer, "/content/small/bt"));
}

TEST_F(EmailLayerTest, AnEmptyMailboxHidesTheBodyArea)
{
    EmailLayer* layer = open();
    // An empty mailbox answers without any viewitem key, so the screen has to cope with the array
    // being absent and not just empty.
    receive("GS_EmailViewReturn", {{"nemallcount", 0}, {"nnewemallcount", 0}, {"nitemcount", 0}});
    EXPECT_FALSE(layer->find("/content")->isVisible());
    EXPECT_EQ(layer->getTagListView()->numberOfCells(), 0);
    // With no first mail there is nothing to select, hence no body to ask for.
    EXPECT_TRUE(bodyAsks().empty());
}

TEST_F(EmailLayerTest, ReopeningAsksForTheListAgainButNotForStoredBodies)
{
    EmailLayer* layer = open();
    receive("GS_EmailViewReturn", fourMails());
    receive("GS_EmailViewTextReturn", firstBody());
    tap(layer->find("/bg/close"));
    EXPECT_TRUE(stack().empty());
    world.harness.runFrame();
    // Closed: the answers reach no screen.
    receive("GS_EmailViewReturn", fourMails());

    // The earlier pointer belongs to the closed screen, so it is replaced before anything is read
    // again.
    layer = open();
    // Requests add up over both openings: one each.
    EXPECT_EQ(sent("GS_EmailView").size(), 2U);
    receive("GS_EmailViewReturn", fourMails());
    // Mail 11's body outlives the screen that asked for it. The list gives the mail as new once
    // more, yet the stored body is drawn without a second request or another body answer.
    EXPECT_EQ(bodyAsks(), (std::vector<std::int64_t>{11}));
    EXPECT_TRUE(shown(*layer, "/content/small"));
    EXPECT_EQ(textOf(layer->find("/content/title")), "维护补偿");
}

TEST_F(EmailLayerTest, RowsEnterStaggeredAndRowsScrolledInLaterStopAtTheEnd)
{
    // Ten rows are more than the table shows at once, which leaves position 9 unbuilt until the
    // drag below.
    json items = json::array();
    for (int i = 0; i < 10; ++i) {
        items.push_back(title(100 + i, kRead, "邮件" + std::to_string(i + 1), 0, 1 + i));
    }
    EmailLayer* layer = open();
    receive("GS_EmailViewReturn", list(items));
    // Rows 0 and 5 wait at frame 0; row 0 starts at once, row 5 after 0.25 s.
    EXPECT_EQ(timelineOf(*layer, 0)->getCurrentFrame(), 0);
    // At 64 frames a second six frames are about 0.09 s, short of the 16 frames row 5 waits.
    world.harness.runFrames(6);
    EXPECT_GT(timelineOf(*layer, 0)->getCurrentFrame(), 0);
    EXPECT_EQ(timelineOf(*layer, 5)->getCurrentFrame(), 0);
    // Now 66 frames in all: row 5 has had some 50 since its start, enough to reach its last frame.
    world.harness.runFrames(60);
    EXPECT_EQ(timelineOf(*layer, 5)->getCurrentFrame(), EmailLayer::kEnteredFrame);
    // The entry must be over before row 9 appears, since the point is how a row built afterwards
    // is posed.
    ASSERT_EQ(layer->getPlayState(), EmailLayer::kEntered);
    EXPECT_EQ(layer->rowAt(9), nullptr);

    engine::TableView* table = layer->getTagListView();
    const engine::Size size = table->getContentSize();
    // The finger moves 400 up, which carries the content up and brings the later rows in from
    // below.
    finger.drag(table->convertToWorldSpace({size.width / 2, 100.0F}),
                table->convertToWorldSpace({size.width / 2, 500.0F}), 8);
    ASSERT_NE(layer->rowAt(9), nullptr);
    EXPECT_EQ(timelineOf(*layer, 9)->getCurrentFrame(), EmailLayer::kEnteredFrame);
    EXPECT_EQ(layer->getCurSelectIndex(), 0) << "a drag selects nothing";
}

// The mail screen over the lobby, drawn with the software renderer: read and unread mails,
// the first one opened with its gold and goods.
TEST_F(EmailLayerTest, LooksLikeAMailListBesideTheOpenedMail)
{
    open();
    receive("GS_EmailViewReturn", fourMails());
    receive("GS_EmailViewTextReturn", firstBody());
    // Long enough for the entry to end, so the fixed sample points below meet rows at rest.
    world.harness.runFrames(90);
    frame.render(*world.harness.director().getRunningScene(), "mail_screen");
    // The three samples share x and lie 94 apart, one row each: positions 0, 1 and 2. The last is
    // the claimed mail, which wears the read background.
    const render_test::Pixel selected = frame.at(380, 540);
    const render_test::Pixel unread = frame.at(380, 446);
    const render_test::Pixel read = frame.at(380, 352);
    EXPECT_GT(selected.b, 150) << "the selected row is bright blue";
    EXPECT_GT(unread.b, read.b + 15) << "an unread row is lighter than a read one";
    EXPECT_LT(unread.b, selected.b);
    EXPECT_GT(frame.at(140, 446).r, 200) << "the unread letter";
    const render_test::Pixel claim = frame.at(850, 100);
    EXPECT_GT(claim.r, 200);
    EXPECT_GT(claim.g, 140) << "the gold claim button";
    // Low blue beside high red and green tells gold from a white or grey patch, which would pass
    // the two checks above.
    EXPECT_LT(claim.b, 120);
    EXPECT_GT(frame.at(760, 200).r, 200) << "the gold cell";
}

} // namespace
} // namespace signmail_test
