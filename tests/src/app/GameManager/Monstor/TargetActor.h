/*
 * Gives monster tests a target that can be placed and moved but has no behaviour: it stays alive
 * and idle, and the ban and resume calls do nothing. The constructor builds a map node with a body
 * node under it and registers the body as the actor's node.
 */
#pragma once

#include "app/Define/DEFINE.h"
#include "app/GameManager/IActor.h"
#include "engine/core/Node.h"

#include <memory>

// A stand-in for the hero in monster tests: an actor standing at a point of a plain map node.
class TargetActor final : public IActor {
public:
    explicit TargetActor(engine::Vec2 position = {})
    {
        // The order matters: the body needs its parent, and moveTo writes through _body. _map owns
        // the tree, so _body is valid only as long as _map lives.
        _map = engine::Node::create();
        _body = _map->addChild(engine::Node::create());
        setNode(_body);
        moveTo(position);
    }
    void moveTo(engine::Vec2 position) { _body->setPosition(position); }
    engine::Node* mapNode() const { return _map.get(); }

    bool isDead() const override { return false; }
    bool isMonstor() const override { return false; }
    std::optional<double> getBaseProp(std::string_view) const override { return std::nullopt; }
    void banAction() override {}
    void resumeAction() override {}
    void banAnimation() override {}
    void resumeAnimation() override {}
    bool isIdle() const override { return true; }
    bool isMove() const override { return false; }

protected:
    std::optional<HitResult> applyBlood(std::optional<STATE> state, double amount) override
    {
        // Reports the hit with the amount unchanged and NORMAL when no state is given; no blood is
        // tracked or reduced.
        return HitResult{state.value_or(NORMAL), amount, false};
    }
    void onPropChanged(std::string_view, bool) override {}
    bool isUnflooredProp(std::string_view key) const override { return key == DEFINE::constProp::aspd_p; }

private:
    std::unique_ptr<engine::Node> _map;
    engine::Node* _body = nullptr;
};
