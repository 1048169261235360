// Checks the shipped rule modules against the shared ids: every module loads, every name and
// record type resolves, variable parts are declared and counted, and the layouts that the
// protocol fixes are the ones shipped.

#include "app/NetMgr/shareDefine.h"
#include "engine/base/Log.h"
#include "native/codec/MsgCodec.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One field of a rule. The type is either a word from kTypeWords or the name of another rule,
// whose fields are then nested in place.
struct Entry {
    std::string type;
    // How often the type repeats on the wire; for stchar this is the width of the text in bytes. 0
    // marks a variable part, whose length is known only from the message.
    std::uint64_t count = 0;
    std::string key;
};

// One named table of a module after readModule has checked it. The order of entries is the order
// on the wire, so positions in the vector can be compared to see which field comes first.
struct Rule {
    std::string module;
    // Stays empty when the table has no base_class.
    std::string baseClass;
    std::string proto;
    std::vector<Entry> entries;
    // The table as it was read. Two modules that carry the same rule are compared by it, so a
    // difference in members that are not parsed here is found as well.
    nlohmann::json raw;
};

// Every type that is not in this set is taken for the name of a record. The width table in
// fixedSize has to list the same nine words: one that is missing there would be looked up as a
// rule and give no size. std::less<> allows lookups by string_view.
const std::set<std::string, std::less<>> kTypeWords = {"uchar", "ushort", "sshort", "slong",  "ulong",
                                                       "uint",  "sint64", "uint64", "stchar"};

std::filesystem::path srcPath(std::string_view relative) {
    return std::filesystem::path(PROJECT_SRC_DIR) / std::string(relative);
}

// Builds the file name as module plus extension, the same way as the test that compares the list
// with the directory.
std::filesystem::path modulePath(const ProtoFile& file) {
    std::string name(file.module);
    name += PROTO_PATH::PROTO_MODULE_EXT;
    return srcPath(PROTO_PATH::OUTPUT_PATH) / name;
}

// An unreadable file and a text that is not JSON both give nullopt, so the caller cannot tell them
// apart and reports them with the same message.
std::optional<nlohmann::json> loadJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The false turns off the parser's exceptions. Bad input then gives a discarded value, which
    // has to be checked for before the result is used.
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        return std::nullopt;
    }
    return json;
}

// Reads one module; an empty string when it is well formed, else what is wrong.
std::string readModule(const ProtoFile& file, std::map<std::string, Rule>& rules) {
    const auto json = loadJson(modulePath(file));
    if (!json || !json->is_object()) {
        return "not a JSON object";
    }
    for (const auto& [name, table] : json->items()) {
        // contains comes before each operator[], since reading a missing key of a const JSON
        // object is undefined. The type checks matter as well: the implicit conversions to
        // std::string further down throw on any other type.
        if (!table.is_object() || !table.contains("proto") || !table["proto"].is_string() ||
            !table.contains("entries") || !table["entries"].is_array()) {
            return name + ": needs a text proto and a list entries";
        }
        Rule rule{std::string(file.module), "", table["proto"], {}, table};
        if (table.contains("base_class")) {
            if (!table["base_class"].is_string()) {
                return name + ": base_class is not a text";
            }
            rule.baseClass = table["base_class"];
        }
        // Collects the proto text that the entries would give, to be compared with the shipped one
        // after the loop.
        std::string text;
        std::set<std::string> keys;
        for (const auto& entry : table["entries"]) {
            // is_number_unsigned turns away negative and fractional counts. 0 passes, because it
            // marks a variable part.
            if (!entry.is_object() || !entry.contains("@TYPE") || !entry["@TYPE"].is_string() ||
                !entry.contains("@COUNT") || !entry["@COUNT"].is_number_unsigned() || !entry.contains("@KEY") ||
                !entry["@KEY"].is_string()) {
                return name + ": malformed entry " + entry.dump();
            }
            Entry e{entry["@TYPE"], entry["@COUNT"], entry["@KEY"]};
            if (e.type.empty() || e.key.empty()) {
                return name + ": empty type or key";
            }
            // The tests look fields up by their exact lower-case key, so one capital letter would
            // hide a field from them. The cast is needed because std::isupper is undefined for
            // negative char values.
            for (const char c : e.key) {
                if (std::isupper(static_cast<unsigned char>(c))) {
                    return name + ": key not in lower case: " + e.key;
                }
            }
            // insert reports false for a key that is already there. Messages are read by key, so
            // two fields of one name could not be told apart.
            if (!keys.insert(e.key).second) {
                return name + ": key twice: " + e.key;
            }
            // Each field ends in a comma and a blank, the last one too. The two fields of GS_Tips
            // give "uchar,1,bttype, stchar,128,szdes, ". This must run before e is moved from
            // below.
            text += e.type + "," + std::to_string(e.count) + "," + e.key + ", ";
            rule.entries.push_back(std::move(e));
        }
        // The module holds the layout twice, as text and as a list. The codec is fed the text
        // while the tests walk the list, so any difference would have them check something else
        // than what is used.
        if (text != rule.proto) {
            return name + ": proto differs from its entries";
        }
        rules[name] = std::move(rule);
    }
    return {};
}

// Loads all modules once and lets every test read them through rule, entry and fixedSize. The
// tests share this state, so none of them may change it.
class MessageCatalogue : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. Problems are collected and not asserted here,
    // so that one bad module does not hide the next; the first test prints the whole list.
    static void SetUpTestSuite() {
        _rules = new std::map<std::string, Rule>();
        _loadErrors = new std::vector<std::string>();
        for (const ProtoFile& file : PROTO_PATH::FILE) {
            // Each module fills a map of its own. readModule may already have stored some rules
            // when it meets an error, and this way they are dropped with the map.
            std::map<std::string, Rule> moduleRules;
            const std::string error = readModule(file, moduleRules);
            if (!error.empty()) {
                _loadErrors->push_back(std::string(file.module) + ": " + error);
                // A module with an error adds no rule at all. Tests that need one of its rules
                // then fail as well, so the load errors are the ones to look at first.
                continue;
            }
            for (auto& [name, rule] : moduleRules) {
                const auto known = _rules->find(name);
                // The same rule may stand in several modules as long as the tables are equal. When
                // they differ the error names both modules, and the later one still replaces the
                // earlier.
                if (known != _rules->end() && known->second.raw != rule.raw) {
                    _loadErrors->push_back(name + " differs between " + known->second.module + " and " + rule.module);
                }
                (*_rules)[name] = std::move(rule);
            }
        }
    }
    // Pointers obtained from rule and entry lead into this map and end here.
    static void TearDownTestSuite() {
        delete _rules;
        delete _loadErrors;
    }

    // Gives nullptr for an unknown name. The pointer goes straight into the map, whose nodes stay
    // where they are, so it can be kept for the length of a test.
    static const Rule* rule(std::string_view name) {
        const auto found = _rules->find(std::string(name));
        return found == _rules->end() ? nullptr : &found->second;
    }

    // Finds a field by its exact key. index is optional and is written on a hit only, so callers
    // must not rely on it after a nullptr.
    static const Entry* entry(const Rule& r, std::string_view key, std::size_t* index = nullptr) {
        for (std::size_t i = 0; i < r.entries.size(); ++i) {
            if (r.entries[i].key == key) {
                if (index) {
                    *index = i;
                }
                return &r.entries[i];
            }
        }
        return nullptr;
    }

    // Wire size by the codec's widths; nothing for a rule with a variable part, unless its
    // variable parts are to be left out.
    static std::optional<std::size_t> fixedSize(const std::string& name, bool skipVariable = false, int depth = 0) {
        // Widths in bytes on the wire. uint, slong and ulong are all 4, whatever long is on the
        // platform.
        static const std::map<std::string, std::size_t, std::less<>> widths = {
            {"uchar", 1}, {"ushort", 2}, {"sshort", 2}, {"slong", 4},  {"ulong", 4},
            {"uint", 4},  {"sint64", 8}, {"uint64", 8}, {"stchar", 1},
        };
        const Rule* r = rule(name);
        // The depth limit ends the recursion for a record that contains itself, directly or
        // through others. Such a record, like an unknown name, has no size.
        if (!r || depth > 16) {
            return std::nullopt;
        }
        std::size_t size = 0;
        for (const Entry& e : r->entries) {
            // With skipVariable the part counts as 0 bytes and the rest is still summed; without
            // it the whole rule has no fixed size.
            if (e.count == 0) {
                if (skipVariable) {
                    continue;
                }
                return std::nullopt;
            }
            std::optional<std::size_t> width;
            if (const auto w = widths.find(e.type); w != widths.end()) {
                width = w->second;
            } else {
                // Passes false on purpose: skipVariable covers the variable parts of the outermost
                // rule. A nested record that has one makes the whole size unknown, because its
                // repeats would not be equally long.
                width = fixedSize(e.type, false, depth + 1);
            }
            if (!width) {
                return std::nullopt;
            }
            // The hero list as an example: sWeaponInfo takes 4 + 4 + 4 + 8 = 20 bytes, sHeroInfo
            // 22 + 8 * 20 = 182, and the message 6 + 32 * 182 = 5830.
            size += *width * e.count;
        }
        return size;
    }

    // Static because SetUpTestSuite is static and fills them before a fixture object exists.
    static std::map<std::string, Rule>* _rules;
    static std::vector<std::string>* _loadErrors;
};

std::map<std::string, Rule>* MessageCatalogue::_rules = nullptr;
std::vector<std::string>* MessageCatalogue::_loadErrors = nullptr;

// stchar is the one type word that is no number, so a text field cannot serve as a count or a
// size.
bool isIntegerType(std::string_view type) { return kTypeWords.contains(type) && type != "stchar"; }

} // namespace

TEST_F(MessageCatalogue, EveryModuleOfTheListLoads) {
    EXPECT_TRUE(_loadErrors->empty()) << ::testing::PrintToString(*_loadErrors);
    // Several tests loop over the rules and would pass with nothing checked if the catalogue came
    // up empty. This lower bound catches that.
    EXPECT_GT(_rules->size(), 100u);
}

TEST_F(MessageCatalogue, TheListNamesEveryHeaderAndModuleOnce) {
    std::set<std::string> headers;
    std::set<std::string> modules;
    for (const ProtoFile& file : PROTO_PATH::FILE) {
        // insert gives false in second when the name is already in the set, which is how a double
        // entry in the list is found.
        EXPECT_TRUE(headers.insert(std::string(file.header)).second) << file.header;
        EXPECT_TRUE(modules.insert(std::string(file.module) + std::string(PROTO_PATH::PROTO_MODULE_EXT)).second)
            << file.module;
    }
    // The comparison of whole sets works both ways: a file that the list does not name fails, and
    // so does a listed file that is not there. Any stray file or subdirectory in these two
    // directories fails it too.
    std::set<std::string> headersOnDisk;
    for (const auto& item : std::filesystem::directory_iterator(srcPath(PROTO_PATH::INPUT_PATH))) {
        headersOnDisk.insert(item.path().filename().string());
    }
    std::set<std::string> modulesOnDisk;
    for (const auto& item : std::filesystem::directory_iterator(srcPath(PROTO_PATH::OUTPUT_PATH))) {
        modulesOnDisk.insert(item.path().filename().string());
    }
    EXPECT_EQ(headers, headersOnDisk);
    EXPECT_EQ(modules, modulesOnDisk);
}

TEST_F(MessageCatalogue, EveryFieldTypeIsATypeWordOrARecordWithFields) {
    for (const auto& [name, r] : *_rules) {
        for (const Entry& e : r.entries) {
            // Needs no lookup, since a type word is not a rule.
            if (kTypeWords.contains(e.type)) {
                continue;
            }
            const Rule* record = rule(e.type);
            ASSERT_NE(record, nullptr) << name << "." << e.key << " names the unknown record " << e.type;
            // As a message a rule may be empty, GS_TaskFinishAll for one, but as a field it would
            // take no bytes. One level is enough here: the record is itself a rule, so the outer
            // loop gets to its fields in turn.
            EXPECT_FALSE(record->entries.empty()) << name << "." << e.key << " names the empty record " << e.type;
        }
    }
}

TEST_F(MessageCatalogue, EveryBoundMessageHasARuleAndItsOwnIds) {
    std::set<std::string_view> names;
    // Sub ids repeat under different main ids, and main ids under different roots, so only the
    // three together must be unique.
    std::set<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> triples;
    for (const MsgBinding& binding : MSG_BINDINGS) {
        EXPECT_NE(rule(binding.name), nullptr) << binding.name;
        EXPECT_TRUE(names.insert(binding.name).second) << binding.name << " bound twice";
        EXPECT_TRUE(triples.emplace(binding.root, binding.main, binding.sub).second)
            << binding.name << " shares its ids (" << binding.root << ", " << binding.main << ", " << binding.sub
            << ")";
        // Main and sub ids must fit into 16 bits; 65535 is the highest value that passes.
        EXPECT_LT(binding.main, 65536u);
        EXPECT_LT(binding.sub, 65536u);
        // Compares addresses: the lookup has to return this very row of the table, not an equal
        // one. The next line checks the way back from the ids to the name.
        EXPECT_EQ(findMsgBinding(binding.name), &binding);
        EXPECT_EQ(findMsgName(binding.root, binding.main, binding.sub), binding.name);
    }
    // The misses: a name without ids gives a null pointer, and ids without a message give an empty
    // name.
    EXPECT_EQ(findMsgBinding("GS_ReqStageReward"), nullptr);
    EXPECT_EQ(findMsgName(CMD_ROOT::CMDROOT_PLAZA_MSG, GS_PLAZA_MSGID::GS_PLAZA_MSGID_CHAT, 1), "");
}

TEST_F(MessageCatalogue, IdsTheProtocolFixes) {
    // Uses EXPECT because the ASSERT macros return without a value and do not compile in a
    // function that returns one. For an unknown name the ids are all 0, so the comparison that
    // follows fails as well and nothing is dereferenced.
    const auto ids = [](std::string_view name) {
        const MsgBinding* b = findMsgBinding(name);
        EXPECT_NE(b, nullptr) << name;
        return b ? std::array<std::uint32_t, 3>{b->root, b->main, b->sub} : std::array<std::uint32_t, 3>{};
    };
    using A = std::array<std::uint32_t, 3>;
    // The outer parentheses keep the preprocessor from splitting the braces at their commas.
    EXPECT_EQ(ids("CLogin_Login"), (A{1, 0, 1}));
    EXPECT_EQ(ids("CLogin_Regedit"), (A{1, 0, 2}));
    EXPECT_EQ(ids("SLogin_Login"), (A{1, 0, 3}));
    EXPECT_EQ(ids("SLogin_Regedit"), (A{1, 0, 4}));
    EXPECT_EQ(ids("SLogin_Tips"), (A{1, 0, 5}));
    EXPECT_EQ(ids("SLogin_GetVerification"), (A{1, 0, 6}));
    EXPECT_EQ(ids("SLogin_LoginError"), (A{1, 0, 9}));
    EXPECT_EQ(ids("GS_Login"), (A{2, 6, 0}));
    // From here on just the main id is held, so the sub ids of these messages can change without
    // failing this test.
    EXPECT_EQ(ids("GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS")[1], 16u);
    EXPECT_EQ(ids("GS_ContainerInfo")[1], 9u);
    EXPECT_EQ(ids("GS_REQ_C2S_ENTER_STAGE")[1], 19u);
    EXPECT_EQ(ids("GS_NOR_S2C_INIT_COMPALTE")[1], 25u);
}

TEST_F(MessageCatalogue, SubIdsThatOnlySinksUseStandApart) {
    // Gathers the sub ids bound under the two main ids, both below the plaza root. Sub ids are
    // unique only within their main id, which is why the two sets are kept apart.
    std::set<std::uint32_t> stage;
    std::set<std::uint32_t> scene;
    for (const MsgBinding& binding : MSG_BINDINGS) {
        if (binding.root == CMD_ROOT::CMDROOT_PLAZA_MSG && binding.main == GS_PLAZA_MSGID::GS_PLAZA_MSGID_STAGE) {
            stage.insert(binding.sub);
        }
        if (binding.root == CMD_ROOT::CMDROOT_PLAZA_MSG && binding.main == GS_PLAZA_MSGID::GS_PLAZA_MSGID_SCENE) {
            scene.insert(binding.sub);
        }
    }
    // Neither value may belong to a bound stage message, otherwise that message and the special
    // use of the id could not be told apart.
    EXPECT_FALSE(stage.contains(GS_PLAZA_STAGE_MSG::PLAZA_REQ_REWARD));
    EXPECT_FALSE(stage.contains(GS_PLAZA_STAGE_MSG::PLAZA_SCENE_BATTLEDATA));
    EXPECT_NE(GS_PLAZA_STAGE_MSG::PLAZA_REQ_REWARD, GS_PLAZA_STAGE_MSG::PLAZA_SCENE_BATTLEDATA);
    // Tested under the scene's main id.
    EXPECT_FALSE(scene.contains(GS_PLAZA_STAGE_MSG::PLAZA_SCENE_BATTLEDATA));
}

TEST_F(MessageCatalogue, EnumerationValuesAreDistinct) {
    // The tables are kept by hand. A new constant is checked only after it has been added to its
    // row here.
    const std::map<std::string, std::vector<int>> tables = {
        {"ActorProp",
         {ActorProp::ACTOR_PROP_CERTIFICATION, ActorProp::ACTOR_PROP_DBID, ActorProp::ACTOR_PROP_DIAMONDS,
          ActorProp::ACTOR_PROP_EXCHANGECARD, ActorProp::ACTOR_PROP_EXP, ActorProp::ACTOR_PROP_GOLD,
          ActorProp::ACTOR_PROP_ISGUEST, ActorProp::ACTOR_PROP_LASTUPVIPTIMES, ActorProp::ACTOR_PROP_LEVEL,
          ActorProp::ACTOR_PROP_NEXTVIPLEVELEXP, ActorProp::ACTOR_PROP_OFFICIALPAY, ActorProp::ACTOR_PROP_OPENFLAG,
          ActorProp::ACTOR_PROP_POWEBUYTIMES, ActorProp::ACTOR_PROP_POWER, ActorProp::ACTOR_PROP_SEX,
          ActorProp::ACTOR_PROP_VIDEOTIMES, ActorProp::ACTOR_PROP_VIPEXP, ActorProp::ACTOR_PROP_VIPLEVEL}},
        {"PROPERTY_INIT",
         {PROPERTY_INIT::PROPERTY_INIT_ACTORLEVELMAX, PROPERTY_INIT::PROPERTY_INIT_BUYPOWERONECE,
          PROPERTY_INIT::PROPERTY_INIT_BUYPOWERPRICENUM, PROPERTY_INIT::PROPERTY_INIT_BUYPOWERPRICETYPE,
          PROPERTY_INIT::PROPERTY_INIT_BUYPOWERTIMEMAX, PROPERTY_INIT::PROPERTY_INIT_EQUIPUPDATEMAX,
          PROPERTY_INIT::PROPERTY_INIT_RECOVERPOWERMAX, PROPERTY_INIT::PROPERTY_INIT_RECOVERPOWERONCE,
          PROPERTY_INIT::PROPERTY_INIT_RECOVERPOWERTIME, PROPERTY_INIT::PROPERTY_INIT_VIDEOPOWERMAX,
          PROPERTY_INIT::PROPERTY_INIT_VIDEOPOWERONCE, PROPERTY_INIT::PROPERTY_INIT_VIDEOPOWERTIME}},
        {"PLAZA_TIPS_ID",
         {PLAZA_TIPS_ID::PLAZA_TIPS_NORMAL, PLAZA_TIPS_ID::PLAZA_TIPS_BINDPHONE, PLAZA_TIPS_ID::PLAZA_TIPS_CLOSECLIENT,
          PLAZA_TIPS_ID::PLAZA_TIPS_ERROR_DB, PLAZA_TIPS_ID::PLAZA_TIPS_ERROR_KICK,
          PLAZA_TIPS_ID::PLAZA_TIPS_ERROR_LOGIN, PLAZA_TIPS_ID::PLAZA_TIPS_LIMITALLRECHARGE,
          PLAZA_TIPS_ID::PLAZA_TIPS_LIMITEVERYDAYRECHARGE, PLAZA_TIPS_ID::PLAZA_TIPS_RESETPWD,
          PLAZA_TIPS_ID::PLAZA_TIPS_RESETPWDERROR, PLAZA_TIPS_ID::PLAZA_TIPS_VERIFICATION_MSG,
          PLAZA_TIPS_ID::PLAZA_TIPS_WARADDREWARD, PLAZA_TIPS_ID::PLAZA_TIPS_WAROFFLINEREWARD,
          PLAZA_TIPS_ID::PLAZA_TIPS_WEB}},
        {"ACTORTIPS",
         {ACTORTIPS::ACTORTIPS_RECOVERYSUCCESS, ACTORTIPS::ACTORTIPS_BUYSUCCESS, ACTORTIPS::ACTORTIPS_VIDEOSUCCESS,
          ACTORTIPS::ACTORTIPS_RECOVERYPOWER_TIMELIMIT}},
        {"EMAILSTATE", {EMAILSTATE::EMAILSTATE_NEW, EMAILSTATE::EMAILSTATE_CLOSE}},
        {"MALL_PRICETYPE",
         {MALL_PRICETYPE::MALL_PRICETYPE_FREEVIDEO, MALL_PRICETYPE::MALL_PRICETYPE_GOLD,
          MALL_PRICETYPE::MALL_PRICETYPE_DIAMONDS, MALL_PRICETYPE::MALL_PRICETYPE_RMB,
          MALL_PRICETYPE::MALL_PRICETYPE_BOX_KEY, MALL_PRICETYPE::MALL_PRICETYPE_EXCHANGE}},
        {"MALL_FLAG", {MALL_FLAG::MALL_FLAG_HOT, MALL_FLAG::MALL_FLAG_TOP}},
    };
    for (const auto& [table, values] : tables) {
        // A set keeps equal values once, so a table of 4 constants with two the same gives 3
        // against 4.
        EXPECT_EQ(std::set<int>(values.begin(), values.end()).size(), values.size()) << table;
    }
    // The property id travels in one byte; the tip codes run from 0 to 20.
    for (const int value : tables.at("ActorProp")) {
        EXPECT_TRUE(value >= 0 && value <= 255);
    }
    for (const int value : tables.at("ACTORTIPS")) {
        EXPECT_TRUE(value >= 0 && value <= 20);
    }
}

// Every count-0 field is a declared variable part whose count or length field stands before it.
TEST_F(MessageCatalogue, VariablePartsAreDeclaredAndCountedBeforeThem) {
    // Filled by the first loop and used by the second, which together check both directions: each
    // declaration fits a field, and each count-0 field has a declaration.
    std::set<std::pair<std::string, std::string>> declared;
    for (const MsgVariablePart& part : MSG_VARIABLE_PARTS) {
        const Rule* r = rule(part.rule);
        ASSERT_NE(r, nullptr) << part.rule;
        std::size_t fieldIndex = 0;
        const Entry* field = entry(*r, part.key, &fieldIndex);
        ASSERT_NE(field, nullptr) << part.rule << "." << part.key;
        EXPECT_EQ(field->count, 0u) << part.rule << "." << part.key;
        // A text part has to be stchar, and a list has to be made of records. A list of bare
        // numbers is not a permitted kind.
        if (part.kind == VARIABLE_PART_TEXT) {
            EXPECT_EQ(field->type, "stchar") << part.rule << "." << part.key;
        } else {
            EXPECT_EQ(part.kind, VARIABLE_PART_RECORDS) << part.rule;
            EXPECT_FALSE(kTypeWords.contains(field->type)) << part.rule << "." << part.key;
        }
        // Either key may be empty, which means that the part does not name such a field.
        for (const std::string_view counter : {part.countKey, part.sizeKey}) {
            if (counter.empty()) {
                continue;
            }
            std::size_t counterIndex = 0;
            const Entry* count = entry(*r, counter, &counterIndex);
            ASSERT_NE(count, nullptr) << part.rule << "." << counter;
            // A decoder that goes through the bytes in order must know the length before it
            // reaches the part. In GS_MallGoodsList ugoodscount stands at position 1 and data2 at
            // position 5.
            EXPECT_LT(counterIndex, fieldIndex) << part.rule << "." << counter << " stands after " << part.key;
            // A counter is a single number, so a repeated field or a text is refused.
            EXPECT_EQ(count->count, 1u) << part.rule << "." << counter;
            EXPECT_TRUE(isIntegerType(count->type)) << part.rule << "." << counter;
        }
        EXPECT_TRUE(declared.emplace(std::string(part.rule), std::string(part.key)).second)
            << part.rule << "." << part.key << " declared twice";
    }
    // The one count-0 field that is accepted without a declaration. Any other has to be declared
    // in MSG_VARIABLE_PARTS, not added here, unless its length really is given by no field.
    const std::set<std::pair<std::string, std::string>> withoutCount = {{"RoomGroupItem", "senterrule"}};
    for (const auto& [name, r] : *_rules) {
        for (const Entry& e : r.entries) {
            if (e.count != 0 || withoutCount.contains({name, e.key})) {
                continue;
            }
            EXPECT_TRUE(declared.contains({name, e.key})) << name << "." << e.key << " is not declared";
        }
    }
}

// The client fills these sizes itself; the records must have them on the wire.
TEST_F(MessageCatalogue, ClientFilledRecordSizes) {
    // Called without skipVariable, so a variable part in either record would give no size at all
    // and fail the comparison.
    EXPECT_EQ(fixedSize("sItemInfo_RECONNECT_DATA"), 8u);
    EXPECT_EQ(fixedSize("sWaveInfo_RECONNECT_DATA"), 1u);
}

// A message body holds at most 65526 bytes; the enter-stage reply with its fixed arrays is the
// largest of the catalogue.
TEST_F(MessageCatalogue, FixedPartsFitOneMessage) {
    // Finds the largest fixed part over the whole catalogue, records included, since they are
    // rules like the messages.
    std::size_t largest = 0;
    for (const auto& [name, r] : *_rules) {
        const auto size = fixedSize(name, true);
        // The outermost variable parts are left out, so a missing size means an unknown type,
        // nesting that is too deep, or a nested record with a variable part.
        ASSERT_TRUE(size.has_value()) << name;
        // Measures the fixed fields alone. The records and texts of the variable parts come on
        // top, so a sender still has to keep the sum within the limit.
        EXPECT_LT(*size, 65526u) << name;
        largest = std::max(largest, *size);
    }
    // Fails when another rule outgrows the enter-stage reply, and also when that reply has no
    // size, since an empty optional equals no number.
    EXPECT_EQ(fixedSize("GS_ACK_S2C_ENTER_STAGE", true), largest);
}

// Layouts the protocol gives field for field.
TEST_F(MessageCatalogue, FixedLayouts) {
    struct Case {
        const char* name;
        const char* proto;
    };
    // Compares the proto text character for character, down to the comma and blank at the end.
    // readModule has already matched the text with the entries, so one comparison covers order,
    // types, counts and keys. The array takes its length from the list, so a layout can be added
    // without changing a number.
    const std::array cases = {
        Case{"CLogin_Login",
             "uchar,1,btlogintype, stchar,128,loginaccount, stchar,128,loginpassword, uchar,1,btsystemtype, "
             "slong,1,nplazaversion, stchar,64,szclientversion, stchar,64,szchannel, uchar,1,btsoftware, "
             "stchar,129,szidfa, stchar,64,machinename, stchar,64,sysversion, stchar,32,mac, stchar,64,buffhd, "
             "stchar,64,buffbios, stchar,32,buffcpu, "},
        Case{"CLogin_Regedit",
             "stchar,128,account, stchar,128,password, stchar,32,nickname, stchar,24,idcard, uchar,1,btsystemtype, "
             "stchar,24,phone, stchar,8,szverification, stchar,64,email, stchar,64,szchannel, stchar,129,szidfa, "
             "stchar,64,machinename, stchar,64,sysversion, stchar,32,mac, stchar,64,buffhd, stchar,64,buffbios, "
             "stchar,32,buffcpu, "},
        Case{"SLogin_GetVerification",
             "stchar,24,phone, uchar,1,requesttype, uchar,1,btsystemtype, stchar,64,szchannel, "},
        Case{"SLogin_Login", "sint64,1,nactordbid, stchar,32,szkey, "},
        Case{"SLogin_Tips", "uchar,1,bttype, stchar,128,szdes, "},
        Case{"SLogin_Regedit", "slong,1,bok, "},
        Case{"SLogin_LoginError", "uchar,1,uerrortype, "},
        Case{"GS_Login",
             "uchar,1,btlogintype, sint64,1,nactordbid, stchar,32,szloginkey, uchar,1,btsystemtype, "
             "slong,1,nplazaversion, stchar,64,szclientversion, stchar,64,szchannel, uchar,1,btsoftware, "
             "stchar,129,szidfa, stchar,64,machinename, stchar,64,sysversion, stchar,32,mac, stchar,64,buffhd, "
             "stchar,64,buffbios, stchar,32,buffcpu, "},
        Case{"PropertyItem", "slong,1,nid, uchar,1,bttype, stchar,64,szvalue, "},
        Case{"GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS",
             "uint64,1,ndiamond, uint64,1,ncoin, uint64,1,nexchangecard, ushort,1,nguncount, ushort,1,nguninfosize, "
             "ushort,1,nequipcount, ushort,1,nequipinfosize, ushort,1,nwarpropcount, ushort,1,nwarpropsize, "
             "ushort,1,nnormalpropcount, ushort,1,nnormalpropsize, sGunInfo,0,data1, sEquip,0,data2, "
             "sWarProp,0,data3, sNormalProp,0,data4, "},
        Case{"sGunInfo", "uint,1,nid, uint,1,nuniqueid, uint,1,nlevel, uint,1,nvalidsec, "},
        Case{"sEquip", "uint,1,nid, uint,1,nuniqueid, uint,1,nlevel, uint,1,nquelity, uint,1,nvalidsec, "},
        Case{"GS_ContainerInfo",
             "sint64,1,nactordbid, uchar,1,btcontainerid, ushort,1,scontainercount, ushort,1,scontainersize, "
             "ContainerItem,0,packet, "},
        Case{"GS_GoodsInfoReturn",
             "ushort,1,btpackageid, ushort,1,btcount, ushort,1,uitemsize, GoodsInfo,0,goodsconfigs, "},
        Case{"GS_EmailViewReturn",
             "slong,1,nemallcount, slong,1,nnewemallcount, slong,1,nitemsize, slong,1,nitemcount, "
             "EmailViewItem,0,viewitem, "},
        Case{"EmailViewItem",
             "sint64,1,nemaillid, uchar,1,btstate, uchar,1,bttype, slong,1,nsendtime, stchar,32,sztitle, "
             "uchar,1,uattachment, "},
        Case{"GS_EmailViewTextReturn",
             "slong,1,nnewemallcount, sint64,1,nemailid, uchar,1,btstate, stchar,32,sztitle, slong,1,ngold, "
             "slong,1,ngoodsitemsize, slong,1,lgoodsitemcount, ushort,1,stextlen, ViewGoods,0,data1, "
             "stchar,0,data2, "},
        Case{"GS_EmailPickReturn",
             "sint64,1,nemailid, uchar,1,btstate, slong,1,ngold, slong,1,nitemsize, slong,1,nitemcount, "
             "PickGoods,0,goodlist, "},
        Case{"GS_EmailNew",
             "slong,1,nnewemallcount, sint64,1,nemaillid, uchar,1,btstate, uchar,1,bttype, slong,1,nsendtime, "
             "stchar,32,sztitle, uchar,1,bthaveattachment, "},
        Case{"GS_EmailDelRet", "sint64,1,nemailid, uchar,1,bret, slong,1,nnewemallcount, "},
        Case{"GS_PLAZA_EQUIP_NOR_S2C_EQUIPINFO",
             "sGunInfo,1,nguninfo, sEquip,1,nhelmet, sEquip,1,nvest, sEquip,1,npants, sEquip,1,nshoes, "
             "uint,1,nwarpropid, uchar,1,nwarpropnum, uint,1,nwarpropsec1, uint,1,nwarpropsec2, "
             "uint,1,nwarpropsec3, "},
        Case{"GS_PLAZA_EQUIP_ACK_S2C_EQUIP_COMPOSE",
             "uchar,1,nres, uint,1,ncfgid, uint,1,nuniqueid, uint,1,nlevel, uint,1,nquelity, uint64,1,nvalidsec, "
             "uint,1,nremoveuid1, uint,1,nremoveuid2, uint,1,nremoveuid3, "},
        Case{"GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UNLOCK", "slong,1,nweaponid, uchar,1,nunlocktype, slong,1,nitemid, "},
        Case{"GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST",
             "slong,1,nherouniqueid, ushort,1,nnumhero, sHeroInfo,32,nheros, "},
        Case{"sHeroInfo",
             "slong,1,nid, slong,1,nuniqueid, sint64,1,nalivesec, slong,1,nweaponuniqueid, ushort,1,nnumweapon, "
             "sWeaponInfo,8,nweapons, "},
        Case{"sWeaponInfo", "slong,1,nid, slong,1,nuniqueid, slong,1,nlevel, sint64,1,nalivesec, "},
        Case{"GS_MallGoodsList",
             "ushort,1,utagcount, ushort,1,ugoodscount, ushort,1,utagstructsize, ushort,1,ugoodsstructsize, "
             "MallTagItem,0,data1, MallGoodsItem,0,data2, "},
        Case{"GS_MallRmbOrder", "slong,1,nrid, stchar,32,szorder, slong,1,nrmb, "},
        Case{"sMonsterCfg",
             "uint,1,uid, uchar,1,utype, ushort,1,umaxhp, ushort,1,udef, ushort,1,uspead, ushort,1,ucdmg, "
             "ushort,1,uadmg, ushort,1,urdmg, ushort,1,ueva, uint,1,ucri, ushort,1,uchd, ushort,1,uchr, "
             "ushort,1,urdr, ushort,1,uadr, "},
        Case{"sFlushMonsterCfg", "uchar,1,ugroupindex, uchar,1,umonsterindex, sshort,1,uradios, "},
        Case{"sMonsterDropInfo",
             "uchar,1,uwaveindex, uchar,1,umonsterindex, uchar,1,utype, slong,1,uid, ulong,1,unum, "},
        Case{"sItemInfo_BALANCE_ACCOUNTS", "slong,1,nid, ushort,1,nnum, "},
        Case{"GS_REQ_C2S_ENTER_STAGE", "ushort,1,nstageid, "},
        Case{"GS_PLAZA_SCENE_NOR_C2S_WAVE_COMPLATE", "ushort,1,nstageid, ushort,1,nwaveindex, "},
        Case{"SignReward",
             "uchar,1,btgoodsidcount, uchar,1,btgoodsnumcount, slong,4,ngoodsids, slong,4,ngoodsnums, "
             "uchar,1,btfreevideorewardtype, slong,1,nfreevideoparams, slong,1,nfreevideogoodsids, slong,1,nheroid, "},
        Case{"GS_SignConfig",
             "uchar,1,btupdatehour, uchar,1,btstate, uchar,1,btitemsize, uchar,1,btitemcount, SignReward,0,reward, "},
        Case{"GS_NOR_S2C_STAGE_INFO",
             "uchar,1,nnumstage, uchar,1,nopenstageindex, uchar,1,nlaststagepro, ushort,32,nstageids, "
             "ushort,32,nsubstageids, uchar,32,nboxusetags, uchar,32,nstagestars, uchar,32,nnumsubstages, "
             "uchar,1,btnewuserstate, uchar,1,btequipteachstate, uchar,1,btchestteachstate, "},
        Case{"GS_PLAZA_C2S_ACK_OPEN_CHEST",
             "slong,1,nmainstageid, slong,1,nchestindex, uchar,1,nres, uchar,1,nitemarrsize, sChestItem,10,nitemarr, "},
        Case{"StageItem",
             "ushort,1,uid, ushort,1,upreid, ushort,1,unextid, slong,1,nsubstageid, uchar,1,btcostenegy, "},
        Case{"GS_NOR_S2C_INIT_COMPALTE", "uchar,1,btreson, "},
        Case{"GS_RewardTips",
             "uchar,1,bttype, sint64,1,ngold, sint64,1,ndiamonds, slong,1,ndropboxid, uchar,1,btfreevideomulit, "
             "ushort,1,urewardgoodsitemcount, ushort,1,ufreevideogoodsitemcount, ushort,1,urewardherocount, "
             "ushort,1,ugoodsitemsize, ushort,1,ugoodsitemcount, RewardGoods,0,goodslist, "},
        Case{"GS_Tips", "uchar,1,bttype, stchar,128,szdes, "},
        Case{"RoomGroupItem",
             "slong,1,ngroupid, slong,1,ntax, slong,1,nrate, slong,1,ntaxper, slong,1,ngamestartscore, "
             "slong,1,nescapescore, slong,1,nescapecompen, slong,1,npunishtimer, slong,1,ngoldlowlimit, "
             "stchar,128,szcustomnotice, sint64,1,nsysgoldmonitor, GameRule,12,ssharegamerule, "
             "GameRule,64,sprivategamerule, EnterRule,0,senterrule, slong,1,nenterminweaponlevel, "},
    };
    for (const Case& c : cases) {
        const Rule* r = rule(c.name);
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_EQ(r->proto, c.proto) << c.name;
    }
}

// Keys the readers rely on in the layouts this catalogue chose.
TEST_F(MessageCatalogue, ChosenLayoutsCarryTheKeysTheReadersUse) {
    struct Case {
        const char* name;
        std::vector<const char*> keys;
    };
    // Checks the presence of keys and nothing else: their order, types and counts may change
    // without failing this loop. A renamed or dropped key fails here by name.
    const std::vector<Case> cases = {
        {"GS_ActorPrivateInfo",
         {"nactordbid", "szname", "szmd5facefile", "szphone", "uid", "btsex", "i64gold", "i64diamonds", "i64vipexp",
          "i64viplevel", "i64nextviplevelexp", "nlastupviptime", "i64level", "i64exp", "i64power",
          "i64powerbuytimes", "i64lastbuytime", "i64lastrecoverytime", "i64videotimes", "i64lastvideotime",
          "certification", "btofficialpay", "i64openflag", "nnewemailcount", "btguest", "szsign", "i64excards",
          "szfaceurl"}},
        {"Variable", {"btpropid", "i64newvalue"}},
        {"GS_ActorTips", {"bttype", "nvalue"}},
        {"GS_PLAZA_ACTOR_NOR_S2C_RECOVERY_POWER_TIME_SEC", {"ntimesecond"}},
        {"MallGoodsItem",
         {"utagid", "nrid", "ndefpaykeyflag", "npaykeyflag", "sztitle", "szdes", "btquality", "nlableflag",
          "ngoodsid", "npicid", "sindex", "sboundcount", "btdiscount", "npriceid", "btpricetype", "npricenums",
          "btlimittype", "nlimitbuycount", "nbuyspacetimes", "ngivegoodsid", "ngivegoodsnum"}},
        {"MallPrivateData", {"nid", "btidtype", "nbuycount", "nnextbuytime"}},
        {"GS_MallUpDatePrivateData", {"nid", "btidtype", "nbuycount", "nnextbuytime"}},
        {"GS_MallTips", {"stipsid"}},
        {"GS_ACK_S2C_ENTER_STAGE",
         {"nmainstageid", "nsubstageid", "nnextid", "nspecialid", "nsubindex", "nstagetype", "nstarrequire1",
          "nstarrequire2", "nstarrequire3", "nheroid", "nmainweaponid", "nmainweaponlevel", "nsubweaponid",
          "nsubweaponlevel", "ntoken", "nhelmetid", "nhelmetlevel", "nhelmetquality", "nvestid", "nvestlevel",
          "nvestquality", "npantsid", "npantslevel", "npantsquality", "nshoesid", "nshoeslevel", "nshoesquality",
          "nwarpropid", "nwarpropnum", "unummonster", "nmonsterarr", "unumwave", "nwavearr", "unumgroup",
          "ngrouparr", "unummonsterdrop", "nmonsterdroparr", "uiteminfosize", "upickitemarrcount", "pickitemarr"}},
        {"sWaveCfg",
         {"uwaveid", "ufixhp", "fixdamage", "ufixdef", "uclearmonster", "ufinishtype", "ufinisharg", "unummonster",
          "umonsterflushcfgs", "unumdroup", "udropinfos"}},
        {"sWaveDropInfo", {"utype", "uid", "unum"}},
        {"sGroupCfg", {"udelay"}},
        {"GS_PLAZA_SCENE_NOR_C2S_RECONNECT_DATA",
         {"uiteminfosize", "uwaveinfosize", "ntoken", "btstar1", "btstar2", "btstar3", "uitemarrcount",
          "uwavearrcount", "data1", "data2"}},
        {"sWaveInfo_RECONNECT_DATA", {"btindex"}},
        {"sItemInfo_RECONNECT_DATA", {"nid", "nnum"}},
        {"GS_PLAZA_SCENE_NOR_C2S_PICK_ITEM", {"utype", "uid", "unum", "uproductertype", "uwaveid"}},
        {"GS_PLAZA_SCENE_NOR_C2S_USE_WAR_PROP", {"upropid"}},
        {"GS_PLAZA_SCENE_NOR_C2S_STAR_COMPLATE", {"nstarindex"}},
        {"GS_PLAZA_SCENE_NOR_S2C_BALANCE_ACCOUNTS",
         {"nstate", "nstarrequire1", "nstarrequire2", "nstarrequire3", "nstarstatus1", "nstarstatus2",
          "nstarstatus3", "npickarrsize", "npickarr", "nstar1pool", "nstar2pool", "nstar3pool"}},
        {"GS_StageWaveConfig", {"uitemcount", "uitemsize", "configlist"}},
        {"StageWaveItem",
         {"nid", "nsubstageid", "uindex", "nnextwaveid", "btwavetype", "uprofix_hp", "uprofix_dmg", "uprofix_def",
          "nmonpoolids", "btmonidcount", "nmonpoolaroundids", "btmonaroundidcount", "nmonpoolaroundradius",
          "btmonaroundradiuscount", "btfinishtype", "nfinishparam", "btwaveawardtype", "btcleartype", "nkillrewards",
          "btkillrewardcount"}},
        {"RewardKill", {"nrewardid", "urate", "nlimit"}},
        {"GS_StageStarConfig", {"uitemcount", "uitemsize", "configlist"}},
        {"StageStarItem", {"nid", "urequiretype", "nparams", "btparamscount"}},
    };
    for (const Case& c : cases) {
        const Rule* r = rule(c.name);
        ASSERT_NE(r, nullptr) << c.name;
        for (const char* key : c.keys) {
            EXPECT_NE(entry(*r, key), nullptr) << c.name << "." << key;
        }
    }
    // Capacities the protocol fixes.
    const auto countOf = [&](const char* name, const char* key) -> std::uint64_t {
        // An unknown rule or key gives 0, which matches none of the capacities below, so the
        // comparison fails without a null pointer being followed.
        const Rule* r = rule(name);
        const Entry* e = r ? entry(*r, key) : nullptr;
        return e ? e->count : 0;
    };
    EXPECT_EQ(countOf("GS_ACK_S2C_ENTER_STAGE", "nmonsterarr"), 16u);
    EXPECT_EQ(countOf("GS_ACK_S2C_ENTER_STAGE", "nwavearr"), 32u);
    EXPECT_EQ(countOf("GS_ACK_S2C_ENTER_STAGE", "ngrouparr"), 16u);
    EXPECT_EQ(countOf("GS_ACK_S2C_ENTER_STAGE", "nmonsterdroparr"), 500u);
    EXPECT_EQ(countOf("sWaveCfg", "umonsterflushcfgs"), 64u);
    EXPECT_EQ(countOf("sWaveCfg", "udropinfos"), 8u);
    EXPECT_EQ(countOf("GS_PLAZA_SCENE_NOR_S2C_BALANCE_ACCOUNTS", "npickarr"), 30u);
    EXPECT_EQ(countOf("GS_PLAZA_SCENE_NOR_S2C_BALANCE_ACCOUNTS", "nstar2pool"), 8u);
    // 64-bit values keep every digit: the i64 keys, the actor id and the mail ids.
    for (const char* key : {"nactordbid", "i64gold", "i64power", "i64lastrecoverytime"}) {
        EXPECT_EQ(entry(*rule("GS_ActorPrivateInfo"), key)->type, "sint64") << key;
    }
    EXPECT_EQ(entry(*rule("Variable"), "i64newvalue")->type, "sint64");
    EXPECT_EQ(entry(*rule("GS_EmailViewText"), "nemailid")->type, "sint64");
}

// The codec takes every rule, every binding and every declaration, and each bound message goes
// through it and back with all its values 0 and its variable parts empty.
TEST_F(MessageCatalogue, TheCodecTakesTheWholeCatalogue) {
    // Created before the codec, so that errors logged during registration are captured as well as
    // those from encoding and decoding.
    engine::LogCapture capture;
    native::MsgCodec codec;
    // Remembers which rules came in through a binding. The loop after this one hands over the
    // rest, so that each rule reaches the codec once.
    std::set<std::string_view> bound;
    for (const MsgBinding& binding : MSG_BINDINGS) {
        bound.insert(binding.name);
        // The messages go in before the records that have no ids, so a rule may name a record that
        // the codec has not been given yet.
        EXPECT_TRUE(codec.registerEx(binding.root, binding.main, binding.sub, binding.name,
                                     rule(binding.name)->proto))
            << binding.name;
    }
    for (const auto& [name, r] : *_rules) {
        if (!bound.contains(name)) {
            // Rules without ids, nested records among them, are added by name and text alone.
            EXPECT_TRUE(codec.buildRule(name, r.proto)) << name;
        }
    }
    // Follows the rules, so every declaration refers to a rule and a field that the codec already
    // holds. The size key is not passed here.
    for (const MsgVariablePart& part : MSG_VARIABLE_PARTS) {
        EXPECT_TRUE(codec.addDetail(part.rule, part.kind, part.key, part.countKey)) << part.rule << "." << part.key;
    }

    // A std::function because the lambda has to call itself by name for nested records. An item is
    // a length, a comma, the value and a bar: GS_Tips with its number and its text becomes
    // "1,0|0,|".
    const std::function<void(const Rule&, std::string&)> zeroItems = [&](const Rule& r, std::string& items) {
        for (const Entry& e : r.entries) {
            // Has to come before the test for count 0: a text is one item however wide it is, and
            // an empty one has length 0 instead of the value 0.
            if (e.type == "stchar") {
                items += "0,|"; // the empty text, fixed or variable
            } else if (e.count == 0) {
                items += "1,0|"; // an empty list: its count field is 0
            } else {
                // A fixed array needs an item for each of its slots, used or not, and a nested
                // record one for each of its fields. The hero list comes to 2 + 32 * (5 + 8 * 4) =
                // 1186 items.
                for (std::uint64_t i = 0; i < e.count; ++i) {
                    if (kTypeWords.contains(e.type)) {
                        items += "1,0|";
                    } else {
                        zeroItems(*rule(e.type), items);
                    }
                }
            }
        }
    };
    for (const MsgBinding& binding : MSG_BINDINGS) {
        const Rule& r = *rule(binding.name);
        std::string items;
        zeroItems(r, items);
        const auto buffer = codec.encode(binding.root, binding.main, binding.sub, items);
        // Asserted because the buffer is dereferenced on the next line. The name in the message
        // tells which binding failed.
        ASSERT_TRUE(buffer.has_value()) << binding.name;
        const auto decoded = codec.decode(binding.root, binding.main, binding.sub, buffer->data(), buffer->size());
        ASSERT_TRUE(decoded.has_value()) << binding.name;
        for (const Entry& e : r.entries) {
            // Variable parts are passed over, as they were sent empty. For the fixed fields the
            // key has to be present in the decoded data; its value is not compared.
            if (e.count != 0) {
                EXPECT_TRUE((*decoded)["data"].contains(e.key)) << binding.name << "." << e.key;
            }
        }
    }
    // The codec's own sizes have to agree with those that fixedSize works out in
    // ClientFilledRecordSizes.
    EXPECT_EQ(codec.recordSize("sItemInfo_RECONNECT_DATA"), 8u);
    EXPECT_EQ(codec.recordSize("sWaveInfo_RECONNECT_DATA"), 1u);
    // Stands last so that it covers every step above: an error that was logged while the call
    // itself still reported success fails the test here.
    EXPECT_TRUE(capture.errors().empty()) << ::testing::PrintToString(capture.errors());
}
