#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <vector>

namespace engine {

class Node;
class Scene;

// Cameras draw the nodes whose camera mask has their flag.
enum class CameraFlag : std::uint16_t {
    Default = 1,
    User1 = 1 << 1,
    User2 = 1 << 2,
    User3 = 1 << 3,
    User4 = 1 << 4,
    User5 = 1 << 5,
    User6 = 1 << 6,
    User7 = 1 << 7,
    User8 = 1 << 8,
};

constexpr std::uint16_t cameraMaskOf(CameraFlag flag) { return static_cast<std::uint16_t>(flag); }

// One entry of a frame's draw list. `command` 0 draws the node itself; a node that needs
// more than one call per frame (a clipping node's begin and end) emits its own values.
struct DrawItem {
    Node* node = nullptr;
    int command = 0;
    float globalZ = 0.0F;
    unsigned char opacity = 255; // displayed opacity, with the cascaded parents' opacity
    Color3B color; // displayed colour, with the cascaded parents' colour
    std::uint32_t treeOrder = 0;
};

// What a parent hands to its children's visit: the opacity and colour that cascade into them.
struct VisitState {
    unsigned char opacity = 255;
    Color3B color;
};

// The draw list of one pass: filled by Node::visit in tree order, then sorted by global z
// (stable, so equal global z keeps tree order).
class VisitContext {
public:
    explicit VisitContext(std::uint16_t cameraFlag = cameraMaskOf(CameraFlag::Default)) : _cameraFlag(cameraFlag) {}

    std::uint16_t cameraFlag() const { return _cameraFlag; }
    void setCameraFlag(std::uint16_t flag) { _cameraFlag = flag; }

    void emit(Node& node, int command, float globalZ, unsigned char opacity, const Color3B& color);
    void sortByGlobalZ();
    const std::vector<DrawItem>& items() const { return _items; }
    void clear();

private:
    std::vector<DrawItem> _items;
    std::uint16_t _cameraFlag;
    bool _anyGlobalZ = false;
};

// Visits the tree under root for one camera flag (bringing transforms up to date) and sorts
// the list by global z: the draw order, front-most last. Touch handling reads it backwards.
void collectDrawList(Node& root, std::uint16_t cameraFlag, VisitContext& context);

// What draws a frame. The engine never needs one: the director uses a NullRenderBackend
// unless another is set. A real backend overrides the hooks; a node's draw() reaches the
// backend it is drawn with and may cast it to the backend's own interface.
class RenderBackend {
public:
    RenderBackend() = default;
    virtual ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    // One frame of the running scene. The default is beginFrame, one pass with the default
    // camera flag, endFrame; a backend with cameras runs one pass per camera.
    virtual void renderScene(Scene& scene);
    virtual void beginFrame() {}
    virtual void endFrame() {}
    // Called per item in draw order; the default calls item.node->draw(*this, item).
    virtual void drawItem(const DrawItem& item);

    // collectDrawList, then drawItem for each entry.
    void drawPass(Node& root, std::uint16_t cameraFlag);
    // The list of the last pass, for tests and backends.
    const VisitContext& lastPass() const { return _context; }

private:
    VisitContext _context;
};

// Draws nothing; counts what it was given.
class NullRenderBackend : public RenderBackend {
public:
    void beginFrame() override { ++_frames; }
    void drawItem(const DrawItem& item) override;

    std::uint64_t frames() const { return _frames; }
    std::uint64_t itemsDrawn() const { return _items; }

private:
    std::uint64_t _frames = 0;
    std::uint64_t _items = 0;
};

} // namespace engine
