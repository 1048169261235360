/*
 * Routes the four physics contact events of a view to the script bound to it. Each hook asks
 * modelFor for the receiver and calls its own namesake there, and a null receiver drops the event.
 * The hooks share one cached view lookup.
 */
#include "app/UI/Game/ICollision.h"

#include "app/GameManager/IScript.h"
#include "app/UI/MyNode.h"
#include "engine/base/Log.h"

KIND_DEFINE(ICollision)

IScript* ICollision::modelFor(const char* hook)
{
    // The flag, not the pointer, marks the search as done, so a failed cast is not repeated on
    // each contact. The cast crosses to a sibling base, so a call during base construction would
    // fail and that failure would stick.
    if (!_viewFound) {
        _view = dynamic_cast<MyNode*>(this);
        _viewFound = true;
    }
    if (_view == nullptr) {
        engine::logError("%s has not overwrite %s of function", classInfo().name().c_str(), hook);
        return nullptr;
    }
    // A null script is passed back without a log line.
    return _view->getScript();
}

void ICollision::onContactBegin(engine::PhysicsShape* self, engine::PhysicsShape* other,
                                const engine::PhysicsContact* contact, int sign)
{
    if (IScript* model = modelFor("onContactBegin"); model != nullptr) {
        model->onContactBegin(self, other, contact, sign);
    }
}

void ICollision::onContactPreSolve(engine::PhysicsShape* self, engine::PhysicsShape* other,
                                   const engine::PhysicsContact* contact, int sign)
{
    if (IScript* model = modelFor("onContactPreSolve"); model != nullptr) {
        model->onContactPreSolve(self, other, contact, sign);
    }
}

void ICollision::onContactPostSolve(engine::PhysicsShape* self, engine::PhysicsShape* other,
                                    const engine::PhysicsContact* contact, int sign)
{
    if (IScript* model = modelFor("onContactPostSolve"); model != nullptr) {
        model->onContactPostSolve(self, other, contact, sign);
    }
}

void ICollision::onContactSeparate(engine::PhysicsShape* self, engine::PhysicsShape* other,
                                   const engine::PhysicsContact* contact, int sign)
{
    if (IScript* model = modelFor("onContactSeparate"); model != nullptr) {
        model->onContactSeparate(self, other, contact, sign);
    }
}
