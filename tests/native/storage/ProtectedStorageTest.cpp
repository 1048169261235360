/*
 * Stores four credentials in a temporary folder and checks what comes back, what the files on disk
 * contain and what reaches the log. Most tests write through one ProtectedStorage and read through
 * another built on the same folder, so the values must have passed through the files. Fixed
 * secrets are searched for in the file contents and in captured log records. The remaining tests
 * cover where the key is kept, which keys are refused and how damaged files are handled.
 */
#include "native/storage/ProtectedStorage.h"

#include "engine/base/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace {
namespace fs = std::filesystem;
using native::ProtectedStorage;

// Reads in binary, so sizes and bytes are exact. A file that can't be opened gives an empty
// string.
std::string slurp(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

unsigned modeOf(const fs::path& file)
{
    // Zeroed first, so a failed stat yields mode 0, which matches none of the expected modes.
    struct stat info {};
    ::stat(file.c_str(), &info);
    // Keeps the nine permission bits and drops the file type.
    return info.st_mode & 0777;
}

class ProtectedStorageTest : public ::testing::Test {
protected:
    // Secrets with a recognisable shape, so a leak is found in files and logs.
    const std::string account = "wx-account-7731";
    const std::string digest = "5f4dcc3b5aa765d61d8327deb882cf99";
    const std::string phone = "13800138000";
    const std::string password = "Pa55-word-secret";

    // Writes each credential under its own key. A failed ASSERT ends this helper but not the test
    // that called it.
    void fill(ProtectedStorage& storage)
    {
        ASSERT_TRUE(storage.setStringForKey("user_login_account", account));
        ASSERT_TRUE(storage.setStringForKey("user_login_pwd", digest));
        ASSERT_TRUE(storage.setStringForKey("userName", phone));
        ASSERT_TRUE(storage.setStringForKey("passWard", password));
    }
    void expectNoSecretIn(const std::string& text, const std::string& where)
    {
        for (const auto& secret : {account, digest, phone, password}) {
            EXPECT_EQ(text.find(secret), std::string::npos) << secret << " found in " << where;
        }
    }
    // Looks at records of all levels, since a secret in an informational line is as much a leak as
    // one in an error.
    void expectNoSecretLogged(const engine::LogCapture& capture)
    {
        for (const auto& record : capture.records()) {
            expectNoSecretIn(record.text, "the log");
        }
    }

    testing_support::TempDir temp;
};

TEST_F(ProtectedStorageTest, CredentialsSurviveAReloadAndAbsentOnesReadEmpty)
{
    engine::LogCapture capture;
    {
        ProtectedStorage storage(temp.path());
        EXPECT_EQ(storage.getStringForKey("userName"), "");
        EXPECT_FALSE(storage.hasKey("userName"));
        fill(storage);
        EXPECT_EQ(storage.getStringForKey("passWard"), password);
    }
    // The first storage is gone by now, so these values can only come from the files.
    ProtectedStorage reloaded(temp.path());
    EXPECT_EQ(reloaded.getStringForKey("user_login_account"), account);
    EXPECT_EQ(reloaded.getStringForKey("user_login_pwd"), digest);
    EXPECT_EQ(reloaded.getStringForKey("userName"), phone);
    EXPECT_EQ(reloaded.getStringForKey("passWard"), password);

    // An empty value is stored as a value: it reads like an absent key, and only hasKey() tells
    // the two apart.
    ASSERT_TRUE(reloaded.setStringForKey("user_login_account", ""));
    ASSERT_TRUE(reloaded.removeKey("passWard"));
    ASSERT_TRUE(reloaded.removeKey("passWard")) << "removing an absent key is not an error";
    // Opened while reloaded still exists, so the changes must be on disk when the set and remove
    // calls return, not only after destruction.
    ProtectedStorage again(temp.path());
    EXPECT_TRUE(again.hasKey("user_login_account"));
    EXPECT_EQ(again.getStringForKey("user_login_account"), "");
    EXPECT_FALSE(again.hasKey("passWard"));
    EXPECT_EQ(again.getStringForKey("userName"), phone);
    EXPECT_TRUE(capture.errors().empty());
    expectNoSecretLogged(capture);
}

TEST_F(ProtectedStorageTest, FilesHoldNoPlaintextAndOnlyTheOwnerMayReadThem)
{
    // With the mask cleared the system takes no permission bits away, so 0600 has to come from the
    // storage itself. The mask belongs to the whole process and is put back right after.
    const mode_t previous = ::umask(0);
    {
        ProtectedStorage storage(temp.path());
        fill(storage);
    }
    ::umask(previous);
    const fs::path data = temp.path() / ProtectedStorage::kDataFileName;
    const fs::path key = temp.path() / ProtectedStorage::kKeyFileName;
    ASSERT_TRUE(fs::exists(data));
    ASSERT_TRUE(fs::exists(key));
    EXPECT_EQ(modeOf(data), 0600u);
    EXPECT_EQ(modeOf(key), 0600u);
    const std::string sealed = slurp(data);
    expectNoSecretIn(sealed, "the data file");
    // The names of the keys must be unreadable too, not just their values.
    for (const char* name : {"user_login_account", "user_login_pwd", "userName", "passWard"}) {
        EXPECT_EQ(sealed.find(name), std::string::npos) << name;
    }
    EXPECT_EQ(slurp(key).size(), 32u);
    // Covers every entry in the folder, so a temporary file left behind would be searched as well.
    for (const auto& entry : fs::directory_iterator(temp.path())) {
        expectNoSecretIn(slurp(entry.path()), entry.path().string());
    }
}

TEST_F(ProtectedStorageTest, TheKeyMayLiveInAFolderOfItsOwn)
{
    const fs::path keys = temp.path() / "keys";
    {
        // The test creates neither folder; the storage has to make both.
        ProtectedStorage storage(temp.path() / "data", keys);
        fill(storage);
    }
    EXPECT_TRUE(fs::exists(keys / ProtectedStorage::kKeyFileName));
    EXPECT_FALSE(fs::exists(temp.path() / "data" / ProtectedStorage::kKeyFileName));
    EXPECT_EQ(ProtectedStorage(temp.path() / "data", keys).getStringForKey("passWard"), password);
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // Keeps the name as a pointer, so the string passed must outlive the object. A null value
    // unsets the variable.
    ScopedEnv(const char* name, const char* value) : _name(name)
    {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, because the setenv below may invalidate what getenv returned.
            _old = old;
        }
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A variable that was unset before is unset again rather than left empty.
    ~ScopedEnv() { _old ? ::setenv(_name, _old->c_str(), 1) : ::unsetenv(_name); }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST_F(ProtectedStorageTest, TheProgramsKeyFolderIsTheUsersOwnConfigurationFolder)
{
    // These strings must outlive the cases, which hold pointers into them.
    const std::string config = (temp.path() / "config").string();
    const std::string home = (temp.path() / "home").string();
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<fs::path> folder;
    };
    // An absolute XDG_CONFIG_HOME wins. If it is unset or relative, .config under HOME is used,
    // and with neither variable there is no folder and one error is logged.
    for (const Case& c : {Case{config.c_str(), home.c_str(), fs::path(config) / "actionclient"},
                          Case{nullptr, home.c_str(), fs::path(home) / ".config" / "actionclient"},
                          Case{"relative/dir", home.c_str(), fs::path(home) / ".config" / "actionclient"},
                          Case{nullptr, nullptr, std::nullopt}}) {
        SCOPED_TRACE(c.folder ? c.folder->string() : "none");
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        ScopedEnv user("HOME", c.home);
        engine::LogCapture capture;
        const auto folder = ProtectedStorage::userKeyFolder();
        EXPECT_EQ(folder, c.folder);
        if (folder) {
            // The call also creates the folder, open to its owner alone.
            EXPECT_EQ(modeOf(*folder), 0700U);
            EXPECT_TRUE(capture.errors().empty());
        } else {
            EXPECT_EQ(capture.errors().size(), 1U);
        }
    }
}

TEST_F(ProtectedStorageTest, OnlyTheFourCredentialsAreKept)
{
    engine::LogCapture capture;
    ProtectedStorage storage(temp.path());
    EXPECT_FALSE(storage.setStringForKey("lastIp", "127.0.0.1"));
    // The line names the refused key but not the value that was passed with it.
    EXPECT_EQ(capture.errors(),
              std::vector<std::string>{"ProtectedStorage:setStringForKey refused key \"lastIp\": not a credential"});
    EXPECT_FALSE(storage.hasKey("lastIp"));
}

TEST_F(ProtectedStorageTest, ADamagedFileGivesOneErrorLineAndEmptyStorage)
{
    const fs::path data = temp.path() / ProtectedStorage::kDataFileName;
    const fs::path key = temp.path() / ProtectedStorage::kKeyFileName;
    using Damage = std::function<void()>;
    const std::pair<const char*, Damage> damages[] = {
        {"flipped byte",
         [&] {
             std::string bytes = slurp(data);
             // Flips a single bit in the middle of the file and leaves its length unchanged.
             bytes[bytes.size() / 2] ^= 0x40;
             std::ofstream(data, std::ios::binary | std::ios::trunc) << bytes;
         }},
        {"truncated", [&] { fs::resize_file(data, 20); }},
        {"empty", [&] { fs::resize_file(data, 0); }},
        {"not ours", [&] { std::ofstream(data, std::ios::trunc) << "{\"userName\":\"x\"}"; }},
        {"other key",
         [&] {
             // This key has the right length of 32 bytes but is not the one the data was sealed
             // with, so a length check alone would not notice.
             std::ofstream(key, std::ios::binary | std::ios::trunc) << std::string(32, 'k');
         }},
        {"short key", [&] { fs::resize_file(key, 5); }},
        {"key gone", [&] { fs::remove(key); }},
    };
    for (const auto& [name, damage] : damages) {
        // Starts each case from an empty folder, so a renamed file or a key from the previous case
        // can't affect the result.
        fs::remove_all(temp.path());
        fs::create_directories(temp.path());
        {
            ProtectedStorage storage(temp.path());
            fill(storage);
        }
        // Runs after the writing storage is gone and before the next one opens the files.
        damage();
        // Starts after the damage, so the one error counted below comes from opening the storage.
        engine::LogCapture capture;
        ProtectedStorage storage(temp.path());
        EXPECT_EQ(capture.errors().size(), 1u) << name;
        EXPECT_FALSE(storage.hasKey("userName")) << name;
        // The unreadable file is kept under another name rather than deleted, also when the fault
        // lies in the key.
        EXPECT_TRUE(fs::exists(temp.path() / "credentials.dat.damaged")) << name;
        expectNoSecretLogged(capture);
        // The storage that met the damage accepts new values at once, and the next line reads one
        // back through a new instance.
        ASSERT_TRUE(storage.setStringForKey("userName", phone)) << name;
        EXPECT_EQ(ProtectedStorage(temp.path()).getStringForKey("userName"), phone) << name;
    }
}

} // namespace
