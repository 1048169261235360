/*
 * Clips by bracketing the content between two draw items. visit emits a begin command, the
 * children without the stencil, and an end command; draw later opens the mask content on begin,
 * and on end renders the stencil and closes the mask. The surface calls must keep that order:
 * content, stencil, endMask.
 */
#include "engine/render/ClippingNode.h"

#include "engine/render/DrawSurface.h"

namespace engine {

std::unique_ptr<ClippingNode> ClippingNode::create(std::unique_ptr<Node> stencil)
{
    auto node = std::make_unique<ClippingNode>();
    if (stencil) {
        node->setStencil(std::move(stencil));
    }
    return node;
}

Node* ClippingNode::setStencil(std::unique_ptr<Node> stencil)
{
    if (_stencil != nullptr) {
        // The old stencil must leave the children before the pointer is reused, or visit would
        // draw it as normal content.
        removeChild(_stencil);
        _stencil = nullptr;
    }
    if (stencil) {
        stencil->setName("__stencil");
        _stencil = addChild(std::move(stencil));
    }
    return _stencil;
}

void ClippingNode::visit(VisitContext& context, const VisitState& inherited)
{
    if (!isVisible()) {
        return;
    }
    getNodeToWorldTransform();
    const VisitState displayed = displayedState(inherited);
    const VisitState forChildren = stateForChildren(displayed);
    // The loops below rely on this order: the first stops at the first child whose local z is not
    // negative.
    sortAllChildren();
    // The mask is opened only in passes of a camera that draws this node; begin and end share this
    // flag, so they stay paired.
    const bool clip = _stencil != nullptr && (getCameraMask() & context.cameraFlag()) != 0;
    if (clip) {
        context.emit(*this, kBeginCommand, getGlobalZOrder(), displayed.opacity, displayed.color);
    }
    const auto& children = childrenStorage();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        if (children[i].get() != _stencil) {
            children[i]->visit(context, forChildren);
        }
    }
    if ((getCameraMask() & context.cameraFlag()) != 0) {
        context.emit(*this, 0, getGlobalZOrder(), displayed.opacity, displayed.color);
    }
    // Continues from the same i, so children with a local z of 0 or more come after the node's own
    // item.
    for (; i < children.size(); ++i) {
        if (children[i].get() != _stencil) {
            children[i]->visit(context, forChildren);
        }
    }
    if (clip) {
        context.emit(*this, kEndCommand, getGlobalZOrder(), displayed.opacity, displayed.color);
    }
}

void ClippingNode::draw(RenderBackend& backend, const DrawItem& item)
{
    auto* surface = dynamic_cast<DrawSurface*>(&backend);
    if (surface == nullptr || _stencil == nullptr) {
        return;
    }
    if (item.command == kBeginCommand) {
        surface->beginMaskContent();
    } else if (item.command == kEndCommand) {
        surface->beginMaskStencil();
        // Using the stencil's own mask as the pass flag lets it draw whichever camera is active.
        // The default VisitState keeps this node's inherited opacity and colour out of the
        // stencil.
        VisitContext stencilPass(_stencil->getCameraMask());
        _stencil->visit(stencilPass, VisitState{});
        stencilPass.sortByGlobalZ();
        for (const DrawItem& stencilItem : stencilPass.items()) {
            stencilItem.node->draw(backend, stencilItem);
        }
        surface->endMask(_alphaThreshold, _inverted);
    }
}

} // namespace engine
