/*
 * Gives a bullet a view node with one physics box that can be switched on and off as the bullet is
 * pooled. The constructor builds the box disabled, setFlag decides what it may touch, and reuse
 * enables it. Without a physics world there is no body, and the body calls do nothing.
 */
#include "app/GameManager/Bullet/StandIns/BulletNode.h"

#include "app/Define/DEFINE.h"
#include "engine/physics/PhysicsWorld.h"

KIND_DEFINE_NODE(BulletNode, "Node", MyNode, ICollision)

namespace cf = DEFINE::coliderFlag;

BulletNode::BulletNode(engine::PhysicsWorld* world, std::string resource, float scale, bool throughWall)
    : _resource(std::move(resource)), _throughWall(throughWall)
{
    setScale(scale);
    if (world != nullptr) {
        engine::PhysicsBodyDef def;
        // Starts disabled so the box meets nothing before reuse or enablePhysicsBody turns it on.
        def.enabled = false;
        _body = std::make_unique<engine::PhysicsBodyComponent>(*world, *this, def);
        if (engine::PhysicsBody* body = _body->body()) {
            body->addBox({kLength * scale, kWidth * scale}, {}, {0, 0, cf::tag::body});
        }
    }
}

void BulletNode::setResNode(const std::string& resource, bool force)
{
    if (force || _resource == "-1") {
        _resource = resource;
    }
}

void BulletNode::setFlag(int flag)
{
    // Any flag other than 1 counts as a hero bullet. A category without a rule gets mask 0 and so
    // touches nothing.
    const int category = flag == 1 ? cf::monstorBullet : cf::bullet;
    int mask = cf::getCheckRule_func(category).value_or(0);
    if (_throughWall) {
        // Clears just the wall bit, leaving contacts with actors as the rule set them.
        mask &= ~cf::wall;
    }
    if (engine::PhysicsBody* body = getBody()) {
        for (engine::PhysicsShape* shape : body->shapes()) {
            shape->setCategory(static_cast<std::uint32_t>(category));
            shape->setContactMask(static_cast<std::uint32_t>(mask));
        }
    }
}

void BulletNode::enablePhysicsBody()
{
    if (engine::PhysicsBody* body = getBody()) {
        body->setEnabled(true);
    }
}

void BulletNode::disablePhysicsBody()
{
    if (engine::PhysicsBody* body = getBody()) {
        body->setEnabled(false);
    }
}

bool BulletNode::isBodyEnabled() const
{
    engine::PhysicsBody* body = getBody();
    return body != nullptr && body->isEnabled();
}

void BulletNode::reuse()
{
    enablePhysicsBody();
    _paused = false;
}

// Only marks the view as paused; switching the box off takes a separate call to
// disablePhysicsBody.
void BulletNode::unuse() { _paused = true; }
