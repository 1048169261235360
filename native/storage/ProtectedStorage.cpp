#include "native/storage/ProtectedStorage.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SafePath.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace native {
namespace fs = std::filesystem;

namespace {

constexpr std::array<unsigned char, 4> kMagic{'P', 'S', 'v', '1'};
constexpr std::size_t kHeaderSize = kMagic.size() + crypto_secretbox_NONCEBYTES;
constexpr const char* kKnownKeys[] = {"user_login_account", "user_login_pwd", "userName", "passWard"};

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::optional<std::vector<unsigned char>> readFile(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::vector<unsigned char> bytes;
    unsigned char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof(buffer));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    ::close(fd);
    return bytes;
}

// Writes through a 0600 temporary file renamed over the target.
bool writePrivateFile(const fs::path& file, const unsigned char* data, std::size_t size)
{
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    fs::path temporary = file;
    temporary += ".new";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    bool written = ::fchmod(fd, 0600) == 0;
    while (written && size > 0) {
        const ssize_t count = ::write(fd, data, size);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            written = false;
            break;
        }
        data += count;
        size -= static_cast<std::size_t>(count);
    }
    written = written && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

ProtectedStorage::ProtectedStorage(fs::path dataFolder, fs::path keyFolder)
    : _dataFile(dataFolder / kDataFileName), _keyFile((keyFolder.empty() ? dataFolder : keyFolder) / kKeyFileName)
{
    load();
}

ProtectedStorage::~ProtectedStorage() { wipe(); }

ProtectedStorage& ProtectedStorage::getInstance()
{
    static ProtectedStorage instance = [] {
        const fs::path data = engine::FileUtils::getInstance().getWritablePath();
        const auto keys = userKeyFolder();
        if (!keys) {
            engine::logError("ProtectedStorage:getInstance keeps its key beside the data: no configuration folder");
        }
        return ProtectedStorage(data, keys.value_or(data));
    }();
    return instance;
}

std::optional<fs::path> ProtectedStorage::userKeyFolder()
{
    fs::path base;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (config != nullptr && fs::path(config).is_absolute()) {
        base = config;
    } else if (home != nullptr && fs::path(home).is_absolute()) {
        base = fs::path(home) / ".config";
    } else {
        engine::logError("ProtectedStorage:userKeyFolder neither XDG_CONFIG_HOME nor HOME names an absolute folder");
        return std::nullopt;
    }
    const fs::path folder = base / kKeyFolderName;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || ::chmod(folder.c_str(), 0700) != 0) {
        engine::logError("ProtectedStorage:userKeyFolder cannot make \"%s\" owner-only", folder.c_str());
        return std::nullopt;
    }
    return folder;
}

void ProtectedStorage::wipe()
{
    for (auto& [key, value] : _values) {
        sodium_memzero(value.data(), value.size());
    }
    _values.clear();
    if (!_key.empty()) {
        sodium_memzero(_key.data(), _key.size());
    }
}

bool ProtectedStorage::isKnownKey(std::string_view key)
{
    for (const char* known : kKnownKeys) {
        if (key == known) {
            return true;
        }
    }
    return false;
}

ProtectedStorage::KeyState ProtectedStorage::readKey()
{
    if (!_key.empty()) {
        return KeyState::Ready;
    }
    auto bytes = readFile(_keyFile);
    if (!bytes) {
        return KeyState::Missing;
    }
    if (bytes->size() != crypto_secretbox_KEYBYTES) {
        sodium_memzero(bytes->data(), bytes->size());
        return KeyState::Damaged;
    }
    struct stat info {};
    if (::stat(_keyFile.c_str(), &info) == 0 && (info.st_mode & 0077) != 0) {
        ::chmod(_keyFile.c_str(), 0600); // someone widened it; only the owner may read a key
    }
    _key = std::move(*bytes);
    return KeyState::Ready;
}

bool ProtectedStorage::makeKey()
{
    std::vector<unsigned char> key(crypto_secretbox_KEYBYTES);
    crypto_secretbox_keygen(key.data());
    if (!writePrivateFile(_keyFile, key.data(), key.size())) {
        sodium_memzero(key.data(), key.size());
        engine::logError("ProtectedStorage:makeKey cannot write key file \"%s\": %s", _keyFile.c_str(),
                         std::strerror(errno));
        return false;
    }
    _key = std::move(key);
    return true;
}

std::optional<std::map<std::string, std::string>> ProtectedStorage::unseal(const std::vector<unsigned char>& sealed,
                                                                           const std::vector<unsigned char>& key)
{
    if (!sodiumReady() || key.size() != crypto_secretbox_KEYBYTES ||
        sealed.size() < kHeaderSize + crypto_secretbox_MACBYTES ||
        !std::equal(kMagic.begin(), kMagic.end(), sealed.begin())) {
        return std::nullopt;
    }
    const unsigned char* nonce = sealed.data() + kMagic.size();
    const unsigned char* box = sealed.data() + kHeaderSize;
    const std::size_t boxSize = sealed.size() - kHeaderSize;
    std::string plain(boxSize - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box, boxSize, nonce, key.data()) !=
        0) {
        return std::nullopt;
    }
    auto parsed = nlohmann::json::parse(plain, nullptr, false);
    sodium_memzero(plain.data(), plain.size());
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (auto& [name, value] : parsed.items()) {
        if (!value.is_string()) {
            return std::nullopt;
        }
        values[name] = value.get<std::string>();
        auto& text = value.get_ref<std::string&>();
        sodium_memzero(text.data(), text.size());
    }
    return values;
}

void ProtectedStorage::load()
{
    std::error_code error;
    if (!sodiumReady()) {
        engine::logError("ProtectedStorage:load the crypto library cannot start");
        return;
    }
    if (!fs::exists(_dataFile, error)) {
        return;
    }
    const auto sealed = readFile(_dataFile);
    const KeyState keyState = readKey();
    const char* reason = "it is damaged or was sealed with another key";
    if (keyState == KeyState::Ready && sealed) {
        if (auto values = unseal(*sealed, _key)) {
            _values = std::move(*values);
            return;
        }
    } else if (keyState == KeyState::Missing) {
        reason = "its key file is missing";
    } else if (keyState == KeyState::Damaged) {
        reason = "its key file is damaged";
        fs::rename(_keyFile, engine::asideName(_keyFile), error);
    } else {
        reason = "it cannot be read";
    }
    const fs::path aside = engine::asideName(_dataFile);
    fs::rename(_dataFile, aside, error);
    engine::logError("ProtectedStorage:load credentials file \"%s\" cannot be opened (%s); kept as \"%s\", "
                     "starting with no stored credentials",
                     _dataFile.c_str(), reason, error ? "(not moved)" : aside.c_str());
}

bool ProtectedStorage::save(const std::map<std::string, std::string>& values)
{
    if (!sodiumReady()) {
        engine::logError("ProtectedStorage:save the crypto library cannot start");
        return false;
    }
    switch (readKey()) {
    case KeyState::Ready: break;
    case KeyState::Damaged: {
        std::error_code error;
        fs::rename(_keyFile, engine::asideName(_keyFile), error);
        engine::logError("ProtectedStorage:save key file \"%s\" is damaged; a new key seals the credentials",
                         _keyFile.c_str());
        [[fallthrough]];
    }
    case KeyState::Missing:
        if (!makeKey()) {
            return false;
        }
        break;
    }
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [name, value] : values) {
        object[name] = value;
    }
    std::string plain = object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    for (auto& [name, value] : object.items()) {
        auto& text = value.get_ref<std::string&>();
        sodium_memzero(text.data(), text.size());
    }
    std::vector<unsigned char> sealed(kHeaderSize + crypto_secretbox_MACBYTES + plain.size());
    std::copy(kMagic.begin(), kMagic.end(), sealed.begin());
    unsigned char* nonce = sealed.data() + kMagic.size();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + kHeaderSize, reinterpret_cast<const unsigned char*>(plain.data()),
                          plain.size(), nonce, _key.data());
    sodium_memzero(plain.data(), plain.size());
    if (!writePrivateFile(_dataFile, sealed.data(), sealed.size())) {
        engine::logError("ProtectedStorage:save cannot write credentials file \"%s\": %s", _dataFile.c_str(),
                         std::strerror(errno));
        return false;
    }
    return true;
}

std::string ProtectedStorage::getStringForKey(std::string_view key) const
{
    const auto found = _values.find(std::string(key));
    return found == _values.end() ? std::string() : found->second;
}

bool ProtectedStorage::hasKey(std::string_view key) const { return _values.count(std::string(key)) > 0; }

bool ProtectedStorage::setStringForKey(std::string_view key, std::string_view value)
{
    if (!isKnownKey(key)) {
        engine::logError("ProtectedStorage:setStringForKey refused key \"%s\": not a credential",
                         std::string(key).c_str());
        return false;
    }
    auto values = _values;
    values[std::string(key)] = std::string(value);
    const bool saved = save(values);
    if (saved) {
        _values.swap(values);
    }
    for (auto& [name, text] : values) {
        sodium_memzero(text.data(), text.size());
    }
    return saved;
}

bool ProtectedStorage::removeKey(std::string_view key)
{
    const auto found = _values.find(std::string(key));
    if (found == _values.end()) {
        return true;
    }
    auto values = _values;
    values.erase(std::string(key));
    if (!save(values)) {
        return false;
    }
    sodium_memzero(found->second.data(), found->second.size());
    _values.swap(values);
    return true;
}

} // namespace native
