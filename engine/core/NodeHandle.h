#pragma once

#include <cstdint>

namespace engine {

class Node;

// A generation-checked slot in the table of live nodes. A node takes a slot when it is
// made and gives it back when it is removed from the tree for good or destroyed; the slot's
// generation moves on then, so an old handle never finds a later node in the same slot.
struct NodeHandle {
    static constexpr std::uint32_t kNoSlot = 0xffffffffU;
    std::uint32_t slot = kNoSlot;
    std::uint32_t generation = 0;

    bool operator==(const NodeHandle& other) const = default;
};

namespace node_slots {

struct Slot {
    Node* node = nullptr;
    std::uint32_t generation = 1;
};

// The slots' first entry and count, kept by acquire: lookup reads them inline, as it runs
// for every node reference followed. Zero until the first node is made.
inline const Slot* g_slots = nullptr;
inline std::uint32_t g_slotCount = 0;

NodeHandle acquire(Node* node);
void release(NodeHandle handle);
// The live node of the handle, or nullptr.
inline Node* lookup(NodeHandle handle)
{
    if (handle.slot >= g_slotCount) {
        return nullptr;
    }
    const Slot& slot = g_slots[handle.slot];
    return slot.generation == handle.generation ? slot.node : nullptr;
}
// Live slots in the table, for tests and diagnostics.
std::uint32_t liveCount();
} // namespace node_slots

} // namespace engine
