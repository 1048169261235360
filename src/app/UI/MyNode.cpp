/*
 * Supplies the default frame hooks, which do no work and log the class name of the view that lacks
 * an override.
 */
#include "app/UI/MyNode.h"

#include "engine/base/Log.h"

KIND_DEFINE(MyNode)

void MyNode::onUpdate(double dt) { engine::logError("%s not override function onUpdate", classInfo().name().c_str()); }

void MyNode::onPreUpdate(double dt)
{
    engine::logError("%s not override function onPreUpdate", classInfo().name().c_str());
}

void MyNode::onLateUpdate(double dt)
{
    engine::logError("%s not override function onLateUpdate", classInfo().name().c_str());
}
