#pragma once

#include "app/GameManager/Bullet/BulletData.h"
#include "app/GameManager/Bullet/BulletType/IBulletType.h"
#include "app/GameManager/Bullet/Component/IBoomComponent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

class BulletWorld;
class ConfigMgr;

// The shot pattern of each type_gun (one shared object each), the hit component class of each
// type_bullet, and the rows of skill_bullet cached by id.
class BulletConfig {
public:
    explicit BulletConfig(const ConfigMgr& config);

    // A fresh clone of the cached row; nothing for an id without a row.
    std::optional<BulletData> getBulletDataByID(std::int64_t id);
    // nullptr for a type_gun outside the table.
    IBulletType* getBulletType(int typeGun) const;
    // A new hit component; every type not in the table gets the default one.
    static std::unique_ptr<IBoomComponent> getBulletBoomComponent(int typeBullet, BulletWorld& world);
    static std::string_view getBulletScriptByID(std::int64_t) { return "Bullet"; }
    // Caches a row made elsewhere (tests, tools) under its id.
    void setBulletRow(std::shared_ptr<const BulletRow> row) { _rows[row->id] = std::move(row); }

private:
    const ConfigMgr& _config;
    std::map<int, std::unique_ptr<IBulletType>> _bulletType;
    std::map<std::int64_t, std::shared_ptr<const BulletRow>> _rows;
};
