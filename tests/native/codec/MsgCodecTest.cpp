#include "native/codec/MsgCodec.h"

#include "CodecTestUtil.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

using codec_test::body;
using codec_test::fromHex;
using codec_test::item;
using codec_test::toHex;
using nlohmann::json;

namespace {

// The records and messages of docs/protocol.md's examples.
class MsgCodecGolden : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(codec.registerEx(1, 0, 1, "AllTypes",
            "uchar,1,a, ushort,1,b, sshort,1,c, slong,1,d, ulong,1,e, uint,1,f, sint64,1,g, uint64,1,h, "));
        ASSERT_TRUE(codec.registerEx(2, 1, 1, "Name", "stchar,8,name, "));
        ASSERT_TRUE(codec.registerEx(2, 1, 2, "Ids", "ushort,3,ids, "));
        ASSERT_TRUE(codec.buildRule("sItemInfo", "slong,1,nid, slong,1,nnum, "));
        ASSERT_TRUE(codec.registerEx(2, 1, 3, "Nested", "uchar,1,kind, sItemInfo,1,item, sItemInfo,2,pair, "));
        ASSERT_TRUE(codec.registerEx(2, 1, 4, "Items", "ushort,1,ucount, ushort,1,usize, sItemInfo,0,data1, "));
        ASSERT_TRUE(codec.addDetail("Items", 2, "data1", "ucount"));
        ASSERT_TRUE(codec.registerEx(2, 1, 5, "MailText", "ushort,1,stextlen, stchar,0,data2, "));
        ASSERT_TRUE(codec.addDetail("MailText", 3, "data2", "stextlen"));
        ASSERT_TRUE(codec.registerEx(2, 1, 6, "Empty", ""));
    }

    std::vector<std::uint8_t> encode(std::uint32_t sub, const std::string& items, std::uint32_t root = 2,
                                     std::uint32_t main = 1)
    {
        std::optional<std::vector<std::uint8_t>> bytes = codec.encode(root, main, sub, items);
        EXPECT_TRUE(bytes.has_value()) << items;
        return bytes.value_or(std::vector<std::uint8_t>{});
    }

    json decode(const std::vector<std::uint8_t>& bytes)
    {
        const std::optional<native::MsgIds> ids = codec.getHeadCmd(bytes.data(), bytes.size());
        EXPECT_TRUE(ids.has_value());
        if (!ids) {
            return {};
        }
        std::optional<json> record = codec.decode(ids->root, ids->main, ids->sub, bytes.data(), bytes.size());
        EXPECT_TRUE(record.has_value());
        return record ? (*record)["data"] : json();
    }

    native::MsgCodec codec;
};

TEST_F(MsgCodecGolden, EveryTypeWordHasItsWidthAndByteOrder)
{
    engine::LogCapture capture;
    const std::vector<std::uint8_t> bytes = encode(1,
        item("200") + item("65535") + item("-2") + item("-100000") + item("4000000000") + item("7")
            + item("-1234567890123456789") + item("18446744073709551615"),
        1, 0);
    EXPECT_EQ(toHex(bytes), "2B 00 00 00 01 00 00 00 01 00 "
                            "C8 FF FF FE FF 60 79 FE FF 00 28 6B EE 07 00 00 00 "
                            "EB 7E 16 82 0B EF DD EE FF FF FF FF FF FF FF FF");
    const json data = decode(bytes);
    EXPECT_EQ(data.dump(), R"({"a":200,"b":65535,"c":-2,"d":-100000,"e":4000000000,"f":7,)"
                           R"("g":-1234567890123456789,"h":18446744073709551615})");
    EXPECT_TRUE(data["g"].is_number_integer() && !data["g"].is_number_unsigned());
    EXPECT_TRUE(data["h"].is_number_unsigned());
    EXPECT_TRUE(capture.errors().empty());
}

struct EdgeValue {
    const char* type;
    const char* value;
    const char* bytes;
};

TEST(MsgCodecTypes, EdgeValuesOfEachTypeTravelUnchanged)
{
    const EdgeValue cases[] = {
        {"uchar", "0", "00"},
        {"uchar", "255", "FF"},
        {"ushort", "65535", "FF FF"},
        {"sshort", "-32768", "00 80"},
        {"sshort", "32767", "FF 7F"},
        {"slong", "-2147483648", "00 00 00 80"},
        {"slong", "2147483647", "FF FF FF 7F"},
        {"ulong", "4294967295", "FF FF FF FF"},
        {"uint", "305419896", "78 56 34 12"},
        {"sint64", "-9223372036854775808", "00 00 00 00 00 00 00 80"},
        {"sint64", "9223372036854775807", "FF FF FF FF FF FF FF 7F"},
        {"sint64", "1234567890123456789", "15 81 E9 7D F4 10 22 11"},
        {"uint64", "0", "00 00 00 00 00 00 00 00"},
        {"uint64", "18446744073709551615", "FF FF FF FF FF FF FF FF"},
    };
    for (const EdgeValue& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        native::MsgCodec codec;
        ASSERT_TRUE(codec.registerEx(2, 3, 4, "One", std::string(c.type) + ",1,v, "));
        const auto bytes = codec.encode(2, 3, 4, item(c.value));
        ASSERT_TRUE(bytes);
        EXPECT_EQ(toHex(body(*bytes)), c.bytes);
        const auto record = codec.decode(2, 3, 4, bytes->data(), bytes->size());
        ASSERT_TRUE(record);
        // The decoded number's text is the sent text, digit for digit, so it can go back.
        EXPECT_EQ((*record)["data"]["v"].dump(), c.value);
        const auto again = codec.encode(2, 3, 4, item((*record)["data"]["v"].dump()));
        ASSERT_TRUE(again);
        EXPECT_EQ(*again, *bytes);
    }
}

TEST_F(MsgCodecGolden, FixedWidthTextsAreZeroFilledAndReadToTheFirstZero)
{
    EXPECT_EQ(toHex(body(encode(1, item("abc")))), "61 62 63 00 00 00 00 00");
    EXPECT_EQ(toHex(body(encode(1, item("你好")))), "E4 BD A0 E5 A5 BD 00 00");
    EXPECT_EQ(toHex(body(encode(1, item("12345678")))), "31 32 33 34 35 36 37 38");
    EXPECT_EQ(toHex(body(encode(1, item("")))), "00 00 00 00 00 00 00 00");

    EXPECT_EQ(decode(encode(1, item("你好")))["name"], "你好");
    EXPECT_EQ(decode(encode(1, item("12345678")))["name"], "12345678");
    EXPECT_EQ(decode(codec_test::message(2, 1, 1, fromHex("61 62 00 63 64 00 00 00")))["name"], "ab");
}

TEST_F(MsgCodecGolden, InvalidUtf8InATextBecomesReplacementCharacters)
{
    // A lone lead byte, a stray continuation byte, and a character cut by the width.
    const json data = decode(codec_test::message(2, 1, 1, fromHex("61 C3 62 80 E4 BD A0 E5")));
    EXPECT_EQ(data["name"], "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "\xE4\xBD\xA0\xEF\xBF\xBD");
    EXPECT_NO_THROW((void)data.dump());
}

TEST_F(MsgCodecGolden, FixedListsAreDecodedAsArrays)
{
    const auto bytes = encode(2, item("1") + item("2") + item("3"));
    EXPECT_EQ(toHex(body(bytes)), "01 00 02 00 03 00");
    EXPECT_EQ(decode(bytes).dump(), R"({"ids":[1,2,3]})");
}

TEST_F(MsgCodecGolden, NestedRecordsAndFixedListsOfRecords)
{
    const auto bytes = encode(3, "1,3|1,5|1,2|1,6|1,1|1,7|2,-1|");
    EXPECT_EQ(toHex(body(bytes)), "03 05 00 00 00 02 00 00 00 06 00 00 00 01 00 00 00 07 00 00 00 FF FF FF FF");
    EXPECT_EQ(decode(bytes).dump(),
              R"({"item":{"nid":5,"nnum":2},"kind":3,"pair":[{"nid":6,"nnum":1},{"nid":7,"nnum":-1}]})");
    EXPECT_EQ(codec.recordSize("sItemInfo"), 8u);
}

TEST_F(MsgCodecGolden, VariableListsOfZeroOneAndSeveralRecords)
{
    // No records: the list's one item is 1,0|, and it takes no bytes.
    const auto none = encode(4, "1,0|1,8|1,0|");
    EXPECT_EQ(toHex(body(none)), "00 00 08 00");
    EXPECT_EQ(decode(none).dump(), R"({"ucount":0,"usize":8})");

    const auto one = encode(4, "1,1|1,8|1,5|1,2|");
    EXPECT_EQ(toHex(body(one)), "01 00 08 00 05 00 00 00 02 00 00 00");
    EXPECT_EQ(decode(one).dump(), R"({"data1":{"nid":5,"nnum":2},"ucount":1,"usize":8})");

    const auto two = encode(4, "1,2|1,8|1,5|1,2|1,6|1,1|");
    EXPECT_EQ(toHex(body(two)), "02 00 08 00 05 00 00 00 02 00 00 00 06 00 00 00 01 00 00 00");
    EXPECT_EQ(decode(two).dump(), R"({"data1":[{"nid":5,"nnum":2},{"nid":6,"nnum":1}],"ucount":2,"usize":8})");

    std::string items = "1,5|1,8|";
    for (int i = 0; i < 5; ++i) {
        items += item(std::to_string(i)) + item(std::to_string(-i));
    }
    const json five = decode(encode(4, items));
    ASSERT_TRUE(five["data1"].is_array());
    ASSERT_EQ(five["data1"].size(), 5u);
    EXPECT_EQ(five["data1"][4]["nnum"], -4);
}

TEST_F(MsgCodecGolden, VariableTextsCarryChineseCharactersByByteLength)
{
    const auto mail = encode(5, item("6") + item("邮件"));
    EXPECT_EQ(toHex(body(mail)), "06 00 E9 82 AE E4 BB B6");
    EXPECT_EQ(decode(mail).dump(), R"({"data2":"邮件","stextlen":6})");

    const std::string longText = "您的奖励已发放，请查收。"; // 12 characters, 36 bytes
    const auto reward = encode(5, item(std::to_string(longText.size())) + item(longText));
    EXPECT_EQ(reward.size(), 10u + 2u + 36u);
    EXPECT_EQ(decode(reward)["data2"], longText);

    const auto empty = encode(5, "1,0|0,|");
    EXPECT_EQ(toHex(body(empty)), "00 00");
    EXPECT_EQ(decode(empty).dump(), R"({"data2":"","stextlen":0})");
    // 1,0| where the length field says 0 is the missing text; with a length of 1 it is "0".
    EXPECT_EQ(encode(5, "1,0|1,0|"), empty);
    EXPECT_EQ(decode(encode(5, "1,1|1,0|"))["data2"], "0");
}

TEST_F(MsgCodecGolden, AMessageWithoutFieldsIsItsHeadAlone)
{
    EXPECT_EQ(toHex(encode(6, "")), "0A 00 00 00 02 00 01 00 06 00");
    EXPECT_EQ(decode(encode(6, "")).dump(), "{}");
}

TEST_F(MsgCodecGolden, ItemValuesMayHoldCommasAndBars)
{
    EXPECT_EQ(decode(encode(1, item("a,b|c")))["name"], "a,b|c");
}

TEST(MsgCodecRecords, ListsAndTextsInsideRecordsAndListsOfNestedRecords)
{
    native::MsgCodec codec;
    ASSERT_TRUE(codec.buildRule("sFlush", "uchar,1,ugroupindex, uchar,1,umonsterindex, sshort,1,uradios, "));
    ASSERT_TRUE(codec.buildRule("sWave", "uint,1,uwaveid, uchar,1,unummonster, sFlush,3,flush, "
                                         "ushort,1,ulen, stchar,0,note, "));
    ASSERT_TRUE(codec.addDetail("sWave", 3, "note", "ulen"));
    ASSERT_TRUE(codec.registerEx(2, 19, 2, "Stage", "sint64,1,nactordbid, ushort,1,unumwave, sWave,0,waves, "));
    ASSERT_TRUE(codec.addDetail("Stage", 2, "waves", "unumwave"));

    std::string items = item("-9223372036854775807") + item("2");
    for (int wave = 0; wave < 2; ++wave) {
        items += item(std::to_string(1010101 + wave)) + item("3");
        for (int m = 0; m < 3; ++m) {
            items += item(std::to_string(m)) + item(std::to_string(wave)) + item(std::to_string(-m));
        }
        const std::string note = wave == 0 ? "第一波" : "";
        items += item(std::to_string(note.size())) + item(note);
    }
    const auto bytes = codec.encode(2, 19, 2, items);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 10u + 8 + 2 + (4 + 1 + 3 * 4 + 2 + 9) + (4 + 1 + 3 * 4 + 2));
    const auto record = codec.decode(2, 19, 2, bytes->data(), bytes->size());
    ASSERT_TRUE(record);
    const json& data = (*record)["data"];
    EXPECT_EQ(data["nactordbid"].dump(), "-9223372036854775807");
    ASSERT_EQ(data["waves"].size(), 2u);
    EXPECT_EQ(data["waves"][0]["note"], "第一波");
    EXPECT_EQ(data["waves"][1]["note"], "");
    EXPECT_EQ(data["waves"][1]["uwaveid"], 1010102);
    EXPECT_EQ(data["waves"][1]["flush"][2].dump(), R"({"ugroupindex":2,"umonsterindex":1,"uradios":-2})");
    EXPECT_FALSE(codec.recordSize("sWave").has_value());
    EXPECT_EQ(codec.recordSize("sFlush"), 4u);
}

TEST(MsgCodecRecords, VariablePartsInsideAVariableList)
{
    native::MsgCodec codec;
    ASSERT_TRUE(codec.buildRule("sNote", "uchar,1,ulen, stchar,0,note, "));
    ASSERT_TRUE(codec.addDetail("sNote", 3, "note", "ulen"));
    ASSERT_TRUE(codec.registerEx(2, 1, 7, "Notes", "uchar,1,ucount, sNote,0,notes, "));
    ASSERT_TRUE(codec.addDetail("Notes", 2, "notes", "ucount"));
    const auto bytes = codec.encode(2, 1, 7, "1,2|1,2|2,ab|1,0|0,|");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(toHex(body(*bytes)), "02 02 61 62 00");
    const auto record = codec.decode(2, 1, 7, bytes->data(), bytes->size());
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["data"].dump(), R"({"notes":[{"note":"ab","ulen":2},{"note":"","ulen":0}],"ucount":2})");
}

TEST(MsgCodecRecords, AListOfNoRecordsLeavesTheFollowingItemsInPlace)
{
    native::MsgCodec codec;
    ASSERT_TRUE(codec.buildRule("sItemInfo", "slong,1,nid, slong,1,nnum, "));
    ASSERT_TRUE(codec.registerEx(2, 1, 8, "Pair",
                                 "uchar,1,ua, sItemInfo,0,first, uchar,1,ub, sItemInfo,0,second, ushort,1,tail, "));
    ASSERT_TRUE(codec.addDetail("Pair", 2, "first", "ua"));
    ASSERT_TRUE(codec.addDetail("Pair", 2, "second", "ub"));
    const auto bytes = codec.encode(2, 1, 8, "1,0|1,0|1,1|1,5|1,6|1,9|");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(toHex(body(*bytes)), "00 01 05 00 00 00 06 00 00 00 09 00");
    const auto record = codec.decode(2, 1, 8, bytes->data(), bytes->size());
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["data"].dump(), R"({"second":{"nid":5,"nnum":6},"tail":9,"ua":0,"ub":1})");
}

TEST(MsgCodecRegistration, ARecordBuiltAfterItsMessageStillTakesEffect)
{
    native::MsgCodec codec;
    ASSERT_TRUE(codec.registerEx(2, 7, 2, "GS_ActorVariable", "ushort,1,uitemcount, ushort,1,uitemsize, Variable,0,svariable, "));
    ASSERT_TRUE(codec.addDetail("GS_ActorVariable", 2, "svariable", "uitemcount"));
    {
        engine::LogCapture capture;
        EXPECT_FALSE(codec.encode(2, 7, 2, "1,1|1,9|1,3|2,10|"));
        EXPECT_TRUE(capture.contains("no rule is known for the record 'Variable'"));
    }
    ASSERT_TRUE(codec.buildRule("Variable", "uchar,1,btpropid, sint64,1,i64newvalue, "));
    EXPECT_EQ(codec.recordSize("Variable"), 9u);
    const auto bytes = codec.encode(2, 7, 2, "1,1|1,9|1,3|2,10|");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(toHex(body(*bytes)), "01 00 09 00 03 0A 00 00 00 00 00 00 00");
}

TEST(MsgCodecRegistration, RegisteringANameAgainReplacesItsIdsAndKeepsItsDeclarations)
{
    native::MsgCodec codec;
    ASSERT_TRUE(codec.buildRule("sItemInfo", "slong,1,nid, slong,1,nnum, "));
    ASSERT_TRUE(codec.registerEx(2, 30, 1, "Tips", "uchar,1,ucount, sItemInfo,0,data1, "));
    ASSERT_TRUE(codec.addDetail("Tips", 2, "data1", "ucount"));
    ASSERT_TRUE(codec.registerEx(2, 30, 1, "Tips", "uchar,1,ucount, sItemInfo,0,data1, "));
    EXPECT_TRUE(codec.encode(2, 30, 1, "1,1|1,4|1,5|"));

    ASSERT_TRUE(codec.registerEx(2, 30, 2, "Tips", "uchar,1,ucount, sItemInfo,0,data1, "));
    engine::LogCapture capture;
    EXPECT_FALSE(codec.encode(2, 30, 1, "1,0|1,0|"));
    EXPECT_TRUE(capture.contains("MsgCodec:encodeData failed for 2,30,1: no message is registered for these ids"));
    EXPECT_TRUE(codec.encode(2, 30, 2, "1,0|1,0|"));
}

TEST(MsgCodecHead, GetHeadCmdReadsTheIdsOfWholeMessagesOnly)
{
    native::MsgCodec codec;
    const auto bytes = codec_test::message(2, 19, 300, fromHex("01 02"));
    const auto ids = codec.getHeadCmd(bytes.data(), bytes.size());
    ASSERT_TRUE(ids);
    EXPECT_EQ(*ids, (native::MsgIds{2, 19, 300}));

    engine::LogCapture capture;
    EXPECT_FALSE(codec.getHeadCmd(bytes.data(), bytes.size() - 1));
    EXPECT_FALSE(codec.getHeadCmd(bytes.data(), 9));
    EXPECT_FALSE(codec.getHeadCmd(nullptr, 0));
    EXPECT_TRUE(capture.records().empty());
}

TEST(MsgCodecCallbacks, EachCallbackRunsOnceInsideTheErrorBoundary)
{
    native::MsgCodec codec;
    ASSERT_TRUE(codec.registerEx(1, 0, 5, "SLogin_Tips", "uchar,1,bttype, stchar,128,szdes, "));
    engine::LogCapture capture;

    int encodeCalls = 0;
    std::vector<std::uint8_t> sent;
    EXPECT_TRUE(codec.encodeData(1, 0, 5, item("2") + item("密码错误"), [&](const std::uint8_t* data, std::size_t size) {
        ++encodeCalls;
        sent.assign(data, data + size);
    }));
    EXPECT_EQ(encodeCalls, 1);
    EXPECT_EQ(sent.size(), 10u + 129u);

    int decodeCalls = 0;
    EXPECT_TRUE(codec.unEncodeData(1, 0, 5, sent.data(), sent.size(), [&](const json& message) {
        ++decodeCalls;
        EXPECT_EQ(message["data"]["szdes"], "密码错误");
        engine::fail("reader failed");
    }));
    EXPECT_EQ(decodeCalls, 1);
    EXPECT_TRUE(capture.contains("reader failed"));
}

} // namespace
