#pragma once

#include <memory>

namespace engine {

class Node;

// Something that changes a node over time. An action is owned by the action manager while
// it runs (Node::runAction); it is started on its target at once and stepped once per frame
// in the scheduler's update, before the interval schedules and the per-frame callbacks.
class Action {
public:
    static constexpr int kInvalidTag = -1;

    Action() = default;
    virtual ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    virtual void startWithTarget(Node* target);
    // Advances by dt seconds.
    virtual void step(double dt) = 0;
    virtual bool isDone() const = 0;
    // Detaches the action from its target. Composite actions stop their running parts; a
    // composite checks getTarget() after each part so that it stops at once when its
    // target's actions are stopped from inside one of its parts.
    virtual void stop();
    // A fresh, unstarted copy.
    virtual std::unique_ptr<Action> clone() const = 0;

    Node* getTarget() const { return _target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Node* _target = nullptr;

private:
    int _tag = kInvalidTag;
};

// An action with a known length. When it finishes inside a step, getOverflow() tells how
// much of that step it did not use, so that what follows it in a sequence or a repeat
// takes exactly that much time.
class FiniteTimeAction : public Action {
public:
    explicit FiniteTimeAction(double duration);

    double getDuration() const { return _duration; }
    double getElapsed() const { return _elapsed; }
    double getOverflow() const { return _overflow; }
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    std::unique_ptr<FiniteTimeAction> cloneFinite() const;

protected:
    double _duration = 0.0;
    double _elapsed = 0.0;
    double _overflow = 0.0;
    bool _done = false;
};

// Happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant() : FiniteTimeAction(0.0) {}
    void step(double dt) override;

protected:
    virtual void execute() = 0;
};

// A tween: update(t) sets the target's state at progress t, 0 at the start, 1 at the end.
class ActionInterval : public FiniteTimeAction {
public:
    explicit ActionInterval(double duration) : FiniteTimeAction(duration > 0.0 ? duration : 0.0) {}
    void step(double dt) override;
    virtual void update(float t) = 0;
    std::unique_ptr<ActionInterval> cloneInterval() const;
};

} // namespace engine
