#pragma once

#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <functional>
#include <optional>
#include <string>

class AudioMgr;

namespace engine {
class Armature;
class Panel;
} // namespace engine

// The transition curtain of a scene: closes with an animation before a stage is entered, loops
// a loading animation while the reply is awaited and opens once the hero is placed. While it is
// shown a transparent full-screen panel takes every touch. Drawn above everything else.
class TransLayer : public engine::Node {
public:
    using Callback = std::function<void()>;
    enum class STATE : int { closing = 1, closed = 2, openning = 3, opened = 4 };

    // The data name of the curtain's skeleton in the shared factory.
    static constexpr const char* _skeName = "transLayer";
    struct AniName {
        static constexpr const char* close = "jinru";
        static constexpr const char* loop = "jiazai";
        static constexpr const char* open = "tuichu";
    };
    // A closing or an opening that has not ended after this long (in update time) is taken as
    // ended, so a broken animation never leaves the player behind the curtain.
    static constexpr double kAniTimeout = 5.0;

    // The closing and the opening queue their sounds on the audio manager, when one is given.
    explicit TransLayer(AudioMgr* audioMgr = nullptr);
    ~TransLayer() override;

    // Covers the screen at once and loops the loading animation.
    void close();
    // Uncovers the screen at once.
    void open();
    // Plays the closing; at its end the callback (if any) runs, then close.
    void playClose(Callback callback);
    // Plays the opening; at its end the callback (if any) runs, then open if still opening.
    void playOpen(Callback callback);
    // Arms the opening: the first update that finds the curtain closed plays it.
    void readyOpen(Callback callback);
    // The end of one of the curtain's animations, by its name.
    void animationEndEvent(const std::string& animation);

    void onPreUpdate(double) {}
    void onUpdate(double dt);
    void onLateUpdate(double) {}
    // Releases the curtain's skeleton data and its display.
    void preExit();

    std::optional<STATE> getState() const { return _state; }
    bool isArmed() const { return _canOpen; }
    bool hasPreExited() const { return _preExited; }
    bool isBlockingTouches() const;
    engine::Panel* getBlocker() const;
    engine::Armature* getArmature() const;

private:
    // Plays one of the curtain's animations; false when there is nothing to play it on.
    bool playAni(const char* animation, int times);
    void setBlocker(bool enabled);

    AudioMgr* _audioMgr = nullptr;
    engine::NodeRef<engine::Node> _touchMask;
    engine::NodeRef<engine::Node> _dbAni;
    std::optional<STATE> _state;
    bool _canOpen = false;
    Callback _readyOpenCallBack;
    Callback _closeCallBack;
    Callback _openCallBack;
    // Update time spent in the running closing or opening.
    double _aniTime = 0.0;
    bool _preExited = false;
    // Callbacks handed to the armature test it: the curtain may be gone when they run.
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};
