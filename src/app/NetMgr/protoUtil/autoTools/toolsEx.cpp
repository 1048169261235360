// rulegen: writes the rule modules from the message-structure headers.
//   rulegen [--root SRC_DIR] [--output DIR]
// Reads SRC_DIR/<INPUT_PATH><header> for every rule-file pair and writes
// <DIR or SRC_DIR/OUTPUT_PATH><module>.json.

#include "app/NetMgr/protoUtil/autoTools/ProtoTranslationEx.h"
#include "app/NetMgr/shareDefine.h"
#include "engine/base/Log.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

// The tool translates the whole list whenever it runs.
constexpr bool g_IsOutputProto = true;

int usage() {
    std::fprintf(stderr, "usage: rulegen [--root SRC_DIR] [--output DIR]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = ".";
    std::filesystem::path output;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--root" || arg == "--output") && i + 1 < argc) {
            (arg == "--root" ? root : output) = argv[++i];
        } else {
            return usage();
        }
    }
    if (output.empty()) {
        output = root / std::string(PROTO_PATH::OUTPUT_PATH);
    }

    engine::logPrint(">>>>>>>>>>>>>>>>>>>> toolsEx >>>>>>>>>>>>>>>>>");
    ProtoTranslationEx g_ProtoTranslationEx;
    if (g_IsOutputProto && !g_ProtoTranslationEx.batchTranslation(root / std::string(PROTO_PATH::INPUT_PATH), output)) {
        return 1;
    }
    return 0;
}
