#pragma once

#include "native/codec/MsgCodec.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The codec facade: the rule tables of every message and record, the ids each message name
// is bound to, and the one native codec. Message proxies bind their messages and build their
// records once, encode requests from records of values and decode replies by their ids.
//
// A rule module is a JSON file <module>.json mapping rule names to rule tables:
//   {"Name": {"base_class": "Head", "proto": "uchar,1,bttype, ", "entries": [
//       {"@TYPE": "uchar", "@COUNT": 1, "@KEY": "bttype"}]}}
// (docs/protocol.md, "Rule modules"). Failing operations write one error line and answer false.
class ProtoMsgUtil {
public:
    using EncodeCallback = native::MsgCodec::EncodeCallback;
    using DecodeCallback = native::MsgCodec::DecodeCallback;

    struct Entry {
        std::string type; // a type word or a record name
        std::uint32_t count = 1;
        std::string key;
    };
    struct RuleTable {
        std::optional<std::string> baseClass; // documentation only
        std::string proto;                    // the rule text handed to the codec
        std::vector<Entry> entries;           // the same fields, walked by the encoder
    };
    struct MsgIds {
        std::uint32_t root = 0;
        std::uint32_t main = 0;
        std::uint32_t sub = 0;
        bool operator==(const MsgIds&) const = default;
    };

    struct Options {
        // Folders holding rule modules, searched in order (a downloaded folder before the
        // shipped one). Empty means the shipped folder alone.
        std::vector<std::filesystem::path> protoRoots;
        // The rule modules that read_batch loads, in order.
        std::vector<std::string> modules;
        // Log every module (re)load with its path.
        bool logReloads = true;
    };

    explicit ProtoMsgUtil(Options options);
    ProtoMsgUtil(const ProtoMsgUtil&) = delete;
    ProtoMsgUtil& operator=(const ProtoMsgUtil&) = delete;

    // The folder of rule modules shipped with the client.
    static std::filesystem::path shippedProtoRoot();

    // Loads every module of the list into the rule tables; a later module replaces an earlier
    // one's rule of the same name. False (with a line naming the module) when one fails.
    [[nodiscard]] bool read_batch();
    // Loads one module afresh, from the first root with a good copy, and answers its rule
    // tables without merging them. Module names are plain names, never paths.
    std::optional<std::map<std::string, RuleTable>> API_ReLoad(std::string_view module);

    // Ties a message name to its ids and registers it with the codec.
    bool bind(std::string_view name, std::uint32_t root, std::uint32_t main, std::uint32_t sub);
    // Makes a record known to the codec.
    bool buildRule(std::string_view name);
    // Declares a variable part (kind 2 list of records, kind 3 text) of a message or record;
    // `sizeKey` (the record-size field some callers name) is not used.
    bool addDetail(std::string_view name, int kind, std::string_view key, std::string_view countKey,
                   std::string_view sizeKey = {});
    // Encodes the bound message from a record of values (keys in any case); the callback gets
    // the whole message once. False when the name is empty, unbound or has no rule table, or
    // the values do not fit the rule.
    bool encode(std::string_view name, const nlohmann::json& values, const EncodeCallback& callback);
    // The item text the codec gets for the message and values (the first step of encode).
    std::optional<std::string> itemText(std::string_view name, const nlohmann::json& values);
    // The three ids in the head of a whole message; nothing for a buffer that is not one.
    std::optional<native::MsgIds> getHeadCmd(const std::uint8_t* buffer, std::size_t length) const;
    // Decodes the message registered under the ids; the callback gets {"data": {...}} once.
    bool unEncode(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                  std::size_t length, const DecodeCallback& callback);

    // Facilities.
    // Reads a rule module from a file path and merges its tables.
    [[nodiscard]] bool read(const std::filesystem::path& file);
    // The same on a module's text.
    bool read1(std::string_view text);
    // Loads a module again, notes the names it redefines in repeat_count, and builds each rule.
    bool buildRuleByFile(std::string_view module);
    void ShowProtoInfo() const {}

    const RuleTable* findRule(std::string_view name) const;
    std::optional<MsgIds> findIds(std::string_view name) const;
    const std::map<std::string, RuleTable, std::less<>>& g_proto() const { return _g_proto; }
    const std::vector<std::string>& repeat_count() const { return _repeat_count; }
    native::MsgCodec& msgCodec() { return _msgCodec; }

    // Parses a module's text into its rule tables; nothing with the reason in `why`.
    [[nodiscard]] static std::optional<std::map<std::string, RuleTable>> parseModule(std::string_view text, std::string& why);

    static constexpr const char* kBindFailed =
        ">>>>>>>>>>>>>>>>>>>> failed in bind! nil == proto_rule >>>>>>>>>>>>>>>>>";

private:
    bool appendItems(const Entry& entry, const nlohmann::json* value, std::string& out, int depth,
                     std::string& why) const;
    bool appendRecord(const std::string& recordName, const nlohmann::json* record, std::string& out, int depth,
                      std::string& why) const;
    void merge(std::map<std::string, RuleTable> tables);

    Options _options;
    std::map<std::string, RuleTable, std::less<>> _g_proto;
    std::map<std::string, MsgIds, std::less<>> _msg_ids;
    std::vector<std::string> _repeat_count;
    native::MsgCodec _msgCodec;
};
