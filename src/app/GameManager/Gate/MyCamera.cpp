/*
 * Keeps the view centre of a gate's camera in step with reported hero moves. Each move event goes
 * through setPos, which clamps the point to the map, moves the CameraNode and stores the result in
 * _worldPos, the point isInCameraView measures from. The per-frame calls are only passed on to the
 * node.
 */
#include "app/GameManager/Gate/MyCamera.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/UI/Game/CameraNode.h"

#include <cmath>
#include <memory>

KIND_DEFINE(MyCamera, IScript)

MyCamera::MyCamera(EventMgr& events, engine::Size screen)
    : _events(events), _width(screen.width > 0 ? screen.width : 1280.0F),
      _height(screen.height > 0 ? screen.height : 720.0F)
{
    // Width and height are positive by now, whatever screen was passed, so getHDivW has a divisor
    // above zero.
    bindNode(std::make_unique<CameraNode>(_width, _height, kFov));
    _events.registerEventByID(
        MyEvent::GAME_MOVE_CAMERA::MOVE,
        [this](const EventTarget&, const EventArgs& args) {
            const auto position = args.opt<engine::Vec2>(0);
            if (position) {
                setPos(position->x, position->y);
            }
        },
        this);
    _listening = true;
}

MyCamera::~MyCamera()
{
    // The listener captures this, so it must be gone before the object is; after exit there is
    // nothing left to drop.
    if (_listening) {
        _events.unregisterEventByID(MyEvent::GAME_MOVE_CAMERA::MOVE, this);
    }
}

void MyCamera::setPos(float x, float y)
{
    const engine::Vec2 centre = checkBoder(x, y);
    CameraNode* view = getCameraNode();
    if (view != nullptr) {
        view->setPos(centre.x, centre.y);
    }
    // The gate view never moves, so the view's place in its parent is the map point.
    _worldPos = view != nullptr && view->getParent() != nullptr ? IScript::getWorldPosition() : centre;
    // The lookup can come back without a point; the clamped centre then stands in, so a move
    // leaves a position set.
    if (!_worldPos) {
        _worldPos = centre;
    }
}

engine::Vec2 MyCamera::checkBoder(float x, float y) const
{
    // Half a view must fit on either side of the centre. On a map 2000 wide with a view of 1280
    // the centre stays within 640 to 1360, so 100 becomes 640 and 1900 becomes 1360.
    const float hw = _width * 0.5F;
    const float hh = _height * 0.5F;
    const float mapWidth = _mapSize ? _mapSize->width : _width;
    const float mapHeight = _mapSize ? _mapSize->height : _height;
    const auto clamp = [](float value, float half, float length) {
        if (half <= value && value <= length - half) {
            return value;
        }
        if (value > length - half) {
            return length - half;
        }
        return half;
    };
    return {clamp(x, hw, mapWidth), clamp(y, hh, mapHeight)};
}

bool MyCamera::isInCameraView(engine::Vec2 point) const
{
    if (!_worldPos) {
        return false;
    }
    // A point on the edge is out: with the centre at x 640 and a width of 1280, x 1280 is 640
    // away, which is not less than 640.
    return std::fabs(point.x - _worldPos->x) < _width * 0.5F && std::fabs(point.y - _worldPos->y) < _height * 0.5F;
}

void MyCamera::setView(engine::Vec2 centre, engine::Size size)
{
    // Both sides are taken or neither; a size with a zero or negative side keeps the old one.
    if (size.width > 0 && size.height > 0) {
        _width = size.width;
        _height = size.height;
    }
    // Set as given, without the clamp, and the node is not moved.
    _worldPos = centre;
}

// Null when there is no node or it is of another type, so callers check it.
CameraNode* MyCamera::getCameraNode() const { return dynamic_cast<CameraNode*>(getNode()); }

void MyCamera::onPreUpdate(double dt)
{
    if (CameraNode* view = getCameraNode()) {
        view->onPreUpdate(dt);
    }
}

void MyCamera::onUpdate(double dt)
{
    if (CameraNode* view = getCameraNode()) {
        view->onUpdate(dt);
    }
}

void MyCamera::onLateUpdate(double dt)
{
    if (CameraNode* view = getCameraNode()) {
        view->onLateUpdate(dt);
    }
}

void MyCamera::exit()
{
    _events.unregisterAllEventByID(MyEvent::GAME_MOVE_CAMERA::MOVE);
    _listening = false;
}
