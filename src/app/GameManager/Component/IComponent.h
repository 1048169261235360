#pragma once

#include <nlohmann/json.hpp>

class IComponentOwner;

// A small behaviour attached to a battle object and updated with it every frame. The base
// does nothing; kinds override what they need.
class IComponent {
public:
    enum TYPE : int {
        MAX_LIFE = 1,
        BULLET_TRAIL = 2,
        BULLET_BOOM = 3,
    };

    explicit IComponent(int type) : _type(type) {}
    virtual ~IComponent() = default;
    IComponent(const IComponent&) = delete;
    IComponent& operator=(const IComponent&) = delete;

    void setOwner(IComponentOwner* owner) { _owner = owner; }
    IComponentOwner* getOwner() const { return _owner; }
    int getType() const { return _type; }
    virtual void setData(const nlohmann::json& data) {}
    virtual void update(double dt) {}
    virtual void unuse() {}
    virtual void reuse() {}
    virtual void recycle() {}
    virtual void notify(const nlohmann::json& args) {}

protected:
    int _type;
    IComponentOwner* _owner = nullptr;
};
