// The facade's cost on the largest messages of the catalogue: the enter-stage reply (17 KB of
// fixed lists), which the test server encodes and the client decodes once per stage, and a bag
// of 3,500 records (the all-things message, 50 KB); and a small request.
//
// Each decode is reported beside its floors on the same bytes, in the same run: the codec's own
// decode without the facade (Codec), and building an equal value by copying one (HandBuilt), the
// cost of the dynamic value itself; BM_FacadeAgainstFloors times the three in turn.

#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"
#include "app/NetMgr/shareDefine.h"
#include "engine/base/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

namespace {

using nlohmann::json;

// Builds one facade on the first call and shares it among the benchmarks here. The static pointer
// keeps it alive until the program exits, so callers may hold the reference.
ProtoMsgUtil& facade()
{
    static std::unique_ptr<ProtoMsgUtil> built = [] {
        // An empty sink takes the place of the log output, so writing log lines does not count in
        // the timings.
        engine::setLogSink([](const engine::LogRecord&) {});
        ProtoMsgUtil::Options options = ProtoAllMsgUtil::defaultOptions();
        options.logReloads = false;
        auto made = ProtoAllMsgUtil::create(options);
        // Remembers which rules the binding table covers, so the next loop builds only those that
        // have no message ids of their own.
        std::set<std::string> bound;
        for (const MsgBinding& binding : MSG_BINDINGS) {
            (void)made->bind(binding.name, binding.root, binding.main, binding.sub);
            bound.emplace(binding.name);
        }
        for (const auto& [name, rule] : made->g_proto()) {
            if (!bound.contains(name)) {
                (void)made->buildRule(name);
            }
        }
        // Variable parts are added last, when the rules they refer to have been bound or built.
        for (const MsgVariablePart& part : MSG_VARIABLE_PARTS) {
            (void)made->addDetail(part.rule, part.kind, part.key, part.countKey, part.sizeKey);
        }
        return made;
    }();
    return *built;
}

// Values for every field of a rule: small varying numbers, short texts, full fixed lists and
// `listSizes` records for each variable list, with its count and record-size fields filled.
json fill(ProtoMsgUtil& util, const std::string& ruleName, const std::map<std::string, std::size_t>& listSizes,
          int& seed)
{
    // A rule name that is not in the table ends the run, as a message with parts left out would
    // give misleading figures.
    const ProtoMsgUtil::RuleTable* rule = util.findRule(ruleName);
    if (rule == nullptr) {
        std::abort();
    }
    // Makes one value for an entry: a two-character text such as "t7", a number from 0 to 199, or
    // a whole nested record through a recursive call. The seed is shared by reference through the
    // recursion, so values keep changing across the message yet are the same in every run.
    const auto one = [&](const ProtoMsgUtil::Entry& entry) -> json {
        // Tested before the general type check, so that a text field gets a string and not a
        // number.
        if (entry.type == "stchar") {
            return std::string("t") + std::to_string(seed++ % 10);
        }
        if (native::isTypeWord(entry.type)) {
            return seed++ % 200;
        }
        return fill(util, entry.type, listSizes, seed);
    };
    json values = json::object();
    for (const ProtoMsgUtil::Entry& entry : rule->entries) {
        // For stchar the count is the length of one text, not a number of elements: stchar with
        // count 32 gives one string, while a number type with count 3 gives a list of three.
        // Entries with count 0 match neither branch and are left to the loop below.
        if (entry.count == 1 || (entry.type == "stchar" && entry.count > 0)) {
            values[entry.key] = one(entry);
        } else if (entry.count > 1) {
            json list = json::array();
            for (std::uint32_t i = 0; i < entry.count; ++i) {
                list.push_back(one(entry));
            }
            values[entry.key] = std::move(list);
        }
    }
    // Must run after the loop above, which has put arbitrary numbers into the count and size
    // fields. The assignments here replace them with values that match the lists.
    for (const MsgVariablePart& part : MSG_VARIABLE_PARTS) {
        // Variable parts of another kind get no value here.
        if (part.rule != ruleName || part.kind != VARIABLE_PART_RECORDS) {
            continue;
        }
        const auto size = listSizes.find(std::string(part.key));
        // A list the caller did not name becomes an empty list with count 0.
        const std::size_t count = size == listSizes.end() ? 0 : size->second;
        json list = json::array();
        // The element type of the list stands in the rule's own entry for the same key.
        std::string recordType;
        for (const ProtoMsgUtil::Entry& entry : rule->entries) {
            if (entry.key == part.key) {
                recordType = entry.type;
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            list.push_back(fill(util, recordType, listSizes, seed));
        }
        values[std::string(part.key)] = std::move(list);
        values[std::string(part.countKey)] = count;
        // An empty size key means that this part has no field for the record size.
        if (!part.sizeKey.empty()) {
            values[std::string(part.sizeKey)] = util.msgCodec().recordSize(recordType).value_or(0);
        }
    }
    return values;
}

// One prepared message: the encoded bytes and the ids that the decode benchmarks need, and the
// decoded value that the copy benchmarks duplicate.
struct Message {
    std::vector<std::uint8_t> bytes;
    native::MsgIds ids;
    json decoded;
};

// Prepares a message on its first request and keeps it. Map nodes do not move when others are
// added, so references returned earlier stay valid. Benchmarks call this before their loops to
// keep the preparation untimed.
const Message& message(const std::string& which)
{
    static std::map<std::string, Message> built;
    if (const auto found = built.find(which); found != built.end()) {
        return found->second;
    }
    ProtoMsgUtil& util = facade();
    std::string name;
    std::map<std::string, std::size_t> listSizes;
    // Every name other than "enter_stage" selects the bag, whose four lists add up to 1000 + 1000
    // + 500 + 1000 = 3,500 records.
    if (which == "enter_stage") {
        name = "GS_ACK_S2C_ENTER_STAGE";
        listSizes = {{"pickitemarr", 100}};
    } else {
        name = "GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS";
        listSizes = {{"data1", 1000}, {"data2", 1000}, {"data3", 500}, {"data4", 1000}};
    }
    int seed = 1;
    const json values = fill(util, name, listSizes, seed);
    Message made;
    if (!util.encode(name, values, [&](const std::uint8_t* buffer, std::size_t length) {
            // The bytes are copied out inside the callback, because the decodes need them long
            // after this encode has returned.
            made.bytes.assign(buffer, buffer + length);
        })) {
        std::abort();
    }
    made.ids = *util.getHeadCmd(made.bytes.data(), made.bytes.size());
    // Decoded by the codec itself, so the value being copied later has the same shape as the one
    // the codec builds.
    made.decoded = *util.msgCodec().decode(made.ids.root, made.ids.main, made.ids.sub, made.bytes.data(),
                                           made.bytes.size());
    return built.emplace(which, std::move(made)).first->second;
}

void setCounters(benchmark::State& state, const Message& m)
{
    state.counters["bytes"] = static_cast<double>(m.bytes.size());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(m.bytes.size()));
}

void BM_FacadeDecode(benchmark::State& state, const char* which)
{
    ProtoMsgUtil& util = facade();
    const Message& m = message(which);
    for (auto _ : state) {
        // The callback only marks the value as used, so the time is that of the facade and the
        // codec beneath it.
        const bool ok = util.unEncode(m.ids.root, m.ids.main, m.ids.sub, m.bytes.data(), m.bytes.size(),
                                      [](const json& decoded) { benchmark::DoNotOptimize(&decoded); });
        benchmark::DoNotOptimize(ok);
    }
    setCounters(state, m);
}

void BM_CodecDecode(benchmark::State& state, const char* which)
{
    native::MsgCodec& codec = facade().msgCodec();
    const Message& m = message(which);
    for (auto _ : state) {
        // The value is destroyed at the end of each pass, so freeing it is part of the measured
        // time.
        std::optional<json> decoded = codec.decode(m.ids.root, m.ids.main, m.ids.sub, m.bytes.data(), m.bytes.size());
        benchmark::DoNotOptimize(decoded);
    }
    setCounters(state, m);
}

void BM_HandBuiltValue(benchmark::State& state, const char* which)
{
    const Message& m = message(which);
    for (auto _ : state) {
        // A deep copy: it allocates every object, list and string anew, and frees them again at
        // the end of the pass.
        json copy = m.decoded;
        benchmark::DoNotOptimize(copy);
    }
    setCounters(state, m);
}

// All three in turn under the same conditions: "facade_us" beside its floors "codec_us" and
// "copy_us", "ratio" (facade over codec) beside the goal "goal_ratio" (1.5).
void BM_FacadeAgainstFloors(benchmark::State& state, const char* which)
{
    ProtoMsgUtil& util = facade();
    const Message& m = message(which);
    using Clock = std::chrono::steady_clock;
    // Sums over all passes. The three parts run one after another within each pass, so a change in
    // machine speed during the run falls on all of them alike.
    Clock::duration facadeTime{};
    Clock::duration codecTime{};
    Clock::duration copyTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        (void)util.unEncode(m.ids.root, m.ids.main, m.ids.sub, m.bytes.data(), m.bytes.size(),
                            [](const json& decoded) { benchmark::DoNotOptimize(&decoded); });
        const auto facadeEnd = Clock::now();
        {
            // The braces destroy the value before the next clock reading, so its freeing is
            // charged to the codec and not to the copy that follows.
            std::optional<json> decoded =
                util.msgCodec().decode(m.ids.root, m.ids.main, m.ids.sub, m.bytes.data(), m.bytes.size());
            benchmark::DoNotOptimize(decoded);
        }
        const auto codecEnd = Clock::now();
        {
            json copy = m.decoded;
            benchmark::DoNotOptimize(copy);
        }
        facadeTime += facadeEnd - start;
        codecTime += codecEnd - facadeEnd;
        // Read after the copy has been destroyed, so this part too includes the freeing.
        copyTime += Clock::now() - codecEnd;
    }
    const double iterations = static_cast<double>(state.iterations());
    // Average microseconds per pass: a total of 3 ms over 1,000 iterations gives 3.
    const auto us = [iterations](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() / iterations;
    };
    state.counters["facade_us"] = us(facadeTime);
    state.counters["codec_us"] = us(codecTime);
    state.counters["copy_us"] = us(copyTime);
    // With 30 us for the facade and 20 us for the codec this is 1.5, exactly the goal. The goal is
    // only printed beside it; a higher ratio does not fail the run.
    state.counters["ratio"] = us(facadeTime) / us(codecTime);
    state.counters["goal_ratio"] = 1.5;
    state.counters["bytes"] = static_cast<double>(m.bytes.size());
}

// The second argument is the label shown in the results, and the third is passed on as `which`.
// For the bag the two differ.
BENCHMARK_CAPTURE(BM_FacadeAgainstFloors, enter_stage, "enter_stage")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FacadeAgainstFloors, bag_3500_records, "bag")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FacadeDecode, enter_stage, "enter_stage");
BENCHMARK_CAPTURE(BM_CodecDecode, enter_stage, "enter_stage");
BENCHMARK_CAPTURE(BM_HandBuiltValue, enter_stage, "enter_stage");
BENCHMARK_CAPTURE(BM_FacadeDecode, bag_3500_records, "bag");
BENCHMARK_CAPTURE(BM_CodecDecode, bag_3500_records, "bag");
BENCHMARK_CAPTURE(BM_HandBuiltValue, bag_3500_records, "bag");

void BM_EncodeEnterStageReply(benchmark::State& state)
{
    ProtoMsgUtil& util = facade();
    // Keeps the length from the latest callback, and stays 0 if no encode delivers a buffer.
    std::size_t bytes = 0;
    // The values are an empty object, so this measures encoding with no field supplied by the
    // caller.
    for (auto _ : state) {
        (void)util.encode("GS_ACK_S2C_ENTER_STAGE", json::object(),
                          [&](const std::uint8_t*, std::size_t length) { bytes = length; });
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeEnterStageReply);

void BM_EncodeLoginRequest(benchmark::State& state)
{
    ProtoMsgUtil& util = facade();
    // Built once outside the loop, so creating the JSON value is not part of the encode time.
    const json values = {{"btLoginType", 0}, {"loginAccount", "account"}, {"loginPassword", "password"},
                         {"szChannel", "official"}, {"machineName", "desktop"}, {"mac", "device"}};
    for (auto _ : state) {
        (void)util.encode("CLogin_Login", values, [](const std::uint8_t* buffer, std::size_t) {
            benchmark::DoNotOptimize(buffer);
        });
    }
}
BENCHMARK(BM_EncodeLoginRequest);

} // namespace
