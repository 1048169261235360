#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <string>
#include <string_view>

class ConfigMgr;

namespace testserver {

// One account the login server knows. Only the digest of a password is kept.
struct AccountRecord {
    std::string account;
    std::string passwordDigest; // MD5 hexadecimal text
    std::int64_t actorId = 0;   // 19 digits
    std::string kind;           // "account", "wechat" or "registered"
};

// The answer of the WeChat-login endpoint for an accepted code.
struct WeChatAccount {
    std::string account;
    std::string password;
};

// Accounts and player state, in memory, optionally kept in a JSON file. Every answer is
// deterministic: actor ids count up from 1000000000000000001 in creation order, login keys
// and WeChat passwords are digests of fixed texts, and a new player's state is built from
// the design tables. Shared by the game thread and the web threads: every operation locks.
class PlayerStore {
public:
    static constexpr std::int64_t kFirstActorId = 1000000000000000001;

    // Changes reach the file at most this long after they were made, several in one write.
    static constexpr std::chrono::milliseconds kSaveDelay{200};

    explicit PlayerStore(const ConfigMgr& config, std::chrono::milliseconds saveDelay = kSaveDelay);
    // Writes what is not saved yet.
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    // Reads the state file (a missing file starts empty) and saves every change to it from now
    // on, on a thread of its own and batched, so no message waits for the disk. False with one
    // error line when the file exists but is not a state file; the store then keeps what it
    // had and saves nothing.
    [[nodiscard]] bool attachFile(const std::filesystem::path& file);
    // Writes the state to the attached file (through a temporary file, so a crash leaves the
    // old one). False with one error line on failure or without a file.
    [[nodiscard]] bool save();

    std::optional<AccountRecord> findAccount(std::string_view account) const;
    // A new account with a fresh actor and that actor's starting state; nothing when the
    // account exists.
    std::optional<AccountRecord> createAccount(std::string_view account, std::string_view passwordDigest,
                                               std::string_view kind);

    // The account behind a WeChat authorisation code, made on its first use; the same code
    // always gives the same account and password.
    WeChatAccount weChatAccount(std::string_view code);

    // A fresh 32-character key for the lobby login of the actor.
    std::string issueLoginKey(std::int64_t actorId);
    // True when the key is the last one issued to the actor; it is used up.
    bool takeLoginKey(std::int64_t actorId, std::string_view key);

    // The actor's state (account values, heroes, bag, chapters, mail, sign-in), or nothing.
    std::optional<nlohmann::json> player(std::int64_t actorId) const;
    // Replaces the actor's state (unknown actors are ignored).
    void setPlayer(std::int64_t actorId, nlohmann::json state);

    // The starting state of a new actor, from the design tables.
    nlohmann::json newPlayer(std::int64_t actorId) const;

    // The whole store as it is saved.
    nlohmann::json snapshot() const;

private:
    void changed();
    // Writes the text through a temporary file, so a crash leaves the old state whole.
    bool writeFile(const std::string& text, std::uint64_t generation);
    void saverLoop();
    const nlohmann::json* accountLocked(std::string_view account) const;

    const ConfigMgr& _config;
    mutable std::mutex _mutex;
    nlohmann::json _data;
    std::optional<std::filesystem::path> _file;
    std::chrono::milliseconds _saveDelay;
    std::mutex _fileMutex; // one writer of the file at a time
    std::condition_variable _wake;
    std::thread _saver;
    bool _dirty = false;
    bool _stopping = false;
    std::uint64_t _generation = 0;        // counts changes; guarded by _mutex
    std::uint64_t _writtenGeneration = 0; // the change on disk; guarded by _fileMutex
};

} // namespace testserver
