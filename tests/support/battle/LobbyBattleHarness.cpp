/*
 * Runs the battle harness on the client's own SceneMgr and PlazaMgr. The base harness receives a
 * factory that builds a LobbyFrontend, which makes both managers and forwards the frontend calls
 * to them. SceneMgr reaches the harness's managers through SceneContext, and PlazaMgr gets them as
 * services. Once the base is built, the constructor publishes raw pointers to the two managers for
 * the tests.
 */
#include "support/battle/LobbyBattleHarness.h"

#include "app/GameManager/GameNetProxy.h"
#include "app/PlazaManager/StageMgr.h"
#include "app/UI/Scences/GameScene.h"

namespace battle_harness {

namespace {

// The registry's side of the scenes.
class SceneContext : public ISceneContext {
public:
    // Stores the reference alone; the getters read the owner's fields at each call, so a manager
    // made later is still found.
    explicit SceneContext(BattleHarness& owner) : _owner(owner) {}
    EventMgr& getEventMgr() override { return _owner.events; }
    ConfigMgr* getConfigMgr() override { return _owner.config.get(); }
    AudioMgr* getAudioMgr() override { return _owner.audioMgr.get(); }
    // Defined below LobbyFrontend, since the cast in it needs the complete type.
    PlazaMgr* getPlazaMgr() override;
    GameMgr* getGameMgr() override { return _owner.gameMgr.get(); }
    void connectServer(const std::string&, int) override {}
    bool isNoviceGuideEnabled() const override { return false; }

private:
    BattleHarness& _owner;
};

// The client's scene manager and lobby manager, as the registry makes them.
class LobbyFrontend final : public BattleFrontend {
public:
    explicit LobbyFrontend(BattleHarness& owner) : context(owner)
    {
        sceneMgr = std::make_unique<SceneMgr>(owner.events, context);
        plazaMgr = std::make_unique<PlazaMgr>();
        // The socket, facade and config are taken here, so the harness must have made them before
        // it builds the frontend. The scene, the address and the battle manager are looked up when
        // their lambdas run.
        plazaMgr->init(PlazaMgr::Services{[this] { return sceneMgr->getCurScene(); }, owner.socket(), *owner.facade,
                                          owner.events, *sceneMgr, [&owner] { return owner.config->getAddrInfo(); },
                                          {}, {}, devicePlazaClock(), owner.config.get(), [&owner] {
                                              // The battle manager may not exist yet when this
                                              // hook runs. With resumeBattles set and a proxy
                                              // there, the reconnect request goes out before the
                                              // repeated requests.
                                              GameNetProxy* proxy = owner.gameMgr ? owner.gameMgr->getNetProxy() : nullptr;
                                              if (owner.options.resumeBattles && proxy != nullptr) {
                                                  proxy->requestReconnect();
                                                  proxy->reRequest();
                                              }
                                          }});
    }

    IBattleScenes& scenes() override { return *sceneMgr; }
    engine::Node* currentScene() const override { return sceneMgr->getCurScene(); }
    UILayer* hud() const override
    {
        BaseScene* scene = sceneMgr->getCurScene();
        return scene != nullptr ? scene->getUILayer() : nullptr;
    }
    void onPreUpdate(double dt) override { sceneMgr->onPreUpdate(dt); }
    void onUpdate(double dt) override { sceneMgr->onUpdate(dt); }
    void onLateUpdate(double dt) override { sceneMgr->onLateUpdate(dt); }
    void gotoLobby() override { sceneMgr->gotoPlazaScene(); }
    bool isInLobby() const override { return sceneMgr->isInPlazaScene(); }
    // The lobby's stage proxy asks for the lobby, as in the game.
    bool reqGotoPlaza() override
    {
        // Without a stage manager or proxy the answer is false, unlike BattleScenes, which grants
        // a request that has no callback.
        StageMgr* stages = plazaMgr->getStageMgr();
        StageProxy* proxy = stages != nullptr ? stages->getProxy() : nullptr;
        return proxy != nullptr && proxy->ReqGotoPlaza();
    }

    // Declared first, so it is destroyed last: sceneMgr was given a reference to it, and plazaMgr
    // one to sceneMgr.
    SceneContext context;
    std::unique_ptr<SceneMgr> sceneMgr;
    std::unique_ptr<PlazaMgr> plazaMgr;
};

PlazaMgr* SceneContext::getPlazaMgr()
{
    // Gives null while no frontend is set or when it is of another type.
    auto* lobby = dynamic_cast<LobbyFrontend*>(_owner.frontend.get());
    return lobby != nullptr ? lobby->plazaMgr.get() : nullptr;
}

} // namespace

LobbyBattleHarness::LobbyBattleHarness() : LobbyBattleHarness(Options{}) {}

LobbyBattleHarness::LobbyBattleHarness(Options chosen)
    : BattleHarness(std::move(chosen), [](BattleHarness& owner) { return std::make_unique<LobbyFrontend>(owner); })
{
    // Relies on the base constructor having set the frontend; a cast to a reference throws
    // std::bad_cast on another type instead of giving null.
    auto& lobby = dynamic_cast<LobbyFrontend&>(*frontend);
    sceneMgr = lobby.sceneMgr.get();
    plazaMgr = lobby.plazaMgr.get();
}

LobbyBattleHarness::~LobbyBattleHarness() = default;

} // namespace battle_harness
