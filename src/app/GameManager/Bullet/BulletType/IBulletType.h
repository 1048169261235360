#pragma once

#include "app/GameManager/Bullet/BulletData.h"
#include "app/GameManager/IDamage.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Bullet;
class BulletFactory;
class IActor;

// One fire request as the manager hands it to a pattern. A plain fire has a target position and
// no angle, start or slot; a by-angle fire has no target position.
struct FireRequest {
    IActor* owner = nullptr;
    std::optional<engine::Vec2> targetPos;
    std::vector<std::int64_t> buffs;
    // Replaces the owner's damage tuple entry by entry where present.
    std::vector<std::optional<double>> override;
    std::optional<float> angle;
    std::optional<engine::Vec2> startPos;
    std::optional<std::int64_t> fireSlot;
};

// The volley: its aim angle and the bullets in creation order.
struct Volley {
    std::optional<float> angle;
    std::vector<Bullet*> bullets;
};

// A shot pattern: how many bullets, at which angles, offsets and delays. One shared object per
// type_gun; setBulletData hands it the row clone of the next volley.
class IBulletType {
public:
    virtual ~IBulletType() = default;

    void setBulletType(int type) { _type = type; }
    int getBulletType() const { return _type; }
    virtual const char* getClassName() const = 0;

    void setBulletData(const BulletData& data);
    // Nothing fires (and an error is logged) when the pattern cannot aim the request.
    virtual Volley fire(BulletFactory& factory, const FireRequest& request) = 0;

    // The damage list of a bullet: the row's ratios on the owner's tuple with the overrides.
    static IDamage::DmgParam damageList(const BulletData& data, const IActor* owner,
                                        const std::vector<std::optional<double>>& override);
    // Step between bullets of a fan: spread / n for a full circle (360 only, or from 360 on
    // when fromFullCircle), spread / (n - 1) for a wedge, else 0.
    static float fanStep(float spread, int n, bool fromFullCircle);

protected:
    // One bullet's inputs; the setters chain.
    struct Shot {
        std::optional<float> baseAngle;
        float angleOffset = 0;
        std::optional<float> lateral;
        std::optional<double> delay;
        bool useStart = true;   // all but Back and BothSide
        bool useFireSlot = false;
        bool away = false;      // aim away from the target (Back)
        std::optional<float> maxDis; // fixed range instead of the distance with fixes

        Shot& angle(std::optional<float> a) { baseAngle = a; return *this; }
        Shot& offset(float o) { angleOffset = o; return *this; }
        Shot& side(float o) { lateral = o; return *this; }
        Shot& wait(double seconds) { delay = seconds; useFireSlot = true; return *this; }
        Shot& noStart() { useStart = false; return *this; }
        Shot& awayFromTarget() { away = true; return *this; }
        Shot& range(float distance) { maxDis = distance; return *this; }
    };

    // Makes one bullet of the row (nullptr when the factory gives none or there is nothing to
    // aim at).
    Bullet* make(BulletFactory& factory, const FireRequest& request, const Shot& shot);
    // The angle of a volley whose aiming bullet only shows the way: the bullet is made at the
    // request's angle, its angle noted as the volley's, and it goes back to its pool.
    std::optional<float> aimThenReturn(BulletFactory& factory, const FireRequest& request, Volley& volley);
    // The distance and speed of the row, from their positions in argument_g.
    void readRange(std::size_t distancePos, std::size_t speedPos)
    {
        _distance = static_cast<float>(arg(distancePos));
        _speed = static_cast<float>(arg(speedPos));
    }
    // Logs that the request gives the pattern no target position to aim at.
    bool needsTarget(const FireRequest& request) const;

    double arg(std::size_t position) const { return _data ? _data->argG(position) : 0.0; }

    int _type = 0;
    std::optional<BulletData> _data;
    float _distance = 0;
    float _speed = 0;
};

#define BULLET_TYPE_CLASS(Name)                                                        \
    class Name final : public IBulletType {                                            \
    public:                                                                            \
        const char* getClassName() const override { return #Name; }                    \
        Volley fire(BulletFactory& factory, const FireRequest& request) override;      \
    };

BULLET_TYPE_CLASS(BulletSingleType)
BULLET_TYPE_CLASS(BulletRectMulType)
BULLET_TYPE_CLASS(BulletSectorMulType)
BULLET_TYPE_CLASS(BulletSectorSeriesType)
BULLET_TYPE_CLASS(BulletSectorSeriesMulType)
BULLET_TYPE_CLASS(BulletSectorRandomType)
BULLET_TYPE_CLASS(BulletLineType)
BULLET_TYPE_CLASS(BulletSingleArcType)
BULLET_TYPE_CLASS(BulletBothSideType)
BULLET_TYPE_CLASS(BulletBackType)

#undef BULLET_TYPE_CLASS
