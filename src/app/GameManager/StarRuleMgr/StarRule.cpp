/*
 * Links a condition to its star: the condition calls finishRule(), which asks the manager first,
 * then fires the star event and calls the sender.
 */
#include "app/GameManager/StarRuleMgr/StarRule.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/StarRuleMgr/StarRuleMgr.h"

KIND_DEFINE(StarRule, IScript)

StarRule::StarRule(EventMgr& events, std::int64_t id, std::string desc, std::unique_ptr<IStarRule> logic, int index,
                   StarSender sender)
    : _events(events), _id(id), _desc(std::move(desc)), _logic(std::move(logic)), _index(index),
      _sender(std::move(sender))
{
    _events.fireEventByIDWithoutTarget(MyEvent::GAME_STAR_EVENT::ADD_STAR_DESC, {_id, _desc});
    if (_logic) {
        _logic->setOwner(this);
    }
}

StarRule::~StarRule()
{
    if (_logic) {
        // Detached first, so a finish() during the condition's exit() cannot reach a rule being
        // destroyed.
        _logic->setOwner(nullptr);
        _logic->exit();
    }
}

void StarRule::finishRule()
{
    // Without a manager there is nobody to refuse, and the star is announced directly.
    if (_mgr != nullptr && !_mgr->finishRule(_id)) {
        return;
    }
    _events.fireEventByIDWithoutTarget(MyEvent::GAME_STAR_EVENT::FIRE_STAR, {_id});
    if (_sender) {
        _sender(_index);
    }
}

void StarRule::exit()
{
    if (_logic) {
        _logic->exit();
    }
}
