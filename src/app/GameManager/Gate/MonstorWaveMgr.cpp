/*
 * Runs a gate's waves from one owned queue, with a current wave whose finish rule decides when the
 * next may start. Started waves sit in raw-pointer lists, first while births are due and then as
 * finished. onLateUpdate drives it all, advancing the waves before it asks checkCanNextWave, so a
 * rule is judged on this frame's durations and births. At most one wave is taken from the queue
 * per frame.
 */
#include "app/GameManager/Gate/MonstorWaveMgr.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Gate/MonstorWaveHost.h"

#include <algorithm>
#include <cmath>

KIND_DEFINE(MonstorWaveMgr, IGameMgr)

MonstorWaveMgr::MonstorWaveMgr(MonstorWaveHost& host) : _host(host) {}

MonstorWaveMgr::~MonstorWaveMgr() = default;

void MonstorWaveMgr::addWave(std::unique_ptr<MonstorWave> wave)
{
    if (!wave) {
        return;
    }
    // Counted before the move, which leaves wave empty.
    _totalMonstorNum += wave->getMonstorNums();
    _readyWaveList.push_back(std::move(wave));
}

bool MonstorWaveMgr::isBirthing(const MonstorWave* wave) const
{
    return std::find(_waveList.begin(), _waveList.end(), wave) != _waveList.end();
}

void MonstorWaveMgr::onLateUpdate(double dt)
{
    if (_host.isCreateGps() || getState() != GAME_STATE::start || !_monstorWareStatus) {
        return;
    }
    // The current wave is advanced once per frame: with the birthing waves while it births,
    // on its own afterwards.
    if (_curWave != nullptr && !isBirthing(_curWave)) {
        // Stays ahead of the loop below: a wave that leaves the birthing list there would
        // otherwise be advanced twice in one frame.
        _curWave->update(dt);
    }
    // Walks backwards so that an erase only shifts entries already visited.
    for (std::size_t i = _waveList.size(); i-- > 0;) {
        MonstorWave* wave = _waveList[i];
        wave->update(dt);
        if (wave->checkBornAllMonstor()) {
            _finishWaveList.push_back(wave);
            _waveList.erase(_waveList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (!checkCanNextWave() || _readyIndex >= _readyWaveList.size()) {
        return;
    }
    MonstorWave* next = _readyWaveList[_readyIndex].get();
    ++_readyIndex;
    if (_curWave != nullptr) {
        _curWave->finish();
    }
    _curWave = next;
    if (next->isEnd()) {
        _curWave = nullptr;
        _host.getEventMgr().fireEventByIDWithoutTarget(MyEvent::GAME_STAGE::PRE_END_SUB_STAGE);
        return;
    }
    if (next->getClearFlag() == 1) {
        _host.resetMonstorList();
    }
    // Its first update comes in the next frame.
    _waveList.push_back(next);
}

bool MonstorWaveMgr::checkCanNextWave() const
{
    // True before the first wave and after the end marker, where a used-up queue keeps anything
    // more from starting.
    if (_curWave == nullptr) {
        return _readyIndex < _readyWaveList.size();
    }
    const MonstorWave::FinishData& rule = _curWave->getNextWaveRule();
    switch (rule.t) {
    case 0: return true;
    case 1:
        // With data 2, three alive hold the next wave and two release it, but only once no started
        // wave has births due.
        return _waveList.empty() && static_cast<double>(_host.getLiveMonstorNum()) <= rule.data;
    case 2: return _curWave->getDuration() >= rule.data;
    case 3: return _host.isDeadInWave(static_cast<std::int64_t>(std::llround(rule.data)), _curWave->getWaveID());
    default: return false;
    }
}

void MonstorWaveMgr::exit()
{
    IGameMgr::exit();
    _curWave = nullptr;
    _waveList.clear();
    _finishWaveList.clear();
    _readyWaveList.clear();
    _readyIndex = 0;
    _totalMonstorNum = 0;
}
