/*
 * Counts the remaining life down and tells the owner when none is left.
 */
#include "app/GameManager/Component/MaxLifeTime.h"

#include "app/GameManager/Component/IComponentOwner.h"
#include "engine/base/Log.h"

void MaxLifeTime::setData(const nlohmann::json& data)
{
    if (!data.is_number()) {
        engine::logError("MaxLifeTime:setData: the life time is not a number: %s", data.dump().c_str());
        return;
    }
    setMaxTime(data.get<double>());
}

void MaxLifeTime::setMaxTime(double seconds)
{
    // Compares with the time left, not the time first given: with 3 seconds left, 5 changes
    // nothing and 2 shortens the life.
    if (seconds < _lifeTime) {
        _lifeTime = seconds;
    }
}

void MaxLifeTime::update(double dt)
{
    _lifeTime -= dt;
    if (_lifeTime <= 0 && _owner != nullptr) {
        _owner->onComponentTrigger(IComponentOwner::DEAD);
    }
}
