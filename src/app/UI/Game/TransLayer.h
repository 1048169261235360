#pragma once

#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/input/TouchDispatcher.h"

#include <functional>

class AudioMgr;

// The transition curtain: covers the whole screen while a scene or a gate loads, over
// everything else, and takes every touch while it covers. This holds the curtain's states
// and their order, their sounds, a plain veil and a turning loading mark; its skeletal
// animations come with the battle view, so a played closing or opening ends at once.
class TransLayer : public engine::Node {
public:
    using Callback = std::function<void()>;
    enum class State { none, closed, closing, opened, opening };

    // The closing and the opening play their sounds on the audio manager, when one is given.
    explicit TransLayer(AudioMgr* audioMgr = nullptr);
    ~TransLayer() override;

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
    bool isBlockingTouches() const { return _blocking; }
    engine::Node* getLoadingMark() const { return _loading.get(); }

private:
    void cover(bool covering);

    AudioMgr* _audioMgr = nullptr;
    engine::NodeRef<engine::Node> _loading;
    engine::TouchListenerId _listener = 0;
    bool _blocking = false;
    State _state = State::none;
    bool _armed = false;
    Callback _armedCallback;
    bool _preExited = false;
};
