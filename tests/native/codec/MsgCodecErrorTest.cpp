#include "native/codec/MsgCodec.h"
#include "native/codec/MsgLayout.h"

#include "CodecTestUtil.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using codec_test::fromHex;
using codec_test::item;
using codec_test::message;
using nlohmann::json;

namespace {

class MsgCodecErrors : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(codec.buildRule("ViewGoods", "slong,1,ngoodsid, slong,1,ngoodsnum, "));
        ASSERT_TRUE(codec.registerEx(2, 15, 4, "GS_EmailViewTextReturn",
            "sint64,1,nemailid, stchar,4,sztitle, slong,1,lgoodsitemcount, ushort,1,stextlen, "
            "ViewGoods,0,data1, stchar,0,data2, "));
        ASSERT_TRUE(codec.addDetail("GS_EmailViewTextReturn", 2, "data1", "lgoodsitemcount", 12));
        ASSERT_TRUE(codec.addDetail("GS_EmailViewTextReturn", 3, "data2", "stextlen", 1000));
    }

    // The body: id, title, goods count, text length, goods, text.
    static std::vector<std::uint8_t> mailBody(const char* countHex, const char* lengthHex, const char* tail)
    {
        return fromHex(std::string("01 00 00 00 00 00 00 00 41 42 00 00 ") + countHex + " " + lengthHex + " " + tail);
    }

    native::MsgCodec codec;
};

TEST_F(MsgCodecErrors, AWellFormedMailDecodes)
{
    const auto bytes = message(2, 15, 4, mailBody("01 00 00 00", "03 00", "07 00 00 00 02 00 00 00 41 42 43"));
    const auto record = codec.decode(2, 15, 4, bytes.data(), bytes.size());
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["data"].dump(),
              R"({"data1":{"ngoodsid":7,"ngoodsnum":2},"data2":"ABC","lgoodsitemcount":1,"nemailid":1,"stextlen":3,"sztitle":"AB"})");
}

struct BadBuffer {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason; // a fragment of the one error line
};

TEST_F(MsgCodecErrors, MalformedBuffersFailWithOneErrorLineAndNoRecord)
{
    const auto good = message(2, 15, 4, mailBody("01 00 00 00", "03 00", "07 00 00 00 02 00 00 00 41 42 43"));
    auto headLies = good;
    headLies[0] = static_cast<std::uint8_t>(headLies[0] + 1);
    auto truncated = good;
    truncated.erase(truncated.end() - 1);
    auto extra = good;
    extra.push_back(0);
    std::vector<std::uint8_t> huge(native::kMaxMessageSize + 1, 0);
    huge[0] = 0x01;
    huge[2] = 0x01; // 65537

    const BadBuffer cases[] = {
        {"empty", {}, "shorter than the 10-byte head"},
        {"shorter than the head", fromHex("0A 00 00 00 02 00 0F 00 04"), "shorter than the 10-byte head"},
        {"head length above the buffer", headLies, "the head says"},
        {"cut in the last field", message(2, 15, 4, {truncated.begin() + 10, truncated.end()}),
         "2,15,4 (GS_EmailViewTextReturn): field data2: the buffer ends inside the field (3 bytes needed, 2 left)"},
        {"cut in a list record", message(2, 15, 4, mailBody("01 00 00 00", "00 00", "07 00 00 00 02 00")),
         "field data1: 1 elements of at least 8 bytes do not fit in the 6 bytes left"},
        {"cut in the fixed fields", message(2, 15, 4, fromHex("01 00 00 00 00 00 00 00 41 42")),
         "field sztitle: the buffer ends inside the field"},
        {"bytes after the last field", message(2, 15, 4, {extra.begin() + 10, extra.end()}),
         "1 bytes are left after the last field"},
        {"count above the declared maximum", message(2, 15, 4, mailBody("0D 00 00 00", "00 00", "")),
         "field data1: the count 13 is above the maximum of 12"},
        {"negative count", message(2, 15, 4, mailBody("FF FF FF FF", "00 00", "")),
         "field data1: the count field holds a negative count"},
        {"count larger than the bytes left", message(2, 15, 4, mailBody("0C 00 00 00", "00 00", "07 00 00 00")),
         "field data1: 12 elements of at least 8 bytes do not fit in the 4 bytes left"},
        {"text length above the bytes left", message(2, 15, 4, mailBody("00 00 00 00", "05 00", "41 42")),
         "field data2: the buffer ends inside the field (5 bytes needed, 2 left)"},
        {"text length above the declared maximum", message(2, 15, 4, mailBody("00 00 00 00", "E9 03", "")),
         "field data2: the length 1001 is above the maximum of 1000"},
        {"ids that differ from the given ones", message(2, 15, 5, {good.begin() + 10, good.end()}),
         "the head holds the ids 2,15,5"},
        {"above the protocol limit", huge, "above the limit of 65536"},
    };
    for (const BadBuffer& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture capture;
        bool called = false;
        EXPECT_FALSE(codec.unEncodeData(2, 15, 4, c.bytes.data(), c.bytes.size(), [&](const json&) { called = true; }));
        EXPECT_FALSE(called);
        ASSERT_EQ(capture.errors().size(), 1u);
        EXPECT_TRUE(capture.errors()[0].starts_with("MsgCodec:unEncodeData failed for 2,15,4"))
            << capture.errors()[0];
        EXPECT_NE(capture.errors()[0].find(c.reason), std::string::npos) << capture.errors()[0];
    }
}

TEST_F(MsgCodecErrors, EveryCutOfAValidMessageFailsCleanly)
{
    const auto good = message(2, 15, 4, mailBody("02 00 00 00", "06 00", "07 00 00 00 02 00 00 00 08 00 00 00 01 00 00 00 E9 82 AE E4 BB B6"));
    ASSERT_TRUE(codec.decode(2, 15, 4, good.data(), good.size()));
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        SCOPED_TRACE(cut);
        // An exact-size copy whose head agrees with its length, so only the body is short.
        std::vector<std::uint8_t> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        if (bytes.size() >= 4) {
            bytes[0] = static_cast<std::uint8_t>(cut);
        }
        engine::LogCapture capture;
        EXPECT_FALSE(codec.decode(2, 15, 4, bytes.data(), bytes.size()));
        EXPECT_EQ(capture.errors().size(), 1u);
    }
}

TEST_F(MsgCodecErrors, AnUnknownIdFails)
{
    const auto bytes = message(2, 99, 1, {});
    engine::LogCapture capture;
    EXPECT_FALSE(codec.decode(2, 99, 1, bytes.data(), bytes.size()));
    EXPECT_EQ(capture.errors(),
              std::vector<std::string>{"MsgCodec:unEncodeData failed for 2,99,1: no message is registered for these ids"});
}

struct BadItems {
    const char* name;
    std::string items;
    const char* reason;
};

TEST_F(MsgCodecErrors, BadItemTextsFailToEncode)
{
    const std::string head = item("1") + item("AB");
    const BadItems cases[] = {
        {"too few items", head + item("0"), "field stextlen: the item text ends before this field"},
        {"too many items", head + item("0") + item("0") + item("0") + "0,|" + item("9"),
         "holds more items than the rule has fields"},
        // A list of no records takes the item 1,0|, so a list left out cannot take the text's item.
        {"a list of no records without its item", head + item("0") + item("0") + "0,|",
         "field data1: a list of 0 records takes the item 1,0|"},
        {"no length", "abc|", "field nemailid: an item does not begin with a byte length and a comma"},
        {"length past the end", "9,12|", "field nemailid: an item of 9 bytes does not end with a bar"},
        {"missing bar", "2,12,", "does not end with a bar"},
        {"not a number", item("12a"), "field nemailid: the value is not a whole number for a sint64 field"},
        {"fraction", item("1.5"), "not a whole number"},
        {"empty number", item(""), "not a whole number"},
        {"lone minus", item("-"), "not a whole number"},
        {"out of range", item("9223372036854775808"), "field nemailid: the value is out of range for a sint64 field"},
        {"far out of range", item("99999999999999999999999"), "out of range"},
        {"text too wide", item("1") + item("ABCDE"), "field sztitle: a text of 5 bytes does not fit the width of 4"},
        {"zero byte in a text", item("1") + item(std::string_view("A\0B", 3)), "field sztitle: the text holds a zero byte"},
        {"negative count", head + item("-1") + item("0") + "0,|", "field data1: the count field holds a negative count"},
        {"count above the maximum", head + item("13") + item("0") + "0,|", "field data1: the count 13 is above the maximum of 12"},
        {"fewer records than the count", head + item("2") + item("0") + item("1") + item("1"),
         "field data1[1].ngoodsid: the item text ends before this field"},
        // The same words as the decoder's: both ask one count check.
        {"text length above the maximum", head + item("0") + item("1001") + item("0") + item(std::string(1001, 'A')),
         "field data2: the length 1001 is above the maximum of 1000"},
        {"text length differs from its field", head + item("0") + item("4") + item("0") + item("邮件"),
         "field data2: the text has 6 bytes, its length field says 4"},
        {"negative into an unsigned field", head + item("0") + item("-1") + "0,|",
         "field stextlen: the value is out of range for a ushort field"},
    };
    for (const BadItems& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture capture;
        bool called = false;
        EXPECT_FALSE(codec.encodeData(2, 15, 4, c.items, [&](const std::uint8_t*, std::size_t) { called = true; }));
        EXPECT_FALSE(called);
        ASSERT_EQ(capture.errors().size(), 1u);
        EXPECT_TRUE(capture.errors()[0].starts_with("MsgCodec:encodeData failed for 2,15,4 (GS_EmailViewTextReturn): "))
            << capture.errors()[0];
        EXPECT_NE(capture.errors()[0].find(c.reason), std::string::npos) << capture.errors()[0];
    }
}

TEST(MsgCodecCounts, OneCheckForListCountsAndTextLengths)
{
    native::LayoutField list;
    list.variable = native::VariableKind::List;
    list.maxCount = 12;
    native::LayoutField text;
    text.variable = native::VariableKind::Text;
    native::LayoutField unbounded;
    unbounded.variable = native::VariableKind::List;
    struct Case {
        const native::LayoutField* field;
        std::int64_t value;
        std::optional<std::uint64_t> count;
        const char* reason;
    };
    const Case cases[] = {
        {&list, 0, 0, ""},
        {&list, 12, 12, ""},
        {&list, 13, std::nullopt, "the count 13 is above the maximum of 12"},
        {&list, -1, std::nullopt, "the count field holds a negative count"},
        {&text, -5, std::nullopt, "the length field holds a negative length"},
        {&text, 65536, 65536, ""},
        {&text, 65537, std::nullopt, "the length 65537 cannot fit in a message"},
        {&unbounded, 70000, std::nullopt, "the count 70000 cannot fit in a message"},
        {&unbounded, std::numeric_limits<std::int64_t>::max(), std::nullopt, "is above the maximum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::string reason;
        EXPECT_EQ(native::variableCount(*c.field, c.value, reason), c.count);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}

TEST(MsgCodecRuleErrors, BadRuleTextsAndNamesAreRefused)
{
    const std::pair<const char*, const char*> cases[] = {
        {"uchar,1", "whole type,count,key triples"},
        {"uchar,1,a,,", "whole type,count,key triples"},
        {"uchar,x,a, ", "has the count 'x'"},
        {"uchar,-1,a, ", "has the count '-1'"},
        {"uchar,70000,a, ", "has the count '70000'"},
        {"uchar,1,a b, ", "has the key 'a b'"},
        {"9x,1,a, ", "neither a type word nor a record name"},
        {"uchar,1,a, ushort,1,a, ", "the key 'a' stands twice"},
    };
    for (const auto& [rule, reason] : cases) {
        SCOPED_TRACE(rule);
        native::MsgCodec codec;
        engine::LogCapture capture;
        EXPECT_FALSE(codec.registerEx(1, 0, 1, "Bad", rule));
        ASSERT_EQ(capture.errors().size(), 1u);
        EXPECT_NE(capture.errors()[0].find(reason), std::string::npos) << capture.errors()[0];
    }

    native::MsgCodec codec;
    engine::LogCapture capture;
    EXPECT_FALSE(codec.registerEx(1, 0, 70000, "Big", ""));
    EXPECT_FALSE(codec.registerEx(1, 0, 1, "has space", ""));
    EXPECT_FALSE(codec.buildRule("uchar", "uchar,1,a, "));
    EXPECT_EQ(capture.errors().size(), 3u);
    // Blanks and line breaks around the parts, and a last field without its comma, are fine.
    EXPECT_TRUE(codec.buildRule("Loose", "\n  uchar , 1 , a ,\tushort,2,b"));
    EXPECT_EQ(codec.recordSize("Loose"), 5u);
}

TEST(MsgCodecRuleErrors, DeclarationsMustFitTheirRule)
{
    native::MsgCodec codec;
    ASSERT_TRUE(codec.buildRule("sItem", "slong,1,nid, "));
    ASSERT_TRUE(codec.registerEx(2, 1, 1, "M",
        "ushort,1,ucount, ushort,2,pair, sItem,0,data1, stchar,0,data2, sItem,0,late, ushort,1,after, "));
    const std::tuple<const char*, int, const char*, const char*, const char*> cases[] = {
        {"Nope", 2, "data1", "ucount", "no rule has that name"},
        {"M", 4, "data1", "ucount", "the kind 4 is neither 2 (list) nor 3 (text)"},
        {"M", 2, "missing", "ucount", "the rule has no field 'missing'"},
        {"M", 2, "ucount", "ucount", "has the count 1, not 0"},
        {"M", 3, "data1", "ucount", "kind-3 text must be stchar"},
        {"M", 2, "data2", "ucount", "kind-2 list must have a record type"},
        {"M", 2, "late", "after", "the count field 'after' does not stand before 'late'"},
        {"M", 2, "data1", "pair", "the count field 'pair' is not a single integer field"},
    };
    for (const auto& [name, kind, key, countKey, reason] : cases) {
        SCOPED_TRACE(reason);
        engine::LogCapture capture;
        EXPECT_FALSE(codec.addDetail(name, kind, key, countKey));
        ASSERT_EQ(capture.errors().size(), 1u);
        EXPECT_NE(capture.errors()[0].find(reason), std::string::npos) << capture.errors()[0];
    }
}

TEST(MsgCodecRuleErrors, RulesThatCannotBeLaidOutFailWhenUsed)
{
    native::MsgCodec codec;
    ASSERT_TRUE(codec.buildRule("Loop", "uchar,1,a, Loop,1,next, "));
    ASSERT_TRUE(codec.buildRule("Nothing", ""));
    ASSERT_TRUE(codec.registerEx(2, 2, 1, "UsesLoop", "Loop,1,l, "));
    ASSERT_TRUE(codec.registerEx(2, 2, 2, "Undeclared", "uchar,1,n, Nothing,0,list, "));
    ASSERT_TRUE(codec.registerEx(2, 2, 3, "EmptyList", "Nothing,3,list, "));
    ASSERT_TRUE(codec.registerEx(2, 2, 4, "TooBig", "stchar,65527,a, "));
    ASSERT_TRUE(codec.registerEx(2, 2, 5, "EmptyRecord", "uchar,1,n, Nothing,1,nothing, "));

    std::string chain = "uchar,1,v, ";
    for (int level = 1; level <= 17; ++level) {
        const std::string name = "Level" + std::to_string(level);
        ASSERT_TRUE(codec.buildRule(name, chain));
        chain = name + ",1,inner, ";
    }
    ASSERT_TRUE(codec.registerEx(2, 2, 6, "Deep", chain));     // 18 levels with the message
    ASSERT_TRUE(codec.registerEx(2, 2, 7, "DeepEnough", "Level15,1,inner, ")); // 16 levels

    const std::pair<std::uint32_t, const char*> cases[] = {
        {1, "the record 'Loop' contains itself"},
        {2, "has the count 0 and no declared variable part"},
        {3, "is a list of records that take no bytes"},
        {4, "needs more bytes than the body of a message can hold (65526)"},
        {6, "records nest deeper than 16 levels"},
    };
    for (const auto& [sub, reason] : cases) {
        SCOPED_TRACE(reason);
        engine::LogCapture capture;
        EXPECT_FALSE(codec.encode(2, 2, sub, ""));
        const auto bytes = message(2, 2, static_cast<std::uint16_t>(sub), {});
        EXPECT_FALSE(codec.decode(2, 2, sub, bytes.data(), bytes.size()));
        ASSERT_EQ(capture.errors().size(), 2u);
        EXPECT_NE(capture.errors()[0].find(reason), std::string::npos) << capture.errors()[0];
        EXPECT_NE(capture.errors()[1].find(reason), std::string::npos) << capture.errors()[1];
    }

    const auto empty = codec.encode(2, 2, 5, item("4"));
    ASSERT_TRUE(empty);
    const auto record = codec.decode(2, 2, 5, empty->data(), empty->size());
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["data"].dump(), R"({"n":4,"nothing":{}})");
    const auto deep = codec.encode(2, 2, 7, item("9"));
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->size(), 11u);
}

} // namespace
