#pragma once

#include "app/UI/Game/ICollision.h"
#include "app/UI/MyNode.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsBodyComponent.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class PhysicsShape;
class PhysicsWorld;
} // namespace engine

// Stand-in for the monster view until the battle views land: a node carrying the monster's
// body (foot circle, damage box, body box of fixed sizes times the scale) that plays named
// animations on a plain clock. A non-looping animation lasts kAnimationSeconds; the frame
// events given by setAnimationEvents fire at their times, and the dead animation sends
// "deadLast" as it ends.
class MonstorNode : public engine::Node, public MyNode, public ICollision {
    KIND_CLASS(MonstorNode)
public:
    using FrameCallback = std::function<void(const std::string& event, const std::string& animation)>;
    using EndCallback = std::function<void(const std::string& animation)>;

    static constexpr double kAnimationSeconds = 0.5;
    static constexpr float kFootRadius = 18.0F;

    // world may be null (no body).
    MonstorNode(engine::PhysicsWorld* world, int resType, std::string resId, std::string deadAnimation);

    void setMyScale(float scale);
    void setDir(int dir);
    int getDir() const { return _dir; }
    void playAnimation(const std::string& name, FrameCallback onFrame, int times, EndCallback onEnd);
    const std::string& getCurAnimation() const { return _animation; }
    // Frame events (time from the start, event name) of an animation.
    void setAnimationEvents(const std::string& name, std::vector<std::pair<double, std::string>> events);
    // 2 switches the body off; anything else rebuilds the shapes and switches it on.
    void updateColider(std::optional<int> flag = std::nullopt);
    void setCollisionMask(int mask);
    int getCollisionMask() const { return _mask; }
    void movePos(float dx, float dy);
    void movePosByTime(float dx, float dy, double seconds);
    void setHPPercent(double percent) { _hpPercent = percent; }
    double getHPPercent() const { return _hpPercent; }
    void showEvade() { ++_evades; }
    void showCrit(double value) { _numbers.push_back(value); }
    void addBlood(double value) { _numbers.push_back(value); }
    void showDead();
    void unuse();
    void reuse();

    engine::Vec2 getFootWorldPos() const;
    engine::Vec2 getBodyTargetWorldPos() const;
    float getFootRadius() const { return kFootRadius * _scale; }
    engine::PhysicsBody* getBody() const { return _body ? _body->body() : nullptr; }

    // Views and numbers shown, for tests.
    const std::vector<double>& getShownNumbers() const { return _numbers; }
    int getEvadeCount() const { return _evades; }

    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    // Advances the animation clock.
    void onLateUpdate(double dt) override;

private:
    struct Timeline {
        std::vector<std::pair<double, std::string>> events;
    };

    std::unique_ptr<engine::PhysicsBodyComponent> _body;
    std::string _deadAnimation;
    float _scale = 1.0F;
    int _dir = 1;
    int _mask = 0;
    std::string _animation;
    FrameCallback _onFrame;
    EndCallback _onEnd;
    int _times = 0;
    double _clock = 0;
    bool _ended = true;
    std::map<std::string, Timeline> _timelines;
    double _hpPercent = 100;
    int _evades = 0;
    std::vector<double> _numbers;
    engine::Vec2 _moveLeft;
    double _moveTime = 0;
};
