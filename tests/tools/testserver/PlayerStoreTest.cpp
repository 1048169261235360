/*
 * Tests the store of accounts, players and login keys on its own, without a server. Each test
 * builds its store from the fixture's config; those about saving attach a file in the temporary
 * directory, let the store go out of scope and load the file into a second store. Players are read
 * as copies and written back whole with setPlayer. The stalled-disk test also covers the
 * background saver, by putting a pipe where the temporary file goes.
 */
#include "testserver/PlayerStore.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "engine/base/Log.h"
#include "native/crypto/Md5.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>

namespace {

class PlayerStoreTest : public ::testing::Test {
protected:
    engine::LogCapture log;
    ConfigMgr config;
    testing_support::TempDir dir;
};

// Ids must fit a signed 64-bit integer, whose largest value also has 19 digits (about 9.22e18).
// The second account gets 1000000000000000002.
TEST_F(PlayerStoreTest, ActorIdsHaveNineteenDigitsAndCountUpInCreationOrder)
{
    testserver::PlayerStore store(config);
    const auto first = store.createAccount("alice", native::getStringMd5("pw"), "account");
    const auto second = store.createAccount("bob", native::getStringMd5("pw"), "account");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(std::to_string(first->actorId), "1000000000000000001");
    EXPECT_EQ(second->actorId, first->actorId + 1);
    // A taken name gives no account and must not overwrite the first one, which the digest check
    // after it confirms.
    EXPECT_FALSE(store.createAccount("alice", "other", "account"));
    EXPECT_EQ(store.findAccount("alice")->passwordDigest, native::getStringMd5("pw"));
}

TEST_F(PlayerStoreTest, ANewPlayerStartsFromTheDesignTables)
{
    testserver::PlayerStore store(config);
    const nlohmann::json player = store.newPlayer(testserver::PlayerStore::kFirstActorId);
    // init: energy_limit 20, ini_hero_select "1001,1002" of which the hero table lacks 1002;
    // stage 101 opens at battle 10101.
    EXPECT_EQ(player["power"], 20);
    // Braces around one number build a JSON array, so this compares with the list [1001], not with
    // the number.
    EXPECT_EQ(player["heroes"], (nlohmann::json{1001}));
    EXPECT_TRUE(log.contains("starting hero 1002 is not in the hero table"));
    EXPECT_EQ(player["currentHero"], 1001);
    ASSERT_EQ(player["chapters"].size(), 8u);
    EXPECT_EQ(player["openChapter"], 0);
    EXPECT_EQ(player["chapters"][0]["id"], 101);
    EXPECT_EQ(player["chapters"][0]["subStage"], 10101);
    // Hero 1001's own weapon 5001 and the first main weapon 5101, worn.
    EXPECT_EQ(player["weapons"], (nlohmann::json{{{"id", 5001}, {"level", 1}, {"uid", 1}},
                                                 {{"id", 5101}, {"level", 1}, {"uid", 2}}}));
    // A pair that starts with a string builds an object instead: key "0" holds uid 2, so the worn
    // weapon is 5101. The value is the uid, not the weapon id.
    EXPECT_EQ(player["worn"], (nlohmann::json{{"0", 2}}));
    // Uids 1 and 2 went to the two weapons, so the next item gets 3.
    EXPECT_EQ(player["nextUid"], 3);
}

TEST_F(PlayerStoreTest, LoginKeysAreFreshEachTimeAndUsedOnce)
{
    testserver::PlayerStore store(config);
    const auto actor = store.createAccount("alice", "d", "account")->actorId;
    const std::string key = store.issueLoginKey(actor);
    EXPECT_EQ(key.size(), 32u);
    const std::string next = store.issueLoginKey(actor);
    EXPECT_NE(key, next);
    // Issuing a second key replaced the first, so an actor has one valid key at a time.
    EXPECT_FALSE(store.takeLoginKey(actor, key));
    // Neither this try with another actor's id nor the one before it with the old key may use up
    // the valid key; the next line still succeeds with it.
    EXPECT_FALSE(store.takeLoginKey(actor + 1, next));
    EXPECT_TRUE(store.takeLoginKey(actor, next));
    EXPECT_FALSE(store.takeLoginKey(actor, next));
    EXPECT_FALSE(store.takeLoginKey(actor, ""));
}

TEST_F(PlayerStoreTest, WeChatCodesGiveTheSameAccountEveryTime)
{
    testserver::PlayerStore store(config);
    const testserver::WeChatAccount first = store.weChatAccount("code-1");
    const testserver::WeChatAccount again = store.weChatAccount("code-1");
    const testserver::WeChatAccount other = store.weChatAccount("code-2");
    EXPECT_EQ(first.account, again.account);
    EXPECT_EQ(first.password, again.password);
    EXPECT_NE(first.account, other.account);
    const auto record = store.findAccount(first.account);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->kind, "wechat");
    // Only the digest is kept.
    EXPECT_EQ(record->passwordDigest, native::getStringMd5(first.password));
    // Searches the whole state as text, so the plain password would be found under any field name.
    EXPECT_EQ(store.snapshot().dump().find(first.password), std::string::npos);
}

TEST_F(PlayerStoreTest, StateSurvivesSaveAndReload)
{
    const auto file = dir.path() / "state.json";
    std::int64_t actor = 0;
    std::string key;
    {
        // The block destroys the first store, which completes its saving, before the second one
        // reads the file.
        testserver::PlayerStore store(config);
        ASSERT_TRUE(store.attachFile(file));
        actor = store.createAccount("alice", "digest", "registered")->actorId;
        nlohmann::json player = *store.player(actor);
        player["gold"] = 4321;
        store.setPlayer(actor, player);
        key = store.issueLoginKey(actor);
    }
    testserver::PlayerStore reloaded(config);
    ASSERT_TRUE(reloaded.attachFile(file));
    const auto record = reloaded.findAccount("alice");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->actorId, actor);
    EXPECT_EQ(record->kind, "registered");
    EXPECT_EQ((*reloaded.player(actor))["gold"], 4321);
    // Keys are part of the saved state: a client that got its key before a restart can still
    // finish its lobby login.
    EXPECT_TRUE(reloaded.takeLoginKey(actor, key));
    // Numbering goes on after the saved actors.
    EXPECT_EQ(reloaded.createAccount("bob", "d", "account")->actorId, actor + 1);
    // Saving goes through a temporary file beside the real one; none may be left over.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST_F(PlayerStoreTest, AStalledDiskHoldsNoChangeUpAndTheLastChangeIsSaved)
{
    const auto file = dir.path() / "state.json";
    const auto temporary = dir.path() / "state.json.tmp";
    std::int64_t actor = 0;
    {
        // The short delay of 1 ms makes the saver start writing almost at once, so it is already
        // likely to be stuck while the changes run.
        testserver::PlayerStore store(config, std::chrono::milliseconds(1));
        ASSERT_TRUE(store.attachFile(file));
        // A pipe in place of the temporary file: writing it blocks until the test reads it.
        ASSERT_EQ(::mkfifo(temporary.c_str(), 0600), 0);
        actor = store.createAccount("alice", "digest", "registered")->actorId;
        // Run on another thread so that a blocked setPlayer shows up as a timeout after 10 seconds
        // and does not hang the test.
        auto changes = std::async(std::launch::async, [&] {
            for (int gold = 1; gold <= 200; ++gold) {
                nlohmann::json player = *store.player(actor);
                player["gold"] = gold;
                store.setPlayer(actor, player);
            }
        });
        // An EXPECT, not an ASSERT: on failure the test must still go on to read the pipe, since
        // leaving here would wait for the changes and the store while nothing frees the writer.
        EXPECT_EQ(changes.wait_for(std::chrono::seconds(10)), std::future_status::ready)
            << "changes waited for the disk";
        // Let the stalled write finish: it holds a state from before or during the changes.
        const int pipe = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(pipe, 0);
        std::string written;
        char buffer[4096];
        for (ssize_t got; (got = ::read(pipe, buffer, sizeof buffer)) > 0;) {
            written.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(pipe);
        EXPECT_NE(written.find("alice"), std::string::npos);
        // The 200 changes must be finished before 201 is set, or a late one could overwrite it.
        changes.wait();
        // The stalled write went through the pipe, which now stands in the file's place; the
        // next change must land in a real file again.
        nlohmann::json player = *store.player(actor);
        player["gold"] = 201;
        store.setPlayer(actor, player);
    }
    // Whatever the saver had not written yet, the store wrote on its way out.
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    testserver::PlayerStore reloaded(config);
    ASSERT_TRUE(reloaded.attachFile(file));
    EXPECT_EQ((*reloaded.player(actor))["gold"], 201);
}

TEST_F(PlayerStoreTest, AFileThatIsNotAStateFileIsRefusedAndLeftAlone)
{
    // The entries fail at different depths: no JSON, no object, a foreign format, loginKeys
    // absent, a negative nextActor, and an actorId that is text. Each of the last three is
    // otherwise close to a valid file, so the fields themselves have to be checked.
    const std::vector<std::string> bad = {
        "not json",
        "[]",
        R"({"format":"other","version":1})",
        R"({"format":"testserver-state","version":1,"nextActor":0,"accounts":{},"wechat":{},"players":{}})",
        R"({"format":"testserver-state","version":1,"nextActor":-1,"accounts":{},"wechat":{},"players":{},"loginKeys":{}})",
        R"({"format":"testserver-state","version":1,"nextActor":0,"accounts":{"a":{"actorId":"x"}},"wechat":{},"players":{},"loginKeys":{}})",
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        const auto file = dir.path() / "bad.json";
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // attachFile reads it.
        std::ofstream(file) << text;
        testserver::PlayerStore store(config);
        // Drops the message of the previous entry, which would otherwise satisfy the log check
        // below.
        log.clear();
        EXPECT_FALSE(store.attachFile(file));
        EXPECT_TRUE(log.contains("PlayerStore:attachFile failed"));
        (void)store.createAccount("alice", "d", "account");
        // A change was made after the refusal, and the file must still hold its exact text: a
        // refused file does not become the place where the store saves.
        std::ifstream in(file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    }
}

} // namespace
