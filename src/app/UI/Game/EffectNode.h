#pragma once

#include "app/UI/MyNode.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Animation;
class Timeline;
} // namespace engine

// The view of one pooled animation effect: a layout whose timeline runs "start" then "loop"
// (or one named animation), with a finish callback at the end.
class EffectNode : public engine::Node, public MyNode {
    KIND_CLASS(EffectNode)
public:
    enum class STATE { ready = 0, playing = 1, stop = 2, pause = 3, finish = 4 };
    using Callback = std::function<void()>;
    static constexpr double kStartDelay = 0.001;

    // `path` is the layout file, or with `frameFlag` true the sprite sheet of a frame effect
    // (no data selects those): its frames `name`_1, `name`_2, ... shown 0.05 s each.
    EffectNode(std::string path, std::string name, bool frameFlag);
    static std::unique_ptr<EffectNode> create(std::string path, std::string name, bool frameFlag)
    {
        return std::make_unique<EffectNode>(std::move(path), std::move(name), frameFlag);
    }
    ~EffectNode() override;

    void setAnchor(const engine::Vec2& anchor);
    // `times` -1 is endless; N > 0 plays the last animation N times. Without a name, "start"
    // (then "loop") or else "loop" starts 0.001 s from now.
    void play(int times = 1, std::optional<std::string> aniName = std::nullopt);
    void setFinishCallBack(Callback callback) { _finish = std::move(callback); }
    void pause();
    void resume();
    void reuse();
    void unuse();

    STATE getState() const { return _state; }
    engine::Node* getDisplay() const { return _display.get(); }
    engine::Timeline* getTimeline() const;
    const std::string& getPath() const { return _path; }
    const std::string& getEffectName() const { return _name; }

    void onEnter() override;
    void onExit() override;
    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}

private:
    engine::Timeline* ensureTimeline();
    void startAnimation(const std::string& name);
    // The frames of a sprite-frame effect, cached under its name; nullptr (logged) without any.
    const engine::Animation* frameAnimation() const;
    void playFrames();
    void pauseFrames(bool paused);
    void onTimelineEnd();
    void applyOrder();

    std::string _path;
    std::string _name;
    bool _frame;
    STATE _state = STATE::ready;
    engine::NodeRef<engine::Node> _display;
    Callback _finish;
    int _times = 1;
    int _passesLeft = 0;
    bool _thenLoop = false;  // "start" is playing and "loop" follows
};
