/*
 * Turns finger positions into run and stop events for the game and provides the edge arrows that
 * point at things off screen. The joystick works only between setActive(true) and
 * setActive(false): changeDir normalises the offset from its own position, turns the arrow and
 * fires RUN, and deactivating fires STOP.
 */
#include "app/UI/Game/Hud/CtlNode.h"

#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodePath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Falls back to an empty node, so addChild receives a node even when the layout cannot be loaded.
std::unique_ptr<engine::Node> loadOrEmpty(const char* file)
{
    std::unique_ptr<engine::Node> root = engine::LayoutLoader::load(file);
    return root != nullptr ? std::move(root) : engine::Node::create();
}

} // namespace

CtlNode::CtlNode(EventMgr* events) : engine::Node("CtlNode"), _events(events)
{
    engine::Node* layout = addChild(loadOrEmpty(DEFINE::res::sutdio::game_controller));
    _arrow = engine::findNodeByPath(layout, "/arrowNode");
    // Goes through setActive(false), so building the joystick hides it and already fires one STOP.
    reset();
}

void CtlNode::setActive(bool active)
{
    _active = active;
    setVisible(active);
    if (!active && _events != nullptr) {
        _events->fireEventByIDWithoutTarget(MyEvent::GAME_CTL_EVENT::STOP);
    }
}

float CtlNode::bearingOf(const engine::Vec2& unit)
{
    // The clamp keeps rounding just past 1 from making asin return NaN. For (0.6, 0.8) asin gives
    // about 53.1, hence 36.9; for (-0.6, 0.8) it is -36.9, and straight down gives 180.
    const double degrees = std::asin(std::clamp(static_cast<double>(unit.y), -1.0, 1.0)) * 180.0 / std::numbers::pi;
    return static_cast<float>(unit.x >= 0.0F ? 90.0 - degrees : degrees - 90.0);
}

void CtlNode::changeDir(const engine::Vec2& screenPoint)
{
    if (!_active) {
        return;
    }
    const engine::Vec2 local = screenPoint - getPosition();
    const float length = std::hypot(local.x, local.y);
    // Written as a negation so that a NaN length is turned away along with zero, before the
    // division.
    if (!(length > 0.0F)) {
        return;
    }
    const engine::Vec2 unit{local.x / length, local.y / length};
    if (engine::Node* arrow = _arrow.get()) {
        arrow->setRotation(bearingOf(unit));
    }
    if (_events != nullptr) {
        _events->fireEventByIDWithoutTarget(MyEvent::GAME_CTL_EVENT::RUN, {unit});
    }
}

MonstorTipArrow::MonstorTipArrow(int kind) : engine::Node("MonstorTipArrow"), _kind(kind)
{
    // The monster key names the door's file and the door key the monster's; the table binds.
    const char* file = kind == 2 ? DEFINE::res::sutdio::game_boss_tip_arrow
                       : kind == 3 ? DEFINE::res::sutdio::game_door_tip_arrow
                                   : DEFINE::res::sutdio::game_monstor_tip_arrow;
    _layout = addChild(loadOrEmpty(file));
}

void MonstorTipArrow::updatePos(const engine::Vec2& position, float rotation)
{
    setPosition(position);
    // Only the layout turns; the node itself just carries the position.
    if (engine::Node* layout = _layout.get()) {
        layout->setRotation(rotation);
    }
}
