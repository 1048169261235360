/*
 * Plays the mail server's messages and checks the title list, the mail bodies, the events fired
 * and the requests sent. A list answer creates the titles; pushes, deletions, bodies and claim
 * answers then change that list, and bodies are kept apart from it by mail id. That is why most
 * cases begin with a list, while one sends everything else first. The fixture records events as
 * text in the order they fire.
 */
#include "PlazaFixture.h"

#include "app/PlazaManager/EmailMgr.h"

#include <gtest/gtest.h>

#include <ctime>

using nlohmann::json;

namespace plaza_test {
namespace {

// Noon of a local day, in seconds.
std::int64_t localNoon(int year, int month, int day)
{
    // std::tm counts years from 1900 and months from 0, so 1 May 2019 is stored as 119, 4 and 1. A
    // tm_isdst of -1 leaves it to mktime to find out whether summer time applies.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t));
}

// Makes one record of the list answer. Its id field is spelled nemaillid, while bodies and
// deletions use nemailid, so the two keys cannot be swapped.
json title(std::int64_t id, int state, const std::string& text, std::int64_t sendTime = 0, int attachment = 0)
{
    return {{"nemaillid", id}, {"btstate", state}, {"bttype", 1},
            {"nsendtime", sendTime}, {"sztitle", text}, {"uattachment", attachment}};
}

// The announced count is passed separately from the records, so the two can differ: list(5, 0, two
// records) gives nemallcount 5 and nitemcount 2.
json list(std::int64_t count, std::int64_t unread, const json& items)
{
    return {{"nemallcount", count}, {"nnewemallcount", unread}, {"nitemcount", items.size()}, {"viewitem", items}};
}

// Makes the answer that carries a mail's content. The gold is fixed at 50, and both the goods
// count and the text length, in bytes, are taken from what is passed in.
json body(std::int64_t id, int state, const json& goods, const std::string& text = "hello")
{
    return {{"nnewemallcount", 0}, {"nemailid", id}, {"btstate", state}, {"sztitle", "t"}, {"ngold", 50},
            {"lgoodsitemcount", goods.size()}, {"data1", goods}, {"stextlen", text.size()}, {"data2", text}};
}

class EmailTest : public PlazaFixture {
protected:
    EmailTest()
    {
        connect();
        for (std::string_view id : {MyEvent::HALL_EMAIL_EVENT::BEGIN_ENTER, MyEvent::HALL_EMAIL_EVENT::UPDATE_TAG_DATA,
                                    MyEvent::HALL_EMAIL_EVENT::UPDATE_CONTENT_DATA}) {
            world.eventMgr.registerEventByID(
                id,
                [this, name = std::string(id)](const EventTarget&, const EventArgs& args) {
                    // An event without arguments is kept as its name alone; otherwise its first
                    // argument is read as a bool and added, as in "NAME true". An event whose
                    // first argument is of another type would not fit here.
                    events.push_back(args.empty() ? name : name + " " + (args.get<bool>(0) ? "true" : "false"));
                },
                EventTarget(this));
        }
    }
    // The callbacks capture this, so each one is removed under the id and target it was registered
    // with.
    ~EmailTest() override
    {
        for (std::string_view id : {MyEvent::HALL_EMAIL_EVENT::BEGIN_ENTER, MyEvent::HALL_EMAIL_EVENT::UPDATE_TAG_DATA,
                                    MyEvent::HALL_EMAIL_EVENT::UPDATE_CONTENT_DATA}) {
            world.eventMgr.unregisterEventByID(id, EventTarget(this));
        }
    }

    EmailModel& model() { return *plaza().getEmailMgr()->getModel(); }
    EmailProxy& proxy() { return *plaza().getEmailMgr()->getProxy(); }
    std::vector<std::int64_t> ids()
    {
        std::vector<std::int64_t> out;
        // Two different kinds of empty are caught here: there is no title list before the first
        // list answer, and a list of no mails has a title list without records. Both give an empty
        // result.
        if (EmailTitles* titles = model().getEmailList(); titles && titles->getViewList()) {
            for (const auto& t : *titles->getViewList()) {
                out.push_back(EmailTitles::getViewListDataID(t));
            }
        }
        return out;
    }

    std::vector<std::string> events;
};

TEST_F(EmailTest, AListAnswerGivesCountUnreadRecordsAndDates)
{
    const std::int64_t may1 = localNoon(2019, 5, 1);
    receive("GS_EmailViewReturn",
            list(3, 1, json::array({title(11, 0, "a", may1, 1), title(12, 1, "b", may1), title(13, 2, "c", may1)})));
    EmailTitles& titles = *model().getEmailList();
    EXPECT_EQ(titles.getCount(), 3);
    EXPECT_EQ(titles.getUnReadCount(), 1);
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{11, 12, 13}));
    const auto& first = titles.getViewList()->front();
    EXPECT_EQ(EmailTitles::getViewListDataSendTime(first), "2019-05-01");
    EXPECT_EQ(EmailTitles::getViewListDataTitle(first), "a");
    EXPECT_EQ(EmailTitles::getViewListDataAttachment(first), 1);
    // The order counts as well: the enter event comes first, then the list update with true.
    EXPECT_EQ(events, (std::vector<std::string>{"EVENT_HALL_EMAIL_EVENT_BEGIN_ENTER",
                                                "EVENT_HALL_EMAIL_EVENT_UPDATE_TAG_DATA true"}));

    // One mail is a single record; a list of none empties everything.
    receive("GS_EmailViewReturn", list(1, 0, json::array({title(21, 0, "only")})));
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{21}));
    // The message claims 4 unread mails but holds none, and the unread count still becomes 0. The
    // records are then an empty optional, not an empty vector, so callers must test it before use.
    receive("GS_EmailViewReturn", list(0, 4, json::array()));
    EXPECT_EQ(model().getEmailList()->getCount(), 0);
    EXPECT_EQ(model().getEmailList()->getUnReadCount(), 0);
    EXPECT_FALSE(model().getEmailList()->getViewList().has_value());
}

TEST_F(EmailTest, TheRowCountIsTheRecordsHeldNotTheCountField)
{
    // Five mails are announced and two are held. Code that walks the records has to use
    // getRowCount, since getCount would lead it past the second one.
    receive("GS_EmailViewReturn", list(5, 0, json::array({title(1, 0, "a"), title(2, 0, "b")})));
    EXPECT_EQ(model().getEmailList()->getCount(), 5);
    EXPECT_EQ(model().getEmailList()->getRowCount(), 2U);
}

TEST_F(EmailTest, APushGoesFirstAndADeleteRemovesRecordAndBody)
{
    receive("GS_EmailViewReturn", list(2, 0, json::array({title(1, 0, "a"), title(2, 0, "b")})));
    // The push raises the count from 2 to 3 itself but takes the unread number from the message.
    // Its attachment flag has another key, bthaveattachment, and ends up in the same place as a
    // list record's uattachment.
    receive("GS_EmailNew", {{"nnewemallcount", 1}, {"nemaillid", 3}, {"btstate", 0}, {"bttype", 0},
                            {"nsendtime", 0}, {"sztitle", "新邮件"}, {"bthaveattachment", 1}});
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{3, 1, 2}));
    EmailTitles& titles = *model().getEmailList();
    EXPECT_EQ(titles.getCount(), 3);
    EXPECT_EQ(titles.getUnReadCount(), 1);
    EXPECT_EQ(EmailTitles::getViewListDataTitle(titles.getViewList()->front()), "新邮件");
    EXPECT_EQ(EmailTitles::getViewListDataAttachment(titles.getViewList()->front()), 1);

    // Puts a body in place for mail 1, so that the deletion has both a title and a body to remove.
    receive("GS_EmailViewTextReturn", body(1, 1, json::array()));
    ASSERT_NE(model().getEmailContentByID(1), nullptr);
    receive("GS_EmailDelRet", {{"nemailid", 1}, {"bret", 0}, {"nnewemallcount", 0}});
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{3, 1, 2})) << "bret 0 is a refusal";
    receive("GS_EmailDelRet", {{"nemailid", 1}, {"bret", 1}, {"nnewemallcount", 0}});
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{3, 2}));
    EXPECT_EQ(titles.getCount(), 2);
    EXPECT_EQ(model().getEmailContentByID(1), nullptr);
    EXPECT_EQ(titles.getUnReadCount(), 0);
    // Two of the three events come from the list answer and one from the body.
    EXPECT_EQ(events.size(), 3U) << "push and delete fire nothing";
}

TEST_F(EmailTest, TheCountNeverGoesBelowZero)
{
    // Announces one mail but holds two. The first deletion takes the count from 1 to 0, and the
    // second must leave it at 0 while still removing its record.
    receive("GS_EmailViewReturn", list(1, 0, json::array({title(1, 0, "a"), title(2, 0, "b")})));
    receive("GS_EmailDelRet", {{"nemailid", 1}, {"bret", 1}, {"nnewemallcount", 0}});
    receive("GS_EmailDelRet", {{"nemailid", 2}, {"bret", 1}, {"nnewemallcount", 0}});
    EXPECT_EQ(model().getEmailList()->getCount(), 0);
    EXPECT_TRUE(ids().empty());
}

TEST_F(EmailTest, BodyGoodsOfNoneOneAndThree)
{
    // The body's state needs a title record to be written to; this one starts at 0 and has to end
    // at 1.
    receive("GS_EmailViewReturn", list(1, 1, json::array({title(1, 0, "a")})));
    struct Case {
        const char* name;
        json goods;
        std::size_t expected;
    };
    const Case cases[] = {
        {"none", json::array(), 0},
        {"one", json::array({{{"ngoodsid", 7}, {"ngoodsnum", 1}}}), 1},
        {"three",
         json::array({{{"ngoodsid", 7}, {"ngoodsnum", 1}}, {{"ngoodsid", 8}, {"ngoodsnum", 2}},
                      {{"ngoodsid", 9}, {"ngoodsnum", 3}}}),
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three bodies are for mail 1, so each replaces the one before. The goods go from 0 to
        // 1 to 3; if they were added up, the last pass would find 4.
        receive("GS_EmailViewTextReturn", body(1, 1, c.goods, c.name));
        // Looked up again after each message instead of being kept from the pass before.
        const EmailDetail* detail = model().getEmailContentByID(1);
        ASSERT_NE(detail, nullptr);
        ASSERT_EQ(detail->getGoodsList().size(), c.expected);
        for (std::size_t i = 0; i < c.expected; ++i) {
            EXPECT_EQ(EmailDetail::getGoodID(detail->getGoodsList()[i]), c.goods[i]["ngoodsid"]);
            EXPECT_EQ(EmailDetail::getGoodNum(detail->getGoodsList()[i]), c.goods[i]["ngoodsnum"]);
        }
        EXPECT_EQ(detail->getStrContent(), std::string(c.name));
        EXPECT_EQ(detail->getGoldNum(), 50);
    }
    // The body's state reached the title record.
    EXPECT_EQ(EmailTitles::getViewListDataState(model().getEmailList()->getViewList()->front()), 1);
    EXPECT_EQ(events.back(), "EVENT_HALL_EMAIL_EVENT_UPDATE_CONTENT_DATA");
    EXPECT_EQ(model().getEmailContentByID(1)->getName(), "app.PlazaManager.EmailMgr.EmailDetail");
}

TEST_F(EmailTest, AnswersBeforeTheFirstListNeitherCrashNorInventATitleList)
{
    // A body is stored by its id even without titles, and the claim answer that follows still
    // finds it and changes its state.
    receive("GS_EmailViewTextReturn", body(5, 1, json::array()));
    receive("GS_EmailPickReturn", {{"nemailid", 5}, {"btstate", EMAILSTATE::EMAILSTATE_CLOSE}, {"ngold", 0}});
    receive("GS_EmailNew", {{"nnewemallcount", 1}, {"nemaillid", 6}, {"sztitle", "x"}});
    // Deleting a mail that is held nowhere changes nothing and logs no error.
    receive("GS_EmailDelRet", {{"nemailid", 7}, {"bret", 1}, {"nnewemallcount", 0}});
    EXPECT_EQ(model().getEmailList(), nullptr);
    ASSERT_NE(model().getEmailContentByID(5), nullptr);
    EXPECT_EQ(model().getEmailContentByID(5)->getState(), EMAILSTATE::EMAILSTATE_CLOSE);
    EXPECT_TRUE(world.harness.log().errors().empty());
    EXPECT_EQ(world.harness.log().count("EmailModel:addEmailViewData a new mail before the first list"), 1U)
        << "an early push is dropped with a line";

    // The early messages leave nothing behind that disturbs the first list, and mail 6, whose push
    // was dropped, arrives with it.
    receive("GS_EmailViewReturn", list(1, 0, json::array({title(6, 0, "x")})));
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{6}));
}

TEST_F(EmailTest, AClaimIsSentOnceUntilItsAnswer)
{
    receive("GS_EmailViewReturn", list(2, 2, json::array({title(1, 0, "a", 0, 1), title(2, 0, "b", 0, 1)})));
    // Claims are held by mail id, so mail 1 waiting for its answer does not block mail 2.
    EXPECT_TRUE(proxy().getEmailRewardByID(1));
    EXPECT_FALSE(proxy().getEmailRewardByID(1)) << "a double tap";
    EXPECT_TRUE(proxy().getEmailRewardByID(2)) << "another mail is another claim";
    EXPECT_EQ(sent("GS_EmailPick").size(), 2U);

    // The answer does two things: it writes the new state into the title record and it frees mail
    // 1 for another claim.
    receive("GS_EmailPickReturn", {{"nemailid", 1}, {"btstate", EMAILSTATE::EMAILSTATE_CLOSE}, {"ngold", 0}});
    EXPECT_EQ(EmailTitles::getViewListDataState(model().getEmailList()->getViewList()->front()),
              EMAILSTATE::EMAILSTATE_CLOSE);
    EXPECT_TRUE(proxy().getEmailRewardByID(1));
    // Mail 2 never got an answer. Moving the clock by exactly the waiting time is enough to free
    // it, so the limit itself already counts as expired.
    world.clockSeconds += EmailProxy::kReplyWaitSeconds;
    EXPECT_TRUE(proxy().getEmailRewardByID(2)) << "an unanswered claim holds only for a while";
    // The four sends are mails 1, 2, 1 and 2; the double tap sent nothing.
    EXPECT_EQ(sent("GS_EmailPick").size(), 4U);
}

TEST_F(EmailTest, RequestsCarryTheMailId)
{
    proxy().getEmailView();
    // This id does not fit in 32 bits, so a narrower type anywhere on the way to the message would
    // change it.
    proxy().getEmailDetailByID(1234567890123LL);
    proxy().delEmailByID(8);
    EXPECT_EQ(sent("GS_EmailView").size(), 1U);
    ASSERT_EQ(sent("GS_EmailViewText").size(), 1U);
    EXPECT_EQ(sent("GS_EmailViewText")[0]["nemailid"], 1234567890123LL);
    ASSERT_EQ(sent("GS_EmailDel").size(), 1U);
    EXPECT_EQ(sent("GS_EmailDel")[0]["nemailid"], 8);
}

} // namespace
} // namespace plaza_test
