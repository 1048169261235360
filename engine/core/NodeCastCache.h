#pragma once

#include "engine/core/Node.h"
#include "engine/core/NodeHandle.h"

#include <cstdint>
#include <vector>

namespace engine {

// A node's dynamic_cast to T, kept by its handle: contact handlers ask for the same few
// thousand nodes' interfaces many times a frame, and a cast across virtual bases is slow.
// A handle never names another node (its slot's generation moves on), so an entry can only
// miss, never answer for the wrong node.
template <typename T>
class NodeCastCache {
public:
    T* of(Node* node)
    {
        if (node == nullptr) {
            return nullptr;
        }
        const NodeHandle handle = node->handle();
        if (handle.slot == NodeHandle::kNoSlot) {
            return dynamic_cast<T*>(node);
        }
        if (handle.slot >= _entries.size()) {
            _entries.resize(handle.slot + std::size_t{1});
        }
        Entry& entry = _entries[handle.slot];
        if (entry.generation != handle.generation || entry.node != node) {
            entry = {handle.generation, node, dynamic_cast<T*>(node)};
        }
        return entry.cast;
    }

private:
    struct Entry {
        std::uint32_t generation = 0;
        Node* node = nullptr;
        T* cast = nullptr;
    };
    std::vector<Entry> _entries;
};

} // namespace engine
