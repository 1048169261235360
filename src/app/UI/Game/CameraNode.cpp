/*
 * Wraps a perspective camera in a node, so that moving the node scrolls the world. The constructor
 * derives the eye distance and adds the camera as a centred child; setPos then moves both
 * together.
 */
#include "app/UI/Game/CameraNode.h"

#include "config/StartupConfig.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <numbers>

KIND_DEFINE_NODE(CameraNode, "Node", MyNode)

namespace {

// The scene's own camera (default flag) when the running scene has placed one.
engine::Camera* defaultCamera()
{
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    // Only direct children of the scene are searched, and the first match wins.
    for (engine::Node* child : scene->getChildren()) {
        auto* camera = dynamic_cast<engine::Camera*>(child);
        if (camera != nullptr && camera->getCameraFlag() == engine::cameraMaskOf(engine::CameraFlag::Default)) {
            return camera;
        }
    }
    return nullptr;
}

} // namespace

CameraNode::CameraNode(float width, float height, float fov)
    : engine::Node("CameraNode"), _width(width), _height(height), _fov(fov)
{
    const double halfAngle = static_cast<double>(fov) * std::numbers::pi / 360.0;
    // For a height of 720 and a fov of 60 the half angle is 30 degrees, giving 720 / (2 * 0.577),
    // about 624. The distance must stay below kFar for the map to be drawn.
    _eye = static_cast<float>(static_cast<double>(height) / (2.0 * std::tan(halfAngle)));
    auto camera = engine::Camera::createPerspective(fov, height > 0 ? width / height : 1.0F, kNear, kFar);
    camera->setCameraFlag(engine::CameraFlag::User1);
    camera->setDepth(kDepth);
    camera->setViewSize({width, height});
    camera->setPosition(0.0F, 0.0F);
    _camera = engine::NodeRef<engine::Camera>(addChild(std::move(camera), 0, std::string("camera")));
}

std::uint16_t CameraNode::getMask() const
{
    return _camera ? _camera->getCameraFlag() : engine::cameraMaskOf(engine::CameraFlag::User1);
}

void CameraNode::setPos(float x, float y)
{
    setPosition(x, y);
    // In this debug mode the scene's default camera follows to the same point.
    if (StartupConfig::get().DEBUG_PHYSICS == 1) {
        if (engine::Camera* camera = defaultCamera()) {
            camera->setPosition(x, y);
        }
    }
}
