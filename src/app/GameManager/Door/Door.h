#pragma once

#include "app/EventMgr/EventValue.h"
#include "app/GameManager/IScript.h"
#include "engine/core/Geometry.h"

#include <optional>
#include <string>

class BattleContext;
class DoorNode;
class MyCamera;

// An exit door of a gate: keeps an arrow at the screen edge while it is off screen, and when
// the hero's body touches it plays its transition and then enters the gate behind it.
class Door : public IScript {
    KIND_CLASS(Door)
public:
    // Where an off-screen arrow sits (screen pixels from the lower left corner) and how it is
    // turned (degrees, clockwise from +x).
    struct TipArrow {
        engine::Vec2 point;
        float rotation = 0.0F;
    };
    // The arrow for a point `offset` away from the view centre on a screen of `screen`, with
    // the arrow kept `border` pixels inside the edge; none while the point is on screen.
    static std::optional<TipArrow> tipArrowFor(engine::Vec2 offset, engine::Size screen, float border);

    // `camera` is the current gate's, or none.
    Door(BattleContext& ctx, const std::string& color, MyCamera* camera);
    ~Door() override;

    const std::string& getColor() const { return _color; }
    DoorNode* getDoorNode() const;

    void onUpdate(double dt) override;
    void showTipArrow(float x, float y, float rotation);
    void recylceTipArrow();
    bool hasTipArrow() const { return !_tipArrow.isNil(); }
    const std::optional<engine::Vec2>& getLastWorldPos() const { return _worldPos; }

    void onContactBegin(engine::PhysicsShape* self, engine::PhysicsShape* other, const engine::PhysicsContact* contact,
                        int sign) override;
    void onContactPreSolve(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override {}
    void onContactPostSolve(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override
    {
    }
    void onContactSeparate(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override {}
    bool isEntering() const { return _entering; }

    // Enters the gate behind the door once the transition has ended.
    virtual void onNextGate();
    void exit() override;

    void setNextGate(EventValue value) { _nextGate = std::move(value); }
    const EventValue& getNextGate() const { return _nextGate; }

protected:
    BattleContext& _ctx;

private:
    bool isGuideStage();

    std::string _color;
    MyCamera* _gameCamera;
    EventValue _nextGate;
    std::optional<engine::Vec2> _worldPos;
    EventValue _tipArrow;
    bool _entering = false;
};
