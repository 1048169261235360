#pragma once

#include "app/GameManager/Component/IComponent.h"

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

// The owner side of components: at most one component per kind, updated in the order they
// were added. A component may remove itself or others, or add new ones, during its own
// update: removed ones stop at once and are destroyed after the walk, added ones start with
// the next update.
class IComponentOwner {
public:
    enum TRIGGER_TYPE : int {
        DEAD = 1,
        LISITION_CRIT = 2,
        UNLISITION_CRIT = 3,
        LISITION_KILL = 4,
        UNLISITION_KILL = 5,
        LISITION_ATTACK = 6,
        UNLISITION_ATTACK = 7,
    };

    IComponentOwner() = default;
    virtual ~IComponentOwner();
    IComponentOwner(const IComponentOwner&) = delete;
    IComponentOwner& operator=(const IComponentOwner&) = delete;

    // Raised by a component on its owner; the base ignores every trigger.
    virtual void onComponentTrigger(int kind, const nlohmann::json& args = nullptr) {}

    // An existing component of the kind gets the data again; else one is made by kind
    // (nullptr for a kind that cannot be made that way).
    IComponent* addComponent(int kind, const nlohmann::json& data);
    // A component made elsewhere; it replaces one of the same kind.
    IComponent* addComponent(std::unique_ptr<IComponent> component);
    IComponent* getComponentByType(int kind) const;
    bool removeComponent(int kind);
    void removeAllComponents();
    // Calls update (dt) of every component, in the order they were added.
    void updateComponents(double dt);
    std::size_t getComponentNum() const;

private:
    struct Slot {
        int kind = 0;
        std::unique_ptr<IComponent> component; // empty once removed during a walk
    };

    void dropSlot(std::size_t index);
    void compact();

    std::vector<Slot> _components;
    std::vector<std::unique_ptr<IComponent>> _removed; // kept alive until the walk ends
    int _walking = 0;
};
