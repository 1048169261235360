#pragma once

#include "app/EventMgr/EventValue.h"
#include "utils/KindObject.h"

#include <string>

// The pop-up interface, mixed into every pop-up class after its scene-graph base and
// IScript. The manager sets the name (the pop-up's id) and calls the rest.
class IPop : public virtual KindObject {
    KIND_CLASS(IPop)
public:
    IPop() = default;
    ~IPop() override = default;
    IPop(const IPop&) = delete;
    IPop& operator=(const IPop&) = delete;

    // A live pop-up pushed again gets the new data here.
    virtual void reloadData(const EventValue& data) {}
    void setPopName(std::string name) { _popName = std::move(name); }
    const std::string& getPopName() const { return _popName; }
    // Visibility of the pop-up's own node.
    virtual void hide();
    virtual void show();
    // The scene is being left; the pop-up goes with it.
    virtual void preExit() {}
    // The pop-up is closed, or its manager exits.
    virtual void exit() {}
    // Called once at creation with the pop-ups' global draw order.
    virtual void setMyGlobalZOrder(int z) {}

private:
    std::string _popName;
};
