/*
 * Keeps a balance of births against deaths for one monster id and judges it only when the
 * game-finish event comes. The parameters must be set before the first birth, since both counting
 * listeners compare against the stored id.
 */
#include "app/GameManager/Gate/StarMgr/KillMonstor.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"

#include <algorithm>

KIND_DEFINE(KillMonstor, IStarRule)

KillMonstor::KillMonstor(EventMgr& events) : IStarRule(events)
{
    _events.registerEventByID(
        MyEvent::GAME_STAR_EVENT::RULE_BORN_MONSTOR,
        [this](const EventTarget&, const EventArgs& args) {
            if (static_cast<std::int64_t>(num(args, 0)) != _monstorID) {
                return;
            }
            // The first birth turns the absent count into 1.
            _count = _count ? *_count + 1 : 1;
        },
        this);
    _events.registerEventByID(
        MyEvent::GAME_STAR_EVENT::KILL_RULE_MONSTOR,
        [this](const EventTarget&, const EventArgs& args) {
            // A death before any counted birth is ignored, as there is no count to lower.
            if (static_cast<std::int64_t>(num(args, 0)) != _monstorID || !_count) {
                return;
            }
            --*_count;
        },
        this);
    _events.registerEventByID(
        MyEvent::GAME_STAR_EVENT::RULE_GAME_FINISH,
        [this](const EventTarget&, const EventArgs&) {
            // Two births and two deaths give 0 and finish the rule; one survivor leaves 1. With no
            // birth the count is absent, which is kept apart from 0 so that a monster that never
            // appeared does not pass.
            if (_count && *_count == 0) {
                finish();
            }
        },
        this);
}

KillMonstor::~KillMonstor() { KillMonstor::exit(); }

void KillMonstor::setParams(const std::vector<double>& params)
{
    _monstorID = params.empty() ? 0 : static_cast<std::int64_t>(params[0]);
}

void KillMonstor::exit()
{
    _events.unregisterEventByID(MyEvent::GAME_STAR_EVENT::RULE_BORN_MONSTOR, this);
    _events.unregisterEventByID(MyEvent::GAME_STAR_EVENT::KILL_RULE_MONSTOR, this);
    _events.unregisterEventByID(MyEvent::GAME_STAR_EVENT::RULE_GAME_FINISH, this);
}
