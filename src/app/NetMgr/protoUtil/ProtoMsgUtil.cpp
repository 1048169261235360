/*
 * Turns JSON values into the item text that the native codec encodes, guided by rule tables read
 * from JSON modules. Loading parses and checks a whole module before its tables enter _g_proto.
 * bind then hands a rule to the codec and notes the message's ids, so a table must be loaded
 * before bind, and bind must succeed before encode. encode looks the ids up, lets itemText walk
 * the rule's entries through appendItems and appendRecord, and passes the text on. Decoding goes
 * straight to the codec.
 */
#include "app/NetMgr/protoUtil/ProtoMsgUtil.h"

#include "app/NetMgr/protoUtil/TableTools.h"
#include "engine/base/Log.h"
#include "engine/platform/DataFolder.h"
#include "native/codec/MsgLayout.h"

#include <fstream>
#include <sstream>

namespace {

// Stands for null, false and values the caller left out. Items carry no keys, so position alone
// ties an item to its field and a gap has to be filled.
constexpr const char* kZeroItem = "1,0|";

std::string text(std::string_view view) { return std::string(view); }

// Folds ASCII letters only and ignores the locale; other bytes, including those of multi-byte
// characters, pass unchanged.
std::string lowerText(std::string_view view)
{
    std::string lowered(view);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lowered;
}

// Module names stay plain names, so a name can never lead outside the module folders.
bool isModuleName(std::string_view name)
{
    if (name.empty() || name.size() > 128) {
        return false;
    }
    // The dot is refused along with slashes, so "Login.json" is not a module name while "Login"
    // is. buildRuleByFile cuts the extension off before it asks for the module.
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> readWhole(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // An empty file comes back as an empty text, not as nullopt; parseModule then turns it down
    // because it is not a JSON object.
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return content.str();
}

// Each loader passes its content through here before parsing, since JSON forbids a raw tab inside
// a string and one left in a rule text would sink the whole module.
std::string removeTabs(std::string_view content) { return sz_RemovStr(content, '\t'); }

// The item of one plain value for a plain field.
bool appendScalar(const nlohmann::json& value, const std::string& key, std::string& out, std::string& why)
{
    if (value.is_null()) {
        out += kZeroItem;
    } else if (value.is_boolean()) {
        out += value.get<bool>() ? "1,1|" : kZeroItem;
    } else if (value.is_string() || value.is_number()) {
        out += MakeItem(value);
    } else {
        // Items appended earlier stay in out when this fails; itemText drops the whole text then,
        // so a half-written message never reaches the codec.
        why = "field " + key + " holds a " + (value.is_object() ? std::string("record") : std::string("list"))
            + " where the rule has a plain value";
        return false;
    }
    return true;
}

} // namespace

ProtoMsgUtil::ProtoMsgUtil(Options options) : _options(std::move(options))
{
    // Only the search folders are settled here. The tables stay empty until read_batch, read,
    // read1 or buildRuleByFile brings some in.
    if (_options.protoRoots.empty()) {
        _options.protoRoots.push_back(shippedProtoRoot());
    }
}

std::filesystem::path ProtoMsgUtil::shippedProtoRoot()
{
    return engine::DataFolder::proto();
}

// Collects the tables in a local map and returns it only when each rule has passed, so one bad
// rule rejects the module and leaves _g_proto as it was. why is written on failure only.
std::optional<std::map<std::string, ProtoMsgUtil::RuleTable>> ProtoMsgUtil::parseModule(std::string_view content,
                                                                                       std::string& why)
{
    // With exceptions switched off, a syntax error yields a discarded value, which the next check
    // catches.
    const nlohmann::json json = nlohmann::json::parse(content, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, RuleTable> tables;
    for (const auto& [name, table] : json.items()) {
        // contains has to come before operator[]: on a const json, indexing a key that does not
        // exist is undefined behaviour.
        if (!table.is_object() || !table.contains("proto") || !table["proto"].is_string()) {
            why = "rule " + name + " needs a text proto";
            return std::nullopt;
        }
        RuleTable rule;
        rule.proto = table["proto"].get<std::string>();
        if (const auto base = table.find("base_class"); base != table.end()) {
            if (!base->is_string()) {
                why = "rule " + name + ": base_class is not a text";
                return std::nullopt;
            }
            rule.baseClass = base->get<std::string>();
        }
        const auto entries = table.find("entries");
        if (entries == table.end() || !entries->is_array()) {
            why = "rule " + name + " needs a list entries";
            return std::nullopt;
        }
        for (const auto& entry : *entries) {
            // A count of -1 or 2.0 is refused because the parser does not store it as an unsigned
            // number. The limit is compared in 64 bits before the count is narrowed below;
            // otherwise 4294967297 would turn into 1.
            if (!entry.is_object() || !entry.contains("@TYPE") || !entry["@TYPE"].is_string()
                || !entry.contains("@COUNT") || !entry["@COUNT"].is_number_unsigned() || !entry.contains("@KEY")
                || !entry["@KEY"].is_string() || entry["@COUNT"].get<std::uint64_t>() > native::kMaxRuleCount) {
                why = "rule " + name + " has a malformed entry";
                return std::nullopt;
            }
            rule.entries.push_back(Entry{entry["@TYPE"].get<std::string>(), entry["@COUNT"].get<std::uint32_t>(),
                                         entry["@KEY"].get<std::string>()});
        }
        // The codec reads the rule text and the encoder walks the entries: they must agree.
        std::string error;
        const auto fields = native::parseRuleText(rule.proto, error);
        if (!fields) {
            why = "rule " + name + ": " + error;
            return std::nullopt;
        }
        // Sizes are compared first so that the loop can index both lists. Order matters as much as
        // content: the same fields in another sequence are rejected, because items are matched to
        // fields by position.
        bool same = fields->size() == rule.entries.size();
        for (std::size_t i = 0; same && i < fields->size(); ++i) {
            const native::RuleField& field = (*fields)[i];
            const Entry& entry = rule.entries[i];
            // An entry spells a record field with the record's own name and other fields with
            // their type word, so the parsed field is put into that form before comparing.
            const std::string type =
                field.type == native::FieldType::Record ? field.recordName : native::typeWord(field.type);
            same = type == entry.type && field.count == entry.count && field.key == entry.key;
        }
        if (!same) {
            why = "rule " + name + ": proto and entries differ";
            return std::nullopt;
        }
        tables[name] = std::move(rule);
    }
    return tables;
}

// A table of the same name is replaced whole and other names stay. Nothing is passed to the codec
// here; that takes bind or buildRule.
void ProtoMsgUtil::merge(std::map<std::string, RuleTable> tables)
{
    for (auto& [name, rule] : tables) {
        _g_proto.insert_or_assign(name, std::move(rule));
    }
}

// Returns the tables without storing them; the caller decides whether to merge. Folders are tried
// in order and the first file that parses wins, so an earlier folder overrides a later one, and a
// broken file there is logged before the search goes on.
std::optional<std::map<std::string, ProtoMsgUtil::RuleTable>> ProtoMsgUtil::API_ReLoad(std::string_view module)
{
    if (!isModuleName(module)) {
        engine::logError("ProtoMsgUtil:API_ReLoad failed: %s is not a module name", text(module).c_str());
        return std::nullopt;
    }
    bool found = false;
    for (const std::filesystem::path& root : _options.protoRoots) {
        const std::filesystem::path path = root / (text(module) + ".json");
        std::error_code error;
        // The error_code overload makes a folder that cannot be examined count as one without the
        // file, where the other overload would throw.
        if (!std::filesystem::is_regular_file(path, error)) {
            continue;
        }
        found = true;
        if (_options.logReloads) {
            engine::logPrint("====== API_ReLoad " + text(module) + ": " + path.string());
        }
        // The text holds for a failed readWhole; once the file is read, parseModule replaces it
        // with its own reason.
        std::string why = "cannot be read";
        if (const auto content = readWhole(path)) {
            if (auto tables = parseModule(removeTabs(*content), why)) {
                return tables;
            }
        }
        engine::logError("ProtoMsgUtil:API_ReLoad failed for module %s at %s: %s", text(module).c_str(),
                         path.c_str(), why.c_str());
    }
    // Files that were found but failed have each logged their own line above, so this one is kept
    // for a module that no folder holds.
    if (!found) {
        engine::logError("ProtoMsgUtil:API_ReLoad failed: no file %s.json for module %s", text(module).c_str(),
                         text(module).c_str());
    }
    return std::nullopt;
}

// Modules are merged in the order of the options, so a later one wins a shared rule name. The
// first failure stops the batch, and the tables merged before it remain.
bool ProtoMsgUtil::read_batch()
{
    for (const std::string& module : _options.modules) {
        auto tables = API_ReLoad(module);
        if (!tables) {
            engine::logError("ProtoMsgUtil:read_batch failed: rule module %s cannot be loaded", module.c_str());
            return false;
        }
        merge(std::move(*tables));
    }
    return true;
}

// Takes the path as given, without the module name check or the search through protoRoots. The
// tables already loaded are untouched unless the whole file parses.
bool ProtoMsgUtil::read(const std::filesystem::path& file)
{
    const auto content = readWhole(file);
    if (!content) {
        engine::logError("ProtoMsgUtil:read failed: %s cannot be read", file.c_str());
        return false;
    }
    std::string why;
    auto tables = parseModule(removeTabs(*content), why);
    if (!tables) {
        engine::logError("ProtoMsgUtil:read failed for %s: %s", file.c_str(), why.c_str());
        return false;
    }
    merge(std::move(*tables));
    return true;
}

// Does the same as read for content already in memory.
bool ProtoMsgUtil::read1(std::string_view content)
{
    std::string why;
    auto tables = parseModule(removeTabs(content), why);
    if (!tables) {
        engine::logError("ProtoMsgUtil:read1 failed: %s", why.c_str());
        return false;
    }
    merge(std::move(*tables));
    return true;
}

bool ProtoMsgUtil::buildRuleByFile(std::string_view module)
{
    std::string_view name = module;
    // Cuts at the last dot: "Login.json" gives "Login", while "a.b.json" gives "a.b", which
    // API_ReLoad then refuses for its remaining dot.
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos) {
        name = name.substr(0, dot);
    }
    auto tables = API_ReLoad(name);
    if (!tables) {
        return false;
    }
    bool ok = true;
    for (auto& [ruleName, rule] : *tables) {
        // The repeat has to be noted before the assignment below, after which the name would be
        // found every time. The new table still replaces the old one.
        if (_g_proto.find(ruleName) != _g_proto.end()) {
            _repeat_count.push_back(text(name) + ", " + ruleName);
        }
        _g_proto.insert_or_assign(ruleName, std::move(rule));
        // buildRule stands on the left so that it runs for the remaining rules even after one has
        // failed; the other way round, && would skip it.
        ok = buildRule(ruleName) && ok;
    }
    return ok;
}

// The result points into _g_proto and is null for an unknown name. Loading a rule of the same name
// later changes the table behind it.
const ProtoMsgUtil::RuleTable* ProtoMsgUtil::findRule(std::string_view name) const
{
    const auto found = _g_proto.find(name);
    return found == _g_proto.end() ? nullptr : &found->second;
}

std::optional<ProtoMsgUtil::MsgIds> ProtoMsgUtil::findIds(std::string_view name) const
{
    const auto found = _msg_ids.find(name);
    if (found == _msg_ids.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool ProtoMsgUtil::bind(std::string_view name, std::uint32_t root, std::uint32_t main, std::uint32_t sub)
{
    const RuleTable* rule = findRule(name);
    if (rule == nullptr) {
        engine::logError("%s", kBindFailed);
        return false;
    }
    if (!_msgCodec.registerEx(root, main, sub, name, rule->proto)) {
        return false;
    }
    // The ids are noted only after the codec has accepted the rule, so encode cannot pick up a
    // refused binding. Binding a name again replaces its ids, and a failed attempt leaves the
    // earlier ones in place.
    _msg_ids.insert_or_assign(text(name), MsgIds{root, main, sub});
    return true;
}

bool ProtoMsgUtil::buildRule(std::string_view name)
{
    const RuleTable* rule = findRule(name);
    if (rule == nullptr) {
        engine::logError("ProtoMsgUtil:buildRule failed: no rule table named %s", text(name).c_str());
        return false;
    }
    // Gives the codec the rule without message ids, so encode still refuses the name until bind
    // has run.
    return _msgCodec.buildRule(name, rule->proto);
}

bool ProtoMsgUtil::addDetail(std::string_view name, int kind, std::string_view key, std::string_view countKey,
                             std::string_view sizeKey)
{
    if (findRule(name) == nullptr) {
        engine::logError("ProtoMsgUtil:addDetail failed: no rule table named %s", text(name).c_str());
        return false;
    }
    // The keys reach the codec in lower case, so callers may spell them in any case.
    return _msgCodec.addDetail(name, kind, lowerText(key), lowerText(countKey));
}

bool ProtoMsgUtil::appendRecord(const std::string& recordName, const nlohmann::json* record, std::string& out,
                                int depth, std::string& why) const
{
    // Ends the recursion for a record that contains itself: with a fixed count, its missing inner
    // records would be filled with zeros without end. A record directly in the message is level 1,
    // one inside it level 2.
    if (depth > native::kMaxRecordDepth) {
        why = "records nest deeper than " + std::to_string(native::kMaxRecordDepth) + " levels at " + recordName;
        return false;
    }
    // The table is looked up only now, not at load time, so a record's module may be loaded after
    // the module that refers to it.
    const RuleTable* rule = findRule(recordName);
    if (rule == nullptr) {
        why = "no rule table for the record " + recordName;
        return false;
    }
    const bool hasValues = record != nullptr && record->is_object();
    // The rule's entries set the order and number of items, so keys the rule does not know are
    // ignored. A null record takes the same path, and each of its fields is written as missing.
    for (const Entry& entry : rule->entries) {
        const nlohmann::json* value = nullptr;
        if (hasValues) {
            if (const auto found = record->find(entry.key); found != record->end()) {
                value = &*found;
            }
        }
        if (!appendItems(entry, value, out, depth + 1, why)) {
            return false;
        }
    }
    return true;
}

bool ProtoMsgUtil::appendItems(const Entry& entry, const nlohmann::json* value, std::string& out, int depth,
                               std::string& why) const
{
    // An explicit null is treated like an absent key from here on.
    if (value != nullptr && value->is_null()) {
        value = nullptr;
    }
    // A type that is not one of the codec's type words is taken as the name of another rule table.
    if (!native::isTypeWord(entry.type)) {
        // A record field: one record, a fixed list of records or a variable list of them.
        std::vector<const nlohmann::json*> records;
        if (value != nullptr && value->is_array()) {
            for (const auto& element : *value) {
                records.push_back(&element);
            }
        } else if (value != nullptr && value->is_object()) {
            // A single object is accepted as a list of one, so callers need not wrap it. The
            // pointers refer to the caller's values and are used only within this call.
            records.push_back(value);
        } else if (value != nullptr) {
            why = "field " + entry.key + " holds a plain value where the rule has the record " + entry.type;
            return false;
        }
        const std::size_t fixed = entry.count; // 0 for a variable list
        if (fixed == 0 && records.empty()) {
            // A variable list without records is a missing value; the codec reads its one
            // item, so the fields after it keep their items.
            out += kZeroItem;
            return true;
        }
        // With a count of 3, four records fail, while two are written and followed by one record
        // of zeros. A count of 0 takes the records as they come.
        if (fixed > 0 && records.size() > fixed) {
            why = "field " + entry.key + " holds " + std::to_string(records.size()) + " records, the rule has "
                + std::to_string(fixed);
            return false;
        }
        // Missing records of a fixed count travel as records of zeros: one "1,0|" for the whole
        // record could not be told from a record whose first field is 0.
        while (records.size() < fixed) {
            records.push_back(nullptr);
        }
        for (const nlohmann::json* record : records) {
            // Records of one list are siblings, so they share the same depth; appendRecord adds
            // the level for their fields.
            if (!appendRecord(entry.type, record, out, depth, why)) {
                return false;
            }
        }
        return true;
    }
    // The count of a text field is not a number of values: with a count of 32 it still yields one
    // item, so no padding follows. A list or record here fails in appendScalar.
    if (entry.type == "stchar") {
        if (value == nullptr) {
            out += kZeroItem; // for a variable text the codec reads it as the missing text
            return true;
        }
        return appendScalar(*value, entry.key, out, why);
    }
    // A plain number field, alone or as a fixed list.
    const std::size_t fixed = entry.count == 0 ? 1 : entry.count;
    // Counts the items this field has received so that the last loop can fill the rest: a count of
    // 4 with the values [7, 8] gives two items and then two zero items. A count of 0 expects one
    // item.
    std::size_t written = 0;
    if (value != nullptr && value->is_array()) {
        // Surplus values are refused, not cut off or passed on, since extra items would shift
        // those of the fields that follow.
        if (value->size() > fixed) {
            why = "field " + entry.key + " holds " + std::to_string(value->size()) + " values, the rule has "
                + std::to_string(fixed);
            return false;
        }
        for (const auto& element : *value) {
            if (!appendScalar(element, entry.key, out, why)) {
                return false;
            }
            ++written;
        }
    } else if (value != nullptr) {
        if (!appendScalar(*value, entry.key, out, why)) {
            return false;
        }
        // A lone value for a fixed list takes its first place, and zeros fill the others.
        written = 1;
    }
    for (; written < fixed; ++written) {
        out += kZeroItem;
    }
    return true;
}

// Writes the items in rule order. For a rule with a number a and a list b of two, the values {"b":
// [5]} give a zero item for a, the item of 5, then a zero item for the second place of b.
std::optional<std::string> ProtoMsgUtil::itemText(std::string_view name, const nlohmann::json& values)
{
    const RuleTable* rule = findRule(name);
    if (rule == nullptr) {
        engine::logError("ProtoMsgUtil:encode failed: no rule table named %s", text(name).c_str());
        return std::nullopt;
    }
    // Values that are not an object, such as null, count as an empty one, so the message is
    // encoded with its fields missing. The lowered copy must live until the loop ends because
    // value points into it.
    const nlohmann::json lowered = values.is_object() ? t_LowerT(values) : nlohmann::json::object();
    std::string items;
    std::string why;
    for (const Entry& entry : rule->entries) {
        const nlohmann::json* value = nullptr;
        if (const auto found = lowered.find(entry.key); found != lowered.end()) {
            value = &*found;
        }
        if (!appendItems(entry, value, items, 1, why)) {
            engine::logError("ProtoMsgUtil:encode failed for %s: %s", text(name).c_str(), why.c_str());
            return std::nullopt;
        }
    }
    return items;
}

bool ProtoMsgUtil::encode(std::string_view name, const nlohmann::json& values, const EncodeCallback& callback)
{
    if (name.empty()) {
        engine::logError("ProtoMsgUtil:encode failed: no message name");
        return false;
    }
    // The ids are checked before the items are built, so an unbound message fails with its own log
    // line even when its rule table is loaded.
    const auto ids = findIds(name);
    if (!ids) {
        engine::logError("ProtoMsgUtil:encode failed: message %s was never bound", text(name).c_str());
        return false;
    }
    const auto items = itemText(name, values);
    if (!items) {
        return false;
    }
    // callback is handed over only here, so none of the failures above can trigger it; from this
    // point the codec's result is the answer.
    return _msgCodec.encodeData(ids->root, ids->main, ids->sub, *items, callback);
}

// Supplies the root, main and sub id that unEncode needs, so a receiver asks for them first.
std::optional<native::MsgIds> ProtoMsgUtil::getHeadCmd(const std::uint8_t* buffer, std::size_t length) const
{
    return _msgCodec.getHeadCmd(buffer, length);
}

bool ProtoMsgUtil::unEncode(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                            std::size_t length, const DecodeCallback& callback)
{
    // The ids, not a name, select the message here, matching the triple under which bind
    // registered its rule.
    return _msgCodec.unEncodeData(root, main, sub, buffer, length, callback);
}
