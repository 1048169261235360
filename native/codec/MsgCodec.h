#pragma once

#include "native/codec/MsgLayout.h"
#include "native/codec/WireFormat.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace native {

// The message codec: knows each message's ids and rule text, the record rules and the
// variable parts, encodes item texts into messages and decodes messages into records.
// The wire format is described in docs/protocol.md. Every failing operation writes one
// error line "MsgCodec:<operation> failed ..." and answers false or nothing.
class MsgCodec {
public:
    using EncodeCallback = std::function<void(const std::uint8_t* buffer, std::size_t length)>;
    // The decoded message is the callback's to keep: it may move parts out of it.
    using DecodeCallback = std::function<void(nlohmann::json& message)>;

    MsgCodec();
    ~MsgCodec();
    MsgCodec(const MsgCodec&) = delete;
    MsgCodec& operator=(const MsgCodec&) = delete;

    // A message: its ids and rule text. Registering a name again replaces its ids and
    // text and keeps its declared variable parts.
    [[nodiscard]] bool registerEx(std::uint32_t root, std::uint32_t main, std::uint32_t sub, std::string_view name,
                                  std::string_view rule);
    // A record that messages and other records name as a field type.
    [[nodiscard]] bool buildRule(std::string_view name, std::string_view rule);
    // Declares the count-0 field `key` of the rule `name`: kind 2 a list of records counted by
    // the earlier field `countKey`, kind 3 a text whose byte length `countKey` holds.
    // `maxCount` bounds the count or length.
    [[nodiscard]] bool addDetail(std::string_view name, int kind, std::string_view key, std::string_view countKey,
                                 std::uint32_t maxCount = kNoMaximum);

    // Encodes the message registered under the ids from its item text and hands the whole
    // message to the callback once.
    [[nodiscard]] bool encodeData(std::uint32_t root, std::uint32_t main, std::uint32_t sub, std::string_view items,
                                  const EncodeCallback& callback);
    // The same, answering the bytes.
    std::optional<std::vector<std::uint8_t>> encode(std::uint32_t root, std::uint32_t main, std::uint32_t sub,
                                                    std::string_view items);

    // The ids in the head of one whole message; nothing (and no log line) when the buffer
    // is not one whole message.
    std::optional<MsgIds> getHeadCmd(const std::uint8_t* buffer, std::size_t length) const;

    // Decodes a whole message registered under the ids into {"data": {...}} and hands it
    // to the callback once.
    [[nodiscard]] bool unEncodeData(std::uint32_t root, std::uint32_t main, std::uint32_t sub,
                                    const std::uint8_t* buffer, std::size_t length, const DecodeCallback& callback);
    // The same, answering the record.
    [[nodiscard]] std::optional<nlohmann::json> decode(std::uint32_t root, std::uint32_t main, std::uint32_t sub,
                                                       const std::uint8_t* buffer, std::size_t length);

    // Byte size of one record of a rule without variable parts (what a message's size
    // field carries for it); nothing for an unknown or variable-size rule.
    std::optional<std::size_t> recordSize(std::string_view name);

private:
    struct Rule {
        std::string text;
        std::vector<RuleField> fields;
    };
    struct Detail {
        VariableKind kind = VariableKind::None;
        std::string countKey;
        std::uint32_t maxCount = kNoMaximum;
    };

    static std::uint64_t idKey(std::uint32_t root, std::uint32_t main, std::uint32_t sub);
    bool storeRule(const char* operation, std::string_view name, std::string_view rule);
    const std::string* messageName(const MsgIds& ids) const;
    const MsgLayout* layout(const std::string& name, std::string& error);
    const MsgLayout* compile(const std::string& name, int depth, std::set<std::string>& open, std::string& error);
    std::string checkDetail(const Rule& rule, const std::string& key, const Detail& detail) const;

    std::map<std::string, Rule, std::less<>> _rules;
    std::map<std::string, std::map<std::string, Detail, std::less<>>, std::less<>> _details;
    std::map<std::string, MsgIds, std::less<>> _messages;
    std::map<std::uint64_t, std::string> _byIds;
    // Resolved layouts by rule name; emptied whenever a rule or declaration changes.
    std::map<std::string, std::unique_ptr<MsgLayout>, std::less<>> _layouts;
};

} // namespace native
