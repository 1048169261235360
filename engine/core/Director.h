#pragma once

#include "engine/core/ActionManager.h"
#include "engine/core/Geometry.h"
#include "engine/core/RenderBackend.h"
#include "engine/core/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;
class Scene;

// How the design size maps to the window: keep the whole design height (and show more or
// less width) or keep the whole design width.
enum class ResolutionPolicy { FixedHeight, FixedWidth };

using FrameListener = std::function<void(double dt)>;
// Names one frame listener; 0 is never used.
using ListenerId = std::uint64_t;

// Runs the frames. One instance, reached through getInstance(); tests start each case with
// resetInstance(). One frame, mainLoop(dt):
//  1. scene change: a scene given to runWithScene/replaceScene since the last frame takes
//     over now: the old scene gets onExit (and is destroyed at the end of this frame), then
//     the new one gets onEnter;
//  2. before-update listeners, by priority (lower first), then in the order they were added;
//  3. the scheduler's update (actions, interval schedules, per-frame callbacks);
//  4. after-update listeners, as in 2;
//  5. drawing: the render backend draws the running scene (a null backend unless set);
//  6. release pool: nodes removed during the frame are destroyed.
// Listeners may add and remove listeners during a dispatch: a removed one is not called
// again, an added one is called from the next dispatch on. Every listener runs inside
// engine::guardedCall.
class Director {
public:
    static constexpr Size kDefaultDesignSize{1280.0F, 720.0F};

    static Director& getInstance();
    // The instance if there is one, without making one.
    static Director* existingInstance();
    // Destroys the instance (scenes with onExit, every node, schedule and action) and the
    // next getInstance() makes a fresh one.
    static void resetInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;
    ~Director();

    // ---- scenes (the change itself happens at the start of the next frame)
    void runWithScene(std::unique_ptr<Scene> scene);
    void replaceScene(std::unique_ptr<Scene> scene);
    Scene* getRunningScene() const { return _runningScene.get(); }
    // The scene waiting for the next frame, or nullptr.
    Scene* getNextScene() const { return _nextScene.get(); }

    // Stops the loop: the current frame finishes and no further frame runs.
    void end() { _ended = true; }
    bool isEnded() const { return _ended; }

    // ---- one frame
    void mainLoop(double dt);
    // The frame time of the current (or last) frame, in seconds.
    double getDeltaTime() const { return _deltaTime; }
    std::uint64_t getTotalFrames() const { return _totalFrames; }

    // ---- frame notifications
    ListenerId addBeforeUpdateListener(FrameListener listener, int priority = 0);
    ListenerId addAfterUpdateListener(FrameListener listener, int priority = 0);
    bool removeListener(ListenerId id);

    Scheduler& getScheduler() { return _scheduler; }
    const Scheduler& getScheduler() const { return _scheduler; }
    ActionManager& getActionManager() { return _actionManager; }
    const ActionManager& getActionManager() const { return _actionManager; }

    // ---- resolution
    void setDesignResolution(const Size& designSize, ResolutionPolicy policy);
    const Size& getDesignSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // The window's size in pixels (the design size until a window says otherwise).
    void setFrameSize(const Size& frameSize);
    const Size& getFrameSize() const { return _frameSize; }
    // The part of design space that the window shows, and its bottom-left corner.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Window pixels per design unit.
    float getContentScale() const;

    // ---- drawing (the backend is not owned; nullptr restores the null backend)
    void setRenderBackend(RenderBackend* backend);
    RenderBackend& getRenderBackend();

    // ---- release pool
    void releaseLater(std::unique_ptr<Node> node);
    std::size_t pendingReleaseCount() const { return _releasePool.size(); }
    // Destroys what is waiting; the frame does it at its end.
    void drainReleasePool();

private:
    Director();

    struct Listener {
        ListenerId id = 0;
        int priority = 0;
        FrameListener callback;
        bool removed = false;
    };

    ListenerId addListener(std::vector<Listener>& list, FrameListener listener, int priority);
    void dispatch(std::vector<Listener>& list, double dt, const char* where);
    void applySceneChange();
    void shutdown();

    Scheduler _scheduler;
    ActionManager _actionManager;
    std::unique_ptr<Scene> _runningScene;
    std::unique_ptr<Scene> _nextScene;
    std::vector<std::unique_ptr<Node>> _releasePool;
    std::vector<Listener> _beforeUpdate;
    std::vector<Listener> _afterUpdate;
    int _dispatchDepth = 0;
    ListenerId _nextListenerId = 1;
    NullRenderBackend _nullBackend;
    RenderBackend* _backend = nullptr;
    Size _designSize = kDefaultDesignSize;
    Size _frameSize = kDefaultDesignSize;
    ResolutionPolicy _policy = ResolutionPolicy::FixedHeight;
    double _deltaTime = 0.0;
    std::uint64_t _totalFrames = 0;
    bool _ended = false;
};

} // namespace engine
