#pragma once

#include "app/EventMgr/EventArgs.h"
#include "app/UI/Game/Hud/CtlNode.h"
#include "app/UI/Game/Hud/HudButtonContext.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AudioMgr;
class DynamicBuffNode;
class EventMgr;
class GameMgr;
class IBattleGuide;
class SkillBtNode;
class SkillGunNode;
class StaticBuffNode;
class ToolSkillBtNode;

#include "app/UI/Game/Hud/SkillBtNode.h"
#include "app/UI/Game/Hud/SkillGunNode.h"
#include "engine/render/Camera.h"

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
    // The current hero is barred from acting (its buttons then cast nothing).
    std::function<bool()> isBanAction;
    // The player's head node of that size (HeadMgr's getHead with the account's head address).
    std::function<std::unique_ptr<engine::Node>(const engine::Size&)> makeHead;
    // The guide's hooks (its stage, its root, its due steps); none: IBattleGuide::none().
    IBattleGuide* guide = nullptr;
};

// The battle HUD: the hero's head, life and buffs, the boss bar and warning, the battle and
// monster counters, the star goals, the pick-up card and the touch mask, the joystick and the
// skill, tool and weapon buttons with their touch routing, driven by events of the event bus,
// and the anchors the novice guide points at. It lives as long as its battle scene.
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
    enum SkillBtSlot : int { fix = 1, change = 2, tools = 3 };
    static constexpr int kStarRows = 3;
    static constexpr int kStaticBuffSlots = 4;
    static constexpr float kDynamicBuffSpacing = 60.0F;
    static constexpr double kPickCardSeconds = 2.0;
    static constexpr int kCameraOrder = 300;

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
    engine::Camera* getCamera() const { return _camera.get(); }
    // The button of a slot (tool: the first one shown), the gun button.
    SkillBtNode* getSkillButton(int slot) const;
    SkillGunNode* getGunButton() const { return _gun.get(); }
    std::optional<int> getButtonTouch() const { return _buttonTouch; }
    // Lasting buffs in slot order, and the icon of a lasting or timed buff.
    const std::vector<std::int64_t>& getStaticBuffList() const { return _staticBuffList; }
    StaticBuffNode* getStaticBuffIcon(std::int64_t objID) const;
    DynamicBuffNode* getDynamicBuffIcon(std::int64_t objID) const;
    std::optional<int> getDynamicBuffSlot(std::int64_t objID) const;
    engine::Node* getNoviceMainNode() const { return _noviceMain.get(); }
    engine::Node* getBossWarning() const { return _bossWarning.get(); }
    engine::Node* getTouchMask() const { return _touchMask.get(); }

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

    HudButtonContext buttonContext() const;
    void addGun(const EventArgs& args);
    void addSkill(const EventArgs& args);
    void preAddSkill(const EventArgs&) {}
    void enableButtons(const EventArgs& args) { enableSkill(args, true); }
    void disableButtons(const EventArgs& args) { enableSkill(args, false); }
    void enableSkill(const EventArgs& args, bool enable);
    void skillProgress(const EventArgs& args);
    void updateGun(const EventArgs& args);
    void replaceShow(const EventArgs& args);
    void replaceHide(const EventArgs& args);
    // The listed buttons of a skill object id.
    std::vector<SkillBtNode*> buttonsOf(std::int64_t objID) const;
    void releaseButton();
    bool passToButton(engine::TouchPhase phase, const engine::Vec2& at, int id);

    struct BuffRecord {
        engine::NodeRef<engine::Node> icon;
        std::string iconName;
        std::string desc;
        std::optional<std::string> sheet;
        bool fly = false;
        std::optional<engine::Vec2> start;
        int count = 1;
    };
    BuffRecord buffRecordOf(const EventArgs& args) const;
    void addStaticIcon(const EventArgs& args);
    void updateStaticIconInfo(const EventArgs& args);
    void delStaticIcon(const EventArgs& args);
    void placeStaticIcon(std::int64_t objID);
    void addDynamicIcon(const EventArgs& args);
    void updateDynamicIconInfo(const EventArgs& args);
    void delDynamicIcon(const EventArgs& args);
    void updateDynamicIcon(const EventArgs& args);
    void updateDynamicBuffIcon(std::int64_t objID);
    // A fly-in's start: the map point on the screen, then in the node's space.
    engine::Vec2 flyStartIn(engine::Node* node, const std::optional<engine::Vec2>& mapPoint) const;
    void initHead();
    void startGuide();

    EventArgs addTip(const EventArgs& args);
    void updateTip(const EventArgs& args);
    void recycleTip(const EventArgs& args);
    // The arrow, when it is one of this HUD's and still alive.
    MonstorTipArrow* liveTip(const EventArgs& args) const;
    void handleTouch(engine::TouchPhase phase, const engine::Touch& touch);
    void releaseJoystick();
    bool isGuideStage() const;
    IBattleGuide& guide() const;

    void initStars();
    void refreshStarRows();
    void setText(std::string_view path, const std::string& text) const;
    engine::Vec2 screenPointOf(engine::Node* node, const engine::Vec2& offset = {}) const;

    float _width;
    float _height;
    UILayerServices _services;
    engine::NodeRef<engine::Camera> _camera;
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

    std::map<int, engine::NodeRef<engine::Node>> _skillHolders;
    engine::NodeRef<engine::Node> _gunHolder;
    // slot -> (skill object id, button)
    std::map<int, std::pair<std::int64_t, engine::NodeRef<SkillBtNode>>> _btList;
    engine::NodeRef<SkillGunNode> _gun;
    std::optional<int> _buttonTouch;
    // The button holding the touch: a listed skill or tool button, or the gun.
    engine::NodeRef<SkillBtNode> _touchButton;
    bool _touchOnGun = false;

    std::vector<std::int64_t> _staticBuffList;
    std::map<std::int64_t, BuffRecord> _staticBuffs;
    std::map<int, std::int64_t> _dynamicSlots;
    std::map<std::int64_t, BuffRecord> _dynamicBuffs;
    engine::NodeRef<engine::Node> _noviceMain;
};
