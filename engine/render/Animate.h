#pragma once

#include "engine/core/Action.h"
#include "engine/render/Animation.h"

namespace engine {

// Shows an animation's frames on a sprite, `delay` seconds each, for its number of loops
// (an animation of 0 loops never finishes). The animation must outlive the action (the
// animation cache keeps it).
class Animate final : public ActionInterval {
public:
    explicit Animate(const Animation* animation);
    static std::unique_ptr<Animate> create(const Animation* animation) { return std::make_unique<Animate>(animation); }

    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    void update(float t) override;
    std::unique_ptr<Action> clone() const override { return create(_animation); }

private:
    void show(std::size_t index);

    const Animation* _animation;
    double _time = 0.0;
    long _shown = -1;
};

} // namespace engine
