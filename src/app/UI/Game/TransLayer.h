#pragma once

#include "engine/core/Node.h"

#include <functional>

// The transition curtain: covers the whole screen while a scene or a gate loads. This holds
// the curtain's states and their order; its art, touch blocking, animations and sounds come
// with the battle view. With no animation yet, a played closing or opening ends at once.
class TransLayer : public engine::Node {
public:
    using Callback = std::function<void()>;
    enum class State { none, closed, closing, opened, opening };

    TransLayer();

    // Covers the screen at once.
    void close();
    // Uncovers the screen at once.
    void open();
    // Plays the closing; at its end the callback (if any) runs, then close.
    void playClose(Callback callback);
    // Plays the opening; at its end the callback (if any) runs, then open if still opening.
    void playOpen(Callback callback);
    // Arms the opening: the first update that finds the curtain closed plays it.
    void readyOpen(Callback callback);

    void onPreUpdate(double dt) {}
    void onUpdate(double dt);
    void onLateUpdate(double dt) {}
    // Releases the curtain's animation.
    void preExit() { _preExited = true; }

    State getState() const { return _state; }
    bool hasPreExited() const { return _preExited; }

private:
    State _state = State::none;
    bool _armed = false;
    Callback _armedCallback;
    bool _preExited = false;
};
