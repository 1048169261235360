/*
 * Plays keyframe animations on a bone hierarchy and moves one display node per visible slot to
 * match. advanceTime() moves the clock, delivers the events it passed and then calls applyPose(),
 * which first computes the bones and then places the slots from them. Callbacks may call play(),
 * stop() or dispose() in the middle of this, so each of those raises _playSerial, and the running
 * step compares it after a callback and gives up when it changed. Display nodes are built on first
 * use and are children of the armature. After dispose() the bone and slot lists are empty, so the
 * lookups test _disposed before indexing.
 */
#include "engine/skeleton/Armature.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/skeleton/DisplaySprite.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegreesPerRadian = 180.0F / std::numbers::pi_v<float>;

// Clockwise turn of a vector in a y-up space.
Vec2 turn(float x, float y, float radians)
{
    // At a quarter turn c is 0 and s is 1, so (1, 0) becomes (0, -1): right turns to down.
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {x * c + y * s, -x * s + y * c};
}

// Blends linearly between the two keys around the frame and holds the first or last key outside
// them. Keys must be in rising time order. With no keys it gives the neutral pose, which adds 0
// and scales by 1.
BonePose sampleBone(const std::vector<BoneFrame>& frames, float frame)
{
    BonePose pose;
    if (frames.empty()) {
        return pose;
    }
    if (frame <= frames.front().time) {
        const auto& f = frames.front();
        return {f.x, f.y, f.rotation, f.scaleX, f.scaleY};
    }
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const auto& a = frames[i - 1];
        const auto& b = frames[i];
        if (frame < b.time) {
            // Earlier rounds returned for smaller frames, so the frame is at or past a.time here.
            // Keys at 10 and 20 with frame 15 give k = 0.5; a frame exactly on a key starts the
            // next pair with k = 0.
            const float span = b.time - a.time;
            const float k = span > 0 ? (frame - a.time) / span : 0.0F;
            return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.rotation + (b.rotation - a.rotation) * k,
                    a.scaleX + (b.scaleX - a.scaleX) * k, a.scaleY + (b.scaleY - a.scaleY) * k};
        }
    }
    const auto& f = frames.back();
    return {f.x, f.y, f.rotation, f.scaleX, f.scaleY};
}

// Display keys switch in steps, without blending: the last key at or before the frame wins. With
// index 1 at time 0 and -1 at time 12, frame 11.9 gives 1 and frame 12 gives -1. Before the first
// key the fallback holds.
int sampleSlot(const std::vector<SlotFrame>& frames, float frame, int fallback)
{
    int index = fallback;
    for (const auto& f : frames) {
        if (f.time <= frame) {
            index = f.displayIndex;
        } else {
            break;
        }
    }
    return index;
}

} // namespace

// `armature` must live inside `*data`: only a raw pointer to it is kept, and the shared _data is
// what keeps that pointer valid.
Armature::Armature(std::shared_ptr<const SkeletonData> data, const ArmatureData& armature,
                   std::shared_ptr<const TextureAtlasData> atlas, const DisplayBuilder& builder)
    : Node(armature.name), _data(std::move(data)), _armature(&armature), _atlas(std::move(atlas)), _builder(builder)
{
    // The lists take their full size before applyPose(), which indexes them by the bone and slot
    // numbers of the data.
    _bones.resize(_armature->bones.size());
    _offsets.resize(_armature->bones.size());
    _slots.resize(_armature->slots.size());
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        _slots[i].displayIndex = _armature->slots[i].displayIndex;
        _slots[i].displays.assign(_armature->slots[i].displays.size(), NodeRef<Node>());
    }
    // No animation is current yet, so this shows the setup pose and already builds the visible
    // displays through the builder.
    applyPose();
    scheduleUpdate();
}

Armature::~Armature() = default;

bool Armature::hasAnimation(const std::string& animation) const
{
    return !_disposed && _armature->findAnimation(animation) != nullptr;
}

std::vector<std::string> Armature::getAnimationNames() const
{
    std::vector<std::string> names;
    if (!_disposed) {
        for (const auto& animation : _armature->animations) {
            names.push_back(animation.name);
        }
    }
    return names;
}

bool Armature::play(const std::string& animation, int times)
{
    if (_disposed) {
        logError("Armature:play %s on a disposed armature", animation.c_str());
        return false;
    }
    // The lookup comes before any state changes, so an unknown name leaves a running animation as
    // it was.
    const AnimationData* data = _armature->findAnimation(animation);
    if (data == nullptr) {
        logError("Armature:play armature %s has no animation %s", _armature->name.c_str(), animation.c_str());
        return false;
    }
    _current = data;
    _times = times < 0 ? data->playTimes : times;
    _time = 0;
    _loop = 0;
    _playing = true;
    _complete = false;
    // Restarting the same animation also counts as a change, which comparing _current alone would
    // not reveal.
    ++_playSerial;
    // Shows frame 0 at once. Events at time 0 wait for the next advanceTime().
    applyPose();
    return true;
}

// Keeps _current and _time, so the pose stays where it stopped, and _complete does not change.
void Armature::stop()
{
    _playing = false;
    ++_playSerial;
}

void Armature::advanceTime(double dt)
{
    if (!_playing || _current == nullptr || _disposed) {
        return;
    }
    const unsigned serial = _playSerial;
    const double frameRate = _data->frameRate;
    const double length = _current->duration / frameRate;
    const double before = _time;
    _time += dt * _timeScale;

    // An animation without length would never leave the loop below. Its events at time 0 fire once
    // and it ends after one play, even when endless play was asked for.
    if (length <= 0) {
        fireEvents(0, 0);
        if (serial == _playSerial) {
            finishLoop(true);
        }
        return;
    }
    double from = before;
    // One large step may finish several plays. With a length of 1 s at 30 frames a second, going
    // from 0.9 to 1.2 fires the events in (27, 30], ends the play, and leaves 0.2 s, which fires
    // those in [0, 6]. The serial is tested first because _current may be null after a callback.
    while (serial == _playSerial && _time >= length) {
        // _loop counts finished plays, so with _times = 3 the last one runs while _loop is 2. A
        // count of 0 never gives a last play.
        const bool last = _times > 0 && _loop + 1 >= _times;
        fireEvents(static_cast<float>(from * frameRate), _current->duration);
        if (serial != _playSerial) {
            return;
        }
        if (last) {
            // Pinning the time to the end drops the overshoot, so the final pose is the last
            // frame, and it is in place before the complete callback runs.
            _time = length;
            applyPose();
            finishLoop(true);
            return;
        }
        // Subtracting keeps the leftover time for the next play. It must happen before
        // finishLoop(), whose callback may call play() and set _time to 0.
        _time -= length;
        from = 0;
        finishLoop(false);
    }
    if (serial != _playSerial) {
        return;
    }
    fireEvents(static_cast<float>(from * frameRate), static_cast<float>(_time * frameRate));
    if (serial == _playSerial) {
        applyPose();
    }
}

// Takes frames, not seconds. One step's end is the next step's start, so an event exactly on that
// border fires in the earlier step and is not repeated in the later one.
void Armature::fireEvents(float from, float to)
{
    if (!_onFrameEvent || _current == nullptr) {
        return;
    }
    const unsigned serial = _playSerial;
    // A callback may replace or clear _current, while this pointer stays valid because _data is
    // kept even by dispose().
    const AnimationData* animation = _current;
    for (const auto& event : animation->events) {
        // A play's events fire once the time reaches them: (from, to], and [0, to] as a play begins.
        const bool inside = (event.time > from || (from == 0 && event.time == 0)) && event.time <= to;
        if (!inside) {
            continue;
        }
        ArmatureEvent fired{animation->name, event.name, event.intValue, _loop};
        guardedCall("Armature frame event", _onFrameEvent, *this, fired);
        if (serial != _playSerial || _disposed) {
            return; // the callback changed the animation
        }
    }
}

// The state is settled before the callback runs, so a play() made inside it is not overwritten
// afterwards, and isComplete() already answers true on the last play.
void Armature::finishLoop(bool last)
{
    const std::string name = _current->name;
    const int loop = _loop;
    ++_loop;
    if (last) {
        _playing = false;
        _complete = true;
    }
    if (_onComplete) {
        ArmatureEvent event{name, last ? "complete" : "loopComplete", 0, loop};
        guardedCall("Armature complete", _onComplete, *this, event);
    }
}

void Armature::applyPose()
{
    if (_disposed) {
        return;
    }
    const float frame = _current ? static_cast<float>(_time * _data->frameRate) : 0.0F;
    // Bones go in index order and each reads its parent's result, so a parent must come before its
    // children in the data. The slots follow because they read the finished bones.
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        computeBone(static_cast<int>(i), frame);
    }
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        // A slot that this animation has no keys for keeps the display index it had.
        if (_current) {
            const auto it = _current->slotFrames.find(static_cast<int>(i));
            if (it != _current->slotFrames.end()) {
                const int index = sampleSlot(it->second, frame, _armature->slots[i].displayIndex);
                if (index != _slots[i].displayIndex) {
                    _slots[i].displayIndex = index;
                    _slots[i].replaced.reset();
                }
            }
        }
        placeSlot(static_cast<int>(i));
    }
}

// Builds the local pose as setup, then animation, then offset: positions and rotations add, scales
// multiply. Setup x 10, key x 5 and offset x 2 give 17; scales 2, 1.5 and 1 give 3.
void Armature::computeBone(int index, float frame)
{
    const BoneData& setup = _armature->bones[static_cast<std::size_t>(index)];
    BonePose local{setup.x, setup.y, setup.rotation, setup.scaleX, setup.scaleY};
    if (_current) {
        const auto it = _current->boneFrames.find(index);
        if (it != _current->boneFrames.end()) {
            const BonePose animated = sampleBone(it->second, frame);
            local.x += animated.x;
            local.y += animated.y;
            local.rotation += animated.rotation;
            local.scaleX *= animated.scaleX;
            local.scaleY *= animated.scaleY;
        }
    }
    const BonePose& offset = _offsets[static_cast<std::size_t>(index)];
    local.x += offset.x;
    local.y += offset.y;
    local.rotation += offset.rotation;
    local.scaleX *= offset.scaleX;
    local.scaleY *= offset.scaleY;

    BonePose& world = _bones[static_cast<std::size_t>(index)];
    if (setup.parent < 0) {
        world = local;
        return;
    }
    const BonePose& parent = _bones[static_cast<std::size_t>(setup.parent)];
    // The parent's scale applies before its rotation. For a parent at (100, 50) with scale 2 and a
    // quarter turn, a child at (10, 0) becomes (20, 0), turns to (0, -20) and lands at (100, 30).
    const Vec2 at = turn(local.x * parent.scaleX, local.y * parent.scaleY, parent.rotation);
    world = {parent.x + at.x, parent.y + at.y, parent.rotation + local.rotation, parent.scaleX * local.scaleX,
             parent.scaleY * local.scaleY};
}

// Returns the cached node, or builds and adds it when the reference is empty. Both indexes must be
// in range; callers rule out -1 first.
Node* Armature::buildDisplay(int slot, int display)
{
    SlotState& state = _slots[static_cast<std::size_t>(slot)];
    NodeRef<Node>& ref = state.displays[static_cast<std::size_t>(display)];
    Node* node = ref.get();
    if (node == nullptr) {
        const DisplayData& data =
            _armature->slots[static_cast<std::size_t>(slot)].displays[static_cast<std::size_t>(display)];
        std::unique_ptr<Node> built = _builder ? _builder(data, _atlas.get()) : buildDefaultDisplay(data, _atlas.get());
        // An empty node with the display's size and pivot stands in, so callers get a node to
        // place even when nothing can be drawn.
        if (!built) {
            built = std::make_unique<Node>();
            built->setAnchorPoint({data.pivotX, data.pivotY});
            built->setContentSize({data.width, data.height});
        }
        built->setName(_armature->slots[static_cast<std::size_t>(slot)].name);
        node = addChild(std::move(built), slot);
        ref = node;
    }
    return node;
}

// Hides every built display of the slot and then shows one, so a switch leaves no earlier display
// visible. A negative index means that the slot shows nothing, not even a replacement.
void Armature::placeSlot(int index)
{
    SlotState& state = _slots[static_cast<std::size_t>(index)];
    const SlotData& slot = _armature->slots[static_cast<std::size_t>(index)];
    for (auto& display : state.displays) {
        if (Node* node = display.get()) {
            node->setVisible(false);
        }
    }
    Node* replaced = state.replaced.get();
    if (state.displayIndex < 0) {
        if (replaced != nullptr) {
            replaced->setVisible(false);
        }
        return;
    }
    Node* node = replaced != nullptr ? replaced : buildDisplay(index, state.displayIndex);
    // A replacement node takes the placement data of the display index it stands in for.
    const DisplayData& display = slot.displays[static_cast<std::size_t>(state.displayIndex)];
    const BonePose& bone = _bones[static_cast<std::size_t>(slot.bone)];
    const Vec2 at = turn(display.x * bone.scaleX, display.y * bone.scaleY, bone.rotation);
    node->setVisible(true);
    node->setPosition(bone.x + at.x, bone.y + at.y);
    // The pose is in radians and the node takes degrees: pi / 2 plus pi / 4 gives 135.
    node->setRotation((bone.rotation + display.rotation) * kDegreesPerRadian);
    node->setScale(bone.scaleX * display.scaleX, bone.scaleY * display.scaleY);
}

Node* Armature::getSlotDisplay(const std::string& slot)
{
    const int index = _disposed ? -1 : _armature->findSlot(slot);
    if (index < 0) {
        return nullptr;
    }
    SlotState& state = _slots[static_cast<std::size_t>(index)];
    if (Node* replaced = state.replaced.get()) {
        return replaced;
    }
    if (state.displayIndex < 0) {
        return nullptr;
    }
    Node* node = buildDisplay(index, state.displayIndex);
    // A node built just now has no position yet, so it is placed before the caller sees it.
    placeSlot(index);
    return node;
}

Node* Armature::setSlotDisplay(const std::string& slot, std::unique_ptr<Node> display)
{
    const int index = _disposed ? -1 : _armature->findSlot(slot);
    if (index < 0 || !display) {
        logError("Armature:setSlotDisplay armature %s has no slot %s", _armature->name.c_str(), slot.c_str());
        return nullptr;
    }
    SlotState& state = _slots[static_cast<std::size_t>(index)];
    // A hidden slot switches to its first display, whose placement the new node then uses; a slot
    // without displays stays at -1.
    if (state.displayIndex < 0) {
        state.displayIndex = _armature->slots[static_cast<std::size_t>(index)].displays.empty() ? -1 : 0;
    }
    if (Node* old = state.replaced.get()) {
        removeChild(old);
    } else if (state.displayIndex >= 0) {
        NodeRef<Node>& own = state.displays[static_cast<std::size_t>(state.displayIndex)];
        if (Node* oldOwn = own.get()) {
            removeChild(oldOwn);
        }
        // With the reference cleared, buildDisplay() makes a fresh node if this display is needed
        // again.
        own.reset();
    }
    display->setName(slot);
    Node* added = addChild(std::move(display), index);
    state.replaced = added;
    if (state.displayIndex < 0) {
        // A slot without displays of its own: place the node at its bone.
        const BonePose& bone = _bones[static_cast<std::size_t>(_armature->slots[static_cast<std::size_t>(index)].bone)];
        added->setPosition(bone.x, bone.y);
        added->setRotation(bone.rotation * kDegreesPerRadian);
        added->setScale(bone.scaleX, bone.scaleY);
    } else {
        placeSlot(index);
    }
    return added;
}

std::vector<float> Armature::getSlotBoundingBox(const std::string& slot) const
{
    std::vector<float> points;
    const int index = _disposed ? -1 : _armature->findSlot(slot);
    if (index < 0) {
        return points;
    }
    const SlotData& data = _armature->slots[static_cast<std::size_t>(index)];
    const BonePose& bone = _bones[static_cast<std::size_t>(data.bone)];
    for (const DisplayData& display : data.displays) {
        if (display.type != DisplayType::BoundingBox) {
            continue;
        }
        // Vertices come in x, y pairs, and an odd last number is ignored. With display x 5, vertex
        // x 5, bone scale 2 and no rotation, the point's x is 20. Only the first box of the slot
        // is used, whichever display is showing.
        for (std::size_t i = 0; i + 1 < display.vertices.size(); i += 2) {
            const Vec2 p = turn((display.x + display.vertices[i]) * bone.scaleX,
                                (display.y + display.vertices[i + 1]) * bone.scaleY, bone.rotation);
            points.push_back(p.x);
            points.push_back(p.y);
        }
        break;
    }
    return points;
}

std::optional<BonePose> Armature::getBonePose(const std::string& bone) const
{
    const int index = _disposed ? -1 : _armature->findBone(bone);
    if (index < 0) {
        return std::nullopt;
    }
    return _bones[static_cast<std::size_t>(index)];
}

std::optional<Vec2> Armature::getBonePosition(const std::string& bone) const
{
    const auto pose = getBonePose(bone);
    if (!pose) {
        return std::nullopt;
    }
    return Vec2{pose->x, pose->y};
}

std::optional<Vec2> Armature::getSlotBonePosition(const std::string& slot) const
{
    const int index = _disposed ? -1 : _armature->findSlot(slot);
    if (index < 0) {
        return std::nullopt;
    }
    const BonePose& bone = _bones[static_cast<std::size_t>(_armature->slots[static_cast<std::size_t>(index)].bone)];
    return Vec2{bone.x, bone.y};
}

std::optional<Vec2> Armature::getBoneWorldPosition(const std::string& bone) const
{
    const auto local = getBonePosition(bone);
    if (!local) {
        return std::nullopt;
    }
    return convertToWorldSpaceAR(*local);
}

bool Armature::setBoneOffset(const std::string& bone, const BonePose& offset)
{
    const int index = _disposed ? -1 : _armature->findBone(bone);
    if (index < 0) {
        return false;
    }
    // Replaces the earlier offset instead of adding to it, and it outlasts play() and stop(). A
    // default BonePose removes its effect. The pose is redone at once, so child bones and
    // getBonePose() follow without waiting for an update.
    _offsets[static_cast<std::size_t>(index)] = offset;
    applyPose();
    return true;
}

std::optional<BonePose> Armature::getBoneOffset(const std::string& bone) const
{
    const int index = _disposed ? -1 : _armature->findBone(bone);
    if (index < 0) {
        return std::nullopt;
    }
    return _offsets[static_cast<std::size_t>(index)];
}

void Armature::dispose()
{
    if (_disposed) {
        return;
    }
    // Clearing _playing and raising the serial ends an advanceTime() that may be further up the
    // call stack, before the lists it works on are emptied.
    _playing = false;
    ++_playSerial;
    _onFrameEvent = nullptr;
    _onComplete = nullptr;
    unscheduleUpdate();
    removeAllChildren();
    _slots.clear();
    _bones.clear();
    _offsets.clear();
    _current = nullptr;
    _disposed = true;
    _atlas.reset();
    // The armature description lives inside the skeleton data; keep the data for `_armature`'s
    // name and drop everything that draws.
}

} // namespace engine
