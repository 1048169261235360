/*
 * Keeps a list of listeners per event type and calls them in registration order. The methods share
 * one map, which a dispatch reads again before each call, so handlers may change it while they
 * run. Removing by target can leave a type with an empty list; only removeAllEventListener drops
 * the types themselves.
 */
#include "app/EventMgr/CustomEvent.h"

#include <algorithm>

void CustomEvent::registerEventListener(std::string_view type, EventTarget target, Handler handler)
{
    if (type.empty() || target.isNull() || !handler) {
        return;
    }
    auto it = _eventsListener.find(type);
    if (it == _eventsListener.end()) {
        it = _eventsListener.emplace(std::string(type), std::vector<Listener>{}).first;
    }
    auto& listeners = it->second;
    if (std::any_of(listeners.begin(), listeners.end(), [&](const Listener& l) { return l.target == target; })) {
        return;
    }
    listeners.push_back(Listener{target, std::move(handler)});
}

void CustomEvent::dispatchEvent(std::string_view type, const EventArgs& args)
{
    const auto it = _eventsListener.find(type);
    if (it == _eventsListener.end()) {
        return;
    }
    // A copy, because removeAllEventListener called from a handler destroys the map's own key, and
    // the caller's view may point to text that a handler frees.
    const std::string key = it->first;
    // Looked up again at every step: a handler may remove listeners, or all of them.
    for (std::size_t position = 0;; ++position) {
        const auto live = _eventsListener.find(key);
        if (live == _eventsListener.end() || position >= live->second.size()) {
            return;
        }
        // Copied before the call: a handler that removes itself, or adds a listener and makes the
        // vector reallocate, would otherwise destroy the function being run.
        const Listener listener = live->second[position];
        listener.handler(listener.target, key, args);
    }
}

void CustomEvent::removeTargetEventListenerByType(EventTarget target, std::string_view type)
{
    const auto it = _eventsListener.find(type);
    if (it == _eventsListener.end()) {
        return;
    }
    std::erase_if(it->second, [&](const Listener& l) { return l.target == target; });
}

void CustomEvent::removeTargetAllEventListener(EventTarget target)
{
    // Lists are emptied but not erased from the map, which keeps this loop's iterator valid.
    for (auto& [type, listeners] : _eventsListener) {
        std::erase_if(listeners, [&](const Listener& l) { return l.target == target; });
    }
}

void CustomEvent::removeAllEventListener() { _eventsListener.clear(); }

std::size_t CustomEvent::listenerCount(std::string_view type) const
{
    const auto it = _eventsListener.find(type);
    return it == _eventsListener.end() ? 0 : it->second.size();
}
