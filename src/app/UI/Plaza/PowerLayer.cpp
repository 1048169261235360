/*
 * Builds the stamina screen from its layout, fills it from the account model and closes it with an
 * exit animation. The constructor loads the layout, binds the two buttons and draws once; onEnter
 * then starts a one-second tick and an event listener, which both lead to updateData. onBuy sends
 * a request through the actor proxy and leaves the display alone, so new counts appear when
 * updateData next reads the model. onExit undoes what onEnter set up, and the destructor covers
 * whatever is still registered or loaded.
 */
#include "app/UI/Plaza/PowerLayer.h"

#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "app/Define/Language.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

#include <cstdio>

KIND_DEFINE_NODE(PowerLayer, "Node", IScript)

namespace {

constexpr const char* kTickKey = "PowerLayer.updateData";
constexpr const char* kRoleArmature = "Armature";
constexpr const char* kRoleIdle = "Positive_Idle";

// Null when the lobby manager or its actor manager is missing, so callers need a single check. A
// non-null result also means that context.plaza is set.
ActorModel* accountOf(const PlazaUiContext& context)
{
    PlazaActorMgr* actor = context.plaza != nullptr ? context.plaza->getPlazaActorMgr() : nullptr;
    return actor != nullptr ? actor->getModel() : nullptr;
}

// Expects a non-negative count. Both parts are taken modulo 60, which keeps the text at five
// characters: for 125 seconds, 125 / 60 = 2 and 125 % 60 = 5 give 02:05.
std::string minutesAndSeconds(std::int64_t seconds)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%02lld:%02lld", static_cast<long long>((seconds / 60) % 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

// A node that is missing or is no widget is skipped, because the cast yields null for both.
void setEnabled(engine::Node* node, bool enabled)
{
    if (auto* widget = dynamic_cast<engine::Widget*>(node)) {
        widget->setEnabled(enabled);
    }
}

} // namespace

PowerLayer::PowerLayer(PlazaUiContext context) : engine::Node("PowerLayer"), _context(std::move(context))
{
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    setAnchorPoint({0.5F, 0.5F});
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(DEFINE::res::sutdio::getpower_layer);
    if (layout == nullptr) {
        engine::logError("PowerLayer: the layout %s cannot be loaded", DEFINE::res::sutdio::getpower_layer);
        // An empty root stands in, so the sizing and addChild below still have a node to work on.
        layout = engine::Node::create();
    }
    layout->setContentSize(screen);
    engine::doLayout(layout.get());
    _layout = addChild(std::move(layout), 0, std::string("root"));
    if (std::unique_ptr<engine::Timeline> timeline = engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::getpower_layer)) {
        // runAction takes the timeline over; the raw pointer is kept so that onClose can pause it.
        // It stays null when no timeline loads.
        _timeline = static_cast<engine::Timeline*>(_layout->runAction(std::move(timeline)));
        _timeline->play("enter", false);
    }

    // Neither button plays the button sound.
    UIUTIL::addTouchEvent(find<engine::Widget>("/donghua/closeBT"), [this](engine::Widget*, const EventValue&) { onClose(); },
                          {}, true, true);
    UIUTIL::addTouchEvent(find<engine::Widget>("/1/bt"), [this](engine::Widget*, const EventValue&) { onBuy(); }, {}, true,
                          true);
    // The first tick comes a second after onEnter, so the texts are filled once here.
    updateData();
}

PowerLayer::~PowerLayer()
{
    // The tick and the event handler capture this, so both must be gone before the object is.
    // onExit clears the two flags, so after a normal exit the blocks below do nothing.
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
    if (_listening && _context.events != nullptr) {
        _context.events->unregisterEventByID(MyEvent::GETPOWER_EVENT::UPDATE_DATA, this);
    }
    if (_roleLoaded) {
        engine::ArmatureFactory::shared().removeData(kRoleData);
    }
}

engine::Node* PowerLayer::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

engine::Armature* PowerLayer::getRole() const { return dynamic_cast<engine::Armature*>(_role.get()); }

void PowerLayer::onEnter()
{
    engine::Node::onEnter();
    if (_context.events != nullptr && !_listening) {
        _context.events->registerEventByID(
            MyEvent::GETPOWER_EVENT::UPDATE_DATA, [this](const EventTarget&, const EventArgs&) { updateData(); }, this);
        _listening = true;
    }
    engine::Director::getInstance().getScheduler().schedule([this](double) { updateData(); }, this, kTickKey, 1.0);

    engine::Node* holder = find("/donghua/roleNode");
    engine::ArmatureFactory& factory = engine::ArmatureFactory::shared();
    // onExit releases the role, so entering again loads the data anew. If loading or building
    // fails, the screen goes on without the figure.
    if (holder != nullptr && _role.get() == nullptr) {
        _roleLoaded = factory.loadSkeletonData(DEFINE::res::skeleton::getpower_role_ske, kRoleData) &&
                      factory.loadTextureAtlas(DEFINE::res::skeleton::getpower_role_tex, kRoleData);
        std::unique_ptr<engine::Armature> role = _roleLoaded ? factory.buildArmatureDisplay(kRoleArmature, kRoleData) : nullptr;
        if (role != nullptr) {
            role->play(kRoleIdle, 0);
            _role = holder->addChild(std::move(role), 0, std::string("role"));
        } else {
            engine::logError("PowerLayer: the role animation %s cannot be shown", DEFINE::res::skeleton::getpower_role_ske);
        }
    }
}

void PowerLayer::onExit()
{
    if (_listening && _context.events != nullptr) {
        _context.events->unregisterEventByID(MyEvent::GETPOWER_EVENT::UPDATE_DATA, this);
    }
    _listening = false;
    engine::Director::getInstance().getScheduler().unschedule(this, kTickKey);
    releaseRole();
    engine::Node::onExit();
}

// Takes the display off the holder first and removes its shared factory data second, so the figure
// isn't left showing without its data. With nothing loaded it has no effect.
void PowerLayer::releaseRole()
{
    if (engine::Node* role = _role.get()) {
        if (auto* armature = dynamic_cast<engine::Armature*>(role); armature != nullptr && armature->canDispose()) {
            armature->dispose();
        }
        role->removeFromParent();
    }
    _role = {};
    if (_roleLoaded) {
        engine::ArmatureFactory::shared().removeData(kRoleData);
        _roleLoaded = false;
    }
}

void PowerLayer::updateData()
{
    const ActorModel* account = accountOf(_context);
    if (account == nullptr) {
        return;
    }
    const std::int64_t buyTimes = account->getBuyPowerTimes().value_or(0);
    UIUTIL::setText(find("/1/bt/leftDescText"),
            Language::text(Language::chinese, "str_getpower_canbuy_lefttimes") + std::to_string(buyTimes));
    UIUTIL::setText(find("/2/bt/desc"), Language::text(Language::chinese, "str_getpower_canvideo_lefttimes") +
                                    std::to_string(account->getLookVideoTimes().value_or(0)));

    engine::Node* clock = find("/2/clockNode");
    engine::Node* video = find("/2/bt");
    // The next view's time gives three cases. At 0 the clock is hidden and the video button
    // disabled. With next = 1000 and now = 940 the clock shows 01:00 and the button stays
    // disabled; from now = 1000 on the clock is hidden and the button enabled.
    const std::int64_t next = account->getLastVideoTime().value_or(0);
    // The account came through _context.plaza, so that pointer is set here. Without a clock
    // function now is 0, and a positive next counts as still ahead.
    const std::int64_t now = _context.plaza->getClock() ? _context.plaza->getClock()() : 0;
    bool clockShown = false;
    bool videoOn = false;
    if (next != 0 && now < next) {
        clockShown = true;
        UIUTIL::setText(find("/2/clockNode/n/txt"), minutesAndSeconds(next - now));
    } else if (next != 0) {
        videoOn = true;
    }
    if (clock != nullptr) {
        clock->setVisible(clockShown);
    }
    setEnabled(video, videoOn);
    setEnabled(find("/1/bt"), buyTimes > 0);
}

void PowerLayer::onBuy()
{
    PlazaActorMgr* actor = _context.plaza != nullptr ? _context.plaza->getPlazaActorMgr() : nullptr;
    if (ActorProxy* proxy = actor != nullptr ? actor->getProxy() : nullptr) {
        proxy->buyPower();
    }
}

void PowerLayer::onClose()
{
    // Later taps during the exit animation are ignored. The flag is not reset, so a closing screen
    // can't be taken back into use.
    if (_closing) {
        return;
    }
    _closing = true;
    std::unique_ptr<engine::Timeline> out = engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::getpower_layer);
    // Without an exit animation the screen goes at once. Removal may destroy this object, so
    // nothing may touch a member after it.
    if (out == nullptr || !out->hasAnimation("out")) {
        removeFromParent();
        return;
    }
    // Ownership moves into runAction below, so a plain pointer is kept for play. The callback
    // checks a NodeRef, since the screen may be removed before the last frame.
    engine::Timeline* played = out.get();
    engine::NodeRef<engine::Node> self(this);
    played->setLastFrameCallFunc([self] {
        if (engine::Node* node = self.get()) {
            node->removeFromParent();
        }
    });
    // The opening timeline is stopped so that two timelines don't move the same nodes.
    if (_timeline != nullptr) {
        _timeline->pause();
    }
    _layout->runAction(std::move(out));
    played->play("out", false);
}
