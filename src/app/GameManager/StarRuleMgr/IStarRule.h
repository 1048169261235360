#pragma once

#include "app/GameManager/IScript.h"

#include <cstdint>
#include <vector>

class EventArgs;
class EventMgr;
class StarRule;

// A star goal's condition: counts battle events and, once it holds, reaches its star (at most
// once). Conditions register their events when made and drop them in exit.
class IStarRule : public IScript {
    KIND_CLASS(IStarRule)
public:
    explicit IStarRule(EventMgr& events) : _events(events) {}

    // The goal's argument list from its stars_require row.
    virtual void setParams(const std::vector<double>& params) {}
    void setOwner(StarRule* owner) { _owner = owner; }
    StarRule* getOwner() const { return _owner; }
    int getState() const { return _state; }
    // Only while open: reached, and the owner is told.
    void finish();

protected:
    // Reads a number argument; an absent or non-number one is 0.
    static double num(const EventArgs& args, std::size_t index);
    // KILL_RULE_MONSTOR carries true third when a wave took the monster off the field.
    static bool isCleared(const EventArgs& args);

    EventMgr& _events;

private:
    int _state = 0; // 0 open, 1 reached
    StarRule* _owner = nullptr;
};
