#pragma once

#include "engine/core/Action.h"
#include "engine/core/NodeHandle.h"
#include "engine/ui/TimelineData.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Plays a layout's timeline on a node tree. Run it on the layout's root (node->runAction);
// it then stays on the node (it is never done) and is driven by play, pause, resume and the
// goto calls. Tracks and events find their nodes by path from that root when it starts.
class Timeline : public Action {
public:
    struct FrameEvent {
        std::string name;
        int frame = 0;
        Node* node = nullptr; // the event's target, or the root
    };
    using FrameEventCallback = std::function<void(const FrameEvent&)>;

    explicit Timeline(TimelineData data) : _data(std::make_shared<const TimelineData>(std::move(data))) {}
    // Shares read-only data: the many copies of one layout's timeline (floating numbers,
    // bullets) read one set of keys instead of each holding its own.
    explicit Timeline(std::shared_ptr<const TimelineData> data) : _data(std::move(data)) {}
    static std::unique_ptr<Timeline> create(TimelineData data) { return std::make_unique<Timeline>(std::move(data)); }
    static std::unique_ptr<Timeline> create(std::shared_ptr<const TimelineData> data)
    {
        return std::make_unique<Timeline>(std::move(data));
    }

    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return false; }
    std::unique_ptr<Action> clone() const override { return create(_data); }

    // Plays a named animation from its first frame; false (and logged) when there is none.
    bool play(const std::string& name, bool loop);
    // Plays from a frame to the end of the timeline (or of the animation holding the frame).
    void gotoFrameAndPlay(int frame, bool loop = false);
    void gotoFrameAndPause(int frame);
    void pause() { _playing = false; }
    void resume();
    bool isPlaying() const { return _playing; }
    bool isLooping() const { return _loop; }

    bool hasAnimation(const std::string& name) const { return _data->animation(name) != nullptr; }
    int getCurrentFrame() const;
    int getStartFrame() const { return _start; }
    int getEndFrame() const { return _end; }
    const std::string& getCurrentAnimation() const { return _animation; }
    void setTimeSpeed(float speed) { _speed = speed; }
    const TimelineData& data() const { return *_data; }

    // Runs when playback reaches the end frame (every lap when looping).
    void setLastFrameCallFunc(std::function<void()> callback) { _onEnd = std::move(callback); }
    void clearLastFrameCallFunc() { _onEnd = nullptr; }
    void setFrameEventCallFunc(FrameEventCallback callback) { _onEvent = std::move(callback); }
    void clearFrameEventCallFunc() { _onEvent = nullptr; }

private:
    void apply(double frame);
    // Fires the events with from < frame <= to (from itself too when inclusive).
    void fireEvents(double from, double to, bool inclusive);
    Node* nodeOf(NodeHandle handle) const;

    // The tracks' nodes (resolved when started; none before): inline for the few tracks a
    // layout usually has, so a frame of thousands of timelines fetches one block less each.
    const NodeHandle* trackNodes() const
    {
        return _data->tracks.size() <= kInlineTracks ? _inlineTrackNodes.data() : _moreTrackNodes.data();
    }

    static constexpr std::size_t kInlineTracks = 4;

    // What a step reads first, together.
    std::shared_ptr<const TimelineData> _data;
    double _frame = 0.0;
    int _start = 0;
    int _end = 0;
    bool _playing = false;
    bool _loop = false;
    bool _freshStart = false; // events on the first frame are still due
    float _speed = 1.0F;
    std::array<NodeHandle, kInlineTracks> _inlineTrackNodes{};
    std::vector<NodeHandle> _moreTrackNodes;
    std::vector<NodeHandle> _eventNodes;
    NodeHandle _root;
    std::string _animation;
    std::function<void()> _onEnd;
    FrameEventCallback _onEvent;
};

} // namespace engine
