/*
 * Hands over a component already configured; its data is set before its owner, so a setData must
 * not need the owner.
 */
#include "app/GameManager/Component/ComponentProxy.h"

#include "app/GameManager/Component/MaxLifeTime.h"

std::unique_ptr<IComponent> ComponentProxy::getComponent(int kind, const nlohmann::json& data, IComponentOwner* owner)
{
    if (kind != IComponent::MAX_LIFE) {
        return nullptr;
    }
    auto component = std::make_unique<MaxLifeTime>();
    component->setData(data);
    component->setOwner(owner);
    return component;
}
