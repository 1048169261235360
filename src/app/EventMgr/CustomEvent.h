#pragma once

#include "app/EventMgr/EventArgs.h"
#include "app/EventMgr/EventTarget.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The second event centre, beside the event bus: per event type, (target, handler) pairs in
// registration order, at most one per target. Handlers get the target, the type and the
// dispatch's arguments.
class CustomEvent {
public:
    using Handler = std::function<void(const EventTarget& target, const std::string& type, const EventArgs& args)>;

    CustomEvent() = default;
    CustomEvent(const CustomEvent&) = delete;
    CustomEvent& operator=(const CustomEvent&) = delete;

    // Nothing when the type, target or handler is missing, or the target already listens
    // to the type (the first handler stays).
    void registerEventListener(std::string_view type, EventTarget target, Handler handler);
    // Calls every pair of the type in order; pairs added during the dispatch are called too.
    void dispatchEvent(std::string_view type, const EventArgs& args = {});

    void removeTargetEventListenerByType(EventTarget target, std::string_view type);
    void removeTargetAllEventListener(EventTarget target);
    void removeAllEventListener();

    std::size_t listenerCount(std::string_view type) const;

private:
    struct Listener {
        EventTarget target;
        Handler handler;
    };

    std::map<std::string, std::vector<Listener>, std::less<>> _eventsListener;
};
