/*
 * Builds skill previews by kind name through makeSkillNode and checks how they turn, show, scale
 * and cast. Each preview is made hidden, hung under an owner node with attachTo, shown by
 * beginPreview and hidden by endPreview, while recycle takes it off the owner again. The cast test
 * adds a wall to the fixture's physics world and measures distances from the owner's position or
 * from a given foot point.
 */
#include "app/UI/Game/Skill/SkillPreviewNodes.h"

#include "app/Define/DEFINE.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace {

class SkillPreviewNodesTest : public ::testing::Test {
protected:
    SkillPreviewNodesTest() { owner.setPosition(400, 300); }
    std::unique_ptr<ISkillNode> make(const std::string& kind, const std::string& res, float length = 300)
    {
        // World and map size are handed over as functions capturing the fixture, so a node must
        // not outlive it; the tests keep their nodes as locals.
        return makeSkillNode(kind, res, length, SkillNodeWorld{[this] { return &world; },
                                                              [] { return std::optional<engine::Size>({1000, 1000}); }});
    }
    // Gives null for a null node or one that is not a SkillPreviewNode, so callers assert before
    // following it.
    static SkillPreviewNode* preview(const std::unique_ptr<ISkillNode>& node)
    {
        return dynamic_cast<SkillPreviewNode*>(node.get());
    }

    render_test::OffscreenFrame frame; // the resource search paths
    engine::PhysicsWorld world;
    engine::Node owner;
};

TEST_F(SkillPreviewNodesTest, PreviewsTurnAlongTheAimAndShowOnlyBetweenBeginAndEnd)
{
    auto node = make("addBulletTypeSkillNode", "preview_line");
    SkillPreviewNode* p = preview(node);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->getLayout(), nullptr);
    EXPECT_EQ(*p->getRes(), "layout/game/skill/preview/preview_line.json");
    // The anchor sits at the middle of the left edge, so turning swings the picture around its
    // starting point.
    EXPECT_EQ(p->getLayout()->getAnchorPoint(), engine::Vec2(0, 0.5F));
    EXPECT_FLOAT_EQ(p->getView()->getGlobalZOrder(), static_cast<float>(DEFINE::renderOder::skill));
    EXPECT_FALSE(p->getView()->isVisible()) << "made hidden";
    node->attachTo(&owner);
    EXPECT_EQ(p->getView()->getParent(), &owner);

    node->updatePreview(90);
    EXPECT_FALSE(p->getView()->isVisible()) << "an update never shows it";
    EXPECT_FLOAT_EQ(p->getLayout()->getRotation(), 0.0F);
    struct Case {
        double angle;
        float rotation;
    };
    // The layout's rotation is the aim angle less 90: 0 gives -90 and 270 gives 180. beginPreview
    // is called again without endPreview between, so repeating it must work.
    for (const Case c : {Case{0, -90}, Case{90, 0}, Case{270, 180}}) {
        node->beginPreview(c.angle);
        EXPECT_TRUE(p->getView()->isVisible());
        EXPECT_FLOAT_EQ(p->getLayout()->getRotation(), c.rotation);
    }
    node->endPreview();
    EXPECT_FALSE(p->getView()->isVisible());
    node->recycle();
    EXPECT_EQ(owner.getChildrenCount(), 0U) << "recycle only detaches";
    // The view has no parent by now; a second recycle must do nothing.
    node->recycle();
    ASSERT_NE(p->getView(), nullptr) << "the preview keeps its view";
}

TEST_F(SkillPreviewNodesTest, MembersScaleOrStretchByTheirLength)
{
    struct Case {
        const char* kind;
        float length;
        float viewScale;
        float layoutScale;
    };
    // The factor is length / 300: 450 gives 1.5 and 150 gives 0.5. Blink applies it to the view
    // and the roll to the layout, and the other of the two stays at 1.
    for (const Case c : {Case{"BlinkSkillNode", 300, 1, 1}, Case{"BlinkSkillNode", 450, 1.5F, 1},
                         Case{"TurnOverSkillNode", 150, 1, 0.5F}, Case{"TurnOverSkillNode", 450, 1, 1.5F}}) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.length));
        auto node = make(c.kind, "preview_line", c.length);
        ASSERT_NE(preview(node), nullptr);
        EXPECT_FLOAT_EQ(preview(node)->getView()->getScale(), c.viewScale);
        EXPECT_FLOAT_EQ(preview(node)->getLayout()->getScale(), c.layoutScale);
    }
    auto rush = make("RushSkillNode", "preview_line", 480);
    auto* bar = dynamic_cast<RushSkillNode*>(rush.get());
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->getImg(), nullptr);
    // The rush bar takes its length as image width, 480 here, instead of a scale factor.
    EXPECT_FLOAT_EQ(bar->getImg()->getContentSize().width, 480.0F);
    rush->beginPreview(90);
    EXPECT_FLOAT_EQ(bar->getImg()->getRotation(), 0.0F) << "the bar turns alone";
    EXPECT_FLOAT_EQ(bar->getLayout()->getRotation(), 0.0F);

    auto circle = make("CircleSkillNode", "preview_circle");
    circle->beginPreview(0);
    EXPECT_EQ(preview(circle)->getLayout(), nullptr) << "made without a name: draws nothing";
    // A name made only of spaces counts as no name, so no layout is loaded.
    auto blank = make("AimDamageSkillNode", "  ");
    EXPECT_EQ(preview(blank)->getLayout(), nullptr);
    auto jump = make("JumpAttackSkillNode", "preview_line");
    jump->beginPreview(0);
    EXPECT_FALSE(preview(jump)->getView()->isVisible()) << "a jump is never shown";
    // An unknown kind yields null rather than a default preview.
    EXPECT_EQ(make("NoSuchSkillNode", "preview_line"), nullptr);
}

TEST_F(SkillPreviewNodesTest, CastsStartAtTheOwnersPosition)
{
    engine::PhysicsBodyDef def;
    def.isStatic = true;
    // The wall is 40 wide and centred at x 720, so its near face lies at x 700, 300 ahead of the
    // owner.
    def.pose.position = {400 + 300 + 20, 300};
    engine::PhysicsShapeFilter filter;
    filter.category = DEFINE::coliderFlag::wall;
    world.createBody(def)->addBox({40, 400}, {}, filter);
    auto rush = make("RushSkillNode", "preview_line", 400);
    rush->attachTo(&owner);
    EXPECT_EQ(preview(rush)->getWorldPosition(), engine::Vec2(400, 300));
    const std::uint32_t walls = DEFINE::coliderFlag::wall | DEFINE::coliderFlag::water;
    // No start point is given, so the cast begins at the owner: 700 - 400 - 20 = 280.
    EXPECT_NEAR(rush->segmentCast(std::nullopt, {1, 0}, 400, 20, walls), 280, 1e-2);
    auto roll = make("TurnOverSkillNode", "preview_line", 400);
    // The roll is not attached to an owner; its start is the given point, and 700 - 500 - 20 =
    // 180.
    EXPECT_NEAR(roll->segmentCast(engine::Vec2{500, 300}, {1, 0}, 400, 20, walls), 180, 1e-2) << "from the given foot";
    auto blink = make("BlinkSkillNode", "preview_line", 300);
    blink->attachTo(&owner);
    // Aimed up, away from the wall, the blink gets its full length plus the radius, 300 + 20, and
    // ends at y 620, inside the 1000 high map.
    EXPECT_NEAR(blink->segmentCast(std::nullopt, {0, 1}, 300, 20, walls), 320, 1e-3);
}

} // namespace
