#pragma once

#include "app/GameManager/Effect/IEffectOwner.h"
#include "app/UI/Game/ICollision.h"
#include "app/UI/MyNode.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Armature;
class LoadingBar;
class PhysicsBody;
class PhysicsBodyComponent;
class PhysicsWorld;
class Timeline;
} // namespace engine

// The view of one monster or boss, pooled with its model: a layout with its timeline (frame
// kind) or an armature (bones kind), the body with foot circle, damage box and body box, the
// red life bar and the floating numbers. It decides nothing: the monster model drives it and
// gets its contacts, frame events and animation ends.
class MonstorNode : public engine::Node, public MyNode, public ICollision, public IEffectOwner {
    KIND_CLASS(MonstorNode)
public:
    enum class ResType { frame = 0, bones = 1 };

    // value: the event's integer (0 when it carries none; frame views carry none).
    using FrameCallback = std::function<void(const std::string& event, const std::string& animation, int value)>;
    using EndCallback = std::function<void(const std::string& animation)>;

    // world may be null (a view without a body, for tools).
    MonstorNode(engine::PhysicsWorld* world, int resType, std::string resId, std::string footName,
                std::string attackName, std::string bodyName, std::string crashName);
    ~MonstorNode() override;

    // ---- set-up, once, in this order
    // yScale defaults to xScale; 0 is kept (its inverse reads as 1). Builds the shapes.
    void setMyScale(float xScale, std::optional<float> yScale = std::nullopt);
    void setEffectNode(const std::string& slot, float scale);
    void setBloodNode(const std::string& slot);
    void setHPNode(const std::string& slot);

    // ---- during the battle
    // 1 faces left (as drawn), -1 right (mirrored); a change rebuilds the shapes.
    void setDir(int dir);
    int getDir() const { return static_cast<int>(_facingSign); }
    // times: below 0 repeats a frame view's animation (an armature reads -1 as its own count,
    // 0 as endless); onEnd hears the end of every play.
    void playAnimation(const std::string& name, FrameCallback onFrame, int times, EndCallback onEnd);
    const std::string& getCurAnimation() const { return _animation; }
    // 2 switches the body off; anything else (or nothing) switches it on and rebuilds the
    // shapes with the current contact mask.
    void updateColider(std::optional<int> flag = std::nullopt);
    void setCollisionMask(int mask);
    int getCollisionMask() const { return _mask; }
    void movePos(float dx, float dy);
    void movePosByTime(float dx, float dy, double seconds);
    void setHPPercent(double percent);
    // The life bar's progress, or nothing without a bar.
    std::optional<double> getHPPercent() const;
    void showEvade();
    void showCrit(double value);
    void addBlood(double value);
    void showDead();
    void unuse();
    void reuse();
    void exit() override;
    void addEffectToBone(Effect& effect, const std::optional<std::string>& slot, std::optional<engine::Vec2> offset,
                         std::optional<float> rotation) override;
    bool isStaticNode() const override { return false; }
    // A sight line rides on the monster and hears every later updateColider flag.
    void addEyeNode(std::unique_ptr<engine::Node> eye);

    void pause() {}
    void resume() {}
    void resetUI() {}
    void updateScale() {}
    void addTestLine() {}
    void setFootColiderBoneName(const std::string& name) { _footBoneName = name; }
    void setBodyColiderBoneName(const std::string& name) { _bodyBoneName = name; }
    void setAttackColiderBoneName(const std::string& name) { _attackBoneName = name; }
    void setCrashColidereName(const std::string& name) { _crashBoneName = name; }
    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}

    // ---- queries
    engine::Vec2 getFootWorldPos() const;
    engine::Vec2 getBodyTargetWorldPos() const;
    std::optional<engine::Vec2> getSlotWolrdPos(const std::string& name);
    float getFootRadius() const { return _footRadius.value_or(0.0F); }
    std::pair<float, float> getMyScale() const { return {_scaleX, _scaleY}; }
    engine::Node* getEffectNode() const { return _effectAnchor.get(); }
    engine::Node* getBloodNode() const { return _numberAnchor.get(); }
    engine::Node* getHPNode() const { return _hpAnchor.get(); }

    ResType getResType() const { return _resType; }
    engine::Node* getDisplay() const { return _display.get(); }
    engine::Armature* getArmature() const;
    engine::Timeline* getTimeline() const;
    engine::PhysicsBody* getBody() const;
    engine::LoadingBar* getHPProgress() const;

private:
    // An anchor of the display: frame views by path ("bones/" + name for bars and numbers),
    // bones views the tag-0 child of the slot's display.
    engine::Node* getAnchor(const std::string& name, bool underBones);
    // Where effects and slot positions are taken: the child of that name, or the slot's display.
    engine::Node* getPoint(const std::string& name);
    engine::Node* frameArea(const std::string& name) const;
    std::string boxSlot(const std::string& name) const { return name + "_boundingBox"; }
    void buildFrameShapes(engine::PhysicsBody& body);
    void buildBonesShapes(engine::PhysicsBody& body);
    void keepUpright(engine::Node* anchor) const;
    void onAnimationEnd();

    ResType _resType;
    std::string _resId;
    std::string _footName;
    std::string _attackName;
    std::string _bodyName;
    std::string _crashName;
    std::string _footBoneName;
    std::string _bodyBoneName;
    std::string _attackBoneName;
    std::string _crashBoneName;
    engine::NodeRef<engine::Node> _display;
    std::unique_ptr<engine::PhysicsBodyComponent> _body;
    float _scaleX = 1.0F;
    float _scaleY = 1.0F;
    float _inverseX = 1.0F;
    float _inverseY = 1.0F;
    float _effectScale = 1.0F;
    float _facingSign = 1.0F;
    int _mask;
    std::string _animation;
    bool _animationRepeats = false;
    FrameCallback _onFrame;
    EndCallback _onEnd;
    engine::NodeRef<engine::Node> _effectAnchor;
    engine::NodeRef<engine::Node> _numberAnchor;
    engine::NodeRef<engine::Node> _hpAnchor;
    engine::NodeRef<engine::Node> _hpProgress;
    engine::NodeRef<engine::Node> _eye;
    engine::Vec2 _footPos;
    engine::Vec2 _bodyTarget;
    std::optional<float> _footRadius;
};
