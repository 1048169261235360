#pragma once

#include <cstdint>
#include <string>

// Stand-in for an exit door until the doors land: its colour and its battle object id.
class Door {
public:
    Door(std::int64_t objID, std::string color) : _objID(objID), _color(std::move(color)) {}
    std::int64_t getObjID() const { return _objID; }
    const std::string& getColor() const { return _color; }
    void exit() { _exited = true; }
    bool isExited() const { return _exited; }

private:
    std::int64_t _objID;
    std::string _color;
    bool _exited = false;
};
