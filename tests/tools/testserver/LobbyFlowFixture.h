/*
 * Plays a game client over a raw connection against a test server held in the same process. SetUp
 * fixes the clock, logs in and stores the initial data; a test then pairs send with expect, until
 * or answer. Those readers all go through next, which moves one shared cursor over the received
 * messages, so a message is handed out once and in arrival order. The catalogue has to be loaded
 * before the first send, because send takes its item text from it.
 */
#pragma once

#include "testserver/TestServer.h"

#include "ServerHarness.h"
#include "app/NetMgr/shareDefine.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

namespace testserver_test {

// A multiple of 86400 (20454 days), so it is midnight UTC: adding 86399 stays within that UTC day
// and adding 86400 enters the next.
inline constexpr std::int64_t kDayStart = 1767225600; // a day's first second

// A raw client logged into the lobby of a test server whose stamina and sign-in clock the test sets: the
// initial data up to init-complete is read and kept by message name.
class LobbyFlowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(harness.started());
        ASSERT_TRUE(catalogue.load());
        // Both clocks read the member now at each call, so a test moves time just by assigning it.
        // They are set before logIn, so the login already runs on test time.
        harness.server().lobby().stamina().setClock([this] { return now; });
        harness.server().lobby().sign().setClock([this] { return now; });
        logIn();
    }

    // Logs in on a fresh connection and keeps the initial data up to init-complete.
    void logIn()
    {
        // A test may log in again: the cursor and the initial data start over with the new
        // connection, while the server's store and the clock keep their state.
        client = harness.connect();
        read = 0;
        initial.clear();
        ASSERT_TRUE(client);
        send("CLogin_Login", {{"btlogintype", 0}, {"loginaccount", account()}, {"loginpassword", "123456"}});
        const nlohmann::json accepted = expect("SLogin_Login");
        actorId = accepted["nactordbid"].get<std::int64_t>();
        send("GS_Login", {{"nactordbid", actorId}, {"szloginkey", accepted["szkey"]}});
        for (auto [name, record] = next(); !name.empty(); std::tie(name, record) = next()) {
            initial[name] = record;
            if (name == "GS_NOR_S2C_INIT_COMPALTE") {
                break;
            }
        }
        ASSERT_TRUE(initial.contains("GS_NOR_S2C_INIT_COMPALTE"));
    }

    // Called from SetUp, when the object is fully built, so an override in a derived fixture takes
    // effect.
    virtual std::string account() const { return "lobbyflow"; }

    // A failed ASSERT leaves only this method; the caller runs on and usually fails at its next
    // read.
    void send(const std::string& name, const nlohmann::json& values = nlohmann::json::object())
    {
        const MsgBinding* binding = findMsgBinding(name);
        ASSERT_TRUE(binding) << name;
        const std::optional<std::string> items = catalogue.itemText(name, values);
        ASSERT_TRUE(items) << name;
        const auto bytes = codec.encode(binding->root, binding->main, binding->sub, *items);
        ASSERT_TRUE(bytes) << name;
        ASSERT_TRUE(client->socket->send(bytes->data(), bytes->size()));
    }

    std::pair<std::string, nlohmann::json> next()
    {
        // A closed connection ends the wait too, so the size is checked again: messages received
        // before the close are still handed out, and only then does the empty name come back.
        if (!harness.pumpUntil([&] { return client->received.size() > read || client->closed; })
            || client->received.size() <= read) {
            return {"", nlohmann::json()};
        }
        const Bytes& bytes = client->received[read++];
        const auto ids = codec.getHeadCmd(bytes.data(), bytes.size());
        const auto decoded = ids ? codec.decode(ids->root, ids->main, ids->sub, bytes.data(), bytes.size())
                                 : std::nullopt;
        return {ids ? std::string(findMsgName(ids->root, ids->main, ids->sub)) : std::string(),
                decoded ? (*decoded)["data"] : nlohmann::json()};
    }

    nlohmann::json expect(const std::string& name)
    {
        auto [got, data] = next();
        EXPECT_EQ(got, name);
        return data;
    }

    // Reads messages up to the one named (nothing when it does not come).
    nlohmann::json until(const std::string& name)
    {
        for (auto [got, data] = next(); !got.empty(); std::tie(got, data) = next()) {
            if (got == name) {
                return data;
            }
        }
        ADD_FAILURE() << name << " did not come";
        return nlohmann::json();
    }

    // The messages of one request's answer, up to and including the one named `last`.
    std::map<std::string, nlohmann::json> answer(const std::string& last)
    {
        // Keyed by name, so a message that comes twice keeps its last record.
        std::map<std::string, nlohmann::json> got;
        for (auto [name, data] = next(); !name.empty(); std::tie(name, data) = next()) {
            got[name] = data;
            if (name == last) {
                break;
            }
        }
        EXPECT_TRUE(got.contains(last)) << last;
        return got;
    }

    // Hands out a copy; a change reaches the server only through setPlayer.
    nlohmann::json player() { return harness.server().store().player(actorId).value(); }
    void setPlayer(const nlohmann::json& state) { harness.server().store().setPlayer(actorId, state); }
    // A missing key reads as null here, and the conversion to an integer then throws.
    std::int64_t stored(const char* key) { return player()[key].get<std::int64_t>(); }

    engine::LogCapture log;
    ServerHarness harness;
    native::MsgCodec codec;
    // Takes the codec by its constructor, so codec must stay declared above it.
    testserver::Catalogue catalogue{codec};
    RawClient* client = nullptr;
    std::size_t read = 0;
    std::int64_t now = kDayStart;
    std::int64_t actorId = 0;
    std::map<std::string, nlohmann::json> initial;
};

} // namespace testserver_test
