#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ConfigMgr;
class MonstorCacheProxy;

// The data of the last enter-stage reply: which gate of which stage, what follows it, the
// star goals, the hero's loadout and the gate's monsters, waves, groups and drops. Reading a
// reply also builds the gate's wave caches.
class GameDataModel {
public:
    struct MonsterCfg {
        std::int64_t id = 0, type = 0, maxHP = 0, def = 0, spead = 0, cdmg = 0, admg = 0, rdmg = 0, eva = 0,
                     cri = 0, chd = 0, chr = 0, rdr = 0, adr = 0;
    };
    struct FlushCfg {
        std::int64_t groupIndex = 0;   // 0-based
        std::int64_t monsterIndex = 0; // 0-based into the monster types
        std::int64_t radios = 0;       // above 0: born on a ring of that radius round the hero
    };
    struct ItemCfg {
        std::int64_t type = 0, id = 0, num = 0;
    };
    struct WaveCfg {
        std::int64_t waveID = 0, fixHP = 0, fixDamage = 0, fixDef = 0, clearMonster = 0, finishType = 0,
                     finishArg = 0;
        std::vector<FlushCfg> flush;
        std::vector<ItemCfg> drops;
    };
    struct MonsterDrop {
        std::int64_t waveIndex = 0, monsterIndex = 0; // 0-based
        ItemCfg item;
    };
    struct PickItem {
        std::int64_t id = 0, num = 0;
        bool operator==(const PickItem&) const = default;
    };
    struct Equip {
        std::int64_t id = 0, level = 0, quality = 0;
        bool operator==(const Equip&) const = default;
    };
    struct Weapon {
        std::int64_t id = 0, level = 0;
        bool operator==(const Weapon&) const = default;
    };
    // The hero's loadout from the reply, the record the hero's server data is made from: the
    // reply's main weapon is the hero's second (ammunition-limited) weapon, its sub weapon the
    // one held at the start.
    struct RoleSvrRecord {
        std::int64_t heroID = -1;
        std::optional<PickItem> tool; // the war prop; none for id 0
        std::vector<Equip> equips;    // helmet, vest, pants, shoes
        Weapon subWeapon;
        Weapon defaultWeapon;
    };

    static constexpr int kGuideWeapon = 5101;
    static constexpr int kGuideWarProp = 3000;
    static constexpr int kGuideWarPropNum = 3;

    // Both are borrowed; without a configuration no wave has born points, without a cache
    // proxy no wave caches are built.
    GameDataModel(const ConfigMgr* config, MonstorCacheProxy* cacheProxy);

    // Reads the reply's decoded record (the `data` part) into the model and builds the wave
    // caches. A reply whose counts or indexes do not fit its lists is logged and changes
    // nothing; the answer is then false.
    bool genData(const nlohmann::json& reply);
    void genRoleData();

    std::int64_t getMainID() const { return _mainID; }
    std::int64_t getSubID() const { return _subID; }
    std::int64_t getNextSubID() const { return _nextSubID; }
    std::int64_t getSpecialSubID() const { return _specialSubID; }
    std::int64_t getCurIndex() const { return _curIndex; }
    std::int64_t getWaveNums() const { return static_cast<std::int64_t>(_waves.size()); }
    std::int64_t getStageType() const { return _stageType; }
    std::int64_t getStageFlag() const { return _stageType; }
    std::int64_t getCurGateToken() const { return _token; }
    std::vector<std::int64_t> getStarRules() const { return {_starRules.begin(), _starRules.end()}; }
    const std::vector<PickItem>& getPickData() const { return _pickList; }
    const std::optional<RoleSvrRecord>& getRoleData() const { return _roleData; }
    void clear() {}

    std::int64_t getHeroID() const { return _heroID; }
    const Weapon& getMainWeapon() const { return _mainWeapon; }
    const Weapon& getSubWeapon() const { return _subWeapon; }
    const PickItem& getWarProp() const { return _warProp; }
    const std::vector<Equip>& getEquipList() const { return _equipList; }
    const std::vector<MonsterCfg>& getMonsterList() const { return _monsters; }
    const std::vector<WaveCfg>& getWaveList() const { return _waves; }
    const std::vector<std::int64_t>& getGroupList() const { return _groupDelays; }
    const std::vector<MonsterDrop>& getMonsterDropList() const { return _monsterDrops; }

private:
    void genWaveCaches();

    const ConfigMgr* _config;
    MonstorCacheProxy* _cacheProxy;

    std::int64_t _mainID = 0;
    std::int64_t _subID = 0;
    std::int64_t _nextSubID = 0;
    std::int64_t _specialSubID = 0;
    std::int64_t _curIndex = 0;
    std::int64_t _stageType = 0;
    std::int64_t _token = 0;
    std::array<std::int64_t, 3> _starRules{-1, -1, -1};
    std::int64_t _heroID = -1;
    Weapon _mainWeapon{-1, -1};
    Weapon _subWeapon{-1, -1};
    PickItem _warProp;
    std::vector<Equip> _equipList;
    std::vector<MonsterCfg> _monsters;
    std::vector<WaveCfg> _waves;
    std::vector<std::int64_t> _groupDelays;
    std::vector<MonsterDrop> _monsterDrops;
    std::vector<PickItem> _pickList;
    std::optional<RoleSvrRecord> _roleData;
};
