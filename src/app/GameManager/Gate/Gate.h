#pragma once

#include "app/EventMgr/EventArgs.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/Gate/GateConfigData.h"
#include "app/GameManager/Gate/MonstorWaveHost.h"
#include "app/GameManager/Gate/MonstorWaveMgr.h"
#include "app/GameManager/Gate/MyCamera.h"
#include "app/UI/Game/GateNode.h"
#include "app/GameManager/Bullet/BulletWorld.h"
#include "app/GameManager/IScript.h"
#include "app/GameManager/Monstor/MonstorWorld.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class Door;
class Map;
class MonstorCacheProxy;
class Role;

// The id a battle object is known by in battle events: its battle id once registered with
// the battle's objects, else its program-wide object id.
std::int64_t battleObjID(BattleContext& ctx, const IScript& object);

// The room being played: its map, camera, view root and wave scheduler, the start countdown
// before the first wave and the settle countdown before the settlement, and the one place
// through which hero, monsters, bullets, drops and doors are put on the map.
class Gate : public IScript, private MonstorWaveHost, public MonstorWorld, public BulletWorld, private IPathNetwork {
    KIND_CLASS(Gate)
public:
    enum STATE : int { SATRT = 1, PAUSE = 2, RESUME = 3, STOP = 4, NONE = 5 };

    // Picks and loads the map; isReady tells whether that worked.
    Gate(BattleContext& ctx, std::int64_t stageID, std::int64_t gateID, std::optional<int> mapIndex);
    ~Gate() override;

    // False when the gate has no map to play (an empty pool, an index beyond it, a map that
    // does not load): such a gate is not started.
    bool isReady() const { return _ready; }
    // The view root, for the battle scene to hold; the gate keeps it while nobody takes it.
    std::unique_ptr<engine::Node> takeNode() { return std::move(_ownedNode); }

    std::int64_t getStageID() const { return _configData.getStageID(); }
    std::int64_t getGateID() const { return _ID; }
    std::optional<int> getMapIndex() const { return _mapIndex; }
    const std::string& getMapPath() const { return _mapPath; }
    int getState() const { return _state; }
    void setWaitTime2Begin(double seconds) { _waitTime2Begin = seconds; }
    void setWaitTime2End(double seconds) { _waitTime2End = seconds; }
    double getWaitTime2Begin() const { return _waitTime2Begin; }
    double getWaitTime2End() const { return _waitTime2End; }
    bool canBornMonstor() const { return _canBornMonstor; }
    bool isSettling() const { return _beginSttle; }

    void addRole(Role* hero);
    void heroBorn(Role* hero);
    // The hero manager's current hero.
    Role* getRole() const;
    void heroDead() {}
    void heroResurgence() {}

    void addBullet(IScript& bullet, engine::Vec2 worldPos) override;
    void addDrop(IScript& drop, engine::Vec2 worldPos);
    void addDoor(Door* door, int slot);
    // (door object id, slot) in the order added.
    const std::vector<std::pair<std::int64_t, int>>& getDoors() const { return _doors; }
    void addEffect(IScript& effect, int localZOrder = 0);

    void addMonstorWave();
    std::int64_t getTotalMonstorNum() const override { return _monstorNum.value_or(0); }
    void finishWave(std::int64_t index) { _finishWaveList.push_back(index); }
    const std::vector<std::int64_t>& getFinishWaveList() const { return _finishWaveList; }
    void settle() { _beginSttle = true; }
    void pauseMonstorWare() { _monstorWaveMgr->setWaveStatus(false); }
    void resumeMonstorWare() { _monstorWaveMgr->setWaveStatus(true); }

    MyCamera* getCamera() const { return _camera.get(); }
    GateNode* getGateNode() const;
    MonstorWaveMgr* getMonstorWaveMgr() const { return _monstorWaveMgr.get(); }

    void start();
    void pause();
    void resume();
    void stop();
    void exit() override;
    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;

    // The battle as monsters and bullets see it: the current map, its physics world and path
    // network, the gate's camera and hero, effects through the effect manager, sounds through
    // the audio service.
    EventMgr& getEventMgr() override { return _ctx.getEventMgr(); }
    const ConfigMgr& getConfigMgr() const override { return _ctx.getConfigMgr(); }
    engine::Random& getRandom() override { return _ctx.getRandom(); }
    engine::PhysicsWorld* getPhysicsWorld() override;
    const IPathNetwork* getPathNetwork() const override;
    std::optional<PathMapPoint> getMapPoint(engine::Vec2 position) const override;
    std::optional<CameraRect> getCameraRect() const override;
    void playEffectOnce(std::optional<std::int64_t> effectId, engine::Vec2 position,
                        std::function<void()> onEnd) override;
    bool hasCurGate() const override { return true; }
    IActor* getHero() override;
    std::optional<engine::Size> getMapSize() const override;
    int getStageType() const override;
    void addMonstor(Monstor& monstor, std::optional<int> bornIndex, std::optional<engine::Vec2> point) override;
    std::vector<IActor*> getMonstorListByArea(const IActor::Area& area) override;
    IActor* getCurRole() override { return getHero(); }
    std::optional<float> getRoleDisWithPoint(engine::Vec2 point) override;
    void playEffectOn(IScript& target, std::int64_t effectId, std::optional<engine::Vec2> point,
                      float angle) override;
    void playEffectInMap(std::int64_t effectId, engine::Vec2 point, float angle) override;
    void playSound(const std::string& name) override;

private:
    bool chooseMap(std::optional<int> mapIndex);
    void playArrival();
    void endArrival();
    bool frameWorkAllowed() const { return _state != NONE && _state != STOP; }

    Map* curMap() const;
    // A one-shot effect of the effect manager under `parent`; onEnd runs when it has ended
    // (at once when it cannot play).
    void playEffect(std::int64_t effectId, engine::Node* parent, std::optional<engine::Vec2> at,
                    std::optional<float> rotation, std::function<void()> onEnd);

    // IPathNetwork over the map's path network
    std::optional<std::vector<engine::Vec2>> findPath(engine::Vec2 own, const PathMapPoint& target) const override;

    // MonstorWaveHost
    bool isCreateGps() const override;
    int getMonstorBornPosCount() const override;
    std::int64_t getLiveMonstorNum() const override;
    bool isDeadInWave(std::int64_t monstorID, std::int64_t waveID) const override;
    void resetMonstorList() override;

    BattleContext& _ctx;
    int _state = NONE;
    GateConfigData _configData;
    MonstorCacheProxy* _monstorCacheProxy = nullptr;
    std::optional<int> _mapIndex;
    std::string _mapPath;
    bool _ready = false;
    std::unique_ptr<MyCamera> _camera;
    std::unique_ptr<engine::Node> _ownedNode; // the view root until the scene takes it
    std::unique_ptr<MonstorWaveMgr> _monstorWaveMgr;
    std::int64_t _ID;
    double _waitTime2Begin = 0.0;
    double _waitTime2End = 0.0;
    bool _canBornMonstor = false;
    bool _beginSttle = false;
    std::optional<std::int64_t> _monstorNum;
    std::vector<std::int64_t> _finishWaveList;
    std::vector<std::pair<std::int64_t, int>> _doors;
    engine::NodeRef<engine::Node> _arrivalEffect;
    bool _arrivalDone = false;
    // Callbacks handed out (curtain, timeline) test it: the gate may be gone when they run.
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};
