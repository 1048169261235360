#pragma once

#include "engine/core/Action.h"

#include <vector>

namespace engine {

using FiniteActionList = std::vector<std::unique_ptr<FiniteTimeAction>>;

// Runs its parts one after the other. Time left over when a part ends in the middle of a
// step goes to the next part in the same step, so the whole lasts exactly the sum of its
// parts; instant parts happen in the step in which the part before them ends.
class Sequence final : public FiniteTimeAction {
public:
    explicit Sequence(FiniteActionList actions);
    template <typename... A> static std::unique_ptr<Sequence> create(std::unique_ptr<A>... actions)
    {
        FiniteActionList list;
        (list.push_back(std::move(actions)), ...);
        return std::make_unique<Sequence>(std::move(list));
    }
    static std::unique_ptr<Sequence> create(FiniteActionList actions)
    {
        return std::make_unique<Sequence>(std::move(actions));
    }

    void startWithTarget(Node* target) override;
    void step(double dt) override;
    void stop() override;
    std::unique_ptr<Action> clone() const override;

private:
    FiniteActionList _actions;
    std::size_t _index = 0;
    bool _partStarted = false;
};

// Runs its parts side by side; it lasts as long as the longest.
class Spawn final : public FiniteTimeAction {
public:
    explicit Spawn(FiniteActionList actions);
    template <typename... A> static std::unique_ptr<Spawn> create(std::unique_ptr<A>... actions)
    {
        FiniteActionList list;
        (list.push_back(std::move(actions)), ...);
        return std::make_unique<Spawn>(std::move(list));
    }
    static std::unique_ptr<Spawn> create(FiniteActionList actions)
    {
        return std::make_unique<Spawn>(std::move(actions));
    }

    void startWithTarget(Node* target) override;
    void step(double dt) override;
    void stop() override;
    std::unique_ptr<Action> clone() const override;

private:
    FiniteActionList _actions;
};

// Runs its part `times` times in a row, restarting it on the target each time.
class Repeat final : public FiniteTimeAction {
public:
    Repeat(std::unique_ptr<FiniteTimeAction> action, unsigned times);
    static std::unique_ptr<Repeat> create(std::unique_ptr<FiniteTimeAction> action, unsigned times)
    {
        return std::make_unique<Repeat>(std::move(action), times);
    }

    void startWithTarget(Node* target) override;
    void step(double dt) override;
    void stop() override;
    std::unique_ptr<Action> clone() const override;
    unsigned getTimesDone() const { return _count; }

private:
    std::unique_ptr<FiniteTimeAction> _inner;
    unsigned _times;
    unsigned _count = 0;
};

// Runs its part again and again until it is stopped. A part of length 0 runs once a step.
class RepeatForever final : public Action {
public:
    explicit RepeatForever(std::unique_ptr<FiniteTimeAction> action);
    static std::unique_ptr<RepeatForever> create(std::unique_ptr<FiniteTimeAction> action)
    {
        return std::make_unique<RepeatForever>(std::move(action));
    }

    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    std::unique_ptr<Action> clone() const override;
    unsigned getTimesDone() const { return _count; }

private:
    std::unique_ptr<FiniteTimeAction> _inner;
    unsigned _count = 0;
};

} // namespace engine
