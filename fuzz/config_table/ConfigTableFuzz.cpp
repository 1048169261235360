// Table and rule files come from downloads after a resource update: any text must be refused
// or accepted cleanly.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/ConfigMgr/ConfigTableLoader.h"

namespace {

const TableRule& talkRule()
{
    // Parsed once and shared by all inputs. value() throws if the rule text is refused, so a
    // mistake in this schema stops the run at the first input instead of weakening the test
    // unnoticed.
    static const TableRule rule = [] {
        std::string why;
        return ConfigTableLoader::parseRule(R"([
            {"name": "id", "Control": "[KEY]", "Group": "refId", "Type": "int"},
            {"name": "type", "Control": "[NODE]", "Group": "property", "Type": "int"},
            {"name": "drawings", "Control": "[SEED]", "Group": "talk", "Type": "string"},
            {"name": "text", "Control": "[SEED]", "Group": "talk", "Type": "string"},
            {"name": "delay", "Control": "[SEED]", "Group": "talk", "Type": "int"},
            {"name": "list", "Control": "[NODE]", "Group": "a", "Type": "array<int>"},
            {"name": "texts", "Control": "[NODE]", "Group": "a", "Type": "array<string>"},
            {"name": "next_id", "Control": "[NODE]", "Group": "index", "Type": "int"}])",
                                             why)
            .value();
    }();
    return rule;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The same bytes are tried three ways: as a table under the fixed rule, as a table without a
    // rule, and as a rule file.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    (void)ConfigTableLoader::parseTable(text, &talkRule(), why);
    (void)ConfigTableLoader::parseTable(text, nullptr, why);
    // A rule that was accepted must also survive a lookup, whether or not it holds that name.
    if (auto rule = ConfigTableLoader::parseRule(text, why)) {
        (void)rule->find("id");
    }
    return 0;
}
