/*
 * Carries messages from one facade to another and compares what is decoded with what was written.
 * A Peer binds and declares the whole catalogue in its constructor, so it can send and receive at
 * once. CatalogueRoundTrip::run picks the sending side from the binding, encodes, reads the ids
 * back from the bytes, decodes under them, and then checks ids, sent values, expected and absent
 * keys and the variable parts. readRecords and readFixed turn decoded lists into vectors for these
 * checks and for the tests. Problems are reported to gtest while the functions return what they
 * have, so callers must test an optional before using it.
 */
#include "RoundTrip.h"

#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"

#include <cctype>
#include <set>

namespace catalogue_test {

namespace {

// Lower-cases keys as the facade promises to; written here so the check does not lean on
// the facade's own helper.
json lowered(const json& value)
{
    // Works down through records and lists and changes keys only: {"GoodList": [{"nGoodsID": 5}]}
    // becomes {"goodlist": [{"ngoodsid": 5}]}.
    if (value.is_object()) {
        json out = json::object();
        for (const auto& [key, item] : value.items()) {
            std::string k = key;
            for (char& ch : k) {
                // std::tolower is undefined for negative values, which a plain char can hold,
                // hence the cast to unsigned char first.
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            }
            // Keys that differ only in case fall together here, and the one visited last wins.
            out[k] = lowered(item);
        }
        return out;
    }
    if (value.is_array()) {
        json out = json::array();
        for (const json& item : value) {
            out.push_back(lowered(item));
        }
        return out;
    }
    return value;
}

// Gives the decimal digits, so that a signed and an unsigned json number, or a number and a text,
// can be compared without conversion.
std::string integerText(const json& number)
{
    // Has to come before the signed test, because is_number_integer is true for unsigned numbers
    // as well; 18446744073709551615 would then be read as -1.
    if (number.is_number_unsigned()) {
        return std::to_string(number.get<std::uint64_t>());
    }
    if (number.is_number_integer()) {
        return std::to_string(number.get<std::int64_t>());
    }
    return number.dump();
}

// Every value that was sent comes back under its key; shorter fixed lists come back padded.
void expectCarried(const json& sent, const json& got, const std::string& path)
{
    // A null makes no demand on the decoded value.
    if (sent.is_null()) {
        return;
    }
    if (sent.is_object()) {
        if (!got.is_object()) {
            ADD_FAILURE() << path << ": sent a record, decoded " << got.dump();
            return;
        }
        // Walks the sent keys only, so fields that the decoder fills in by itself are not
        // reported.
        for (const auto& [key, value] : sent.items()) {
            const std::string at = path + "." + key;
            if (!got.contains(key)) {
                // An empty list may vanish, as a variable part with count 0 has no key in the
                // decoded record.
                if (!(value.is_array() && value.empty())) {
                    ADD_FAILURE() << at << " did not come back";
                }
                continue;
            }
            expectCarried(value, got[key], at);
        }
        return;
    }
    if (sent.is_array()) {
        if (got.is_object()) {
            // A list of one travels as that one record.
            EXPECT_EQ(sent.size(), 1u) << path << " came back as a single record";
            if (sent.size() == 1) {
                expectCarried(sent[0], got, path + "[0]");
            }
            return;
        }
        if (!got.is_array()) {
            ADD_FAILURE() << path << ": sent a list, decoded " << got.dump();
            return;
        }
        EXPECT_LE(sent.size(), got.size()) << path;
        // EXPECT_LE does not stop the function, so both sizes bound the loop.
        for (std::size_t i = 0; i < sent.size() && i < got.size(); ++i) {
            expectCarried(sent[i], got[i], path + "[" + std::to_string(i) + "]");
        }
        return;
    }
    // A flag travels as a number: true must come back as 1 and false as 0.
    if (sent.is_boolean()) {
        EXPECT_EQ(got, sent.get<bool>() ? 1 : 0) << path;
        return;
    }
    // A numeric field may be sent as text. The digits must match exactly, so "0" fits 0 but "007"
    // does not fit 7.
    if (sent.is_string() && got.is_number()) {
        EXPECT_EQ(integerText(got), sent.get<std::string>()) << path;
        return;
    }
    if (sent.is_number() && got.is_number()) {
        EXPECT_EQ(integerText(got), integerText(sent)) << path;
        return;
    }
    // Texts end up here, and so do mismatched kinds: a number sent into a text field fails,
    // because json 0 and "0" are not equal.
    EXPECT_EQ(got, sent) << path;
}

} // namespace

// The order matters: bound messages first, then the remaining rules, then the variable parts,
// whose rules have been bound or built by that time. A failed step is reported and the loop goes
// on, so one run shows every bad entry.
Peer::Peer()
{
    ProtoMsgUtil::Options options = ProtoAllMsgUtil::defaultOptions();
    options.logReloads = false;
    _facade = ProtoAllMsgUtil::create(options);
    std::set<std::string, std::less<>> bound;
    for (const MsgBinding& binding : MSG_BINDINGS) {
        if (!_facade->bind(binding.name, binding.root, binding.main, binding.sub)) {
            ADD_FAILURE() << "bind " << binding.name;
        }
        // Entered even if bind failed, so the next loop does not try the same name again as a
        // plain record.
        bound.emplace(binding.name);
    }
    for (const auto& [name, rule] : _facade->g_proto()) {
        if (!bound.contains(name) && !_facade->buildRule(name)) {
            ADD_FAILURE() << "buildRule " << name;
        }
    }
    for (const MsgVariablePart& part : MSG_VARIABLE_PARTS) {
        if (!_facade->addDetail(part.rule, part.kind, part.key, part.countKey, part.sizeKey)) {
            ADD_FAILURE() << "addDetail " << part.rule << "." << part.key;
        }
    }
}

std::optional<std::vector<std::uint8_t>> Peer::send(std::string_view name, const json& values)
{
    std::optional<std::vector<std::uint8_t>> bytes;
    int calls = 0;
    // The bytes are copied inside the callback, so the result does not depend on how long the
    // encoder keeps its buffer.
    const bool ok = _facade->encode(name, values, [&](const std::uint8_t* data, std::size_t length) {
        bytes.emplace(data, data + length);
        ++calls;
    });
    // A refusal is returned without a test failure, which lets tests ask for one on purpose.
    if (!ok) {
        return std::nullopt;
    }
    EXPECT_EQ(calls, 1) << name;
    return bytes;
}

// ids is written as soon as the head is read, so it can be set even when decoding then fails. The
// result is the whole message, with the fields under "data".
std::optional<json> Peer::receive(const std::vector<std::uint8_t>& bytes, native::MsgIds& ids)
{
    const auto head = _facade->getHeadCmd(bytes.data(), bytes.size());
    if (!head) {
        return std::nullopt;
    }
    ids = *head;
    std::optional<json> decoded;
    if (!_facade->unEncode(head->root, head->main, head->sub, bytes.data(), bytes.size(),
                           [&](const json& message) { decoded = message; })) {
        return std::nullopt;
    }
    return decoded;
}

// Affects this peer alone; the other end needs the same call before it can decode the message.
bool Peer::bindUnbound(std::string_view name, std::uint32_t main, std::uint32_t sub)
{
    return _facade->bind(name, CMD_ROOT::CMDROOT_PLAZA_MSG, main, sub);
}

std::vector<json> readRecords(const json& data, std::string_view key, std::uint64_t count)
{
    std::vector<json> records;
    const std::string k(key);
    if (count == 0) {
        EXPECT_FALSE(data.contains(k)) << k << " is there with count 0";
        return records;
    }
    if (!data.contains(k)) {
        ADD_FAILURE() << k << " is missing with count " << count;
        return records;
    }
    const json& part = data[k];
    if (count == 1) {
        EXPECT_TRUE(part.is_object()) << k << " with count 1 is not a single record: " << part.dump();
        if (part.is_object()) {
            records.push_back(part);
        }
        return records;
    }
    EXPECT_TRUE(part.is_array()) << k << " with count " << count << " is not a list";
    if (part.is_array()) {
        EXPECT_EQ(part.size(), count) << k;
        // The records are handed over even when their number is wrong, so the caller can still
        // look at them.
        records.assign(part.begin(), part.end());
    }
    return records;
}

std::vector<json> readFixed(const json& data, std::string_view key, std::size_t count)
{
    std::vector<json> entries;
    const std::string k(key);
    if (!data.contains(k) || !data[k].is_array()) {
        ADD_FAILURE() << k << " is not a fixed list";
        return entries;
    }
    // Entries past count are padding and are left out. A list shorter than count ends the loop
    // early and is reported below.
    for (std::size_t i = 0; i < count && i < data[k].size(); ++i) {
        entries.push_back(data[k][i]);
    }
    EXPECT_EQ(entries.size(), count) << k;
    return entries;
}

// Any error still in the log fails the test, so a test that provokes one must clear the log.
void CatalogueRoundTrip::TearDown()
{
    EXPECT_TRUE(log.errors().empty()) << ::testing::PrintToString(log.errors());
}

std::optional<json> CatalogueRoundTrip::run(const RoundTripCase& c)
{
    SCOPED_TRACE(c.label + " (" + c.message + ")");
    const MsgBinding* binding = findMsgBinding(c.message);
    // A message without a binding is sent from the server to the client.
    const bool fromClient = binding != nullptr && binding->direction == MsgDirection::ClientToServer;
    Peer& sender = fromClient ? client : server;
    Peer& receiver = fromClient ? server : client;

    const auto bytes = sender.send(c.message, c.values);
    if (!bytes) {
        ADD_FAILURE() << "the sender refused the values";
        return std::nullopt;
    }
    native::MsgIds ids;
    const auto message = receiver.receive(*bytes, ids);
    if (!message) {
        ADD_FAILURE() << "the receiver refused the message";
        return std::nullopt;
    }
    const auto expectedIds = sender.facade().findIds(c.message);
    EXPECT_TRUE(expectedIds.has_value());
    if (expectedIds) {
        EXPECT_EQ(ids.root, expectedIds->root);
        EXPECT_EQ(ids.main, expectedIds->main);
        EXPECT_EQ(ids.sub, expectedIds->sub);
    }
    if (binding != nullptr) {
        // Looks the name up from the received ids, which also shows that no other message in the
        // table answers to them first.
        EXPECT_EQ(findMsgName(ids.root, ids.main, ids.sub), c.message);
    }
    if (!message->contains("data") || !(*message)["data"].is_object()) {
        ADD_FAILURE() << "no data record: " << message->dump();
        return std::nullopt;
    }
    const json& data = (*message)["data"];

    // Decoded keys are in lower case, so the sent ones are lowered before the comparison.
    expectCarried(lowered(c.values), data, c.message);
    // These keys are looked up as written and must therefore be given in lower case.
    for (const auto& [key, value] : c.expected.items()) {
        EXPECT_TRUE(data.contains(key)) << key;
        if (data.contains(key)) {
            EXPECT_EQ(data[key], value) << key;
        }
    }
    for (const std::string& key : c.absent) {
        EXPECT_FALSE(data.contains(key)) << key;
    }
    // Every variable part reads back as its count or length field says.
    for (const MsgVariablePart& part : MSG_VARIABLE_PARTS) {
        if (part.rule != c.message) {
            continue;
        }
        const std::string key(part.key);
        const std::string countKey(part.countKey);
        EXPECT_TRUE(data.contains(countKey)) << countKey;
        // A missing count field reads as 0, and readRecords then insists that the list is absent
        // too.
        const std::uint64_t count = data.value(countKey, std::uint64_t{0});
        if (part.kind == VARIABLE_PART_TEXT) {
            EXPECT_TRUE(data.contains(key) && data[key].is_string()) << key;
            if (data.contains(key) && data[key].is_string()) {
                EXPECT_EQ(data[key].get<std::string>().size(), count) << key;
            }
        } else {
            EXPECT_EQ(readRecords(data, key, count).size(), count) << key;
        }
    }
    // Mismatches found above are reported but do not empty the result; only a refusal or a missing
    // data record does.
    return data;
}

void CatalogueRoundTrip::runAll(const std::vector<RoundTripCase>& cases)
{
    for (const RoundTripCase& c : cases) {
        // The result is dropped because run has already reported any failure, and the remaining
        // cases still run.
        run(c);
    }
}

} // namespace catalogue_test
