/*
 * Strikes gates off a list as their waves run out and finishes the rule when the list is empty.
 * One event sets the current gate and its wave count, a second counts down, so the first must
 * arrive before that gate's waves finish.
 */
#include "app/GameManager/Gate/StarMgr/KillAllMonstor.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"

#include <algorithm>

KIND_DEFINE(KillAllMonstor, IStarRule)

KillAllMonstor::KillAllMonstor(EventMgr& events) : IStarRule(events)
{
    _events.registerEventByID(
        MyEvent::GAME_STAR_EVENT::ADD_RULE_MONSTOR_WAVE,
        [this](const EventTarget&, const EventArgs& args) {
            _curGate = static_cast<std::int64_t>(num(args, 0));
            _leftWaves = static_cast<std::int64_t>(num(args, 1));
        },
        this);
    _events.registerEventByID(
        MyEvent::GAME_STAR_EVENT::FINISH_RULE_MONSTOR_WAVE,
        [this](const EventTarget&, const EventArgs&) {
            --_leftWaves;
            // With 3 waves the count goes 2, 1, 0 and only the third event passes.
            if (_leftWaves != 0) {
                return;
            }
            // A gate that is not listed removes nothing, and one listed twice loses a single
            // entry.
            if (auto found = std::find(_gateList.begin(), _gateList.end(), _curGate); found != _gateList.end()) {
                _gateList.erase(found);
            }
            if (_gateList.empty()) {
                finish();
            }
        },
        this);
}

// Both listeners capture this and must not outlive it.
KillAllMonstor::~KillAllMonstor() { KillAllMonstor::exit(); }

void KillAllMonstor::setParams(const std::vector<double>& params)
{
    _gateList.clear();
    for (double value : params) {
        _gateList.push_back(static_cast<std::int64_t>(value));
    }
}

void KillAllMonstor::exit()
{
    _events.unregisterEventByID(MyEvent::GAME_STAR_EVENT::ADD_RULE_MONSTOR_WAVE, this);
    _events.unregisterEventByID(MyEvent::GAME_STAR_EVENT::FINISH_RULE_MONSTOR_WAVE, this);
}
