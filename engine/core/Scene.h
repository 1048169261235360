#pragma once

#include "engine/core/Node.h"

namespace engine {

// The root of a tree that the director runs. Its content size is the design size, at the
// origin, so world space and scene space are the same.
class Scene : public Node {
public:
    Scene();
    explicit Scene(std::string name);

    static std::unique_ptr<Scene> create(std::string name = {}) { return std::make_unique<Scene>(std::move(name)); }
};

} // namespace engine
