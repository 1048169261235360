#pragma once

#include "app/GameManager/Door/Door.h"
#include "app/GameManager/Door/DoorConfig.h"
#include "app/GameManager/Door/DoorFactory.h"
#include "app/GameManager/IGameMgr.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class BattleContext;

// The exit doors of the current gate: made by colour, kept by object id, all dropped when a
// gate is entered.
class DoorMgr : public IGameMgr {
    KIND_CLASS(DoorMgr)
public:
    explicit DoorMgr(BattleContext& ctx);
    ~DoorMgr() override;

    // A new door of that colour ("red" or "blue"), or nullptr for any other colour.
    Door* getDoor(const std::string& color);
    void recycleDoor();
    const std::map<std::int64_t, std::unique_ptr<Door>>& getDoorDict() const { return _doorDict; }

    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;
    void exit() override;

private:
    BattleContext& _ctx;
    DoorConfig _config;
    DoorFactory _factory{_config};
    std::map<std::int64_t, std::unique_ptr<Door>> _doorDict;
};
