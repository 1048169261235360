// The shipped rule modules through the facade and the codec: every message binds, every record
// builds, every variable part is declared, and real messages survive a round trip.

#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"
#include "app/NetMgr/shareDefine.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <set>

using nlohmann::json;

namespace {

class CatalogueCodec : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProtoMsgUtil::Options options = ProtoAllMsgUtil::defaultOptions();
        options.logReloads = false;
        facade = ProtoAllMsgUtil::create(options);
        std::set<std::string> bound;
        for (const MsgBinding& binding : MSG_BINDINGS) {
            ASSERT_TRUE(facade->bind(binding.name, binding.root, binding.main, binding.sub)) << binding.name;
            bound.emplace(binding.name);
        }
        // Every other rule is a record some message may carry.
        for (const auto& [name, rule] : facade->g_proto()) {
            if (!bound.contains(name)) {
                ASSERT_TRUE(facade->buildRule(name)) << name;
            }
        }
        for (const MsgVariablePart& part : MSG_VARIABLE_PARTS) {
            ASSERT_TRUE(facade->addDetail(part.rule, part.kind, part.key, part.countKey, part.sizeKey)) << part.rule;
        }
    }

    json roundTrip(const std::string& name, const json& values)
    {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(facade->encode(name, values, [&](const std::uint8_t* b, std::size_t n) { bytes.assign(b, b + n); }))
            << name;
        const auto ids = facade->getHeadCmd(bytes.data(), bytes.size());
        EXPECT_TRUE(ids.has_value()) << name;
        json decoded;
        if (ids) {
            EXPECT_TRUE(facade->unEncode(ids->root, ids->main, ids->sub, bytes.data(), bytes.size(),
                                         [&](const json& m) { decoded = m; }));
        }
        return decoded["data"];
    }

    engine::LogCapture log;
    std::unique_ptr<ProtoMsgUtil> facade;
};

TEST_F(CatalogueCodec, EveryMessageBindsAndAnEmptyRecordEncodes)
{
    for (const MsgBinding& binding : MSG_BINDINGS) {
        bool called = false;
        EXPECT_TRUE(facade->encode(binding.name, json::object(), [&](const std::uint8_t*, std::size_t) { called = true; }))
            << binding.name;
        EXPECT_TRUE(called) << binding.name;
    }
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(CatalogueCodec, LoginMessagesRoundTrip)
{
    const json login = {{"btLoginType", 3}, {"loginAccount", "wx_account"}, {"loginPassword", "0123456789abcdef"},
                        {"szChannel", "official"}, {"machineName", "Pixel"}, {"mac", "device-id"}};
    const json decoded = roundTrip("CLogin_Login", login);
    EXPECT_EQ(decoded["btlogintype"], 3);
    EXPECT_EQ(decoded["loginaccount"], "wx_account");
    EXPECT_EQ(decoded["szclientversion"], "0");
    EXPECT_EQ(decoded["buffcpu"], "0");

    // The actor id of the reply goes on to the lobby login with all its digits.
    const json reply = roundTrip("SLogin_Login", {{"nactordbid", 987654321098765432LL}, {"szkey", "k"}});
    EXPECT_EQ(reply["nactordbid"].get<std::int64_t>(), 987654321098765432LL);
}

TEST_F(CatalogueCodec, MailTextAndItsGoodsRoundTrip)
{
    const json values = {{"nemailid", -42}, {"sztitle", "标题"}, {"lgoodsitemcount", 0}, {"stextlen", 6},
                         {"data2", "邮件"}};
    const json decoded = roundTrip("GS_EmailViewTextReturn", values);
    EXPECT_EQ(decoded["data2"], "邮件");
    EXPECT_EQ(decoded["sztitle"], "标题");
    EXPECT_FALSE(decoded.contains("data1"));
}

} // namespace

namespace {

TEST(ProtoAllMsgUtilTest, TheProgramWideFacadeIsBuiltOnceWithTheCatalogue)
{
    engine::LogCapture log;
    ProtoMsgUtil& first = ProtoAllMsgUtil::global();
    ProtoMsgUtil& second = ProtoAllMsgUtil::global();
    EXPECT_EQ(&first, &second);
    EXPECT_NE(first.findRule("CLogin_Login"), nullptr);
    EXPECT_NE(first.findRule("GS_ACK_S2C_ENTER_STAGE"), nullptr);

    log.clear();
    const auto tables = API_ReLoad("PROTO_DMSG_Login_Sub_Login");
    ASSERT_TRUE(tables.has_value());
    EXPECT_TRUE(tables->contains("SLogin_Tips"));
    EXPECT_TRUE(log.contains("====== API_ReLoad PROTO_DMSG_Login_Sub_Login: "));
    EXPECT_TRUE(log.contains("PROTO_DMSG_Login_Sub_Login.json"));
}

} // namespace
