/*
 * Declares a tap button whose touch state (_isTouch with _touchID) lives from an accepted press to
 * its release, cancel or slide outside the radius. ready() and wait() only open or close it for
 * new presses, and updateGunInfo changes the display without touching either.
 */
#pragma once

#include "app/UI/Game/Hud/HudButtonContext.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <optional>
#include <string>

// The weapon button: a tap casts the hero's weapon-switch skill; it shows the current and the
// other weapon and the ammunition.
class SkillGunNode : public engine::Node {
public:
    enum class STATE : int { ready = 1, wait = 2 };
    // Measured from the layout's origin, and the same for press, drag and release.
    static constexpr float kRadius = 60.0F;

    SkillGunNode(HudButtonContext context, std::int64_t skillObjID, const std::string& icon,
                 const std::optional<std::string>& otherIcon);

    bool onTouch(engine::TouchPhase phase, const engine::Vec2& screenPoint, int touchID);
    void ready() { _state = STATE::ready; }
    void wait() { _state = STATE::wait; }
    // Deliberately empty: this button draws no cooldown, so the percentage is ignored.
    void updateProgress(float) {}
    // A negative (or absent) total is unlimited ammunition.
    void updateGunInfo(int clip, std::optional<int> total, const std::optional<std::string>& icon,
                       const std::optional<std::string>& otherIcon);
    void initTouch();

    std::int64_t getSkillObjID() const { return _skillObjID; }
    STATE getState() const { return _state; }
    const std::string& getStrRes() const { return _strRes; }
    const std::string& getSmallStrRes() const { return _smallStrRes; }
    engine::Node* getLayout() const { return _layout.get(); }
    engine::Node* find(const char* path) const;

private:
    void setOther(const std::optional<std::string>& otherIcon);

    HudButtonContext _context;
    std::int64_t _skillObjID;
    std::string _strRes;
    // Empty until a non-empty name for the other weapon arrives.
    std::string _smallStrRes;
    STATE _state = STATE::ready;
    bool _isTouch = false;
    // Holds a value only while _isTouch is true; change the two together.
    std::optional<int> _touchID;
    engine::NodeRef<engine::Node> _layout;
};
