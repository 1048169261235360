/*
 * Keeps callbacks by frame-event name and runs one when the action's own animation reports that
 * event. Registering with a blank name or an empty callback changes nothing.
 */
#include "app/GameManager/Monstor/MonstorAction.h"

void MonstorAction::regEvent(const std::string& eventName, Callback callback)
{
    if (eventName.find_first_not_of(" \t\r\n") == std::string::npos || !callback) {
        return;
    }
    _events[eventName] = std::move(callback);
}

bool MonstorAction::trigerEvent(const std::string& aniName, const std::string& eventName) const
{
    if (aniName != _aniName) {
        return false;
    }
    auto it = _events.find(eventName);
    if (it == _events.end()) {
        return false;
    }
    it->second();
    return true;
}
