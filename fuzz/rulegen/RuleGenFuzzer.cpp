// Feeds arbitrary text to the rule generator's header parser; whatever it accepts must come
// out as a module that reads back as JSON.
#include "app/NetMgr/protoUtil/autoTools/ProtoTranslationEx.h"
#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        engine::setLogSink([](const engine::LogRecord&) {});
        return true;
    }();
    (void)quiet;
    ProtoTranslationEx translator;
    const auto rules = translator.checkBuf(std::string_view(reinterpret_cast<const char*>(data), size));
    if (rules) {
        const auto module = nlohmann::json::parse(ProtoTranslationEx::formatModule(*rules), nullptr, false);
        if (!module.is_object()) {
            std::abort();
        }
    }
    return 0;
}
