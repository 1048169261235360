// Rule modules may come with a resource update: a module text must load or be refused with a
// reason, and whatever loads must give item texts for any values without failing.

#include "app/NetMgr/protoUtil/ProtoMsgUtil.h"
#include "engine/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        engine::setLogSink([](const engine::LogRecord&) {});
        return true;
    }();
    (void)quiet;

    // The input is a module text, optionally followed by a zero byte and a JSON record of values.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view moduleText = input.substr(0, split);
    const std::string_view valuesText = split == std::string_view::npos ? std::string_view{} : input.substr(split + 1);

    std::string why;
    const auto tables = ProtoMsgUtil::parseModule(moduleText, why);
    if (!tables) {
        return 0;
    }
    ProtoMsgUtil facade(ProtoMsgUtil::Options{});
    if (!facade.read1(moduleText)) {
        return 0;
    }
    const nlohmann::json values = nlohmann::json::parse(valuesText, nullptr, false);
    std::uint32_t sub = 1;
    for (const auto& [name, rule] : *tables) {
        (void)facade.buildRule(name);
        (void)facade.itemText(name, values.is_discarded() ? nlohmann::json::object() : values);
        if (facade.bind(name, 2, 1, sub++ & 0xFFFF)) {
            (void)facade.encode(name, values.is_discarded() ? nlohmann::json::object() : values,
                                [](const std::uint8_t*, std::size_t) {});
        }
    }
    return 0;
}
