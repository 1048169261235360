/*
 * Wraps a tween and feeds it altered progress. The base class owns the tween and drives it through
 * start, update and stop, while each concrete class supplies one curve in ease(). A clone is a new
 * wrapper with the same curve around a clone of the tween.
 */
#pragma once

#include "engine/core/Action.h"

namespace engine {

// Runs a tween with its progress reshaped; the length stays the tween's.
class EaseAction : public ActionInterval {
public:
    explicit EaseAction(std::unique_ptr<ActionInterval> inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // Called by update() only for t below 1; the end bypasses the curve.
    virtual float ease(float t) const = 0;
    std::unique_ptr<ActionInterval> _inner;
};

// Starts slowly: t^rate.
class EaseIn final : public EaseAction {
public:
    EaseIn(std::unique_ptr<ActionInterval> inner, float rate) : EaseAction(std::move(inner)), _rate(rate) {}
    static std::unique_ptr<EaseIn> create(std::unique_ptr<ActionInterval> inner, float rate)
    {
        return std::make_unique<EaseIn>(std::move(inner), rate);
    }
    std::unique_ptr<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    // With rate 2, t = 0.5 becomes 0.25.
    float _rate;
};

// Ends slowly: t^(1/rate).
class EaseOut final : public EaseAction {
public:
    EaseOut(std::unique_ptr<ActionInterval> inner, float rate) : EaseAction(std::move(inner)), _rate(rate) {}
    static std::unique_ptr<EaseOut> create(std::unique_ptr<ActionInterval> inner, float rate)
    {
        return std::make_unique<EaseOut>(std::move(inner), rate);
    }
    std::unique_ptr<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    // With rate 2, t = 0.25 becomes 0.5; rate 0 leaves t as it is.
    float _rate;
};

// Slow at both ends: half a sine wave.
class EaseSineInOut final : public EaseAction {
public:
    explicit EaseSineInOut(std::unique_ptr<ActionInterval> inner) : EaseAction(std::move(inner)) {}
    static std::unique_ptr<EaseSineInOut> create(std::unique_ptr<ActionInterval> inner)
    {
        return std::make_unique<EaseSineInOut>(std::move(inner));
    }
    std::unique_ptr<Action> clone() const override;

protected:
    // t = 0.25 gives -0.5 * (0.707 - 1), about 0.146.
    float ease(float t) const override;
};

} // namespace engine
