/*
 * Stores rule texts, message ids and variable-part declarations, and compiles them into layouts
 * that drive an encoder or decoder made for each call. Storing a rule does not resolve the records
 * it names, so rules may arrive in any order; compile resolves them on first use and caches the
 * result in _layouts. A stored rule or declaration empties that cache. encodeData and unEncodeData
 * wrap encode and decode, which find the message by ids, fetch its layout and turn a failure below
 * them into one log line. addDetail needs its rule stored first.
 */
#include "native/codec/MsgCodec.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "native/codec/MsgDecoder.h"
#include "native/codec/MsgEncoder.h"

#include <algorithm>
#include <utility>

namespace native {
namespace {

std::string idText(std::uint32_t root, std::uint32_t main, std::uint32_t sub)
{
    return std::to_string(root) + "," + std::to_string(main) + "," + std::to_string(sub);
}

bool idsInRange(std::uint32_t root, std::uint32_t main, std::uint32_t sub)
{
    return root <= kMaxMsgId && main <= kMaxMsgId && sub <= kMaxMsgId;
}

} // namespace

MsgCodec::MsgCodec() = default;
MsgCodec::~MsgCodec() = default;

// Packs the ids into one map key, unique as long as main and sub fit 16 bits: (1, 2, 3) gives
// 0x100020003. A larger sub would spill into the bits of main and match another message, so
// callers check the range first or take the ids from a head.
std::uint64_t MsgCodec::idKey(std::uint32_t root, std::uint32_t main, std::uint32_t sub)
{
    return static_cast<std::uint64_t>(root) << 32 | static_cast<std::uint64_t>(main) << 16 | sub;
}

// `operation` names the caller in the log line. All checks run before the first write, so a
// refused rule leaves the earlier one of that name and the cached layouts as they were.
bool MsgCodec::storeRule(const char* operation, std::string_view name, std::string_view rule)
{
    const std::string nameText(name);
    if (!isIdentifier(name)) {
        engine::logError("MsgCodec:%s failed for '%s': the name is not a valid rule name", operation, nameText.c_str());
        return false;
    }
    std::string error;
    std::optional<std::vector<RuleField>> fields = parseRuleText(rule, error);
    if (!fields) {
        engine::logError("MsgCodec:%s failed for %s: %s", operation, nameText.c_str(), error.c_str());
        return false;
    }
    if (isTypeWord(name)) {
        engine::logError("MsgCodec:%s failed for %s: a type word cannot name a rule", operation, nameText.c_str());
        return false;
    }
    _rules[nameText] = Rule{std::string(rule), std::move(*fields)};
    // Layouts point at each other through their record fields, so one changed rule can affect any
    // layout that contains it. Dropping the whole map leaves no pointer to a freed layout behind.
    _layouts.clear();
    return true;
}

bool MsgCodec::registerEx(std::uint32_t root, std::uint32_t main, std::uint32_t sub, std::string_view name,
                          std::string_view rule)
{
    if (!idsInRange(root, main, sub)) {
        engine::logError("MsgCodec:registerEx failed for %s: the ids %s do not fit the head (at most %u each)",
                         std::string(name).c_str(), idText(root, main, sub).c_str(), kMaxMsgId);
        return false;
    }
    if (!storeRule("registerEx", name, rule)) {
        return false;
    }
    const std::string nameText(name);
    // A name that moves to new ids gives up its old key, or the old ids would still find it. The
    // key goes only if it still names this message: if A held 1,2,3, B then took 1,2,3 and A now
    // moves to 1,2,4, the old key belongs to B and stays.
    const auto previous = _messages.find(nameText);
    if (previous != _messages.end()) {
        const std::uint64_t oldKey = idKey(previous->second.root, previous->second.main, previous->second.sub);
        const auto byIds = _byIds.find(oldKey);
        if (byIds != _byIds.end() && byIds->second == nameText) {
            _byIds.erase(byIds);
        }
    }
    _messages[nameText] = MsgIds{root, main, sub};
    _byIds[idKey(root, main, sub)] = nameText;
    return true;
}

bool MsgCodec::buildRule(std::string_view name, std::string_view rule) { return storeRule("buildRule", name, rule); }

// Answers an empty string when the declaration fits the rule, else the reason. addDetail tests a
// new declaration with it; compile tests again, because a rule stored anew can change the fields
// under a declaration that was kept.
std::string MsgCodec::checkDetail(const Rule& rule, const std::string& key, const Detail& detail) const
{
    const auto byKey = [&rule](std::string_view wanted) {
        return std::find_if(rule.fields.begin(), rule.fields.end(),
                            [wanted](const RuleField& field) { return field.key == wanted; });
    };
    const auto field = byKey(key);
    if (field == rule.fields.end()) {
        return "the rule has no field '" + key + "'";
    }
    if (field->count != 0) {
        return "the field '" + key + "' has the count " + std::to_string(field->count) + ", not 0";
    }
    if (detail.kind == VariableKind::List && field->type != FieldType::Record) {
        return "the field '" + key + "' of a kind-2 list must have a record type";
    }
    if (detail.kind == VariableKind::Text && field->type != FieldType::StChar) {
        return "the field '" + key + "' of a kind-3 text must be stchar";
    }
    const auto countField = byKey(detail.countKey);
    // Encoder and decoder pass over the fields once in wire order, so the count must be read
    // before the part it measures. `>=` also refuses a field that names itself as its count.
    if (countField == rule.fields.end() || countField >= field) {
        return "the count field '" + detail.countKey + "' does not stand before '" + key + "' in the rule";
    }
    // The encoder and decoder remember values only for integer fields of count 1; an array has no
    // single value to use.
    if (countField->count != 1 || !isIntegerType(countField->type)) {
        return "the count field '" + detail.countKey + "' is not a single integer field";
    }
    return {};
}

bool MsgCodec::addDetail(std::string_view name, int kind, std::string_view key, std::string_view countKey,
                         std::uint32_t maxCount)
{
    const std::string nameText(name);
    const auto rule = _rules.find(name);
    if (rule == _rules.end()) {
        engine::logError("MsgCodec:addDetail failed for %s: no rule has that name", nameText.c_str());
        return false;
    }
    if (kind != static_cast<int>(VariableKind::List) && kind != static_cast<int>(VariableKind::Text)) {
        engine::logError("MsgCodec:addDetail failed for %s: the kind %d is neither 2 (list) nor 3 (text)",
                         nameText.c_str(), kind);
        return false;
    }
    Detail detail{static_cast<VariableKind>(kind), std::string(countKey), maxCount};
    const std::string keyText(key);
    const std::string error = checkDetail(rule->second, keyText, detail);
    if (!error.empty()) {
        engine::logError("MsgCodec:addDetail failed for %s: %s", nameText.c_str(), error.c_str());
        return false;
    }
    _details[nameText][keyText] = std::move(detail);
    _layouts.clear();
    return true;
}

// Resolves a rule depth first: a record field compiles its own rule before the next field is
// looked at. `depth` is the level of this rule, 1 for the one asked for, and `open` holds the
// names on the path down to it. On failure each level puts its field in front of `error`. The
// failing rule is not cached, but records finished before the failure are.
const MsgLayout* MsgCodec::compile(const std::string& name, int depth, std::set<std::string>& open, std::string& error)
{
    if (depth > kMaxRecordDepth) {
        error = "records nest deeper than " + std::to_string(kMaxRecordDepth) + " levels";
        return nullptr;
    }
    if (const auto cached = _layouts.find(name); cached != _layouts.end()) {
        // A cached layout skips the descent, so its own depth stands for the levels below: depth 3
        // met at level 2 reaches level 2 + 3 - 1 = 4.
        if (depth + cached->second->depth - 1 > kMaxRecordDepth) {
            error = "records nest deeper than " + std::to_string(kMaxRecordDepth) + " levels";
            return nullptr;
        }
        return cached->second.get();
    }
    const auto rule = _rules.find(name);
    if (rule == _rules.end()) {
        error = "no rule is known for the record '" + name + "'";
        return nullptr;
    }
    // A name still open is being compiled further up, so A holding B holding A stops at the second
    // A. A record used twice side by side is no cycle: its second use finds the cached layout
    // above.
    if (!open.insert(name).second) {
        error = "the record '" + name + "' contains itself";
        return nullptr;
    }

    auto layout = std::make_unique<MsgLayout>();
    layout->name = name;
    layout->fields.reserve(rule->second.fields.size());
    const auto details = _details.find(name);
    for (const RuleField& ruleField : rule->second.fields) {
        LayoutField field;
        field.type = ruleField.type;
        field.key = ruleField.key;
        field.count = ruleField.count;
        field.width = static_cast<std::uint8_t>(typeWidth(field.type));
        field.isSigned = isSignedType(field.type);
        if (field.type == FieldType::Record) {
            field.record = compile(ruleField.recordName, depth + 1, open, error);
            if (field.record == nullptr) {
                error = "field '" + field.key + "' of " + name + ": " + error;
                return nullptr;
            }
            // The nested minimum leaves out variable parts, which may be empty. One variable part
            // anywhere below makes this record variable too.
            field.elementMinSize = field.record->minSize;
            layout->fixedSize = layout->fixedSize && field.record->fixedSize;
            layout->depth = std::max(layout->depth, field.record->depth + 1);
        } else {
            field.elementMinSize = field.type == FieldType::StChar ? 1 : typeWidth(field.type);
        }

        if (field.count == 0) {
            const Detail* detail = nullptr;
            if (details != _details.end()) {
                if (const auto found = details->second.find(field.key); found != details->second.end()) {
                    detail = &found->second;
                }
            }
            if (detail == nullptr) {
                error = "field '" + field.key + "' of " + name + " has the count 0 and no declared variable part";
                return nullptr;
            }
            const std::string detailError = checkDetail(rule->second, field.key, *detail);
            if (!detailError.empty()) {
                error = name + ": " + detailError;
                return nullptr;
            }
            field.variable = detail->kind;
            field.maxCount = detail->maxCount;
            for (std::size_t i = 0; i < rule->second.fields.size(); ++i) {
                if (rule->second.fields[i].key == detail->countKey) {
                    field.countIndex = i;
                }
            }
            layout->hasVariable = true;
            layout->fixedSize = false;
        } else if (field.type == FieldType::StChar) {
            layout->minSize += field.count;
        } else {
            // Count 3 with elements of 4 bytes adds 12. A variable part adds nothing, as its count
            // may be 0.
            layout->minSize += static_cast<std::size_t>(field.count) * field.elementMinSize;
        }
        // The decoder divides the bytes left by elementMinSize to bound a list, so a zero must not
        // get that far. A single record of no bytes is allowed, because it is read without that
        // division.
        if (field.elementMinSize == 0 && (field.count != 1 || field.variable != VariableKind::None)) {
            error = "field '" + field.key + "' of " + name + " is a list of records that take no bytes";
            return nullptr;
        }
        if (layout->minSize > kMaxMessageSize - kMsgHeadSize) {
            error = "the rule " + name + " needs more bytes than the body of a message can hold (" +
                std::to_string(kMaxMessageSize - kMsgHeadSize) + ")";
            return nullptr;
        }
        layout->fields.push_back(std::move(field));
    }
    // Field positions sorted by key, for the decoder, which fills a sorted map in this order: the
    // keys b, a, c give 1, 0, 2.
    layout->keyOrder.resize(layout->fields.size());
    for (std::size_t i = 0; i < layout->keyOrder.size(); ++i) {
        layout->keyOrder[i] = i;
    }
    std::sort(layout->keyOrder.begin(), layout->keyOrder.end(), [&layout](std::size_t a, std::size_t b) {
        return layout->fields[a].key < layout->fields[b].key;
    });
    open.erase(name);
    // Taken before the move empties `layout`. The pointer holds while the map grows, since the map
    // owns the layout through a unique_ptr.
    const MsgLayout* result = layout.get();
    _layouts[name] = std::move(layout);
    return result;
}

// The result belongs to _layouts and lasts until a rule or declaration is next stored, so callers
// use it at once and do not keep it.
const MsgLayout* MsgCodec::layout(const std::string& name, std::string& error)
{
    if (const auto cached = _layouts.find(name); cached != _layouts.end()) {
        return cached->second.get();
    }
    std::set<std::string> open;
    return compile(name, 1, open, error);
}

const std::string* MsgCodec::messageName(const MsgIds& ids) const
{
    const auto found = _byIds.find(idKey(ids.root, ids.main, ids.sub));
    return found == _byIds.end() ? nullptr : &found->second;
}

std::optional<std::vector<std::uint8_t>> MsgCodec::encode(std::uint32_t root, std::uint32_t main, std::uint32_t sub,
                                                          std::string_view items)
{
    const MsgIds ids{root, main, sub};
    const std::string* name = idsInRange(root, main, sub) ? messageName(ids) : nullptr;
    if (name == nullptr) {
        engine::logError("MsgCodec:encodeData failed for %s: no message is registered for these ids",
                         idText(root, main, sub).c_str());
        return std::nullopt;
    }
    std::string error;
    const MsgLayout* messageLayout = layout(*name, error);
    if (messageLayout != nullptr) {
        MsgEncoder encoder(items, error);
        if (std::optional<std::vector<std::uint8_t>> bytes = encoder.encode(*messageLayout, ids)) {
            return bytes;
        }
    }
    engine::logError("MsgCodec:encodeData failed for %s (%s): %s", idText(root, main, sub).c_str(), name->c_str(),
                     error.c_str());
    return std::nullopt;
}

bool MsgCodec::encodeData(std::uint32_t root, std::uint32_t main, std::uint32_t sub, std::string_view items,
                          const EncodeCallback& callback)
{
    if (!callback) {
        engine::logError("MsgCodec:encodeData failed for %s: no callback was given", idText(root, main, sub).c_str());
        return false;
    }
    std::optional<std::vector<std::uint8_t>> bytes = encode(root, main, sub, items);
    if (!bytes) {
        return false;
    }
    const std::vector<std::uint8_t>& message = *bytes;
    // `bytes` is freed when this method returns, so the callback must copy what it wants to keep.
    // The outcome of guardedCall is not looked at: true says that the message was encoded.
    engine::guardedCall("MsgCodec:encodeData callback", callback, message.data(), message.size());
    return true;
}

// The tests run left to right, so the length is known to cover the head before readU32Le touches
// the buffer. Bytes 0 to 3 hold the total length, head included, then root, main and sub follow in
// two bytes each. Whether the ids are registered is not asked.
std::optional<MsgIds> MsgCodec::getHeadCmd(const std::uint8_t* buffer, std::size_t length) const
{
    if (buffer == nullptr || length < kMsgHeadSize || length > kMaxMessageSize || readU32Le(buffer) != length) {
        return std::nullopt;
    }
    return MsgIds{readU16Le(buffer + 4), readU16Le(buffer + 6), readU16Le(buffer + 8)};
}

std::optional<nlohmann::json> MsgCodec::decode(std::uint32_t root, std::uint32_t main, std::uint32_t sub,
                                               const std::uint8_t* buffer, std::size_t length)
{
    std::string ids = idText(root, main, sub);
    // Captures `ids` by reference, so reasons logged after the name is appended below show the
    // name too.
    const auto failed = [&ids](const std::string& reason) {
        engine::logError("MsgCodec:unEncodeData failed for %s: %s", ids.c_str(), reason.c_str());
        return std::nullopt;
    };
    if (buffer == nullptr || length < kMsgHeadSize) {
        return failed("the buffer of " + std::to_string(length) + " bytes is shorter than the " +
                      std::to_string(kMsgHeadSize) + "-byte head");
    }
    if (length > kMaxMessageSize) {
        return failed("the buffer of " + std::to_string(length) + " bytes is above the limit of " +
                      std::to_string(kMaxMessageSize));
    }
    const std::uint32_t declared = readU32Le(buffer);
    if (declared != length) {
        return failed("the head says " + std::to_string(declared) + " bytes, the buffer holds " +
                      std::to_string(length));
    }
    const MsgIds headIds{readU16Le(buffer + 4), readU16Le(buffer + 6), readU16Le(buffer + 8)};
    // Head ids come from two bytes each, so arguments out of range cannot match here and need no
    // range test as in encode.
    if (!(headIds == MsgIds{root, main, sub})) {
        return failed("the head holds the ids " + idText(headIds.root, headIds.main, headIds.sub));
    }
    const std::string* name = messageName(headIds);
    if (name == nullptr) {
        return failed("no message is registered for these ids");
    }
    ids += " (" + *name + ")";
    std::string error;
    const MsgLayout* messageLayout = layout(*name, error);
    if (messageLayout == nullptr) {
        return failed(error);
    }
    MsgDecoder decoder(buffer + kMsgHeadSize, length - kMsgHeadSize, error);
    std::optional<nlohmann::json> record = decoder.decode(*messageLayout);
    if (!record) {
        return failed(error);
    }
    nlohmann::json message = nlohmann::json::object();
    message["data"] = std::move(*record);
    return message;
}

bool MsgCodec::unEncodeData(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                            std::size_t length, const DecodeCallback& callback)
{
    if (!callback) {
        engine::logError("MsgCodec:unEncodeData failed for %s: no callback was given", idText(root, main, sub).c_str());
        return false;
    }
    std::optional<nlohmann::json> message = decode(root, main, sub, buffer, length);
    if (!message) {
        return false;
    }
    nlohmann::json& record = *message;
    engine::guardedCall("MsgCodec:unEncodeData callback", callback, record);
    return true;
}

// Works for any stored rule; for a message it gives the size of the body without the head. Without
// variable parts the minimum that compile adds up is the exact size.
std::optional<std::size_t> MsgCodec::recordSize(std::string_view name)
{
    std::string error;
    const MsgLayout* recordLayout = layout(std::string(name), error);
    if (recordLayout == nullptr) {
        engine::logError("MsgCodec:recordSize failed for %s: %s", std::string(name).c_str(), error.c_str());
        return std::nullopt;
    }
    if (!recordLayout->fixedSize) {
        engine::logError("MsgCodec:recordSize failed for %s: the record has a variable part",
                         std::string(name).c_str());
        return std::nullopt;
    }
    return recordLayout->minSize;
}

} // namespace native
