#pragma once

#include "engine/core/Node.h"

#include <memory>

namespace engine {

// A camera draws, in its own pass, the nodes whose camera mask has its flag. Passes run by
// depth, lower first. An orthographic camera at (x, y) shows the design area from (x, y);
// the perspective camera shows the design area at 1:1 scale centred on its position (the
// battle's world camera, which follows the hero). Place a camera anywhere in the scene.
class Camera : public Node {
public:
    enum class Projection { Orthographic, Perspective };

    Camera() = default;
    static std::unique_ptr<Camera> createOrthographic(float width, float height, float nearPlane, float farPlane);
    // fieldOfView and aspect are kept for completeness; the view is always 1:1 at the design plane.
    static std::unique_ptr<Camera> createPerspective(float fieldOfView, float aspect, float nearPlane, float farPlane);

    Projection getProjection() const { return _projection; }
    std::uint16_t getCameraFlag() const { return _flag; }
    void setCameraFlag(std::uint16_t flag) { _flag = flag; }
    void setCameraFlag(CameraFlag flag) { _flag = cameraMaskOf(flag); }
    int getDepth() const { return _depth; }
    void setDepth(int depth) { _depth = depth; }
    const Size& getViewSize() const { return _viewSize; }
    void setViewSize(const Size& size) { _viewSize = size; }
    float getNearPlane() const { return _near; }
    float getFarPlane() const { return _far; }

    // The design point drawn at the window's bottom-left corner (for a view of viewSize).
    Vec2 viewOrigin(const Size& visibleSize) const;
    // A point in the camera's world to the default camera's design space and back.
    Vec2 worldToScreen(const Vec2& world, const Size& visibleSize) const;
    Vec2 screenToWorld(const Vec2& screen, const Size& visibleSize) const;

    // A touch point (default-camera design units) in the world of the camera that draws the
    // node: the running scene's camera of the highest depth among those with a flag in the
    // node's mask. Nodes of the default mask see the point unchanged.
    static Vec2 touchToWorld(const Node& node, const Vec2& touchPoint);

private:
    Projection _projection = Projection::Orthographic;
    std::uint16_t _flag = cameraMaskOf(CameraFlag::Default);
    int _depth = 0;
    Size _viewSize{1280.0F, 720.0F};
    float _near = 0.0F;
    float _far = 1000.0F;
};

} // namespace engine
