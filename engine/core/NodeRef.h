#pragma once

#include "engine/core/Node.h"
#include "engine/core/NodeHandle.h"

#include <type_traits>

namespace engine {

// A weak handle to a node: get() answers the node while it is alive and in use, and
// nullptr once it was removed from its tree (even before its memory goes at the end of the
// frame) or destroyed. Copyable, cheap, never dangling.
template <typename T> class NodeRef {
    static_assert(std::is_base_of_v<Node, T>, "NodeRef points at nodes");

public:
    NodeRef() = default;
    NodeRef(T* node) : _handle(node != nullptr ? node->handle() : NodeHandle{}) {} // NOLINT: implicit by design
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    NodeRef(const NodeRef<U>& other) : NodeRef(other.get()) // NOLINT
    {}

    T* get() const { return static_cast<T*>(node_slots::lookup(_handle)); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool expired() const { return get() == nullptr; }
    void reset() { _handle = {}; }
    NodeHandle handle() const { return _handle; }

    bool operator==(const NodeRef& other) const { return _handle == other._handle; }

private:
    NodeHandle _handle;
};

template <typename T> NodeRef<T> makeRef(T* node) { return NodeRef<T>(node); }

} // namespace engine
