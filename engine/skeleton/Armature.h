#pragma once

#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/skeleton/SkeletonData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Armature;

struct ArmatureEvent {
    std::string animation; // the animation that carried the event
    std::string name;
    int intValue = 0;
    int loop = 0; // which play of the animation, from 0
};

// Makes the node of one display (nullptr for an empty node of the display's size). Without
// one, buildDefaultDisplay (DisplaySprite.h) draws image displays from the atlas.
using DisplayBuilder = std::function<std::unique_ptr<Node>(const DisplayData&, const TextureAtlasData*)>;

// A bone as it stands this frame, plus an offset that code may set on top of the animation
// (an aim bone turned toward a target).
struct BonePose {
    float x = 0;
    float y = 0;
    float rotation = 0; // radians, clockwise
    float scaleX = 1;
    float scaleY = 1;
};

// An armature display: bones, slots whose display nodes are children of this node, and named
// animations played with a play count. It advances in the scheduler's update while it runs,
// or by advanceTime, and needs no renderer.
class Armature : public Node {
public:
    // `data` stays alive with the armature even when the factory forgets its name.
    Armature(std::shared_ptr<const SkeletonData> data, const ArmatureData& armature,
             std::shared_ptr<const TextureAtlasData> atlas, const DisplayBuilder& builder);
    ~Armature() override;

    const std::string& getArmatureName() const { return _armature->name; }

    // ---- animation
    // times: 0 plays without end, n > 0 plays n times, -1 uses the count of the data.
    // Answers false, with an error line, for an unknown name or a disposed armature.
    bool play(const std::string& animation, int times = -1);
    void stop();
    bool isPlaying() const { return _playing; }
    bool isComplete() const { return _complete; }
    const std::string& getCurrentAnimation() const { return _current ? _current->name : _noName; }
    bool hasAnimation(const std::string& animation) const;
    std::vector<std::string> getAnimationNames() const;
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }
    // Moves the animation on by dt seconds, delivering its events in order.
    void advanceTime(double dt);
    void update(double dt) override { advanceTime(dt); }

    using EventCallback = std::function<void(Armature&, const ArmatureEvent&)>;
    // Frame events of the animations ("changebox", "deadLast", ...).
    void setFrameEventCallback(EventCallback callback) { _onFrameEvent = std::move(callback); }
    // The end of each play of the animation (name "loopComplete") and of the last (name "complete").
    void setCompleteCallback(EventCallback callback) { _onComplete = std::move(callback); }

    // ---- slots and bones
    bool hasSlot(const std::string& slot) const { return _armature->findSlot(slot) >= 0; }
    bool hasBone(const std::string& bone) const { return _armature->findBone(bone) >= 0; }
    // The node of the slot's current display (created on first use), or nullptr.
    Node* getSlotDisplay(const std::string& slot);
    // Makes `display` the slot's current display; the old one is removed. Answers the new node.
    Node* setSlotDisplay(const std::string& slot, std::unique_ptr<Node> display);
    // The slot's bounding box as a flat x, y list: the box's points turned and scaled by the
    // slot's bone, relative to the bone's origin. Empty when the slot has no box.
    std::vector<float> getSlotBoundingBox(const std::string& slot) const;
    // The position of a bone's origin, or of a slot's bone, in this node's space.
    std::optional<Vec2> getBonePosition(const std::string& bone) const;
    std::optional<Vec2> getSlotBonePosition(const std::string& slot) const;
    std::optional<Vec2> getBoneWorldPosition(const std::string& bone) const;
    // The pose a bone has this frame, in this node's space, offset included.
    std::optional<BonePose> getBonePose(const std::string& bone) const;
    // Offsets added to what the animation gives the bone (rotation in radians, clockwise).
    bool setBoneOffset(const std::string& bone, const BonePose& offset);
    std::optional<BonePose> getBoneOffset(const std::string& bone) const;

    // ---- life
    // Drops the displays and the data; the node stays, empty, until its owner removes it.
    void dispose();
    bool isDisposed() const { return _disposed; }
    bool canDispose() const { return !_disposed; }

private:
    struct SlotState {
        int displayIndex = -1;
        std::vector<NodeRef<Node>> displays; // one per display of the data, empty until built
        NodeRef<Node> replaced; // a node set by setSlotDisplay, in place of the current one
    };

    void applyPose();
    void computeBone(int index, float frame);
    void placeSlot(int index);
    Node* buildDisplay(int slot, int display);
    void fireEvents(float from, float to);
    void finishLoop(bool last);

    std::shared_ptr<const SkeletonData> _data;
    const ArmatureData* _armature;
    std::shared_ptr<const TextureAtlasData> _atlas;
    DisplayBuilder _builder;

    std::vector<BonePose> _bones; // this frame, in armature space
    std::vector<BonePose> _offsets; // set by code
    std::vector<SlotState> _slots;

    const AnimationData* _current = nullptr;
    std::string _noName;
    double _time = 0; // seconds into the current play
    int _times = 0; // plays asked for, 0 without end
    int _loop = 0; // plays finished
    bool _playing = false;
    bool _complete = false;
    float _timeScale = 1.0F;
    unsigned _playSerial = 0; // changes when a callback starts or stops an animation
    bool _disposed = false;

    EventCallback _onFrameEvent;
    EventCallback _onComplete;
};

} // namespace engine
