/*
 * Models the transition as one timer that runs the stored callback.
 */
#include "app/GameManager/Door/StandIns/DoorNode.h"

#include <utility>

KIND_DEFINE_NODE(DoorNode, "Node", MyNode)

namespace {
constexpr const char* kTransKey = "DoorNode.trans";
}

DoorNode::DoorNode(std::string color) : engine::Node("DoorNode"), _color(std::move(color)) {}

void DoorNode::playTransAni(std::function<void()> callback)
{
    // Cancels a pending end, so the new call waits its full time.
    unschedule(kTransKey);
    _transEnd = std::move(callback);
    scheduleOnce(
        [this](double) {
            // Emptied before the call, so the callback may start another transition.
            std::function<void()> end = std::move(_transEnd);
            _transEnd = nullptr;
            if (end) {
                end();
            }
        },
        kTransSeconds, kTransKey);
}
