/*
 * Holds the accounts, players and login keys in one JSON document and writes it to a file in the
 * background. Public methods lock _mutex, work on the document and call changed(), which marks it
 * dirty and wakes the saver thread. The saver waits a short while, copies the document as text
 * under the lock and writes it with the lock released. Each change raises a generation number, and
 * writeFile() uses it to keep an older text from replacing a newer one. Without an attached file
 * the store works in memory only.
 */
#include "testserver/PlayerStore.h"

#include "testserver/ServerLog.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "native/crypto/Md5.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

namespace testserver {

namespace {

constexpr const char* kFormat = "testserver-state";
// attachFile() refuses a file with another version, so raising this shuts out the state files
// already saved.
constexpr int kFormatVersion = 1;
// Money a new player starts with; the design tables give no starting purse.
constexpr int kStartGold = 1000;
constexpr int kStartDiamonds = 100;
// Weapon kinds of the weapon table: a hero's own weapon and a main weapon.
constexpr int kWeaponOwn = 1;
constexpr int kWeaponMain = 2;

// A new player's mailbox: a gift of tools from the item table, a notice without attachment,
// and coins with two war props.
nlohmann::json starterMails(const ConfigMgr& config)
{
    nlohmann::json tools = nlohmann::json::array();
    nlohmann::json warProps = nlohmann::json::array();
    if (const ConfigTable* items = config.getServerTable("item")) {
        for (const auto& [id, row] : *items) {
            const int type = row.value("type", 0);
            // Takes the first two rows of types 9, 10, 12 or 13, three pieces of the first and one
            // of the second. With rows of types 9, 11, 12 and 13 the gift holds the type 9 and
            // type 12 items, and the type 11 item goes to the war props. Without an item table
            // both lists stay empty.
            if (type >= 9 && type <= 13 && type != 11 && tools.size() < 2) {
                tools.push_back({{"id", id}, {"count", tools.empty() ? 3 : 1}});
            } else if (type == 11 && warProps.empty()) {
                warProps.push_back({{"id", id}, {"count", 2}});
            }
        }
    }
    const auto mail = [](int id, const char* title, const char* text, int gold, nlohmann::json goods) {
        return nlohmann::json{{"id", id},         {"state", 0},   {"type", 0},
                              {"sendTime", 1767225600}, {"title", title}, {"text", text},
                              {"gold", gold},     {"goods", std::move(goods)}};
    };
    // The title list keeps this order, so the highest id is shown first. State 0 makes all three
    // mails count as unread.
    return nlohmann::json::array({mail(3, "新手礼包", "送你几件道具，祝你旗开得胜", 0, tools),
                                  mail(2, "系统公告", "服务器将于每周一清晨维护", 0, nlohmann::json::array()),
                                  mail(1, "欢迎", "欢迎来到游戏", 100, warProps)});
}

// The methods index these sections without testing for them, so a new section has to be added here
// and in isStateFile().
nlohmann::json emptyData()
{
    return {{"format", kFormat},
            {"version", kFormatVersion},
            {"nextActor", 0},
            {"accounts", nlohmann::json::object()},
            {"wechat", nlohmann::json::object()},
            {"players", nlohmann::json::object()},
            {"loginKeys", nlohmann::json::object()}};
}

// Checks the parts the store later reads without a test of its own. Players are only checked as a
// section, not one by one.
bool isStateFile(const nlohmann::json& data)
{
    if (!data.is_object() || data.value("format", "") != kFormat || data.value("version", 0) != kFormatVersion) {
        return false;
    }
    for (const char* key : {"accounts", "wechat", "players", "loginKeys"}) {
        if (!data.contains(key) || !data[key].is_object()) {
            return false;
        }
    }
    // createAccount() reads this number directly, and a negative one would give ids below
    // kFirstActorId.
    if (!data.contains("nextActor") || !data["nextActor"].is_number_integer() || data["nextActor"].get<std::int64_t>() < 0) {
        return false;
    }
    for (const auto& [name, account] : data["accounts"].items()) {
        if (!account.is_object() || !account.contains("actorId") || !account["actorId"].is_number_integer()
            || !account.contains("passwordDigest") || !account["passwordDigest"].is_string()) {
            return false;
        }
    }
    return true;
}

// The value of a start-up row of the init table found by its name.
std::optional<std::int64_t> initValue(const ConfigMgr& config, std::string_view name)
{
    const ConfigTable* table = config.getServerTable("init");
    if (!table) {
        return std::nullopt;
    }
    for (const auto& [id, row] : *table) {
        // The first row with both the name and a value decides; a row of that name without a value
        // is passed over.
        if (row.value("name", "") == name && row.contains("value")) {
            return ConfigMgr::toInt(&row["value"]);
        }
    }
    return std::nullopt;
}

// Reads comma-separated numbers and, unlike initValue(), joins the lists of every row with the
// name. A missing table gives an empty list.
std::vector<std::int64_t> initList(const ConfigMgr& config, std::string_view name)
{
    std::vector<std::int64_t> values;
    const ConfigTable* table = config.getServerTable("init");
    if (!table) {
        return values;
    }
    for (const auto& [id, row] : *table) {
        if (row.value("name", "") != name || !row.contains("value")) {
            continue;
        }
        const std::optional<std::string> text = ConfigMgr::toText(&row["value"]);
        std::stringstream stream(text.value_or(""));
        std::string part;
        while (std::getline(stream, part, ',')) {
            try {
                // A part that does not start with a number, or is too large, throws and is left
                // out: "12,abc,15" gives 12 and 15.
                values.push_back(std::stoll(part));
            } catch (const std::exception&) {
            }
        }
    }
    return values;
}

AccountRecord toRecord(const std::string& account, const nlohmann::json& entry)
{
    return AccountRecord{account, entry.value("passwordDigest", ""), entry.value("actorId", std::int64_t{0}),
                         entry.value("kind", "")};
}

} // namespace

PlayerStore::PlayerStore(const ConfigMgr& config, std::chrono::milliseconds saveDelay)
    : _config(config), _data(emptyData()), _saveDelay(saveDelay)
{
}

PlayerStore::~PlayerStore()
{
    {
        // Setting the flag under the lock keeps the saver from missing the wake-up between its
        // test and its wait.
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    // The thread exists only if something changed while a file was attached. It uses the members,
    // so it has to end before they are destroyed.
    if (_saver.joinable()) {
        _saver.join();
    }
    bool dirty = false;
    {
        const std::lock_guard lock(_mutex);
        dirty = _dirty && _file.has_value();
    }
    // The lock is released by now, because save() takes it again.
    if (dirty) {
        (void)save();
    }
}

// A file that does not exist yet is accepted and written at the first save; the data already in
// memory stays. A file that is refused leaves both the data and the earlier attachment as they
// were.
bool PlayerStore::attachFile(const std::filesystem::path& file)
{
    const std::lock_guard lock(_mutex);
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Parsing without exceptions gives a discarded value for broken or empty text, which
        // isStateFile() refuses because it is not an object.
        nlohmann::json data = nlohmann::json::parse(text.str(), nullptr, false);
        if (!in || !isStateFile(data)) {
            serverError("PlayerStore:attachFile failed: %s is not a state file of this server",
                        file.string().c_str());
            return false;
        }
        _data = std::move(data);
    }
    _file = file;
    return true;
}

// Writes at once in the caller's thread, without waiting for the saver's delay.
bool PlayerStore::save()
{
    std::string text;
    std::uint64_t generation = 0;
    {
        const std::lock_guard lock(_mutex);
        if (!_file) {
            serverError("PlayerStore:save failed: no state file");
            return false;
        }
        // Text, generation and the cleared flag belong together under one lock: a change that
        // comes later sets the flag again and gets a higher generation.
        text = _data.dump(2);
        generation = _generation;
        _dirty = false;
    }
    return writeFile(text, generation);
}

// Must be called without _mutex, which is taken inside while _fileMutex is held. A caller holding
// _mutex could block for good.
bool PlayerStore::writeFile(const std::string& text, std::uint64_t generation)
{
    const std::lock_guard fileLock(_fileMutex);
    // If the saver copied generation 7 and save() wrote generation 8 first, the 7 that arrives
    // late is dropped here and counts as success.
    if (generation < _writtenGeneration) {
        return true; // a newer state is on disk already; an older one must not replace it
    }
    std::filesystem::path file;
    {
        const std::lock_guard lock(_mutex);
        file = *_file;
    }
    std::filesystem::path temporary = file;
    // The text goes to a second file in the same directory, so that a failed write leaves the old
    // state whole and the rename stays within one file system.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text << '\n';
        // Flushing brings a write error to light before the rename, and the end of the block
        // closes the file.
        out.flush();
        if (!out) {
            serverError("PlayerStore:save failed: cannot write %s", temporary.string().c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        serverError("PlayerStore:save failed: cannot replace %s: %s", file.string().c_str(), error.message().c_str());
        return false;
    }
    _writtenGeneration = generation;
    return true;
}

// Every change to _data that should reach the file has to end with this call.
void PlayerStore::changed()
{
    // Called with _mutex held.
    if (!_file) {
        // Changes made before a file is attached are not marked, so they are written with the
        // first change or save() after that.
        return;
    }
    _dirty = true;
    ++_generation;
    // The saver starts with the first change that can be saved. Once the destructor has begun no
    // new thread may start, since nobody would join it.
    if (!_saver.joinable() && !_stopping) {
        _saver = std::thread([this] { saverLoop(); });
    }
    _wake.notify_one();
}

// Holds _mutex except while it waits or writes.
void PlayerStore::saverLoop()
{
    std::unique_lock lock(_mutex);
    for (;;) {
        // The predicate covers spurious wake-ups and a change made while the last write was
        // running, whose notification found nobody waiting.
        _wake.wait(lock, [this] { return _dirty || _stopping; });
        if (_stopping) {
            return; // the destructor writes what is left
        }
        // Gather the changes of a short while into one write.
        _wake.wait_for(lock, _saveDelay, [this] { return _stopping; });
        if (_stopping) {
            return;
        }
        // Changes during the delay do not extend it, because its predicate tests _stopping alone.
        // With a delay of 200 ms, changes at 0, 50 and 120 ms end up in one write at about 200 ms.
        std::string text = _data.dump(2);
        const std::uint64_t generation = _generation;
        _dirty = false;
        // Writing without the lock keeps requests from waiting for the disk.
        lock.unlock();
        (void)writeFile(text, generation);
        lock.lock();
    }
}

// The caller must hold _mutex for as long as it uses the pointer, which leads into _data.
const nlohmann::json* PlayerStore::accountLocked(std::string_view account) const
{
    const nlohmann::json& accounts = _data["accounts"];
    const auto found = accounts.find(std::string(account));
    return found == accounts.end() ? nullptr : &*found;
}

std::optional<AccountRecord> PlayerStore::findAccount(std::string_view account) const
{
    const std::lock_guard lock(_mutex);
    const nlohmann::json* entry = accountLocked(account);
    if (!entry) {
        return std::nullopt;
    }
    return toRecord(std::string(account), *entry);
}

// Looks up and inserts under one lock, so two requests for the same name cannot both succeed; the
// second gets nothing.
std::optional<AccountRecord> PlayerStore::createAccount(std::string_view account, std::string_view passwordDigest,
                                                        std::string_view kind)
{
    const std::lock_guard lock(_mutex);
    if (accountLocked(account)) {
        return std::nullopt;
    }
    // The counter only goes up, so actor ids are not reused: the first account gets kFirstActorId
    // + 0, the next kFirstActorId + 1.
    const std::int64_t index = _data["nextActor"].get<std::int64_t>();
    const std::int64_t actorId = kFirstActorId + index;
    _data["nextActor"] = index + 1;
    _data["accounts"][std::string(account)] = {
        {"passwordDigest", passwordDigest}, {"actorId", actorId}, {"kind", kind}};
    // The player is created along with the account, so a new account's actor id can be looked up
    // with player() at once.
    _data["players"][std::to_string(actorId)] = newPlayer(actorId);
    changed();
    return AccountRecord{std::string(account), std::string(passwordDigest), actorId, std::string(kind)};
}

WeChatAccount PlayerStore::weChatAccount(std::string_view code)
{
    // Account and password follow from the code alone, so a saved store and a fresh one agree.
    const std::string account = "wx" + native::getStringMd5("wechat-account:" + std::string(code)).substr(0, 16);
    // The password is returned to the caller, while the account below keeps its digest, which
    // onLogin() compares with what the client sends.
    const std::string password = native::getStringMd5("wechat-password:" + std::string(code)).substr(0, 12);
    {
        // The lock ends with this block because findAccount() and createAccount() take it
        // themselves.
        const std::lock_guard lock(_mutex);
        _data["wechat"][std::string(code)] = account;
    }
    if (!findAccount(account)) {
        (void)createAccount(account, native::getStringMd5(password), "wechat");
    } else {
        // createAccount() already reports its change; for a known account the code entry above
        // still has to be reported.
        const std::lock_guard lock(_mutex);
        changed();
    }
    return WeChatAccount{account, password};
}

// Keeps one key an actor. Issuing another replaces it, so a key from an earlier login is no longer
// accepted.
std::string PlayerStore::issueLoginKey(std::int64_t actorId)
{
    const std::lock_guard lock(_mutex);
    nlohmann::json& entry = _data["loginKeys"][std::to_string(actorId)];
    // The count goes into the hashed text, so each issue hashes a different one: an actor's third
    // key comes from "login-key:", its id and ":3". A new actor's entry is null, which starts the
    // count at 1.
    const std::int64_t count = (entry.is_object() ? entry.value("count", std::int64_t{0}) : 0) + 1;
    const std::string key = native::getStringMd5("login-key:" + std::to_string(actorId) + ":" + std::to_string(count));
    entry = {{"count", count}, {"key", key}};
    changed();
    return key;
}

// Accepts a key once. Test and change happen under one lock, so two logins with the same key
// cannot both pass.
bool PlayerStore::takeLoginKey(std::int64_t actorId, std::string_view key)
{
    const std::lock_guard lock(_mutex);
    nlohmann::json& keys = _data["loginKeys"];
    const auto entry = keys.find(std::to_string(actorId));
    if (key.empty() || entry == keys.end() || !entry->is_object() || entry->value("key", "") != key) {
        return false;
    }
    (*entry)["key"] = "";
    // Only the key was overwritten; the count stays, so the next key issued is a new one.
    changed();
    return true;
}

// Gives a copy, so changes to it take effect only through setPlayer().
std::optional<nlohmann::json> PlayerStore::player(std::int64_t actorId) const
{
    const std::lock_guard lock(_mutex);
    const nlohmann::json& players = _data["players"];
    const auto found = players.find(std::to_string(actorId));
    if (found == players.end()) {
        return std::nullopt;
    }
    return *found;
}

// Replaces the whole state, so the caller has to start from a current copy or it undoes what was
// stored in between.
void PlayerStore::setPlayer(std::int64_t actorId, nlohmann::json state)
{
    const std::lock_guard lock(_mutex);
    nlohmann::json& players = _data["players"];
    const auto found = players.find(std::to_string(actorId));
    if (found == players.end()) {
        // An unknown actor is ignored; players come into being in createAccount() alone.
        return;
    }
    *found = std::move(state);
    changed();
}

// Runs under the lock createAccount() holds and must not take it again; it reads only the
// configuration.
nlohmann::json PlayerStore::newPlayer(std::int64_t actorId) const
{
    const std::int64_t power = initValue(_config, "energy_limit").value_or(0);
    // Only heroes both halves of the hero table know: the client cannot show any other.
    std::vector<std::int64_t> heroes;
    const ConfigTable* clientHeroes = _config.getClientTable("unit_hero");
    const ConfigTable* serverHeroes = _config.getServerTable("unit_hero");
    for (const std::int64_t hero : initList(_config, "ini_hero_select")) {
        if (clientHeroes && serverHeroes && clientHeroes->contains(hero) && serverHeroes->contains(hero)) {
            heroes.push_back(hero);
        } else {
            serverInfo("PlayerStore: starting hero %lld is not in the hero table; left out",
                       static_cast<long long>(hero));
        }
    }
    // Falls back to the first hero of the server table when no listed hero passed. Without a
    // client table none can pass above, yet this fallback still applies. With no hero at all the
    // list stays empty and currentHero becomes 0.
    if (heroes.empty() && serverHeroes && !serverHeroes->empty()
        && (!clientHeroes || clientHeroes->contains(serverHeroes->begin()->first))) {
        heroes.push_back(serverHeroes->begin()->first);
    }

    // The first hero's own weapon (a weapon of kind 1) and the first main weapon (kind 2), which
    // is worn in the main-weapon slot.
    nlohmann::json weapons = nlohmann::json::array();
    nlohmann::json worn = nlohmann::json::object();
    if (const ConfigTable* table = _config.getServerTable("item_weapon"); table && !table->empty()) {
        std::optional<std::int64_t> own;
        if (serverHeroes && !heroes.empty() && serverHeroes->contains(heroes.front())) {
            const std::int64_t id = serverHeroes->at(heroes.front()).value("weapon_default", std::int64_t{0});
            // The hero's default weapon counts only if the weapon table has it; otherwise the loop
            // below takes the first weapon of kind 1.
            if (table->contains(id)) {
                own = id;
            }
        }
        std::optional<std::int64_t> main;
        for (const auto& [id, row] : *table) {
            if (!own && row.value("type", 0) == kWeaponOwn) {
                own = id;
            }
            if (!main && row.value("type", 0) == kWeaponMain) {
                main = id;
            }
        }
        for (const std::optional<std::int64_t>& id : {own, main}) {
            if (id) {
                // Uids start at 1 and follow the order of adding: with both weapons found, the own
                // weapon gets 1 and the main weapon 2, and worn["0"] is 2. If only the main weapon
                // is found it gets 1.
                const std::int64_t uid = static_cast<std::int64_t>(weapons.size()) + 1;
                weapons.push_back({{"id", *id}, {"level", table->at(*id).value("level_default", 1)}, {"uid", uid}});
                if (id == main) {
                    worn["0"] = uid;
                }
            }
        }
    }
    // Every chapter of the main line, in table order; the first one is open at its first battle.
    nlohmann::json chapters = nlohmann::json::array();
    if (const ConfigTable* table = _config.getServerTable("stage")) {
        for (const auto& [id, row] : *table) {
            // The default of -1 keeps a row without a type from passing as type 0.
            if (row.value("type", -1) == 0) {
                chapters.push_back({{"id", id}, {"subStage", row.value("start_battle", 0)}, {"stars", 0}, {"chests", 0}});
            }
        }
    }
    // Other services read these names from the state, so renaming one also breaks the players
    // already saved. With two weapons nextUid is 3, the first uid not in use.
    return {{"actorId", actorId},
            {"name", "player" + std::to_string(actorId - kFirstActorId + 1)},
            {"level", 1},
            {"exp", 0},
            {"gold", kStartGold},
            {"diamonds", kStartDiamonds},
            {"power", power},
            {"heroes", heroes},
            {"currentHero", heroes.empty() ? 0 : heroes.front()},
            {"weapons", weapons},
            {"worn", worn},
            {"nextUid", static_cast<std::int64_t>(weapons.size()) + 1},
            {"equips", nlohmann::json::array()},
            {"bag", nlohmann::json::array()},
            {"chapters", chapters},
            {"openChapter", 0},
            {"chapterProgress", 0},
            {"guide", {{"novice", 0}, {"equip", 0}, {"chest", 0}}},
            {"mails", starterMails(_config)},
            {"sign", {{"day", 0}, {"bits", 0}}}};
}

// A full copy made under the lock, so the sections agree with each other.
nlohmann::json PlayerStore::snapshot() const
{
    const std::lock_guard lock(_mutex);
    return _data;
}

} // namespace testserver
