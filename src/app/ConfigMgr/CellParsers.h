#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// One act of a monster (`skill_list` of `unit_monster`): "b:20021|action1|rng_t:400".
struct ActEntry {
    char type = 0;         // 'b' fires a `skill_bullet` row, 's' casts a `skill_active` row
    std::int64_t id = 0;   // that row's id
    std::string strAct;    // the action record that plays it ("action1" to "action6")
    std::int64_t rngT = 0; // range bonus in pixels
};

// One position of a monster's act sequence (`action_logic` of `unit_monster_ai`): either one
// act number, or a bracketed group whose act is drawn anew each time the position is tried.
struct ActionSlot {
    std::vector<std::int64_t> acts;
    bool random = false;

    bool operator==(const ActionSlot&) const = default;
};

// One unlock way of a hero or weapon ("kind:value:extra").
struct UnlockWay {
    std::int64_t kind = 0;  // 0 owned by everyone, 1 diamonds, 2 pass a sub-stage, 3 nothing shown, 4 pieces
    std::int64_t value = 0; // diamonds, sub-stage id or item id
    std::int64_t extra = 0; // number of pieces for kind 4

    bool operator==(const UnlockWay&) const = default;
};

// One kill reward of a wave (`reward_kill` of `stage_wave`): "200000|10000|1".
struct KillReward {
    std::int64_t pool = 0;   // `reward_ran` id
    std::int64_t chance = 0; // ten-thousandths per monster
    std::int64_t limit = 0;  // most drops of this entry in the wave

    bool operator==(const KillReward&) const = default;
};

// Readers of the design tables' compound cells. Each gives nothing (or an empty result) for a
// text that does not have its form; none of them logs, so the caller decides what a bad cell
// costs.
class CellParsers {
public:
    // The first act entry found in the text: kind letter, ':', digits, '|', the action (everything
    // up to the last "|rng_t:"), "|rng_t:", digits. Nothing when the text holds none.
    [[nodiscard]] static std::optional<ActEntry> parseActEntry(std::string_view text);

    // "{1,[2,3],4}" gives three positions; a text wholly in square brackets ("[2,3]") one random
    // position; anything else ("-1", "") none. Inside braces, elements that are neither a number
    // nor a bracket group are left out.
    static std::vector<ActionSlot> parseActionLogic(std::string_view text);

    // Exactly three whole numbers joined by colons.
    [[nodiscard]] static std::optional<UnlockWay> parseUnlockWay(std::string_view text);
    // How a "pass the sub-stage" way names its sub-stage: 10105 gives "1-5" (chapter number,
    // battle number).
    static std::string unlockStageText(std::int64_t subStage);

    // Exactly three whole numbers joined by bars.
    [[nodiscard]] static std::optional<KillReward> parseKillReward(std::string_view text);

    // Whole numbers joined by `separator` ("3|20", "4:9104:30"); nothing when a field is empty or
    // not a number.
    static std::optional<std::vector<std::int64_t>> splitNumbers(std::string_view text, char separator);

    // Position `position` (1-based) of a positional argument list; nothing when the cell is not a
    // list, the position lies beyond it or the entry is not a whole number.
    static std::optional<std::int64_t> argumentAt(const nlohmann::json& list, std::size_t position);
    // Damage multiplier at `position` (1-based) of a `damage` list, in ten-thousandths; a missing
    // position counts as 10000.
    static std::int64_t damageMultiplier(const nlohmann::json& damage, std::size_t position);

    // A whole decimal number, optionally signed, with nothing around it.
    static std::optional<std::int64_t> toNumber(std::string_view text);
};
