/*
 * Keeps the player's chapter list and writes the server's stage, wave and star settings into the
 * shared configuration tables. Stage info rebuilds the chapters and stores each one's first
 * sub-stage, from which getStageDrop later walks the battle chain to collect the goods shown as
 * rewards. The wave and star lists go straight to the tables and leave no copy here. A reset
 * clears the chapters and guide states but not what was written to the tables.
 */
#include "app/PlazaManager/StageModel.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/PlazaManager/PlazaRecord.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

KIND_DEFINE(StageModel, IScript, BaseModel)

namespace {

using R = PlazaRecord;

// The stage info's fixed arrays of chapters.
constexpr std::int64_t kMaxStages = 32;
// Chests a chapter's byte of chest bits can tell apart.
constexpr std::int64_t kChestBits = 8;
// Reached sub-stages of a completed chapter.
constexpr std::int64_t kCompleteSubId = 5;

// Entry i of a fixed array, or 0.
std::int64_t entryOf(const nlohmann::json& record, const char* key, std::size_t i)
{
    const auto it = record.find(key);
    if (it == record.end()) {
        return 0;
    }
    // A value that is not an array stands for a list of one, so it answers for index 0 alone.
    if (!it->is_array()) {
        return i == 0 ? R::wholeOf(*it).value_or(0) : 0;
    }
    return i < it->size() ? R::wholeOf((*it)[i]).value_or(0) : 0;
}

// A configuration list: a bare record is a list of one.
std::vector<const nlohmann::json*> recordsOf(const nlohmann::json& list)
{
    // The pointers refer into the caller's list and are valid only as long as it lives.
    std::vector<const nlohmann::json*> records;
    if (list.is_object()) {
        records.push_back(&list);
    } else if (list.is_array()) {
        for (const nlohmann::json& entry : list) {
            if (entry.is_object()) {
                records.push_back(&entry);
            }
        }
    }
    return records;
}

// The first `countKey` entries of the array `key` (a bare number counts as a list of one);
// no entries when the count is absent.
nlohmann::json listOf(const nlohmann::json& record, const char* key, const char* countKey)
{
    // A negative count is raised to 0, as the later cast to an unsigned size would make it huge.
    const std::int64_t count = std::max<std::int64_t>(0, R::wholeOr(record, countKey, 0));
    const auto it = record.find(key);
    if (it == record.end() || count == 0) {
        return nlohmann::json::array();
    }
    return BaseModel::transformTable(*it, static_cast<std::size_t>(count));
}

std::int64_t firstNumber(std::string_view cell)
{
    // Without a bar find gives npos and the whole cell is kept. "101|5" gives 101; "|5" and "a|5"
    // give 0.
    cell = cell.substr(0, cell.find('|'));
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return error == std::errc() && end == cell.data() + cell.size() ? value : 0;
}

} // namespace

StageModel::StageModel(ConfigMgr& config) : _config(config) {}

const ChapterItem* StageModel::getStageItemById(std::int64_t stageId) const
{
    const auto it = std::find_if(_stageItems.begin(), _stageItems.end(),
                                 [stageId](const ChapterItem& item) { return item.stageId == stageId; });
    // The pointer refers into the chapter list, so the next stage info or a reset invalidates it;
    // do not keep it.
    return it != _stageItems.end() ? &*it : nullptr;
}

// Gives 0 for a chest not yet reached, 1 for a reached chest whose bit is set and 2 for a reached
// chest whose bit is clear. In an open, unfinished chapter with progress 3 and bits 5, chests 1 to
// 4 give 1, 2, 1 and 0.
int StageModel::chestState(bool open, bool complete, std::int64_t maxSubId, std::int64_t j, std::int64_t bits)
{
    if (!open || (!complete && j > maxSubId)) {
        return 0;
    }
    // Chest j uses bit j - 1. A reached chest beyond the eighth has no bit and gives 2.
    if (j >= 1 && j <= kChestBits && ((bits >> (j - 1)) & 1) != 0) {
        return 1;
    }
    return 2;
}

void StageModel::genScenStageData(const nlohmann::json& record)
{
    // A missing guide state reads as 1, the same value that reset gives.
    _isNoviceGuide = R::wholeOr(record, "btnewuserstate", 1);
    _isEquipGuide = R::wholeOr(record, "btequipteachstate", 1);
    _isBoxGuide = R::wholeOr(record, "btchestteachstate", 1);
    _stageItems.clear();
    const std::int64_t openIndex = R::wholeOr(record, "nopenstageindex");
    const std::int64_t progress = R::wholeOr(record, "nlaststagepro");
    // The clamp bounds the loop whatever the message says: 40 becomes 32 and a negative count
    // leaves the list empty.
    const std::int64_t count = std::clamp<std::int64_t>(R::wholeOr(record, "nnumstage"), 0, kMaxStages);
    for (std::int64_t n = 1; n <= count; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        ChapterItem item;
        item.stageId = entryOf(record, "nstageids", i);
        item.subStageId = entryOf(record, "nsubstageids", i);
        // getStageDrop starts its walk from this value, so it finds no drops for a chapter until a
        // start is set.
        _config.setServerProp("stage", item.stageId, "start_battle", {}, item.subStageId);
        item.starLevel = entryOf(record, "nstagestars", i);
        item.subStageNum = std::max<std::int64_t>(0, entryOf(record, "nnumsubstages", i));
        // With an open index of 2, chapters 1 and 2 are complete, 3 is open and 4 is closed. The
        // first chapter is open even if the index is negative.
        item.isOpen = n == 1 || n <= openIndex + 1;
        item.isComplete = n <= openIndex;
        // The message carries one progress value, which applies to the open, unfinished chapter; a
        // closed one gets 0 and a complete one the fixed maximum.
        item.stageMaxSubId = !item.isOpen ? 0 : item.isComplete ? kCompleteSubId : progress;
        item.stageSpineRes = _config.getClientString("stage", item.stageId, "icon").value_or("");
        const std::int64_t bits = entryOf(record, "nboxusetags", i);
        // One chest state per sub-stage, with j counted from 1 as chestState expects.
        for (std::int64_t j = 1; j <= item.subStageNum; ++j) {
            item.stageReward.push_back({chestState(item.isOpen, item.isComplete, item.stageMaxSubId, j, bits)});
        }
        _stageItems.push_back(std::move(item));
    }
}

void StageModel::genStageWaveConfig(const nlohmann::json& list)
{
    // Pairs of table column and message field for the values that are copied unchanged as whole
    // numbers.
    const std::pair<const char*, const char*> plain[] = {
        {"id", "nid"},           {"battle_id", "nsubstageid"},       {"wave", "uindex"},
        {"next_wave", "nnextwaveid"}, {"type", "btwavetype"},        {"hp_fix", "uprofix_hp"},
        {"damage_fix", "uprofix_dmg"}, {"def_fix", "uprofix_def"},   {"finish_type", "btfinishtype"},
        {"finish_argument", "nfinishparam"}, {"reward_wave", "btwaveawardtype"}, {"wave_clear", "btcleartype"},
    };
    for (const nlohmann::json* record : recordsOf(list)) {
        const std::optional<std::int64_t> id = R::wholeAt(*record, "nid");
        if (!id) {
            engine::logError("StageModel:genStageWaveConfig a wave record without nid; skipped");
            continue;
        }
        for (const auto& [column, key] : plain) {
            // An absent or unreadable field is not written, so it cannot replace a column's value
            // with 0.
            if (const std::optional<std::int64_t> value = R::wholeAt(*record, key)) {
                _config.setServerProp("stage_wave", *id, column, {}, *value);
            }
        }
        // Unlike the plain columns, the lists are written even when their count is absent, as
        // empty lists.
        _config.setServerProp("stage_wave", *id, "unit_group_pool", {},
                              listOf(*record, "nmonpoolids", "btmonidcount"));
        _config.setServerProp("stage_wave", *id, "unit_group_arround", {},
                              listOf(*record, "nmonpoolaroundids", "btmonaroundidcount"));
        // The battle reads `unit_group_radius` as one number: the radii go beside it.
        _config.setServerProp("stage_wave", *id, "unit_group_R", {},
                              listOf(*record, "nmonpoolaroundradius", "btmonaroundradiuscount"));
        nlohmann::json kills = nlohmann::json::array();
        const std::int64_t killCount = R::wholeOr(*record, "btkillrewardcount");
        R::eachOfArray(*record, "nkillrewards", killCount, [&](std::size_t, const nlohmann::json& kill) {
            // Each reward becomes one text of id, rate and limit: 101, 50 and 3 give "101|50|3".
            // An entry that is no record still adds "0|0|0".
            kills.push_back(std::to_string(R::wholeOr(kill, "nrewardid")) + "|" +
                            std::to_string(R::wholeOr(kill, "urate")) + "|" +
                            std::to_string(R::wholeOr(kill, "nlimit")));
        });
        _config.setServerProp("stage_wave", *id, "reward_kill", {}, kills);
    }
}

void StageModel::genStageStarConfig(const nlohmann::json& list)
{
    for (const nlohmann::json* record : recordsOf(list)) {
        // The id is the row key for the writes below, so a record without one has nowhere to go;
        // the rest of the list is still handled.
        const std::optional<std::int64_t> id = R::wholeAt(*record, "nid");
        if (!id) {
            engine::logError("StageModel:genStageStarConfig a star record without nid; skipped");
            continue;
        }
        _config.setServerProp("stars_require", *id, "id", {}, *id);
        _config.setServerProp("stars_require", *id, "type", {}, R::wholeOr(*record, "urequiretype"));
        _config.setServerProp("stars_require", *id, "argument", {}, listOf(*record, "nparams", "btparamscount"));
    }
}

// Follows the chapter's sub-stages from its start to the last one and gathers the ids of the goods
// shown. The set drops duplicates and returns the ids in ascending order; an unknown chapter gives
// an empty set.
std::set<std::int64_t> StageModel::getStageDrop(std::int64_t stageId) const
{
    std::set<std::int64_t> drop;
    std::set<std::int64_t> walked;
    const ConfigTable* battles = _config.getClientTable("stage_battle");
    std::int64_t subStage = _config.getServerInt("stage", stageId, "start_battle").value_or(0);
    // The walk ends at a link of 0, at a sub-stage the client table lacks, or at once without that
    // table.
    while (subStage != 0 && battles != nullptr && battles->contains(subStage)) {
        // A failed insert means this sub-stage was already walked; a chain such as 1, 2, 1 would
        // otherwise loop forever.
        if (!walked.insert(subStage).second) {
            engine::logError("StageModel:getStageDrop the sub-stages of chapter %lld lead back to %lld; the walk stops",
                             static_cast<long long>(stageId), static_cast<long long>(subStage));
            break;
        }
        const nlohmann::json& row = battles->at(subStage);
        const auto cells = row.find("firstpass_reward_show");
        if (cells != row.end() && cells->is_array()) {
            for (const nlohmann::json& cell : *cells) {
                // A text cell may carry more after a bar, so only its first number counts; other
                // cells are read as plain whole numbers.
                const std::int64_t goods = cell.is_string() ? firstNumber(cell.get<std::string>())
                                                            : R::wholeOf(cell).value_or(0);
                // Unreadable cells come back as 0 and are left out here.
                if (goods != 0) {
                    drop.insert(goods);
                }
            }
        }
        // The rewards come from the client table, but the link to the next sub-stage is asked
        // through the server lookup.
        subStage = _config.getServerInt("stage_battle", subStage, "next_battle").value_or(0);
    }
    return drop;
}

void StageModel::reset()
{
    _isNoviceGuide = 1;
    _isEquipGuide = 1;
    _isBoxGuide = 1;
    // This also invalidates pointers that getStageItemById has handed out.
    _stageItems.clear();
}
