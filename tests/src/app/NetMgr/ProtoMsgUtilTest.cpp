/*
 * Checks how ProtoMsgUtil turns JSON values into messages and back, and how it loads its rules.
 * The fixture tests start from a facade with the rules of PROTO_Test_Main and two built record
 * rules, and bind the messages they encode themselves. Values go through itemText into a flat text
 * of "length,text|" items, or through encode into bytes whose head carries the message ids;
 * roundTrip reads those ids back and decodes with them. The loading tests build their own facades,
 * since modules and roots are what varies there. A LogCapture shows which failures are reported.
 */
#include "app/NetMgr/protoUtil/ProtoMsgUtil.h"

#include "NetTestSupport.h"
#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using nlohmann::json;
using net_test::Bytes;
using net_test::encoded;
using net_test::fixtureFacade;

namespace {

class ProtoMsgUtilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failing assert in SetUp keeps the test body from running, so the tests use facade
        // without checking it.
        facade = fixtureFacade();
        ASSERT_NE(facade, nullptr);
        // The codec cannot encode a message that holds a record until that record's rule is built;
        // T_Rec needs sItemInfo, for one.
        for (const char* record : {"sItemInfo", "sInner"}) {
            ASSERT_TRUE(facade->buildRule(record));
        }
    }

    // Encodes the values, reads the ids from the head of the bytes and decodes with those ids, so
    // a wrong head fails here too. The message must be bound first. Gives nothing when a step
    // fails, otherwise the decoded message, whose fields sit under "data".
    std::optional<json> roundTrip(const std::string& name, const json& values)
    {
        const Bytes bytes = encoded(*facade, name, values);
        if (bytes.empty()) {
            return std::nullopt;
        }
        const auto ids = facade->getHeadCmd(bytes.data(), bytes.size());
        if (!ids) {
            return std::nullopt;
        }
        std::optional<json> decoded;
        const bool ok = facade->unEncode(ids->root, ids->main, ids->sub, bytes.data(), bytes.size(),
                                         [&](const json& message) { decoded = message; });
        // decoded is still empty if the codec reports success without calling back, so a caller's
        // has_value() covers that case as well.
        return ok ? decoded : std::nullopt;
    }

    // Declared before facade, so it already captures while SetUp loads the rules and still does
    // when the facade is destroyed.
    engine::LogCapture log;
    std::unique_ptr<ProtoMsgUtil> facade;
};

// One row of the table below: the values given to a rule, which may leave out fields or name
// unknown ones, and the item text expected.
struct ItemCase {
    const char* rule;
    json values;
    const char* items;
};

TEST_F(ProtoMsgUtilTest, ItemTextOfEachKindOfValue)
{
    // Each item is the byte length of its text, a comma, the text and a bar. The length counts
    // UTF-8 bytes, so three Chinese characters of three bytes give "9,". As the length says where
    // the text ends, the text may hold commas and bars: "a,b|c" is five bytes and travels as
    // "5,a,b|c|". Items follow the rule's field order, not the JSON's, so nnum 2 and nid 5 come
    // out as "1,5|1,2|". An empty text is "0,|", which differs from a missing one, "1,0|".
    const std::vector<ItemCase> cases = {
        {"T_Text", {{"val", "abc"}}, "3,abc|"},
        {"T_Num", {{"val", 12}}, "2,12|"},
        {"T_Num", {{"val", -5}}, "2,-5|"},
        {"T_Text", {{"val", "0"}}, "1,0|"},
        {"T_Text", json::object(), "1,0|"},
        {"T_Text", {{"val", nullptr}}, "1,0|"},
        {"T_Bool", {{"val", true}}, "1,1|"},
        {"T_Bool", {{"val", false}}, "1,0|"},
        {"T_Text", {{"val", ""}}, "0,|"},
        {"T_List", {{"val", {3, 4}}}, "1,3|1,4|"},
        {"T_Rec", {{"val", {{"nnum", 2}, {"nid", 5}}}}, "1,5|1,2|"},
        {"T_Text", {{"val", "你好吗"}}, "9,你好吗|"},
        {"T_Text", {{"val", 512.5}}, "5,512.5|"},
        {"T_Text", {{"val", 0.1}}, "3,0.1|"},
        {"T_Num", {{"val", 12.0}}, "2,12|"},
        {"T_Login", {{"nactordbid", 1234567890123456789LL}, {"szkey", "k"}}, "19,1234567890123456789|1,k|"},
        {"T_Values", {{"h", 18446744073709551615ULL}}, "1,0|1,0|1,0|1,0|1,0|1,0|1,0|20,18446744073709551615|"},
        // Values not named by the rule are ignored; keys are found in any case.
        {"T_Tips", {{"BtType", 6}, {"SZDES", "a,b|c"}, {"other", 1}}, "1,6|5,a,b|c|"},
        // Missing parts travel as zeros: a short fixed list is filled, a missing record is
        // one zero per field, and a missing variable list or text is one "1,0|".
        {"T_List", {{"val", {3}}}, "1,3|1,0|"},
        {"T_List", json::object(), "1,0|1,0|"},
        {"T_Rec", json::object(), "1,0|1,0|"},
        {"T_Rec", {{"val", {{"nid", 5}}}}, "1,5|1,0|"},
        {"T_Fixed", {{"items", {{{"nid", 1}, {"nnum", 2}}}}}, "1,1|1,2|1,0|1,0|1,0|1,0|"},
        {"T_Nested", {{"tail", 7}}, "1,0|1,0|1,0|1,7|"},
        {"T_Nested", {{"Inner", {{"KIND", 1}, {"item", {{"nid", 9}}}}}}, "1,1|1,9|1,0|1,0|"},
        {"T_Var", {{"ucount", 0}, {"usize", 8}}, "1,0|1,8|1,0|"},
        {"T_Var", {{"ucount", 0}, {"usize", 8}, {"data1", json::array()}}, "1,0|1,8|1,0|"},
        {"T_Var", {{"ucount", 1}, {"usize", 8}, {"data1", {{"nid", 5}, {"nnum", 2}}}}, "1,1|1,8|1,5|1,2|"},
        {"T_Var",
         {{"ucount", 2}, {"usize", 8}, {"data1", {{{"nid", 5}, {"nnum", 2}}, {{"nnum", 1}, {"nid", 6}}}}},
         "1,2|1,8|1,5|1,2|1,6|1,1|"},
        {"T_Mail", json::object(), "1,0|1,0|"},
        {"T_Mail", {{"data2", ""}}, "1,0|0,|"},
        {"T_Mail", {{"stextlen", 6}, {"data2", "邮件"}}, "1,6|6,邮件|"},
        {"T_Empty", {{"anything", 1}}, ""},
    };
    // In the T_Fixed row one record of three is given: its two values are followed by four zeros,
    // two for each missing record. In T_Var a single record may stand without a list around it and
    // counts as a list of one.
    for (const ItemCase& c : cases) {
        // Nothing is bound in this test: itemText needs only the rule.
        const auto items = facade->itemText(c.rule, c.values);
        // A rule name occurs in several rows, so the values are printed to tell which row failed.
        ASSERT_TRUE(items.has_value()) << c.rule << " " << c.values.dump();
        EXPECT_EQ(*items, c.items) << c.rule << " " << c.values.dump();
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(ProtoMsgUtilTest, ValuesThatCannotFitTheRuleAreRefusedWithOneLine)
{
    // Too many values are an error, too few are not: T_List takes two, so {3} is filled up in the
    // test above while {1, 2, 3} is refused here. T_Fixed takes three records and is given four.
    const std::vector<std::pair<const char*, json>> cases = {
        {"T_List", {{"val", {1, 2, 3}}}},        // more values than the fixed count
        {"T_Fixed", {{"items", json::array({json::object(), json::object(), json::object(), json::object()})}}},
        {"T_Rec", {{"val", 5}}},                 // a plain value for a record
        {"T_Num", {{"val", {{"a", 1}}}}},        // a record for a plain value
    };
    for (const auto& [rule, values] : cases) {
        // Cleared for each case, so the count of one below belongs to this rule alone.
        log.clear();
        EXPECT_FALSE(facade->itemText(rule, values).has_value()) << rule;
        ASSERT_EQ(log.errors().size(), 1U) << rule;
        EXPECT_NE(log.errors()[0].find(std::string("ProtoMsgUtil:encode failed for ") + rule), std::string::npos);
    }
}

TEST_F(ProtoMsgUtilTest, EncodeNeedsANameThatWasBound)
{
    // Counting the calls shows that a refused encode hands out nothing, not even an empty buffer.
    int calls = 0;
    const auto count = [&](const std::uint8_t*, std::size_t) { ++calls; };
    EXPECT_FALSE(facade->encode("", json::object(), count));
    EXPECT_FALSE(facade->encode("T_Num", {{"val", 1}}, count)); // has a rule, never bound
    // A bind without a rule is refused and leaves nothing behind: afterwards the name has no ids
    // and cannot be encoded.
    EXPECT_FALSE(facade->bind("T_Unknown", 2, 9, 1));
    EXPECT_TRUE(log.contains(">>>>>>>>>>>>>>>>>>>> failed in bind! nil == proto_rule >>>>>>>>>>>>>>>>>"));
    EXPECT_FALSE(facade->encode("T_Unknown", json::object(), count));
    EXPECT_FALSE(facade->findIds("T_Unknown").has_value());
    EXPECT_EQ(calls, 0);

    // The rule and values refused above now pass; the bind is all that was added.
    ASSERT_TRUE(facade->bind("T_Num", 2, 9, 1));
    EXPECT_TRUE(facade->encode("T_Num", {{"val", 1}}, count));
    EXPECT_EQ(calls, 1);
}

TEST_F(ProtoMsgUtilTest, BuildRuleAndAddDetailNeedARuleTable)
{
    // Both calls return false and log the name of the missing table instead of throwing.
    EXPECT_FALSE(facade->buildRule("sMissing"));
    EXPECT_FALSE(facade->addDetail("T_Missing", 2, "data1", "ucount"));
    EXPECT_TRUE(log.contains("ProtoMsgUtil:buildRule failed: no rule table named sMissing"));
    EXPECT_TRUE(log.contains("ProtoMsgUtil:addDetail failed: no rule table named T_Missing"));
}

TEST_F(ProtoMsgUtilTest, BindingTwiceKeepsOneBindingWithTheLastIds)
{
    // Repeating a bind is allowed and succeeds again. Binding with other ids replaces the old
    // ones, so a message name has one triple at a time.
    ASSERT_TRUE(facade->bind("T_Tips", 2, 5, 1));
    ASSERT_TRUE(facade->bind("T_Tips", 2, 5, 1));
    EXPECT_EQ(facade->findIds("T_Tips"), (ProtoMsgUtil::MsgIds{2, 5, 1}));
    Bytes bytes = encoded(*facade, "T_Tips", {{"bttype", 1}});
    ASSERT_FALSE(bytes.empty());
    // The ids are also read from the bytes, since findIds alone would not show what encode writes
    // into the head.
    EXPECT_EQ(facade->getHeadCmd(bytes.data(), bytes.size()), (native::MsgIds{2, 5, 1}));

    ASSERT_TRUE(facade->bind("T_Tips", 2, 5, 2));
    bytes = encoded(*facade, "T_Tips", {{"bttype", 1}});
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(facade->getHeadCmd(bytes.data(), bytes.size()), (native::MsgIds{2, 5, 2}));
}

TEST_F(ProtoMsgUtilTest, RecordRuleBuiltAfterTheBindTakesEffect)
{
    // A separate facade is needed because SetUp has already built sItemInfo in the shared one.
    auto fresh = fixtureFacade();
    ASSERT_NE(fresh, nullptr);
    // The bind succeeds while the record rule is still unknown; only encoding depends on it.
    // Building the rule later is enough, with no second bind.
    ASSERT_TRUE(fresh->bind("T_Rec", 2, 3, 4));
    EXPECT_TRUE(encoded(*fresh, "T_Rec", {{"val", {{"nid", 1}}}}).empty()); // the codec does not know sItemInfo yet
    ASSERT_TRUE(fresh->buildRule("sItemInfo"));
    const Bytes bytes = encoded(*fresh, "T_Rec", {{"val", {{"nid", 1}, {"nnum", 2}}}});
    // Ten bytes of head, then eight for the record's nid and nnum.
    EXPECT_EQ(bytes.size(), 10U + 8U);
}

TEST_F(ProtoMsgUtilTest, RoundTripsThroughTheCodec)
{
    ASSERT_TRUE(facade->bind("T_Login", 1, 0, 3));
    ASSERT_TRUE(facade->bind("T_Var", 2, 9, 2));
    ASSERT_TRUE(facade->bind("T_Mail", 2, 15, 7));
    ASSERT_TRUE(facade->bind("T_Values", 1, 0, 1));
    ASSERT_TRUE(facade->bind("T_Nested", 2, 1, 1));
    ASSERT_TRUE(facade->bind("T_Empty", 2, 1, 6));
    // A detail ties a variable part to the fields that describe it: data1 to ucount and usize,
    // data2 to stextlen. The names are given in mixed case here, yet the decoded data has the
    // lower-case keys.
    ASSERT_TRUE(facade->addDetail("T_Var", 2, "DATA1", "uCount", "usize"));
    ASSERT_TRUE(facade->addDetail("T_Mail", 3, "data2", "stextlen"));

    // A 64-bit id read from one reply goes back with every digit.
    auto login = roundTrip("T_Login", {{"nActorDbId", -9123456789012345678LL}, {"szKey", "key-32"}});
    ASSERT_TRUE(login.has_value());
    // Compared as a 64-bit integer: a double has 53 bits of precision and would lose the last
    // digits of a 19-digit id.
    EXPECT_EQ((*login)["data"]["nactordbid"].get<std::int64_t>(), -9123456789012345678LL);
    // The decoded data is fed back unchanged, so decoding must give a form that encode accepts.
    auto again = roundTrip("T_Login", (*login)["data"]);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *login);

    // Mostly the ends of the integer ranges, such as 255 for one byte and -32768 for a signed
    // 16-bit value. The smallest 32-bit value is written as a subtraction because 2147483648 does
    // not fit an int, so the plain negated literal would have a wider type.
    const json values = {{"a", 255}, {"b", 65535}, {"c", -32768}, {"d", -2147483647 - 1},
                         {"e", 4294967295U}, {"f", 7}, {"g", INT64_MIN}, {"h", UINT64_MAX}};
    auto limits = roundTrip("T_Values", values);
    ASSERT_TRUE(limits.has_value());
    EXPECT_EQ((*limits)["data"], values);

    const json two = {{"ucount", 2}, {"usize", 8}, {"data1", {{{"nid", 5}, {"nnum", 2}}, {{"nid", 6}, {"nnum", -1}}}}};
    auto list = roundTrip("T_Var", two);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ((*list)["data"], two);
    // A count left out travels as zero, and a list without records has no key in the decoded data.
    // A missing text is different: it decodes as an empty string, as the sDeep cases below show.
    auto none = roundTrip("T_Var", {{"usize", 8}});
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE((*none)["data"].contains("data1"));

    // stextlen is a length in bytes: three characters of three bytes each make 9.
    auto mail = roundTrip("T_Mail", {{"stextlen", 9}, {"data2", "三个字"}});
    ASSERT_TRUE(mail.has_value());
    EXPECT_EQ((*mail)["data"]["data2"], "三个字");

    auto nested = roundTrip("T_Nested", {{"tail", 3}});
    ASSERT_TRUE(nested.has_value());
    // Only tail was given; the record inside the record still comes back complete, filled with
    // zeros.
    EXPECT_EQ((*nested)["data"]["inner"]["item"]["nnum"], 0);

    const Bytes empty = encoded(*facade, "T_Empty", json::object());
    // The first four bytes hold 10, the size of this whole message, lowest byte first; then root
    // 2, main 1 and sub 6 take two bytes each. Without fields nothing follows the head.
    EXPECT_EQ(empty, (Bytes{0x0A, 0, 0, 0, 2, 0, 1, 0, 6, 0}));
}

// sDeep holds a variable list, a variable text and a record between plain fields; T_Deep carries
// it in a fixed list of two and alone, between plain fields.
TEST_F(ProtoMsgUtilTest, MissingPartsAtAnyDepthKeepTheFollowingFieldsInPlace)
{
    ASSERT_TRUE(facade->buildRule("sDeep"));
    ASSERT_TRUE(facade->addDetail("sDeep", 2, "list", "ucount"));
    ASSERT_TRUE(facade->addDetail("sDeep", 3, "note", "ulen"));
    ASSERT_TRUE(facade->bind("T_Deep", 2, 9, 3));

    const json zeroInner = {{"kind", 0}, {"item", {{"nid", 0}, {"nnum", 0}}}};
    // What a missing sDeep decodes to. It has no "list" key because a list of zero records is left
    // out, while the missing note is there as an empty string.
    const json missingDeep = {{"ucount", 0}, {"ulen", 0}, {"note", ""}, {"inner", zeroInner}, {"after", 0}};
    struct Case {
        const char* what;
        json values;
        const char* items;
        json data;
    };
    // A missing sDeep is eight items of "1,0|": ucount, list, ulen, note, the inner kind, nid and
    // nnum, and after. In the first case the second record has a list of two, so its list takes
    // four items instead of one and the record eleven: "1,2|", four values, "1,2|2,ab|", three
    // zeros for inner, then "1,6|". If a missing part gave fewer items, the fields behind it, down
    // to last, would be read from the wrong place.
    const std::vector<Case> cases = {
        {"list and text left out in the first record, the record left out in the second, the third left out",
         {{"head", 1},
          {"deeps",
           {{{"inner", {{"kind", 2}, {"item", {{"nid", 3}, {"nnum", 4}}}}}, {"after", 5}},
            {{"ucount", 2}, {"list", {{{"nid", 1}, {"nnum", 2}}, {{"nid", 3}, {"nnum", 4}}}}, {"ulen", 2}, {"note", "ab"},
             {"after", 6}}}},
          {"last", 42}},
         "1,1|"
         "1,0|1,0|1,0|1,0|1,2|1,3|1,4|1,5|"
         "1,2|1,1|1,2|1,3|1,4|1,2|2,ab|1,0|1,0|1,0|1,6|"
         "1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|"
         "2,42|",
         {{"head", 1},
          {"deeps",
           {{{"ucount", 0}, {"ulen", 0}, {"note", ""}, {"inner", {{"kind", 2}, {"item", {{"nid", 3}, {"nnum", 4}}}}},
             {"after", 5}},
            {{"ucount", 2}, {"list", {{{"nid", 1}, {"nnum", 2}}, {{"nid", 3}, {"nnum", 4}}}}, {"ulen", 2}, {"note", "ab"},
             {"inner", zeroInner}, {"after", 6}}}},
          {"one", missingDeep},
          {"last", 42}}},
        {"an empty list and a list of one record, everything else left out",
         {{"deeps", {{{"list", json::array()}, {"after", 7}}}},
          {"one", {{"ucount", 1}, {"list", {{"nid", 9}, {"nnum", 8}}}, {"ulen", 1}, {"note", "0"}, {"after", 3}}}},
         "1,0|"
         "1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,7|"
         "1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|"
         "1,1|1,9|1,8|1,1|1,0|1,0|1,0|1,0|1,3|"
         "1,0|",
         {{"head", 0},
          {"deeps", {{{"ucount", 0}, {"ulen", 0}, {"note", ""}, {"inner", zeroInner}, {"after", 7}}, missingDeep}},
          {"one", {{"ucount", 1}, {"list", {{"nid", 9}, {"nnum", 8}}}, {"ulen", 1}, {"note", "0"}, {"inner", zeroInner},
                   {"after", 3}}},
          {"last", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(facade->itemText("T_Deep", c.values), c.items);
        // The item text alone would not prove that the bytes can be read back, so the same values
        // also go through the codec.
        const auto decoded = roundTrip("T_Deep", c.values);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ((*decoded)["data"], c.data);
    }
    EXPECT_TRUE(log.errors().empty()) << ::testing::PrintToString(log.errors());
}

// One "1,0|" for a whole missing record would make these two the same item text
// ("1,0|1,5|1,0|1,7|"), so each would decode as the other's values.
TEST_F(ProtoMsgUtilTest, AMissingRecordIsToldFromARecordThatStartsWithZero)
{
    ASSERT_TRUE(facade->bind("T_TwoRecs", 2, 9, 4));
    const json secondOnly = {{"second", {{"nid", 5}}}, {"tail", 7}};
    const json firstOnly = {{"first", {{"nid", 0}, {"nnum", 5}}}, {"tail", 7}};
    // Both records have two fields, so the missing one takes two zeros: in front of second's 5
    // here, behind first's 5 in the next line.
    EXPECT_EQ(facade->itemText("T_TwoRecs", secondOnly), "1,0|1,0|1,5|1,0|1,7|");
    EXPECT_EQ(facade->itemText("T_TwoRecs", firstOnly), "1,0|1,5|1,0|1,0|1,7|");
    const auto second = roundTrip("T_TwoRecs", secondOnly);
    const auto first = roundTrip("T_TwoRecs", firstOnly);
    ASSERT_TRUE(second.has_value());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ((*second)["data"],
              json({{"first", {{"nid", 0}, {"nnum", 0}}}, {"second", {{"nid", 5}, {"nnum", 0}}}, {"tail", 7}}));
    EXPECT_EQ((*first)["data"],
              json({{"first", {{"nid", 0}, {"nnum", 5}}}, {"second", {{"nid", 0}, {"nnum", 0}}}, {"tail", 7}}));
}

TEST_F(ProtoMsgUtilTest, CodecRefusalComesBackAsFalse)
{
    // The refusal comes from the codec, which logs it under its own name, and reaches the caller
    // as a plain failure.
    ASSERT_TRUE(facade->bind("T_Bool", 2, 1, 1));
    EXPECT_TRUE(encoded(*facade, "T_Bool", {{"val", 300}}).empty()); // out of a uchar's range
    EXPECT_TRUE(log.contains("MsgCodec:encodeData failed"));
}

TEST(ProtoMsgUtilLoading, LaterModulesReplaceEarlierRulesOfTheSameName)
{
    // The second module defines T_Num again, as a ushort, and wins because it is later in the
    // list. It does not define T_Text, so that rule stays as the first module gave it.
    auto facade = fixtureFacade({"PROTO_Test_Main", "PROTO_Test_Second"});
    ASSERT_NE(facade, nullptr);
    ASSERT_NE(facade->findRule("T_Second"), nullptr);
    ASSERT_NE(facade->findRule("T_Text"), nullptr);
    EXPECT_EQ(facade->findRule("T_Num")->proto, "ushort,1,val, ");
    EXPECT_EQ(facade->findRule("T_Text")->baseClass, "T_Head");
}

TEST(ProtoMsgUtilLoading, AModuleThatCannotBeLoadedStopsTheBatchNamingIt)
{
    // Each bad module comes after a good one, so the error has to name the right one. The last
    // name would lead from the proto root to an existing file and is still refused: a module is
    // given by name, not by path.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"PROTO_Test_Missing", "no file PROTO_Test_Missing.json"},
        {"PROTO_Test_Mismatch", "rule T_Broken: proto and entries differ"},
        {"PROTO_Test_NotJson", "not a JSON object"},
        {"../proto/PROTO_Test_Main", "is not a module name"},
    };
    for (const auto& [module, why] : cases) {
        // A new capture for each case, so a line from an earlier one cannot satisfy the checks.
        engine::LogCapture log;
        ProtoMsgUtil::Options options;
        options.protoRoots = {net_test::fixtureProtoRoot()};
        options.modules = {"PROTO_Test_Main", module};
        ProtoMsgUtil facade(options);
        EXPECT_FALSE(facade.read_batch()) << module;
        EXPECT_TRUE(log.contains(why)) << module;
        EXPECT_TRUE(log.contains("ProtoMsgUtil:read_batch failed: rule module " + module + " cannot be loaded"));
        // The same failure in another form: read_batch returns false, create throws.
        EXPECT_THROW(ProtoAllMsgUtil::create(options), engine::ScriptError) << module;
    }
}

TEST(ProtoMsgUtilLoading, ReloadLogsThePathAndPrefersTheFirstRoot)
{
    engine::LogCapture log;
    ProtoMsgUtil::Options options;
    options.protoRoots = {net_test::fixtureUpdateRoot(), net_test::fixtureProtoRoot()};
    options.modules = {"PROTO_Test_Main", "PROTO_Test_Second"};
    ProtoMsgUtil facade(options);
    ASSERT_TRUE(facade.read_batch());
    // The rule comes from the update root, which is listed first. Its T_Second has two entries,
    // and the logged path names the root that was used.
    EXPECT_EQ(facade.findRule("T_Second")->entries.size(), 2U);
    const std::string expected = "====== API_ReLoad PROTO_Test_Second: "
        + (net_test::fixtureUpdateRoot() / "PROTO_Test_Second.json").string();
    EXPECT_TRUE(log.contains(expected));
}

TEST(ProtoMsgUtilLoading, FacilitiesReadTextsAndNoteRepeatedNames)
{
    engine::LogCapture log;
    auto facade = fixtureFacade();
    ASSERT_NE(facade, nullptr);
    // The text has a raw tab inside the proto string, which strict JSON does not allow. read1
    // accepts it, and the stored proto comes out without the tab.
    EXPECT_TRUE(facade->read1("{\"T_Tab\":\t{\"proto\": \"uchar,1,a,\t\", \"entries\": [{\"@TYPE\": \"uchar\", "
                              "\"@COUNT\": 1, \"@KEY\": \"a\"}]}}"));
    EXPECT_EQ(facade->findRule("T_Tab")->proto, "uchar,1,a,");
    // This is valid JSON, but an array has no rule names.
    EXPECT_FALSE(facade->read1("[1, 2]"));
    EXPECT_TRUE(facade->read(net_test::fixtureProtoRoot() / "PROTO_Test_Second.json"));

    // read has just loaded the same module, so T_Second counts as repeated along with the names
    // shared with PROTO_Test_Main. Each entry has the form "module, rule name".
    EXPECT_TRUE(facade->buildRuleByFile("PROTO_Test_Second.json"));
    EXPECT_EQ(facade->repeat_count(),
              (std::vector<std::string>{"PROTO_Test_Second, T_Num", "PROTO_Test_Second, T_Second",
                                        "PROTO_Test_Second, sItemInfo"}));
}

} // namespace
