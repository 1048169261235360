// Compound cells come from downloaded tables after a resource update: every reader must answer
// any text without crashing, and what it accepts must be well formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/ConfigMgr/CellParsers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (std::optional<ActEntry> act = CellParsers::parseActEntry(text)) {
        if ((act->type != 'b' && act->type != 's') || act->id < 0 || act->rngT < 0 || act->strAct.size() > size) {
            std::abort();
        }
    }
    for (const ActionSlot& slot : CellParsers::parseActionLogic(text)) {
        if (slot.acts.empty() || (!slot.random && slot.acts.size() != 1)) {
            std::abort();
        }
    }
    (void)CellParsers::parseUnlockWay(text);
    (void)CellParsers::parseKillReward(text);
    (void)CellParsers::splitNumbers(text, '|');
    if (std::optional<std::int64_t> n = CellParsers::toNumber(text)) {
        (void)CellParsers::unlockStageText(*n);
    }
    return 0;
}
