#pragma once

#include "app/GameManager/Skill/ISkillNode.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class PhysicsWorld;
}

// What the movement previews' casts read of the battle: the battle scene's physics world and
// the current map's size (either may be absent).
struct SkillNodeWorld {
    std::function<engine::PhysicsWorld*()> physicsWorld;
    std::function<std::optional<engine::Size>()> mapSize;
};

// The aim preview of an active skill: a looping layout under the owner's view, turned along
// the aim (the layout points along its +x, so it turns by angle - 90). The preview owns its
// view node while it hangs nowhere, so it outlives a detach; the owner's view holds it between
// attachTo and recycle. Created hidden, at draw order `skill`.
class SkillPreviewNode : public ISkillNode {
public:
    ~SkillPreviewNode() override;

    void attachTo(engine::Node* ownerView) override;
    void beginPreview(double angle) override;
    void updatePreview(double angle) override;
    void endPreview() override;
    void recycle() override;

    // The view node and its layout (none without a resource name).
    engine::Node* getView() const { return _view.get(); }
    engine::Node* getLayout() const { return _node.get(); }
    const std::optional<std::string>& getRes() const { return _res; }
    // The owner's position on the map (the view's place converted out of the owner's view).
    std::optional<engine::Vec2> getWorldPosition() const;

protected:
    enum class Template { animated, still };
    SkillPreviewNode(const std::string& name, const std::optional<std::string>& res,
                     Template kind = Template::animated);
    virtual void turn(double angle);

private:
    std::unique_ptr<engine::Node> _holder; // keeps the view while detached
    engine::NodeRef<engine::Node> _view;
    engine::NodeRef<engine::Node> _node;
    std::optional<std::string> _res;
};

#define PLAIN_SKILL_NODE(Name)                                                                                       \
    class Name final : public SkillPreviewNode {                                                                     \
    public:                                                                                                          \
        explicit Name(const std::optional<std::string>& res) : SkillPreviewNode(#Name, res) {}                      \
    };

PLAIN_SKILL_NODE(AddBuffSkillNode)
PLAIN_SKILL_NODE(addBulletTypeSkillNode)
PLAIN_SKILL_NODE(AimDamageSkillNode)
PLAIN_SKILL_NODE(GroupEffectSkillNode)
PLAIN_SKILL_NODE(RectSkillNode)
PLAIN_SKILL_NODE(SectorAttackSkillNode)
PLAIN_SKILL_NODE(SectorRectSkillNode)
PLAIN_SKILL_NODE(SectorSkillNode)
#undef PLAIN_SKILL_NODE

// Made without a name: holds no layout and shows nothing.
class CircleSkillNode final : public SkillPreviewNode {
public:
    CircleSkillNode() : SkillPreviewNode("CircleSkillNode", std::nullopt) {}
};

// The teleport: scaled by length / 300; the blink may pass over obstacles.
class BlinkSkillNode final : public SkillPreviewNode {
public:
    BlinkSkillNode(const std::optional<std::string>& res, float length, SkillNodeWorld world);
    float segmentCast(std::optional<engine::Vec2> start, engine::Vec2 direction, float length, float footRadius,
                      std::uint32_t categories) override;

private:
    SkillNodeWorld _world;
};

// A monster's jump: never shown, it only answers its cast.
class JumpAttackSkillNode final : public SkillPreviewNode {
public:
    JumpAttackSkillNode(const std::optional<std::string>& res, SkillNodeWorld world);
    void beginPreview(double) override {}
    void updatePreview(double) override {}
    float segmentCast(std::optional<engine::Vec2> start, engine::Vec2 direction, float length, float footRadius,
                      std::uint32_t categories) override;

private:
    SkillNodeWorld _world;
};

// The dash: a still bar ("img") as long as the rush, turned alone.
class RushSkillNode final : public SkillPreviewNode {
public:
    RushSkillNode(const std::optional<std::string>& res, float length, SkillNodeWorld world);
    float segmentCast(std::optional<engine::Vec2> start, engine::Vec2 direction, float length, float footRadius,
                      std::uint32_t categories) override;
    engine::Node* getImg() const { return _img.get(); }

protected:
    void turn(double angle) override;

private:
    SkillNodeWorld _world;
    engine::NodeRef<engine::Node> _img;
};

// The sword sweep: its layout scaled by length / 300 (no skill type makes it).
class SwardWildSkillNode final : public SkillPreviewNode {
public:
    SwardWildSkillNode(const std::string& res, float length);
};

// The hero's roll: the layout scaled by length / 300; its cast starts at a given origin.
class TurnOverSkillNode final : public SkillPreviewNode {
public:
    TurnOverSkillNode(const std::optional<std::string>& res, float length, SkillNodeWorld world);
    float segmentCast(std::optional<engine::Vec2> start, engine::Vec2 direction, float length, float footRadius,
                      std::uint32_t categories) override;

private:
    SkillNodeWorld _world;
};

// The node maker the skill manager calls: a member by its class name, or nothing.
std::unique_ptr<ISkillNode> makeSkillNode(const std::string& kind, const std::string& previewRes, float length,
                                          const SkillNodeWorld& world);
SkillNodeMaker skillNodeMaker(SkillNodeWorld world);
