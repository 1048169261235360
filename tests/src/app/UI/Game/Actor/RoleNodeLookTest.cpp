#include "app/UI/Game/Actor/RoleNode.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

namespace {

using render_test::near;

// The first hero of the tables with its shipped skeleton, set up as the hero model does.
RoleNode* addHero(engine::Scene& scene, engine::PhysicsWorld& world, float x, int facing)
{
    RoleNode* hero = scene.addChild(std::make_unique<RoleNode>(&world, "skeleton/role/1001_ske.json",
                                                               "skeleton/role/1001_tex.json", "Armature"));
    hero->setPosition(x, 260);
    hero->setMyScale(100);
    hero->setDirFix("Back_", "Positive_");
    hero->setFootColider("shadow");
    hero->setBodyColider("collision");
    hero->setChangeWeapon("weapon", "Back_", "Positive_");
    hero->setHPBones("HP");
    hero->setBloodBones("blood");
    hero->setReloadBones("Reload");
    hero->setRotationBones("rotation", "Back_", "Positive_");
    hero->setEffectBones("effect", 100);
    hero->setDir(facing);
    hero->playAnimation("Positive_Idle", nullptr, -1);
    hero->updateColider();
    return hero;
}

// Two heroes facing left and right: the body mirrors, the bars and numbers read left to right.
TEST(RoleNodeLookTest, HeroesFacingLeftAndRightWithTheirBarsAndNumbers)
{
    render_test::OffscreenFrame frame; // sets the resource search paths first
    testing_support::FrameHarness harness;
    engine::ArmatureFactory::shared().clear();
    engine::ArmatureFactory::shared().setFileReader(
        [](const std::string& path) { return engine::ResourceProvider::instance().readText(path); });
    engine::Scene* scene = harness.startScene();
    engine::PhysicsWorld world;
    RoleNode* left = addHero(*scene, world, 440, RoleNode::kFaceLeft);
    RoleNode* right = addHero(*scene, world, 840, RoleNode::kFaceRight);
    ASSERT_NE(left->getArmature(), nullptr);
    for (RoleNode* hero : {left, right}) {
        hero->setHPPercent(60);
        hero->showHeadBullet();
        hero->updateHeadBullet(40);
        hero->addBlood(-128);
    }
    harness.runFrames(10);
    frame.render(*scene, "hero_view");

    for (RoleNode* hero : {left, right}) {
        ASSERT_NE(hero->getHPNode(), nullptr);
        const engine::Vec2 bar = hero->getHPNode()->convertToWorldSpace(engine::Vec2{0, 0});
        // Filled (green) on the left of the bar, empty on the right at 60 %, whichever the facing.
        EXPECT_TRUE(near(frame.at(bar.x - 20, bar.y), 0x58, 0xd6, 0x8d, 40)) << bar.x << "," << bar.y;
        EXPECT_FALSE(near(frame.at(bar.x + 25, bar.y), 0x58, 0xd6, 0x8d, 40)) << bar.x << "," << bar.y;
        // The body is drawn between the feet and the bar.
        EXPECT_FALSE(near(frame.at(hero->getPositionX(), (260 + bar.y) / 2), 0, 0, 0));
    }
    // The gun points the way each hero faces.
    const auto gun = [](RoleNode* hero) { return *hero->getSlotWolrdPos("Positive_weapon"); };
    EXPECT_LT(gun(left).x, left->getPositionX());
    EXPECT_GT(gun(right).x, right->getPositionX());
    engine::ArmatureFactory::shared().clear();
}

} // namespace
