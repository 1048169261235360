/*
 * Builds the draw list of a pass and hands it to a backend item by item. renderScene puts one pass
 * between beginFrame and endFrame; the pass fills the backend's own context by visiting the tree,
 * sorts it, then calls drawItem for each entry. That context is reused, so its items last only
 * until the next pass.
 */
#include "engine/core/RenderBackend.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

void VisitContext::emit(Node& node, int command, float globalZ, unsigned char opacity, const Color3B& color)
{
    if (globalZ != 0.0F) {
        _anyGlobalZ = true;
    }
    _items.push_back({&node, command, globalZ, opacity, color, static_cast<std::uint32_t>(_items.size())});
}

void VisitContext::sortByGlobalZ()
{
    // Without a nonzero global z the list is already in draw order, so the sort is skipped.
    if (!_anyGlobalZ) {
        return;
    }
    std::stable_sort(_items.begin(), _items.end(),
                     [](const DrawItem& l, const DrawItem& r) { return l.globalZ < r.globalZ; });
}

void VisitContext::clear()
{
    _items.clear();
    _anyGlobalZ = false;
}

RenderBackend::~RenderBackend() = default;

void RenderBackend::renderScene(Scene& scene)
{
    beginFrame();
    drawPass(scene, cameraMaskOf(CameraFlag::Default));
    endFrame();
}

void RenderBackend::drawItem(const DrawItem& item) { item.node->draw(*this, item); }

void collectDrawList(Node& root, std::uint16_t cameraFlag, VisitContext& context)
{
    context.clear();
    context.setCameraFlag(cameraFlag);
    root.visit(context, VisitState{});
    context.sortByGlobalZ();
}

void RenderBackend::drawPass(Node& root, std::uint16_t cameraFlag)
{
    collectDrawList(root, cameraFlag, _context);
    for (const DrawItem& item : _context.items()) {
        drawItem(item);
    }
}

void NullRenderBackend::drawItem(const DrawItem& item)
{
    ++_items;
    RenderBackend::drawItem(item);
}

} // namespace engine
