#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

class BattleContext;
class Door;
class MyCamera;

// The door table: the class made for each colour.
class DoorConfig {
public:
    using DoorScript = std::function<std::unique_ptr<Door>(BattleContext&, MyCamera*)>;

    DoorConfig();

    // The class of the colour, or none (logged) for a colour without a row.
    DoorScript getDoorScript(const std::string& color) const;

private:
    std::map<std::string, DoorScript> _scriptConfig;
};
