#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/HeroRecord.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

// Stand-in for the hero model until the heroes unit comes: the owned heroes and the current
// one from the hero-list reply, as the head images and the battle rely on them.
class HeroModel : public IScript {
    KIND_CLASS(HeroModel)
public:
    // The owned hero that is the current one, or nothing.
    std::optional<HeroRecord> getCurHeroInfo() const { return _current; }
    void setCurHero(std::optional<HeroRecord> hero) { _current = hero; }
    const std::vector<HeroRecord>& getHeroList() const { return _heroes; }

    // The record of the hero-list reply: the first `nnumhero` of `nheros`, and the current one
    // by `nherouniqueid` (nothing when no hero has that id).
    void genHeroList(const nlohmann::json& record);
    void reset() override;

private:
    std::optional<HeroRecord> _current;
    std::vector<HeroRecord> _heroes;
};
