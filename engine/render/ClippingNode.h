#pragma once

#include "engine/core/Node.h"

namespace engine {

// Shows its children only where its stencil draws (alpha above the threshold), or, when
// inverted, only where it does not. The stencil is a node in this node's space; it is kept
// as a child (named "__stencil") that normal drawing skips. Without a stencil it clips nothing.
class ClippingNode : public Node {
public:
    static constexpr int kBeginCommand = 1;
    static constexpr int kEndCommand = 2;

    ClippingNode() = default;
    static std::unique_ptr<ClippingNode> create(std::unique_ptr<Node> stencil = nullptr);

    Node* setStencil(std::unique_ptr<Node> stencil);
    Node* getStencil() const { return _stencil; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }
    // 0..1: stencil pixels with alpha above it count (1 = any drawn pixel).
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }

    void visit(VisitContext& context, const VisitState& inherited) override;
    void draw(RenderBackend& backend, const DrawItem& item) override;

private:
    Node* _stencil = nullptr;
    bool _inverted = false;
    float _alphaThreshold = 1.0F;
};

} // namespace engine
