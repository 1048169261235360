#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <vector>

// An owned hero: its row id in the hero table and its id among the player's heroes.
struct HeroRecord {
    std::int64_t nid = 0;
    std::int64_t uniqueId = 0;
};

// The lobby's hero model, as far as the head images and the initial data rely on it. The
// rest comes with the heroes screens.
class HeroModel {
public:
    // The owned hero that is the current one, or nothing.
    std::optional<HeroRecord> getCurHeroInfo() const { return _current; }
    void setCurHero(std::optional<HeroRecord> hero) { _current = hero; }
    const std::vector<HeroRecord>& getHeroList() const { return _heroes; }

    // The record of the hero-list reply: the first `nnumhero` of `nheros`, and the current one
    // by `nherouniqueid` (nothing when no hero has that id).
    void genHeroList(const nlohmann::json& record);

private:
    std::optional<HeroRecord> _current;
    std::vector<HeroRecord> _heroes;
};

class HeroMgr {
public:
    HeroModel* getModel() { return &_model; }

private:
    HeroModel _model;
};
