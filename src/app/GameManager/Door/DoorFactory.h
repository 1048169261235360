#pragma once

#include <memory>

class BattleContext;
class Door;
class DoorConfig;
class MyCamera;

// Makes doors of the classes the door table gives.
class DoorFactory {
public:
    explicit DoorFactory(const DoorConfig& config) : _config(config) {}

    std::unique_ptr<Door> createRedDoor(BattleContext& ctx, MyCamera* camera) const;
    std::unique_ptr<Door> createBlueDoor(BattleContext& ctx, MyCamera* camera) const;

private:
    const DoorConfig& _config;
};
