#pragma once

#include "app/GameManager/BattleContext.h"
#include "app/GameManager/IBattleGuide.h"
#include "app/GameManager/IBattleScenes.h"
#include "app/PopMgr/PopMgr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AudioMgr;
class BulletMgr;
class ConfigMgr;
class DoorMgr;
class DropMgr;
class EffectMgr;
class EventMgr;
class GameDataModel;
class GameNetProxy;
class Gate;
class GateMgr;
class IGameMgr;
class MapMgr;
class MonstorCacheProxy;
class MonstorMgr;
class ProtoMsgUtil;
class RoleMgr;
class SettlementMgr;
class SkillMgr;
class SocketProxy;
class StarRuleMgr;
class WeaponMgr;

// The manager of a battle from its first gate to its settlement. It owns the battle's
// thirteen managers (made in a fixed order, destroyed in reverse), the stage data model and
// the battle message proxy; turns every enter-stage reply into a pending gate that starts at
// the battle scene's next pre-update; reports finished waves; places the exit doors; routes
// the hero's death and the settlement; and passes the frame phases to its managers while the
// battle scene is current.
class GameMgr {
public:
    // What the battle reaches of the rest of the client; all borrowed and outliving the
    // battle manager. Without a connection and codec facade there are no message proxies.
    struct Services {
        EventMgr& eventMgr;
        const ConfigMgr& configMgr;
        // The scene new pop-ups of the battle join.
        PopMgr::ParentProvider popParent{};
        SocketProxy* socket = nullptr;
        ProtoMsgUtil* proto = nullptr;
        IBattleScenes* sceneMgr = nullptr;
        // Logs in again (the login proxy); nothing without one.
        std::function<void()> reLogin{};
        // Plays the gates' music; the pause pop-up's volumes.
        AudioMgr* audioMgr = nullptr;
        // Asks the lobby to take the player back (the pause and settlement pop-ups); false when
        // the request did not go out, so a later tap may ask again.
        std::function<bool()> reqGotoPlaza{};
        // The lobby's sub-stage count of a chapter, none without a chapter record.
        std::function<std::optional<std::int64_t>(std::int64_t mainID)> subStageNumOf{};
        // The guide stage's main id, none when there is no guide.
        std::function<std::optional<std::int64_t>()> guideStageId{};
        // The guide's hooks for the HUD; none: IBattleGuide::none().
        IBattleGuide* guide = nullptr;
    };

    // A gate record: main stage id, sub-stage id, map index (none: the gate picks one).
    struct GateData {
        std::int64_t rootID = 0;
        std::int64_t ID = 0;
        std::optional<int> mapIndex;
    };

    explicit GameMgr(Services services);
    ~GameMgr();
    GameMgr(const GameMgr&) = delete;
    GameMgr& operator=(const GameMgr&) = delete;

    // Makes the managers in their order, then the model and the message proxy, and registers
    // the battle's event handlers. A second call changes nothing.
    void init();

    const Services& getServices() const { return _services; }
    BattleContext& getContext() { return _context; }
    BattleProgress& getProgress() { return _context.getProgress(); }

    PopMgr* getPopMgr() const { return _popMgr; }
    MapMgr* getMapMgr() const { return _mapMgr; }
    RoleMgr* getRoleMgr() const { return _roleMgr; }
    MonstorMgr* getMonstorMgr() const { return _monstorMgr; }
    DropMgr* getDropMgr() const { return _dropMgr; }
    WeaponMgr* getWeaponMgr() const { return _weaponMgr; }
    SkillMgr* getSkillMgr() const { return _skillMgr; }
    BulletMgr* getBulletMgr() const { return _bulletMgr; }
    EffectMgr* getEffectMgr() const { return _effectMgr; }
    GateMgr* getGateMgr() const { return _gateMgr; }
    DoorMgr* getDoorMgr() const { return _doorMgr; }
    SettlementMgr* getSettleMgr() const { return _settleMgr; }
    StarRuleMgr* getStarRuleMgr() const { return _ruleMgr; }
    GameDataModel* getDataModel() const { return _dataModel.get(); }
    GameNetProxy* getNetProxy() const { return _netProxy.get(); }
    // The wave caches of the gate to come (the monster manager's).
    MonstorCacheProxy* getMonstorCacheProxy() const;
    // The gate manager's current gate, or nullptr.
    Gate* getCurGate() const;
    // The managers by key, in creation order.
    const std::vector<std::pair<std::string, IGameMgr*>>& getMgrList() const { return _mgrOrder; }

    bool isInGameScene() const;

    // Stores the gate to start; the battle scene starts it at its next pre-update.
    void startGateByID(std::int64_t mainID, std::int64_t subID, std::int64_t nextSubID, std::int64_t specialSubID,
                       std::optional<int> mapIndex);
    bool canStartGate() const { return _gateData.has_value(); }
    // Builds a pending gate and has the hero born in it, then starts every manager.
    void startGame();
    bool hasNextGate() const { return _nextGateData && _nextGateData->ID != 0; }
    bool hasSpecialGate() const { return _nextSpecialGateData && _nextSpecialGateData->ID != 0; }
    // Kind 1 the next gate, 2 the special gate: the curtain closes, then the request goes.
    void nextGate(int kind);
    void gotoNextGate();
    // The sub-stage id a door asked for and no enter-stage reply has answered yet.
    std::optional<std::int64_t> isEnterNextGate() const { return _enterNextGateData; }
    void addStarRules(const std::vector<std::int64_t>& ids);

    void onPreUpdate(double dt);
    void onUpdate(double dt);
    void onLateUpdate(double dt);

    // Every manager but the pop-up manager, so the pop-up that paused the battle runs on.
    void pauseGameWithoutPop();
    void resumeGameWithoutPop();
    void pauseGame();
    void resumeGame();
    void initGame();
    void resetGame();
    void stopGame();
    // Every manager exits, then the message proxy.
    void exitGame();

    const std::optional<GateData>& getGateData() const { return _gateData; }
    const std::optional<GateData>& getGateDataTmp() const { return _gateDataTmp; }
    const std::vector<std::int64_t>& getFinishWaveTaskList() const { return _finishWaveTaskList; }
    std::int64_t getWaveNums() const { return _waveNums; }
    bool isLastGate() const { return _isLastGate; }
    std::int64_t getCurGateIndex() const { return _curGateIndex; }
    bool isGuideStage() const;

private:
    class NetContext;

    template <typename T>
    T* addMgr(const char* key, std::unique_ptr<T> mgr);
    void registerEvents();
    void unregisterEvents();
    void onFinishWaveIndex(std::int64_t index);
    void onEnterStage();
    void onHeroBorn();
    void onPreEndSubStage();
    void onHeroDead();
    void onShowSettle();
    void placeDoors();
    void sendEnterStage(std::int64_t stageID);
    template <typename F>
    void forEachMgr(F&& call, bool withPop = true);

    Services _services;
    BattleContext _context;
    // Creation order; destroyed in reverse.
    std::vector<std::pair<std::string, std::unique_ptr<IGameMgr>>> _mgrDict;
    std::vector<std::pair<std::string, IGameMgr*>> _mgrOrder;
    PopMgr* _popMgr = nullptr;
    MapMgr* _mapMgr = nullptr;
    RoleMgr* _roleMgr = nullptr;
    MonstorMgr* _monstorMgr = nullptr;
    DropMgr* _dropMgr = nullptr;
    WeaponMgr* _weaponMgr = nullptr;
    SkillMgr* _skillMgr = nullptr;
    BulletMgr* _bulletMgr = nullptr;
    EffectMgr* _effectMgr = nullptr;
    GateMgr* _gateMgr = nullptr;
    DoorMgr* _doorMgr = nullptr;
    SettlementMgr* _settleMgr = nullptr;
    StarRuleMgr* _ruleMgr = nullptr;
    std::unique_ptr<GameDataModel> _dataModel;
    std::unique_ptr<NetContext> _netContext;
    std::unique_ptr<GameNetProxy> _netProxy;

    std::optional<GateData> _gateData;
    std::optional<GateData> _gateDataTmp;
    std::optional<GateData> _nextGateData;
    std::optional<GateData> _nextSpecialGateData;
    std::optional<std::int64_t> _enterNextGateData;
    std::vector<std::int64_t> _finishWaveTaskList;
    std::int64_t _waveNums = 0;
    bool _isLastGate = false;
    std::int64_t _curGateIndex = 0;
    bool _registered = false;
};
