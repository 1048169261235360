#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

class EventMgr;

// The floating joystick of the HUD: shown where a finger goes down in the joystick area, it
// turns its arrow toward the finger and reports the run direction to the hero; hiding it
// stops the hero.
class CtlNode : public engine::Node {
public:
    explicit CtlNode(EventMgr* events);

    void reset() { setActive(false); }
    // Shows or hides the joystick; hiding fires STOP every time, also when already hidden.
    void setActive(bool active);
    bool isActive() const { return _active; }
    void setPos(float x, float y) { setPosition(x, y); }
    // Turns the arrow toward the point and fires RUN with the unit direction; nothing while
    // inactive. A point on the centre keeps the last bearing and reports no direction.
    void changeDir(const engine::Vec2& screenPoint);

    // The bearing clockwise from straight up for a unit direction.
    static float bearingOf(const engine::Vec2& unit);
    engine::Node* getArrow() const { return _arrow.get(); }

private:
    EventMgr* _events;
    engine::NodeRef<engine::Node> _arrow;
    bool _active = false;
};

// An off-screen pointer toward a monster (kind 1), a boss (2) or a door (3), placed where
// that object says.
class MonstorTipArrow : public engine::Node {
public:
    explicit MonstorTipArrow(int kind);
    // The position in screen pixels and the rotation in degrees clockwise.
    void updatePos(const engine::Vec2& position, float rotation);
    int getKind() const { return _kind; }

private:
    int _kind;
    engine::NodeRef<engine::Node> _layout;
};
