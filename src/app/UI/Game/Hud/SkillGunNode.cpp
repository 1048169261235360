/*
 * Runs the weapon button as a plain tap: a press inside the radius holds one touch, leaving the
 * radius drops it, and a release inside plays the button's animation and fires PERFORM with the
 * skill id. The pictures and the ammunition texts are separate from the touch and change through
 * updateGunInfo. Layout parts are looked up by path at each use, and a missing one is skipped.
 */
#include "app/UI/Game/Hud/SkillGunNode.h"

#include "app/Define/DEFINE.h"
#include "app/Define/FillFormat.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

namespace {

std::string bigIcon(const std::string& name) { return DEFINE::fillFormat(DEFINE::res::weapon::big_icon, name); }

} // namespace

SkillGunNode::SkillGunNode(HudButtonContext context, std::int64_t skillObjID, const std::string& icon,
                           const std::optional<std::string>& otherIcon)
    : engine::Node("SkillGunNode"), _context(std::move(context)), _skillObjID(skillObjID), _strRes(bigIcon(icon))
{
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(DEFINE::res::sutdio::game_gunBT);
    if (!layout) {
        layout = engine::Node::create();
    }
    _layout = layout.get();
    if (auto* gun = dynamic_cast<engine::ImageView*>(find("/gun_img"))) {
        gun->loadTexture(_strRes);
    }
    setOther(otherIcon);
    // Both ammunition texts stay hidden until the first updateGunInfo decides which one applies.
    for (const char* path : {"/limit", "/nolimit"}) {
        if (engine::Node* text = find(path)) {
            text->setVisible(false);
        }
    }
    setGlobalZOrder(static_cast<float>(DEFINE::renderOder::UILAYER1));
    addChild(std::move(layout));
}

engine::Node* SkillGunNode::find(const char* path) const { return engine::findNodeByPath(_layout.get(), path); }

// Shows either the other weapon or the placeholder. An absent or empty name brings up the
// placeholder and leaves _smallStrRes as it was.
void SkillGunNode::setOther(const std::optional<std::string>& otherIcon)
{
    const bool has = otherIcon && !otherIcon->empty();
    if (has) {
        _smallStrRes = bigIcon(*otherIcon);
        if (auto* small = dynamic_cast<engine::ImageView*>(find("/small_gun/gun"))) {
            small->loadTexture(_smallStrRes);
        }
    }
    if (engine::Node* small = find("/small_gun/gun")) {
        small->setVisible(has);
    }
    if (engine::Node* placeholder = find("/small_gun/default_gun")) {
        placeholder->setVisible(!has);
    }
}

bool SkillGunNode::onTouch(engine::TouchPhase phase, const engine::Vec2& screenPoint, int touchID)
{
    // Steps of a touch that is not held, or of another finger, are refused before any state
    // changes.
    if (phase != engine::TouchPhase::Began && (!_isTouch || _touchID != touchID)) {
        return false;
    }
    const engine::Node* root = _layout.get();
    const engine::Vec2 p = root != nullptr ? root->convertToNodeSpace(screenPoint) : convertToNodeSpace(screenPoint);
    // The border counts as inside: (36, 48) gives 1296 + 2304 = 3600, equal to 60 * 60.
    const bool inside = p.x * p.x + p.y * p.y <= kRadius * kRadius;
    switch (phase) {
    case engine::TouchPhase::Began:
        // The state is checked only at the press, so a wait() during a hold does not stop the
        // release from casting.
        if (_state == STATE::wait || !inside) {
            return false;
        }
        _isTouch = true;
        _touchID = touchID;
        return true;
    case engine::TouchPhase::Moved:
        // Sliding out gives the tap up for good; coming back inside does not resume it, since the
        // hold is gone.
        if (!inside) {
            initTouch();
            return false;
        }
        return true;
    case engine::TouchPhase::Ended:
        // Cleared before the inside check and the event, so the hold ends on either path and
        // listeners find the button free.
        initTouch();
        if (!inside) {
            return false;
        }
        if (engine::Node* layout = _layout.get()) {
            if (auto timeline = engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::game_gunBT)) {
                static_cast<engine::Timeline*>(layout->runAction(std::move(timeline)))->play("start", false);
            }
        }
        if (_context.events != nullptr) {
            // Only the skill id is sent; this button has no aim, so there is no direction.
            _context.events->fireEventByIDWithoutTarget(MyEvent::GAME_SKILL_EVENT::ACTIVE::PERFORM, {_skillObjID});
        }
        return true;
    case engine::TouchPhase::Cancelled: initTouch(); return true;
    }
    return false;
}

void SkillGunNode::updateGunInfo(int clip, std::optional<int> total, const std::optional<std::string>& icon,
                                 const std::optional<std::string>& otherIcon)
{
    // An absent or empty name means no change, here and for the other weapon below, so this method
    // cannot bring the placeholder back once another weapon has been shown.
    if (icon && !icon->empty()) {
        _strRes = bigIcon(*icon);
        if (auto* gun = dynamic_cast<engine::ImageView*>(find("/gun_img"))) {
            gun->loadTexture(_strRes);
        }
    }
    if (otherIcon && !otherIcon->empty()) {
        setOther(otherIcon);
    }
    // Zero is still a limited total. A clip of 7 reads "7/90" with a total of 90 and "7/0" with 0,
    // while a total of -1 switches to the other text with "7 / ".
    const bool limited = total && *total >= 0;
    if (engine::Node* limit = find("/limit")) {
        limit->setVisible(limited);
    }
    if (engine::Node* nolimit = find("/nolimit")) {
        nolimit->setVisible(!limited);
    }
    if (limited) {
        if (auto* num = dynamic_cast<engine::Text*>(find("/limit/num"))) {
            num->setString(DEFINE::fillFormat("%d/%d", clip, *total));
        }
    } else if (auto* num = dynamic_cast<engine::Text*>(find("/nolimit/num"))) {
        num->setString(DEFINE::fillFormat("%d / ", clip));
    }
}

void SkillGunNode::initTouch()
{
    _isTouch = false;
    _touchID.reset();
}
