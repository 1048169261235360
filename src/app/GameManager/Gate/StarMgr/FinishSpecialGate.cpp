/*
 * Implements a star rule that registers no listeners and ignores its parameters, so its exit has
 * nothing to undo.
 */
#include "app/GameManager/Gate/StarMgr/FinishSpecialGate.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"

#include <algorithm>

KIND_DEFINE(FinishSpecialGate, IStarRule)

FinishSpecialGate::FinishSpecialGate(EventMgr& events) : IStarRule(events)
{
}

FinishSpecialGate::~FinishSpecialGate() { FinishSpecialGate::exit(); }

void FinishSpecialGate::setParams(const std::vector<double>&)
{

}

void FinishSpecialGate::exit()
{
}
