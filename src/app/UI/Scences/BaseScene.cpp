/*
 * Drops unused sprite frames from the shared resource provider on behalf of the derived scenes,
 * logging only when at least one frame went.
 */
#include "app/UI/Scences/BaseScene.h"

#include "engine/base/Log.h"
#include "engine/render/ResourceProvider.h"

KIND_DEFINE_NODE(BaseScene, "Scene")

BaseScene::BaseScene(ISceneContext& context) : _context(context) {}

BaseScene::~BaseScene() = default;

void BaseScene::removeUnusedSpriteFrames()
{
    const std::size_t dropped = engine::ResourceProvider::instance().spriteFrames().removeUnusedSpriteFrames();
    if (dropped > 0) {
        engine::logInfo("BaseScene: %zu unused sprite frames dropped", dropped);
    }
}
