/*
 * Watches a single monster from birth to death and finishes the rule if no hero damage was
 * reported in between. The birth listener picks the object and opens the watch, the hurt listener
 * marks it as spoiled, and the kill listener closes it and decides.
 */
#include "app/GameManager/Gate/StarMgr/PerfectKillMonstor.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"

#include <algorithm>

KIND_DEFINE(PerfectKillMonstor, IStarRule)

PerfectKillMonstor::PerfectKillMonstor(EventMgr& events) : IStarRule(events)
{
    _events.registerEventByID(
        MyEvent::GAME_STAR_EVENT::RULE_BORN_MONSTOR,
        [this](const EventTarget&, const EventArgs& args) {
            // The watched object id is not reset after the death, so later births of the same
            // monster are passed over. If objects 7 and 9 are born in that order, only 7 counts.
            if (_watchObjID != -1 || static_cast<std::int64_t>(num(args, 0)) != _monstorID) {
                return;
            }
            _watchObjID = static_cast<std::int64_t>(num(args, 1));
            _watchState = 1;
        },
        this);
    _events.registerEventByID(
        MyEvent::GAME_STAR_EVENT::HURT_HERO,
        [this](const EventTarget&, const EventArgs&) {
            // Damage before the birth or after the death does not matter.
            if (_watchState == 1) {
                _hurt = true;
            }
        },
        this);
    _events.registerEventByID(
        MyEvent::GAME_STAR_EVENT::KILL_RULE_MONSTOR,
        [this](const EventTarget&, const EventArgs& args) {
            // A monster taken off the field by a wave is not a kill.
            if (_watchState != 1 || static_cast<std::int64_t>(num(args, 1)) != _watchObjID || isCleared(args)) {
                return;
            }
            // The watch is over even when the hero was hurt, so there is no second try.
            _watchState = 2;
            if (!_hurt) {
                finish();
            }
        },
        this);
}

PerfectKillMonstor::~PerfectKillMonstor() { PerfectKillMonstor::exit(); }

void PerfectKillMonstor::setParams(const std::vector<double>& params)
{
    // Without parameters the id goes back to its starting value.
    _monstorID = params.empty() ? -1 : static_cast<std::int64_t>(params[0]);
}

void PerfectKillMonstor::exit()
{
    _events.unregisterEventByID(MyEvent::GAME_STAR_EVENT::RULE_BORN_MONSTOR, this);
    _events.unregisterEventByID(MyEvent::GAME_STAR_EVENT::HURT_HERO, this);
    _events.unregisterEventByID(MyEvent::GAME_STAR_EVENT::KILL_RULE_MONSTOR, this);
}
