// The mail family, with the catalogue's only variable-length text.

#include "RoundTrip.h"

namespace catalogue_test {
namespace {

using MailRoundTrip = CatalogueRoundTrip;

// The value lies just above a multiple of 1024, the spacing of doubles in this range, so a
// conversion to double anywhere on the way would turn the final 601 into 600 and the comparisons
// would catch it.
constexpr std::int64_t kMailId = 7205759403792793601LL; // 19 digits

// Builds a mail reply without goods; callers add lgoodsitemcount and data1 themselves. stextlen
// has to be the byte length of data2, and text.size() gives just that. Keys of a json object are
// case-sensitive at this stage, so later changes must use the spelling written here.
json mailText(const std::string& text)
{
    return {{"nNewEmallCount", 2},
            {"nEmailID", kMailId},
            {"btState", EMAILSTATE::EMAILSTATE_CLOSE},
            {"szTitle", "系统邮件"},
            {"nGold", 500},
            {"nGoodsItemSize", 8},
            {"stextlen", text.size()},
            {"data2", text}};
}

TEST_F(MailRoundTrip, Messages)
{
    // The 13 characters of this text take three bytes each in UTF-8, so stextlen is 39. The single
    // good is given as a bare record, not as a list of one.
    json oneGood = mailText("恭喜获得奖励，请查收附件。");
    oneGood.update({{"lGoodsItemCount", 1}, {"data1", {{"nGoodsID", 3001}, {"nGoodsNum", 2}}}});
    json threeGoods = mailText("第二封：含三件物品");
    threeGoods.update({{"lgoodsitemcount", 3},
                       {"data1", {{{"ngoodsid", 1}, {"ngoodsnum", 1}},
                                  {{"ngoodsid", 2}, {"ngoodsnum", 2}},
                                  {{"ngoodsid", 3}, {"ngoodsnum", 3}}}}});
    // The text key is removed while stextlen stays 0. The two kinds of variable part differ when
    // empty: the text must still come back as "", but the goods list must be absent, which is why
    // the row below names data2 as expected and data1 as absent.
    json noText = mailText("");
    noText.erase("data2");
    noText["lgoodsitemcount"] = 0;

    // In rows with five entries the last names keys that must not be decoded. The three-mail row
    // depends on order, since lists are compared index by index, and its ids cover a negative
    // value and the largest 64-bit one.
    const std::vector<RoundTripCase> cases = {
        {"open the mailbox", "GS_EmailView", json::object()},
        {"one mail travels as a single record", "GS_EmailViewReturn",
         {{"nEmallCount", 1}, {"nNewEmallCount", 1}, {"nItemSize", 47}, {"nItemCount", 1},
          {"ViewItem", {{"nEmaillID", kMailId}, {"btState", EMAILSTATE::EMAILSTATE_NEW}, {"btType", 1},
                        {"nSendTime", 1767139200}, {"szTitle", "欢迎来到游戏"}, {"uAttachment", 1}}}}},
        {"three mails in display order", "GS_EmailViewReturn",
         {{"nemallcount", 3}, {"nnewemallcount", 0}, {"nitemsize", 47}, {"nitemcount", 3},
          {"viewitem", {{{"nemaillid", -kMailId}, {"sztitle", "一"}},
                        {{"nemaillid", 9223372036854775807LL}, {"sztitle", "二"}},
                        {{"nemaillid", 1}, {"sztitle", "三"}}}}}},
        {"an empty mailbox", "GS_EmailViewReturn", {{"nemallcount", 0}, {"nitemcount", 0}}, {}, {"viewitem"}},
        {"open a mail", "GS_EmailViewText", {{"nEmailID", kMailId}}},
        {"mail text and one good", "GS_EmailViewTextReturn", oneGood},
        {"mail text and three goods", "GS_EmailViewTextReturn", threeGoods},
        {"a mail without text or goods", "GS_EmailViewTextReturn", noText, {{"data2", ""}}, {"data1"}},
        {"take the attachment", "GS_EmailPick", {{"nemailid", kMailId}}},
        {"attachment taken", "GS_EmailPickReturn",
         {{"nEmailID", kMailId}, {"btState", EMAILSTATE::EMAILSTATE_CLOSE}, {"nGold", 100}, {"nItemSize", 8},
          {"nItemCount", 2}, {"GoodList", {{{"nGoodsID", 5}, {"nGoodsNum", 1}}, {{"ngoodsid", 6}, {"ngoodsnum", 12}}}}}},
        {"attachment of one good", "GS_EmailPickReturn",
         {{"nemailid", 1}, {"nitemcount", 1}, {"goodlist", {{{"ngoodsid", 5}, {"ngoodsnum", 1}}}}}},
        {"attachment of gold only", "GS_EmailPickReturn", {{"nemailid", 1}, {"ngold", 10}, {"nitemcount", 0}}, {},
         {"goodlist"}},
        {"new mail", "GS_EmailNew",
         {{"nNewEmallCount", 4}, {"nEmaillID", kMailId}, {"btState", 0}, {"btType", 2}, {"nSendTime", 1767139200},
          {"szTitle", "新邮件"}, {"btHaveAttachment", 1}}},
        {"delete", "GS_EmailDel", {{"nEmailID", kMailId}}},
        {"delete refused", "GS_EmailDelRet", {{"nEmailID", kMailId}, {"bRet", 0}, {"nNewEmallCount", 3}}},
    };
    runAll(cases);
}

TEST_F(MailRoundTrip, TheMailIdComesBackWithAllItsDigits)
{
    const auto list = run({"list", "GS_EmailViewReturn",
                           {{"nemallcount", 1}, {"nitemcount", 1}, {"viewitem", {{"nemaillid", kMailId}}}}});
    ASSERT_TRUE(list.has_value());
    // With a count of 1 the decoded viewitem is a record and not a list, so indexing it directly
    // would fail; readRecords wraps it in a vector.
    const auto mails = readRecords(*list, "viewitem", (*list)["nitemcount"].get<std::uint64_t>());
    // Guards the mails[0] access in the loop.
    ASSERT_EQ(mails.size(), 1u);
    // The reader sends back exactly the id it received, in the view-text and the pick request.
    for (const char* request : {"GS_EmailViewText", "GS_EmailPick", "GS_EmailDel"}) {
        const auto sent = run({"request", request, {{"nemailid", mails[0]["nemaillid"]}}});
        ASSERT_TRUE(sent.has_value()) << request;
        EXPECT_EQ((*sent)["nemailid"].get<std::int64_t>(), kMailId) << request;
    }
}

TEST_F(MailRoundTrip, TheTextPartCarriesChineseByItsByteLength)
{
    // The line break, bar and comma are there to show that none of them ends or splits the text;
    // only stextlen sets its extent.
    const std::string text = "亲爱的玩家：\n感谢您的支持，附件为补偿奖励。| , 均可";
    const auto data = run({"text", "GS_EmailViewTextReturn", mailText(text)});
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ((*data)["data2"], text);
    EXPECT_EQ((*data)["stextlen"], text.size());
    EXPECT_EQ((*data)["sztitle"], "系统邮件");

    // A length that does not match the text is refused on the sender's side.
    json wrong = mailText(text);
    // One byte short of the real length, which cuts into the last three-byte character.
    wrong["stextlen"] = text.size() - 1;
    EXPECT_FALSE(server.send("GS_EmailViewTextReturn", wrong).has_value());
    EXPECT_EQ(log.errors().size(), 1u);
    // The one refusal is expected, and TearDown would otherwise report it.
    log.clear();
}

} // namespace
} // namespace catalogue_test
