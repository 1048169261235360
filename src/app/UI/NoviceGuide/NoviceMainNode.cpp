/*
 * Turns events from the battle and the lobby into guide steps. registerEvents() ties each event to
 * a handler, which calls stageIndexGuide() for the battle overlay or startEquipGuide() for the
 * lobby overlay, in some cases after a delay. The step list comes from the injected function if
 * one is set, otherwise from the manager, and goes to the overlay to be played. Battle steps and
 * lobby lists are numbered separately. startStageNovice() or startEquipNovice() has to create the
 * overlay first, because without it the step calls return without effect.
 */
#include "app/UI/NoviceGuide/NoviceMainNode.h"

#include "app/Common/UIUTIL.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/NoviceGuideMgr/NoviceGuideMgr.h"
#include "app/UI/NoviceGuide/PlazaGuideLayer.h"
#include "engine/render/Sprite.h"

#include <string_view>
#include <utility>

namespace {

namespace NG = MyEvent::NOVICE_GUIDE;
namespace HE = MyEvent::HALL_EQUIP_EVENT;

// The HUD anchors the opening tour's stand-in pictures stand on.
constexpr int kTimedBuffAnchor = 3;
constexpr int kPickedSkillAnchor = 11;
// The lobby's completion kinds.
constexpr std::int64_t kEquipGuide = 1;
constexpr std::int64_t kBoxGuide = 2;

std::string guideImage(const std::string& name) { return DEFINE::fillFormat(DEFINE::res::noviceguide::main, name); }

// Every event the root listens to, in the order it registers them.
constexpr std::string_view kEvents[] = {
    NG::CLOSE_GUIDE,   NG::GAME_START,   NG::BORN_MONSTOR,  NG::FIRE_BULLET,    NG::DROP_SKILL,
    NG::CANCLE_PAUSE,  NG::EXCHANGE_BTN, NG::PICK_UP_ITEM,  NG::DOOR_INFO,      NG::START_STTLE,
    NG::ENTER_DOOR,    NG::NO_MONSTOR,   NG::OPEN_BOX,      NG::PUSH_BTN,       NG::LOAD_EQUIP,
    NG::OPEN_WEAPON,   NG::WEAR_WEAPON,  HE::EQUIP_LAYER_CLOSE, NG::OPEN_COMPOSE, NG::CLICK_MERGE,
    NG::CLOSE_COMPOSE, HE::CLOSR_COMPOSE_NODE, NG::OPEN_SHOP, NG::BUY_BOX,       NG::CLOSE_BOX,
    NG::ENDGUIDE,      NG::CLOSE_EQUIP,
};

} // namespace

NoviceMainNode::NoviceMainNode() : engine::Node("NoviceMainNode") {}

NoviceMainNode::NoviceMainNode(Services services) : engine::Node("NoviceMainNode"), _services(std::move(services)) {}

NoviceMainNode::~NoviceMainNode() { unregisterEvents(); }

// The reference is held as the base type, so the lobby type is recovered by a cast; the result is
// null while there is no lobby overlay.
PlazaGuideLayer* NoviceMainNode::getEquipLayer() const { return dynamic_cast<PlazaGuideLayer*>(equipLayer.get()); }

void NoviceMainNode::onEnter()
{
    engine::Node::onEnter();
    registerEvents();
    // The lobby guide that is due starts as the root comes in.
    if (equipLayer.get() != nullptr) {
        // List 1 opens the equipment guide and list 10 the box guide. When both are due, equipment
        // wins. This needs startEquipNovice() to have run before the root enters.
        if (_services.isEquipGuideDue && _services.isEquipGuideDue()) {
            startEquipGuide(1);
        } else if (_services.isBoxGuideDue && _services.isBoxGuideDue()) {
            startEquipGuide(10);
        }
    }
}

void NoviceMainNode::onExit()
{
    unregisterEvents();
    engine::Node::onExit();
}

void NoviceMainNode::startEquipNovice()
{
    _started = Guide::equip;
    // A second call keeps the overlay that is already there and its progress.
    if (equipLayer.get() == nullptr) {
        auto layer = std::make_unique<PlazaGuideLayer>(_services.layer);
        layer->setCameraMask(getCameraMask(), true);
        equipLayer = addChild(std::move(layer), 0, std::string("equipLayer"));
    }
}

// An injected source wins outright. With neither a source nor a manager the list is empty.
GuideStepList NoviceMainNode::battleListOf(int k)
{
    if (_services.battleList) {
        return _services.battleList(k);
    }
    NoviceGuideMgr* mgr = _services.manager ? _services.manager() : nullptr;
    return mgr != nullptr ? mgr->getIndexData(k) : GuideStepList{};
}

void NoviceMainNode::startStageNovice()
{
    _started = Guide::stage;
    if (stageLayer.get() == nullptr) {
        GuideLayer::Services services = _services.layer;
        // Fills in the opening list on a local copy of the services, and only when the caller gave
        // none. The lambda may hold this because the overlay is a child of the root.
        if (!services.openingList) {
            services.openingList = [this] { return battleListOf(1); };
        }
        auto layer = std::make_unique<GuideLayer>(std::move(services));
        layer->setCameraMask(getCameraMask(), true);
        stageLayer = addChild(std::move(layer), 0, std::string("stageLayer"));
    }
    // Stands outside the branch, so it covers a newly added overlay and is applied again on later
    // calls.
    UIUTIL::setGlobalZOrder(this, static_cast<float>(DEFINE::renderOder::NOVICEGUIDE));
}

// Without a manager no step is due, so the handlers that ask here do nothing.
bool NoviceMainNode::isDue(int k) const
{
    const NoviceGuideMgr* mgr = _services.manager ? _services.manager() : nullptr;
    return mgr != nullptr && mgr->getStartIndex(k);
}

void NoviceMainNode::setFlag(int k)
{
    if (NoviceGuideMgr* mgr = _services.manager ? _services.manager() : nullptr) {
        mgr->setIndexData(k, 1);
    }
}

void NoviceMainNode::pauseWaves()
{
    if (_services.layer.setWaves) {
        _services.layer.setWaves(true);
    }
}

// A delay of zero or less runs the action before this returns. Otherwise the action runs later,
// when the overlay or the flags may have changed, which is why stageIndexGuide() looks both up
// again itself.
void NoviceMainNode::later(double seconds, const std::string& key, std::function<void()> action)
{
    if (seconds <= 0.0) {
        action();
        return;
    }
    scheduleOnce([action = std::move(action)](double) { action(); }, seconds, key);
}

// Must run before setFlag(1), as the GAME_START handler does, because it still asks whether step 1
// is due.
void NoviceMainNode::stageStartGuide()
{
    GuideLayer* layer = stageLayer.get();
    if (layer == nullptr || !isDue(1)) {
        return;
    }
    layer->startGuide();
    initTempUI();
}

void NoviceMainNode::stageIndexGuide(int k)
{
    NoviceGuideMgr* mgr = _services.manager ? _services.manager() : nullptr;
    GuideLayer* layer = stageLayer.get();
    if (mgr == nullptr || layer == nullptr) {
        return;
    }
    // Nothing of the battle guide comes back after the settlement.
    if (k < kSettleStep && mgr->getNoviceIndex(kSettleStep)) {
        return;
    }
    // Step 16 skips the due check because the START_STTLE handler has already written its flag by
    // the time the step runs.
    if (k != kSettleStep && !mgr->getStartIndex(k)) {
        return;
    }
    layer->guideIndex(battleListOf(k));
    // Written after the list is handed over, and whatever the list held, so an empty list also
    // uses up the step.
    mgr->setIndexData(k, 1);
}

// Unlike the battle steps, this neither checks whether the list is due nor writes a flag, so a
// repeated event starts the list again.
void NoviceMainNode::startEquipGuide(int k)
{
    NoviceGuideMgr* mgr = _services.manager ? _services.manager() : nullptr;
    GuideLayer* layer = equipLayer.get();
    if (layer == nullptr) {
        return;
    }
    std::optional<GuideStepList> list;
    if (_services.lobbyList) {
        list = _services.lobbyList(k);
    } else if (mgr != nullptr) {
        list = mgr->getEquipData(k);
    }
    // No list at all leaves the overlay as it is, which differs from handing it an empty one. If
    // the injected source returns nothing, the manager is not asked.
    if (list) {
        layer->guideIndex(std::move(*list));
    }
}

// The battle overlay takes precedence; the lobby one is reached only when there is no battle
// overlay, and then emptyField has no effect.
void NoviceMainNode::removeStageGuideLayerCurNode(bool emptyField)
{
    if (GuideLayer* layer = stageLayer.get()) {
        layer->removeCurNode(emptyField);
    } else if (GuideLayer* lobby = equipLayer.get()) {
        lobby->removeCurNode();
    }
}

void NoviceMainNode::nextStepByPushBtn()
{
    if (GuideLayer* layer = stageLayer.get()) {
        layer->nextStepByPushBtn();
    }
}

void NoviceMainNode::initTempUI()
{
    if (!_services.hudPos) {
        return;
    }
    // Clears an earlier pair, so a repeated call does not stack pictures.
    removeTempUI();
    const engine::Vec2 buff = _services.hudPos(kTimedBuffAnchor);
    std::unique_ptr<engine::Sprite> pass = engine::Sprite::create(guideImage("passive_301"));
    // The anchor is a screen point: with the anchor at x 500 the picture stands at screen x 400,
    // converted into the root's own space.
    pass->setPosition(convertToNodeSpace({buff.x - 100.0F, buff.y}));
    passTempUI = addChild(std::move(pass), -1, std::string("passTempUI"));
    const engine::Vec2 skill = _services.hudPos(kPickedSkillAnchor);
    std::unique_ptr<engine::Sprite> bg = engine::Sprite::create(guideImage("skill_bg"));
    bg->setPosition(convertToNodeSpace(skill));
    std::unique_ptr<engine::Sprite> icon = engine::Sprite::create(guideImage("skill_bg3"));
    const engine::Size bgSize = bg->getContentSize();
    // The icon becomes a child of the background, so its position is in the background's space: a
    // background of 80 by 80 puts it at (40, 40).
    icon->setPosition({bgSize.width / 2, bgSize.height / 2});
    bg->addChild(std::move(icon));
    skillTempUI = addChild(std::move(bg), -1, std::string("skillTempUI"));
    for (engine::Node* node : {passTempUI.get(), skillTempUI.get()}) {
        node->setCameraMask(getCameraMask(), true);
        UIUTIL::setGlobalZOrder(node, static_cast<float>(DEFINE::renderOder::NOVICEGUIDE));
    }
}

void NoviceMainNode::removeTempUI()
{
    for (engine::NodeRef<engine::Node>* ref : {&passTempUI, &skillTempUI}) {
        // A picture that is already gone is skipped, so this can be called at any time, including
        // before initTempUI().
        if (engine::Node* node = ref->get()) {
            node->removeFromParent();
        }
        *ref = nullptr;
    }
}

// The parent owns the root, so this may destroy it along with its overlays. Touch no member after
// calling it.
void NoviceMainNode::ExitLayer() { removeFromParent(); }

void NoviceMainNode::registerEvents()
{
    EventMgr* events = _services.events;
    // Without this check a second call would register the handlers twice and run each step twice
    // per event.
    if (events == nullptr || _listening) {
        return;
    }
    _listening = true;
    // Drops the event's arguments and registers under this, the same key unregisterEvents() uses.
    // An event added here must also go into kEvents, or its handler stays registered after the
    // root has left.
    auto on = [this, events](std::string_view id, std::function<void()> handler) {
        events->registerEventByID(
            id, [handler = std::move(handler)](const EventTarget&, const EventArgs&) { handler(); }, this);
    };
    // The battle's reports.
    on(NG::CLOSE_GUIDE, [this] { ExitLayer(); });
    on(NG::GAME_START, [this] {
        stageStartGuide();
        setFlag(1);
    });
    // One event serves six steps, and the first one due in this order wins, so a single report
    // starts at most one. With step 2 no longer due and step 5 due, step 5 starts 0.2 s later. The
    // flag is written when the delay ends, so until then the step still counts as due.
    on(NG::BORN_MONSTOR, [this] {
        if (isDue(2)) {
            removeTempUI();
            stageIndexGuide(2);
        } else if (isDue(5)) {
            later(0.2, "step5", [this] { stageIndexGuide(5); });
        } else if (isDue(8)) {
            later(0.5, "step8", [this] { stageIndexGuide(8); });
        } else if (isDue(10)) {
            stageIndexGuide(10);
        } else if (isDue(12)) {
            later(0.2, "step12", [this] { stageIndexGuide(12); });
        } else if (isDue(15)) {
            stageIndexGuide(15);
        }
    });
    on(NG::FIRE_BULLET, [this] {
        if (isDue(3)) {
            // Called at once and not inside the delay, unlike for steps 11 and 13, where it
            // follows the step.
            pauseWaves();
            later(0.2, "step3", [this] { stageIndexGuide(3); });
        }
    });
    on(NG::DROP_SKILL, [this] {
        if (isDue(4)) {
            later(0.5, "step4", [this] { stageIndexGuide(4); });
        } else if (isDue(6)) {
            stageIndexGuide(6);
            pauseWaves();
        } else if (isDue(11)) {
            later(0.5, "step11", [this] {
                stageIndexGuide(11);
                pauseWaves();
            });
        } else if (isDue(13)) {
            later(1.0, "step13", [this] {
                stageIndexGuide(13);
                pauseWaves();
            });
        }
    });
    on(NG::CANCLE_PAUSE, [this] {
        if (GuideLayer* layer = stageLayer.get()) {
            layer->CanclePause();
        }
    });
    // No due check is needed here, because stageIndexGuide() makes it.
    on(NG::EXCHANGE_BTN, [this] { stageIndexGuide(7); });
    on(NG::PICK_UP_ITEM, [this] {
        // The current node goes whether or not step 14 is due.
        removeStageGuideLayerCurNode(false);
        later(0.5, "step14", [this] { stageIndexGuide(14); });
    });
    on(NG::DOOR_INFO, [this] {
        if (isDue(9)) {
            later(0.5, "step9", [this] { stageIndexGuide(9); });
        }
    });
    on(NG::START_STTLE, [this] {
        removeStageGuideLayerCurNode(false);
        // Written at once and not after the wait, so during that second any step below 16 is
        // refused, including delayed ones still pending.
        setFlag(kSettleStep);
        later(1.0, "step16", [this] {
            if (GuideLayer* layer = stageLayer.get()) {
                layer->hideSkipBtn();
            }
            stageIndexGuide(kSettleStep);
        });
    });
    on(NG::ENTER_DOOR, [this] { removeStageGuideLayerCurNode(false); });
    on(NG::NO_MONSTOR, [this] { removeStageGuideLayerCurNode(true); });
    on(NG::OPEN_BOX, [this] { stageIndexGuide(17); });
    on(NG::PUSH_BTN, [this] { nextStepByPushBtn(); });
    // The lobby screens' reports.
    on(NG::LOAD_EQUIP, [this] {
        later(0.5, "equip2", [this] {
            startEquipGuide(2);
            // Reported after the delay, whether or not list 2 was found.
            if (_services.sendGuideComplete) {
                _services.sendGuideComplete(kEquipGuide);
            }
        });
    });
    on(NG::OPEN_WEAPON, [this] { later(0.5, "equip3", [this] { startEquipGuide(3); }); });
    on(NG::WEAR_WEAPON, [this] { startEquipGuide(4); });
    on(HE::EQUIP_LAYER_CLOSE, [this] { startEquipGuide(5); });
    on(NG::OPEN_COMPOSE, [this] { later(0.5, "equip6", [this] { startEquipGuide(6); }); });
    on(NG::CLICK_MERGE, [this] { startEquipGuide(7); });
    on(NG::CLOSE_COMPOSE, [this] { startEquipGuide(8); });
    on(HE::CLOSR_COMPOSE_NODE, [this] { startEquipGuide(9); });
    on(NG::OPEN_SHOP, [this] {
        startEquipGuide(11);
        if (_services.sendGuideComplete) {
            _services.sendGuideComplete(kBoxGuide);
        }
    });
    on(NG::BUY_BOX, [this] { startEquipGuide(12); });
    on(NG::CLOSE_BOX, [this] { startEquipGuide(13); });
    on(NG::ENDGUIDE, [this] { startEquipGuide(14); });
    // List 10 is also what onEnter() starts for the box guide, so closing the equipment screen
    // leads into that guide.
    on(NG::CLOSE_EQUIP, [this] { startEquipGuide(10); });
}

void NoviceMainNode::unregisterEvents()
{
    // Both onExit() and the destructor come here; the flag turns the second call into a no-op.
    if (!_listening || _services.events == nullptr) {
        return;
    }
    _listening = false;
    for (std::string_view id : kEvents) {
        _services.events->unregisterEventByID(id, this);
    }
}
