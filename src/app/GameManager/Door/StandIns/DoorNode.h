#pragma once

#include "app/UI/MyNode.h"
#include "engine/core/Node.h"

#include <functional>
#include <string>

// Stand-in for the exit door's view until the battle views land: its colour and the
// transition, whose "start" is taken to last kTransSeconds.
class DoorNode : public engine::Node, public MyNode {
    KIND_CLASS(DoorNode)
public:
    static constexpr double kTransSeconds = 0.5;

    explicit DoorNode(std::string color);

    const std::string& getColor() const { return _color; }
    // Plays "start" once and runs `callback` once when it ends; a new call starts again and
    // replaces the callback.
    void playTransAni(std::function<void()> callback);
    bool isPlayingTrans() const { return static_cast<bool>(_transEnd); }

    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}

private:
    std::string _color;
    std::function<void()> _transEnd;
};
