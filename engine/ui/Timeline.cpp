/*
 * Moves a playhead, counted in fractional frames, over keyframe data and writes the interpolated
 * values to scene nodes. startWithTarget turns the track and event paths into node handles, which
 * apply and fireEvents look up later by index, so it has to run before playback can move anything.
 * play and the goto calls set the position and show that pose at once; step then advances it,
 * fires the events it crosses and stops or wraps at the end of the range. Callbacks run inside
 * step and may change the playback state.
 */
#include "engine/ui/Timeline.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/NodePath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Maps t, the fraction of the way between two keys, to the share of the value change reached. Step
// gives 0, so the earlier key's value holds until the next key takes over. EaseInOut joins two
// parabolas at the middle: 0.25 gives 0.125 and 0.75 gives 0.875.
float eased(TimelineData::Ease ease, float t)
{
    using E = TimelineData::Ease;
    switch (ease) {
    case E::Linear: return t;
    case E::Step: return 0.0F;
    case E::EaseIn: return t * t;
    case E::EaseOut: return 1.0F - (1.0F - t) * (1.0F - t);
    case E::EaseInOut: return t < 0.5F ? 2.0F * t * t : 1.0F - 2.0F * (1.0F - t) * (1.0F - t);
    }
    return t;
}

} // namespace

// Callers have to handle null: apply skips such a track, and fireEvents reports the action's
// target instead.
Node* Timeline::nodeOf(NodeHandle handle) const { return node_slots::lookup(handle); }

void Timeline::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _root = target != nullptr ? target->handle() : NodeHandle{};
    // A start may follow an earlier one on another node, so the old handles go first.
    _inlineTrackNodes.fill(NodeHandle{});
    _moreTrackNodes.clear();
    _eventNodes.clear();
    auto resolve = [target](const std::string& path) {
        Node* node = path.empty() ? target : findNodeByPath(target, path);
        return node != nullptr ? node->handle() : NodeHandle{};
    };
    const std::vector<TimelineData::Track>& tracks = _data->tracks;
    if (tracks.size() > kInlineTracks) {
        _moreTrackNodes.resize(tracks.size());
    }
    // This must pick the store by the same test as trackNodes(), or apply would read handles that
    // were not filled in here.
    NodeHandle* nodes = tracks.size() <= kInlineTracks ? _inlineTrackNodes.data() : _moreTrackNodes.data();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        // A node's tracks come together (position, scale, opacity of one node): one search.
        nodes[i] = i > 0 && tracks[i].target == tracks[i - 1].target ? nodes[i - 1] : resolve(tracks[i].target);
    }
    // _eventNodes runs parallel to _data->events; fireEvents uses one index for both.
    for (const TimelineData::Event& event : _data->events) {
        _eventNodes.push_back(resolve(event.target));
    }
}

// The small addition keeps rounding in the summed steps from showing the previous frame:
// 11.9999999 reads as 12.
int Timeline::getCurrentFrame() const { return static_cast<int>(std::floor(_frame + 1e-6)); }

bool Timeline::play(const std::string& name, bool loop)
{
    const TimelineData::AnimationInfo* info = _data->animation(name);
    if (info == nullptr) {
        logError("Timeline:play has no animation named %s", name.c_str());
        return false;
    }
    _animation = name;
    _start = info->start;
    _end = info->end;
    _loop = loop;
    _frame = _start;
    _playing = true;
    // apply only poses the nodes. The flag makes the next step include the start frame itself, so
    // its events still fire.
    _freshStart = true;
    apply(_frame);
    return true;
}

void Timeline::gotoFrameAndPlay(int frame, bool loop)
{
    _start = 0;
    _end = _data->lastFrame;
    _animation.clear();
    // The first animation in list order that holds the frame wins, its end frame included: with
    // ranges 0..20 and 20..40, frame 20 selects 0..20. If none holds it, the range stays the whole
    // timeline and no animation name is set.
    for (const TimelineData::AnimationInfo& a : _data->animations) {
        if (frame >= a.start && frame <= a.end) {
            _start = a.start;
            _end = a.end;
            _animation = a.name;
            break;
        }
    }
    _loop = loop;
    _frame = std::clamp(frame, _start, _end);
    _playing = true;
    _freshStart = true;
    apply(_frame);
}

void Timeline::gotoFrameAndPause(int frame)
{
    // Clamped to the whole timeline, not to the current range; _start, _end and _loop stay as they
    // were, and resume works with those.
    _frame = std::clamp(frame, 0, std::max(_data->lastFrame, 0));
    _playing = false;
    _freshStart = false;
    apply(_frame);
}

void Timeline::resume()
{
    // A run that stopped at its end stays stopped unless it loops.
    if (_end >= _start && (_frame < _end || _loop)) {
        _playing = true;
    }
}

void Timeline::step(double dt)
{
    if (!_playing || getTarget() == nullptr) {
        return;
    }
    double from = _frame;
    bool inclusive = _freshStart;
    _freshStart = false;
    // At 60 fps and speed 1, a dt of 0.05 s moves the playhead 3 frames.
    double to = _frame + dt * _data->fps * _speed;
    // One step may cross the end more than once for a short looping animation.
    for (int laps = 0; laps < 1000; ++laps) {
        if (to < _end) {
            fireEvents(from, to, inclusive);
            _frame = to;
            apply(_frame);
            return;
        }
        fireEvents(from, _end, inclusive);
        _frame = _end;
        apply(_frame);
        if (_onEnd) {
            guardedCall("Timeline:lastFrame", _onEnd);
        }
        // The callback may have started another animation or paused.
        if (!_playing || _frame != _end) {
            return;
        }
        // A range of a single frame uses up no time per lap, so it stops even when looping;
        // otherwise the wrap below would repeat without progress.
        if (!_loop || _end <= _start) {
            _playing = false;
            return;
        }
        // Carries the overshoot into the next lap. With range 10..20, a step from 18 to 23 fires
        // events in (18, 20], then wraps to 13 and fires those in [10, 13]. After 1000 laps in one
        // step the remaining time is dropped.
        to = _start + (to - _end);
        from = _start;
        inclusive = true;
        _frame = _start;
    }
}

void Timeline::fireEvents(double from, double to, bool inclusive)
{
    if (!_onEvent) {
        return;
    }
    for (std::size_t i = 0; i < _data->events.size(); ++i) {
        const TimelineData::Event& e = _data->events[i];
        const double f = e.frame;
        if (f < _start || f > _end) {
            continue;
        }
        // The open lower bound keeps an event on a step boundary from firing twice: after steps 0
        // to 5 and 5 to 10, one at frame 5 has fired in the first only.
        if ((inclusive ? f >= from : f > from) && f <= to) {
            Node* node = nodeOf(_eventNodes[i]);
            FrameEvent event{e.name, e.frame, node != nullptr ? node : getTarget()};
            guardedCall("Timeline:frameEvent", _onEvent, event);
        }
    }
}

void Timeline::apply(double frame)
{
    using P = TimelineData::Property;
    const NodeHandle* nodes = trackNodes();
    if (nodes == nullptr) {
        return; // many tracks, not started yet: no nodes to move
    }
    Node* node = nullptr;
    for (std::size_t i = 0; i < _data->tracks.size(); ++i) {
        const TimelineData::Track& track = _data->tracks[i];
        // Thousands of timelines a frame, each moving one node with several tracks: the
        // node's slot is read once for its tracks.
        if (i == 0 || !(nodes[i] == nodes[i - 1])) {
            node = nodeOf(nodes[i]);
        }
        if (node == nullptr) {
            continue;
        }
        float v[3];
        const auto& keys = track.keys;
        // A track must have at least one key, which fromJson ensures by dropping empty ones.
        // Outside its keys a track holds the nearest end value.
        if (frame <= keys.front().frame) {
            std::copy(std::begin(keys.front().values), std::end(keys.front().values), v);
        } else if (frame >= keys.back().frame) {
            std::copy(std::begin(keys.back().values), std::end(keys.back().values), v);
        } else {
            std::size_t k = 0;
            // Finds the last key at or before frame. As frame lies strictly before the last key,
            // keys[k + 1] exists and is later than keys[k], so the division below cannot be by
            // zero, even with several keys on one frame.
            while (k + 1 < keys.size() && keys[k + 1].frame <= frame) {
                ++k;
            }
            const TimelineData::Key& a = keys[k];
            const TimelineData::Key& b = keys[k + 1];
            // The earlier key's ease shapes the segment. From 0 at frame 0 to 100 at frame 10 with
            // EaseIn, frame 5 gives t = 0.25 and the value 25.
            const float t = eased(a.ease, static_cast<float>((frame - a.frame) / (b.frame - a.frame)));
            for (int c = 0; c < 3; ++c) {
                v[c] = a.values[c] + (b.values[c] - a.values[c]) * t;
            }
        }
        switch (track.property) {
        case P::Position: node->setPosition(Vec2{v[0], v[1]}); break;
        case P::Scale:
            node->setScaleX(v[0]);
            node->setScaleY(v[1]);
            break;
        case P::Rotation: node->setRotation(v[0]); break;
        case P::Opacity:
            node->setOpacity(static_cast<unsigned char>(std::lround(std::clamp(v[0], 0.0F, 255.0F))));
            break;
        case P::Color:
            node->setColor(Color3B{static_cast<unsigned char>(std::lround(v[0])),
                                   static_cast<unsigned char>(std::lround(v[1])),
                                   static_cast<unsigned char>(std::lround(v[2]))});
            break;
        case P::Visible: node->setVisible(v[0] > 0.5F); break;
        }
    }
}

} // namespace engine
