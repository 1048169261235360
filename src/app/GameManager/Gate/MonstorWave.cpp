/*
 * Runs one monster wave: the constructor builds fixed and random birth groups from the cache, and
 * update advances them and fires a BORN event for each record that falls due. All records of a
 * wave point to one shared data object holding its totals and drops. The host supplies the tables,
 * random numbers, event manager and count of map born points, and must outlive the wave because it
 * is held by reference.
 */
#include "app/GameManager/Gate/MonstorWave.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/GameCacheData/MonstorWaveCache.h"
#include "app/GameManager/Gate/MonstorWaveHost.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"

// An empty wave: with _endFlag set, update and finish return at once.
MonstorWave::MonstorWave(MonstorWaveHost& host) : _host(host), _endFlag(true) {}

MonstorWave::MonstorWave(MonstorWaveHost& host, std::int64_t id, const MonstorWaveCache& cache)
    : _host(host), _ID(id), _waveIndex(cache.getWaveIndex()), _clearFlag(cache.getClearFlag())
{
    if (const nlohmann::json* points = _host.getConfigMgr().getClientProp("stage_wave", id, "born_point");
        points != nullptr && points->is_array()) {
        for (const nlohmann::json& point : *points) {
            // Entries that are not integers are left out, so positions in _pList can differ from
            // those in the table.
            if (point.is_number_integer()) {
                _pList.push_back(point.get<std::int64_t>());
            }
        }
    }
    for (const MonstorGroupCache& group : cache.getFixMonstorCacheData()) {
        _groupList.emplace_back(group);
        _monstorNums += _groupList.back().getTotalNum();
    }
    for (const MonstorGroupCache& group : cache.getRandomGroupCacheData()) {
        _randomGroupList.emplace_back(group);
        _monstorNums += _randomGroupList.back().getTotalNum();
    }
    const MonstorWaveCache::WaveRule& rule = cache.getWaveRule();
    _finishData.t = rule.type;
    // Time rules are converted to seconds, so params of 30000 become 30.0, while other rules keep
    // their number as it is.
    _finishData.data = rule.type == MonstorWaveCache::kRuleTime ? static_cast<double>(rule.params) / 1000.0
                                                                 : static_cast<double>(rule.params);
    // Filled only after both group loops, since _monstorNums is complete only then.
    _shareData = std::make_shared<MonstorShareData>();
    _shareData->setWaveMonstorNums(_monstorNums);
    _shareData->setWaveDropList(cache.getDropList());
    _shareData->setSvrWaveIndex(_waveIndex);
    if (_pList.empty() && !_groupList.empty()) {
        engine::logInfo("MonstorWave:ctor wave %lld has no born points; its members take the map's monster points",
                         static_cast<long long>(id));
    }
}

void MonstorWave::update(double dt)
{
    if (_endFlag) {
        return;
    }
    _duration += dt;
    updateGroups(_groupList, dt, false);
    updateGroups(_randomGroupList, dt, true);
}

void MonstorWave::updateGroups(std::vector<MonstorBornGroup>& groups, double dt, bool random)
{
    // The index moves on only when a group stays. The event is fired before the erase, so the last
    // record of a group still goes out, and the group reference must not be used after the erase.
    for (std::size_t i = 0; i < groups.size();) {
        MonstorBornGroup& group = groups[i];
        group.update(dt);
        auto [record, empty] = group.next();
        if (record) {
            if (random) {
                // Random groups are placed around the hero by their distance, with 0 standing in
                // when none is given.
                record->setBornPosRule(BornPosRule::kRoundHero, static_cast<double>(group.getRandomDis().value_or(0)));
            } else {
                record->setBornPosRule(BornPosRule::kBornPoint, drawBornPoint());
            }
            record->setWaveID(_ID);
            record->setShareData(_shareData);
            _host.getEventMgr().fireEventByIDWithoutTarget(MyEvent::GAME_MONSTOR_EVENT::BORN, {*record});
        }
        if (empty) {
            // The next group moves into this place and is still advanced in this pass.
            groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

std::optional<double> MonstorWave::drawBornPoint()
{
    engine::Random& random = _host.getRandom();
    if (!_pList.empty()) {
        // The draw picks a position, not a point: with _pList {4, 9}, position 1 yields born point
        // 9.
        const int position = random.nextInt(0, static_cast<int>(_pList.size()) - 1);
        return static_cast<double>(_pList[static_cast<std::size_t>(position)]);
    }
    // Without points of its own the wave births at the map's monster points, so its members
    // are not counted without ever appearing.
    const int count = _host.getMonstorBornPosCount();
    if (count <= 0) {
        return 1.0;
    }
    // Map points are numbered from 1 here, which is also why 1 is the answer when the map reports
    // none.
    return static_cast<double>(random.nextInt(1, count));
}

void MonstorWave::finish()
{
    if (_finished || _endFlag) {
        return;
    }
    // Set before the event is fired, so a handler that calls finish again returns early and the
    // wave is reported once. The event carries _waveIndex, not _ID.
    _finished = true;
    _host.getEventMgr().fireEventByIDWithoutTarget(MyEvent::GAME_STAGE::FINISH_WAVE_INDEX, {_waveIndex});
}
