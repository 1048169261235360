#pragma once

#include "app/EventMgr/EventArgs.h"
#include "app/EventMgr/EventTarget.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A listener: called with its target first, then the fire's arguments. What it returns is
// handed back by the plain and the targeted fire; an empty list means no result.
using EventHandler = std::function<EventArgs(const EventTarget& target, const EventArgs& args)>;

// The event bus. Per text id it keeps (handler, target) entries in registration order, at
// most one per target. A plain fire is a call to the first listener; a fire-all is a
// broadcast along the live list; a targeted fire calls one target's listener.
// At debug level 2 or more, misuse and misses are reported as one error line each.
class EventMgr {
public:
    EventMgr() = default;
    EventMgr(const EventMgr&) = delete;
    EventMgr& operator=(const EventMgr&) = delete;

    // Registering a target again replaces its handler where it stands.
    void registerEventByID(std::string_view id, EventHandler handler, EventTarget target);

    // The same for a listener that hands nothing back. Any other result type must be
    // returned as EventArgs, so no result is dropped on the way.
    template <typename F>
        requires(std::is_invocable_v<F&, const EventTarget&, const EventArgs&> &&
                 std::is_void_v<std::invoke_result_t<F&, const EventTarget&, const EventArgs&>>)
    void registerEventByID(std::string_view id, F&& handler, EventTarget target)
    {
        registerEventByID(
            id,
            EventHandler([fn = std::forward<F>(handler)](const EventTarget& t, const EventArgs& a) mutable {
                fn(t, a);
                return EventArgs{};
            }),
            target);
    }

    void unregisterEventByID(std::string_view id, EventTarget target);
    void unregisterAllEventByID(std::string_view id);

    // Calls only the first listener and hands back its result; nothing without listeners.
    EventArgs fireEventByIDWithoutTarget(std::string_view id, const EventArgs& args = {});
    // Calls every listener by position in the live list until a position holds none: one
    // appended during the fire is called in it, and when an entry at or before the current
    // position goes, the one moving into that position is passed over.
    void fireAllEventByIDWithoutTarget(std::string_view id, const EventArgs& args = {});
    // Calls the listener of one target and hands back its result.
    EventArgs fireEventByID(std::string_view id, EventTarget target, const EventArgs& args = {});

    // The number of entries of an id, or nothing when the id has no list. For tests and tools.
    std::optional<std::size_t> listenerCount(std::string_view id) const;

private:
    struct Entry {
        EventHandler handler;
        EventTarget target;
    };
    struct ListenerList {
        std::vector<Entry> entries;
    };
    class FireScope;

    ListenerList* find(std::string_view id) const;
    static EventArgs call(std::string_view id, const Entry& entry, const EventArgs& args);

    std::map<std::string, std::unique_ptr<ListenerList>, std::less<>> _lists;
    // Lists dropped while a fire runs stay alive until the outermost fire ends.
    std::vector<std::unique_ptr<ListenerList>> _retired;
    int _fireDepth = 0;
};
