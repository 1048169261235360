/*
 * Runs an exit door in two independent parts. Each update compares the door's position with the
 * camera's and adds, moves or recycles a screen arrow through events; _tipArrow holds the handle
 * that ties those events together. A touch by the role's body blocks input by event, plays the
 * transition and then calls onNextGate, which subclasses override. _entering is set by the first
 * accepted touch and never reset, so a door leads on once.
 */
#include "app/GameManager/Door/Door.h"

#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/GameDataModel.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/Gate/MyCamera.h"
#include "app/UI/Game/DoorNode.h"
#include "config/StartupConfig.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/ui/Timeline.h"

#include <cmath>
#include <memory>
#include <numbers>

KIND_DEFINE(Door, IScript)

namespace {
// The kind of arrow the HUD draws for a door.
constexpr int kDoorTipKind = 3;
} // namespace

// Cuts the line from the view centre to the door at the nearer pair of edges, moved in by the
// border. On an 800 by 600 screen with border 50, offset (1000, 300) has slope 0.3, below the
// screen's 0.75, so the right edge is used: x is 350 and y is 105 from the centre, giving point
// (750, 405) and a rotation of about 343 degrees.
std::optional<Door::TipArrow> Door::tipArrowFor(engine::Vec2 offset, engine::Size screen, float border)
{
    const float dx = offset.x;
    const float dy = offset.y;
    const float hw = screen.width * 0.5F;
    const float hh = screen.height * 0.5F;
    // Both tests are strict, so a door exactly on the edge counts as on screen.
    if (!(std::fabs(dx) > hw || std::fabs(dy) > hh)) {
        return std::nullopt;
    }
    const float r = screen.height / screen.width;
    // A door straight above or below has an infinite slope: it takes the top or bottom line.
    const bool vertical = dx == 0.0F;
    const float k = vertical ? 0.0F : dy / dx;
    float ox = 0.0F;
    float oy = 0.0F;
    if (vertical || std::fabs(k) >= r) {
        // The steep case fixes y and derives x from the same line: offset (100, 600) on that
        // screen gives y 250 and x about 42 from the centre.
        oy = std::copysign(hh - border, dy);
        ox = dy != 0.0F ? oy * dx / dy : 0.0F;
    } else {
        ox = std::copysign(hw - border, dx);
        oy = ox * k;
    }
    // Only the size of the angle, from 0 to 90; the quadrant tests below put the direction back.
    const float a = vertical ? 90.0F : static_cast<float>(std::atan(std::fabs(k)) * 180.0 / std::numbers::pi);
    float rotation = 0.0F;
    // The y axis points up but the rotation runs clockwise, so a 30 degree angle becomes 330 up
    // right, 30 down right, 150 down left and 210 up left.
    if (dx >= 0.0F && dy >= 0.0F) {
        rotation = 360.0F - a;
    } else if (dx >= 0.0F) {
        rotation = a;
    } else if (dy <= 0.0F) {
        rotation = 180.0F - a;
    } else {
        rotation = 180.0F + a;
    }
    return TipArrow{{ox + hw, oy + hh}, rotation};
}

Door::Door(BattleContext& ctx, const std::string& color, MyCamera* camera)
    : _ctx(ctx), _color(color), _gameCamera(camera)
{
    // The door's box joins the battle scene's physics world; outside it the door has none.
    IBattleScenes* scenes = ctx.getGameMgr().getServices().sceneMgr;
    const IBattleScene* scene = scenes != nullptr ? scenes->getBattleScene() : nullptr;
    bindNode(DoorNode::create(scene != nullptr ? scene->getPhysicsWorld() : nullptr, color));
}

Door::~Door() = default;

DoorNode* Door::getDoorNode() const { return dynamic_cast<DoorNode*>(getNode()); }

void Door::onUpdate(double)
{
    // Stored before the camera check, so getLastWorldPos is also kept up to date for a door
    // without a camera.
    _worldPos = getWorldPosition();
    // Doors are recycled before their gate goes, so the camera outlives them.
    MyCamera* camera = _gameCamera;
    if (camera == nullptr || !_worldPos) {
        return;
    }
    const std::optional<engine::Vec2> centre = camera->getWorldPosition();
    if (!centre) {
        return;
    }
    const engine::Vec2 offset{_worldPos->x - centre->x, _worldPos->y - centre->y};
    const std::optional<TipArrow> arrow =
        tipArrowFor(offset, {camera->getWidth(), camera->getHeight()},
                    static_cast<float>(StartupConfig::get().MONSTOR_TIP_BODER));
    if (arrow) {
        showTipArrow(arrow->point.x, arrow->point.y, arrow->rotation);
    } else {
        recylceTipArrow();
    }
}

void Door::showTipArrow(float x, float y, float rotation)
{
    EventMgr& events = _ctx.getEventMgr();
    const engine::Vec2 point{x, y};
    if (!_tipArrow.isNil()) {
        events.fireEventByIDWithoutTarget(MyEvent::GAME_TIP_EVENT::UPDATE, {_tipArrow, rotation, point});
        return;
    }
    const EventArgs result =
        events.fireEventByIDWithoutTarget(MyEvent::GAME_TIP_EVENT::ADD, {kDoorTipKind, rotation, point});
    // The ADD event answers with the arrow's handle. Without an answer the handle stays nil, and
    // the next off-screen update asks again.
    _tipArrow = result.empty() ? EventValue() : result.at(0);
}

void Door::recylceTipArrow()
{
    if (_tipArrow.isNil()) {
        return;
    }
    const EventValue arrow = _tipArrow;
    // Cleared before the event goes out, so a listener that calls back in finds no arrow to
    // recycle twice.
    _tipArrow = EventValue();
    _ctx.getEventMgr().fireEventByIDWithoutTarget(MyEvent::GAME_TIP_EVENT::RECYLE, {arrow});
}

bool Door::isGuideStage()
{
    const GameDataModel* model = _ctx.getGameMgr().getDataModel();
    return model != nullptr && model->getStageType() != 0;
}

void Door::onContactBegin(engine::PhysicsShape*, engine::PhysicsShape* other, const engine::PhysicsContact*, int)
{
    // The category must equal the role flag; a shape with further category bits does not pass.
    if (other == nullptr || other->category() != static_cast<std::uint32_t>(DEFINE::coliderFlag::role) ||
        other->tag() != DEFINE::coliderFlag::tag::body) {
        return;
    }
    // The hero's body may touch again before the transition ends: one entry, one request.
    if (_entering) {
        return;
    }
    // Set before any event fires, so a contact raised by a listener is already turned away.
    _entering = true;
    EventMgr& events = _ctx.getEventMgr();
    events.fireEventByIDWithoutTarget(MyEvent::GAME_CTL_TOUCH_MASK::TOUCH_MASK);
    events.fireEventByIDWithoutTarget(MyEvent::GAME_CTL_EVENT::HIDE);
    DoorNode* view = getDoorNode();
    engine::Timeline* transition = view != nullptr ? view->getDoorTimeline() : nullptr;
    if (transition != nullptr && transition->hasAnimation("start")) {
        view->playTransAni([this] { onNextGate(); });
    } else {
        // Without its animation the door must still lead on, or the hero would be stuck.
        onNextGate();
    }
    // Sent once the transition has started, without waiting for its end.
    if (isGuideStage()) {
        events.fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::ENTER_DOOR);
    }
}

void Door::onNextGate() { _ctx.getEventMgr().fireEventByIDWithoutTarget(MyEvent::GAME_STAGE::GOTO_NEXT_GATE); }

void Door::exit()
{
    recylceTipArrow();
    if (engine::Node* view = getNode()) {
        // The transition callback holds a bare pointer to this door, so it must not run once the
        // door is destroyed.
        view->unscheduleAllCallbacks();
        view->removeFromParent();
    }
}
