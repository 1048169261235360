#pragma once

#include "app/GameManager/IActor.h"

#include <vector>

// What skills ask of the battle beyond their owner: the living monsters in an area and the
// hero. The monster and hero managers answer it; without them nothing is found.
class SkillWorld {
public:
    virtual ~SkillWorld() = default;
    // The living monsters inside the area, in the order the monster manager keeps them.
    virtual std::vector<IActor*> getMonstorListByArea(const IActor::Area& area) { return {}; }
    virtual IActor* getHero() { return nullptr; }
};
