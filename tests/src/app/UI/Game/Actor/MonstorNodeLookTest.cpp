#include "app/UI/Game/Actor/MonstorNode.h"

#include "app/Define/DEFINE.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using render_test::near;

// A monster of the tables with its shipped skeleton, set up as the monster model does.
MonstorNode* addMonstor(engine::Scene& scene, engine::PhysicsWorld& world, const std::string& id, float x,
                        float scale, int dir)
{
    MonstorNode* monstor = scene.addChild(std::make_unique<MonstorNode>(
        &world, static_cast<int>(MonstorNode::ResType::bones), id, "shadow", "collision_attack", "collision",
        "collision_crash"));
    monstor->setPosition(x, 300);
    monstor->setMyScale(scale);
    monstor->setEffectNode("foot", 1);
    monstor->setBloodNode("blood");
    monstor->setHPNode("HP");
    monstor->setDir(dir);
    monstor->playAnimation("Idle", nullptr, -1, nullptr);
    return monstor;
}

// One monster of each body plan the art draws (biped, bug, hound, slime and the worm boss),
// the last two turned right; every bar reads left to right at 60 %.
TEST(MonstorNodeLookTest, OneMonsterOfEachBodyPlan)
{
    render_test::OffscreenFrame frame; // sets the resource search paths first
    testing_support::FrameHarness harness;
    engine::ArmatureFactory::shared().clear();
    engine::ArmatureFactory::shared().setFileReader(
        [](const std::string& path) { return engine::ResourceProvider::instance().readText(path); });
    engine::Scene* scene = harness.startScene();
    engine::PhysicsWorld world;
    struct Plan {
        const char* id;
        float x;
        float scale;
        int dir;
    };
    const Plan plans[] = {{"2000", 160, 1.2F, 1}, {"2001", 400, 1.2F, 1}, {"3002", 640, 1.2F, 1},
                          {"3031", 860, 1.2F, -1}, {"3040", 1100, 1.0F, -1}};
    std::vector<MonstorNode*> shown;
    for (const Plan& plan : plans) {
        MonstorNode* monstor = addMonstor(*scene, world, plan.id, plan.x, plan.scale, plan.dir);
        ASSERT_NE(monstor->getArmature(), nullptr) << plan.id;
        monstor->setHPPercent(60);
        monstor->addBlood(-57);
        shown.push_back(monstor);
    }
    harness.runFrames(10);
    frame.render(*scene, "monster_views");

    for (std::size_t i = 0; i < shown.size(); ++i) {
        MonstorNode* monstor = shown[i];
        ASSERT_NE(monstor->getHPNode(), nullptr) << plans[i].id;
        const engine::Vec2 bar = monstor->getHPNode()->convertToWorldSpace(engine::Vec2{0, 0});
        // Filled (red) on the left of the bar, empty on the right, whichever the facing.
        EXPECT_TRUE(near(frame.at(bar.x - 20, bar.y), 0xec, 0x70, 0x63, 40)) << plans[i].id;
        EXPECT_FALSE(near(frame.at(bar.x + 25, bar.y), 0xec, 0x70, 0x63, 40)) << plans[i].id;
        // The body is drawn where shots aim.
        const engine::Vec2 target = monstor->getBodyTargetWorldPos();
        EXPECT_FALSE(near(frame.at(target.x, target.y), 0, 0, 0)) << plans[i].id;
        // The feet stand on the monster's position; the attack box lies on the side it faces.
        EXPECT_NEAR(monstor->getFootWorldPos().y, 300, 1) << plans[i].id;
        for (const engine::PhysicsShape* shape : monstor->getBody()->shapes()) {
            if (shape->tag() == DEFINE::coliderFlag::tag::damage) {
                EXPECT_LT(shape->offset().x * static_cast<float>(plans[i].dir), 0) << plans[i].id;
            }
        }
    }
    engine::ArmatureFactory::shared().clear();
}

} // namespace
