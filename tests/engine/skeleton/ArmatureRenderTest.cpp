// Armatures drawn by the software renderer: atlas regions at their bones, in slot order.
#include "engine/render/RenderTestSupport.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/skeleton/DisplaySprite.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <map>

using engine::Armature;
using engine::ArmatureFactory;
using engine::Color4B;
using engine::DisplaySprite;
using render_test::near;
using render_test::OffscreenFrame;
using render_test::Pixel;

namespace {

// Regions "red" and "green" side by side in one 64x32 picture.
const char* kAtlas = R"({"image": "parts.png", "width": 64, "height": 32, "regions": {
  "red": {"x": 0, "y": 0, "width": 32, "height": 32},
  "green": {"x": 32, "y": 0, "width": 32, "height": 32}}})";

// body: 40x40 red at the root; cover: 20x20 green over the body's right half (drawn later);
// arm: 40x10 green whose pivot is its left edge, on a bone turned a quarter clockwise, so it
// hangs down from (60, 0); lost: a region the atlas lacks.
const char* kSkeleton = R"({
  "name": "parts", "frameRate": 16,
  "armatures": [{
    "name": "Armature",
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 60, "rotation": 1.5707963}],
    "slots": [
      {"name": "body", "bone": "root", "displays": [{"name": "red", "width": 40, "height": 40}]},
      {"name": "cover", "bone": "root", "displays": [{"name": "green", "x": 15, "width": 20, "height": 20}]},
      {"name": "arm", "bone": "arm",
       "displays": [{"name": "green", "width": 40, "height": 10, "pivotX": 0, "pivotY": 0.5}]},
      {"name": "lost", "bone": "root", "displays": [{"name": "nope", "x": -100, "width": 30, "height": 30}]},
      {"name": "box_boundingBox", "bone": "root",
       "displays": [{"type": "boundingBox", "vertices": [-50, -50, 50, -50, 50, 50, -50, 50]}]}
    ],
    "animations": [{"name": "idle", "duration": 8, "playTimes": 0}]
  }]
})";

std::unique_ptr<engine::Texture> twoColours(const std::string& name)
{
    auto texture = engine::Texture::blank(name, 64, 32);
    std::uint8_t* pixels = texture->pixels();
    const int pitch = texture->pitch();
    for (int y = 0; y < 32; ++y) {
        auto* row = pixels + y * pitch;
        for (int x = 0; x < 64; ++x) {
            const Color4B c = x < 32 ? Color4B{220, 40, 40, 255} : Color4B{40, 200, 40, 255};
            row[x * 4] = c.r, row[x * 4 + 1] = c.g, row[x * 4 + 2] = c.b, row[x * 4 + 3] = c.a;
        }
    }
    return texture;
}

std::unique_ptr<engine::Texture> solid(const std::string& name, Color4B c)
{
    auto texture = engine::Texture::blank(name, 16, 16);
    std::uint8_t* pixels = texture->pixels();
    for (int i = 0; i < 16 * 16; ++i) {
        pixels[i * 4] = c.r, pixels[i * 4 + 1] = c.g, pixels[i * 4 + 2] = c.b, pixels[i * 4 + 3] = c.a;
    }
    return texture;
}

void readFrom(ArmatureFactory& factory, std::map<std::string, std::string> files)
{
    factory.setFileReader([files = std::move(files)](const std::string& path) -> std::optional<std::string> {
        const auto it = files.find(path);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
}

bool isBackground(const Pixel& p) { return near(p, 0, 0, 0, 4); }

} // namespace

TEST(ArmatureRenderTest, RegionsDrawAtTheirBonesInSlotOrderAndReplacedSlotsFollow)
{
    OffscreenFrame frame;
    engine::LogCapture log;
    engine::ResourceProvider::instance().addTexture("fixture/parts.png", twoColours("fixture/parts.png"));
    engine::ResourceProvider::instance().addTexture("fixture/blue.png", solid("fixture/blue.png", {40, 40, 220, 255}));
    ArmatureFactory factory;
    readFrom(factory, {{"fixture/parts_ske.json", kSkeleton}, {"fixture/parts_tex.json", kAtlas}});
    ASSERT_TRUE(factory.loadSkeletonData("fixture/parts_ske.json", "parts"));
    ASSERT_TRUE(factory.loadTextureAtlas("fixture/parts_tex.json", "parts"));
    auto scene = engine::Scene::create();
    Armature* armature = scene->addChild(factory.buildArmatureDisplay("Armature", "parts"));
    ASSERT_NE(armature, nullptr);
    armature->setPosition(300, 300);
    ASSERT_TRUE(armature->play("idle"));
    frame.render(*scene, "armature_parts");

    EXPECT_TRUE(near(frame.at(285, 300), 220, 40, 40));  // body
    EXPECT_TRUE(near(frame.at(310, 300), 40, 200, 40));  // cover, drawn over the body
    EXPECT_TRUE(near(frame.at(360, 270), 40, 200, 40));  // the arm hangs down from its pivot
    EXPECT_TRUE(isBackground(frame.at(360, 330)));        // not up (a counter-clockwise turn)
    EXPECT_TRUE(isBackground(frame.at(395, 300)));        // nor along x (no turn)
    EXPECT_TRUE(isBackground(frame.at(300, 360)));        // the bounding box draws nothing
    EXPECT_TRUE(isBackground(frame.at(600, 500)));
    // The lost region shows the placeholder at the display's size, logged once.
    EXPECT_FALSE(isBackground(frame.at(200, 300)));
    EXPECT_TRUE(isBackground(frame.at(180, 300)));
    EXPECT_EQ(log.count("parts.png:nope"), 1U);

    // An empty node in the cover's place draws nothing: the body shows through.
    armature->setSlotDisplay("cover", engine::Node::create());
    // A new picture for the body (a weapon change), at the body's place and order.
    armature->setSlotDisplay("body", engine::Sprite::create("fixture/blue.png"));
    frame.render(*scene, "armature_parts_replaced");
    EXPECT_TRUE(near(frame.at(300, 300), 40, 40, 220));
    EXPECT_TRUE(isBackground(frame.at(315, 300))); // the blue picture is only 16 wide
    EXPECT_TRUE(near(frame.at(360, 270), 40, 200, 40));
    frame.render(*scene);
    EXPECT_EQ(log.count("parts.png:nope"), 1U);
}

TEST(ArmatureRenderTest, AMissingAtlasPictureShowsThePlaceholderOnce)
{
    OffscreenFrame frame;
    engine::LogCapture log;
    ArmatureFactory factory;
    readFrom(factory, {{"fixture/parts_ske.json", kSkeleton}, {"fixture/parts_tex.json", kAtlas}});
    ASSERT_TRUE(factory.loadSkeletonData("fixture/parts_ske.json", "parts"));
    ASSERT_TRUE(factory.loadTextureAtlas("fixture/parts_tex.json", "parts"));
    auto scene = engine::Scene::create();
    for (float x : {300.0F, 600.0F}) {
        Armature* armature = scene->addChild(factory.buildArmatureDisplay("Armature", "parts"));
        armature->setPosition(x, 300);
    }
    frame.render(*scene, "armature_missing_picture");
    EXPECT_FALSE(isBackground(frame.at(300, 300)));
    EXPECT_FALSE(isBackground(frame.at(600, 300)));
    EXPECT_TRUE(isBackground(frame.at(300, 400)));
    EXPECT_EQ(log.count("fixture/parts.png missing"), 1U);
}

TEST(ArmatureRenderTest, TheNullRendererLoadsNoPicture)
{
    testing_support::FrameHarness harness;
    engine::ResourceProvider::instance().reset();
    ArmatureFactory factory;
    readFrom(factory, {{"fixture/parts_ske.json", kSkeleton}, {"fixture/parts_tex.json", kAtlas}});
    ASSERT_TRUE(factory.loadSkeletonData("fixture/parts_ske.json", "parts"));
    ASSERT_TRUE(factory.loadTextureAtlas("fixture/parts_tex.json", "parts"));
    engine::Scene* scene = harness.startScene();
    Armature* armature = scene->addChild(factory.buildArmatureDisplay("Armature", "parts"));
    ASSERT_TRUE(armature->play("idle"));
    harness.runFrames(8);

    auto* body = dynamic_cast<DisplaySprite*>(armature->getSlotDisplay("body"));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getImagePath(), "fixture/parts.png");
    EXPECT_EQ(body->getContentSize(), engine::Size(40, 40));
    EXPECT_FALSE(body->isLoaded());
    auto* arm = armature->getSlotDisplay("arm");
    EXPECT_EQ(arm->getAnchorPoint(), engine::Vec2(0, 0.5F));
    EXPECT_EQ(dynamic_cast<DisplaySprite*>(armature->getSlotDisplay("box_boundingBox")), nullptr);
    EXPECT_EQ(engine::ResourceProvider::instance().textureCount(), 0U);
    EXPECT_TRUE(harness.log().errors().empty());
}

// The generated hero from tools/resgen, as the battle loads it.
TEST(ArmatureRenderTest, TheGeneratedHeroDrawsItsBodyAndNothingAroundIt)
{
    OffscreenFrame frame;
    engine::LogCapture log;
    ArmatureFactory factory;
    factory.setResourceRoot(GENERATED_RES_DIR);
    ASSERT_TRUE(factory.loadSkeletonData("skeleton/role/1001_ske.json", "hero1001"));
    ASSERT_TRUE(factory.loadTextureAtlas("skeleton/role/1001_tex.json", "hero1001"));
    auto scene = engine::Scene::create();
    Armature* hero = scene->addChild(factory.buildArmatureDisplay("Armature", "hero1001"));
    ASSERT_NE(hero, nullptr);
    hero->setPosition(400, 200);
    ASSERT_TRUE(hero->play("Positive_Idle"));
    const engine::Vec2 body = hero->convertToWorldSpace(hero->getSlotDisplay("body")->getPosition());
    const engine::Vec2 head = hero->convertToWorldSpace(hero->getSlotDisplay("head")->getPosition());
    frame.render(*scene, "hero_1001");

    EXPECT_FALSE(isBackground(frame.at(body.x, body.y)));
    EXPECT_FALSE(isBackground(frame.at(head.x, head.y + 8)));
    EXPECT_TRUE(isBackground(frame.at(400, 400))); // above the head
    EXPECT_TRUE(isBackground(frame.at(500, body.y)));
    EXPECT_TRUE(isBackground(frame.at(300, body.y)));
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();

    // Facing right is the same armature mirrored: the gun (left of the body) swaps sides.
    const engine::Vec2 gun = hero->convertToWorldSpace(hero->getSlotDisplay("Positive_weapon")->getPosition());
    ASSERT_LT(gun.x, body.x - 10);
    EXPECT_FALSE(isBackground(frame.at(gun.x, gun.y)));
    EXPECT_TRUE(isBackground(frame.at(2 * body.x - gun.x, gun.y)));
    hero->setScaleX(-1);
    frame.render(*scene, "hero_1001_right");
    EXPECT_FALSE(isBackground(frame.at(2 * body.x - gun.x, gun.y)));
    EXPECT_FALSE(isBackground(frame.at(body.x, body.y)));
    hero->setScaleX(1);

    // The head replaced by an empty node leaves its place empty.
    hero->setSlotDisplay("head", engine::Node::create());
    frame.render(*scene, "hero_1001_headless");
    EXPECT_TRUE(isBackground(frame.at(head.x, head.y + 8)));
    EXPECT_FALSE(isBackground(frame.at(body.x, body.y)));
}
