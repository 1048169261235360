/*
 * Runs an animation effect in one of two modes fixed at construction: a layout driven by its
 * timeline, or a sprite stepping through the numbered frames of a sheet. In both, a display child
 * carries the animation and stays hidden until it starts. A layout goes from play to
 * startAnimation, and onTimelineEnd then picks the loop, another pass or the finish callback; a
 * frame effect runs one action built from an animation cached by name. The state set by pause,
 * resume, reuse and unuse is what the end handler and the enter hooks consult.
 */
#include "app/UI/Game/EffectNode.h"

#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "engine/base/Log.h"
#include "engine/core/BasicActions.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/render/Animate.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <vector>

KIND_DEFINE_NODE(EffectNode, "Node", MyNode)

namespace {

// The two tags live on different nodes: the timeline runs on the display, the delayed start on the
// effect node itself. Each lookup or stop must therefore go to the matching node.
constexpr int kTimelineTag = 1;
constexpr int kPendingTag = 2;
const std::string kStart = "start";
const std::string kLoop = "loop";
constexpr float kFrameDelay = 0.05F;
constexpr double kFrameStartDelay = 0.01;

// The sprite of a frame effect: entering the scene resumes its actions, so a paused effect
// pauses them again as it enters.
class FrameSprite final : public engine::Sprite {
public:
    explicit FrameSprite(std::function<bool()> paused) : _paused(std::move(paused)) {}
    void onEnter() override
    {
        if (_paused && _paused()) {
            engine::Director::getInstance().getActionManager().pauseTarget(this);
        }
    }

private:
    std::function<bool()> _paused;
};

// The number of a sheet frame named `name` + "_" + a decimal number (an image extension may
// follow), or nothing for a name of another form.
std::optional<int> frameNumber(const std::string& frame, const std::string& name)
{
    // For the name "fire", "fire_12.png" leaves "12.png", is cut at the dot to "12" and gives 12;
    // "fire_big_1" leaves "big_1" and gives nothing. "fire_" alone is refused by the size test.
    const std::string prefix = name + "_";
    if (frame.size() <= prefix.size() || frame.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    std::string digits = frame.substr(prefix.size());
    if (const auto dot = digits.find('.'); dot != std::string::npos) {
        digits.resize(dot);
    }
    // Nine digits reach at most 999999999, which fits a 32-bit int, so std::stoi below cannot
    // throw for range; the digit test rules out its other exception.
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(digits);
}

} // namespace

// A layout that fails to load is logged and replaced by an empty node, so the later steps have a
// display either way.
EffectNode::EffectNode(std::string path, std::string name, bool frameFlag)
    : engine::Node("EffectNode"), _path(std::move(path)), _name(std::move(name)), _frame(frameFlag)
{
    std::unique_ptr<engine::Node> display;
    if (_frame) {
        // The lambda reads _state when the sprite enters, not now, so a pause made while the node
        // is off the scene still takes hold.
        display = std::make_unique<FrameSprite>([this] { return _state == STATE::pause; });
    } else {
        display = engine::LayoutLoader::load(_path);
        if (!display) {
            engine::logError("EffectNode:create cannot load %s", _path.c_str());
            display = engine::Node::create();
        }
    }
    display->setVisible(false);
    // The reference must be stored before ensureTimeline runs, because that method finds the
    // display through it.
    _display = engine::NodeRef<engine::Node>(addChild(std::move(display), 0, std::string("display")));
    if (!_frame) {
        ensureTimeline();
    }
    applyOrder();
}

EffectNode::~EffectNode() = default;

void EffectNode::applyOrder() { UIUTIL::setGlobalZOrder(this, static_cast<float>(DEFINE::renderOder::effect)); }

// Looks the timeline up by tag on each call instead of keeping a pointer, so the answer is null
// once the display or the action is gone. Callers have to test it.
engine::Timeline* EffectNode::getTimeline() const
{
    engine::Node* display = _display.get();
    return display != nullptr ? dynamic_cast<engine::Timeline*>(display->getActionByTag(kTimelineTag)) : nullptr;
}

// Returns the timeline already on the display, or loads one, parks it paused on frame 0 and hooks
// up the end handler. Repeated calls do not stack a second timeline while the tagged one is still
// there.
engine::Timeline* EffectNode::ensureTimeline()
{
    if (engine::Timeline* timeline = getTimeline()) {
        return timeline;
    }
    engine::Node* display = _display.get();
    std::unique_ptr<engine::Timeline> timeline = display != nullptr ? engine::LayoutLoader::loadTimeline(_path) : nullptr;
    if (!timeline) {
        return nullptr;
    }
    timeline->setTag(kTimelineTag);
    auto* running = static_cast<engine::Timeline*>(display->runAction(std::move(timeline)));
    running->gotoFrameAndPause(0);
    // One end handler for the timeline's life: what follows depends on what ended.
    running->setLastFrameCallFunc([this]() { onTimelineEnd(); });
    return running;
}

void EffectNode::setAnchor(const engine::Vec2& anchor)
{
    if (engine::Node* display = _display.get()) {
        display->setAnchorPoint(anchor);
    }
}

void EffectNode::play(int times, std::optional<std::string> aniName)
{
    // Stored first, because playFrames, startAnimation and onTimelineEnd take the count from this
    // field, not from a parameter.
    _times = times;
    if (_frame) {
        playFrames();
        _state = STATE::playing;
        applyOrder();
        return;
    }
    engine::Timeline* timeline = ensureTimeline();
    // A named animation starts within this call; the unnamed choice below goes through a delayed
    // action.
    if (aniName) {
        startAnimation(*aniName);
    } else {
        std::string chosen;
        if (timeline != nullptr && timeline->hasAnimation(kStart)) {
            chosen = kStart;
        } else if (timeline != nullptr && timeline->hasAnimation(kLoop)) {
            chosen = kLoop;
        } else {
            engine::logError("EffectNode:play has no aniName and start and loop");
            // Leaves before the state changes, so a layout with neither animation is not marked as
            // playing.
            return;
        }
        // Drops an unnamed start still waiting, so two quick calls lead to one start, that of the
        // later call.
        stopAllActionsByTag(kPendingTag);
        auto pending = engine::Sequence::create(engine::DelayTime::create(kStartDelay),
                                                engine::CallFunc::create([this, chosen]() { startAnimation(chosen); }));
        pending->setTag(kPendingTag);
        runAction(std::move(pending));
    }
    _state = STATE::playing;
    applyOrder();
}

// Builds the animation from two views of the same sheet: its JSON text supplies the frame names,
// the sprite frame cache the frames themselves. The cache key is the effect name alone, so a name
// must stand for one sheet: a second effect of that name gets the first one's animation without
// reading its own path.
const engine::Animation* EffectNode::frameAnimation() const
{
    auto& provider = engine::ResourceProvider::instance();
    if (const engine::Animation* cached = provider.animations().getAnimation(_name)) {
        return cached;
    }
    auto& frames = provider.spriteFrames();
    const std::optional<std::string> text = provider.readText(_path);
    if (!text || (!frames.isSheetLoaded(_path) && !frames.addSpriteFramesWithFile(_path))) {
        engine::logError("EffectNode:play cannot load the sheet %s", _path.c_str());
        return nullptr;
    }
    // With exceptions turned off, broken JSON yields a discarded value that is not an object; no
    // frame is collected and the empty case below logs it.
    const nlohmann::json sheet = nlohmann::json::parse(*text, nullptr, false);
    // Keyed by number, so frame 10 follows frame 9, which sorting by name would not give.
    std::map<int, std::string> numbered;
    if (sheet.is_object() && sheet.contains("frames") && sheet["frames"].is_object()) {
        for (const auto& [frame, entry] : sheet["frames"].items()) {
            if (const std::optional<int> n = frameNumber(frame, _name); n && *n > 0) {
                numbered.emplace(*n, frame);
            }
        }
    }
    std::vector<const engine::SpriteFrame*> shown;
    // Stops at the first gap: frames 1, 2 and 4 show only 1 and 2, and a sheet that begins at 2
    // shows none.
    for (int n = 1;; ++n) {
        const auto it = numbered.find(n);
        const engine::SpriteFrame* frame = it != numbered.end() ? frames.getSpriteFrame(it->second) : nullptr;
        if (frame == nullptr) {
            break;
        }
        shown.push_back(frame);
    }
    if (shown.empty()) {
        engine::logError("EffectNode:play the sheet %s has no frame %s_1", _path.c_str(), _name.c_str());
        return nullptr;
    }
    provider.animations().addAnimation(std::make_unique<engine::Animation>(std::move(shown), kFrameDelay, 1), _name);
    return provider.animations().getAnimation(_name);
}

void EffectNode::playFrames()
{
    engine::Node* display = _display.get();
    const engine::Animation* animation = display != nullptr ? frameAnimation() : nullptr;
    if (animation == nullptr) {
        return;
    }
    // Clears the previous run first; otherwise two animations would drive the sprite together and
    // an old sequence could still call back.
    display->stopAllActions();
    display->setVisible(true);
    // Endless play skips the short delay and has no closing step, so the finish callback is not
    // reached.
    if (_times == -1) {
        display->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
        return;
    }
    // Raises 0 and negative counts to 1 before the cast, since -3 as unsigned would be a huge
    // count. Three passes over four frames take 0.01 + 3 x 4 x 0.05 = 0.61 s before the callback.
    const auto times = static_cast<unsigned>(std::max(_times, 1));
    display->runAction(engine::Sequence::create(engine::DelayTime::create(kFrameStartDelay),
                                                engine::Repeat::create(engine::Animate::create(animation), times),
                                                engine::CallFunc::create([this]() {
                                                    if (_finish) {
                                                        // Runs a copy, because the callback may replace
                                                        // _finish, and a std::function must not be destroyed
                                                        // while it is running.
                                                        Callback callback = _finish;
                                                        callback();
                                                    }
                                                })));
}

void EffectNode::startAnimation(const std::string& name)
{
    engine::Timeline* timeline = ensureTimeline();
    if (engine::Node* display = _display.get()) {
        display->setVisible(true);
    }
    if (timeline == nullptr) {
        return;
    }
    // Each play plays as often as asked: the last animation runs `times` passes.
    _passesLeft = _times > 0 ? _times : 1;
    // "start" is a one-time lead-in when "loop" exists, so the requested count belongs to "loop".
    // Without a "loop", "start" itself is the repeated animation.
    _thenLoop = name == kStart && timeline->hasAnimation(kLoop);
    // Even with -1, a "start" that has a follower must end, or the handler would never get to
    // switch to "loop".
    const bool endless = _times == -1 && !_thenLoop;
    timeline->play(name, endless);
}

// Decides what follows each finished pass. With a count of 3 and both animations present, "start"
// ends and "loop" begins; the next ends take _passesLeft from 3 to 2 and 1, replaying each time,
// and the third brings it to 0 and calls back. An effect already given back ignores the event.
void EffectNode::onTimelineEnd()
{
    engine::Timeline* timeline = getTimeline();
    if (timeline == nullptr || _state == STATE::finish) {
        return;
    }
    if (_thenLoop) {
        _thenLoop = false;
        timeline->play(kLoop, _times == -1);
        return;
    }
    if (_times == -1) {
        return;  // endless: the loop goes on
    }
    if (--_passesLeft > 0) {
        timeline->play(timeline->getCurrentAnimation(), false);
        return;
    }
    if (_finish) {
        Callback callback = _finish;
        callback();
    }
}

// Does nothing for a layout effect, whose timeline has its own pause; for a frame effect it holds
// or releases the actions of the display.
void EffectNode::pauseFrames(bool paused)
{
    engine::Node* display = _frame ? _display.get() : nullptr;
    if (display == nullptr) {
        return;
    }
    auto& actions = engine::Director::getInstance().getActionManager();
    if (paused) {
        actions.pauseTarget(display);
    } else {
        actions.resumeTarget(display);
    }
}

void EffectNode::pause()
{
    _state = STATE::pause;
    if (engine::Timeline* timeline = getTimeline()) {
        timeline->pause();
    }
    pauseFrames(true);
}

void EffectNode::resume()
{
    _state = STATE::playing;
    if (engine::Timeline* timeline = getTimeline()) {
        timeline->resume();
    }
    pauseFrames(false);
}

void EffectNode::reuse()
{
    _state = STATE::ready;
    // Lifts the pause that unuse put on the timeline. The display stays hidden until the next
    // start.
    if (engine::Timeline* timeline = getTimeline()) {
        timeline->resume();
    }
}

void EffectNode::unuse()
{
    // Set before anything is stopped, so an end event that still arrives is dropped by
    // onTimelineEnd.
    _state = STATE::finish;
    if (_frame) {
        // A frame effect given back before its end neither shows nor calls back.
        if (engine::Node* display = _display.get()) {
            display->stopAllActions();
            display->setVisible(false);
        }
        return;
    }
    // A start still waiting would otherwise show the display again after the effect was given
    // back.
    stopAllActionsByTag(kPendingTag);
    if (engine::Timeline* timeline = getTimeline()) {
        timeline->pause();
    }
    if (engine::Node* display = _display.get()) {
        display->setVisible(false);
    }
}

// Brings the timeline back in line with the state on entering the scene; ready and finished
// effects are left as they are. Frame effects get this from FrameSprite.
void EffectNode::onEnter()
{
    if (_frame) {
        return;
    }
    engine::Timeline* timeline = getTimeline();
    if (timeline == nullptr) {
        return;
    }
    if (_state == STATE::pause) {
        timeline->pause();
    } else if (_state == STATE::playing) {
        timeline->resume();
    }
}

void EffectNode::onExit()
{
    if (_frame) {
        return;
    }
    if (_state == STATE::pause) {
        if (engine::Timeline* timeline = getTimeline()) {
            timeline->pause();
        }
    }
}
