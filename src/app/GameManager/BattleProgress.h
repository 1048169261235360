#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

// What the battle has done so far that the server must hear again after a reconnect. The
// managers fill it as things happen (the star rules, the drops, the battle manager's wave
// reports, the hero), and the message proxy reads it for the reconnect data.
class BattleProgress {
public:
    struct Item {
        std::int64_t id = 0;
        std::int64_t num = 0;
    };

    // Star rule at position 1..3 finished; other positions are ignored.
    void finishStar(int position)
    {
        if (position >= 1 && position <= 3) {
            _stars[static_cast<std::size_t>(position - 1)] = true;
        }
    }
    const std::array<bool, 3>& getFinishedStars() const { return _stars; }

    // A collected item of the current gate; counts of one id add up.
    void addCollected(std::int64_t id, std::int64_t num) { _collected[id] += num; }
    // In id order.
    std::vector<Item> getCollectedItems() const
    {
        std::vector<Item> items;
        for (const auto& [id, num] : _collected) {
            items.push_back({id, num});
        }
        return items;
    }
    void clearCollected() { _collected.clear(); }

    // A wave of the current gate whose completion has been reported (0-based).
    void finishWave(std::int64_t index) { _waves.push_back(index); }
    const std::vector<std::int64_t>& getFinishedWaves() const { return _waves; }
    void clearWaves() { _waves.clear(); }

    void setHeroDead(bool dead) { _heroDead = dead; }
    bool isHeroDead() const { return _heroDead; }

    // A new gate: its items and waves start empty; stars and the hero carry over.
    void beginGate()
    {
        clearCollected();
        clearWaves();
    }
    // A new battle: nothing is left.
    void clear() { *this = BattleProgress(); }

private:
    std::array<bool, 3> _stars{false, false, false};
    std::map<std::int64_t, std::int64_t> _collected;
    std::vector<std::int64_t> _waves;
    bool _heroDead = false;
};
