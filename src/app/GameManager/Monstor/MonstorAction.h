#pragma once

#include <functional>
#include <map>
#include <string>

// One action of a monster ("action1" .. "action6"): its animation and the frame events that
// fire its bullet, open its damage window or play its effect.
class MonstorAction {
public:
    using Callback = std::function<void()>;

    MonstorAction(std::string name, std::string aniName) : _name(std::move(name)), _aniName(std::move(aniName)) {}

    const std::string& getName() const { return _name; }
    const std::string& getAniName() const { return _aniName; }

    // Stores or replaces the callback of an event name; an empty or blank name is not kept.
    void regEvent(const std::string& eventName, Callback callback);
    void setBulletEvent(const std::string& eventName, Callback callback) { regEvent(eventName, std::move(callback)); }
    void setDmgEvent(const std::string& eventName, Callback callback) { regEvent(eventName, std::move(callback)); }
    void setEffectEvent(const std::string& eventName, Callback callback) { regEvent(eventName, std::move(callback)); }

    // Runs the event's callback when the animation is this action's own; true when it ran.
    bool trigerEvent(const std::string& aniName, const std::string& eventName) const;

private:
    std::string _name;
    std::string _aniName;
    std::map<std::string, Callback, std::less<>> _events;
};
