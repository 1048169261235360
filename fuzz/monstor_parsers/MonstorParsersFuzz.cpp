// The monster rows' act entries (skill_list) and action sequences (action_logic) come from
// downloaded tables after a resource update: any text must be answered without crashing, and
// what is accepted must be well formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/GameManager/Monstor/MonstorAIData.h"
#include "app/GameManager/Monstor/MonstorData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const MonstorData::Act act = MonstorData::parseAct(text);
    if (act.type && *act.type != "b" && *act.type != "s") {
        std::abort();
    }
    for (const MonstorAIData::Slot& slot : MonstorAIData::parseActionLogic(text)) {
        if (!slot.group && slot.positions.size() != 1) {
            std::abort();
        }
    }
    return 0;
}
