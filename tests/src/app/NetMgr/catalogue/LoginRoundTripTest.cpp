// The login server's messages and the lobby login, from the sender's values to the reader's.

#include "RoundTrip.h"

namespace catalogue_test {
namespace {

using LoginRoundTrip = CatalogueRoundTrip;

// Rows write keys in mixed case and leave fields out on purpose. The third list of a row names
// decoded fields to compare exactly, type included: btsystemtype goes in as the text "0" and must
// come out as the number 0, and the WeChat row sends no mac yet expects "0".
TEST_F(LoginRoundTrip, LoginServerMessages)
{
    // The fields the client leaves to the server travel as the text "0".
    const std::vector<RoundTripCase> cases = {
        {"account login", "CLogin_Login",
         {{"btLoginType", 0}, {"LoginAccount", "player01"}, {"LOGINPASSWORD", "密码pass"}, {"btsystemtype", "0"},
          {"nPlazaVersion", "0"}, {"szClientVersion", "0"}, {"szChannel", "official"}, {"btSoftWare", "0"},
          {"szIDFA", "0"}, {"machineName", "Pixel 7"}, {"sysVersion", "0"}, {"Mac", "device-id-01"},
          {"buffHD", "0"}, {"buffBios", "0"}, {"buffCpu", "0"}},
         {{"btsystemtype", 0}, {"nplazaversion", 0}, {"szidfa", "0"}}},
        {"WeChat login with the widest account and password", "CLogin_Login",
         {{"btlogintype", 3}, {"loginaccount", std::string(128, 'a')}, {"loginpassword", std::string(128, 'f')}},
         {{"szchannel", "0"}, {"mac", "0"}}},
        {"registration", "CLogin_Regedit",
         {{"Account", "13800138000"}, {"Password", "secret"}, {"NickName", "玩家"}, {"IDCard", "0"},
          {"Phone", "13800138000"}, {"szVerification", "123456"}, {"Email", "0"}, {"szChannel", "test04"}},
         {{"buffcpu", "0"}, {"btsystemtype", 0}}},
        {"verification code", "SLogin_GetVerification",
         {{"Phone", "13800138000"}, {"RequestType", 1}, {"btSystemType", 0}, {"szChannel", "official"}}},
        {"login end, 19-digit actor id", "SLogin_Login",
         {{"nActorDBID", 9223372036854775807LL}, {"szKey", "0123456789abcdef0123456789abcdef"}}},
        {"login end, negative 19-digit actor id", "SLogin_Login",
         {{"nactordbid", -1234567890123456789LL}, {"szkey", "k"}}},
        {"login refused", "SLogin_LoginError", {{"uErrorType", 4}}},
        {"tip of type 6", "SLogin_Tips", {{"btType", 6}, {"szDes", "验证码已发送"}}},
        {"registration result", "SLogin_Regedit", {{"bOK", -1}}},
    };
    runAll(cases);
}

// Values read from one decoded message are put straight into the next as json, so the id stays a
// 64-bit integer all the way. A detour through a double would lose digits, since
// 1234567890123456789 is far above 2^53.
TEST_F(LoginRoundTrip, TheLoginEndReplyFeedsTheLobbyLogin)
{
    // The reader takes the actor id and key of the reply and sends them on unchanged.
    const auto reply = run({"login end", "SLogin_Login",
                            {{"nactordbid", 1234567890123456789LL}, {"szkey", "K3y-of-32-bytes-0123456789abcdef"}}});
    // Stops the test here, because the lines below dereference the optional.
    ASSERT_TRUE(reply.has_value());
    const auto login = run({"lobby login", "GS_Login",
                            {{"btLoginType", 0},
                             {"nActorDBID", (*reply)["nactordbid"]},
                             {"szLoginKey", (*reply)["szkey"]},
                             {"btSystemType", "0"},
                             {"szChannel", "0"}}});
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ((*login)["nactordbid"].get<std::int64_t>(), 1234567890123456789LL);
    EXPECT_EQ((*login)["szloginkey"], "K3y-of-32-bytes-0123456789abcdef");
    // buffbios was not among the sent values, so this checks the filling of an unset text field.
    EXPECT_EQ((*login)["buffbios"], "0");

    // An id held as text goes out with the same digits.
    const auto asText = run({"lobby login, id as text", "GS_Login",
                             {{"nactordbid", "-9223372036854775808"}, {"szloginkey", "k"}}});
    // The id is the smallest 64-bit value, which cannot be written as a plain negative literal in
    // C++ because its digits alone overflow a signed 64-bit integer.
    ASSERT_TRUE(asText.has_value());
    EXPECT_EQ((*asText)["nactordbid"].get<std::int64_t>(), INT64_MIN);
}

TEST_F(LoginRoundTrip, ATextLongerThanItsFieldIsRefused)
{
    // Uses send directly, since run would report the refusal as a failure. Both lengths are one
    // past a length accepted above: 129 against 128 for the account, 33 against 32 for the key.
    EXPECT_FALSE(client.send("CLogin_Login", {{"loginaccount", std::string(129, 'a')}}).has_value());
    EXPECT_FALSE(client.send("GS_Login", {{"szloginkey", std::string(33, 'k')}}).has_value());
    EXPECT_EQ(log.errors().size(), 2u);
    // TearDown fails on errors left in the log, so the two expected ones are removed once counted.
    log.clear();
}

} // namespace
} // namespace catalogue_test
