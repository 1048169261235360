/*
 * Answers the lookups needed to build and fire a bullet. The shot patterns are made once in the
 * constructor and shared by all callers, rows are loaded on first request and then kept, and hit
 * components are made new on each call.
 */
#include "app/GameManager/Bullet/BulletConfig.h"

BulletConfig::BulletConfig(const ConfigMgr& config) : _config(config)
{
    auto add = [this](int type, std::unique_ptr<IBulletType> pattern) {
        // The pattern is told its own number, the same one it is stored under.
        pattern->setBulletType(type);
        _bulletType[type] = std::move(pattern);
    };
    // The numbers have gaps: 8, for one, has no entry, so getBulletType(8) returns nullptr.
    add(1, std::make_unique<BulletSingleType>());
    add(2, std::make_unique<BulletRectMulType>());
    add(3, std::make_unique<BulletSectorMulType>());
    add(4, std::make_unique<BulletSectorSeriesType>());
    add(5, std::make_unique<BulletSectorSeriesMulType>());
    add(6, std::make_unique<BulletSectorRandomType>());
    add(7, std::make_unique<BulletLineType>());
    add(9, std::make_unique<BulletSingleArcType>());
    add(100, std::make_unique<BulletBothSideType>());
    add(101, std::make_unique<BulletBackType>());
}

std::optional<BulletData> BulletConfig::getBulletDataByID(std::int64_t id)
{
    auto it = _rows.find(id);
    if (it == _rows.end()) {
        auto row = BulletData::load(_config, id);
        if (!row) {
            // A failed load is not cached, so the next request for this id tries the tables again.
            return std::nullopt;
        }
        it = _rows.emplace(id, std::move(row)).first;
    }
    // The result shares the cached row; a caller's edit() makes a private copy and leaves the
    // cache unchanged.
    return BulletData(it->second);
}

IBulletType* BulletConfig::getBulletType(int typeGun) const
{
    auto it = _bulletType.find(typeGun);
    return it == _bulletType.end() ? nullptr : it->second.get();
}

std::unique_ptr<IBoomComponent> BulletConfig::getBulletBoomComponent(int typeBullet, BulletWorld& world)
{
    switch (typeBullet) {
    case 1:
        return std::make_unique<SplitBulletComponent>(world);
    case 2:
        return std::make_unique<BoomBulletComponent>(world);
    case 3:
        return std::make_unique<SwimBulletComponent>(world);
    case 6:
        return std::make_unique<GroupEffectComponent>(world);
    case 7:
        return std::make_unique<CatapultComponent>(world);
    // Type 0, which a row without a type_bullet cell gets, ends here too.
    default:
        return std::make_unique<DefaultBoomComponent>(world);
    }
}
