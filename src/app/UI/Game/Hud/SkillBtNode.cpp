/*
 * Drives a round skill button from a single held touch: a press near the centre opens an aim
 * preview, drags update it, and a release closes it and fires the cast with the direction of the
 * release point. Ready and wait decide whether a press is taken, while updateProgress draws the
 * cooldown independently of that state. Separately, showReplaceBT and hideReplaceBT keep a list of
 * waiting drops, and a click on the prompt offers the newest one. Parts are looked up by path in
 * the loaded layout, and a missing part is skipped.
 */
#include "app/UI/Game/Hud/SkillBtNode.h"

#include "app/Define/DEFINE.h"
#include "app/Define/FillFormat.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/UI/Game/Hud/IPickSkillInfo.h"
#include "engine/base/Log.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// Puts a radial timer where the sprite stood, on the sprite's own picture.
engine::ProgressTimer* replaceByTimer(engine::Node* sprite, int order)
{
    // A null node, a node that is no sprite or one without a parent gives nullptr and stays where
    // it is.
    auto* picture = dynamic_cast<engine::Sprite*>(sprite);
    engine::Node* parent = sprite != nullptr ? sprite->getParent() : nullptr;
    if (picture == nullptr || parent == nullptr) {
        return nullptr;
    }
    auto timer = engine::ProgressTimer::create(picture->getResourceName());
    timer->setType(engine::ProgressTimer::Type::Radial);
    timer->setPosition(picture->getPosition());
    timer->setAnchorPoint(picture->getAnchorPoint());
    timer->setScale(picture->getScaleX(), picture->getScaleY());
    timer->setName(picture->getName());
    timer->setGlobalZOrder(static_cast<float>(order));
    // Everything needed from the sprite is read before it is removed, because it may not outlive
    // its removal. Reusing its local z keeps the timer in the same place among its siblings.
    const int z = picture->getLocalZOrder();
    picture->removeFromParent();
    return parent->addChild(std::move(timer), z);
}

} // namespace

SkillBtNode::SkillBtNode(HudButtonContext context, std::int64_t skillObjID, const std::string& icon, bool dirFlag)
    : SkillBtNode(std::move(context), skillObjID, std::optional<std::string>(icon), dirFlag,
                  DEFINE::res::sutdio::game_skillBT)
{
}

// The constructor that does the work; the public one passes the standard layout, and a derived
// button can pass its own. An absent or empty icon leaves _strRes empty and the layout's own
// picture in place.
SkillBtNode::SkillBtNode(HudButtonContext context, std::int64_t skillObjID, const std::optional<std::string>& icon,
                         bool dirFlag, const std::string& layoutFile)
    : engine::Node("SkillBtNode"), _context(std::move(context)), _skillObjID(skillObjID), _dirFlag(dirFlag)
{
    namespace order = DEFINE::renderOder;
    if (icon && !icon->empty()) {
        _strRes = DEFINE::fillFormat(DEFINE::res::skill::active_icon, *icon);
    }
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(layoutFile);
    // With no layout loaded an empty node stands in, so the lookups below find nothing and the
    // members they fill stay null.
    if (!layout) {
        layout = engine::Node::create();
    }
    _layout = layout.get();
    if (auto* image = dynamic_cast<engine::ImageView*>(find("/icon"))) {
        if (!_strRes.empty()) {
            image->loadTexture(_strRes);
        }
        image->setGlobalZOrder(static_cast<float>(order::UILAYERBUFF));
    }
    _arrow = find("/arrow");
    if (engine::Node* arrow = _arrow.get()) {
        arrow->setVisible(false);
    }
    _progress1 = replaceByTimer(find("/skill_progress_spr1"), order::UILAYERPROGRESS);
    _progress2 = replaceByTimer(find("/skill_progress_spr2"), order::UILAYERPROGRESS);
    if (engine::ProgressTimer* mirrored = _progress1.get()) {
        // The negative x scale turns this timer's sweep the other way round, so it fills the part
        // the second one leaves. The starting values 0 and 100 are those updateProgress(100) would
        // set.
        mirrored->setScaleX(-mirrored->getScaleX());
        mirrored->setPercentage(0.0F);
    }
    if (engine::ProgressTimer* sweep = _progress2.get()) {
        sweep->setPercentage(100.0F);
    }
    _txt = dynamic_cast<engine::Text*>(find("/txt"));
    if (engine::Text* txt = _txt.get()) {
        txt->setGlobalZOrder(static_cast<float>(order::UILAYERLABEL));
        txt->setVisible(false);
    }
    _replace = find("/bt");
    if (engine::Node* prompt = _replace.get()) {
        prompt->setVisible(false);
        if (engine::Node* sprite = find("/bt/spr")) {
            if (auto timeline = engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::game_skill_replaceBT)) {
                _replaceTimeline = static_cast<engine::Timeline*>(sprite->runAction(std::move(timeline)));
            }
        }
        if (auto* touch = dynamic_cast<engine::Widget*>(find("/bt/touchNode"))) {
            touch->setTouchEnabled(true);
            touch->addClickEventListener([this](engine::Widget*) { onReplaceClick(); });
        }
    }
    setGlobalZOrder(static_cast<float>(order::UILAYER1));
    // The layout is handed over last; _layout was set from the raw pointer earlier, since the
    // moved-from unique_ptr is null.
    addChild(std::move(layout));
}

engine::Node* SkillBtNode::find(const char* path) const { return engine::findNodeByPath(_layout.get(), path); }

// Positions are measured from the origin of the layout root, which the touch radii and the aim
// direction take as the button's centre.
engine::Vec2 SkillBtNode::toButton(const engine::Vec2& screenPoint) const
{
    const engine::Node* root = _layout.get();
    return root != nullptr ? root->convertToNodeSpace(screenPoint) : convertToNodeSpace(screenPoint);
}

// Scales the point to length 1, so (3, 4) becomes (0.6, 0.8). The zero check avoids dividing by
// zero at the centre.
engine::Vec2 SkillBtNode::directionOf(const engine::Vec2& point)
{
    const float length = std::hypot(point.x, point.y);
    return length > 0.0F ? engine::Vec2{point.x / length, point.y / length} : engine::Vec2{};
}

double SkillBtNode::angleOf(const engine::Vec2& direction, bool dirFlag)
{
    if (!dirFlag) {
        return 0.0;
    }
    // Rounding can push x slightly past 1, where asin gives NaN, hence the clamp. asin alone
    // covers only the upper half, so a downward direction is mirrored: (1, 0) gives 90, (0, -1)
    // gives 180 - 0 = 180, and (-0.6, -0.8) gives 180 + 36.87 = 216.87.
    const double degrees = std::asin(std::clamp(static_cast<double>(direction.x), -1.0, 1.0)) * kDegrees;
    return direction.y >= 0.0F ? degrees : 180.0 - degrees;
}

// Ends the hold. onTouch calls it before firing ENDPREVIEW, so a listener already finds the button
// released.
void SkillBtNode::letGo()
{
    if (engine::Node* arrow = _arrow.get()) {
        arrow->setVisible(false);
    }
    _isTouch = false;
    _touchID.reset();
}

void SkillBtNode::fireGuide() const
{
    if (_context.events != nullptr && _context.isGuideStage && _context.isGuideStage()) {
        _context.events->fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::PUSH_BTN);
    }
}

void SkillBtNode::cast(const engine::Vec2& point)
{
    // An unset isBanAction counts as not barred. A release exactly on the centre still casts, with
    // a zero direction.
    if (_context.events == nullptr || (_context.isBanAction && _context.isBanAction())) {
        return;
    }
    _context.events->fireEventByIDWithoutTarget(MyEvent::GAME_SKILL_EVENT::ACTIVE::PERFORM,
                                                {_skillObjID, directionOf(point)});
}

bool SkillBtNode::onTouch(engine::TouchPhase phase, const engine::Vec2& screenPoint, int touchID)
{
    namespace A = MyEvent::GAME_SKILL_EVENT::ACTIVE;
    // Once the hold has ended, or for another finger's id, later steps stop here and fire nothing.
    if (phase != engine::TouchPhase::Began && (!_isTouch || _touchID != touchID)) {
        return false;
    }
    const engine::Vec2 p = toButton(screenPoint);
    const float distance2 = p.x * p.x + p.y * p.y;
    const engine::Vec2 direction = directionOf(p);
    const double angle = angleOf(direction, _dirFlag);
    auto fire = [this](std::string_view id, EventArgs args) {
        if (_context.events != nullptr) {
            _context.events->fireEventByIDWithoutTarget(id, args);
        }
    };
    switch (phase) {
    case engine::TouchPhase::Began:
        // Squared lengths are compared, which spares a root. A press at (30, 40) gives 2500, above
        // 40 * 40 = 1600, and is refused, while a drag to the same point stays below 100 * 100 and
        // is kept.
        if (!canTake() || distance2 > kTakeRadius * kTakeRadius) {
            return false;
        }
        if (engine::Node* arrow = _arrow.get()) {
            arrow->setVisible(_dirFlag);
            arrow->setRotation(static_cast<float>(angle));
        }
        _isTouch = true;
        _touchID = touchID;
        fire(A::BEGINPREVIEW, {_skillObjID, direction, angle});
        return true;
    case engine::TouchPhase::Moved:
        // Dragging out beyond the keep radius is how a player calls off a cast: the preview
        // closes, and the later release of this touch is turned away at the top.
        if (distance2 > kKeepRadius * kKeepRadius) {
            letGo();
            fire(A::ENDPREVIEW, {_skillObjID});
            return false;
        }
        if (engine::Node* arrow = _arrow.get()) {
            arrow->setRotation(static_cast<float>(angle));
        }
        fire(A::UPDATEPREVIEW, {_skillObjID, direction, angle});
        return true;
    case engine::TouchPhase::Ended:
        letGo();
        fire(A::ENDPREVIEW, {_skillObjID});
        // The preview is closed before the cast goes out, so listeners get ENDPREVIEW ahead of
        // PERFORM.
        cast(p);
        // Asked even when cast() returned early for a barred hero, so the guide still sees the
        // release.
        if (pushesGuideOnRelease()) {
            fireGuide();
        }
        return true;
    case engine::TouchPhase::Cancelled:
        letGo();
        fire(A::ENDPREVIEW, {_skillObjID});
        return true;
    }
    return false;
}

void SkillBtNode::ready()
{
    hideLeftNum();
    _state = STATE::ready;
}

void SkillBtNode::wait() { _state = STATE::wait; }

void SkillBtNode::updateProgress(float percent)
{
    // 100 means the cooldown is over. At 30 the number shows, the plain sweep stands at 30 and the
    // mirrored one at 70.
    if (percent < 100.0F) {
        showLeftNum();
    } else {
        hideLeftNum();
    }
    // Two sweeps split where the cooldown stands, together the whole circle.
    if (engine::ProgressTimer* sweep = _progress2.get()) {
        sweep->setPercentage(percent);
    }
    if (engine::ProgressTimer* mirrored = _progress1.get()) {
        mirrored->setPercentage(100.0F - percent);
    }
}

void SkillBtNode::setLeftNum(std::int64_t seconds)
{
    if (engine::Text* txt = _txt.get()) {
        txt->setString(std::to_string(seconds));
    }
}

void SkillBtNode::showLeftNum()
{
    if (engine::Text* txt = _txt.get()) {
        txt->setVisible(true);
    }
}

void SkillBtNode::hideLeftNum()
{
    if (engine::Text* txt = _txt.get()) {
        txt->setVisible(false);
    }
}

// A value without a key changes nothing. Each accepted call adds an entry, even for a drop already
// listed, so shows and hides must be paired.
void SkillBtNode::showReplaceBT(const EventValue& drop)
{
    engine::Node* prompt = _replace.get();
    const void* key = pickSkillKeyOf(drop);
    if (prompt == nullptr || key == nullptr) {
        return;
    }
    prompt->setVisible(true);
    const std::optional<PickSkillInfo> info = pickSkillInfoOf(drop);
    if (auto* image = dynamic_cast<engine::ImageView*>(find("/bt/spr/Node_2/active_tubiao")); image && info) {
        image->loadTexture(info->res);
    }
    if (_replaceTimeline != nullptr) {
        _replaceTimeline->play("loop", true);
    }
    _preReplaceBtList.push_back({key, drop});
}

void SkillBtNode::hideReplaceBT(const EventValue& drop)
{
    const void* key = pickSkillKeyOf(drop);
    // Removes the first entry with this key. Null keys are not stored, so a value that stands for
    // no object removes nothing.
    const auto it = std::find_if(_preReplaceBtList.begin(), _preReplaceBtList.end(),
                                 [key](const WaitingDrop& waiting) { return waiting.key == key; });
    if (it != _preReplaceBtList.end()) {
        _preReplaceBtList.erase(it);
    }
    // The prompt stays up as long as another drop is waiting.
    if (_preReplaceBtList.empty()) {
        if (engine::Node* prompt = _replace.get()) {
            prompt->setVisible(false);
        }
    }
}

void SkillBtNode::onReplaceClick()
{
    if (_preReplaceBtList.empty()) {
        return;
    }
    // Takes the newest drop, and by copy: a listener of the events below may call hideReplaceBT,
    // which would erase the entry during the firing. The click itself removes nothing from the
    // list.
    const EventValue drop = _preReplaceBtList.back().drop;
    if (_replaceTimeline != nullptr) {
        _replaceTimeline->play("start", false);
    }
    if (_context.events != nullptr) {
        _context.events->fireEventByIDWithoutTarget(MyEvent::GAME_PICK_SKILL_INFO::SHOW, {drop});
        _context.events->fireEventByIDWithoutTarget(MyEvent::GAME_SKILL_EVENT::ACTIVE::REPLACE_SKILL, {drop});
    }
    fireGuide();
}

void SkillBtNode::initTouch()
{
    engine::logInfo("initTouch");
    _isTouch = false;
    _touchID.reset();
}
