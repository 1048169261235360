/*
 * Gives each new scene the director's design size, or the default one while no director exists.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene::Scene() : Scene(std::string{}) {}

Scene::Scene(std::string name) : Node(std::move(name))
{
    const Director* director = Director::existingInstance();
    setContentSize(director != nullptr ? director->getDesignSize() : Director::kDefaultDesignSize);
}

} // namespace engine
