/*
 * Maps points between a camera's world and the screen by shifting alone, with no scaling.
 * viewOrigin holds the sole difference between the projections, and worldToScreen and
 * screenToWorld subtract and add it, so they undo each other. touchToWorld finds the camera for a
 * node and applies the same shift.
 */
#include "engine/render/Camera.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include <functional>

namespace engine {

std::unique_ptr<Camera> Camera::createOrthographic(float width, float height, float nearPlane, float farPlane)
{
    auto camera = std::make_unique<Camera>();
    camera->_projection = Projection::Orthographic;
    camera->_viewSize = Size{width, height};
    camera->_near = nearPlane;
    camera->_far = farPlane;
    return camera;
}

std::unique_ptr<Camera> Camera::createPerspective(float, float, float nearPlane, float farPlane)
{
    auto camera = std::make_unique<Camera>();
    camera->_projection = Projection::Perspective;
    camera->_near = nearPlane;
    camera->_far = farPlane;
    return camera;
}

Vec2 Camera::viewOrigin(const Size& visibleSize) const
{
    // Without a parent the camera's own position is already its world position.
    const Vec2 at = getParent() != nullptr ? getWorldPosition() : getPosition();
    if (_projection == Projection::Perspective) {
        // The position is the view's centre: at (1000, 500) with a visible size of 1280 x 720 the
        // origin is (360, 140).
        return Vec2{at.x - visibleSize.width / 2.0F, at.y - visibleSize.height / 2.0F};
    }
    return at;
}

Vec2 Camera::worldToScreen(const Vec2& world, const Size& visibleSize) const { return world - viewOrigin(visibleSize); }

Vec2 Camera::screenToWorld(const Vec2& screen, const Size& visibleSize) const
{
    return screen + viewOrigin(visibleSize);
}

Vec2 Camera::touchToWorld(const Node& node, const Vec2& touchPoint)
{
    const std::uint16_t mask = node.getCameraMask();
    // Only the exact default mask returns early; a mask with further flags goes through the
    // search.
    if (mask == cameraMaskOf(CameraFlag::Default)) {
        return touchPoint;
    }
    Scene* scene = Director::getInstance().getRunningScene();
    if (scene == nullptr) {
        return touchPoint;
    }
    const Camera* best = nullptr;
    std::function<void(const Node&)> walk = [&](const Node& n) {
        // A hidden node ends the walk for its whole subtree, so cameras below it are not
        // considered.
        if (!n.isVisible()) {
            return;
        }
        // With >= the camera visited later wins among equal depths.
        if (const auto* camera = dynamic_cast<const Camera*>(&n); camera != nullptr &&
            (camera->getCameraFlag() & mask) != 0 && (best == nullptr || camera->getDepth() >= best->getDepth())) {
            best = camera;
        }
        for (const Node* child : n.getChildren()) {
            walk(*child);
        }
    };
    walk(*scene);
    return best != nullptr ? best->screenToWorld(touchPoint, Director::getInstance().getVisibleSize()) : touchPoint;
}

} // namespace engine
