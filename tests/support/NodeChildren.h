#pragma once

#include "engine/core/Node.h"

#include <vector>

namespace testing_support {

// The direct children of `parent` that are a T, in child order: the pop-ups a screen opened
// over itself, for instance.
template <typename T>
std::vector<T*> childrenOfType(const engine::Node& parent)
{
    std::vector<T*> found;
    for (engine::Node* child : parent.getChildren()) {
        if (auto* typed = dynamic_cast<T*>(child)) {
            found.push_back(typed);
        }
    }
    return found;
}

} // namespace testing_support
