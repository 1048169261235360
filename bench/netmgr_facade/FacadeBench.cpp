// The facade's cost on the largest message of the catalogue, the enter-stage reply, which the
// test server encodes and the client decodes once per stage; and a small request.

#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"
#include "app/NetMgr/shareDefine.h"
#include "engine/base/Log.h"

#include <benchmark/benchmark.h>

#include <set>

namespace {

ProtoMsgUtil& facade()
{
    static std::unique_ptr<ProtoMsgUtil> built = [] {
        engine::setLogSink([](const engine::LogRecord&) {});
        ProtoMsgUtil::Options options = ProtoAllMsgUtil::defaultOptions();
        options.logReloads = false;
        auto made = ProtoAllMsgUtil::create(options);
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
        for (const MsgVariablePart& part : MSG_VARIABLE_PARTS) {
            (void)made->addDetail(part.rule, part.kind, part.key, part.countKey, part.sizeKey);
        }
        return made;
    }();
    return *built;
}

void BM_EncodeEnterStageReply(benchmark::State& state)
{
    ProtoMsgUtil& util = facade();
    std::size_t bytes = 0;
    for (auto _ : state) {
        (void)util.encode("GS_ACK_S2C_ENTER_STAGE", nlohmann::json::object(),
                          [&](const std::uint8_t*, std::size_t length) { bytes = length; });
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeEnterStageReply);

void BM_DecodeEnterStageReply(benchmark::State& state)
{
    ProtoMsgUtil& util = facade();
    std::vector<std::uint8_t> message;
    (void)util.encode("GS_ACK_S2C_ENTER_STAGE", nlohmann::json::object(),
                      [&](const std::uint8_t* buffer, std::size_t length) { message.assign(buffer, buffer + length); });
    const auto ids = util.getHeadCmd(message.data(), message.size());
    for (auto _ : state) {
        (void)util.unEncode(ids->root, ids->main, ids->sub, message.data(), message.size(),
                            [](const nlohmann::json& decoded) { benchmark::DoNotOptimize(decoded); });
    }
}
BENCHMARK(BM_DecodeEnterStageReply);

void BM_EncodeLoginRequest(benchmark::State& state)
{
    ProtoMsgUtil& util = facade();
    const nlohmann::json values = {{"btLoginType", 0}, {"loginAccount", "account"}, {"loginPassword", "password"},
                                   {"szChannel", "official"}, {"machineName", "desktop"}, {"mac", "device"}};
    for (auto _ : state) {
        (void)util.encode("CLogin_Login", values, [](const std::uint8_t* buffer, std::size_t) {
            benchmark::DoNotOptimize(buffer);
        });
    }
}
BENCHMARK(BM_EncodeLoginRequest);

} // namespace
