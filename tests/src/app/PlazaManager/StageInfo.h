/*
 * Builds the JSON body of a stage info message from a few settings, so that tests state just what
 * matters to them. The id, chest, star and sub-stage arrays come out with 32 places whatever the
 * spec says, and places past the given data hold 0.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <vector>

namespace plaza_test {

// What a stage info message says: chapters 101, 102, ... (`stages` of the 32 places), five
// sub-stages each; chests, stars and the lobby guides' flags as given (guide flag 0 = due).
struct StageInfoSpec {
    int stages = 3;
    int openIndex = 0;
    int progress = 0;
    std::vector<int> chestBits = {};
    std::vector<int> stars = {};
    int novice = 1;
    int equipGuide = 1;
    int chestGuide = 1;
};

inline nlohmann::json stageInfoOf(const StageInfoSpec& spec)
{
    using nlohmann::json;
    // Lists shorter than 32 read as 0 past their end, so a spec may leave them empty.
    const auto at = [](const std::vector<int>& list, int i) {
        return i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : 0;
    };
    json ids = json::array();
    json subs = json::array();
    json bits = json::array();
    json stars = json::array();
    json counts = json::array();
    for (int i = 0; i < 32; ++i) {
        ids.push_back(i < spec.stages ? 101 + i : 0);
        // The first sub-stage id is derived from the chapter: i = 1 gives 102 * 100 + 1 = 10201.
        subs.push_back(i < spec.stages ? (101 + i) * 100 + 1 : 0);
        bits.push_back(at(spec.chestBits, i));
        stars.push_back(at(spec.stars, i));
        counts.push_back(i < spec.stages ? 5 : 0);
    }
    return {{"nnumstage", spec.stages},      {"nopenstageindex", spec.openIndex},
            {"nlaststagepro", spec.progress}, {"nstageids", ids},
            {"nsubstageids", subs},           {"nboxusetags", bits},
            {"nstagestars", stars},           {"nnumsubstages", counts},
            {"btnewuserstate", spec.novice},  {"btequipteachstate", spec.equipGuide},
            {"btchestteachstate", spec.chestGuide}};
}

} // namespace plaza_test
