/*
 * Fills the account, hero, chapter and bag models from decoded login records. The small readers at
 * the top accept whole numbers in several forms and turn absent or unreadable fields into nothing
 * or a fallback, so the gen methods need no checks of their own for most fields. Lists come with a
 * separate count field, and eachOf reconciles the two. Each gen method replaces the lists it fills
 * instead of adding to them, so a repeated login leaves no duplicates.
 */
#include "app/PlazaManager/ActorModel.h"
#include "app/PlazaManager/HeroModel.h"
#include "app/PlazaManager/PacketModel.h"
#include "app/PlazaManager/StageModel.h"

#include <charconv>
#include <optional>
#include <string>

namespace {

// A decoded value as a whole number: a number, or a text holding one (64-bit values may
// come as texts).
std::optional<std::int64_t> wholeOf(const nlohmann::json& value)
{
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        // The cast cuts toward zero: 3.9 becomes 3 and -3.9 becomes -3.
        return static_cast<std::int64_t>(value.get<double>());
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        std::int64_t out = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        // The whole text must be the number: "120" gives 120, while "12a", " 12", "+5" and an
        // empty text give nothing, as does a value too large for 64 bits.
        if (error == std::errc() && end == text.data() + text.size()) {
            return out;
        }
    }
    return std::nullopt;
}

// Answers nothing both for an absent key and for an unreadable value; callers cannot tell the two
// apart.
std::optional<std::int64_t> wholeAt(const nlohmann::json& record, const char* key)
{
    if (!record.is_object()) {
        return std::nullopt;
    }
    const auto it = record.find(key);
    return it != record.end() ? wholeOf(*it) : std::nullopt;
}

std::int64_t wholeOr(const nlohmann::json& record, const char* key, std::int64_t fallback = 0)
{
    return wholeAt(record, key).value_or(fallback);
}

// The first `count` entries of a list field (fewer when the list is shorter).
template <typename F>
void eachOf(const nlohmann::json& record, const char* key, std::optional<std::int64_t> count, F&& visit)
{
    if (!record.is_object()) {
        return;
    }
    const auto it = record.find(key);
    if (it == record.end()) {
        return;
    }
    // A list of one record decodes as that record.
    if (it->is_object()) {
        // Without a count the record is visited; a count of 0 or less hides it.
        if (!count || *count >= 1) {
            visit(0, *it);
        }
        return;
    }
    if (!it->is_array()) {
        return;
    }
    // A negative count is raised to 0 before the unsigned cast, which would otherwise turn it into
    // a huge limit. With 3 entries, a count of 5 visits 3, a count of 2 visits 2, -1 visits none,
    // and no count visits 3.
    const std::size_t limit =
        count ? std::min<std::size_t>(it->size(), static_cast<std::size_t>(std::max<std::int64_t>(*count, 0)))
              : it->size();
    for (std::size_t i = 0; i < limit; ++i) {
        visit(i, (*it)[i]);
    }
}

std::vector<PacketModel::Item> itemsOf(const nlohmann::json& record, const char* key, const char* countKey)
{
    std::vector<PacketModel::Item> items;
    eachOf(record, key, wholeAt(record, countKey), [&items](std::size_t, const nlohmann::json& entry) {
        // The values fill Item by position, so their order must follow its fields; an unreadable
        // one becomes 0.
        items.push_back({wholeOr(entry, "nid"), wholeOr(entry, "nuniqueid"), wholeOr(entry, "nlevel"),
                         wholeOr(entry, "ncounter")});
    });
    return items;
}

} // namespace

void ActorModel::genActor(const nlohmann::json& record)
{
    // The numbers stay optional: a field the record lacks becomes empty, not 0, and no earlier
    // value survives.
    _dbid = wholeAt(record, "nactordbid");
    _name.reset();
    if (record.is_object() && record.contains("szname") && record["szname"].is_string()) {
        _name = record["szname"].get<std::string>();
    }
    // Unlike the name, the picture address keeps its earlier value when the record brings no text
    // for it.
    if (record.is_object() && record.contains("szfaceurl") && record["szfaceurl"].is_string()) {
        _headURL = record["szfaceurl"].get<std::string>();
    }
    _gold = wholeAt(record, "i64gold");
    _diamonds = wholeAt(record, "i64diamonds");
    _level = wholeAt(record, "i64level");
    _power = wholeAt(record, "i64power");
}

void HeroModel::genHeroList(const nlohmann::json& record)
{
    _heroes.clear();
    _current.reset();
    const std::optional<std::int64_t> current = wholeAt(record, "nherouniqueid");
    eachOf(record, "nheros", wholeAt(record, "nnumhero"), [&](std::size_t, const nlohmann::json& entry) {
        const HeroRecord hero{wholeOr(entry, "nid"), wholeOr(entry, "nuniqueid")};
        _heroes.push_back(hero);
        // The current hero is found while the list is filled. With nherouniqueid 7 and heroes 3
        // and 7 it is the second one; if no entry matches, it stays unset.
        if (current && hero.uniqueId == *current) {
            _current = hero;
        }
    });
}

void StageModel::genScenStageData(const nlohmann::json& record)
{
    // Each flag counts as 1 when the record lacks it.
    setGuideFlags(static_cast<int>(wholeOr(record, "btnewuserstate", 1)),
                  static_cast<int>(wholeOr(record, "btequipteachstate", 1)),
                  static_cast<int>(wholeOr(record, "btchestteachstate", 1)));
    _openStageIndex = wholeOr(record, "nopenstageindex");
    _stageItems.clear();
    // Named, not a temporary, so that the two references below can bind to it without copying the
    // record's lists.
    const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json& subStages = record.is_object() && record.contains("nsubstageids") ? record["nsubstageids"] : empty;
    const nlohmann::json& stars = record.is_object() && record.contains("nstagestars") ? record["nstagestars"] : empty;
    // The three lists run side by side by index, led by the stage ids. Stage ids 11 and 12 with
    // the single star value 3 give 11 three stars and 12 none.
    eachOf(record, "nstageids", wholeAt(record, "nnumstage"), [&](std::size_t i, const nlohmann::json& id) {
        ChapterItem item;
        item.stageId = wholeOf(id).value_or(0);
        item.subStageId = i < subStages.size() ? wholeOf(subStages[i]).value_or(0) : 0;
        item.stars = i < stars.size() ? wholeOf(stars[i]).value_or(0) : 0;
        _stageItems.push_back(item);
    });
}

void PacketModel::genAllThings(const nlohmann::json& record)
{
    // Each list is replaced as a whole; one missing from the record leaves its list empty instead
    // of keeping the old items.
    _guns = itemsOf(record, "data1", "nguncount");
    _equips = itemsOf(record, "data2", "nequipcount");
    _warProps = itemsOf(record, "data3", "nwarpropcount");
    _normalProps = itemsOf(record, "data4", "nnormalpropcount");
    _coin = wholeOr(record, "ncoin");
    _diamond = wholeOr(record, "ndiamond");
}
