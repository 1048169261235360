/*
 * Keeps the listeners and the touches that are down, and delivers each phase of a touch. A new
 * touch is offered along a freshly sorted list, and the listeners that take it are remembered by
 * id; later phases go straight to those ids. Multi-touch listeners are served after the single
 * ones, with the touches nobody swallowed. While any dispatch runs, additions wait in a second
 * list and removals only set a flag; the outermost dispatch tidies up at its end.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// Where a node falls in drawing: global z decides first, then the position in the tree walk.
struct DrawRank {
    float globalZ = 0.0F;
    std::uint32_t order = 0;
};

// Numbers visible nodes in draw order: children with negative local z, the node itself, then the
// other children. With children at -1 and 2, the child at -1 gets 0, the node 1 and the child at 2
// gets 2. The first loop stops at the first child that is not negative, so it relies on children
// sorted by local z. A hidden node leaves its whole subtree unranked, which keeps their listeners
// out of the order.
void rankTree(Node& node, std::unordered_map<const Node*, DrawRank>& ranks, std::uint32_t& counter)
{
    if (!node.isVisible()) {
        return;
    }
    const std::vector<Node*> children = node.getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        rankTree(*children[i], ranks, counter);
    }
    ranks[&node] = DrawRank{node.getGlobalZOrder(), counter++};
    for (; i < children.size(); ++i) {
        rankTree(*children[i], ranks, counter);
    }
}

} // namespace

TouchDispatcher& TouchDispatcher::instance()
{
    static TouchDispatcher dispatcher;
    return dispatcher;
}

// Ids start at 1, which leaves 0 free as the answer for a refused listener.
TouchListenerId TouchDispatcher::add(Entry e)
{
    e.id = _nextId++;
    const TouchListenerId id = e.id;
    auto owned = std::make_unique<Entry>(std::move(e));
    if (_dispatching > 0) {
        _pending.push_back(std::move(owned));
    } else {
        _entries.push_back(std::move(owned));
    }
    return id;
}

TouchListenerId TouchDispatcher::addListener(std::unique_ptr<TouchListener> listener, Node* node)
{
    if (!listener || node == nullptr) {
        return 0;
    }
    Entry e;
    e.single = std::move(listener);
    e.nodeBound = true;
    e.node = node->handle();
    // Kept only to compare addresses in removeListenersForNode; whether the node still lives is
    // asked through the handle.
    e.nodeKey = node;
    return add(std::move(e));
}

TouchListenerId TouchDispatcher::addListener(std::unique_ptr<TouchListener> listener, int fixedPriority)
{
    if (!listener) {
        return 0;
    }
    Entry e;
    e.single = std::move(listener);
    e.priority = fixedPriority;
    return add(std::move(e));
}

TouchListenerId TouchDispatcher::addMultiListener(std::unique_ptr<MultiTouchListener> listener, Node* node)
{
    if (!listener || node == nullptr) {
        return 0;
    }
    Entry e;
    e.multi = std::move(listener);
    e.nodeBound = true;
    e.node = node->handle();
    e.nodeKey = node;
    return add(std::move(e));
}

TouchListenerId TouchDispatcher::addMultiListener(std::unique_ptr<MultiTouchListener> listener, int fixedPriority)
{
    if (!listener) {
        return 0;
    }
    Entry e;
    e.multi = std::move(listener);
    e.priority = fixedPriority;
    return add(std::move(e));
}

// Searches the waiting list too, so a listener added inside a callback can be removed before it
// ever hears a touch.
TouchDispatcher::Entry* TouchDispatcher::entry(TouchListenerId id)
{
    for (auto* list : {&_entries, &_pending}) {
        for (auto& e : *list) {
            if (e->id == id && !e->removed) {
                return e.get();
            }
        }
    }
    return nullptr;
}

bool TouchDispatcher::removeListener(TouchListenerId id)
{
    Entry* e = entry(id);
    if (e == nullptr) {
        return false;
    }
    // Only flagged here, because a dispatch in progress may hold pointers to the entry; sweep
    // frees it later.
    e->removed = true;
    if (_dispatching == 0) {
        sweep();
    }
    return true;
}

void TouchDispatcher::removeListenersForNode(const Node* node)
{
    for (auto* list : {&_entries, &_pending}) {
        for (auto& e : *list) {
            if (e->nodeBound && e->nodeKey == node) {
                e->removed = true;
            }
        }
    }
    if (_dispatching == 0) {
        sweep();
    }
}

TouchListener* TouchDispatcher::findListener(TouchListenerId id) const
{
    for (const auto* list : {&_entries, &_pending}) {
        for (const auto& e : *list) {
            if (e->id == id && !e->removed) {
                // Null as well for the id of a multi-touch listener.
                return e->single.get();
            }
        }
    }
    return nullptr;
}

std::size_t TouchDispatcher::listenerCount() const
{
    std::size_t n = 0;
    for (const auto* list : {&_entries, &_pending}) {
        for (const auto& e : *list) {
            n += e->removed ? 0 : 1;
        }
    }
    return n;
}

// Frees flagged entries and those whose node is gone, then appends the waiting ones. Must run only
// with no dispatch in progress, since it destroys entries that the dispatch walks by pointer.
// Appending at the end keeps equal priorities in the order they were added.
void TouchDispatcher::sweep()
{
    for (auto& e : _entries) {
        if (e->nodeBound && node_slots::lookup(e->node) == nullptr) {
            e->removed = true;
        }
    }
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->removed; }),
                   _entries.end());
    for (auto& e : _pending) {
        if (!e->removed) {
            _entries.push_back(std::move(e));
        }
    }
    _pending.clear();
}

std::vector<TouchDispatcher::Entry*> TouchDispatcher::ordered(bool multi)
{
    std::unordered_map<const Node*, DrawRank> ranks;
    if (Scene* scene = Director::getInstance().getRunningScene()) {
        std::uint32_t counter = 0;
        rankTree(*scene, ranks, counter);
    }
    std::vector<Entry*> before, bound, after;
    for (auto& e : _entries) {
        if (e->removed || (multi ? !e->multi : !e->single)) {
            continue;
        }
        if (e->nodeBound) {
            Node* node = node_slots::lookup(e->node);
            // Unranked means the node is hidden, lies under a hidden ancestor, or is not in the
            // running scene.
            if (node == nullptr || !node->isRunning() || ranks.find(node) == ranks.end()) {
                continue;
            }
            bound.push_back(e.get());
        } else if (e->priority < 0) {
            before.push_back(e.get());
        } else {
            after.push_back(e.get());
        }
    }
    // Priorities 3, -1, 0 and -5 come out as -5, -1, the node-bound listeners, 0, 3. The sorts are
    // stable, so ties go to the listener added first.
    auto byPriority = [](const Entry* a, const Entry* b) { return a->priority < b->priority; };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    std::stable_sort(bound.begin(), bound.end(), [&](const Entry* a, const Entry* b) {
        const DrawRank& ra = ranks[node_slots::lookup(a->node)];
        const DrawRank& rb = ranks[node_slots::lookup(b->node)];
        if (ra.globalZ != rb.globalZ) {
            return ra.globalZ > rb.globalZ;
        }
        // A higher number was drawn later and lies on top, so it is asked first.
        return ra.order > rb.order;
    });
    before.insert(before.end(), bound.begin(), bound.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void TouchDispatcher::dispatchPhase(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& points)
{
    // A count rather than a flag, because a callback may feed in further touches and only the
    // outermost call may sweep.
    ++_dispatching;
    std::vector<Touch*> forMulti;
    std::vector<int> finished;
    // Sorted once for the whole batch; the later phases follow claimedBy and need no order.
    const std::vector<Entry*> singles = phase == TouchPhase::Began ? ordered(false) : std::vector<Entry*>{};
    for (const auto& [id, location] : points) {
        Active* active = nullptr;
        if (phase == TouchPhase::Began) {
            if (_touches.count(id) != 0) {
                continue; // a second "down" for a touch already down is noise
            }
            Active& fresh = _touches[id];
            fresh.touch = Touch{id, location, location, location};
            active = &fresh;
            for (Entry* e : singles) {
                if (e->removed || !e->single->enabled || !e->single->onTouchBegan) {
                    continue;
                }
                // Stays false unless the callback returns true, so one that throws claims nothing.
                bool taken = false;
                guardedCall("TouchListener:onTouchBegan", [&] { taken = e->single->onTouchBegan(active->touch); });
                if (taken) {
                    active->claimedBy.push_back(e->id);
                    // Without swallowing the walk goes on, so several listeners can claim the same
                    // touch.
                    if (e->single->swallowTouches) {
                        active->swallowed = true;
                        break;
                    }
                }
            }
        } else {
            auto it = _touches.find(id);
            if (it == _touches.end()) {
                continue;
            }
            active = &it->second;
            // The old location moves over first, so getDelta covers just this step: from (10, 10)
            // to (14, 10) gives (4, 0).
            active->touch.previousLocation = active->touch.location;
            active->touch.location = location;
            for (TouchListenerId lid : active->claimedBy) {
                // Looked up by id each time, since the listener may have been removed and freed
                // after the touch began. Visibility is not asked again: a node hidden in mid-touch
                // still gets the rest of it.
                Entry* e = entry(lid);
                if (e == nullptr || !e->single->enabled) {
                    continue;
                }
                if (e->nodeBound && node_slots::lookup(e->node) == nullptr) {
                    continue;
                }
                const auto& callback = phase == TouchPhase::Moved ? e->single->onTouchMoved
                    : phase == TouchPhase::Ended                  ? e->single->onTouchEnded
                                                                  : e->single->onTouchCancelled;
                if (callback) {
                    guardedCall("TouchListener:onTouch", callback, active->touch);
                }
            }
            if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
                // Erased only after the multi-touch listeners have run, because forMulti points
                // into the map.
                finished.push_back(id);
            }
        }
        // The flag stays with the touch, so a swallowed one is withheld from multi-touch listeners
        // in its later phases too.
        if (!active->swallowed) {
            forMulti.push_back(&active->touch);
        }
    }
    if (!forMulti.empty()) {
        // Ordered only now, so that whatever the single-touch callbacks removed or hid is taken
        // into account.
        for (Entry* e : ordered(true)) {
            if (!e->removed && e->multi->enabled && e->multi->onTouches) {
                guardedCall("MultiTouchListener:onTouches", e->multi->onTouches, phase, forMulti);
            }
        }
    }
    for (int id : finished) {
        _touches.erase(id);
    }
    --_dispatching;
    if (_dispatching == 0) {
        sweep();
        if (_clearTouches) {
            _touches.clear();
            _clearTouches = false;
        }
    }
}

void TouchDispatcher::touchesBegan(const std::vector<std::pair<int, Vec2>>& points)
{
    dispatchPhase(TouchPhase::Began, points);
}

void TouchDispatcher::touchesMoved(const std::vector<std::pair<int, Vec2>>& points)
{
    dispatchPhase(TouchPhase::Moved, points);
}

void TouchDispatcher::touchesEnded(const std::vector<std::pair<int, Vec2>>& points)
{
    dispatchPhase(TouchPhase::Ended, points);
}

void TouchDispatcher::touchesCancelled(const std::vector<std::pair<int, Vec2>>& points)
{
    dispatchPhase(TouchPhase::Cancelled, points);
}

void TouchDispatcher::cancelAll()
{
    // Copied out first, because the dispatch erases from the map being read here.
    std::vector<std::pair<int, Vec2>> points;
    for (const auto& [id, active] : _touches) {
        points.emplace_back(id, active.touch.location);
    }
    if (!points.empty()) {
        touchesCancelled(points);
    }
}

void TouchDispatcher::reset()
{
    if (_dispatching > 0) {
        // Inside a callback: the walk in progress still holds the entries.
        for (auto* list : {&_entries, &_pending}) {
            for (auto& e : *list) {
                e->removed = true;
            }
        }
        // The touches are in use as well, so they are cleared when the outermost dispatch ends.
        _clearTouches = true;
        return;
    }
    _entries.clear();
    _pending.clear();
    _touches.clear();
}

} // namespace engine
