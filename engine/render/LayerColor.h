#pragma once

#include "engine/core/Node.h"

namespace engine {

// A rectangle of one colour over its content size (the node's colour and opacity).
class LayerColor : public Node {
public:
    LayerColor();
    static std::unique_ptr<LayerColor> create(const Color4B& color, float width, float height);

    void draw(RenderBackend& backend, const DrawItem& item) override;
};

} // namespace engine
