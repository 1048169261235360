#include "app/UI/Scences/BaseScene.h"

KIND_DEFINE_NODE(BaseScene, "Scene")

BaseScene::BaseScene(ISceneContext& context) : _context(context) {}

BaseScene::~BaseScene() = default;

void BaseScene::removeUnusedSpriteFrames()
{
    // The sprite-frame cache arrives with the UI widgets; nothing is cached before it.
}
