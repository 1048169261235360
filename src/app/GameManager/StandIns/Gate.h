/*
 * Holds one room's state and runs its closing countdown. Waves, doors and the hero are reported in
 * from outside and only recorded. settle() arms the countdown, onPreUpdate() then runs it down
 * frame by frame and fires the settlement event once, and exit() drops the wave list and closes
 * the camera.
 */
#pragma once

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/IGameMgr.h"
#include "app/GameManager/Door/Door.h"
#include "app/GameManager/Gate/MyCamera.h"
#include "app/GameManager/Role/Role.h"
#include "engine/core/Director.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Stand-in for a gate until the gates land: its ids, its camera, the doors put on its map,
// its finished-wave list and the settle countdown that shows the settlement.
class Gate : public IGameMgr {
public:
    Gate(BattleContext& ctx, std::int64_t stageID, std::int64_t gateID, std::optional<int> mapIndex)
        : _ctx(ctx), _stageID(stageID), _gateID(gateID), _mapIndex(mapIndex),
          _camera(std::make_unique<MyCamera>(ctx.getEventMgr(), engine::Director::getInstance().getVisibleSize()))
    {
    }

    std::int64_t getStageID() const { return _stageID; }
    std::int64_t getGateID() const { return _gateID; }
    std::optional<int> getMapIndex() const { return _mapIndex; }
    void setWaitTime2Begin(double seconds) { _waitTime2Begin = seconds; }
    void setWaitTime2End(double seconds) { _waitTime2End = seconds; }
    double getWaitTime2Begin() const { return _waitTime2Begin; }
    double getWaitTime2End() const { return _waitTime2End; }

    void heroBorn(Role* hero) { _hero = hero; }
    Role* getHero() const { return _hero; }
    void heroDead() {}
    void heroResurgence() {}
    int getTotalMonstorNum() const { return 0; }

    MyCamera* getCamera() { return _camera.get(); }
    void addDoor(Door* door, int slot)
    {
        // A null door adds no entry. Only the id is kept, so the list holds no pointer to the
        // door.
        if (door != nullptr) {
            _doors.emplace_back(door->getObjID(), slot);
        }
    }
    // (door object id, slot) in the order added.
    const std::vector<std::pair<std::int64_t, int>>& getDoors() const { return _doors; }

    void finishWave(std::int64_t index) { _finishWaveList.push_back(index); }
    const std::vector<std::int64_t>& getFinishWaveList() const { return _finishWaveList; }

    void settle() { _beginSettle = true; }
    void onPreUpdate(double dt) override
    {
        if (!_beginSettle) {
            return;
        }
        // With 1.0 s left and frames of 0.4 s the value goes 0.6, 0.2, -0.2, and the event fires
        // on the third frame. A wait of 0 fires on the first frame after settle().
        if (_waitTime2End > 0) {
            _waitTime2End -= dt;
        }
        if (_waitTime2End <= 0) {
            // Lowered before the event goes out, so the next frames do not fire it again and a
            // settle() made by a listener is kept.
            _beginSettle = false;
            _ctx.getEventMgr().fireEventByIDWithoutTarget(MyEvent::GAME_SETTLE::SHOW_GAME_SETTLE);
        }
    }
    void exit() override
    {
        IGameMgr::exit();
        _finishWaveList.clear();
        _camera->exit();
    }

private:
    BattleContext& _ctx;
    std::int64_t _stageID;
    std::int64_t _gateID;
    std::optional<int> _mapIndex;
    double _waitTime2Begin = 0;
    double _waitTime2End = 0;
    bool _beginSettle = false;
    // Not owned; null until heroBorn().
    Role* _hero = nullptr;
    std::unique_ptr<MyCamera> _camera;
    std::vector<std::pair<std::int64_t, int>> _doors;
    std::vector<std::int64_t> _finishWaveList;
};
