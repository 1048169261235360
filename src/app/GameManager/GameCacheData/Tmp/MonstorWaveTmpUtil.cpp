/*
 * Follows the wave chain of a sub-stage through the config tables and files each wave with the
 * cache proxy. For one wave, createCacheData first reads the scaling percentages, born points and
 * kill rewards, then opens the wave, rolls the monsters of its groups and closes it. The lambdas
 * inside it share that per-wave state by reference, so the order in which groups are generated
 * decides which monsters can still use up a reward and which ids they get.
 */
#include "app/GameManager/GameCacheData/Tmp/MonstorWaveTmpUtil.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"

#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// One entry of the reward_kill column. The count in `left` belongs to the whole wave and goes down
// as its monsters are generated.
struct KillReward {
    std::int64_t id = 0;
    std::int64_t chance = 0; // ten-thousandths
    std::int64_t left = 0;
};

// Splits on '|', so "5|300|2" gives {5, 300, 2}. One part that is not a number, or does not fit,
// empties the whole result, and the callers' checks on the field count then reject the entry.
std::vector<std::int64_t> fieldsOf(const std::string& text)
{
    std::vector<std::int64_t> fields;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, '|')) {
        try {
            fields.push_back(std::stoll(part));
        } catch (const std::exception&) {
            return {};
        }
    }
    return fields;
}

// A missing cell or one that is not an array gives an empty list, and entries that are not
// integers are skipped, so positions in the result may differ from those in the cell.
std::vector<std::int64_t> intsOf(const json* cell)
{
    std::vector<std::int64_t> values;
    if (cell != nullptr && cell->is_array()) {
        for (const json& value : *cell) {
            if (value.is_number_integer()) {
                values.push_back(value.get<std::int64_t>());
            }
        }
    }
    return values;
}

std::vector<std::string> textsOf(const json* cell)
{
    std::vector<std::string> values;
    if (cell != nullptr && cell->is_array()) {
        for (const json& value : *cell) {
            if (value.is_string()) {
                values.push_back(value.get<std::string>());
            }
        }
    }
    return values;
}

} // namespace

MonstorWaveTmpUtil::MonstorWaveTmpUtil(const ConfigMgr& config, MonstorCacheProxy& proxy, engine::Random& random)
    : _config(config), _proxy(proxy), _random(random)
{
}

void MonstorWaveTmpUtil::genMonstorWaveByStageID(std::int64_t subStageID)
{
    std::int64_t waveID = _config.getServerInt("stage_battle", subStageID, "start_wave").value_or(0);
    std::set<std::int64_t> seen;
    // The chain ends at the first wave whose next_wave is missing or not positive. Waves filed
    // before a loop is detected stay in the proxy.
    while (waveID > 0) {
        // A chain that comes back to a wave would never end.
        if (!seen.insert(waveID).second) {
            engine::logError("MonstorWaveTmpUtil:genMonstorWaveByStageID the wave chain of %lld returns to %lld",
                             static_cast<long long>(subStageID), static_cast<long long>(waveID));
            return;
        }
        createCacheData(waveID);
        waveID = _config.getServerInt("stage_wave", waveID, "next_wave").value_or(0);
    }
}

void MonstorWaveTmpUtil::createCacheData(std::int64_t waveID)
{
    const std::int64_t hpFix = _config.getServerInt("stage_wave", waveID, "hp_fix").value_or(100);
    const std::int64_t damageFix = _config.getServerInt("stage_wave", waveID, "damage_fix").value_or(100);
    const std::int64_t defFix = _config.getServerInt("stage_wave", waveID, "def_fix").value_or(100);
    // The born points stand in the client half of the table.
    const json* bornCell = _config.getServerProp("stage_wave", waveID, "born_point");
    if (bornCell == nullptr) {
        bornCell = _config.getClientProp("stage_wave", waveID, "born_point");
    }
    const std::vector<std::int64_t> bornPoints = intsOf(bornCell);
    std::vector<KillReward> rewards;
    for (const std::string& text : textsOf(_config.getServerProp("stage_wave", waveID, "reward_kill"))) {
        const std::vector<std::int64_t> fields = fieldsOf(text);
        // A malformed reward is logged and left out; the wave is still built with the others.
        if (fields.size() == 3) {
            rewards.push_back({fields[0], fields[1], fields[2]});
        } else {
            engine::logError("MonstorWaveTmpUtil:createCacheData wave %lld has a kill reward \"%s\"",
                             static_cast<long long>(waveID), text.c_str());
        }
    }

    // Opens the wave that the rule and group calls below write into; it stays open until endWave
    // at the bottom.
    _proxy.beginWave(waveID, 0);
    _proxy.addWaveRule(_config.getServerInt("stage_wave", waveID, "finish_type").value_or(0),
                       _config.getServerInt("stage_wave", waveID, "finish_argument").value_or(0));

    // Rolls the drops of one monster. Each reward is tried independently, so a monster can carry
    // several drops or none.
    auto dropsOfOne = [&] {
        std::vector<DropEntry> drops;
        for (KillReward& reward : rewards) {
            // Drawn before the quota is checked, so an exhausted reward still consumes a random
            // number. With a chance of 2500, draws from 1 to 2500 succeed, which is one in four.
            const int r = _random.nextInt(1, 10000);
            if (reward.left <= 0 || r > reward.chance) {
                continue;
            }
            // The quota is spent by the successful roll itself, even when the type or an empty
            // pool below then yields no drop.
            --reward.left;
            const std::int64_t type = _config.getServerInt("reward_ran", reward.id, "drop_type").value_or(0);
            if (type != 1 && type != 2) {
                continue;
            }
            std::vector<std::int64_t> pool;
            for (const std::string& text : textsOf(_config.getServerProp("reward_ran", reward.id, "member"))) {
                const std::vector<std::int64_t> fields = fieldsOf(text);
                if (fields.size() == 2) {
                    // Repeats the id as often as its weight, so an even draw becomes a weighted
                    // one: "7|3" and "9|1" give {7, 7, 7, 9}, and 7 comes up three times in four.
                    // A negative weight counts as 0 because the cast to size_t would turn it into
                    // a huge count.
                    pool.insert(pool.end(), static_cast<std::size_t>(std::max<std::int64_t>(fields[1], 0)), fields[0]);
                }
            }
            if (!pool.empty()) {
                const int last = static_cast<int>(pool.size()) - 1;
                drops.push_back({type, pool[static_cast<std::size_t>(_random.nextInt(0, last))]});
            }
        }
        return drops;
    };
    // Health, defence and the three damage values are scaled by the wave's percentages; the rest
    // are taken from the table as they stand. A missing column becomes 0.
    auto attributesOf = [&](std::int64_t monstorID) {
        namespace P = DEFINE::battle_prop;
        auto stat = [&](const char* column) {
            return _config.getServerInt("unit_monster", monstorID, column).value_or(0);
        };
        // The fix is a percentage and the result is rounded down: 55 at 110 gives 60.5 and so 60,
        // while the default of 100 changes nothing.
        auto fixed = [](std::int64_t value, std::int64_t fix) {
            return static_cast<std::int64_t>(std::floor(static_cast<double>(value) * static_cast<double>(fix) / 100.0));
        };
        return MonstorCacheData::Attributes{
            {P::ATTRTYPE_BATTLE_HP, fixed(stat("hp"), hpFix)},        {P::ATTRTYPE_BATTLE_DEF, fixed(stat("def"), defFix)},
            {P::ATTRTYPE_BATTLE_CDMG, fixed(stat("cdmg"), damageFix)}, {P::ATTRTYPE_BATTLE_ADMG, fixed(stat("admg"), damageFix)},
            {P::ATTRTYPE_BATTLE_RDMG, fixed(stat("rdmg"), damageFix)}, {P::ATTRTYPE_BATTLE_SPD, stat("spd")},
            {P::ATTRTYPE_BATTLE_HR, stat("hr")},                       {P::ATTRTYPE_BATTLE_BR, stat("br")},
            {P::ATTRTYPE_BATTLE_AR, stat("ar")},                       {P::ATTRTYPE_BATTLE_ASPD, stat("aspd")},
            {P::ATTRTYPE_BATTLE_EVA, stat("eva")},                     {P::ATTRTYPE_BATTLE_CRI, stat("cri")},
            {P::ATTRTYPE_BATTLE_CHD, stat("chd")},                     {P::ATTRTYPE_BATTLE_KBP, stat("kbp")},
            {P::ATTRTYPE_BATTLE_KBPR, stat("kbpr")},                   {P::ATTRTYPE_BATTLE_CDR, stat("cdr")},
            {P::ATTRTYPE_BATTLE_RDR, stat("rdr")},                     {P::ATTRTYPE_BATTLE_ADR, stat("adr")}};
    };
    // Runs on across both kinds of group, which keeps the database ids distinct within the wave.
    std::int64_t entry = 0;
    auto groupOf = [&](std::int64_t groupID, bool atBornPoints) {
        std::vector<MonstorCacheData> records;
        const std::vector<std::int64_t> members = intsOf(_config.getServerProp("unit_group", groupID, "member"));
        const std::int64_t count = _config.getServerInt("unit_group", groupID, "born_num").value_or(0);
        // Members are drawn with replacement, so born_num may exceed the number of members and one
        // monster may appear repeatedly. An empty member list gives an empty group, and the check
        // also keeps the index draw from getting an upper bound of -1.
        for (std::int64_t i = 0; i < count && !members.empty(); ++i) {
            const std::int64_t monstorID =
                members[static_cast<std::size_t>(_random.nextInt(0, static_cast<int>(members.size()) - 1))];
            std::vector<DropEntry> drops = dropsOfOne();
            std::int64_t bornPos = -1;
            // Stays -1 for groups born round the hero and for waves without born points.
            if (atBornPoints && !bornPoints.empty()) {
                bornPos = bornPoints[static_cast<std::size_t>(_random.nextInt(0, static_cast<int>(bornPoints.size()) - 1))];
            }
            records.push_back(_proxy.createMonstor(MonstorCacheProxy::encodeMonstorDBID(0, entry++), monstorID, bornPos,
                                                   std::move(drops), 1, attributesOf(monstorID)));
        }
        return records;
    };

    const std::vector<std::int64_t> pool = intsOf(_config.getServerProp("stage_wave", waveID, "unit_group_pool"));
    // A first entry of 0 or less means that the wave has no such groups, whatever follows it.
    if (!pool.empty() && pool.front() > 0) {
        for (std::int64_t groupID : pool) {
            std::vector<MonstorCacheData> records = groupOf(groupID, true);
            _proxy.addFixGroup(_proxy.createGroup(std::move(records),
                                                  _config.getServerInt("unit_group", groupID, "delay").value_or(0),
                                                  std::nullopt));
        }
    }
    const std::vector<std::int64_t> around = intsOf(_config.getServerProp("stage_wave", waveID, "unit_group_arround"));
    // Generated after the fixed groups, so these monsters only get what those have left of the
    // kill reward quotas.
    if (!around.empty() && around.front() > 0) {
        const std::int64_t radius = _config.getServerInt("stage_wave", waveID, "unit_group_radius").value_or(0);
        for (std::int64_t groupID : around) {
            if (groupID <= 0) {
                continue;
            }
            std::vector<MonstorCacheData> records = groupOf(groupID, false);
            _proxy.addRandomGroup(_proxy.createGroup(
                std::move(records), _config.getServerInt("unit_group", groupID, "delay").value_or(0), radius));
        }
    }
    // The same column that genMonstorWaveByStageID reads to move on; 0 marks the last wave.
    _proxy.endWave(_config.getServerInt("stage_wave", waveID, "next_wave").value_or(0));
}
