#include "app/UI/Game/Hud/UILayer.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/Define/DEFINE.h"
#include "app/Define/FillFormat.h"
#include "app/Define/Language.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/GameDataModel.h"
#include "app/GameManager/GameMgr.h"
#include "app/PopMgr/PopDefine.h"
#include "app/PopMgr/PopMgr.h"
#include "app/UI/Game/Hud/CtlNode.h"
#include "app/UI/Game/Hud/IPickSkillInfo.h"
#include "engine/base/Log.h"
#include "engine/input/TouchListener.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

#include <cmath>

namespace {

constexpr int kButtonPanelInset = 320;
constexpr float kBossPanelShare = 0.55F;

std::unique_ptr<engine::Node> loadOrEmpty(const std::string& file)
{
    std::unique_ptr<engine::Node> root = engine::LayoutLoader::load(file);
    return root != nullptr ? std::move(root) : engine::Node::create();
}

int wholeOf(const EventArgs& args, std::size_t index)
{
    const auto value = args.opt<double>(index);
    return value && std::isfinite(*value) ? static_cast<int>(*value) : 0;
}

} // namespace

UILayer::UILayer(float width, float height, UILayerServices services)
    : engine::Node("UILayer"), _width(width), _height(height), _services(services)
{
    setContentSize(engine::Size{width, height});

    // The layout and the nodes the HUD drives.
    std::unique_ptr<engine::Node> layout = loadOrEmpty(DEFINE::res::sutdio::game_uiLayer);
    engine::Node* root = layout.get();
    _layout = root;
    for (const char* path : {"/layer", "/layer/ctrLayer"}) {
        if (auto* widget = dynamic_cast<engine::Widget*>(engine::findNodeByPath(root, path))) {
            widget->setTouchEnabled(false);
        }
    }
    if (engine::Node* area = engine::findNodeByPath(root, "/layer/ctrLayer")) {
        _joystickArea = engine::Rect{engine::Vec2{0, 0}, area->getContentSize()};
        auto joystick = std::make_unique<CtlNode>(services.events);
        joystick->setName("joystick");
        _joystick = area->addChild(std::move(joystick));
    }
    _head = engine::findNodeByPath(root, "/headInfo");
    _mid = engine::findNodeByPath(root, "/midInfo");
    _right = engine::findNodeByPath(root, "/rightInfo");
    _buttons = engine::findNodeByPath(root, "/layer/btLayer");
    _center = engine::findNodeByPath(root, "/centerInfo");

    // Panels at their places on this display.
    if (engine::Node* mid = _mid.get()) {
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
    initStars();
    registerEvents();
}

UILayer::~UILayer()
{
    unregisterEvents();
    if (_touchListener != 0) {
        engine::TouchDispatcher::instance().removeListener(_touchListener);
    }
}

engine::Node* UILayer::find(std::string_view path) const { return engine::findNodeByPath(_layout.get(), path); }

void UILayer::on(std::string_view id, void (UILayer::*handler)(const EventArgs&))
{
    _ids.push_back(id);
    _services.events->registerEventByID(
        id, [this, handler](const EventTarget&, const EventArgs& args) { (this->*handler)(args); }, EventTarget(this));
}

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
    on(MyEvent::GAME_TIP_EVENT::UPDATE, &UILayer::updateTip);
    on(MyEvent::GAME_TIP_EVENT::RECYLE, &UILayer::recycleTip);
    _ids.push_back(MyEvent::GAME_TIP_EVENT::ADD);
    _services.events->registerEventByID(
        MyEvent::GAME_TIP_EVENT::ADD, EventHandler([this](const EventTarget&, const EventArgs& args) { return addTip(args); }),
        EventTarget(this));
}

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
    if (_touchListener == 0) {
        engine::logInfo("initController");
        auto listener = std::make_unique<engine::MultiTouchListener>();
        listener->onTouches = [this](engine::TouchPhase phase, const std::vector<engine::Touch*>& touches) {
            handleTouches(phase, touches);
        };
        _touchListener = engine::TouchDispatcher::instance().addMultiListener(std::move(listener), this);
    }
}

void UILayer::onExit()
{
    if (_touchListener != 0) {
        engine::TouchDispatcher::instance().removeListener(_touchListener);
        _touchListener = 0;
    }
    unregisterEvents();
    engine::Node::onExit();
}

bool UILayer::isGuideStage() const
{
    GameMgr* game = _services.gameMgr;
    return game != nullptr && game->getDataModel() != nullptr && game->getDataModel()->getStageType() != 0;
}

void UILayer::releaseJoystick()
{
    _joystickTouch.reset();
    if (CtlNode* joystick = _joystick.get()) {
        joystick->setActive(false); // stops the hero
    }
}

void UILayer::handleTouches(engine::TouchPhase phase, const std::vector<engine::Touch*>& touches)
{
    for (const engine::Touch* touch : touches) {
        if (touch != nullptr) {
            handleTouch(phase, *touch);
        }
    }
}

// At most one touch steers the joystick; while touches are masked no new one is taken and a
// held one is given up.
void UILayer::handleTouch(engine::TouchPhase phase, const engine::Touch& touch)
{
    const int id = touch.getId();
    const engine::Vec2 at = touch.getLocation();
    if (!_touchOpen) {
        if (_joystickTouch == id) {
            releaseJoystick();
        }
        return;
    }
    switch (phase) {
    case engine::TouchPhase::Began:
        if (!_joystickTouch && _joystickArea.containsPoint(at)) {
            if (CtlNode* joystick = _joystick.get()) {
                joystick->setActive(true);
                joystick->setPos(at.x, at.y);
                _joystickTouch = id;
            }
        }
        if (isGuideStage() && _services.events != nullptr) {
            _services.events->fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::PUSH_BTN);
        }
        break;
    case engine::TouchPhase::Moved:
        if (_joystickTouch == id) {
            if (_joystickArea.containsPoint(at)) {
                if (CtlNode* joystick = _joystick.get()) {
                    joystick->changeDir(at);
                }
            } else {
                releaseJoystick();
            }
        }
        break;
    case engine::TouchPhase::Ended:
        if (_joystickTouch == id) {
            releaseJoystick();
        }
        break;
    case engine::TouchPhase::Cancelled: break;
    }
}

EventArgs UILayer::addTip(const EventArgs& args)
{
    auto arrow = std::make_unique<MonstorTipArrow>(wholeOf(args, 0));
    arrow->updatePos(args.opt<engine::Vec2>(2).value_or(engine::Vec2{}),
                     static_cast<float>(args.opt<double>(1).value_or(0.0)));
    MonstorTipArrow* added = addChild(std::move(arrow));
    _tips.emplace_back(added);
    return EventArgs{added};
}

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
    std::erase_if(_tips, [](const auto& tip) { return tip.get() == nullptr; });
}

void UILayer::onUpdate(double dt)
{
    ++_updates;
    if (_pickState != 1 || _pickTime <= 0.0) {
        return;
    }
    _pickTime -= dt;
    if (_pickTime <= 0.0 && _services.events != nullptr) {
        _services.events->fireEventByID(MyEvent::GAME_PICK_SKILL_INFO::HIDE, EventTarget(this));
    }
}

void UILayer::reloadUI()
{
    ++_reloads;
    if (engine::Node* warning = _bossWarning.get()) {
        warning->removeFromParent();
    }
    _bossWarning.reset();
    if (engine::Node* boss = find("/midInfo/n/BossBlood")) {
        boss->setVisible(false);
    }
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(find("/midInfo/n/BossBlood/progress"))) {
        bar->setPercent(100.0F);
    }
}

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
    const IPickSkillInfo* info = args.opt<IPickSkillInfo*>(0).value_or(nullptr);
    engine::Node* center = _center.get();
    if (center == nullptr) {
        return;
    }
    center->setVisible(true);
    for (engine::Node* card : {_activeCard.get(), _passiveCard.get()}) {
        if (card != nullptr) {
            card->setVisible(false);
        }
    }
    const int type = info != nullptr ? info->getType() : 0;
    if (type != 1 && type != 2) {
        return;
    }
    const bool active = type == 1;
    engine::Node* card = active ? _activeCard.get() : _passiveCard.get();
    if (card == nullptr) {
        return;
    }
    const std::string base = active ? "/centerInfo/activeInfo/Node_1/" : "/centerInfo/passiveInfo/Node_1/";
    if (auto* image = dynamic_cast<engine::ImageView*>(find(base + (active ? "active_tubiao" : "passcive_tubiao")))) {
        image->loadTexture(info->getRes());
    }
    card->setVisible(true);
    if (engine::Timeline* timeline = active ? _activeTimeline : _passiveTimeline) {
        timeline->play("loop", true);
    }
    setText(base + "jineng_name", info->getName());
    setText(base + "jineng_miaosu", info->getDesc());
    _pickState = 1;
    _pickTime = kPickCardSeconds;
}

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
    engine::Node* shown = addChild(std::move(warning));
    _bossWarning = shown;
    engine::NodeRef<engine::Node> self = shown;
    auto timeline = engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::boss_coming);
    auto* running = timeline ? static_cast<engine::Timeline*>(shown->runAction(std::move(timeline))) : nullptr;
    auto finish = [this, self] {
        engine::Node* node = self.get();
        if (node == nullptr) {
            return;
        }
        if (_bossWarning == self) {
            _bossWarning.reset();
        }
        node->removeFromParent();
    };
    if (running == nullptr || !running->play("play", false)) {
        finish();
        return;
    }
    running->setLastFrameCallFunc(finish);
}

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
        touch->addClickEventListener([this](engine::Widget*) {
            if (engine::Node* panel = find("/headInfo/n/starNode/starDesc")) {
                panel->setVisible(!panel->isVisible());
            }
        });
    }
}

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
    const StarRow& row = _starRows[_starList.size() - 1];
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

void UILayer::fireStar(const EventArgs& args)
{
    const int ruleId = wholeOf(args, 0);
    ++_starCount;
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

void UILayer::touchMask(const EventArgs&)
{
    _touchOpen = false;
    if (_touchMask.get() != nullptr) {
        return;
    }
    std::unique_ptr<engine::Node> mask = loadOrEmpty(DEFINE::res::sutdio::touch_mask_trans_layer);
    mask->setPosition(_width / 2.0F, _height / 2.0F);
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

engine::Vec2 UILayer::screenPointOf(engine::Node* node, const engine::Vec2& offset) const
{
    if (node == nullptr) {
        return offset;
    }
    engine::Node* parent = node->getParent();
    const engine::Vec2 at = node->getPosition() + offset;
    return parent != nullptr ? parent->convertToWorldSpace(at) : at;
}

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

engine::Rect UILayer::getUIRect(int area) const
{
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

engine::Vec2 UILayer::exchangePos(const engine::Vec2& mapPoint) const
{
    const std::optional<engine::Vec2> centre = _services.cameraCentre ? _services.cameraCentre() : std::nullopt;
    if (!centre) {
        return mapPoint;
    }
    // The UI camera is the display itself: its screen space is the HUD's.
    return mapPoint - *centre + engine::Vec2{_width / 2.0F, _height / 2.0F};
}
