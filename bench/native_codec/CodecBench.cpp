// Encode and decode throughput of a 2 KB stage-like message (nested records, fixed
// lists, a variable list and a variable text), against a memcpy of the same bytes.
#include "native/codec/MsgCodec.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The fixture registers the message under these three ids, and the benchmarks must pass the same
// three to reach that rule.
constexpr std::uint32_t kRoot = 2;
constexpr std::uint32_t kMain = 19;
constexpr std::uint32_t kSub = 2;

// One field of the encoder's input: the length in bytes, a comma, the value and a bar. The number
// 16 becomes "2,16|", and a text of four Chinese characters in UTF-8 gets the length 12.
std::string item(const std::string& value) { return std::to_string(value.size()) + "," + value + "|"; }
std::string item(long long value) { return item(std::to_string(value)); }

// Holds the same message in both forms: the item text that encoding reads and the encoded bytes
// that decoding and copying read. Record rules are built before the rules that name them, and the
// variable parts are added after the message is registered.
struct Fixture {
    native::MsgCodec codec;
    std::string items;
    std::vector<std::uint8_t> bytes;

    Fixture()
    {
        bool ok = codec.buildRule("sMonsterCfg",
            "uint,1,uid, uchar,1,utype, ushort,1,umaxhp, ushort,1,udef, ushort,1,uspead, ushort,1,ucdmg, "
            "ushort,1,uadmg, ushort,1,urdmg, ushort,1,ueva, uint,1,ucri, ushort,1,uchd, ushort,1,uchr, "
            "ushort,1,urdr, ushort,1,uadr, ");
        ok = ok && codec.buildRule("sFlushMonsterCfg", "uchar,1,ugroupindex, uchar,1,umonsterindex, sshort,1,uradios, ");
        ok = ok && codec.buildRule("sWaveCfg",
            "uint,1,uwaveid, uchar,1,unummonster, sFlushMonsterCfg,16,umonsterflushcfgs, ushort,1,ufinisharg, ");
        ok = ok && codec.buildRule("sItemInfo", "slong,1,nid, slong,1,nnum, ");
        ok = ok && codec.registerEx(kRoot, kMain, kSub, "BenchStage",
            "sint64,1,nactordbid, ushort,1,nstageid, stchar,32,sztitle, uchar,1,unummonster, "
            "sMonsterCfg,16,nmonsterarr, uchar,1,unumwave, sWaveCfg,8,nwavearr, ushort,1,uiteminfosize, "
            "ushort,1,upickitemarrcount, ushort,1,stextlen, sItemInfo,0,pickitemarr, stchar,0,text, ");
        // The two entries with count 0 have no fixed length. These calls tie each one to the
        // earlier field that carries its count or length.
        ok = ok && codec.addDetail("BenchStage", 2, "pickitemarr", "upickitemarrcount");
        ok = ok && codec.addDetail("BenchStage", 3, "text", "stextlen");
        // The chained && skips the remaining steps after a first failure, and the abort keeps a
        // half-built codec from being measured.
        if (!ok) {
            std::abort();
        }

        // Ten characters of three bytes each, eight times over, make 240 bytes of UTF-8.
        std::string text;
        for (int i = 0; i < 8; ++i) {
            text += "第一章森林的怪物波次";
        }
        // Items carry no field names, so their order must follow the registered rule exactly,
        // nested records included.
        items = item(-8070450532247928832LL) + item(10101) + item("森林入口") + item(16);
        for (int m = 0; m < 16; ++m) {
            items += item(2001 + m) + item(m % 3);
            // These seven values fill umaxhp to ueva. With uid and utype before them and the five
            // below, they make the record's 14 fields.
            for (int a = 0; a < 7; ++a) {
                items += item(100 * (m + 1) + a);
            }
            items += item(1500) + item(15000) + item(20) + item(30) + item(40);
        }
        items += item(8);
        for (int w = 0; w < 8; ++w) {
            items += item(1010101 + w) + item(16);
            for (int f = 0; f < 16; ++f) {
                // The last field is signed, so every second record carries -1 to cover negative
                // values.
                items += item(f % 4) + item(f % 16) + item(f % 2 == 0 ? 120 : -1);
            }
            items += item(30000);
        }
        // The count 100 must match the loop below, and the text length is in bytes (240), not in
        // characters.
        items += item(8) + item(100) + item(static_cast<long long>(text.size()));
        for (int i = 0; i < 100; ++i) {
            items += item(3000 + i) + item(i + 1);
        }
        items += item(text);

        auto encoded = codec.encode(kRoot, kMain, kSub, items);
        if (!encoded) {
            std::abort();
        }
        bytes = std::move(*encoded);
    }
};

Fixture& fixture()
{
    // Built on the first call, which each benchmark makes before its loop, so the setup stays out
    // of the timings.
    static Fixture instance;
    return instance;
}

void setCounters(benchmark::State& state, std::size_t messageBytes)
{
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["msg/s"] = benchmark::Counter(iterations, benchmark::Counter::kIsRate);
    // A megabyte is 10^6 bytes here, and kIsRate divides by the elapsed time: 1,000 messages of
    // 2,000 bytes in one second give 2 MB/s.
    state.counters["MB/s"] = benchmark::Counter(iterations * static_cast<double>(messageBytes) / 1e6,
                                                benchmark::Counter::kIsRate);
    state.counters["bytes"] = static_cast<double>(messageBytes);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(messageBytes));
}

void BM_Encode(benchmark::State& state)
{
    Fixture& f = fixture();
    std::size_t length = 0;
    for (auto _ : state) {
        const bool ok = f.codec.encodeData(kRoot, kMain, kSub, f.items, [&length](const std::uint8_t* buffer, std::size_t size) {
            benchmark::DoNotOptimize(buffer);
            // Stays 0 if the callback never runs, so a failing encode shows up as zero bytes.
            length = size;
        });
        benchmark::DoNotOptimize(ok);
    }
    setCounters(state, length);
}

void BM_Decode(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // The ids are read from the message head in every pass, so the result covers head parsing
        // as well as decoding.
        const auto ids = f.codec.getHeadCmd(f.bytes.data(), f.bytes.size());
        const bool ok = f.codec.unEncodeData(ids->root, ids->main, ids->sub, f.bytes.data(), f.bytes.size(),
                                             [](const nlohmann::json& message) { benchmark::DoNotOptimize(&message); });
        benchmark::DoNotOptimize(ok);
    }
    setCounters(state, f.bytes.size());
}

void BM_Memcpy(benchmark::State& state)
{
    Fixture& f = fixture();
    // Allocated once before the loop, so only the copying is timed.
    std::vector<std::uint8_t> copy(f.bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), f.bytes.data(), f.bytes.size());
        benchmark::DoNotOptimize(copy.data());
        // Makes the compiler treat memory as observed, so it cannot drop the copy.
        benchmark::ClobberMemory();
    }
    setCounters(state, f.bytes.size());
}

BENCHMARK(BM_Encode);
BENCHMARK(BM_Decode);
BENCHMARK(BM_Memcpy);

} // namespace
