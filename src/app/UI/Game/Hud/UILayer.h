#pragma once

#include "app/EventMgr/EventArgs.h"
#include "app/UI/Game/Hud/CtlNode.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AudioMgr;
class EventMgr;
class GameMgr;

namespace engine {
class LoadingBar;
class Text;
class Timeline;
class Widget;
} // namespace engine

// What the HUD needs of the battle: its services and the guide-stage facts. The battle
// scene passes its own; tests pass a fixture.
struct UILayerServices {
    EventMgr* events = nullptr;
    AudioMgr* audio = nullptr;
    GameMgr* gameMgr = nullptr;
    // The current gate camera's centre on the map, when it has one (exchangePos).
    std::function<std::optional<engine::Vec2>()> cameraCentre;
};

// The battle HUD: the hero's life, the boss bar and warning, the battle and monster counters,
// the star goals, the pick-up card and the touch mask, driven by events of the event bus, and
// the anchors the novice guide points at. It lives as long as its battle scene.
class UILayer : public engine::Node {
public:
    // Guide anchors (getUIPos) and touch areas (getUIRect), as the guide's step data numbers them.
    enum class HudAnchor {
        heroBlood = 1,
        staticBuff = 2,
        dynamicBuff = 3,
        stars = 4,
        monsterCount = 5,
        pause = 6,
        joystick = 7,
        gun = 8,
        tool = 9,
        ownSkill = 10,
        pickedSkill = 11
    };
    enum class HudTouchArea { pause = 1, leftHalf = 2, ownSkill = 3, pickedSkill = 4, gun = 5, tool = 6, replace = 7 };
    static constexpr int kStarRows = 3;
    static constexpr double kPickCardSeconds = 2.0;

    UILayer(float width, float height, UILayerServices services = {});
    ~UILayer() override;

    // The pick-up card's timer.
    virtual void onUpdate(double dt);
    // At a new gate: drops a boss warning still shown and refills and hides the boss bar.
    virtual void reloadUI();

    engine::Vec2 getUIPos(int anchor) const;
    engine::Rect getUIRect(int area) const;
    // A map point in screen space through the current gate's camera; unchanged without one.
    engine::Vec2 exchangePos(const engine::Vec2& mapPoint) const;

    void onEnter() override;
    void onExit() override;

    // Multi-touch routing between the joystick and the controls (installed while on the scene).
    void handleTouches(engine::TouchPhase phase, const std::vector<engine::Touch*>& touches);

    // For tests and the guide.
    CtlNode* getJoystick() const { return _joystick.get(); }
    const engine::Rect& getJoystickArea() const { return _joystickArea; }
    std::optional<int> getJoystickTouch() const { return _joystickTouch; }
    engine::Node* getLayout() const { return _layout.get(); }
    engine::Node* find(std::string_view path) const;
    bool isTouchOpen() const { return _touchOpen; }
    int getPickState() const { return _pickState; }
    double getPickTime() const { return _pickTime; }
    int getStarCount() const { return _starCount; }
    engine::Node* getBossWarning() const { return _bossWarning.get(); }
    engine::Node* getTouchMask() const { return _touchMask.get(); }
    int updateCount() const { return _updates; }
    int reloadCount() const { return _reloads; }

private:
    struct StarGoal {
        int state = 0; // 0 open, 1 done
        int ruleId = 0;
        std::string desc;
    };
    struct StarRow {
        engine::NodeRef<engine::Node> light;
        engine::NodeRef<engine::Node> dark;
    };

    void registerEvents();
    void unregisterEvents();
    void on(std::string_view id, void (UILayer::*handler)(const EventArgs&));

    void showPickInfo(const EventArgs& args);
    void hidePickInfo(const EventArgs& args);
    void heroBlood(const EventArgs& args);
    void showBoss(const EventArgs& args);
    void hideBoss(const EventArgs& args);
    void bossBlood(const EventArgs& args);
    void bossComing(const EventArgs& args);
    void addStarDesc(const EventArgs& args);
    void fireStar(const EventArgs& args);
    void monsterNum(const EventArgs& args);
    void stageNum(const EventArgs& args);
    void touchMask(const EventArgs& args);
    void touchNotMask(const EventArgs& args);

    EventArgs addTip(const EventArgs& args);
    void updateTip(const EventArgs& args);
    void recycleTip(const EventArgs& args);
    // The arrow, when it is one of this HUD's and still alive.
    MonstorTipArrow* liveTip(const EventArgs& args) const;
    void handleTouch(engine::TouchPhase phase, const engine::Touch& touch);
    void releaseJoystick();
    bool isGuideStage() const;

    void initStars();
    void refreshStarRows();
    void setText(std::string_view path, const std::string& text) const;
    engine::Vec2 screenPointOf(engine::Node* node, const engine::Vec2& offset = {}) const;

    float _width;
    float _height;
    UILayerServices _services;
    engine::NodeRef<engine::Node> _layout;
    engine::NodeRef<engine::Node> _head;
    engine::NodeRef<engine::Node> _mid;
    engine::NodeRef<engine::Node> _right;
    engine::NodeRef<engine::Node> _buttons;
    engine::NodeRef<engine::Node> _center;
    engine::NodeRef<engine::Node> _activeCard;
    engine::NodeRef<engine::Node> _passiveCard;
    engine::Timeline* _activeTimeline = nullptr; // owned by the card node
    engine::Timeline* _passiveTimeline = nullptr;
    engine::Rect _joystickArea;
    engine::NodeRef<CtlNode> _joystick;
    std::optional<int> _joystickTouch;
    engine::TouchListenerId _touchListener = 0;
    std::vector<engine::NodeRef<MonstorTipArrow>> _tips;
    bool _touchOpen = false;
    int _pickState = 0;
    double _pickTime = 0.0;
    int _starCount = 0;
    std::vector<StarGoal> _starList;
    std::vector<StarRow> _starRows;
    engine::NodeRef<engine::Node> _touchMask;
    engine::NodeRef<engine::Node> _bossWarning;
    std::vector<std::string_view> _ids;
    int _updates = 0;
    int _reloads = 0;
};
