#pragma once

#include "engine/core/NodeHandle.h"
#include "engine/input/TouchListener.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Node;

using TouchListenerId = std::uint64_t;

// Routes touches to listeners. Order for a new touch: fixed-priority listeners below 0
// (lower first), then listeners bound to nodes, the node drawn on top first (global z, then
// draw order), then fixed priorities of 0 and above. A node-bound listener hears touches only
// while its node is in the running scene and it and its ancestors are visible; it goes away
// with its node. Listeners may be added and removed inside a callback (removal takes effect
// at once, additions from the next touch on). Every callback runs in the error boundary.
class TouchDispatcher {
public:
    static TouchDispatcher& instance();

    TouchListenerId addListener(std::unique_ptr<TouchListener> listener, Node* node);
    TouchListenerId addListener(std::unique_ptr<TouchListener> listener, int fixedPriority);
    TouchListenerId addMultiListener(std::unique_ptr<MultiTouchListener> listener, Node* node);
    TouchListenerId addMultiListener(std::unique_ptr<MultiTouchListener> listener, int fixedPriority);
    bool removeListener(TouchListenerId id);
    void removeListenersForNode(const Node* node);
    TouchListener* findListener(TouchListenerId id) const;
    std::size_t listenerCount() const;

    // Input, in design units. Several touches of one event go in together.
    void touchesBegan(const std::vector<std::pair<int, Vec2>>& points);
    void touchesMoved(const std::vector<std::pair<int, Vec2>>& points);
    void touchesEnded(const std::vector<std::pair<int, Vec2>>& points);
    void touchesCancelled(const std::vector<std::pair<int, Vec2>>& points);
    void touchBegan(int id, const Vec2& p) { touchesBegan({{id, p}}); }
    void touchMoved(int id, const Vec2& p) { touchesMoved({{id, p}}); }
    void touchEnded(int id, const Vec2& p) { touchesEnded({{id, p}}); }
    void touchCancelled(int id, const Vec2& p) { touchesCancelled({{id, p}}); }
    // Cancels every touch that is down (a scene change, focus loss).
    void cancelAll();

    std::size_t activeTouches() const { return _touches.size(); }
    // Forgets every listener and touch (tests start each case with it).
    void reset();

private:
    struct Entry {
        TouchListenerId id = 0;
        std::unique_ptr<TouchListener> single;
        std::unique_ptr<MultiTouchListener> multi;
        bool nodeBound = false;
        NodeHandle node;
        const Node* nodeKey = nullptr;
        int priority = 0;
        bool removed = false;
    };
    struct Active {
        Touch touch;
        std::vector<TouchListenerId> claimedBy; // in dispatch order
        bool swallowed = false;
    };

    TouchListenerId add(Entry entry);
    // Listeners that may hear touches now, in dispatch order.
    std::vector<Entry*> ordered(bool multi);
    Entry* entry(TouchListenerId id);
    void dispatchPhase(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& points);
    void sweep();

    std::vector<std::unique_ptr<Entry>> _entries;
    std::vector<std::unique_ptr<Entry>> _pending;
    std::map<int, Active> _touches;
    TouchListenerId _nextId = 1;
    int _dispatching = 0;
    bool _clearTouches = false;
};

} // namespace engine
