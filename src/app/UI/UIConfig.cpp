/*
 * Fills the scene table that SceneMgr builds from; each entry pairs a name with an instance of
 * make, whose base-class return type lets one function pointer type fit every scene.
 */
#include "app/UI/UIConfig.h"

#include "app/UI/Scences/GameScene.h"
#include "app/UI/Scences/LoginScene.h"
#include "app/UI/Scences/PlazaScene.h"
#include "app/UI/Scences/UpdateScene.h"

namespace {

template <typename T>
std::unique_ptr<BaseScene> make(ISceneContext& context)
{
    return std::make_unique<T>(context);
}

} // namespace

const SceneEntry UIConfig::UPDATE{"UpdateScene", &make<UpdateScene>};
const SceneEntry UIConfig::LOGIN{"LoginScene", &make<LoginScene>};
const SceneEntry UIConfig::PLAZA{"PlazaScene", &make<PlazaScene>};
const SceneEntry UIConfig::GAME{"GameScene", &make<GameScene>};
