#pragma once

#include "native/codec/MsgCodec.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testserver {

// The client's message catalogue as the server speaks it: the shipped rule modules, the ids
// of the shared message-id header and its variable parts, all registered on one codec.
// Replies are encoded from JSON records of values: a missing value is 0 or the empty text, and
// the count and record-size fields of variable lists are filled from the lists themselves.
class Catalogue {
public:
    struct Entry {
        std::string type;
        std::uint32_t count = 1;
        std::string key;
    };

    explicit Catalogue(native::MsgCodec& codec) : _codec(codec) {}

    // The folder of the shipped rule modules.
    static std::filesystem::path shippedProtoRoot();

    // Reads every module of the header's list from `protoRoot` and registers every bound
    // message, every other rule as a record and every variable part. False with one error
    // line naming the module or rule that fails.
    [[nodiscard]] bool load(const std::filesystem::path& protoRoot = shippedProtoRoot());

    // The item text of a message or record for the values; nothing with one error line when a
    // value does not fit (an unknown rule, a list that is not a list).
    std::optional<std::string> itemText(std::string_view name, const nlohmann::json& values) const;

    const std::vector<Entry>* entries(std::string_view name) const;

private:
    struct Variable {
        int kind = 0;
        std::string countKey;
        std::string sizeKey;
    };

    bool append(const std::string& name, const nlohmann::json& values, std::string& out, int depth,
                std::string& why) const;

    native::MsgCodec& _codec;
    std::map<std::string, std::vector<Entry>, std::less<>> _entries;
    std::map<std::string, std::map<std::string, Variable>, std::less<>> _variables;
};

} // namespace testserver
