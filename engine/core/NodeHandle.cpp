#include "engine/core/NodeHandle.h"

#include <vector>

namespace engine::node_slots {
namespace {

struct Table {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t live = 0;
};

// Never destroyed: nodes may still go during static destruction (a director left alive
// at exit), after a function-local table would already be gone.
Table& table()
{
    static Table* instance = new Table();
    return *instance;
}

} // namespace

NodeHandle acquire(Node* node)
{
    Table& t = table();
    std::uint32_t index = 0;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
        g_slots = t.slots.data();
        g_slotCount = static_cast<std::uint32_t>(t.slots.size());
    }
    t.slots[index].node = node;
    ++t.live;
    return {index, t.slots[index].generation};
}

void release(NodeHandle handle)
{
    Table& t = table();
    if (handle.slot >= t.slots.size()) {
        return;
    }
    Slot& slot = t.slots[handle.slot];
    if (slot.generation != handle.generation || slot.node == nullptr) {
        return;
    }
    slot.node = nullptr;
    ++slot.generation;
    if (slot.generation == 0) {
        slot.generation = 1; // 0 never names a live slot
    }
    t.freeSlots.push_back(handle.slot);
    --t.live;
}

std::uint32_t liveCount() { return table().live; }

} // namespace engine::node_slots
