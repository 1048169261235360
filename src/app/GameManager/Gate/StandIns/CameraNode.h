#pragma once

#include "app/UI/MyNode.h"
#include "engine/core/Node.h"

// Stand-in for the world camera's view until the battle views land: a node whose position is
// the centre of the world seen on screen.
class CameraNode : public engine::Node, public MyNode {
    KIND_CLASS(CameraNode)
public:
    CameraNode(float width, float height, float fov) : _width(width), _height(height), _fov(fov) {}

    void setPos(float x, float y) { setPosition(x, y); }
    engine::Vec2 getPos() const { return getPosition(); }
    float getFov() const { return _fov; }
    engine::Size getViewSize() const { return {_width, _height}; }

    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}

private:
    float _width;
    float _height;
    float _fov;
};
