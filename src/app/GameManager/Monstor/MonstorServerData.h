#pragma once

#include "app/GameManager/GameCacheData/DropEntry.h"
#include "engine/core/Geometry.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class MonstorShareData;

// Where a monster is born.
struct BornPosRule {
    // At a born point of the map, on a circle round the hero, on a circle round a centre.
    static constexpr int kBornPoint = 1;
    static constexpr int kRoundHero = 2;
    static constexpr int kRoundCenter = 3;

    int kind = 0;
    // Kind 1: the map's born-point index (1-based); kinds 2 and 3: the radius in pixels.
    std::optional<double> first;
    // Kind 3: the centre, map coordinates.
    std::optional<engine::Vec2> second;

    // How many of {kind, first, second} are there: a rule of fewer than two places nothing.
    std::size_t size() const { return 1 + (first ? 1 : 0) + (first && second ? 1 : 0); }
    bool operator==(const BornPosRule&) const = default;
};

// Everything about one monster still to be born. A plain value: the wave or the summoning
// skill builds it, fires it with GAME_MONSTOR_EVENT.BORN and the monster keeps its copy. The
// wave's share record is the one part held in common.
class MonstorServerData {
public:
    using Attributes = std::map<int, std::int64_t>; // DEFINE::battle_prop id -> value

    void setMonstorID(std::int64_t id) { _monstorID = id; }
    std::optional<std::int64_t> getMonstorID() const { return _monstorID; }
    void setMonstorDBID(std::int64_t id) { _monstorDBID = id; }
    std::optional<std::int64_t> getMonstorBDID() const { return _monstorDBID; }
    void setBagData(std::vector<DropEntry> drops) { _bagData = std::move(drops); }
    const std::optional<std::vector<DropEntry>>& getBagData() const { return _bagData; }
    void setAttr(Attributes attributes) { _attr = std::move(attributes); }
    const std::optional<Attributes>& getAttr() const { return _attr; }
    void setBornPosRule(int kind, std::optional<double> first, std::optional<engine::Vec2> second = std::nullopt)
    {
        _bornPosRule = BornPosRule{kind, first, second};
    }
    const std::optional<BornPosRule>& getBornPosRule() const { return _bornPosRule; }
    void setWaveID(std::int64_t id) { _waveID = id; }
    std::optional<std::int64_t> getWaveID() const { return _waveID; }
    void setShareData(std::shared_ptr<MonstorShareData> share) { _shareData = std::move(share); }
    const std::shared_ptr<MonstorShareData>& getShareData() const { return _shareData; }
    // True: born in the next late update, outside the per-frame birth limit.
    void setBornFlag(bool flag) { _bornFlag = flag; }
    std::optional<bool> getBornFlag() const { return _bornFlag; }
    // A second add of the same kind replaces the data.
    void addComponentData(int kind, nlohmann::json data)
    {
        if (!_componentData) {
            _componentData.emplace();
        }
        (*_componentData)[kind] = std::move(data);
    }
    const std::optional<std::map<int, nlohmann::json>>& getComponentData() const { return _componentData; }

private:
    std::optional<std::int64_t> _monstorID;
    std::optional<std::int64_t> _monstorDBID;
    std::optional<std::vector<DropEntry>> _bagData;
    std::optional<Attributes> _attr;
    std::optional<BornPosRule> _bornPosRule;
    std::optional<std::int64_t> _waveID;
    std::shared_ptr<MonstorShareData> _shareData;
    std::optional<bool> _bornFlag;
    std::optional<std::map<int, nlohmann::json>> _componentData;
};
