#pragma once

#include "app/GameManager/Effect/IEffectOwner.h"
#include "app/UI/Game/ICollision.h"
#include "app/UI/MyNode.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/skeleton/Armature.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class LoadingBar;
class PhysicsBody;
class PhysicsBodyComponent;
class PhysicsShape;
class PhysicsWorld;
class Slider;
} // namespace engine

// The hero's view: its armature with the two slot sets (back view facing up, front view facing
// left or right, told apart by name prefixes), weapon sprites, aim bones, life and reload bars,
// floating numbers, and the physics body with foot circle, body polygon and attack-range circle.
// It decides nothing: the hero model drives it and gets its contacts and frame events.
class RoleNode : public engine::Node, public MyNode, public ICollision, public IEffectOwner {
    KIND_CLASS(RoleNode)
public:
    using FrameEventCallback = std::function<void(const engine::ArmatureEvent&)>;

    static constexpr int kFaceLeft = 1;
    static constexpr int kFaceRight = 2;
    static constexpr int kFaceUp = 3;

    // world may be null (a view without a body, for tools).
    RoleNode(engine::PhysicsWorld* world, const std::string& skeletonFile, const std::string& atlasFile,
             const std::string& armatureName);
    ~RoleNode() override;

    // ---- set-up, once, in this order
    void setMyScale(double percent);
    void setDirFix(const std::string& backPrefix, const std::string& frontPrefix);
    void setFootColider(const std::string& footName);
    void setBodyColider(const std::string& bodyName);
    void setChangeWeapon(const std::string& weaponSlot, const std::string& backPrefix, const std::string& frontPrefix);
    void setHPBones(const std::string& slot);
    void setBloodBones(const std::string& slot);
    void setReloadBones(const std::string& slot);
    void setRotationBones(const std::string& aimBone, const std::string& backPrefix, const std::string& frontPrefix);
    void setEffectBones(const std::string& slot, double effectScalePercent);
    void addFootColider(const std::string&) {}
    void addBodyColider(const std::string&) {}

    // ---- during the battle
    void setDir(int facing);
    int getDir() const { return _facing; }
    void playAnimation(const std::string& name, FrameEventCallback onFrameEvent, int times);
    void movePos(float dx, float dy);
    void rotate2target(const engine::Vec2& target, std::function<void()> callback);
    void changeAtcRange(float radius);
    void changeWeaponRes(const std::string& textureFile);
    void setFirePoint(const std::string& fireSlot, const std::string& backPrefix, const std::string& frontPrefix);
    // 2 switches the body off; anything else (or nothing) switches it on and rebuilds the
    // foot circle and body polygon.
    void updateColider(std::optional<int> flag = std::nullopt);
    void setHPPercent(double percent);
    void showHeadBullet();
    void hideHeadBullet();
    void updateHeadBullet(double percent);
    void showEvade();
    void showCrit(double value);
    void addBlood(double value);
    void showDead();
    void reset();
    void exit() override;
    void hasAnimationName(const std::string&) {}

    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}

    // ---- queries
    engine::Node* getBloodNode() const { return _numberAnchor.get(); }
    engine::Node* getHPNode() const { return _hpAnchor.get(); }
    engine::Node* getReloadNode() const { return _reloadAnchor.get(); }
    engine::Node* getEffectNode() const { return _effectAnchor.get(); }
    engine::Vec2 getFootWorldPos() const;
    engine::Vec2 getBodyTargetWorldPos() const;
    std::optional<engine::Vec2> getSlotWolrdPos(const std::string& slot);
    float getFootRadius() const { return _footRadius.value_or(0.0F); }
    bool isStaticNode() const override { return false; }
    // Under the anchor of the named slot, else the effect anchor, at the hero's scale; with
    // neither, the effect goes back to its pool at once.
    void addEffectToBone(Effect& effect, const std::optional<std::string>& slot, std::optional<engine::Vec2> offset,
                         std::optional<float> rotation) override;
    // Where an effect goes: the anchor of the slot when one is named, else the effect anchor.
    engine::Node* getEffectParent(const std::optional<std::string>& slot);
    float getMyScale() const { return _scale; }

    engine::Armature* getArmature() const { return _display.get(); }
    engine::PhysicsBody* getBody() const;
    engine::PhysicsShape* getFootShape() const { return _footShape; }
    engine::PhysicsShape* getBodyShape() const { return _bodyShape; }
    engine::PhysicsShape* getRangeShape() const { return _rangeShape; }
    engine::LoadingBar* getHPProgress() const;
    engine::Slider* getReloadSlider() const;

private:
    // The anchor of a slot by its plain name, else by the prefix of the current facing.
    engine::Node* getSlotNode(const std::string& name);
    // The slot's display (made empty when missing), found as for anchors.
    engine::Node* getSlotDisplayNode(const std::string& name);
    std::string facingSlot(const std::string& name) const;
    void keepUpright(engine::Node* anchor) const;
    void scaleAnchor(engine::Node* anchor) const;
    void removeShape(engine::PhysicsShape*& shape);

    engine::NodeRef<engine::Armature> _display;
    std::unique_ptr<engine::PhysicsBodyComponent> _body;
    float _scale = 1.0F;
    std::optional<float> _inverseScale;
    float _facingSign = 1.0F;
    int _facing = kFaceLeft;
    std::string _backPrefix;
    std::string _frontPrefix;
    std::string _frontWeaponSlot;
    std::string _backWeaponSlot;
    std::string _backFirePoint;
    std::string _frontFirePoint;
    std::string _frontAimBone;
    std::string _backAimBone;
    std::string _footSlot;
    std::string _bodySlot;
    engine::NodeRef<engine::Node> _numberAnchor;
    engine::NodeRef<engine::Node> _hpAnchor;
    engine::NodeRef<engine::Node> _hpProgress;
    engine::NodeRef<engine::Node> _reloadAnchor;
    engine::NodeRef<engine::Node> _reloadSlider;
    engine::NodeRef<engine::Node> _effectAnchor;
    engine::PhysicsShape* _footShape = nullptr;
    engine::PhysicsShape* _bodyShape = nullptr;
    engine::PhysicsShape* _rangeShape = nullptr;
    engine::Vec2 _footPos;
    engine::Vec2 _bodyTarget;
    std::optional<float> _footRadius;
    FrameEventCallback _onFrameEvent;
};
