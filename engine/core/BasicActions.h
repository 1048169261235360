/*
 * Defines the elementary actions that wait, call a function, or change a node's position, scale,
 * rotation, opacity or colour over time. Constructors store only the goal; the start value is read
 * from the node in startWithTarget(), which therefore has to run before update() gives meaningful
 * results. The "To" classes hold an absolute end value and the "By" classes a change relative to
 * the start. clone() rebuilds an action from its constructor arguments, so a copy carries no
 * progress and no target.
 */
#pragma once

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"

#include <functional>

namespace engine {

// Waits; does nothing else.
class DelayTime final : public ActionInterval {
public:
    explicit DelayTime(double duration) : ActionInterval(duration) {}
    static std::unique_ptr<DelayTime> create(double duration) { return std::make_unique<DelayTime>(duration); }
    // Empty because the waiting is just the passing of the interval's duration; there is nothing
    // to change on the node.
    void update(float) override {}
    std::unique_ptr<Action> clone() const override { return create(_duration); }
};

// Calls a function once, inside the error boundary.
class CallFunc final : public ActionInstant {
public:
    // An empty function is accepted; execute() then does nothing.
    explicit CallFunc(std::function<void()> function) : _function(std::move(function)) {}
    static std::unique_ptr<CallFunc> create(std::function<void()> function)
    {
        return std::make_unique<CallFunc>(std::move(function));
    }
    // Copies the function object, captures included. Anything captured by pointer or reference is
    // thus shared by the copies and must outlive all of them.
    std::unique_ptr<Action> clone() const override { return create(_function); }

protected:
    void execute() override;

private:
    std::function<void()> _function;
};

// Shifts the node by a fixed offset from where it stands at the start. Since positions are
// computed from that start, moves made by other code in the meantime are overwritten at the next
// update. Started again, it moves on from the new place.
class MoveBy : public ActionInterval {
public:
    MoveBy(double duration, const Vec2& delta) : ActionInterval(duration), _delta(delta) {}
    static std::unique_ptr<MoveBy> create(double duration, const Vec2& delta)
    {
        return std::make_unique<MoveBy>(duration, delta);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<Action> clone() const override { return create(_duration, _delta); }

protected:
    // Open to derived classes because MoveTo recomputes it at each start.
    Vec2 _delta;
    Vec2 _start;
};

// Reuses MoveBy's update() by turning the end position into an offset once the start is known. Run
// a second time from its goal, the offset is zero and the node stays put.
class MoveTo final : public MoveBy {
public:
    MoveTo(double duration, const Vec2& position) : MoveBy(duration, {}), _end(position) {}
    static std::unique_ptr<MoveTo> create(double duration, const Vec2& position)
    {
        return std::make_unique<MoveTo>(duration, position);
    }
    void startWithTarget(Node* target) override;
    // Needed although MoveBy has a clone(): the inherited one would return a MoveBy with the last
    // computed offset, which is wrong from any other start.
    std::unique_ptr<Action> clone() const override { return create(_duration, _end); }

private:
    Vec2 _end;
};

// Goes from the scale found at the start to an absolute scale, each axis on its own, so a node may
// begin with unequal scales.
class ScaleTo : public ActionInterval {
public:
    ScaleTo(double duration, float scale) : ScaleTo(duration, scale, scale) {}
    ScaleTo(double duration, float scaleX, float scaleY) : ActionInterval(duration), _endX(scaleX), _endY(scaleY) {}
    static std::unique_ptr<ScaleTo> create(double duration, float scale)
    {
        return std::make_unique<ScaleTo>(duration, scale);
    }
    static std::unique_ptr<ScaleTo> create(double duration, float scaleX, float scaleY)
    {
        return std::make_unique<ScaleTo>(duration, scaleX, scaleY);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<Action> clone() const override { return create(_duration, _endX, _endY); }

protected:
    float _endX;
    float _endY;
    float _startX = 1.0F;
    float _startY = 1.0F;
};

// Multiplies the scale it finds at its start.
class ScaleBy final : public ScaleTo {
public:
    ScaleBy(double duration, float factor) : ScaleBy(duration, factor, factor) {}
    // The end scale of 1 passed to the base has no effect of its own, as startWithTarget()
    // replaces it with start times factor.
    ScaleBy(double duration, float factorX, float factorY)
        : ScaleTo(duration, 1.0F, 1.0F), _factorX(factorX), _factorY(factorY)
    {}
    static std::unique_ptr<ScaleBy> create(double duration, float factor)
    {
        return std::make_unique<ScaleBy>(duration, factor);
    }
    static std::unique_ptr<ScaleBy> create(double duration, float factorX, float factorY)
    {
        return std::make_unique<ScaleBy>(duration, factorX, factorY);
    }
    void startWithTarget(Node* target) override;
    // Passes on the factors, not the computed end scale, so the copy multiplies whatever scale it
    // meets. Factor 2 run twice from 1 gives 2 and then 4.
    std::unique_ptr<Action> clone() const override { return create(_duration, _factorX, _factorY); }

private:
    float _factorX;
    float _factorY;
};

// Turns to an angle (degrees, clockwise) the short way round.
class RotateTo final : public ActionInterval {
public:
    RotateTo(double duration, float degrees) : ActionInterval(duration), _end(degrees) {}
    static std::unique_ptr<RotateTo> create(double duration, float degrees)
    {
        return std::make_unique<RotateTo>(duration, degrees);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<Action> clone() const override { return create(_duration, _end); }

private:
    float _end;
    float _start = 0.0F;
    // Signed turn from _start, worked out at each start; negative turns anticlockwise.
    float _diff = 0.0F;
};

// Turns by a signed number of degrees from the rotation found at the start, with no reduction to
// the short way; negative values turn anticlockwise.
class RotateBy final : public ActionInterval {
public:
    RotateBy(double duration, float degrees) : ActionInterval(duration), _delta(degrees) {}
    static std::unique_ptr<RotateBy> create(double duration, float degrees)
    {
        return std::make_unique<RotateBy>(duration, degrees);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<Action> clone() const override { return create(_duration, _delta); }

private:
    float _delta;
    float _start = 0.0F;
};

// Opacity 0..255, from the value found at the start.
class FadeTo : public ActionInterval {
public:
    FadeTo(double duration, unsigned char opacity) : ActionInterval(duration), _end(opacity) {}
    static std::unique_ptr<FadeTo> create(double duration, unsigned char opacity)
    {
        return std::make_unique<FadeTo>(duration, opacity);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<Action> clone() const override { return create(_duration, _end); }

protected:
    // Protected together with _start, though FadeIn and FadeOut only choose the end value and
    // leave the rest to this class.
    unsigned char _end;
    unsigned char _start = 255;
};

// Fades from the current opacity, not from 0. A node already at 255 shows no change, so set it to
// 0 first for a visible fade.
class FadeIn final : public FadeTo {
public:
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
    static std::unique_ptr<FadeIn> create(double duration) { return std::make_unique<FadeIn>(duration); }
    std::unique_ptr<Action> clone() const override { return create(_duration); }
};

// Ends at opacity 0 and does no more: the node is neither removed nor detached by this class.
class FadeOut final : public FadeTo {
public:
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
    static std::unique_ptr<FadeOut> create(double duration) { return std::make_unique<FadeOut>(duration); }
    std::unique_ptr<Action> clone() const override { return create(_duration); }
};

// Colour, from the colour found at the start.
class TintTo final : public ActionInterval {
public:
    TintTo(double duration, const Color3B& color) : ActionInterval(duration), _end(color) {}
    static std::unique_ptr<TintTo> create(double duration, const Color3B& color)
    {
        return std::make_unique<TintTo>(duration, color);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<Action> clone() const override { return create(_duration, _end); }

private:
    // Each channel is blended separately from _start to this colour, with the same rounding and
    // clamping as opacity.
    Color3B _end;
    Color3B _start;
};

} // namespace engine
