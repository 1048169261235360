#pragma once

#include "app/NetMgr/protoUtil/ProtoMsgUtil.h"
#include "app/NetMgr/shareDefine.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue_test {

using nlohmann::json;

// One end of a connection: its own facade over the shipped catalogue, with every message
// bound to its ids, every other rule built as a record and every variable part declared.
class Peer {
public:
    Peer();

    ProtoMsgUtil& facade() { return *_facade; }
    // The whole message as encode hands it over; nothing when the facade refuses.
    std::optional<std::vector<std::uint8_t>> send(std::string_view name, const json& values);
    // Reads the ids from the head and decodes under them, as a receiving proxy does.
    std::optional<json> receive(const std::vector<std::uint8_t>& bytes, native::MsgIds& ids);
    // Binds a rule that the catalogue gives no ids under ids of the caller's choosing.
    bool bindUnbound(std::string_view name, std::uint32_t main, std::uint32_t sub);

private:
    std::unique_ptr<ProtoMsgUtil> _facade;
};

// The records of a variable list as the lobby's readers take them: nothing for count 0, the
// one record for count 1 (which must then be a record, not a list), the list's records above.
std::vector<json> readRecords(const json& data, std::string_view key, std::uint64_t count);
// The first `count` entries of a fixed list.
std::vector<json> readFixed(const json& data, std::string_view key, std::size_t count);

struct RoundTripCase {
    std::string label;
    std::string message;
    json values;                         // as the sender writes them, keys in any case
    json expected = json::object();      // decoded fields that must hold exactly these values
    std::vector<std::string> absent = {}; // decoded keys that must not be there
};

// A client and a server. A case travels from the side its binding names as the sender to the
// other; what comes out must carry every value that went in.
class CatalogueRoundTrip : public ::testing::Test {
protected:
    void TearDown() override;

    // Runs one case; the decoded fields, or nothing when a step failed (already reported).
    std::optional<json> run(const RoundTripCase& c);
    void runAll(const std::vector<RoundTripCase>& cases);

    engine::LogCapture log;
    Peer client;
    Peer server;
};

} // namespace catalogue_test
