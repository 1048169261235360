/*
 * Loads the JSON rule modules into memory and onto the codec, then turns JSON values into the item
 * text of a message by walking the same rules. load() gathers the proto text and entries of each
 * rule, registers the rules that have message ids, builds the rest as records and notes which
 * fields hold counts and sizes. itemText() hands a name and its values to append(), which fills
 * those fields, writes plain values in entry order and calls itself for nested records. load() has
 * to return true before itemText() is used, because append() finds rules only in the maps load()
 * fills.
 */
#include "testserver/Catalogue.h"

#include "testserver/ItemText.h"
#include "testserver/ResourceFolder.h"
#include "testserver/ServerLog.h"

#include "app/NetMgr/shareDefine.h"
#include "engine/platform/DataFolder.h"

#include <set>

namespace testserver {

namespace {

// The outermost rule has depth 0, so depth 16 is still encoded and depth 17 fails. The bound ends
// the recursion for a rule that contains itself.
constexpr int kMaxDepth = 16;

// Entry types that are written as one plain item. append() takes a type outside this set as the
// name of another rule, so a new scalar type has to be added here or it fails with "no rule".
const std::set<std::string, std::less<>>& typeWords()
{
    static const std::set<std::string, std::less<>> words = {"uchar", "ushort", "sshort", "slong", "ulong",
                                                             "uint",  "sint64", "uint64", "stchar"};
    return words;
}

// Missing, null, floating-point, array and object values all become 0. A string is passed on as it
// is, so a number may also be given as text.
std::string numberText(const nlohmann::json* value)
{
    if (!value || value->is_null()) {
        return "0";
    }
    // Unsigned has to be asked first, since is_number_integer() is true for unsigned values too:
    // read as signed, 18446744073709551615 would come out as -1.
    if (value->is_number_unsigned()) {
        return std::to_string(value->get<std::uint64_t>());
    }
    if (value->is_number_integer()) {
        return std::to_string(value->get<std::int64_t>());
    }
    if (value->is_boolean()) {
        return value->get<bool>() ? "1" : "0";
    }
    if (value->is_string()) {
        return value->get<std::string>();
    }
    return "0";
}

std::string text(const nlohmann::json* value)
{
    if (!value || value->is_null()) {
        return "";
    }
    if (value->is_string()) {
        return value->get<std::string>();
    }
    return numberText(value);
}

// Picks one slot of a fixed-size field. With count 1 the value itself is the slot, not the first
// element of an array. With count 3 and the value [5,6], indexes 0 and 1 give 5 and 6, and index 2
// gives null, which append() writes as 0 or as an empty record.
const nlohmann::json* element(const nlohmann::json* value, std::uint32_t count, std::uint32_t index)
{
    if (!value) {
        return nullptr;
    }
    if (count == 1) {
        return value;
    }
    if (value->is_array() && index < value->size()) {
        return &(*value)[index];
    }
    return nullptr;
}

} // namespace

std::filesystem::path Catalogue::shippedProtoRoot()
{
    return engine::DataFolder::proto();
}

bool Catalogue::load(const std::filesystem::path& protoRoot)
{
    std::map<std::string, std::string> protos;
    for (const ProtoFile& file : PROTO_PATH::FILE) {
        const std::filesystem::path path =
            protoRoot / (std::string(file.module) + std::string(PROTO_PATH::PROTO_MODULE_EXT));
        const std::optional<std::string> bytes = readFileBytes(path);
        // Parsing runs without exceptions: bad JSON gives a discarded value, which is no object,
        // so the check below catches an unreadable file and a malformed one alike.
        const nlohmann::json module = bytes ? nlohmann::json::parse(*bytes, nullptr, false) : nlohmann::json();
        if (!module.is_object()) {
            serverError("Catalogue:load failed: %s is not a rule module", path.string().c_str());
            return false;
        }
        for (const auto& [name, table] : module.items()) {
            if (!table.is_object() || !table.contains("proto") || !table["proto"].is_string()
                || !table.contains("entries") || !table["entries"].is_array()) {
                serverError("Catalogue:load failed: rule %s of %s has no proto or entries", name.c_str(),
                            path.string().c_str());
                return false;
            }
            std::vector<Entry> entries;
            for (const nlohmann::json& entry : table["entries"]) {
                if (!entry.is_object() || !entry.contains("@TYPE") || !entry.contains("@COUNT")
                    || !entry.contains("@KEY") || !entry["@COUNT"].is_number_unsigned()) {
                    serverError("Catalogue:load failed: rule %s of %s has a bad entry", name.c_str(),
                                path.string().c_str());
                    return false;
                }
                entries.push_back({entry["@TYPE"].get<std::string>(), entry["@COUNT"].get<std::uint32_t>(),
                                   entry["@KEY"].get<std::string>()});
            }
            // A rule name that occurs again in a later module replaces the earlier one in both
            // maps, so the proto text and the entries stay a pair.
            protos[name] = table["proto"].get<std::string>();
            _entries[name] = std::move(entries);
        }
    }
    // Names registered as messages, so that the loop over the remaining rules does not build them
    // a second time as records.
    std::set<std::string> bound;
    for (const MsgBinding& binding : MSG_BINDINGS) {
        const auto proto = protos.find(std::string(binding.name));
        if (proto == protos.end()
            || !_codec.registerEx(binding.root, binding.main, binding.sub, binding.name, proto->second)) {
            serverError("Catalogue:load failed: message %.*s has no usable rule", static_cast<int>(binding.name.size()),
                        binding.name.data());
            return false;
        }
        bound.insert(proto->first);
    }
    for (const auto& [name, proto] : protos) {
        if (!bound.contains(name) && !_codec.buildRule(name, proto)) {
            serverError("Catalogue:load failed: record %s does not build", name.c_str());
            return false;
        }
    }
    for (const MsgVariablePart& part : MSG_VARIABLE_PARTS) {
        if (!_codec.addDetail(part.rule, part.kind, part.key, part.countKey)) {
            serverError("Catalogue:load failed: variable part %.*s.%.*s", static_cast<int>(part.rule.size()),
                        part.rule.data(), static_cast<int>(part.key.size()), part.key.data());
            return false;
        }
        // Kept beside the codec's own detail because append() has to know which fields of a rule
        // to compute before it writes the entries.
        _variables[std::string(part.rule)][std::string(part.key)] =
            Variable{part.kind, std::string(part.countKey), std::string(part.sizeKey)};
    }
    return true;
}

const std::vector<Catalogue::Entry>* Catalogue::entries(std::string_view name) const
{
    const auto found = _entries.find(name);
    return found == _entries.end() ? nullptr : &found->second;
}

// Text gathered before a failure is dropped with the local string, so the caller gets a complete
// message or nothing.
std::optional<std::string> Catalogue::itemText(std::string_view name, const nlohmann::json& values) const
{
    std::string out;
    std::string why;
    if (!append(std::string(name), values, out, 0, why)) {
        serverError("Catalogue:itemText failed for %.*s: %s", static_cast<int>(name.size()), name.data(),
                    why.c_str());
        return std::nullopt;
    }
    return out;
}

bool Catalogue::append(const std::string& name, const nlohmann::json& values, std::string& out, int depth,
                       std::string& why) const
{
    if (depth > kMaxDepth) {
        why = "records nest too deep";
        return false;
    }
    const std::vector<Entry>* rule = entries(name);
    if (!rule) {
        why = "no rule " + name;
        return false;
    }
    // Counts, lengths and record sizes of the variable parts follow from the values.
    nlohmann::json filled = values.is_object() ? values : nlohmann::json::object();
    const auto variables = _variables.find(name);
    if (variables != _variables.end()) {
        for (const auto& [key, variable] : variables->second) {
            const nlohmann::json* value = filled.contains(key) ? &filled[key] : nullptr;
            // The count of a text is its length in bytes, without a terminator. Counts of texts
            // and lists replace whatever the caller put in the count field.
            if (variable.kind == VARIABLE_PART_TEXT) {
                filled[variable.countKey] = text(value).size();
                continue;
            }
            std::size_t count = 0;
            if (value && value->is_array()) {
                count = value->size();
            } else if (value && value->is_object()) {
                count = 1;
            }
            filled[variable.countKey] = count;
            // A record size given by the caller wins. Otherwise the list's own entry names the
            // record type, and the codec is asked for its size, with 0 if it has none.
            if (!variable.sizeKey.empty() && !filled.contains(variable.sizeKey)) {
                for (const Entry& entry : *rule) {
                    if (entry.key == key) {
                        filled[variable.sizeKey] = _codec.recordSize(entry.type).value_or(0);
                    }
                }
            }
        }
    }
    // Collects plain items until a nested record starts. The collected items must go to `out`
    // before append() writes that record, or the fields would leave their rule order.
    ItemText items;
    for (const Entry& entry : *rule) {
        const nlohmann::json* value = filled.contains(entry.key) ? &filled[entry.key] : nullptr;
        const bool word = typeWords().contains(entry.type);
        if (entry.type == "stchar") {
            items.add(text(value));
            continue;
        }
        if (entry.count == 0) {
            // A list of records (a single record stands for a list of one).
            std::vector<const nlohmann::json*> records;
            if (value && value->is_array()) {
                for (const nlohmann::json& record : *value) {
                    records.push_back(&record);
                }
            } else if (value && value->is_object()) {
                records.push_back(value);
            }
            if (records.empty()) {
                items.add(0); // the codec's item for a list of no records
                continue;
            }
            out += items.str();
            items = ItemText();
            for (const nlohmann::json* record : records) {
                if (!append(entry.type, *record, out, depth + 1, why)) {
                    return false;
                }
            }
            continue;
        }
        // The loop runs over the count of the rule, not over the values given, so a short array is
        // padded and the fields behind it keep their place.
        for (std::uint32_t i = 0; i < entry.count; ++i) {
            const nlohmann::json* part = element(value, entry.count, i);
            if (word) {
                items.add(numberText(part));
                continue;
            }
            out += items.str();
            items = ItemText();
            if (!append(entry.type, part ? *part : nlohmann::json::object(), out, depth + 1, why)) {
                return false;
            }
        }
    }
    out += items.str();
    return true;
}

} // namespace testserver
