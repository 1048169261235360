#include "app/UI/Game/Actor/RoleNode.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

namespace {

using render_test::near;

// The first hero of the tables with its shipped skeleton, as the hero model sets it up.
TEST(RoleNodeLookTest, TheHeroStandsWithItsLifeBarAboveAndANumberFloating)
{
    render_test::OffscreenFrame frame; // sets the resource search paths first
    testing_support::FrameHarness harness;
    engine::ArmatureFactory::shared().clear();
    engine::ArmatureFactory::shared().setFileReader(
        [](const std::string& path) { return engine::ResourceProvider::instance().readText(path); });
    engine::Scene* scene = harness.startScene();
    engine::PhysicsWorld world;
    RoleNode* hero = scene->addChild(std::make_unique<RoleNode>(&world, "skeleton/role/1001_ske.json",
                                                                "skeleton/role/1001_tex.json", "Armature"));
    ASSERT_NE(hero->getArmature(), nullptr);
    hero->setPosition(640, 260);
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
    hero->setDir(RoleNode::kFaceRight);
    hero->playAnimation("Positive_Idle", nullptr, -1);
    hero->updateColider();
    hero->setHPPercent(60);
    hero->showHeadBullet();
    hero->updateHeadBullet(40);
    hero->addBlood(-128);
    harness.runFrames(10);
    frame.render(*scene, "hero_view");

    ASSERT_NE(hero->getHPNode(), nullptr);
    const engine::Vec2 bar = hero->getHPNode()->convertToWorldSpace(engine::Vec2{0, 0});
    // Filled (green) on the left of the bar, empty (dark) on the right at 60 %.
    EXPECT_TRUE(near(frame.at(bar.x - 20, bar.y), 0x58, 0xd6, 0x8d, 40)) << bar.x << "," << bar.y;
    EXPECT_FALSE(near(frame.at(bar.x + 25, bar.y), 0x58, 0xd6, 0x8d, 40));
    // The hero's body is drawn between its feet and its bar, not the clear colour.
    EXPECT_FALSE(near(frame.at(640, (260 + bar.y) / 2), 0, 0, 0));
    engine::ArmatureFactory::shared().clear();
}

} // namespace
