#include "app/UI/Game/ICollision.h"

#include "app/GameManager/IScript.h"
#include "app/UI/MyNode.h"
#include "engine/base/Log.h"

KIND_DEFINE(ICollision)

namespace {

// The bound model, or nullptr after logging which hook had nobody to go to.
IScript* modelOf(ICollision& self, const char* hook)
{
    auto* view = dynamic_cast<MyNode*>(&self);
    if (view == nullptr) {
        engine::logError("%s has not overwrite %s of function", self.classInfo().name().c_str(), hook);
        return nullptr;
    }
    return view->getScript();
}

} // namespace

void ICollision::onContactBegin(engine::PhysicsShape* self, engine::PhysicsShape* other,
                                const engine::PhysicsContact* contact, int sign)
{
    if (IScript* model = modelOf(*this, "onContactBegin"); model != nullptr) {
        model->onContactBegin(self, other, contact, sign);
    }
}

void ICollision::onContactPreSolve(engine::PhysicsShape* self, engine::PhysicsShape* other,
                                   const engine::PhysicsContact* contact, int sign)
{
    if (IScript* model = modelOf(*this, "onContactPreSolve"); model != nullptr) {
        model->onContactPreSolve(self, other, contact, sign);
    }
}

void ICollision::onContactPostSolve(engine::PhysicsShape* self, engine::PhysicsShape* other,
                                    const engine::PhysicsContact* contact, int sign)
{
    if (IScript* model = modelOf(*this, "onContactPostSolve"); model != nullptr) {
        model->onContactPostSolve(self, other, contact, sign);
    }
}

void ICollision::onContactSeparate(engine::PhysicsShape* self, engine::PhysicsShape* other,
                                   const engine::PhysicsContact* contact, int sign)
{
    if (IScript* model = modelOf(*this, "onContactSeparate"); model != nullptr) {
        model->onContactSeparate(self, other, contact, sign);
    }
}
