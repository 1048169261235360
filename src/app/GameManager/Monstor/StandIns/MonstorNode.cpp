/*
 * Runs a monster's body, its named animations and its timed moves. The shapes depend on scale,
 * direction and mask, so a change of scale or direction rebuilds them through updateColider.
 * onLateUpdate drives the rest: it first advances the pending move, then the animation clock,
 * which fires frame events and finally the end callback. Those callbacks may call back into the
 * node, and the order of steps there allows for it.
 */
#include "app/GameManager/Monstor/StandIns/MonstorNode.h"

#include "app/Define/DEFINE.h"
#include "engine/physics/PhysicsWorld.h"

KIND_DEFINE_NODE(MonstorNode, "Node", MyNode, ICollision)

namespace cf = DEFINE::coliderFlag;

MonstorNode::MonstorNode(engine::PhysicsWorld* world, int, std::string, std::string deadAnimation)
    : _deadAnimation(std::move(deadAnimation))
{
    // Kept even without a body, so getCollisionMask answers in both cases; a flag without a check
    // rule collides with nothing.
    _mask = cf::getCheckRule_func(cf::monstor).value_or(0);
    if (world != nullptr) {
        engine::PhysicsBodyDef def;
        // The body starts disabled and without shapes; updateColider adds them and switches it on.
        def.enabled = false;
        _body = std::make_unique<engine::PhysicsBodyComponent>(*world, *this, def);
    }
}

void MonstorNode::setMyScale(float scale)
{
    _scale = scale;
    setScale(scale);
    updateColider();
}

void MonstorNode::setDir(int dir)
{
    if (dir == _dir) {
        return;
    }
    _dir = dir;
    updateColider();
}

void MonstorNode::updateColider(std::optional<int> flag)
{
    engine::PhysicsBody* body = getBody();
    if (body == nullptr) {
        return;
    }
    // An absent flag compares unequal to 2, so a plain call rebuilds.
    if (flag == 2) {
        body->setEnabled(false);
        return;
    }
    // Every rebuild enables the body, so setMyScale and a real change in setDir do so too.
    body->setEnabled(true);
    body->removeAllShapes();
    const auto filter = [&](int tag) {
        return engine::PhysicsShapeFilter{static_cast<std::uint32_t>(cf::monstor), static_cast<std::uint32_t>(_mask), tag};
    };
    body->addCircle(kFootRadius * _scale, {}, filter(cf::tag::shadow));
    // The x offset runs against _dir: at scale 1, direction 1 gives -20 and direction -1 gives 20.
    body->addBox({60 * _scale, 60 * _scale}, {20.0F * static_cast<float>(-_dir) * _scale, 30 * _scale},
                 filter(cf::tag::damage));
    body->addBox({50 * _scale, 70 * _scale}, {0, 35 * _scale}, filter(cf::tag::body));
}

void MonstorNode::setCollisionMask(int mask)
{
    // Stored as well as applied, so that the next rebuild filters with the same mask.
    _mask = mask;
    if (engine::PhysicsBody* body = getBody()) {
        body->setContactMask(static_cast<std::uint32_t>(mask));
    }
}

void MonstorNode::playAnimation(const std::string& name, FrameCallback onFrame, int times, EndCallback onEnd)
{
    _animation = name;
    _onFrame = std::move(onFrame);
    _onEnd = std::move(onEnd);
    _times = times;
    _clock = 0;
    _ended = false;
}

void MonstorNode::setAnimationEvents(const std::string& name, std::vector<std::pair<double, std::string>> events)
{
    _timelines[name].events = std::move(events);
}

void MonstorNode::onLateUpdate(double dt)
{
    if (_moveTime > 0) {
        const double step = dt < _moveTime ? dt : _moveTime;
        // Taking the share of what is left keeps the speed even: 10 px over 1 s at dt 0.25 moves
        // 2.5, then 0.25 / 0.75 of 7.5, again 2.5. The clamped last step has share 1 and lands
        // exactly.
        const engine::Vec2 delta = _moveLeft * static_cast<float>(step / _moveTime);
        _moveLeft -= delta;
        _moveTime -= step;
        movePos(delta.x, delta.y);
    }
    if (_ended || _animation.empty()) {
        return;
    }
    const std::string animation = _animation; // a callback may start another one
    const double before = _clock;
    _clock += dt;
    if (auto it = _timelines.find(animation); it != _timelines.end()) {
        for (const auto& [at, event] : it->second.events) {
            // The window includes its start and excludes its end, so an event at 0 fires in the
            // first update and none fires twice in one pass. The name check stops the old events
            // once a callback has switched animation.
            if (at >= before && at < _clock && _onFrame && _animation == animation) {
                _onFrame(event, animation);
            }
        }
    }
    // A negative count loops from 0, dropping any overshoot.
    if (_times < 0 || _clock < kAnimationSeconds || _animation != animation) {
        if (_times < 0 && _clock >= kAnimationSeconds) {
            _clock = 0;
        }
        return;
    }
    // Set before the callbacks, so that a playAnimation made inside one can clear it again. The
    // copies keep the running functions alive when that call replaces the members.
    _ended = true;
    FrameCallback onFrame = _onFrame;
    EndCallback onEnd = _onEnd;
    if (animation == _deadAnimation && onFrame) {
        onFrame("deadLast", animation);
    }
    if (onEnd) {
        onEnd(animation);
    }
}

void MonstorNode::movePos(float dx, float dy)
{
    setPosition(getPosition().x + dx, getPosition().y + dy);
    // A lower y gives a higher order: y 40 gets -40, above the -100 of y 100.
    setLocalZOrder(static_cast<int>(-getPosition().y));
}

void MonstorNode::movePosByTime(float dx, float dy, double seconds)
{
    if (seconds <= 0) {
        movePos(dx, dy);
        return;
    }
    _moveLeft = {dx, dy};
    _moveTime = seconds;
}

void MonstorNode::showDead()
{
    if (engine::PhysicsBody* body = getBody()) {
        body->setEnabled(false);
    }
}

void MonstorNode::unuse()
{
    if (engine::PhysicsBody* body = getBody()) {
        body->setEnabled(false);
    }
    _hpPercent = 100;
    _numbers.clear();
    // Stops the clock without calling the end callback; playAnimation starts it again.
    _ended = true;
}

void MonstorNode::reuse()
{
    if (engine::PhysicsBody* body = getBody()) {
        body->setEnabled(true);
    }
    _hpPercent = 100;
}

engine::Vec2 MonstorNode::getFootWorldPos() const { return convertToWorldSpace({0, 0}); }

// 35 is the height of the body box's centre at scale 1.
engine::Vec2 MonstorNode::getBodyTargetWorldPos() const { return convertToWorldSpace({0, 35}); }
