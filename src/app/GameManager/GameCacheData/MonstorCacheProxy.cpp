/*
 * Assembles the waves of a gate one at a time and queues each finished one for getNextWaveData.
 * beginWave opens a wave, the add calls write into it through curWave, and endWave moves it to the
 * back of the list. createMonstor and createGroup only build values and need no open wave; their
 * results reach the wave through addFixGroup or addRandomGroup.
 */
#include "app/GameManager/GameCacheData/MonstorCacheProxy.h"

#include "engine/base/Log.h"

#include <cmath>

// A wave still open from an earlier call is replaced and does not reach the list, so endWave must
// come first.
void MonstorCacheProxy::beginWave(std::int64_t waveID, std::int64_t index)
{
    _curWave.emplace(waveID);
    _curWave->setWaveIndex(index);
}

MonstorWaveCache* MonstorCacheProxy::curWave(const char* operation)
{
    if (!_curWave) {
        engine::logError("MonstorCacheProxy:%s no wave has begun", operation);
        return nullptr;
    }
    // Points into _curWave, so it goes stale at the next beginWave, endWave or clear.
    return &*_curWave;
}

void MonstorCacheProxy::addClearMonstor(std::int64_t flag)
{
    if (MonstorWaveCache* wave = curWave("addClearMonstor")) {
        wave->setClearFlag(flag);
    }
}

void MonstorCacheProxy::addWaveRule(std::int64_t type, std::int64_t params)
{
    if (MonstorWaveCache* wave = curWave("addWaveRule")) {
        wave->setWaveRule(type, params);
    }
}

void MonstorCacheProxy::addWaveDrops(std::vector<DropEntry> drops)
{
    if (MonstorWaveCache* wave = curWave("addWaveDrops")) {
        wave->setDropList(std::move(drops));
    }
}

MonstorCacheData MonstorCacheProxy::createMonstor(std::int64_t dbID, std::int64_t monstorID, std::int64_t bornPos,
                                                  std::optional<std::vector<DropEntry>> drops, std::int64_t state,
                                                  MonstorCacheData::Attributes attributes) const
{
    MonstorCacheData data;
    data.setDBID(dbID);
    data.setMonstorID(monstorID);
    data.setBornPos(bornPos);
    data.setDropIDList(drops ? std::move(*drops) : std::vector<DropEntry>{});
    data.setState(state);
    data.setAttribute(std::move(attributes));
    return data;
}

MonstorGroupCache MonstorCacheProxy::createGroup(std::vector<MonstorCacheData> records, std::int64_t delay,
                                                 std::optional<std::int64_t> radius) const
{
    MonstorGroupCache group;
    group.addMonstorCacheData(std::move(records));
    group.setDelay(delay);
    group.setRandomDis(radius);
    return group;
}

void MonstorCacheProxy::addFixGroup(MonstorGroupCache group)
{
    if (MonstorWaveCache* wave = curWave("addFixGroup")) {
        wave->addFixGroup(std::move(group));
    }
}

void MonstorCacheProxy::addRandomGroup(MonstorGroupCache group)
{
    if (MonstorWaveCache* wave = curWave("addRandomGroup")) {
        wave->addRandomGroup(std::move(group));
    }
}

void MonstorCacheProxy::endWave(std::optional<std::int64_t> nextID)
{
    MonstorWaveCache* wave = curWave("endWave");
    if (wave == nullptr) {
        return;
    }
    wave->setNextWaveID(nextID.value_or(0));
    _listCache.pushWaveMonstor(std::move(*wave));
    // The wave has just been moved from; emptying the optional makes a late add call log an error
    // instead of writing into the remains.
    _curWave.reset();
}

void MonstorCacheProxy::clear()
{
    _listCache.clear();
    _curWave.reset();
}

std::pair<std::int64_t, std::int64_t> MonstorCacheProxy::decodeMonstorDBID(std::int64_t dbID)
{
    // Inverts encodeMonstorDBID for entry positions 0 to 99: 205 gives 2.05001, floored to wave 2,
    // and the remainder 5 is the entry. The addend is far smaller than the 0.01 between two ids,
    // so 199 still floors to wave 1.
    const auto wave = static_cast<std::int64_t>(std::floor(static_cast<double>(dbID) / 100.0 + 0.00001));
    return {wave, dbID % 100};
}
