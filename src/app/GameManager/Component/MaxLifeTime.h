#pragma once

#include "app/GameManager/Component/IComponent.h"

// Ends its owner after a time: raises DEAD on the owner in every update once the life is
// used up. Of several times given, the shortest wins.
class MaxLifeTime : public IComponent {
public:
    static constexpr double kUnlimited = 99999999;

    MaxLifeTime() : IComponent(MAX_LIFE) {}

    // A number of seconds; anything else is logged and ignored.
    void setData(const nlohmann::json& data) override;
    void setMaxTime(double seconds);
    void update(double dt) override;
    double getLifeTime() const { return _lifeTime; }

private:
    double _lifeTime = kUnlimited;
};
