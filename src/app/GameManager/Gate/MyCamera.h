#pragma once

#include "app/GameManager/IScript.h"
#include "engine/core/Geometry.h"

#include <optional>

class CameraNode;
class EventMgr;

// The camera of one gate: follows the hero's reported position, clamped so that the view
// never leaves the map, and answers where the view is.
class MyCamera : public IScript {
    KIND_CLASS(MyCamera)
public:
    static constexpr float kFov = 60.0F;

    // Listens for the hero's camera moves from now on.
    MyCamera(EventMgr& events, engine::Size screen);
    ~MyCamera() override;

    // Absent: a map of the screen's size.
    void setMapSize(std::optional<engine::Size> size) { _mapSize = size; }
    const std::optional<engine::Size>& getMapSize() const { return _mapSize; }
    void setPos(float x, float y);
    engine::Vec2 checkBoder(float x, float y) const;
    // Strictly within half a screen of the view centre on both axes; false before the first move.
    bool isInCameraView(engine::Vec2 point) const;
    // The view centre after the last move.
    std::optional<engine::Vec2> getWorldPosition() const { return _worldPos; }
    float getWidth() const { return _width; }
    float getHeight() const { return _height; }
    float getHDivW() const { return _height / _width; }
    void setSceneSize() {}
    // Puts the view centre at `centre` and takes `size` as the screen (the battle manager's tests).
    void setView(engine::Vec2 centre, engine::Size size);
    CameraNode* getCameraNode() const;

    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;
    // Drops every listener of the camera move, not only this camera's.
    void exit() override;

private:
    EventMgr& _events;
    float _width;
    float _height;
    std::optional<engine::Size> _mapSize;
    std::optional<engine::Vec2> _worldPos;
    bool _listening = false;
};
