#pragma once

#include "app/UI/MyNode.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/render/Camera.h"

#include <cstdint>
#include <memory>

// The world camera's view: a perspective camera whose eye stands so far above the map that
// one map pixel is one screen pixel. Moving this node moves the part of the world on screen;
// its position is the centre of what is seen.
class CameraNode : public engine::Node, public MyNode {
    KIND_CLASS(CameraNode)
public:
    static constexpr float kFar = 1000.0F;
    // Above 0 so that depth stays finite; the 1:1 mapping only depends on the eye distance.
    static constexpr float kNear = 1.0F;
    static constexpr int kDepth = -2;

    // Display width and height, vertical field of view in degrees.
    CameraNode(float width, float height, float fov);
    static std::unique_ptr<CameraNode> create(float width, float height, float fov)
    {
        return std::make_unique<CameraNode>(width, height, fov);
    }

    // The camera flag: the camera mask of every node under the gate view.
    std::uint16_t getMask() const;
    // Makes (x, y) of the gate view the centre of the world on screen.
    void setPos(float x, float y);
    engine::Vec2 getPos() const { return getPosition(); }
    engine::Camera* getCamera() const { return _camera.get(); }
    float getFov() const { return _fov; }
    engine::Size getViewSize() const { return {_width, _height}; }
    // The eye's height above the map plane: H / (2 tan(fov / 2)).
    float getEyeDistance() const { return _eye; }

    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}

private:
    float _width;
    float _height;
    float _fov;
    float _eye;
    engine::NodeRef<engine::Camera> _camera;
};
