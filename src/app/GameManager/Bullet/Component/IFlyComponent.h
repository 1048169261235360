#pragma once

#include "app/GameManager/Component/IComponent.h"
#include "engine/core/Geometry.h"

#include <nlohmann/json.hpp>

class Bullet;

// Steers a bullet while it flies; the bullet moves itself along its direction.
class IFlyComponent : public IComponent {
public:
    IFlyComponent() : IComponent(BULLET_TRAIL) {}

    void setBullet(Bullet* bullet) { _bullet = bullet; }
    Bullet* getBullet() const { return _bullet; }
    void setData(const nlohmann::json& data) override { _params = data; }

protected:
    Bullet* _bullet = nullptr;
    nlohmann::json _params;
};

// Straight flight: the direction the pattern gave stays.
class LineFlyComponent final : public IFlyComponent {
};

// A parabola over the launch line that ends the bullet at the aim distance. Its top stands
// maxH above the line at half the distance; shots to the left flip the slope so both bulge up.
class ArcFlyComponent final : public IFlyComponent {
public:
    // Takes the bullet's begin position (followed, not copied) and its current direction.
    explicit ArcFlyComponent(Bullet& bullet);

    void setArc(float aimDis, float maxH);
    void update(double dt) override;

    float getC1() const { return _c1; }
    float getC2() const { return _c2; }

private:
    engine::Vec2 _dir;
    float _aimDis = 0;
    float _maxH = 0;
    float _c1 = 0;
    float _c2 = 0;
};
