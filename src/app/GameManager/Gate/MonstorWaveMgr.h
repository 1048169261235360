#pragma once

#include "app/GameManager/Gate/MonstorWave.h"
#include "app/GameManager/IGameMgr.h"

#include <cstdint>
#include <memory>
#include <vector>

class MonstorWaveHost;

// A gate's wave scheduler: starts the first wave at once and each further one when the
// current wave's finish rule holds, reports every finished wave and announces the end of the
// gate's waves once. Waves go on birthing after they stop being current.
class MonstorWaveMgr : public IGameMgr {
    KIND_CLASS(MonstorWaveMgr)
public:
    explicit MonstorWaveMgr(MonstorWaveHost& host);
    ~MonstorWaveMgr() override;

    // In order; the end marker last.
    void addWave(std::unique_ptr<MonstorWave> wave);
    std::int64_t getTotalMonstorNum() const { return _totalMonstorNum; }
    // False holds all wave progress until it is true again.
    void setWaveStatus(bool status) { _monstorWareStatus = status; }
    bool getWaveStatus() const { return _monstorWareStatus; }
    bool checkCanNextWave() const;

    void onPreUpdate(double) override {}
    void onUpdate(double) override {}
    void onLateUpdate(double dt) override;
    void exit() override;

    MonstorWave* getCurWave() const { return _curWave; }
    std::size_t getReadyIndex() const { return _readyIndex; }
    std::size_t getBirthingWaveNum() const { return _waveList.size(); }
    std::size_t getFinishWaveNum() const { return _finishWaveList.size(); }

private:
    bool isBirthing(const MonstorWave* wave) const;

    MonstorWaveHost& _host;
    std::vector<std::unique_ptr<MonstorWave>> _readyWaveList;
    std::size_t _readyIndex = 0;
    MonstorWave* _curWave = nullptr;
    std::vector<MonstorWave*> _waveList;       // started, still birthing
    std::vector<MonstorWave*> _finishWaveList; // started, all born
    bool _monstorWareStatus = true;
    std::int64_t _totalMonstorNum = 0;
};
