/*
 * Drives a battle from the enter-stage reply to settlement through events and frame calls. A reply
 * lands in the data model, onEnterStage turns it into a pending gate, and startGame later builds
 * that gate and fires the hero's birth. Finished waves are counted at once but queued for the next
 * onPreUpdate, which reports them to the server, the gate and the progress record. The managers
 * share one battle context and are visited in creation order by every lifecycle and frame call.
 * init must run before any handler or frame call, because it creates the managers and the model
 * they use.
 */
#include "app/GameManager/GameMgr.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Door/DoorMgr.h"
#include "app/GameManager/GameCacheData/MonstorCacheProxy.h"
#include "app/GameManager/GameDataModel.h"
#include "app/GameManager/GameNetProxy.h"
#include "app/GameManager/Map/Map.h"
#include "app/GameManager/Map/MapMgr.h"
#include "app/GameManager/Settlement/SettlementMgr.h"
#include "app/GameManager/Settlement/SettlementNetProxy.h"
#include "app/GameManager/Drop/DropMgr.h"
#include "app/GameManager/Effect/EffectMgr.h"
#include "app/GameManager/Gate/Gate.h"
#include "app/GameManager/Gate/GateMgr.h"
#include "app/GameManager/Monstor/MonstorMgr.h"
#include "app/GameManager/Bullet/BulletMgr.h"
#include "app/GameManager/Gate/MyCamera.h"
#include "app/GameManager/Role/Role.h"
#include "app/GameManager/Role/RoleData.h"
#include "app/GameManager/Role/RoleSvrData.h"
#include "app/GameManager/Role/RoleMgr.h"
#include "app/GameManager/Skill/SkillMgr.h"
#include "app/GameManager/StarRuleMgr/StarRuleMgr.h"
#include "app/GameManager/Weapon/WeaponMgr.h"
#include "app/PopMgr/PopDefine.h"
#include "app/UI/Game/Pause/PauseGameNode.h"
#include "app/UI/Game/TransLayer.h"
#include "config/StartupConfig.h"
#include "engine/base/Log.h"

namespace {

// Rows of the client half of `init`: the start and settle countdowns in ms.
constexpr std::int64_t kBeginCountdownRow = 17;
constexpr std::int64_t kEndCountdownRow = 18;
// Used when a countdown row has no value, which gives 3.0 seconds.
constexpr std::int64_t kDefaultCountdownMs = 3000;

} // namespace

// What the message proxy asks of the battle: the scene, the login, the server entry and the
// progress record that the managers fill.
class GameMgr::NetContext final : public GameNetProxy::Context {
public:
    explicit NetContext(GameMgr& owner) : _owner(owner) {}

    // Each answer is read from the owner at the moment of the call, so the proxy sees the present
    // state of the battle and not a copy from its creation.
    bool isInGameScene() const override { return _owner.isInGameScene(); }
    void reLogin() override
    {
        if (_owner._services.reLogin) {
            _owner._services.reLogin();
        }
    }
    const ServerInfo* getAddrInfo() const override { return _owner._services.configMgr.getAddrInfo(); }
    std::array<bool, 3> getFinishedStars() const override { return _owner.getProgress().getFinishedStars(); }
    std::vector<GameDataModel::PickItem> getCollectedItems() const override
    {
        // The progress record has its own item type, so the entries are converted one by one into
        // the model's PickItem, in the same order.
        std::vector<GameDataModel::PickItem> items;
        for (const BattleProgress::Item& item : _owner.getProgress().getCollectedItems()) {
            items.push_back({item.id, item.num});
        }
        return items;
    }
    std::vector<std::int64_t> getFinishedWaves() const override { return _owner.getProgress().getFinishedWaves(); }
    bool isHeroDead() const override { return _owner.getProgress().isHeroDead(); }
    void sendDeadReq() override
    {
        // Two things may be absent: the settlement manager before init, and its net proxy. Either
        // way nothing is sent.
        if (SettlementNetProxy* proxy = _owner._settleMgr != nullptr ? _owner._settleMgr->getNetProxy() : nullptr) {
            proxy->sendDeadReq();
        }
    }
    std::optional<std::int64_t> isEnterNextGate() const override { return _owner.isEnterNextGate(); }

private:
    // The owner holds this object in _netContext, so the reference stays valid for the object's
    // whole life.
    GameMgr& _owner;
};

// _services is declared before _context in the class, so the context receives references taken
// from an already initialised member. No manager exists yet; they are made in init.
GameMgr::GameMgr(Services services)
    : _services(std::move(services)), _context(*this, _services.eventMgr, _services.configMgr)
{
}

GameMgr::~GameMgr()
{
    // Handlers go first, so no event can reach this object while its parts are being torn down.
    // The message proxy follows because it refers to the context and the model, and the model
    // precedes the managers because it borrows the monster manager's cache proxy.
    unregisterEvents();
    _netProxy.reset();
    _netContext.reset();
    _dataModel.reset();
    // Later managers may lean on earlier ones: the reverse of the creation order.
    _mgrOrder.clear();
    // Popping from the back fixes the order of destruction, which clearing the vector in one call
    // would not promise.
    while (!_mgrDict.empty()) {
        _mgrDict.pop_back();
    }
}

template <typename T>
T* GameMgr::addMgr(const char* key, std::unique_ptr<T> mgr)
{
    // The raw pointer is taken before ownership moves into _mgrDict. It stays valid while the
    // vectors grow, since only the owning pointer is relocated and not the manager. Both lists
    // receive the key in the same step, so their order is identical.
    T* raw = mgr.get();
    _mgrOrder.emplace_back(key, raw);
    _mgrDict.emplace_back(key, std::move(mgr));
    return raw;
}

void GameMgr::init()
{
    // A filled manager list marks init as done; a second run would otherwise replace the manager
    // pointers and register a second set of listeners.
    if (!_mgrDict.empty()) {
        return;
    }
    // The constructors register event listeners: this order is their registration order.
    _mapMgr = addMgr("mapMgr", std::make_unique<MapMgr>(_context));
    _roleMgr = addMgr("roleMgr", std::make_unique<RoleMgr>(_context));
    _monstorMgr = addMgr("monstorMgr", std::make_unique<MonstorMgr>(_context));
    _dropMgr = addMgr("dropMgr", std::make_unique<DropMgr>(_context));
    _weaponMgr = addMgr("weaponMgr", std::make_unique<WeaponMgr>(_context));
    _skillMgr = addMgr("skillMgr", std::make_unique<SkillMgr>(_context));
    _bulletMgr = addMgr("bulletMgr", std::make_unique<BulletMgr>(_context));
    _effectMgr = addMgr("effectMgr", std::make_unique<EffectMgr>(_context));
    _gateMgr = addMgr("gateMgr", std::make_unique<GateMgr>(_context));
    _doorMgr = addMgr("doorMgr", std::make_unique<DoorMgr>(_context));
    _popMgr = addMgr("popMgr", std::make_unique<PopMgr>(_services.popParent));
    _settleMgr = addMgr("settleMgr", std::make_unique<SettlementMgr>(_context));
    _ruleMgr = addMgr("ruleMgr", std::make_unique<StarRuleMgr>(_context));
    _settleMgr->init();

    // Built after the monster manager, since getMonstorCacheProxy answers null until that manager
    // exists and the model would then build no wave caches.
    _dataModel = std::make_unique<GameDataModel>(&_services.configMgr, getMonstorCacheProxy());
    // The message proxy needs both the socket and the codec. Without them _netProxy stays null,
    // and the code that sends tests for that.
    if (_services.socket != nullptr && _services.proto != nullptr) {
        _netContext = std::make_unique<NetContext>(*this);
        _netProxy = std::make_unique<GameNetProxy>(*_dataModel, *_services.socket, *_services.proto,
                                                   _services.eventMgr, *_netContext);
    }
    _gateData.reset();
    _gateDataTmp.reset();
    _nextGateData.reset();
    _nextSpecialGateData.reset();
    _enterNextGateData.reset();
    _finishWaveTaskList.clear();
    _waveNums = 0;
    _isLastGate = false;
    _curGateIndex = 0;
    // Comes last, so by the time a handler can be called the managers, the model and the gate
    // state are all in place.
    registerEvents();
}

MonstorCacheProxy* GameMgr::getMonstorCacheProxy() const
{
    return _monstorMgr != nullptr ? _monstorMgr->getMonstorCacheProxy() : nullptr;
}

Gate* GameMgr::getCurGate() const { return _gateMgr != nullptr ? _gateMgr->getCurGate() : nullptr; }

// Without a scene manager the answer is false. The frame phases then skip the managers, and each
// enter-stage reply is handled as the first gate of a battle.
bool GameMgr::isInGameScene() const { return _services.sceneMgr != nullptr && _services.sceneMgr->isInGameScene(); }

// False before init, without a guide callback, or when the callback names no stage; otherwise the
// model's main id must equal the guide's.
bool GameMgr::isGuideStage() const
{
    if (!_dataModel || !_services.guideStageId) {
        return false;
    }
    const std::optional<std::int64_t> guide = _services.guideStageId();
    return guide.has_value() && *guide == _dataModel->getMainID();
}

void GameMgr::registerEvents()
{
    if (_registered) {
        return;
    }
    _registered = true;
    EventMgr& events = _services.eventMgr;
    namespace E = MyEvent;
    // Passing this as the target ties each handler to this object, and unregisterEvents uses the
    // same pair of id and target to remove it.
    events.registerEventByID(
        E::GAME_STAGE::FINISH_WAVE_INDEX,
        [this](const EventTarget&, const EventArgs& args) {
            if (const std::optional<std::int64_t> index = args.opt<std::int64_t>(0)) {
                onFinishWaveIndex(*index);
            } else {
                engine::logError("GameMgr:onFinishWaveIndex no wave index");
            }
        },
        this);
    events.registerEventByID(E::GAME_STAGE::ENTER_STAGE, [this](const EventTarget&, const EventArgs&) { onEnterStage(); },
                             this);
    events.registerEventByID(
        E::GAME_STAGE::PRE_END_SUB_STAGE, [this](const EventTarget&, const EventArgs&) { onPreEndSubStage(); }, this);
    events.registerEventByID(
        E::GAME_STAGE::GOTO_NEXT_GATE, [this](const EventTarget&, const EventArgs&) { gotoNextGate(); }, this);
    events.registerEventByID(
        E::GAME_ROLE_NT_EVENT::RESURGENCE,
        [this](const EventTarget&, const EventArgs&) {
            if (Gate* gate = getCurGate()) {
                gate->heroResurgence();
            }
        },
        this);
    events.registerEventByID(E::GAME_ROLE_NT_EVENT::BORN, [this](const EventTarget&, const EventArgs&) { onHeroBorn(); },
                             this);
    events.registerEventByID(E::GAME_ROLE_NT_EVENT::DEAD, [this](const EventTarget&, const EventArgs&) { onHeroDead(); },
                             this);
    events.registerEventByID(
        E::GAME_SETTLE::SHOW_GAME_SETTLE, [this](const EventTarget&, const EventArgs&) { onShowSettle(); }, this);
}

void GameMgr::unregisterEvents()
{
    if (!_registered) {
        return;
    }
    _registered = false;
    namespace E = MyEvent;
    // This list has to match the ids in registerEvents. A handler missing here would stay
    // registered with a captured pointer to a destroyed manager.
    for (std::string_view id : {E::GAME_STAGE::FINISH_WAVE_INDEX, E::GAME_STAGE::ENTER_STAGE,
                                E::GAME_STAGE::PRE_END_SUB_STAGE, E::GAME_STAGE::GOTO_NEXT_GATE,
                                E::GAME_ROLE_NT_EVENT::RESURGENCE, E::GAME_ROLE_NT_EVENT::BORN,
                                E::GAME_ROLE_NT_EVENT::DEAD, E::GAME_SETTLE::SHOW_GAME_SETTLE}) {
        _services.eventMgr.unregisterEventByID(id, this);
    }
}

// The wave rule event goes out before the count is lowered, so the star rules hear of the last
// wave before they hear that the game is finished. On a last gate with 3 waves the count runs 2,
// 1, 0 and the third report fires RULE_GAME_FINISH; a fourth skips the count but is still queued.
void GameMgr::onFinishWaveIndex(std::int64_t index)
{
    EventMgr& events = _services.eventMgr;
    events.fireAllEventByIDWithoutTarget(MyEvent::GAME_STAR_EVENT::FINISH_RULE_MONSTOR_WAVE, {index});
    // A repeated report never drives the count below 0 or finishes the stage twice.
    if (_waveNums > 0) {
        --_waveNums;
        if (_waveNums == 0 && _isLastGate) {
            events.fireAllEventByIDWithoutTarget(MyEvent::GAME_STAR_EVENT::RULE_GAME_FINISH);
        }
    }
    _finishWaveTaskList.push_back(index);
}

void GameMgr::onEnterStage()
{
    const std::int64_t mainID = _dataModel->getMainID();
    const std::int64_t subID = _dataModel->getSubID();
    const std::int64_t nextID = _dataModel->getNextSubID();
    const std::int64_t specialID = _dataModel->getSpecialSubID();
    // Cleared before the ids are checked, so a reply that names no stage also ends the wait for
    // the gate a door asked for.
    _enterNextGateData.reset();
    const bool guide = isGuideStage();
    std::optional<int> mapIndex;
    if (guide) {
        // In the guide the gate's index selects the map. Other stages leave it empty, and the gate
        // picks one.
        mapIndex = static_cast<int>(_dataModel->getCurIndex());
    }
    if (mainID == 0 || subID == 0) {
        engine::logPrint("GameMgr:onEnterStage the reply names no stage; no gate");
        return;
    }
    // The scene tells a new battle from a further gate. Seeding, the pause layer, the settlement
    // layers and the star rules belong to the whole battle, so repeating them for later gates
    // would restart the random sequence and add the rules again.
    if (!isInGameScene()) {
        // The first gate of a stage: a new battle.
        _context.beginBattle(BattleContext::seedFor(StartupConfig::get().BATTLE_SEED, _dataModel->getCurGateToken(),
                                                    subID));
        if (_services.sceneMgr != nullptr) {
            _services.sceneMgr->gotoGameScene();
        }
        // The factory builds a new node on each call. Its callbacks look up the hero and the
        // collected drops when they are invoked, so the pop-up shows the values of that moment and
        // not those of registration.
        _popMgr->registerCustomPopLayer(PopDefine::GAME_PAUSE, [this](const EventValue&) -> std::unique_ptr<engine::Node> {
            return std::make_unique<PauseGameNode>(PauseGameNode::Context{
                .game = *this,
                .audio = _services.audioMgr,
                .heroSkills = [this] { return PauseGameNode::skillsOf(_roleMgr != nullptr ? _roleMgr->getCurRole() : nullptr); },
                .gatePicks =
                    [this] {
                        std::vector<GameDataModel::PickItem> picks;
                        for (const auto& [id, num] : _dropMgr->getCollectDict()) {
                            picks.push_back({id, num});
                        }
                        return picks;
                    },
                .reqGotoPlaza = _services.reqGotoPlaza});
        });
        _settleMgr->regLayer();
        addStarRules(_dataModel->getStarRules());
    }
    // Dead-monster count, doors and drops belong to the gate just left and are cleared before the
    // next one is stored.
    _monstorMgr->resetDeadMonstorNum();
    _doorMgr->recycleDoor();
    _dropMgr->clear();
    startGateByID(mainID, subID, nextID, specialID, mapIndex);

    const std::int64_t gateIndex = _dataModel->getCurIndex();
    std::optional<std::int64_t> subStageNum;
    if (_services.subStageNumOf) {
        subStageNum = _services.subStageNumOf(mainID);
    }
    // The lobby's count comes first. Without one, the guide shows a total of 2, and any other
    // stage sends no update, so the display is left as it was.
    if (subStageNum) {
        _services.eventMgr.fireEventByIDWithoutTarget(MyEvent::GAME_CTL_INFO_EVENT::UPDATE_STAGE_NUM,
                                                      {gateIndex, *subStageNum});
    } else if (guide) {
        _services.eventMgr.fireEventByIDWithoutTarget(MyEvent::GAME_CTL_INFO_EVENT::UPDATE_STAGE_NUM,
                                                      {gateIndex, std::int64_t{2}});
    }
    _curGateIndex = gateIndex;
    // startGame reads the wave count and the last-gate flag, so both are set here while the gate
    // is still pending. Only the next sub-stage id decides the flag; a special gate does not keep
    // a stage open.
    _waveNums = _dataModel->getWaveNums();
    _isLastGate = nextID == 0;
    _services.eventMgr.fireAllEventByIDWithoutTarget(MyEvent::GAME_STAR_EVENT::ADD_RULE_MONSTOR_WAVE,
                                                     {gateIndex, _waveNums});
}

void GameMgr::startGateByID(std::int64_t mainID, std::int64_t subID, std::int64_t nextSubID,
                            std::int64_t specialSubID, std::optional<int> mapIndex)
{
    // Three of the records share the main id and map index. An id of 0 is stored as well, and
    // hasNextGate and hasSpecialGate read it as no gate. startGame empties _gateData, while
    // _gateDataTmp keeps the running gate's id for the wave reports.
    _nextGateData = GateData{mainID, nextSubID, mapIndex};
    _nextSpecialGateData = GateData{mainID, specialSubID, mapIndex};
    _gateData = GateData{mainID, subID, mapIndex};
    _gateDataTmp = _gateData;
}

void GameMgr::startGame()
{
    if (_gateData) {
        const ConfigMgr& config = _services.configMgr;
        // Converts a table value in milliseconds to seconds: 2500 becomes 2.5, a missing value
        // 3.0, and a negative one is held at 0.
        const auto seconds = [&config](std::int64_t row) {
            const std::int64_t ms = config.getClientInt("init", row, "value").value_or(kDefaultCountdownMs);
            return static_cast<double>(ms < 0 ? 0 : ms) / 1000.0;
        };
        // Copied because the pending record is emptied below.
        const GateData gate = *_gateData;
        _gateMgr->startSynGate(gate.rootID, gate.ID, gate.mapIndex, seconds(kBeginCountdownRow),
                               seconds(kEndCountdownRow));
        getProgress().clearWaves();
        // Emptied before the birth event, so canStartGate is already false for anything that event
        // sets off and the same gate is not started twice.
        _gateData.reset();
        if (StartupConfig::get().OFFLINE_GAME == 1) {
            _dataModel->genRoleData();
        }
        // onHeroBorn answers this event. It uses the current gate and the model's hero record, so
        // the gate must be built and the offline record generated before it is fired.
        _services.eventMgr.fireEventByIDWithoutTarget(MyEvent::GAME_ROLE_NT_EVENT::BORN);
        // A last gate without waves is finished as soon as it starts.
        if (_isLastGate && _waveNums == 0) {
            _services.eventMgr.fireAllEventByIDWithoutTarget(MyEvent::GAME_STAR_EVENT::RULE_GAME_FINISH);
        }
    }
    // Runs even when no gate was pending, so a call without one still starts the managers.
    forEachMgr([](IGameMgr& mgr) { mgr.start(); });
    if (isGuideStage()) {
        _services.eventMgr.fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::GAME_START);
    }
}

// With CREATE_GPS other than 0, or without a hero record, no hero is made. The monster counter is
// still sent as 0 of the gate's total, or 0 of 0 without a gate.
void GameMgr::onHeroBorn()
{
    Gate* gate = getCurGate();
    if (StartupConfig::get().CREATE_GPS == 0) {
        const std::optional<GameDataModel::RoleSvrRecord>& record = _dataModel->getRoleData();
        if (!record) {
            engine::logPrint("GameMgr:onHeroBorn the stage has no hero record; no hero");
        } else if (Role* hero = _roleMgr->createRoleByData(
                       RoleData(_services.configMgr, RoleSvrData::fromRecord(_services.configMgr, *record)))) {
            hero->clear();
            if (gate != nullptr) {
                gate->heroBorn(hero);
            }
        }
    }
    const std::int64_t total = gate != nullptr ? gate->getTotalMonstorNum() : 0;
    _services.eventMgr.fireEventByIDWithoutTarget(MyEvent::GAME_CTL_INFO_EVENT::UPDATE_MONSTOR_NUM,
                                                  {std::int64_t{0}, total});
}

void GameMgr::onPreEndSubStage()
{
    // The next gate decides alone: a stage with only a special gate gets no doors here.
    if (hasNextGate()) {
        placeDoors();
    }
}

void GameMgr::placeDoors()
{
    Gate* gate = getCurGate();
    Map* map = _mapMgr->getCurMap();
    const int count = map != nullptr ? map->getNextMissionPosCount() : 0;
    if (gate == nullptr || count <= 0) {
        engine::logError("GameMgr:placeDoors the gate's map has no door slot; no door is placed");
        return;
    }
    // Slots count from 1. The draw is made even if a visible slot then replaces it, so the
    // camera's position does not change how many random numbers a battle uses.
    int slot = _context.getRandom().nextInt(1, count);
    // A slot the player can see is preferred.
    if (MyCamera* camera = gate->getCamera()) {
        for (int i = 1; i <= count; ++i) {
            const std::optional<engine::Vec2> position = map->getNextMissionPos(i);
            if (position && camera->isInCameraView(*position)) {
                slot = i;
                break;
            }
        }
    }
    gate->addDoor(_doorMgr->getDoor(DEFINE::door_color::blue), slot);
    // The red door takes the slot after the blue one and wraps round. With 3 slots, blue on 2 puts
    // red on 3, and blue on 3 puts red on 1.
    if (hasSpecialGate()) {
        gate->addDoor(_doorMgr->getDoor(DEFINE::door_color::red), slot % count + 1);
    }
}

void GameMgr::sendEnterStage(std::int64_t stageID)
{
    if (_netProxy) {
        _netProxy->sendEnterStageReq(stageID);
    } else {
        engine::logError("GameMgr:sendEnterStage no connection; the request for %lld is dropped",
                         static_cast<long long>(stageID));
    }
}

void GameMgr::nextGate(int kind)
{
    std::int64_t target = 0;
    if (kind == 1 && _nextGateData) {
        target = _nextGateData->ID;
    } else if (kind == 2 && _nextSpecialGateData) {
        target = _nextSpecialGateData->ID;
    }
    // The target is captured by value, so the request keeps the id chosen now even if the gate
    // records change while the curtain closes. The id is noted before sending, which lets the net
    // context still report the wanted gate if the request is dropped.
    TransLayer::Callback closed = [this, target] {
        _enterNextGateData = target;
        sendEnterStage(target);
    };
    _services.eventMgr.fireEventByIDWithoutTarget(MyEvent::GAME_TRANS::PLAY_CLOSE, {std::move(closed)});
}

void GameMgr::gotoNextGate()
{
    // Also guards the access below, since hasNextGate is true only when the record exists. Unlike
    // nextGate, this path leaves _enterNextGateData untouched.
    if (!hasNextGate()) {
        return;
    }
    const std::int64_t target = _nextGateData->ID;
    TransLayer::Callback closed = [this, target] { sendEnterStage(target); };
    _services.eventMgr.fireEventByIDWithoutTarget(MyEvent::GAME_TRANS::PLAY_CLOSE, {std::move(closed)});
}

void GameMgr::onHeroDead()
{
    if (Gate* gate = getCurGate()) {
        gate->heroDead();
    }
    // Set before the report is sent, so the death is on record for the net context whether or not
    // a proxy exists.
    getProgress().setHeroDead(true);
    if (SettlementNetProxy* proxy = _settleMgr->getNetProxy()) {
        proxy->sendDeadReq();
    } else {
        engine::logError("GameMgr:onHeroDead no connection; the death report is kept for the reconnect");
    }
}

void GameMgr::onShowSettle()
{
    _settleMgr->showSettleNode();
    if (isGuideStage()) {
        _services.eventMgr.fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::START_STTLE);
    }
}

void GameMgr::addStarRules(const std::vector<std::int64_t>& ids)
{
    // Positions count from 1 in list order and the ids are not filtered: ids 11, 12, 13 get
    // positions 1, 2, 3.
    int position = 1;
    for (std::int64_t id : ids) {
        _ruleMgr->addRule(id, position++);
    }
}

template <typename F>
void GameMgr::forEachMgr(F&& call, bool withPop)
{
    // Walks in creation order. The pop-up manager is recognised by its address, not by its key.
    for (const auto& [key, mgr] : _mgrOrder) {
        if (withPop || mgr != _popMgr) {
            call(*mgr);
        }
    }
}

void GameMgr::onPreUpdate(double dt)
{
    if (!isInGameScene()) {
        return;
    }
    if (!_finishWaveTaskList.empty()) {
        // _gateData is already empty once the gate runs, so the stage id comes from the lasting
        // copy.
        const std::int64_t stageID = _gateDataTmp ? _gateDataTmp->ID : 0;
        // The queue is moved out and emptied before the loop. A wave finished while these are
        // handled joins the new queue and waits for the next pre-update, and the loop never runs
        // over a list that is growing.
        const std::vector<std::int64_t> tasks = std::move(_finishWaveTaskList);
        _finishWaveTaskList.clear();
        for (std::int64_t index : tasks) {
            if (_netProxy) {
                _netProxy->sendWaveCompleteReq(stageID, index);
            }
            // Looked up again for each wave, so a gate that changes during the loop is not reached
            // through an old pointer.
            if (Gate* gate = getCurGate()) {
                gate->finishWave(index);
            }
            getProgress().finishWave(index);
        }
    }
    forEachMgr([dt](IGameMgr& mgr) {
        if (mgr.canUpdate()) {
            mgr.onPreUpdate(dt);
        }
    });
}

void GameMgr::onUpdate(double dt)
{
    if (!isInGameScene()) {
        return;
    }
    forEachMgr([dt](IGameMgr& mgr) {
        if (mgr.canUpdate()) {
            mgr.onUpdate(dt);
        }
    });
}

// Unlike the other two phases, this one does part of its work outside the battle scene: the object
// flush runs there too, so objects ended around a scene change are still freed.
void GameMgr::onLateUpdate(double dt)
{
    if (isInGameScene()) {
        forEachMgr([dt](IGameMgr& mgr) {
            if (mgr.canUpdate()) {
                mgr.onLateUpdate(dt);
            }
        });
    }
    // The end of the frame: objects ended during it are freed now.
    _context.getObjects().flush();
}

// Pair this with resumeGameWithoutPop. Resuming through resumeGame would also resume the pop-up
// manager, which was never paused here.
void GameMgr::pauseGameWithoutPop()
{
    forEachMgr([](IGameMgr& mgr) { mgr.pause(); }, false);
}

void GameMgr::resumeGameWithoutPop()
{
    forEachMgr([](IGameMgr& mgr) { mgr.resume(); }, false);
}

void GameMgr::pauseGame()
{
    forEachMgr([](IGameMgr& mgr) { mgr.pause(); });
}

void GameMgr::resumeGame()
{
    forEachMgr([](IGameMgr& mgr) { mgr.resume(); });
}

// Runs each manager's own init. GameMgr::init only constructs them and calls this step itself for
// the settlement manager alone.
void GameMgr::initGame()
{
    forEachMgr([](IGameMgr& mgr) { mgr.init(); });
}

// Touches the managers only. The gate records, the wave count and the queue of finished waves held
// by this class keep their values.
void GameMgr::resetGame()
{
    forEachMgr([](IGameMgr& mgr) { mgr.reset(); });
}

void GameMgr::stopGame()
{
    forEachMgr([](IGameMgr& mgr) { mgr.stop(); });
}

void GameMgr::exitGame()
{
    forEachMgr([](IGameMgr& mgr) { mgr.exit(); });
    if (_netProxy) {
        _netProxy->exit();
    }
}
