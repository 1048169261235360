/*
 * Remembers the hero's last reported life and maximum, and compares their share with the target
 * when the game-finish event comes. With no report the share is 1.
 */
#include "app/GameManager/Gate/StarMgr/LeftBlood.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"

#include <algorithm>

KIND_DEFINE(LeftBlood, IStarRule)

LeftBlood::LeftBlood(EventMgr& events) : IStarRule(events)
{
    _events.registerEventByID(
        MyEvent::GAME_STAR_EVENT::RULE_HERO_BLOOD,
        [this](const EventTarget&, const EventArgs& args) {
            _life = num(args, 0);
            _maxLife = num(args, 1);
        },
        this);
    _events.registerEventByID(
        MyEvent::GAME_STAR_EVENT::RULE_GAME_FINISH,
        [this](const EventTarget&, const EventArgs&) {
            // The maximum is tested first to keep zero out of the division. The comparison is
            // strict: for a target of 0.5, 50 of 100 fails and 51 passes.
            if (_maxLife > 0 && _life / _maxLife > _target) {
                finish();
            }
        },
        this);
}

LeftBlood::~LeftBlood() { LeftBlood::exit(); }

void LeftBlood::setParams(const std::vector<double>& params)
{
    // A percent becomes a share, 50 giving 0.5.
    _target = (params.empty() ? 0.0 : params[0]) / 100.0;
}

void LeftBlood::exit()
{
    _events.unregisterEventByID(MyEvent::GAME_STAR_EVENT::RULE_HERO_BLOOD, this);
    _events.unregisterEventByID(MyEvent::GAME_STAR_EVENT::RULE_GAME_FINISH, this);
}
