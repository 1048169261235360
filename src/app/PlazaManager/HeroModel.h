#pragma once

#include <cstdint>
#include <optional>

// An owned hero, as far as the head images rely on it: its row id in the hero table.
struct HeroRecord {
    std::int64_t nid = 0;
};

// The lobby's hero model, as far as the head images rely on it. The rest comes with the
// heroes screens.
class HeroModel {
public:
    // The owned hero that is the current one, or nothing.
    std::optional<HeroRecord> getCurHeroInfo() const { return _current; }
    void setCurHero(std::optional<HeroRecord> hero) { _current = hero; }

private:
    std::optional<HeroRecord> _current;
};

class HeroMgr {
public:
    HeroModel* getModel() { return &_model; }

private:
    HeroModel _model;
};
