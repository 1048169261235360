/*
 * Builds the view from the row at construction and forwards each frame phase to that view.
 */
#include "app/GameManager/Summon/SummonObj.h"

#include "app/UI/Game/SummonObjNode.h"

#include <memory>

KIND_DEFINE(SummonObj, IScript, IPoolNode, IEffect)

SummonObj::SummonObj(SummonData data) : _data(std::move(data))
{
    // The parameter has been moved from by now, so the view must be made from the member.
    bindNode(SummonObjNode::create(_data));
}

SummonObj::~SummonObj() = default;

SummonObjNode* SummonObj::getSummonNode() const
{
    return dynamic_cast<SummonObjNode*>(getNode());
}

void SummonObj::onPreUpdate(double dt)
{
    if (SummonObjNode* node = getSummonNode()) {
        node->onPreUpdate(dt);
    }
}

void SummonObj::onUpdate(double dt)
{
    if (SummonObjNode* node = getSummonNode()) {
        node->onUpdate(dt);
    }
}

void SummonObj::onLateUpdate(double dt)
{
    if (SummonObjNode* node = getSummonNode()) {
        node->onLateUpdate(dt);
    }
}
