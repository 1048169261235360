#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace native {

// The platform's protected key-value storage for the login credentials. The values live in one
// file encrypted with libsodium's secretbox (XSalsa20-Poly1305) under a random key kept in a
// separate file; both files are readable by their owner only (0600). Every change is written at
// once. Values never reach a log line. A damaged file is moved aside with one error line and the
// storage starts empty.
class ProtectedStorage {
public:
    static constexpr const char* kDataFileName = "credentials.dat";
    static constexpr const char* kKeyFileName = "credentials.key";

    // The data file in dataFolder; the key file in keyFolder (dataFolder when empty).
    explicit ProtectedStorage(std::filesystem::path dataFolder, std::filesystem::path keyFolder = {});
    ~ProtectedStorage();
    ProtectedStorage(const ProtectedStorage&) = delete;
    ProtectedStorage& operator=(const ProtectedStorage&) = delete;

    // The program-wide storage: its data file in the writable folder of engine::FileUtils'
    // instance at first use, its key in userKeyFolder(), so a copy of the data folder alone
    // does not open it.
    static ProtectedStorage& getInstance();
    // The user's own configuration folder for the key ($XDG_CONFIG_HOME/actionclient, else
    // $HOME/.config/actionclient), created owner-only (0700); nothing, with one error line,
    // when neither variable names an absolute folder or it cannot be made.
    static std::optional<std::filesystem::path> userKeyFolder();
    static constexpr const char* kKeyFolderName = "actionclient";

    // The four credentials: "user_login_account", "user_login_pwd", "userName", "passWard".
    static bool isKnownKey(std::string_view key);

    // The stored value, "" when absent.
    std::string getStringForKey(std::string_view key) const;
    bool hasKey(std::string_view key) const;
    [[nodiscard]] bool setStringForKey(std::string_view key, std::string_view value);
    [[nodiscard]] bool removeKey(std::string_view key);

    const std::filesystem::path& dataFile() const { return _dataFile; }
    const std::filesystem::path& keyFile() const { return _keyFile; }

    // The values sealed in a data file's bytes, or nothing when they do not open with the key.
    static std::optional<std::map<std::string, std::string>> unseal(const std::vector<unsigned char>& sealed,
                                                                    const std::vector<unsigned char>& key);

private:
    enum class KeyState { Ready, Missing, Damaged };
    void load();
    KeyState readKey();
    bool makeKey();
    bool save(const std::map<std::string, std::string>& values);
    void wipe();

    std::filesystem::path _dataFile;
    std::filesystem::path _keyFile;
    std::vector<unsigned char> _key;
    std::map<std::string, std::string> _values;
};

} // namespace native
