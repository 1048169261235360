#pragma once

#include "app/EventMgr/EventValue.h"
#include "app/UI/Game/Hud/HudButtonContext.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/ProgressTimer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace engine {
class Timeline;
} // namespace engine


// The round button of an active skill in slot 1 (the hero's own) or 2 (the picked-up one):
// press and drag to aim, release to cast, the cooldown as two sweeps with the seconds left,
// and in slot 2 the prompt that swaps in a skill drop the hero stands on.
class SkillBtNode : public engine::Node {
public:
    enum class STATE : int { ready = 1, wait = 2, disable = 3 };
    static constexpr float kTakeRadius = 40.0F;
    static constexpr float kKeepRadius = 100.0F;

    SkillBtNode(HudButtonContext context, std::int64_t skillObjID, const std::string& icon, bool dirFlag);

    // Touch steps for the held touch id; answers whether the button takes or keeps the touch.
    virtual bool onTouch(engine::TouchPhase phase, const engine::Vec2& screenPoint, int touchID);
    virtual void ready();
    virtual void wait();
    void updateProgress(float percent);
    void setLeftNum(std::int64_t seconds);
    void showLeftNum();
    void hideLeftNum();
    // The drop as the hero fires it (its IScript*).
    void showReplaceBT(const EventValue& drop);
    void hideReplaceBT(const EventValue& drop);
    // The replace prompt's click.
    void onReplaceClick();
    // Forgets a held touch (entering the scene).
    virtual void initTouch();

    // Direction (unit, y up) and aim angle (degrees clockwise from up, -90..270) of a point in
    // button coordinates; a point on the centre gives no direction.
    static engine::Vec2 directionOf(const engine::Vec2& point);
    static double angleOf(const engine::Vec2& direction, bool dirFlag);

    std::int64_t getSkillObjID() const { return _skillObjID; }
    STATE getState() const { return _state; }
    bool isTouched() const { return _isTouch; }
    std::optional<int> getTouchID() const { return _touchID; }
    const std::string& getStrRes() const { return _strRes; }
    std::size_t getPreReplaceCount() const { return _preReplaceBtList.size(); }
    engine::Node* getLayout() const { return _layout.get(); }
    engine::ProgressTimer* getProgress1() const { return _progress1.get(); }
    engine::ProgressTimer* getProgress2() const { return _progress2.get(); }

protected:
    SkillBtNode(HudButtonContext context, std::int64_t skillObjID, const std::optional<std::string>& icon, bool dirFlag,
                const std::string& layoutFile);
    // False in states that take no new touch.
    virtual bool canTake() const { return _state == STATE::ready; }
    // Fired after a release on the guide stage (the tool button fires nothing).
    virtual bool pushesGuideOnRelease() const { return true; }
    engine::Node* find(const char* path) const;
    engine::Vec2 toButton(const engine::Vec2& screenPoint) const;
    void letGo();
    void cast(const engine::Vec2& point);
    void fireGuide() const;

    HudButtonContext _context;
    std::int64_t _skillObjID = 0;
    std::string _strRes;
    bool _dirFlag = false;
    STATE _state = STATE::wait;
    struct WaitingDrop {
        const void* key = nullptr;
        EventValue drop;
    };
    std::vector<WaitingDrop> _preReplaceBtList; // oldest first
    bool _isTouch = false;
    std::optional<int> _touchID;
    engine::NodeRef<engine::Node> _layout;
    engine::NodeRef<engine::Node> _arrow;
    engine::NodeRef<engine::Text> _txt;
    engine::NodeRef<engine::ProgressTimer> _progress1; // mirrored: 100 - percent
    engine::NodeRef<engine::ProgressTimer> _progress2;
    engine::NodeRef<engine::Node> _replace;
    engine::Timeline* _replaceTimeline = nullptr; // owned by the prompt's sprite
};
