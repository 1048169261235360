#pragma once

#include "app/EventMgr/EventArgs.h"

#include <optional>

// What bullets ask of a shooter beyond the actor contract; the hero answers it, monsters do not.
class IBulletShooter {
public:
    virtual ~IBulletShooter() = default;

    // The view resource of bullets whose row names -1.
    virtual std::optional<int> getBaseBulletRes() const = 0;
    // The buffs the shooter puts on its bullets (entries whose first element is the buff id).
    virtual EventArgs getBulletBuffList() const = 0;
    // Reports of the hits, handed on to the shooter's observers.
    virtual void onHurtMonstor(double damage) = 0;
    virtual void onCritHurtMonstor(double damage) = 0;
    virtual void onKillMonostor(double maxHP) = 0;
};
