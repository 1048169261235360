/*
 * Stores handlers in one list per id and runs them for the three kinds of fire. Each fire opens a
 * FireScope, copies the entry it is about to run and hands the copy to call(), so handlers may
 * fire, register or unregister on the same bus. A list dropped during a fire is parked in
 * _retired, because a walk further up the stack may still point to it.
 */
#include "app/EventMgr/EventMgr.h"

#include "config/StartupConfig.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace {

bool checking() { return StartupConfig::get().DEBUG >= 2; }

// The precision of %.*s is an int, and it is needed because a string_view need not end in a null
// character.
int length(std::string_view text) { return static_cast<int>(text.size()); }

} // namespace

// Keeps dropped lists alive while any fire walks, and lets them go when the last one ends,
// also when a handler's error abandons the fire.
class EventMgr::FireScope {
public:
    explicit FireScope(EventMgr& bus) : _bus(bus) { ++_bus._fireDepth; }
    ~FireScope()
    {
        // Fires nest: a handler that fires again raises the depth to 2, and the end of that inner
        // fire leaves 1, so the outer walk keeps its list.
        if (--_bus._fireDepth == 0) {
            _bus._retired.clear();
        }
    }
    FireScope(const FireScope&) = delete;
    FireScope& operator=(const FireScope&) = delete;

private:
    EventMgr& _bus;
};

void EventMgr::registerEventByID(std::string_view id, EventHandler handler, EventTarget target)
{
    // Below debug level 2 these checks are skipped: an empty handler is stored like any other and
    // shows up only when it is fired, as the failure in call().
    if (checking()) {
        if (!handler) {
            engine::logError("registerEventByID : handler of %.*s is not a function, given nil", length(id), id.data());
            return;
        }
        if (target.isNull()) {
            engine::logError("registerEventByID : target of %.*s is not an object, given nil", length(id), id.data());
            return;
        }
    }
    auto it = _lists.find(id);
    if (it == _lists.end()) {
        it = _lists.emplace(std::string(id), std::make_unique<ListenerList>()).first;
    }
    auto& entries = it->second->entries;
    const auto same = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.target == target; });
    // Replacing in place keeps the target's turn, which matters because the plain fire calls only
    // the front entry.
    if (same != entries.end()) {
        same->handler = std::move(handler);
        return;
    }
    entries.push_back(Entry{std::move(handler), target});
}

// The list stays in the map even when its last entry goes, so listenerCount then gives 0 and not
// nothing.
void EventMgr::unregisterEventByID(std::string_view id, EventTarget target)
{
    ListenerList* list = find(id);
    if (list == nullptr) {
        if (checking()) {
            engine::logError("unregisterEventByID : unfind %.*s event", length(id), id.data());
        }
        return;
    }
    auto& entries = list->entries;
    const auto same = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.target == target; });
    if (same == entries.end()) {
        if (checking()) {
            engine::logError("unregisterEventByID : unfind %.*s event's instance", length(id), id.data());
        }
        return;
    }
    // Handlers are copied before they are called, so removing a running one is safe.
    entries.erase(same);
}

void EventMgr::unregisterAllEventByID(std::string_view id)
{
    const auto it = _lists.find(id);
    if (it == _lists.end()) {
        return;
    }
    // Clearing the entries makes a walk over this list end at its next size check. Moving the
    // unique_ptr leaves the list at the same address, so the walk's pointer stays good after the
    // map entry is erased. With no fire running, the erase frees the list at once.
    if (_fireDepth > 0) {
        it->second->entries.clear();
        _retired.push_back(std::move(it->second));
    }
    _lists.erase(it);
}

EventArgs EventMgr::fireEventByIDWithoutTarget(std::string_view id, const EventArgs& args)
{
    ListenerList* list = find(id);
    if (list == nullptr || list->entries.empty()) {
        return {};
    }
    FireScope scope(*this);
    const Entry first = list->entries.front();
    return call(id, first, args);
}

void EventMgr::fireAllEventByIDWithoutTarget(std::string_view id, const EventArgs& args)
{
    ListenerList* list = find(id);
    if (list == nullptr) {
        return;
    }
    FireScope scope(*this);
    // By position in the live list; a dropped list has no entries, so the walk ends.
    for (std::size_t position = 0; position < list->entries.size(); ++position) {
        // With A, B and C listed, A removing itself moves B to position 0, and the next step, at
        // position 1, calls C. If a handler drops the id and registers it again, the new entries
        // go into a new list that this walk does not reach.
        const Entry entry = list->entries[position];
        call(id, entry, args);
    }
}

EventArgs EventMgr::fireEventByID(std::string_view id, EventTarget target, const EventArgs& args)
{
    ListenerList* list = find(id);
    if (list == nullptr) {
        return {};
    }
    const auto& entries = list->entries;
    const auto same = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.target == target; });
    if (same == entries.end()) {
        if (checking()) {
            engine::logError("fireEventByID unfind %.*s event's target", length(id), id.data());
        }
        return {};
    }
    FireScope scope(*this);
    // The copy has to come before the call, since a handler that changes this list can invalidate
    // the iterator.
    const Entry entry = *same;
    return call(id, entry, args);
}

std::optional<std::size_t> EventMgr::listenerCount(std::string_view id) const
{
    const ListenerList* list = find(id);
    if (list == nullptr) {
        return std::nullopt;
    }
    return list->entries.size();
}

// Lists are held by pointer, so the result stays valid while other ids are added or removed. The
// method can be const and still give a mutable list, because unique_ptr does not pass its
// constness on.
EventMgr::ListenerList* EventMgr::find(std::string_view id) const
{
    const auto it = _lists.find(id);
    return it == _lists.end() ? nullptr : it->second.get();
}

EventArgs EventMgr::call(std::string_view id, const Entry& entry, const EventArgs& args)
{
    // Checked here so that the error names the id; calling an empty std::function would throw
    // std::bad_function_call without it.
    if (!entry.handler) {
        engine::fail(engine::formatText("EventMgr: the handler of %.*s is not callable", length(id), id.data()));
    }
    return entry.handler(entry.target, args);
}
