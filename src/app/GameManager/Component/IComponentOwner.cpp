/*
 * Keeps a list of component slots that can change while it is being walked. Removal only empties a
 * slot and parks the component in _removed; compact then erases the empty slots and destroys the
 * parked components, but waits until no walk is running. Additions go to the end, so list order is
 * update order.
 */
#include "app/GameManager/Component/IComponentOwner.h"

#include "app/GameManager/Component/ComponentProxy.h"

#include <algorithm>

IComponentOwner::~IComponentOwner() = default;

IComponent* IComponentOwner::addComponent(int kind, const nlohmann::json& data)
{
    if (IComponent* existing = getComponentByType(kind)) {
        existing->setData(data);
        return existing;
    }
    std::unique_ptr<IComponent> made = ComponentProxy::getComponent(kind, data, this);
    if (made == nullptr) {
        return nullptr;
    }
    IComponent* raw = made.get();
    _components.push_back(Slot{kind, std::move(made)});
    return raw;
}

IComponent* IComponentOwner::addComponent(std::unique_ptr<IComponent> component)
{
    if (component == nullptr) {
        return nullptr;
    }
    const int kind = component->getType();
    // During a walk the old slot stays behind empty and the replacement goes to the end, so it is
    // first updated by the next walk.
    removeComponent(kind);
    component->setOwner(this);
    IComponent* raw = component.get();
    _components.push_back(Slot{kind, std::move(component)});
    return raw;
}

IComponent* IComponentOwner::getComponentByType(int kind) const
{
    for (const Slot& slot : _components) {
        if (slot.component != nullptr && slot.kind == kind) {
            return slot.component.get();
        }
    }
    return nullptr;
}

bool IComponentOwner::removeComponent(int kind)
{
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (_components[i].component != nullptr && _components[i].kind == kind) {
            // Outside a walk the component is destroyed before this method returns, so pointers to
            // it end here.
            dropSlot(i);
            compact();
            return true;
        }
    }
    return false;
}

void IComponentOwner::removeAllComponents()
{
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (_components[i].component != nullptr) {
            dropSlot(i);
        }
    }
    compact();
}

void IComponentOwner::updateComponents(double dt)
{
    // A counter, not a flag: a nested call drops it from 2 to 1, so compact still leaves the slots
    // alone under the outer loop.
    ++_walking;
    // Components added during the walk sit beyond this count and wait for the next update.
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count && i < _components.size(); ++i) {
        if (IComponent* component = _components[i].component.get()) {
            component->update(dt);
        }
    }
    --_walking;
    compact();
}

std::size_t IComponentOwner::getComponentNum() const
{
    return static_cast<std::size_t>(std::count_if(_components.begin(), _components.end(),
                                                  [](const Slot& slot) { return slot.component != nullptr; }));
}

void IComponentOwner::dropSlot(std::size_t index)
{
    // The move leaves a null pointer, which marks the slot as removed, while the object lives on
    // for an update that may still be running in it.
    _removed.push_back(std::move(_components[index].component));
}

void IComponentOwner::compact()
{
    if (_walking > 0) {
        return;
    }
    std::erase_if(_components, [](const Slot& slot) { return slot.component == nullptr; });
    _removed.clear();
}
