#include "engine/core/Director.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {
namespace {

std::unique_ptr<Director>& instanceSlot()
{
    static std::unique_ptr<Director> instance;
    return instance;
}

} // namespace

Director& Director::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new Director());
    }
    return *slot;
}

Director* Director::existingInstance() { return instanceSlot().get(); }

void Director::resetInstance()
{
    auto& slot = instanceSlot();
    if (slot) {
        // Nodes reach the director while they go; it stays installed until they are gone.
        slot->shutdown();
        slot.reset();
    }
}

Director::Director() { _scheduler.setActionManager(&_actionManager); }

Director::~Director() = default;

void Director::shutdown()
{
    if (_runningScene) {
        if (_runningScene->isRunning()) {
            _runningScene->exitTree();
        }
        _runningScene->releaseTree();
        releaseLater(std::move(_runningScene));
    }
    if (_nextScene) {
        _nextScene->releaseTree();
        releaseLater(std::move(_nextScene));
    }
    drainReleasePool();
    _scheduler.unscheduleAll();
    _actionManager.removeAllActions();
    _beforeUpdate.clear();
    _afterUpdate.clear();
}

// ---- scenes

void Director::runWithScene(std::unique_ptr<Scene> scene)
{
    if (_runningScene || _nextScene) {
        logError("Director runWithScene: a scene already runs; use replaceScene");
        replaceScene(std::move(scene));
        return;
    }
    replaceScene(std::move(scene));
}

void Director::replaceScene(std::unique_ptr<Scene> scene)
{
    if (scene == nullptr) {
        logError("Director replaceScene: no scene");
        return;
    }
    if (_nextScene) {
        // A newer change wins; the dropped scene never entered.
        _nextScene->releaseTree();
        releaseLater(std::move(_nextScene));
    }
    _nextScene = std::move(scene);
}

void Director::applySceneChange()
{
    if (!_nextScene) {
        return;
    }
    // The old scene is still the running one during its onExit; a change asked for in
    // there waits for the next frame.
    std::unique_ptr<Scene> incoming = std::move(_nextScene);
    if (_runningScene) {
        if (_runningScene->isRunning()) {
            _runningScene->exitTree();
        }
        _runningScene->releaseTree();
        releaseLater(std::move(_runningScene));
    }
    _runningScene = std::move(incoming);
    _runningScene->enterTree();
}

// ---- frame

void Director::mainLoop(double dt)
{
    if (_ended) {
        return;
    }
    _deltaTime = dt;
    ++_totalFrames;
    applySceneChange();
    dispatch(_beforeUpdate, dt, "Director before-update");
    _scheduler.update(dt);
    dispatch(_afterUpdate, dt, "Director after-update");
    if (_runningScene) {
        getRenderBackend().renderScene(*_runningScene);
    }
    drainReleasePool();
}

ListenerId Director::addBeforeUpdateListener(FrameListener listener, int priority)
{
    return addListener(_beforeUpdate, std::move(listener), priority);
}

ListenerId Director::addAfterUpdateListener(FrameListener listener, int priority)
{
    return addListener(_afterUpdate, std::move(listener), priority);
}

ListenerId Director::addListener(std::vector<Listener>& list, FrameListener listener, int priority)
{
    const ListenerId id = _nextListenerId++;
    Listener entry{id, priority, std::move(listener), false};
    // After every listener of the same or lower priority: equal priorities keep their order.
    if (_dispatchDepth > 0) {
        // Inserting now would shift the entries under the running dispatch, which ends at
        // the size it started with; the list is put in order after it.
        list.push_back(std::move(entry));
    } else {
        const auto at = std::upper_bound(list.begin(), list.end(), priority,
                                         [](int p, const Listener& other) { return p < other.priority; });
        list.insert(at, std::move(entry));
    }
    return id;
}

bool Director::removeListener(ListenerId id)
{
    for (auto* list : {&_beforeUpdate, &_afterUpdate}) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            if (it->id == id && !it->removed) {
                if (_dispatchDepth > 0) {
                    it->removed = true;
                } else {
                    list->erase(it);
                }
                return true;
            }
        }
    }
    return false;
}

void Director::dispatch(std::vector<Listener>& list, double dt, const char* where)
{
    ++_dispatchDepth;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (list[i].removed) {
            continue;
        }
        // Copy: the listener may add listeners, which can move the list's storage.
        FrameListener callback = list[i].callback;
        guardedCall(where, callback, dt);
    }
    --_dispatchDepth;
    if (_dispatchDepth == 0) {
        for (auto* each : {&_beforeUpdate, &_afterUpdate}) {
            std::erase_if(*each, [](const Listener& l) { return l.removed; });
            std::stable_sort(each->begin(), each->end(), [](const Listener& l, const Listener& r) {
                return l.priority != r.priority ? l.priority < r.priority : l.id < r.id;
            });
        }
    }
}

// ---- resolution

void Director::setDesignResolution(const Size& designSize, ResolutionPolicy policy)
{
    if (designSize.width <= 0.0F || designSize.height <= 0.0F) {
        logError("Director setDesignResolution: invalid size %gx%g", designSize.width, designSize.height);
        return;
    }
    _designSize = designSize;
    _policy = policy;
}

void Director::setFrameSize(const Size& frameSize)
{
    if (frameSize.width <= 0.0F || frameSize.height <= 0.0F) {
        logError("Director setFrameSize: invalid size %gx%g", frameSize.width, frameSize.height);
        return;
    }
    _frameSize = frameSize;
}

float Director::getContentScale() const
{
    return _policy == ResolutionPolicy::FixedHeight ? _frameSize.height / _designSize.height
                                                    : _frameSize.width / _designSize.width;
}

Size Director::getVisibleSize() const
{
    const float scale = getContentScale();
    return {_frameSize.width / scale, _frameSize.height / scale};
}

Vec2 Director::getVisibleOrigin() const
{
    // The renderer pins design (0, 0) to the window's bottom-left corner; the extra room of a
    // wider or taller window lies to the right or at the top.
    return {0.0F, 0.0F};
}

// ---- drawing

void Director::setRenderBackend(RenderBackend* backend) { _backend = backend; }

RenderBackend& Director::getRenderBackend() { return _backend != nullptr ? *_backend : _nullBackend; }

// ---- release pool

void Director::releaseLater(std::unique_ptr<Node> node)
{
    if (node != nullptr) {
        _releasePool.push_back(std::move(node));
    }
}

void Director::drainReleasePool()
{
    // A destructor may release more nodes; keep going until nothing waits.
    while (!_releasePool.empty()) {
        std::vector<std::unique_ptr<Node>> batch = std::move(_releasePool);
        _releasePool.clear();
        batch.clear();
    }
}

} // namespace engine
