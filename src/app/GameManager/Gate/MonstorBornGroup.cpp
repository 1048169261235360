/*
 * Turns a cached group into spawn records and releases them by a countdown that update lowers and
 * each release resets. A delay of 1500 becomes 1.5 seconds, and members A, B, C leave as C, B, A.
 */
#include "app/GameManager/Gate/MonstorBornGroup.h"


MonstorBornGroup::MonstorBornGroup(const MonstorGroupCache& cache)
    : _randomDis(cache.getRandomDis())
{
    const std::vector<MonstorCacheData>& members = cache.getMonstorList();
    _l.reserve(members.size());
    for (const MonstorCacheData& member : members) {
        MonstorServerData record;
        record.setMonstorID(member.getMonstorID());
        record.setAttr(member.getAttribute());
        record.setBagData(member.getDropIDList());
        record.setMonstorDBID(member.getDBID());
        _l.push_back(std::move(record));
    }
    _total = static_cast<std::int64_t>(_l.size());
    // A negative delay from the server would only mean "at once".
    _delay = cache.getDelay() > 0 ? static_cast<double>(cache.getDelay()) / 1000.0 : 0.0;
}

std::pair<std::optional<MonstorServerData>, bool> MonstorBornGroup::next()
{
    // At most one record leaves per call, however far the countdown has run below zero. The
    // countdown is then set to the full delay, so overshoot is not carried over.
    if (_l.empty() || !canBornMonstor()) {
        return {std::nullopt, _l.empty()};
    }
    MonstorServerData record = getNextMonstorData();
    return {std::move(record), _l.empty()};
}

MonstorServerData MonstorBornGroup::getNextMonstorData()
{
    if (_l.empty()) {
        return {};
    }
    MonstorServerData record = std::move(_l.back());
    _l.pop_back();
    _leftTime = _delay;
    return record;
}
