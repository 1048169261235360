/*
 * Connects the battle to the guide by answering its questions about the stage and due steps and by
 * building the guide's root node. The root gets a set of callbacks that look up the game, gate,
 * map and network proxy at the moment they run, so a missing object turns the call into a no-op or
 * a null result. A root from makeStageRoot does nothing here until startStageGuide is called with
 * it.
 */
#include "app/UI/NoviceGuide/NoviceBattleGuide.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/GameNetProxy.h"
#include "app/GameManager/Gate/Gate.h"
#include "app/GameManager/Map/Map.h"
#include "app/GameManager/Map/MapMgr.h"
#include "app/NoviceGuideMgr/NoviceGuideMgr.h"
#include "app/UI/Game/Hud/UILayer.h"
#include "app/UI/Game/Map/MapNode.h"
#include "app/UI/NoviceGuide/NoviceMainNode.h"

// Leaves the root services empty, so a root built from this object gets null events and audio, and
// its battle callbacks do nothing.
NoviceBattleGuide::NoviceBattleGuide(std::function<NoviceGuideMgr*()> manager, std::function<bool()> enabled)
    : NoviceBattleGuide(std::move(manager), std::move(enabled), RootServices{})
{
}

NoviceBattleGuide::NoviceBattleGuide(std::function<NoviceGuideMgr*()> manager, std::function<bool()> enabled,
                                     RootServices root)
    : _manager(std::move(manager)), _enabled(std::move(enabled)), _root(std::move(root))
{
}

bool NoviceBattleGuide::isGuideStage(std::int64_t mainID) const
{
    const NoviceGuideMgr* guide = _manager ? _manager() : nullptr;
    // The null test must stay ahead of getStageId, since the manager may not exist yet.
    return _enabled && _enabled() && guide != nullptr && mainID == guide->getStageId();
}

std::unique_ptr<engine::Node> NoviceBattleGuide::makeStageRoot()
{
    auto main = std::make_unique<NoviceMainNode>();
    const std::function<GameMgr*()> game = _root.game ? _root.game : [] { return static_cast<GameMgr*>(nullptr); };
    const std::function<NoviceGuideMgr*()> manager = _manager;
    AudioMgr* audio = _root.audio;
    engine::NodeRef<NoviceMainNode> self(main.get());
    NoviceMainNode::Services services;
    services.events = _root.events;
    services.manager = manager;
    services.layer.events = _root.events;
    services.layer.pauseGame = [game] {
        if (GameMgr* g = game()) {
            g->pauseGameWithoutPop();
        }
    };
    services.layer.resumeGame = [game] {
        if (GameMgr* g = game()) {
            g->resumeGameWithoutPop();
        }
    };
    services.layer.setWaves = [game](bool pause) {
        Gate* gate = game() != nullptr ? game()->getCurGate() : nullptr;
        if (gate != nullptr) {
            pause ? gate->pauseMonstorWare() : gate->resumeMonstorWare();
        }
    };
    services.layer.skipStage = [game] {
        if (GameNetProxy* proxy = game() != nullptr ? game()->getNetProxy() : nullptr) {
            proxy->skillGuideStage();
        }
    };
    services.layer.mapNode = [game]() -> engine::Node* {
        MapMgr* maps = game() != nullptr ? game()->getMapMgr() : nullptr;
        Map* map = maps != nullptr ? maps->getCurMap() : nullptr;
        return map != nullptr ? map->getMapNode() : nullptr;
    };
    services.layer.useAudio(audio);
    // The HUD the root is added to answers its anchors.
    services.hudPos = [self](int anchor) {
        const NoviceMainNode* root = self.get();
        // The parent is read on each call because the root has none while it is being built. Until
        // it hangs directly under a UILayer, every anchor gives a default Vec2.
        const auto* layer = root != nullptr ? dynamic_cast<const UILayer*>(root->getParent()) : nullptr;
        return layer != nullptr ? layer->getUIPos(anchor) : engine::Vec2{};
    };
    main->setServices(std::move(services));
    return main;
}

void NoviceBattleGuide::startStageGuide(engine::Node& root)
{
    // A node of another type is ignored.
    if (auto* main = dynamic_cast<NoviceMainNode*>(&root)) {
        main->startStageNovice();
    }
}

bool NoviceBattleGuide::isStepDue(int k) const
{
    const NoviceGuideMgr* guide = _manager ? _manager() : nullptr;
    // Without a manager no step is due.
    return guide != nullptr && guide->getStartIndex(k);
}
