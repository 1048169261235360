/*
 * Builds the battle HUD from a layout, turns events into changes on its panels, buttons and buff
 * rows, and routes touches to the joystick, skill buttons or gun. The constructor loads the
 * layout, finds the nodes and registers the handlers; onExit drops handlers and touch listener,
 * and onEnter puts them back. Handlers read their arguments through small typed helpers and look
 * nodes up by path, so a missing node or argument mostly turns a step into a no-op. Buttons, tips
 * and buff icons are held by references that read null once the node is gone, which delayed
 * callbacks test before acting.
 */
#include "app/UI/Game/Hud/UILayer.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/Define/DEFINE.h"
#include "app/Define/FillFormat.h"
#include "app/Define/Language.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/GameDataModel.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/IBattleGuide.h"
#include "app/PopMgr/PopDefine.h"
#include "app/PopMgr/PopMgr.h"
#include "app/UI/Game/Hud/CtlNode.h"
#include "app/UI/Game/Hud/DynamicBuffNode.h"
#include "app/UI/Game/Hud/IPickSkillInfo.h"
#include "app/UI/Game/Hud/SkillBtNode.h"
#include "app/UI/Game/Hud/SkillGunNode.h"
#include "app/UI/Game/Hud/StaticBuffNode.h"
#include "app/UI/Game/Hud/ToolSkillBtNode.h"
#include "engine/base/Log.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Camera.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace {

// The button panel's x is the display width minus this, so a width of 1280 puts it at 960.
constexpr int kButtonPanelInset = 320;
// The boss panel's x as a share of the display width: a width of 1000 puts it at 550.
constexpr float kBossPanelShare = 0.55F;

// Falls back to an empty node when the layout cannot be loaded, so callers can position, mask and
// add the result without a null test.
std::unique_ptr<engine::Node> loadOrEmpty(const std::string& file)
{
    std::unique_ptr<engine::Node> root = engine::LayoutLoader::load(file);
    return root != nullptr ? std::move(root) : engine::Node::create();
}

// Numbers travel as double. The fraction is cut toward zero (3.9 gives 3, -2.7 gives -2); a value
// of another type, NaN or infinity gives 0. The finite test comes before the cast because
// converting NaN or infinity to int is undefined.
int wholeOf(const EventArgs& args, std::size_t index)
{
    const auto value = args.at(index).is<double>() ? args.opt<double>(index) : std::nullopt;
    return value && std::isfinite(*value) ? static_cast<int>(*value) : 0;
}

// Ids travel as 64-bit integers, unlike the numbers read by wholeOf. An id sent as a double gives
// an empty result, which lets a handler tell a missing id from id 0.
std::optional<std::int64_t> idOf(const EventArgs& args, std::size_t index)
{
    return args.at(index).is<std::int64_t>() ? args.opt<std::int64_t>(index) : std::nullopt;
}

// Keeps a missing text apart from an empty one; handlers that need no such difference add
// value_or("").
std::optional<std::string> textOf(const EventArgs& args, std::size_t index)
{
    return args.at(index).is<std::string>() ? args.opt<std::string>(index) : std::nullopt;
}

// The type test comes first, so a value that is not a bool counts as false and get is not reached.
bool flagOf(const EventArgs& args, std::size_t index)
{
    return args.at(index).is<bool>() && args.get<bool>(index);
}

// Marks the button or buff icon that has settled in a holder. addSkill finds a leftover button by
// it, and a landing static icon uses it to tell the settled icon from icons still in flight.
constexpr int kHolderTag = 1;

} // namespace

// The order matters: the layout is prepared while still detached, then attached, then given the
// camera mask, and the guide starts last because it uses the joystick and the mask set up before
// it.
UILayer::UILayer(float width, float height, UILayerServices services)
    : engine::Node("UILayer"), _width(width), _height(height), _services(services)
{
    setContentSize(engine::Size{width, height});

    // Its own camera, drawn after the world camera.
    auto camera = engine::Camera::createOrthographic(width, height, 0.0F, 1000.0F);
    camera->setAnchorPoint(engine::Vec2{0.5F, 0.5F});
    camera->setPosition(0.0F, 0.0F);
    camera->setDepth(-1);
    // Has to match the mask set on the layer further down and on each node added later, since this
    // flag is what ties them to this camera.
    camera->setCameraFlag(engine::CameraFlag::User2);
    _camera = addChild(std::move(camera), kCameraOrder);

    // The layout and the nodes the HUD drives.
    std::unique_ptr<engine::Node> layout = loadOrEmpty(DEFINE::res::sutdio::game_uiLayer);
    engine::Node* root = layout.get();
    // The raw pointer stays good after the layout is moved into the tree below: the move hands
    // over ownership, and the node itself stays where it is.
    _layout = root;
    // These two widgets give up taking touches themselves; steering and skill buttons are served
    // by the layer's own listener through handleTouch.
    for (const char* path : {"/layer", "/layer/ctrLayer"}) {
        if (auto* widget = dynamic_cast<engine::Widget*>(engine::findNodeByPath(root, path))) {
            widget->setTouchEnabled(false);
        }
    }
    if (engine::Node* area = engine::findNodeByPath(root, "/layer/ctrLayer")) {
        // The rectangle starts at the origin and takes just the size of the area node. handleTouch
        // compares it directly with touch locations.
        _joystickArea = engine::Rect{engine::Vec2{0, 0}, area->getContentSize()};
        auto joystick = std::make_unique<CtlNode>(services.events);
        // getUIPos finds the joystick through this name at the end of its path, so the two must
        // stay the same.
        joystick->setName("joystick");
        _joystick = area->addChild(std::move(joystick));
    }
    // The slot number is also the suffix of the holder's name in the layout: slot 3 is held by
    // skill3. A holder that is not found stays null, and addSkill then ignores that slot.
    for (int slot = fix; slot <= tools; ++slot) {
        _skillHolders[slot] = engine::findNodeByPath(root, "/layer/btLayer/skill" + std::to_string(slot));
    }
    _gunHolder = engine::findNodeByPath(root, "/layer/btLayer/skillGun");
    _head = engine::findNodeByPath(root, "/headInfo");
    _mid = engine::findNodeByPath(root, "/midInfo");
    _right = engine::findNodeByPath(root, "/rightInfo");
    _buttons = engine::findNodeByPath(root, "/layer/btLayer");
    _center = engine::findNodeByPath(root, "/centerInfo");

    initHead();

    // Panels at their places on this display.
    if (engine::Node* mid = _mid.get()) {
        // A share of the width rather than a fixed x, so the panel keeps its relative place on
        // wider displays, while the button and right panels below are measured from the right
        // edge.
        mid->setPositionX(width * kBossPanelShare);
    }
    if (engine::Node* buttons = _buttons.get()) {
        buttons->setPositionX(width - kButtonPanelInset);
    }
    if (engine::Node* right = _right.get()) {
        right->setPositionX(width);
    }
    if (auto* pause = dynamic_cast<engine::Widget*>(find("/rightInfo/n/pauseBT"))) {
        pause->setTouchEnabled(true);
        pause->addClickEventListener([this](engine::Widget*) {
            if (_services.audio != nullptr) {
                _services.audio->playBtSound();
            }
            if (_services.gameMgr != nullptr && _services.gameMgr->getPopMgr() != nullptr) {
                _services.gameMgr->getPopMgr()->pushFrontCustomPop(PopDefine::GAME_PAUSE);
            }
        });
    }

    // The pick-up card and its two timelines, hidden until a pick.
    _activeCard = find("/centerInfo/activeInfo");
    _passiveCard = find("/centerInfo/passiveInfo");
    if (engine::Node* card = _activeCard.get()) {
        if (auto timeline = engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::game_pick_active_skill_info)) {
            // The card takes ownership of the timeline through runAction; the raw pointer is kept
            // for play and pause in showPickInfo and hidePickInfo.
            _activeTimeline = static_cast<engine::Timeline*>(card->runAction(std::move(timeline)));
        }
    }
    if (engine::Node* card = _passiveCard.get()) {
        if (auto timeline = engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::game_pick_passive_skill_info)) {
            _passiveTimeline = static_cast<engine::Timeline*>(card->runAction(std::move(timeline)));
        }
    }
    if (engine::Node* center = _center.get()) {
        center->setVisible(false);
    }
    if (auto* boss = find("/midInfo/n/BossBlood")) {
        boss->setVisible(false);
    }

    addChild(std::move(layout));
    // Comes after the layout is attached, so that the layout's nodes take the mask as well. Nodes
    // created later are given the mask one by one before they are added.
    setCameraMask(engine::cameraMaskOf(engine::CameraFlag::User2), true);
    initStars();
    registerEvents();
    startGuide();
}

// Swaps the placeholder image for a head node built to the image's size. Without a factory, or
// when the factory returns nothing, the placeholder stays.
void UILayer::initHead()
{
    engine::Node* image = find("/headInfo/n/head/head_img");
    if (image == nullptr || !_services.makeHead) {
        return;
    }
    std::unique_ptr<engine::Node> head = _services.makeHead(image->getContentSize());
    engine::Node* parent = image->getParent();
    if (!head || parent == nullptr) {
        return;
    }
    // The head node stands where the image stood, whatever its own anchor.
    head->setAnchorPoint(image->getAnchorPoint());
    head->setPosition(image->getPosition());
    parent->addChild(std::move(head));
    // Removed last, because its anchor, position and parent are read for the new node first.
    image->removeFromParent();
}

// Starts the guide when the stage's main ID is one the guide knows. This is a different test from
// isGuideStage, which reads the stage type, so one can hold without the other.
void UILayer::startGuide()
{
    GameMgr* game = _services.gameMgr;
    if (game == nullptr || game->getDataModel() == nullptr || !guide().isGuideStage(game->getDataModel()->getMainID())) {
        return;
    }
    std::unique_ptr<engine::Node> root = guide().makeStageRoot();
    if (!root) {
        return;
    }
    auto* added = addChild(std::move(root));
    added->setCameraMask(getCameraMask(), true);
    _noviceMain = added;
    // The root is already in the tree and carries the camera mask when the guide receives it.
    guide().startStageGuide(*added);
    // Shown at once, so the guide can point at it.
    if (CtlNode* joystick = _joystick.get()) {
        joystick->setActive(true);
        joystick->setPos(300.0F, 150.0F);
    }
}

// Covers a layer destroyed without onExit. Both the event handlers and the touch listener capture
// this layer, so they have to go before it does; after onExit the id is 0 and the id list is
// empty, so nothing is removed twice.
UILayer::~UILayer()
{
    unregisterEvents();
    if (_touchListener != 0) {
        engine::TouchDispatcher::instance().removeListener(_touchListener);
    }
}

// Paths start at the layout root. Nodes added straight to the layer, such as tips, the boss
// warning and the touch mask, are therefore outside its reach and are kept in their own
// references.
engine::Node* UILayer::find(std::string_view path) const { return engine::findNodeByPath(_layout.get(), path); }

// Registers a handler that returns nothing, with this layer as target, and notes the id for
// unregisterEvents. The event manager must have been tested for null beforehand, and the text
// behind id must outlive the registration because a view is stored.
void UILayer::on(std::string_view id, void (UILayer::*handler)(const EventArgs&))
{
    _ids.push_back(id);
    _services.events->registerEventByID(
        id, [this, handler](const EventTarget&, const EventArgs& args) { (this->*handler)(args); }, EventTarget(this));
}

// Runs from the constructor, so events sent before the layer enters the scene are already handled,
// and again from onEnter, because onExit has dropped the handlers.
void UILayer::registerEvents()
{
    if (_services.events == nullptr) {
        return;
    }
    // Every id once: a second registration replaces the first.
    unregisterEvents();
    on(MyEvent::GAME_PICK_SKILL_INFO::SHOW, &UILayer::showPickInfo);
    on(MyEvent::GAME_PICK_SKILL_INFO::HIDE, &UILayer::hidePickInfo);
    on(MyEvent::GAME_BLOOD_EVENT::HERO, &UILayer::heroBlood);
    on(MyEvent::GAME_BLOOD_EVENT::SHOW_BOSS, &UILayer::showBoss);
    on(MyEvent::GAME_BLOOD_EVENT::HIDE_BOSS, &UILayer::hideBoss);
    on(MyEvent::GAME_BLOOD_EVENT::BOSS, &UILayer::bossBlood);
    on(MyEvent::GAME_BOSS_COMMING::BOSS_COMMING, &UILayer::bossComing);
    on(MyEvent::GAME_STAR_EVENT::ADD_STAR_DESC, &UILayer::addStarDesc);
    on(MyEvent::GAME_STAR_EVENT::FIRE_STAR, &UILayer::fireStar);
    on(MyEvent::GAME_CTL_INFO_EVENT::UPDATE_MONSTOR_NUM, &UILayer::monsterNum);
    on(MyEvent::GAME_CTL_INFO_EVENT::UPDATE_STAGE_NUM, &UILayer::stageNum);
    on(MyEvent::GAME_CTL_TOUCH_MASK::TOUCH_MASK, &UILayer::touchMask);
    on(MyEvent::GAME_CTL_TOUCH_MASK::TOUCH_NOT_MASK, &UILayer::touchNotMask);
    on(MyEvent::GAME_SKILL_BT_EVENT::ADDGUN, &UILayer::addGun);
    on(MyEvent::GAME_SKILL_BT_EVENT::PREADDSKILL, &UILayer::preAddSkill);
    on(MyEvent::GAME_SKILL_BT_EVENT::ADDSKILL, &UILayer::addSkill);
    on(MyEvent::GAME_SKILL_BT_EVENT::ENABLE, &UILayer::enableButtons);
    on(MyEvent::GAME_SKILL_BT_EVENT::DISABLE, &UILayer::disableButtons);
    on(MyEvent::GAME_SKILL_BT_EVENT::PROGRESS, &UILayer::skillProgress);
    on(MyEvent::GAME_SKILL_BT_EVENT::UPDATEGUN, &UILayer::updateGun);
    on(MyEvent::GAME_SKILL_EVENT::ACTIVE::REPLACE_SHOW, &UILayer::replaceShow);
    on(MyEvent::GAME_SKILL_EVENT::ACTIVE::REPLACE_HIDE, &UILayer::replaceHide);
    on(MyEvent::GAME_BUFF_EVENT::STATIC::ADDICON, &UILayer::addStaticIcon);
    on(MyEvent::GAME_BUFF_EVENT::STATIC::UPDATEICONINFO, &UILayer::updateStaticIconInfo);
    on(MyEvent::GAME_BUFF_EVENT::STATIC::DELICON, &UILayer::delStaticIcon);
    on(MyEvent::GAME_BUFF_EVENT::DYNAMIC::ADDICON, &UILayer::addDynamicIcon);
    on(MyEvent::GAME_BUFF_EVENT::DYNAMIC::UPDATEICONINFO, &UILayer::updateDynamicIconInfo);
    on(MyEvent::GAME_BUFF_EVENT::DYNAMIC::DELICON, &UILayer::delDynamicIcon);
    on(MyEvent::GAME_BUFF_EVENT::DYNAMIC::UPDATEICON, &UILayer::updateDynamicIcon);
    on(MyEvent::GAME_TIP_EVENT::UPDATE, &UILayer::updateTip);
    on(MyEvent::GAME_TIP_EVENT::RECYLE, &UILayer::recycleTip);
    // Registered by hand because addTip returns a value to the sender, while on takes handlers
    // returning void. The id still has to be noted here, or unregisterEvents would leave this
    // handler behind.
    _ids.push_back(MyEvent::GAME_TIP_EVENT::ADD);
    _services.events->registerEventByID(
        MyEvent::GAME_TIP_EVENT::ADD, EventHandler([this](const EventTarget&, const EventArgs& args) { return addTip(args); }),
        EventTarget(this));
}

// Clears the list after use, so a repeated call, such as the destructor's after onExit, finds
// nothing left to do.
void UILayer::unregisterEvents()
{
    if (_services.events == nullptr) {
        return;
    }
    for (const std::string_view id : _ids) {
        _services.events->unregisterEventByID(id, EventTarget(this));
    }
    _ids.clear();
}

void UILayer::onEnter()
{
    engine::Node::onEnter();
    registerEvents();
    // Buttons can already exist at this point, added by events after construction or kept over an
    // earlier exit, so their touch setup is run here for each live one.
    for (const auto& [slot, entry] : _btList) {
        if (SkillBtNode* button = entry.second.get()) {
            button->initTouch();
        }
    }
    if (SkillGunNode* gun = _gun.get()) {
        gun->initTouch();
    }
    // An id of 0 means that no listener is registered; the test keeps a repeated onEnter from
    // adding a second one, which would deliver each touch twice.
    if (_touchListener == 0) {
        engine::logInfo("initController");
        auto listener = std::make_unique<engine::MultiTouchListener>();
        listener->onTouches = [this](engine::TouchPhase phase, const std::vector<engine::Touch*>& touches) {
            handleTouches(phase, touches);
        };
        _touchListener = engine::TouchDispatcher::instance().addMultiListener(std::move(listener), this);
    }
}

// Undoes what onEnter set up but keeps the buttons, goals and buff records. Setting the id to 0
// lets the next onEnter register again.
void UILayer::onExit()
{
    if (_touchListener != 0) {
        engine::TouchDispatcher::instance().removeListener(_touchListener);
        _touchListener = 0;
    }
    unregisterEvents();
    engine::Node::onExit();
}

IBattleGuide& UILayer::guide() const { return _services.guide != nullptr ? *_services.guide : IBattleGuide::none(); }

// A stage type other than 0 counts as a guide stage; without a game manager or data model the
// answer is false.
bool UILayer::isGuideStage() const
{
    GameMgr* game = _services.gameMgr;
    return game != nullptr && game->getDataModel() != nullptr && game->getDataModel()->getStageType() != 0;
}

// Runs when the finger lifts, when it leaves the joystick area and when touches are masked.
void UILayer::releaseJoystick()
{
    _joystickTouch.reset();
    if (CtlNode* joystick = _joystick.get()) {
        joystick->setActive(false); // stops the hero
    }
}

// One phase holds for the whole batch; each touch is then routed on its own by its id.
void UILayer::handleTouches(engine::TouchPhase phase, const std::vector<engine::Touch*>& touches)
{
    for (const engine::Touch* touch : touches) {
        if (touch != nullptr) {
            handleTouch(phase, *touch);
        }
    }
}

// Forgets which button is held without telling the button. A caller that wants the button to see
// the end of the touch calls passToButton first.
void UILayer::releaseButton()
{
    _buttonTouch.reset();
    _touchButton.reset();
    _touchOnGun = false;
}

// Hands a point to the button holding the touch; false when there is none any more.
bool UILayer::passToButton(engine::TouchPhase phase, const engine::Vec2& at, int id)
{
    // The gun and the skill buttons are kept in separate references, and this flag says which one
    // has the touch. A button that was removed while held reads as null, so the result is false.
    if (_touchOnGun) {
        SkillGunNode* gun = _gun.get();
        return gun != nullptr && gun->onTouch(phase, at, id);
    }
    SkillBtNode* button = _touchButton.get();
    return button != nullptr && button->onTouch(phase, at, id);
}

// At most one touch steers the joystick and at most one holds a button; while touches are
// masked no new one is taken and a held one is given up. A cancelled touch ends what it held,
// so neither the hero nor an aim is left stuck.
void UILayer::handleTouch(engine::TouchPhase phase, const engine::Touch& touch)
{
    const int id = touch.getId();
    const engine::Vec2 at = touch.getLocation();
    if (!_touchOpen) {
        // An empty optional compares unequal to any id, so no separate test for a held touch is
        // needed.
        if (_joystickTouch == id) {
            releaseJoystick();
        }
        if (_buttonTouch == id) {
            // No cast while a gate changes: a held button is cancelled.
            passToButton(engine::TouchPhase::Cancelled, at, id);
            releaseButton();
        }
        return;
    }
    switch (phase) {
    case engine::TouchPhase::Began:
        // The joystick has first claim on a touch in its area. While another finger already
        // steers, a second touch there falls through to the buttons.
        if (!_joystickTouch && _joystickArea.containsPoint(at)) {
            if (CtlNode* joystick = _joystick.get()) {
                joystick->setActive(true);
                joystick->setPos(at.x, at.y);
                _joystickTouch = id;
            }
        } else if (!_buttonTouch) {
            // The first button to accept the touch in slot order gets it, and the gun is asked
            // after them. Changing this order changes who wins where buttons overlap.
            for (const auto& [slot, entry] : _btList) {
                SkillBtNode* button = entry.second.get();
                if (button != nullptr && button->onTouch(phase, at, id)) {
                    _buttonTouch = id;
                    _touchButton = button;
                    break;
                }
            }
            SkillGunNode* gun = _gun.get();
            if (!_buttonTouch && gun != nullptr && gun->onTouch(phase, at, id)) {
                _buttonTouch = id;
                _touchOnGun = true;
            }
        }
        // Sent for each new touch while the gate is open, even if neither the joystick nor a
        // button took it.
        if (isGuideStage() && _services.events != nullptr) {
            _services.events->fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::PUSH_BTN);
        }
        break;
    case engine::TouchPhase::Moved:
        if (_joystickTouch == id) {
            // Leaving the area ends steering. Moving back in does not resume it, because a touch
            // is taken on in the Began phase; the player has to lift the finger and press again.
            if (_joystickArea.containsPoint(at)) {
                if (CtlNode* joystick = _joystick.get()) {
                    joystick->changeDir(at);
                }
            } else {
                releaseJoystick();
            }
        } else if (_buttonTouch == id && !passToButton(phase, at, id)) {
            releaseButton();
        }
        break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
        if (_joystickTouch == id) {
            releaseJoystick();
        } else if (_buttonTouch == id) {
            // The result is not needed here, since the hold ends either way. The phase is passed
            // on as it is, so the button can tell a lifted finger from a cancelled touch.
            passToButton(phase, at, id);
            releaseButton();
        }
        break;
    }
}

// Argument 0 goes to the arrow's constructor; arguments 1 and 2 go to updatePos. The arrow is
// returned to the sender, who passes it back as argument 0 of the later update and recycle events.
EventArgs UILayer::addTip(const EventArgs& args)
{
    auto arrow = std::make_unique<MonstorTipArrow>(wholeOf(args, 0));
    arrow->updatePos(args.opt<engine::Vec2>(2).value_or(engine::Vec2{}),
                     static_cast<float>(args.opt<double>(1).value_or(0.0)));
    arrow->setCameraMask(getCameraMask(), true);
    MonstorTipArrow* added = addChild(std::move(arrow));
    _tips.emplace_back(added);
    return EventArgs{added};
}

// Looks the sender's pointer up among the tips that still exist and compares addresses without
// following the pointer. One whose arrow has already been removed gives null instead of being
// used.
MonstorTipArrow* UILayer::liveTip(const EventArgs& args) const
{
    MonstorTipArrow* wanted = args.opt<MonstorTipArrow*>(0).value_or(nullptr);
    for (const auto& tip : _tips) {
        if (tip.get() != nullptr && tip.get() == wanted) {
            return wanted;
        }
    }
    return nullptr;
}

// Reads arguments 1 and 2 as addTip does, but argument 0 is the arrow itself here.
void UILayer::updateTip(const EventArgs& args)
{
    if (MonstorTipArrow* arrow = liveTip(args)) {
        arrow->updatePos(args.opt<engine::Vec2>(2).value_or(engine::Vec2{}),
                         static_cast<float>(args.opt<double>(1).value_or(0.0)));
    }
}

void UILayer::recycleTip(const EventArgs& args)
{
    if (MonstorTipArrow* arrow = liveTip(args)) {
        arrow->removeFromParent();
    }
    // Comes after the removal, because the reference reads null only then; it also sweeps out tips
    // that went away by another route.
    std::erase_if(_tips, [](const auto& tip) { return tip.get() == nullptr; });
}

// Counts the pick-up card down and hides it through the HIDE event instead of a direct call. With
// 2 seconds left and steps of 0.5, the fourth update reaches 0 and fires; after that the time is
// no longer positive, so it does not fire again.
void UILayer::onUpdate(double dt)
{
    if (_pickState != 1 || _pickTime <= 0.0) {
        return;
    }
    _pickTime -= dt;
    if (_pickTime <= 0.0 && _services.events != nullptr) {
        _services.events->fireEventByID(MyEvent::GAME_PICK_SKILL_INFO::HIDE, EventTarget(this));
    }
}

// Puts the boss display back to its starting state: no warning, the panel hidden and the bar full
// for the next boss.
void UILayer::reloadUI()
{
    if (engine::Node* warning = _bossWarning.get()) {
        warning->removeFromParent();
    }
    // The timeline callback of a removed warning holds its own reference, finds it null and
    // returns.
    _bossWarning.reset();
    if (engine::Node* boss = find("/midInfo/n/BossBlood")) {
        boss->setVisible(false);
    }
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(find("/midInfo/n/BossBlood/progress"))) {
        bar->setPercent(100.0F);
    }
}

// Does nothing when the path leads nowhere or to a node that is not a Text.
void UILayer::setText(std::string_view path, const std::string& text) const
{
    if (auto* label = dynamic_cast<engine::Text*>(find(path))) {
        label->setString(text);
    }
}

// The pick-up card of a touched drop: the active or the passive card with the skill's
// picture, name and description, for two seconds.
void UILayer::showPickInfo(const EventArgs& args)
{
    const std::optional<PickSkillInfo> info = pickSkillInfoOf(args.at(0));
    engine::Node* center = _center.get();
    if (center == nullptr) {
        return;
    }
    center->setVisible(true);
    // Both cards are hidden first, so a passive pick that follows an active one does not leave two
    // cards showing.
    for (engine::Node* card : {_activeCard.get(), _passiveCard.get()}) {
        if (card != nullptr) {
            card->setVisible(false);
        }
    }
    // Type 0 stands for an argument that could not be read as pick info. It is turned away by the
    // next test, so info can be dereferenced below that point.
    const int type = info ? info->type : 0;
    if (type != 1 && type != 2) {
        return;
    }
    const bool active = type == 1;
    engine::Node* card = active ? _activeCard.get() : _passiveCard.get();
    if (card == nullptr) {
        return;
    }
    const std::string base = active ? "/centerInfo/activeInfo/Node_1/" : "/centerInfo/passiveInfo/Node_1/";
    // The node names, passcive_tubiao included, are lookup keys and have to match the layout
    // letter for letter.
    if (auto* image = dynamic_cast<engine::ImageView*>(find(base + (active ? "active_tubiao" : "passcive_tubiao")))) {
        image->loadTexture(info->res);
    }
    card->setVisible(true);
    if (engine::Timeline* timeline = active ? _activeTimeline : _passiveTimeline) {
        timeline->play("loop", true);
    }
    setText(base + "jineng_name", info->name);
    setText(base + "jineng_miaosu", info->desc);
    // The state and the time together arm the countdown in onUpdate. A second pick while a card is
    // showing starts the full time again.
    _pickState = 1;
    _pickTime = kPickCardSeconds;
}

// Clears the countdown as well, so a HIDE sent early by someone else is not followed by another
// from onUpdate. The timelines are paused rather than removed, because the next pick plays them
// again.
void UILayer::hidePickInfo(const EventArgs&)
{
    _pickTime = 0.0;
    _pickState = 0;
    for (engine::Timeline* timeline : {_activeTimeline, _passiveTimeline}) {
        if (timeline != nullptr) {
            timeline->pause();
        }
    }
    if (engine::Node* center = _center.get()) {
        center->setVisible(false);
    }
}

// Argument 0 is already the bar's percentage, with 100 as full; it is not worked out from
// arguments 1 and 2, which just fill the text.
void UILayer::heroBlood(const EventArgs& args)
{
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(find("/headInfo/n/loadingBar"))) {
        bar->setPercent(static_cast<float>(args.opt<double>(0).value_or(0.0)));
    }
    const std::string format = Language::text(Language::format, "blood_num");
    setText("/headInfo/n/blood", DEFINE::fillFormat(format, wholeOf(args, 1), wholeOf(args, 2)));
}

void UILayer::showBoss(const EventArgs&)
{
    if (engine::Node* boss = find("/midInfo/n/BossBlood")) {
        boss->setVisible(true);
    }
}

void UILayer::hideBoss(const EventArgs&)
{
    if (engine::Node* boss = find("/midInfo/n/BossBlood")) {
        boss->setVisible(false);
    }
}

// Sets the bar whether or not the panel is visible, so the value may arrive before showBoss.
void UILayer::bossBlood(const EventArgs& args)
{
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(find("/midInfo/n/BossBlood/progress"))) {
        bar->setPercent(static_cast<float>(args.opt<double>(0).value_or(0.0)));
    }
}

// The boss warning plays once at the display centre and removes itself; two close together
// each go at their own end.
void UILayer::bossComing(const EventArgs&)
{
    std::unique_ptr<engine::Node> warning = loadOrEmpty(DEFINE::res::sutdio::boss_coming);
    warning->setPosition(_width / 2.0F, _height / 2.0F);
    warning->setCameraMask(getCameraMask(), true);
    engine::Node* shown = addChild(std::move(warning));
    // _bossWarning refers to the newest warning, the one reloadUI removes; an older one still
    // playing is left to its own callback.
    _bossWarning = shown;
    // The callback keeps this reference rather than the raw pointer, because the warning can be
    // removed by reloadUI before its timeline ends.
    engine::NodeRef<engine::Node> self = shown;
    auto timeline = engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::boss_coming);
    auto* running = timeline ? static_cast<engine::Timeline*>(shown->runAction(std::move(timeline))) : nullptr;
    auto finish = [this, self] {
        engine::Node* node = self.get();
        if (node == nullptr) {
            return;
        }
        // Clears the member just for its own warning. If A is followed by B, the end of A finds B
        // in _bossWarning and leaves it alone.
        if (_bossWarning == self) {
            _bossWarning.reset();
        }
        node->removeFromParent();
    };
    // Without a timeline or a "play" animation the last-frame callback would not come, so the
    // warning is taken away at once instead of staying on the screen.
    if (running == nullptr || !running->play("play", false)) {
        finish();
        return;
    }
    running->setLastFrameCallFunc(finish);
}

// Layout rows count from 1 and _starRows from 0, so row 1 is index 0. A row is stored even if its
// nodes are not found, which keeps the indexes in step. The rows are appended, so this must run
// once per layer.
void UILayer::initStars()
{
    _starCount = 0;
    if (engine::Node* panel = find("/headInfo/n/starNode/starDesc")) {
        panel->setVisible(false);
    }
    for (int i = 1; i <= kStarRows; ++i) {
        const std::string row = "/headInfo/n/starNode/starDesc/" + std::to_string(i);
        _starRows.push_back({find(row + "/light"), find(row + "/dark")});
        if (engine::Node* star = find("/headInfo/n/starNode/" + std::to_string(i) + "/star")) {
            star->setVisible(false);
        }
    }
    if (auto* touch = dynamic_cast<engine::Widget*>(find("/headInfo/n/starNode/bgLayout"))) {
        touch->setTouchEnabled(true);
        // A tap on the background toggles the list of goals, which starts hidden.
        touch->addClickEventListener([this](engine::Widget*) {
            if (engine::Node* panel = find("/headInfo/n/starNode/starDesc")) {
                panel->setVisible(!panel->isVisible());
            }
        });
    }
}

// Goals take the rows in the order they arrive. A goal beyond the last row is logged and dropped,
// so _starList does not outgrow _starRows.
void UILayer::addStarDesc(const EventArgs& args)
{
    const int ruleId = wholeOf(args, 0);
    const std::string desc = args.opt<std::string>(1).value_or("");
    if (_starList.size() >= _starRows.size()) {
        engine::logError("UILayer:addStarDesc _starList size is bigger than sizeof(self._starNodeList) \nid:[%d] \n"
                         "desc:[%s]",
                         ruleId, desc.c_str());
        return;
    }
    _starList.push_back({0, ruleId, desc});
    // The goal was just appended, so its row is the last index in use; the size test above keeps
    // that within _starRows.
    const StarRow& row = _starRows[_starList.size() - 1];
    // The text goes on both the light and the dark version of the row, because refreshStarRows
    // later switches between them.
    for (engine::Node* part : {row.light.get(), row.dark.get()}) {
        if (part == nullptr) {
            continue;
        }
        if (auto* text = dynamic_cast<engine::Text*>(engine::findNodeByPath(part, "/txt"))) {
            text->setString(desc);
        }
    }
    refreshStarRows();
}

// Lights the next star and marks the goal as met. With goals 11 and 12 in rows 1 and 2, meeting 12
// first lights star 1 but turns row 2 light.
void UILayer::fireStar(const EventArgs& args)
{
    const int ruleId = wholeOf(args, 0);
    // A goal met again lights no second star.
    if (std::any_of(_starList.begin(), _starList.end(),
                    [ruleId](const StarGoal& goal) { return goal.ruleId == ruleId && goal.state == 1; })) {
        return;
    }
    ++_starCount;
    // The counter becomes part of a node path below, so a value outside 1 to kStarRows is logged
    // and goes no further.
    if (_starCount < 1 || _starCount > kStarRows) {
        engine::logError("UILayer:fireStar error %d", ruleId);
        return;
    }
    // Stars light in the order goals are met, not by goal.
    if (engine::Node* star = find("/headInfo/n/starNode/" + std::to_string(_starCount) + "/star")) {
        star->setVisible(true);
        if (auto timeline = engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::star_node)) {
            static_cast<engine::Timeline*>(star->runAction(std::move(timeline)))->play("start", false);
        }
    }
    for (StarGoal& goal : _starList) {
        if (goal.ruleId == ruleId) {
            goal.state = 1;
        }
    }
    refreshStarRows();
}

// Sets the rows anew from _starList, showing exactly one of the light and dark versions. A row
// that has no goal yet shows the dark one.
void UILayer::refreshStarRows()
{
    for (std::size_t i = 0; i < _starRows.size(); ++i) {
        const bool done = i < _starList.size() && _starList[i].state == 1;
        if (engine::Node* light = _starRows[i].light.get()) {
            light->setVisible(done);
        }
        if (engine::Node* dark = _starRows[i].dark.get()) {
            dark->setVisible(!done);
        }
    }
}

// Argument 0 is the current number and argument 1 the maximum; stageNum reads its arguments the
// same way.
void UILayer::monsterNum(const EventArgs& args)
{
    setText("/rightInfo/n/monstorBg/maxNum", std::to_string(wholeOf(args, 1)));
    setText("/rightInfo/n/monstorBg/num", std::to_string(wholeOf(args, 0)));
}

void UILayer::stageNum(const EventArgs& args)
{
    setText("/rightInfo/n/stageBg/maxNum", std::to_string(wholeOf(args, 1)));
    setText("/rightInfo/n/stageBg/num", std::to_string(wholeOf(args, 0)));
}

// Closes the touch gate first, even when a mask is already up. A touch held at that moment is not
// ended here but at its next event, in handleTouch.
void UILayer::touchMask(const EventArgs&)
{
    _touchOpen = false;
    // Masks are not stacked: after two TOUCH_MASK events, one TOUCH_NOT_MASK opens the gate again.
    if (_touchMask.get() != nullptr) {
        return;
    }
    std::unique_ptr<engine::Node> mask = loadOrEmpty(DEFINE::res::sutdio::touch_mask_trans_layer);
    mask->setPosition(_width / 2.0F, _height / 2.0F);
    mask->setCameraMask(getCameraMask(), true);
    _touchMask = addChild(std::move(mask));
}

void UILayer::touchNotMask(const EventArgs&)
{
    _touchOpen = true;
    if (engine::Node* mask = _touchMask.get()) {
        mask->removeFromParent();
    }
    _touchMask.reset();
}

// A node's position is given in its parent's space, so the parent does the conversion. The offset
// is added beforehand and therefore follows the parent's scale. Without a node the bare offset
// comes back.
engine::Vec2 UILayer::screenPointOf(engine::Node* node, const engine::Vec2& offset) const
{
    if (node == nullptr) {
        return offset;
    }
    engine::Node* parent = node->getParent();
    const engine::Vec2 at = node->getPosition() + offset;
    return parent != nullptr ? parent->convertToWorldSpace(at) : at;
}

// Turns an anchor number into a point on the display. For monsterCount that is 100 units left of
// the node, measured in its parent's space. A number that matches no anchor gives a default point.
engine::Vec2 UILayer::getUIPos(int anchor) const
{
    switch (static_cast<HudAnchor>(anchor)) {
    case HudAnchor::heroBlood: return screenPointOf(find("/headInfo/n/loadingBar"), {110, 0});
    case HudAnchor::staticBuff: return screenPointOf(find("/headInfo/n/static_buffLayer"), {100, 15});
    case HudAnchor::dynamicBuff: return screenPointOf(find("/headInfo/n/buffListNode/1"), {150, 0});
    case HudAnchor::stars: return screenPointOf(find("/headInfo/n/starNode"));
    case HudAnchor::monsterCount: return screenPointOf(find("/rightInfo/n/monstorBg"), {-100, 0});
    case HudAnchor::pause: return screenPointOf(find("/rightInfo/n/pauseBT"));
    case HudAnchor::joystick: return screenPointOf(find("/layer/ctrLayer/joystick"));
    case HudAnchor::gun: return screenPointOf(find("/layer/btLayer/skillGun"));
    case HudAnchor::tool: return screenPointOf(find("/layer/btLayer/skill3"));
    case HudAnchor::ownSkill: return screenPointOf(find("/layer/btLayer/skill1"));
    case HudAnchor::pickedSkill: return screenPointOf(find("/layer/btLayer/skill2"));
    }
    return {};
}

// Gives the rectangle of a touch area on the display; a number that matches no area gives a
// default one.
engine::Rect UILayer::getUIRect(int area) const
{
    // Centres the size on the node and then shifts it up. An 80 by 80 area around (600, 100)
    // starts at (560, 60); with an up of 100 it starts at (560, 160).
    auto around = [this](std::string_view path, engine::Size size, float up = 0.0F) {
        const engine::Vec2 p = screenPointOf(find(path));
        return engine::Rect{engine::Vec2{p.x - size.width / 2.0F, p.y - size.height / 2.0F + up}, size};
    };
    switch (static_cast<HudTouchArea>(area)) {
    case HudTouchArea::pause: {
        engine::Node* pause = find("/rightInfo/n/pauseBT");
        return around("/rightInfo/n/pauseBT", pause != nullptr ? pause->getContentSize() : engine::Size{});
    }
    case HudTouchArea::leftHalf: return engine::Rect{0, 0, _width / 2.0F, _height};
    case HudTouchArea::ownSkill: return around("/layer/btLayer/skill1", {80, 80});
    case HudTouchArea::pickedSkill: return around("/layer/btLayer/skill2", {80, 80});
    case HudTouchArea::gun: return around("/layer/btLayer/skillGun", {120, 120});
    case HudTouchArea::tool: return around("/layer/btLayer/skill3", {80, 80});
    case HudTouchArea::replace: return around("/layer/btLayer/skill2", {80, 80}, 100.0F);
    }
    return {};
}

// Turns a map point into a display point. On a 1000 by 600 display with the camera centre at
// (2000, 500), the map point (2100, 450) becomes (100, -50) + (500, 300) = (600, 250), before the
// HUD camera's own conversion. Without a centre the map point is returned unchanged.
engine::Vec2 UILayer::exchangePos(const engine::Vec2& mapPoint) const
{
    const std::optional<engine::Vec2> centre = _services.cameraCentre ? _services.cameraCentre() : std::nullopt;
    if (!centre) {
        return mapPoint;
    }
    const engine::Vec2 view = mapPoint - *centre + engine::Vec2{_width / 2.0F, _height / 2.0F};
    const engine::Camera* camera = _camera.get();
    return camera != nullptr ? camera->worldToScreen(view, engine::Size{_width, _height}) : view;
}

// ---- skill, tool and weapon buttons

HudButtonContext UILayer::buttonContext() const
{
    HudButtonContext context;
    context.events = _services.events;
    // Passed as a call rather than a value, so a button gets the stage type at the moment it asks.
    // The lambda captures this layer, which must still exist then.
    context.isGuideStage = [this] { return isGuideStage(); };
    context.isBanAction = _services.isBanAction;
    return context;
}

// Gives null both for a slot that was not filled and for one whose button is gone. It uses find,
// so asking about a slot does not create an entry.
SkillBtNode* UILayer::getSkillButton(int slot) const
{
    const auto it = _btList.find(slot);
    return it != _btList.end() ? it->second.second.get() : nullptr;
}

// One id can own buttons in several slots, so enableSkill and skillProgress act on all live
// matches. The result is a copy of the pointers, independent of _btList.
std::vector<SkillBtNode*> UILayer::buttonsOf(std::int64_t objID) const
{
    std::vector<SkillBtNode*> buttons;
    for (const auto& [slot, entry] : _btList) {
        if (entry.first == objID && entry.second.get() != nullptr) {
            buttons.push_back(entry.second.get());
        }
    }
    return buttons;
}

void UILayer::addGun(const EventArgs& args)
{
    engine::Node* holder = _gunHolder.get();
    const std::optional<std::int64_t> objID = idOf(args, 0);
    if (holder == nullptr || !objID) {
        return;
    }
    // The old gun is taken out before the new one goes in, so the holder has one gun at a time.
    if (SkillGunNode* old = _gun.get()) {
        old->removeFromParent();
    }
    // Argument 1 falls back to an empty text, while argument 2 is handed on as possibly missing.
    auto gun = std::make_unique<SkillGunNode>(buttonContext(), *objID, textOf(args, 1).value_or(""), textOf(args, 2));
    gun->setCameraMask(getCameraMask(), true);
    _gun = holder->addChild(std::move(gun));
}

// Arguments are the owner's id, the icon, the direction flag, the slot and, for the tool, the
// count. The tool slot is filled once and refuses a second tool; the other slots replace their
// button and need an id.
void UILayer::addSkill(const EventArgs& args)
{
    const std::optional<std::int64_t> objID = idOf(args, 0);
    const std::optional<std::string> icon = textOf(args, 1);
    const bool dirFlag = flagOf(args, 2);
    const int slot = wholeOf(args, 3);
    const auto holderIt = _skillHolders.find(slot);
    engine::Node* holder = holderIt != _skillHolders.end() ? holderIt->second.get() : nullptr;
    if (holder == nullptr) {
        return; // any other slot does nothing
    }
    if (slot == tools) {
        auto tool = std::make_unique<ToolSkillBtNode>(buttonContext(), objID, icon, dirFlag);
        tool->setNum(wholeOf(args, 4));
        // The tool is built before this test so that its resource name can go into the log. On
        // return the new button is freed and the one in the slot stays.
        if (getSkillButton(tools) != nullptr) {
            engine::logError("GAME_SKILL_BT_EVENT.ADDSKILL toolSkill strRes is [%s]  tool skill already added",
                             tool->getStrRes().c_str());
            return;
        }
        tool->setCameraMask(getCameraMask(), true);
        ToolSkillBtNode* added = holder->addChild(std::move(tool), 0, kHolderTag);
        // A tool button may come without an id and is then stored under 0.
        _btList[slot] = {objID.value_or(0), engine::NodeRef<SkillBtNode>(added)};
        return;
    }
    if (!objID) {
        return;
    }
    if (SkillBtNode* old = getSkillButton(slot)) {
        // The held touch is dropped before the button is removed, which leaves no reference to it
        // and frees the touch slot for the new button.
        if (_touchButton.get() == old) {
            releaseButton();
        }
        old->removeFromParent();
    } else if (engine::Node* stale = holder->getChildByTag(kHolderTag)) {
        // Clears a tagged child for which _btList has no live button, so the holder does not end
        // up with two.
        stale->removeFromParent();
    }
    auto button = std::make_unique<SkillBtNode>(buttonContext(), *objID, icon.value_or(""), dirFlag);
    button->setCameraMask(getCameraMask(), true);
    SkillBtNode* added = holder->addChild(std::move(button), 0, kHolderTag);
    _btList[slot] = {*objID, engine::NodeRef<SkillBtNode>(added)};
}

// Serves both enabling and disabling. When argument 1 is true the gun is meant and the id is not
// looked at; otherwise the change goes to each live button of the id.
void UILayer::enableSkill(const EventArgs& args, bool enable)
{
    if (flagOf(args, 1)) {
        if (SkillGunNode* gun = _gun.get()) {
            enable ? gun->ready() : gun->wait();
        }
        return;
    }
    const std::optional<std::int64_t> objID = idOf(args, 0);
    if (!objID) {
        return;
    }
    // A missing count leaves the tool's number as it is, whereas wholeOf alone would turn it into
    // 0.
    const bool hasCount = args.at(2).is<double>();
    for (SkillBtNode* button : buttonsOf(*objID)) {
        enable ? button->ready() : button->wait();
        if (auto* tool = dynamic_cast<ToolSkillBtNode*>(button); tool != nullptr && hasCount) {
            tool->setNum(wholeOf(args, 2));
        }
    }
}

// Argument 2 chooses the gun, as argument 1 does in enableSkill. A percentage that is not a double
// counts as 0.
void UILayer::skillProgress(const EventArgs& args)
{
    const float percent = static_cast<float>(args.at(1).is<double>() ? args.get<double>(1) : 0.0);
    if (flagOf(args, 2)) {
        if (SkillGunNode* gun = _gun.get()) {
            gun->updateProgress(percent);
        }
        return;
    }
    const std::optional<std::int64_t> objID = idOf(args, 0);
    if (!objID) {
        return;
    }
    for (SkillBtNode* button : buttonsOf(*objID)) {
        button->setLeftNum(idOf(args, 3).value_or(0));
        button->updateProgress(percent);
    }
}

void UILayer::updateGun(const EventArgs& args)
{
    SkillGunNode* gun = _gun.get();
    if (gun == nullptr) {
        return;
    }
    // A missing total is passed as empty, not as 0, so the gun can tell the two apart.
    const std::optional<int> total = args.at(1).is<double>() ? std::optional<int>(wholeOf(args, 1)) : std::nullopt;
    gun->updateGunInfo(wholeOf(args, 0), total, textOf(args, 2), textOf(args, 3));
}

// Without a button in the change slot nothing happens, and the guide is not told either. The guide
// event follows showReplaceBT, so the button has been asked to show before the guide hears of it.
void UILayer::replaceShow(const EventArgs& args)
{
    const EventValue& drop = args.at(0);
    SkillBtNode* button = getSkillButton(change);
    if (button == nullptr) {
        return;
    }
    button->showReplaceBT(drop);
    if (isGuideStage() && guide().isStepDue(7) && _services.events != nullptr) {
        _services.events->fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::EXCHANGE_BTN);
    }
}

void UILayer::replaceHide(const EventArgs& args)
{
    const EventValue& drop = args.at(0);
    if (SkillBtNode* button = getSkillButton(change)) {
        button->hideReplaceBT(drop);
    }
}

// ---- buff rows

UILayer::BuffRecord UILayer::buffRecordOf(const EventArgs& args) const
{
    BuffRecord record;
    record.iconName = textOf(args, 1).value_or("");
    record.desc = textOf(args, 2).value_or("");
    record.sheet = textOf(args, 3);
    record.fly = flagOf(args, 4);
    if (args.at(5).is<engine::Vec2>()) {
        record.start = args.get<engine::Vec2>(5);
    }
    return record;
}

// Null covers an unknown id, a buff that has no icon yet because it lies beyond the last slot, and
// an icon that has been removed.
StaticBuffNode* UILayer::getStaticBuffIcon(std::int64_t objID) const
{
    const auto it = _staticBuffs.find(objID);
    return it != _staticBuffs.end() ? dynamic_cast<StaticBuffNode*>(it->second.icon.get()) : nullptr;
}

DynamicBuffNode* UILayer::getDynamicBuffIcon(std::int64_t objID) const
{
    const auto it = _dynamicBuffs.find(objID);
    return it != _dynamicBuffs.end() ? dynamic_cast<DynamicBuffNode*>(it->second.icon.get()) : nullptr;
}

// The map goes from slot to id, so the reverse lookup walks through it.
std::optional<int> UILayer::getDynamicBuffSlot(std::int64_t objID) const
{
    for (const auto& [slot, id] : _dynamicSlots) {
        if (id == objID) {
            return slot;
        }
    }
    return std::nullopt;
}

// Goes from map to display with exchangePos and then into the space of the node the icon hangs
// under, where the flight is played. A missing point is taken as map point (0, 0).
engine::Vec2 UILayer::flyStartIn(engine::Node* node, const std::optional<engine::Vec2>& mapPoint) const
{
    const engine::Vec2 screen = exchangePos(mapPoint.value_or(engine::Vec2{}));
    return node != nullptr ? node->convertToNodeSpace(screen) : screen;
}

void UILayer::addStaticIcon(const EventArgs& args)
{
    const std::optional<std::int64_t> objID = idOf(args, 0);
    if (!objID) {
        return;
    }
    if (_staticBuffs.contains(*objID)) {
        // A second add of one buff keeps its slot: never two slots for one entry.
        std::erase(_staticBuffList, *objID);
        // The record stored below starts without an icon, so the old one has to leave the tree
        // here or nothing would refer to it any more.
        if (engine::Node* icon = _staticBuffs[*objID].icon.get()) {
            icon->removeFromParent();
        }
    }
    BuffRecord record = buffRecordOf(args);
    record.count = 1;
    _staticBuffList.push_back(*objID);
    // Both the list entry and the record must be in place before placeStaticIcon, which works out
    // the slot from the list and reads the rest from the record.
    _staticBuffs[*objID] = std::move(record);
    placeStaticIcon(*objID);
}

// Replaces the buff's data without touching its place in the list. The end iterator stands for a
// missing id as well as an unknown one, and both are logged.
void UILayer::updateStaticIconInfo(const EventArgs& args)
{
    const std::optional<std::int64_t> objID = idOf(args, 0);
    const auto it = objID ? _staticBuffs.find(*objID) : _staticBuffs.end();
    if (it == _staticBuffs.end()) {
        engine::logError("STATIC.UPDATEICONINFO err has not objID %lld", static_cast<long long>(objID.value_or(0)));
        return;
    }
    BuffRecord record = buffRecordOf(args);
    record.icon = it->second.icon;
    // Argument 6 is optional; without it the count shown so far is kept.
    record.count = args.at(6).is<double>() ? wholeOf(args, 6) : it->second.count;
    it->second = std::move(record);
    placeStaticIcon(*objID);
}

void UILayer::delStaticIcon(const EventArgs& args)
{
    const std::optional<std::int64_t> objID = idOf(args, 0);
    const auto it = objID ? _staticBuffs.find(*objID) : _staticBuffs.end();
    if (it == _staticBuffs.end()) {
        return;
    }
    if (engine::Node* icon = it->second.icon.get()) {
        icon->removeFromParent();
    }
    _staticBuffs.erase(it);
    std::erase(_staticBuffList, *objID);
    // The later entries moved forward: their icons follow, so no slot shows two icons.
    const std::vector<std::int64_t> shown(_staticBuffList.begin(),
                                          _staticBuffList.begin() +
                                              static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                                  _staticBuffList.size(), kStaticBuffSlots)));
    for (const std::int64_t id : shown) {
        // Turns the flight off, so the icons that move up are set straight into their new slots.
        // After 5 is deleted from 5, 6, 7, buff 6 goes to slot 1 and 7 to slot 2, and a buff that
        // had waited beyond the last slot gets its icon.
        _staticBuffs[id].fly = false;
        placeStaticIcon(id);
    }
}

// Shows a buff in the slot given by its place in the list: index 0 is slot 1. The id must already
// be in _staticBuffList and _staticBuffs. Without the fly flag the icon is set in place; with it,
// a new icon flies in and settles in a callback.
void UILayer::placeStaticIcon(std::int64_t objID)
{
    const auto pos = std::find(_staticBuffList.begin(), _staticBuffList.end(), objID);
    BuffRecord& record = _staticBuffs[objID];
    const int slot = static_cast<int>(pos - _staticBuffList.begin()) + 1;
    const int count = record.count;
    if (!record.fly) {
        // A buff beyond the last slot stays in the list without an icon and receives one when
        // deletions move it forward.
        if (slot > kStaticBuffSlots) {
            return;
        }
        engine::Node* slotNode = find("/headInfo/n/static_buffLayer/" + std::to_string(slot));
        if (slotNode == nullptr) {
            return;
        }
        // An existing icon is reused and moved to its new slot if needed; a new one is made just
        // when there is none.
        auto* icon = dynamic_cast<StaticBuffNode*>(record.icon.get());
        if (icon == nullptr) {
            auto made = std::make_unique<StaticBuffNode>(record.iconName, record.sheet);
            made->setCameraMask(getCameraMask(), true);
            icon = slotNode->addChild(std::move(made), 0, kHolderTag);
            record.icon = icon;
        } else if (icon->getParent() != slotNode) {
            icon->moveToParent(slotNode);
        }
        icon->setNum(count);
        // Set here for reused icons too: one whose flight has not landed yet carries no holder
        // tag.
        icon->setTag(kHolderTag);
        icon->setPosition(0.0F, 0.0F);
        return;
    }
    // A buff beyond the last slot flies to the last one: with 4 slots, the sixth buff flies to
    // slot 4.
    engine::Node* slotNode = find("/headInfo/n/static_buffLayer/" + std::to_string(std::min(slot, kStaticBuffSlots)));
    if (slotNode == nullptr) {
        return;
    }
    auto made = std::make_unique<StaticBuffNode>(record.iconName, record.sheet);
    made->setCameraMask(getCameraMask(), true);
    // Added without the holder tag, which it gets on landing, so the tag keeps marking settled
    // icons.
    StaticBuffNode* flying = slotNode->addChild(std::move(made));
    engine::NodeRef<StaticBuffNode> flyingRef(flying);
    engine::NodeRef<engine::Node> slotRef(slotNode);
    if (slot <= kStaticBuffSlots) {
        if (engine::Node* old = record.icon.get(); old != nullptr && old != flying) {
            old->removeFromParent();
        }
        // The record takes the flying icon at once, so deleting the buff in mid-flight removes it
        // and the callback finds a null reference. For a buff beyond the last slot the record is
        // left as it was.
        record.icon = flying;
    }
    // Slot and count are captured as they were at the start of the flight. The node references are
    // tested on landing, since the icon or slot may be gone by then.
    flying->playAni(flyStartIn(slotNode, record.start), [this, objID, slot, count, flyingRef, slotRef] {
        StaticBuffNode* landed = flyingRef.get();
        if (landed == nullptr) {
            return;
        }
        if (slot <= kStaticBuffSlots) {
            if (engine::Node* slotNode = slotRef.get()) {
                for (engine::Node* child : slotNode->getChildren()) {
                    if (child != landed && child->getTag() == kHolderTag) {
                        child->removeFromParent();
                    }
                }
            }
            landed->setTag(kHolderTag);
            landed->setNum(count);
            return;
        }
        // Beyond the last slot the flight was for show: the icon disappears on landing, and the
        // count goes to the buff's own icon if it has one.
        landed->removeFromParent();
        if (StaticBuffNode* icon = getStaticBuffIcon(objID)) {
            icon->setNum(count);
        }
    });
}

// Gives a new buff the lowest free slot: with 1, 2 and 4 taken it gets 3. A buff that already has
// a slot keeps it.
void UILayer::addDynamicIcon(const EventArgs& args)
{
    const std::optional<std::int64_t> objID = idOf(args, 0);
    if (!objID) {
        return;
    }
    if (!getDynamicBuffSlot(*objID)) {
        int slot = 1;
        while (_dynamicSlots.contains(slot)) {
            ++slot;
        }
        _dynamicSlots[slot] = *objID;
    }
    BuffRecord record = buffRecordOf(args);
    // For a new id the subscript creates a record with no icon. For a known one the icon is kept,
    // which updateDynamicBuffIcon takes as a repeated pick.
    record.icon = _dynamicBuffs[*objID].icon;
    _dynamicBuffs[*objID] = std::move(record);
    updateDynamicBuffIcon(*objID);
}

void UILayer::updateDynamicIconInfo(const EventArgs& args)
{
    const std::optional<std::int64_t> objID = idOf(args, 0);
    const auto it = objID ? _dynamicBuffs.find(*objID) : _dynamicBuffs.end();
    if (it == _dynamicBuffs.end()) {
        engine::logError("DYNAMIC.UPDATEICONINFO err has not objID %lld", static_cast<long long>(objID.value_or(0)));
        return;
    }
    BuffRecord record = buffRecordOf(args);
    record.icon = it->second.icon;
    it->second = std::move(record);
    updateDynamicBuffIcon(*objID);
}

// Frees the slot without moving the other icons, unlike the static row; the gap is filled by the
// next buff added.
void UILayer::delDynamicIcon(const EventArgs& args)
{
    const std::optional<std::int64_t> objID = idOf(args, 0);
    if (!objID) {
        return;
    }
    if (const auto it = _dynamicBuffs.find(*objID); it != _dynamicBuffs.end()) {
        if (engine::Node* icon = it->second.icon.get()) {
            icon->removeFromParent();
        }
        _dynamicBuffs.erase(it);
    }
    if (const std::optional<int> slot = getDynamicBuffSlot(*objID)) {
        _dynamicSlots.erase(*slot);
    }
}

// Changes the progress of the icon and leaves the record alone. A buff without an icon is ignored
// without a log entry.
void UILayer::updateDynamicIcon(const EventArgs& args)
{
    const std::optional<std::int64_t> objID = idOf(args, 0);
    if (!objID) {
        return;
    }
    if (DynamicBuffNode* icon = getDynamicBuffIcon(*objID)) {
        icon->updateProgress(args.at(1).is<double>() ? args.get<double>(1) : 0.0);
    }
}

// Needs a slot assigned beforehand, as addDynamicIcon does. Without the fly flag it moves the
// present icon or makes one; with it, a new icon flies to the place.
void UILayer::updateDynamicBuffIcon(std::int64_t objID)
{
    const std::optional<int> slot = getDynamicBuffSlot(objID);
    if (!slot) {
        engine::logError("updateDynamicBuffIcon has not objID[%lld]", static_cast<long long>(objID));
        return;
    }
    engine::Node* row = find("/headInfo/n/buffListNode/1");
    if (row == nullptr) {
        return;
    }
    BuffRecord& record = _dynamicBuffs[objID];
    // Slot 1 stands at x 0 and each further slot one spacing to the right: with a spacing of 40,
    // slot 3 is at 80.
    const engine::Vec2 place{kDynamicBuffSpacing * static_cast<float>(*slot - 1), 0.0F};
    if (!record.fly) {
        if (engine::Node* icon = record.icon.get()) {
            icon->setPosition(place);
            return;
        }
        auto made = std::make_unique<DynamicBuffNode>(record.iconName, record.sheet);
        made->setCameraMask(getCameraMask(), true);
        made->setPosition(place);
        record.icon = row->addChild(std::move(made));
        return;
    }
    auto made = std::make_unique<DynamicBuffNode>(record.iconName, record.sheet);
    made->setCameraMask(getCameraMask(), true);
    // Starts at order -1, beneath the icons already settled in the row, and is raised to 0 on
    // landing if it stays.
    DynamicBuffNode* flying = row->addChild(std::move(made), -1);
    engine::NodeRef<DynamicBuffNode> flyingRef(flying);
    // Has to be read before the record takes the flying icon, or a first pick would look like a
    // repeated one.
    const bool repick = record.icon.get() != nullptr;
    if (!repick) {
        record.icon = flying;
    }
    flying->playAni(flyStartIn(row, record.start), place, [flyingRef, repick] {
        DynamicBuffNode* landed = flyingRef.get();
        if (landed == nullptr) {
            return;
        }
        if (repick) {
            // On a repeated pick the settled icon remained in place, so the flying copy has done
            // its part and goes.
            landed->removeFromParent();
        } else {
            landed->setLocalZOrder(0);
        }
    });
}
