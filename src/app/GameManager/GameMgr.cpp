#include "app/GameManager/GameMgr.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/GameManager/GameCacheData/MonstorCacheProxy.h"
#include "app/GameManager/GameDataModel.h"
#include "app/GameManager/GameNetProxy.h"
#include "app/GlobalMgr.h"
#include "app/LoginManager/LoginProxy.h"
#include "app/NetMgr/NetMgr.h"
#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"
#include "app/UI/SceneMgr.h"

// What the message proxy asks of the battle. The gate, the star rules, the drops and the hero
// come with the battle core; until then there is no progress to report.
class GameMgr::NetContext final : public GameNetProxy::Context {
public:
    explicit NetContext(GameMgr& owner) : _owner(owner) {}

    bool isInGameScene() const override
    {
        return _owner._services.sceneMgr != nullptr && _owner._services.sceneMgr->isInGameScene();
    }
    void reLogin() override
    {
        if (_owner._services.loginProxy != nullptr) {
            _owner._services.loginProxy->reLogin();
        }
    }
    const ServerInfo* getAddrInfo() const override
    {
        return _owner._services.configMgr != nullptr ? _owner._services.configMgr->getAddrInfo() : nullptr;
    }
    std::array<bool, 3> getFinishedStars() const override { return {false, false, false}; }
    std::vector<GameDataModel::PickItem> getCollectedItems() const override { return {}; }
    std::vector<std::int64_t> getFinishedWaves() const override { return {}; }
    bool isHeroDead() const override { return false; }
    void sendDeadReq() override {}
    std::optional<std::int64_t> isEnterNextGate() const override { return _owner.isEnterNextGate(); }

private:
    GameMgr& _owner;
};

GameMgr::GameMgr(PopMgr::ParentProvider popParent) : _popMgr(std::make_unique<PopMgr>(std::move(popParent))) {}

GameMgr::~GameMgr() = default;

void GameMgr::init()
{
    Services services;
    if (GlobalMgr* registry = GlobalMgr::getInstance()) {
        if (NetMgr* net = registry->getNetMgr()) {
            services.socket = &net->getSocketProxy();
            services.proto = &ProtoAllMsgUtil::global();
        }
        services.eventMgr = registry->getEventMgr();
        services.configMgr = registry->getConfigMgr();
        services.sceneMgr = registry->getSceneMgr();
        services.loginProxy = registry->getLoginProxy();
    }
    init(services);
}

void GameMgr::init(const Services& services)
{
    // Once only: the connection keeps the proxy at its event position for good.
    if (_dataModel) {
        return;
    }
    _services = services;
    _monstorCacheProxy = std::make_unique<MonstorCacheProxy>();
    _dataModel = std::make_unique<GameDataModel>(services.configMgr, _monstorCacheProxy.get());
    if (services.socket != nullptr && services.proto != nullptr && services.eventMgr != nullptr) {
        _netContext = std::make_unique<NetContext>(*this);
        _netProxy = std::make_unique<GameNetProxy>(*_dataModel, *services.socket, *services.proto,
                                                   *services.eventMgr, *_netContext);
    }
}

void GameMgr::startGateByID(int, int, int, int, int) { _gatePending = true; }

void GameMgr::startGame()
{
    _gatePending = false;
    ++_starts;
    _popMgr->start();
}

void GameMgr::exitGame()
{
    ++_exits;
    _popMgr->exit();
    if (_netProxy) {
        _netProxy->exit();
    }
}
