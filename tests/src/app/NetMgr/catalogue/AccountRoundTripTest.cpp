// The account family: the account record, value changes, settings, stamina requests and
// their results.

#include "RoundTrip.h"

namespace catalogue_test {
namespace {

using AccountRoundTrip = CatalogueRoundTrip;

const json kVariableRecordSize = 9; // uchar + sint64

TEST_F(AccountRoundTrip, Messages)
{
    const std::vector<RoundTripCase> cases = {
        {"account record", "GS_ActorPrivateInfo",
         {{"nActorDBID", 1000000000000000001LL}, {"szName", "勇者"}, {"szMD5FaceFile", std::string(33, 'e')},
          {"szPhone", "13800138000"}, {"UID", 4294967295U}, {"btSex", 1}, {"i64Gold", 9223372036854775807LL},
          {"i64Diamonds", 1234567890123456789LL}, {"i64VipExp", 5}, {"i64VipLevel", 3}, {"i64NextVipLevelExp", 100},
          {"nLastUpVipTime", -1}, {"i64Level", 60}, {"i64Exp", 123456789012LL}, {"i64Power", 120},
          {"i64PowerBuyTimes", 2}, {"i64LastBuyTime", 1767139200}, {"i64LastRecoveryTime", 1767139260},
          {"i64VideoTimes", 1}, {"i64LastVideoTime", 1767139000}, {"Certification", 1}, {"btOfficialPay", 0},
          {"i64OpenFlag", -9223372036854775807LL}, {"nNewEmailCount", 7}, {"btGuest", 0}, {"szSign", "签名"},
          {"i64ExCards", 42}, {"szFaceUrl", "http://127.0.0.1/face/" + std::string(200, 'x')}}},
        {"one value change travels as a single record", "GS_ActorVariable",
         {{"uItemCount", 1},
          {"uItemSize", kVariableRecordSize},
          {"sVariable", {{"btPropID", ActorProp::ACTOR_PROP_GOLD}, {"i64NewValue", 1234567890123456789LL}}}}},
        {"three value changes", "GS_ActorVariable",
         {{"uitemcount", 3},
          {"uitemsize", kVariableRecordSize},
          {"svariable",
           {{{"btpropid", ActorProp::ACTOR_PROP_POWER}, {"i64newvalue", 90}},
            {{"btpropid", ActorProp::ACTOR_PROP_DIAMONDS}, {"i64newvalue", -5}},
            {{"btpropid", ActorProp::ACTOR_PROP_EXCHANGECARD}, {"i64newvalue", 9223372036854775807LL}}}}}},
        {"no value change", "GS_ActorVariable", {{"uitemcount", 0}, {"uitemsize", kVariableRecordSize}}, {},
         {"svariable"}},
        {"one setting", "GS_ActorGetPropertyInit",
         {{"uItemCount", 1},
          {"uItemSize", 69},
          {"ConfigList", {{{"nID", PROPERTY_INIT::PROPERTY_INIT_RECOVERPOWERTIME}, {"btType", 1}, {"szValue", "300"}}}}}},
        {"settings, one outside the table", "GS_ActorGetPropertyInit",
         {{"uitemcount", 3},
          {"uitemsize", 69},
          {"configlist",
           {{{"nid", PROPERTY_INIT::PROPERTY_INIT_ACTORLEVELMAX}, {"szvalue", "99"}},
            {{"nid", PROPERTY_INIT::PROPERTY_INIT_BUYPOWERPRICENUM}, {"szvalue", "50"}},
            {{"nid", 999}, {"szvalue", "ignored"}}}}}},
        {"no settings", "GS_ActorGetPropertyInit", {{"uitemcount", 0}}, {}, {"configlist"}},
        {"stamina bought", "GS_ActorTips",
         {{"btType", ACTORTIPS::ACTORTIPS_BUYSUCCESS}, {"nValue", 1767139200}}},
        {"stamina result without a time", "GS_ActorTips", {{"bttype", 20}}, {{"nvalue", 0}}},
        {"recovery time", "GS_PLAZA_ACTOR_NOR_S2C_RECOVERY_POWER_TIME_SEC", {{"nTimeSecond", 1767139260}}},
        {"buy stamina", "GS_ActorBuyPower", json::object()},
        {"claim recovered stamina", "GS_ActorGetPowerByRecovdry", json::object()},
        {"stamina for a video", "GS_ActorGetPowerByVideo", json::object()},
    };
    runAll(cases);
}

TEST_F(AccountRoundTrip, ReadersTakeTheChangesAndSettingsByTheirCounts)
{
    const auto one = run({"one change", "GS_ActorVariable",
                          {{"uitemcount", 1},
                           {"uitemsize", kVariableRecordSize},
                           {"svariable", {{{"btpropid", ActorProp::ACTOR_PROP_LEVEL}, {"i64newvalue", 61}}}}}});
    ASSERT_TRUE(one.has_value());
    const auto changes = readRecords(*one, "svariable", (*one)["uitemcount"].get<std::uint64_t>());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0]["btpropid"], ActorProp::ACTOR_PROP_LEVEL);
    EXPECT_EQ(changes[0]["i64newvalue"], 61);

    // Settings are decimal texts that the reader turns into numbers.
    const auto settings = run({"settings", "GS_ActorGetPropertyInit",
                               {{"uitemcount", 2},
                                {"configlist",
                                 {{{"nid", PROPERTY_INIT::PROPERTY_INIT_VIDEOPOWERONCE}, {"szvalue", "20"}},
                                  {{"nid", PROPERTY_INIT::PROPERTY_INIT_VIDEOPOWERTIME}, {"szvalue", "1800"}}}}}});
    ASSERT_TRUE(settings.has_value());
    const auto items = readRecords(*settings, "configlist", 2);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(std::stoll(items[1]["szvalue"].get<std::string>()), 1800);
    EXPECT_EQ(items[0]["bttype"], 0); // absent values travel as 0
}

} // namespace
} // namespace catalogue_test
