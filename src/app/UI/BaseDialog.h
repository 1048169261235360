#pragma once

#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {
struct Touch;
}

// A base for modal dialogs: a black veil behind everything that swallows every touch, and an
// opening in which the content grows from half its size with a slight overshoot.
class BaseDialog : public engine::Node {
public:
    static constexpr int kDefaultAlpha = 100;
    static constexpr float kOpenStartScale = 0.5F;
    static constexpr double kOpenDuration = 0.3;

    BaseDialog();
    ~BaseDialog() override;

    // Clears the content root, turns the opening on and puts the veil at local order -1.
    void initBase(int alpha = kDefaultAlpha);
    void setContentChild(engine::Node* node) { _content = node; }
    void setAnimationEnabled(bool enabled) { _animation = enabled; }

    void onEnter() override;
    void onExit() override;

    engine::Node* getVeil() const { return _veil.get(); }

protected:
    virtual bool onTouchBegan(engine::Touch& touch) { return true; }
    virtual void onTouchEnd(engine::Touch& touch) {}

private:
    engine::NodeRef<engine::Node> _content;
    engine::NodeRef<engine::Node> _veil;
    bool _animation = true;
    engine::TouchListenerId _listener = 0;
};
