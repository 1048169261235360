#pragma once

#include "app/UI/Game/ICollision.h"
#include "app/UI/MyNode.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class PhysicsBodyComponent;
class PhysicsShape;
class PhysicsWorld;
class Sprite;
class Timeline;
} // namespace engine

// The view of a drop: a skill or buff card that waits for the hero on the map (kinds 1 and
// 2, with a box), or an item that pops out and flies into the hero (kind 3, no box).
class DropItemNode : public engine::Node, public MyNode, public ICollision {
    KIND_CLASS(DropItemNode)
public:
    enum Kind { ACTIVE_SKILL = 1, BUFF = 2, ITEM = 3 };
    static constexpr float kSpeed = 1250.0F; // px/s
    static constexpr double kEnterDelay = 0.001;
    static constexpr double kArriveDelay = 0.01;

    using Callback = std::function<void()>;
    // Where the current hero's view stands on the map; nothing while there is no hero.
    using HeroFinder = std::function<std::optional<engine::Vec2>()>;

    DropItemNode(engine::PhysicsWorld* world, int kind);
    static std::unique_ptr<DropItemNode> create(engine::PhysicsWorld* world, int kind)
    {
        return std::make_unique<DropItemNode>(world, kind);
    }
    ~DropItemNode() override;

    void setHeroFinder(HeroFinder finder) { _heroFinder = std::move(finder); }

    // The appearance, 0.001 s from now.
    void enter();
    void updateCollider();
    void openCollider();
    void closeCollider();
    void reloadImg(const std::string& path);
    const std::string& getResPath() const { return _resPath; }
    void setEndCallback(Callback callback) { _endCallback = std::move(callback); }
    // Stops the flight, the timeline and whatever is pending.
    void out();
    void setPos(const engine::Vec2& position) { setPosition(position); }

    int getKind() const { return _kind; }
    bool canFly() const { return _mayFly; }
    bool hasArrived() const { return _arrived; }
    engine::Node* getLayout() const { return _layout.get(); }
    engine::Timeline* getTimeline() const;
    engine::PhysicsShape* getBox() const { return _box; }
    engine::PhysicsBodyComponent* getBody() const { return _body.get(); }
    std::vector<engine::Sprite*> getIcons() const;

    void onUpdate(double dt) override;
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override { setScale(1.0F); }
    void exit() override {}

private:
    void playEnter();
    void onTimelineEnd();

    engine::PhysicsWorld* _world;
    int _kind;
    engine::NodeRef<engine::Node> _layout;
    std::vector<engine::NodeRef<engine::Node>> _icons;
    engine::NodeRef<engine::Node> _boxPanel;
    std::unique_ptr<engine::PhysicsBodyComponent> _body;
    engine::PhysicsShape* _box = nullptr;
    float _speed = kSpeed;
    bool _mayFly = false;
    bool _arrived = false;
    Callback _endCallback;
    std::string _resPath;
    HeroFinder _heroFinder;
};
