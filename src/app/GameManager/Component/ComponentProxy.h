#pragma once

#include "app/GameManager/Component/IComponent.h"

#include <memory>
#include <nlohmann/json.hpp>

// Makes the components that owners attach by kind. Bullet components are made by the bullet
// factory instead.
class ComponentProxy {
public:
    // MAX_LIFE: a MaxLifeTime with the data and the owner; any other kind: nullptr.
    static std::unique_ptr<IComponent> getComponent(int kind, const nlohmann::json& data, IComponentOwner* owner);
};
