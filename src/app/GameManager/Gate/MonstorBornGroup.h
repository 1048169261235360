#pragma once

#include "app/GameManager/GameCacheData/MonstorGroupCache.h"
#include "app/GameManager/Monstor/MonstorServerData.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// One birth group of a wave: hands out its spawn records one at a time, the next one after
// the group's delay (the first at once). Records go out from the end of the list.
class MonstorBornGroup {
public:
    explicit MonstorBornGroup(const MonstorGroupCache& cache);

    // The next record when one is due (none otherwise), and whether the group is now empty.
    std::pair<std::optional<MonstorServerData>, bool> next();
    void update(double dt) { _leftTime -= dt; }
    bool isEmpty() const { return _l.empty(); }
    bool canBornMonstor() const { return _leftTime <= 0; }
    std::int64_t getTotalNum() const { return _total; }
    // Takes the last record and restarts the delay.
    MonstorServerData getNextMonstorData();
    double getDelay() const { return _delay; }
    double getLeftTime() const { return _leftTime; }
    const std::optional<std::int64_t>& getRandomDis() const { return _randomDis; }

private:
    std::vector<MonstorServerData> _l;
    std::int64_t _total = 0;
    double _delay = 0.0;
    double _leftTime = -1.0;
    std::optional<std::int64_t> _randomDis;
};
