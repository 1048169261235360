/*
 * Draws small scenes in software and samples single pixels at points where a wrong order, clip,
 * turn or stretch would show another colour. The drawing tests make the OffscreenFrame first,
 * since that resets the shared ResourceProvider, and only then register textures and create
 * sprites by their names. Samples come from the latest render, so a changed scene has to be
 * rendered again before it is read. The design resolution test is plain arithmetic, and the
 * animation test steps a FrameHarness and sets up the provider itself.
 */
#include "RenderTestSupport.h"

#include "engine/base/Log.h"
#include "engine/render/Animate.h"
#include "support/FrameHarness.h"
#include "engine/render/BitmapLabel.h"
#include "engine/render/Camera.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DesignResolution.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"

#include <SDL_image.h>

using engine::Color3B;
using engine::Color4B;
using engine::LayerColor;
using engine::Vec2;
using render_test::near;
using render_test::OffscreenFrame;

namespace {

// Columns below w / 2 get the left colour and the rest the right one; passing the same colour
// twice gives a plain texture. Sprites find the texture by the name given to addTexture, not by
// "solid".
std::unique_ptr<engine::Texture> solidTexture(int w, int h, Color4B left, Color4B right)
{
    auto texture = engine::Texture::blank("solid", w, h);
    std::uint8_t* pixels = texture->pixels();
    const int pitch = texture->pitch();
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by the pitch, which may be larger than w * 4 bytes.
        auto* row = pixels + y * pitch;
        for (int x = 0; x < w; ++x) {
            const Color4B& c = x < w / 2 ? left : right;
            row[x * 4] = c.r, row[x * 4 + 1] = c.g, row[x * 4 + 2] = c.b, row[x * 4 + 3] = c.a;
        }
    }
    return texture;
}

// x and y place the box's lower left corner, so a 200 x 200 box at (100, 100) covers 100 to 300
// both ways. The parent owns the box; the returned pointer is for changing it later and is good
// only while the parent keeps it.
LayerColor* addBox(engine::Node& parent, Color4B color, float x, float y, float w, float h)
{
    auto box = LayerColor::create(color, w, h);
    box->setPosition(x, y);
    return parent.addChild(std::move(box));
}

} // namespace

TEST(DesignResolutionTest, FitsHeightUnlessTheScreenIsNarrow)
{
    // A screen size in pixels and the fit expected for it. Fitting the height gives scale h / 720,
    // fitting the width gives w / 1280, and the visible size is the screen size divided by the
    // scale. For 2400 x 1080 that is 1080 / 720 = 1.5 and 2400 / 1.5 = 1600 wide; for 1024 x 768
    // it is 1024 / 1280 = 0.8 and 768 / 0.8 = 960 high.
    struct Case {
        int w, h;
        float scale, visibleW, visibleH;
    };
    const Case cases[] = {
        {1280, 720, 1.0F, 1280.0F, 720.0F},
        {1920, 1080, 1.5F, 1280.0F, 720.0F},
        {2400, 1080, 1.5F, 1600.0F, 720.0F},  // wide phone: more width
        {1024, 768, 0.8F, 1280.0F, 960.0F},   // 1.333: fit the width
        {1340, 1000, 1.0F, 1280.0F * 1340.0F / 1340.0F, 1000.0F * 1280.0F / 1340.0F}, // exactly 1.34
    };
    for (const Case& c : cases) {
        const engine::DesignFit fit = engine::fitDesignResolution(c.w, c.h);
        // The borderline ratio counts as narrow: the width is fitted, at 1340 / 1280 = 1.046875.
        // Fitting the height would give 1000 / 720, about 1.39, and a visible width of only about
        // 965.
        if (c.w == 1340) {
            EXPECT_FLOAT_EQ(fit.scale, 1340.0F / 1280.0F);
            EXPECT_FLOAT_EQ(fit.visibleWidth, 1280.0F);
            continue;
        }
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(fit.visibleWidth, c.visibleW) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(fit.visibleHeight, c.visibleH) << c.w << "x" << c.h;
    }
}

// The boxes overlap from 200 to 300 both ways, so (250, 250) shows whichever was drawn last, while
// (150, 150) belongs to red alone.
TEST(RenderTest, DrawOrderFollowsLocalThenGlobalZ)
{
    OffscreenFrame frame;
    auto scene = engine::Scene::create();
    LayerColor* red = addBox(*scene, Color4B{255, 0, 0, 255}, 100, 100, 200, 200);
    LayerColor* blue = addBox(*scene, Color4B{0, 0, 255, 255}, 200, 200, 200, 200);
    frame.render(*scene, "draw_order_tree");
    EXPECT_TRUE(near(frame.at(250, 250), 0, 0, 255)); // later sibling on top
    EXPECT_TRUE(near(frame.at(150, 150), 255, 0, 0));

    red->setLocalZOrder(1);
    frame.render(*scene);
    EXPECT_TRUE(near(frame.at(250, 250), 255, 0, 0));

    // A global z beats the tree: blue inside a low-z parent still comes over red.
    red->setLocalZOrder(0);
    // With equal local z the tree order would put blue on top again, so red here can only come
    // from blue's lower global z.
    blue->setGlobalZOrder(-1);
    frame.render(*scene);
    EXPECT_TRUE(near(frame.at(250, 250), 255, 0, 0));
    blue->setGlobalZOrder(5);
    // Local z now favours red by 10 to 0, yet blue's global 5 against red's 0 has to win.
    red->setLocalZOrder(10);
    frame.render(*scene, "draw_order_global");
    EXPECT_TRUE(near(frame.at(250, 250), 0, 0, 255));
}

// The green content covers 0 to 400 and the stencil 100 to 200, so (50, 50) and (300, 300) lie on
// the content but outside the stencil. Black there means the clip removed the green, not that
// nothing was placed there.
TEST(RenderTest, StencilClipsNormalInvertedAndByAlpha)
{
    OffscreenFrame frame;
    auto scene = engine::Scene::create();
    auto clip = engine::ClippingNode::create(LayerColor::create(Color4B{255, 255, 255, 255}, 100, 100));
    clip->getStencil()->setPosition(100, 100);
    engine::ClippingNode* clipper = scene->addChild(std::move(clip));
    addBox(*clipper, Color4B{0, 255, 0, 255}, 0, 0, 400, 400);
    frame.render(*scene, "clip_stencil");
    EXPECT_TRUE(near(frame.at(150, 150), 0, 255, 0));
    EXPECT_TRUE(near(frame.at(50, 50), 0, 0, 0));
    EXPECT_TRUE(near(frame.at(300, 300), 0, 0, 0));

    clipper->setInverted(true);
    frame.render(*scene, "clip_inverted");
    EXPECT_TRUE(near(frame.at(150, 150), 0, 0, 0));
    EXPECT_TRUE(near(frame.at(50, 50), 0, 255, 0));

    // Left half opaque, right half faint: a threshold of 0.5 keeps only the left half.
    engine::ResourceProvider::instance().addTexture(
        "test/half.png", solidTexture(200, 100, Color4B{255, 255, 255, 255}, Color4B{255, 255, 255, 60}));
    // The sprite's origin is moved to its lower left corner so that it covers x 100 to 300 and
    // splits at 200. The faint half has alpha 60 / 255, about 0.24, which is below the threshold.
    auto stencilSprite = engine::Sprite::create("test/half.png");
    stencilSprite->setAnchorPoint(Vec2{0, 0});
    stencilSprite->setPosition(100, 100);
    clipper->setStencil(std::move(stencilSprite));
    // The clipper is reused, so the inversion from the step before has to be undone.
    clipper->setInverted(false);
    clipper->setAlphaThreshold(0.5F);
    frame.render(*scene, "clip_alpha");
    EXPECT_TRUE(near(frame.at(150, 150), 0, 255, 0));
    EXPECT_TRUE(near(frame.at(250, 150), 0, 0, 0));
}

TEST(RenderTest, CamerasDrawOnlyTheirFlagAtTheirPlace)
{
    OffscreenFrame frame;
    auto scene = engine::Scene::create();
    LayerColor* world = addBox(*scene, Color4B{255, 255, 0, 255}, 300, 300, 50, 50);
    // The box now answers only to cameras that carry the User1 flag; the camera added below must
    // use the same flag or the box stays invisible.
    world->setCameraMask(engine::cameraMaskOf(engine::CameraFlag::User1));
    frame.render(*scene);
    EXPECT_TRUE(near(frame.at(325, 325), 0, 0, 0)); // no camera with its flag: not drawn

    auto camera = engine::Camera::createPerspective(60.0F, 1280.0F / 720.0F, 1.0F, 1000.0F);
    camera->setCameraFlag(engine::CameraFlag::User1);
    camera->setDepth(-2);
    // Moving the camera right by 100 moves the picture left by 100: the box centre at world x 325
    // appears at 225. At 1:1, a 60 degree view 720 units high is seen from 360 / tan 30, about 624
    // units away, which lies within the 1 to 1000 range.
    camera->setPosition(640.0F + 100.0F, 360.0F); // 1:1 world camera centred 100 to the right
    scene->addChild(std::move(camera));
    frame.render(*scene, "camera_world");
    EXPECT_TRUE(near(frame.at(225, 325), 255, 255, 0));
    EXPECT_TRUE(near(frame.at(325, 325), 0, 0, 0));
}

TEST(RenderTest, SpritesTintGreyAndPlaceholder)
{
    OffscreenFrame frame;
    // Capture starts before the sprites are created, so a missing picture is counted whether it is
    // reported on creation or on drawing.
    engine::LogCapture log;
    engine::ResourceProvider::instance().addTexture(
        "test/red.png", solidTexture(40, 40, Color4B{220, 40, 40, 255}, Color4B{220, 40, 40, 255}));
    engine::ResourceProvider::instance().addTexture(
        "test/white.png", solidTexture(40, 40, Color4B{255, 255, 255, 255}, Color4B{255, 255, 255, 255}));
    auto scene = engine::Scene::create();
    engine::Sprite* red = scene->addChild(engine::Sprite::create("test/red.png"));
    red->setPosition(100, 100);
    engine::Sprite* grey = scene->addChild(engine::Sprite::create("test/red.png"));
    grey->setPosition(200, 100);
    grey->setGrey(true);
    engine::Sprite* tinted = scene->addChild(engine::Sprite::create("test/white.png"));
    tinted->setPosition(300, 100);
    tinted->setColor(Color3B{0, 200, 0});
    engine::Sprite* rotated = scene->addChild(engine::Sprite::create("test/white.png"));
    rotated->setPosition(400, 100);
    rotated->setRotation(45.0F);
    engine::Sprite* missing = scene->addChild(engine::Sprite::create("nowhere/missing.png"));
    missing->setPosition(500, 100);
    // A second sprite with the same missing name: both get a placeholder, but the log check below
    // still expects a single line.
    scene->addChild(engine::Sprite::create("nowhere/missing.png"))->setPosition(600, 100);
    frame.render(*scene, "sprites");

    EXPECT_TRUE(near(frame.at(100, 100), 220, 40, 40));
    const auto g = frame.at(200, 100);
    // Grey is tested as three equal channels, so the check does not depend on how red, green and
    // blue are weighted.
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_TRUE(near(frame.at(300, 100), 0, 200, 0));
    // The turned 40 px square reaches 20 * sqrt(2), about 28 px, straight up, so 26 px above the
    // centre is white; unturned it would end at 20.
    EXPECT_TRUE(near(frame.at(400, 126), 255, 255, 255)); // a corner turned up by the rotation
    // 18 px right and 18 px up lies inside an unturned square but outside the turned one, whose
    // edge is where the two offsets add up to about 28.
    EXPECT_TRUE(near(frame.at(418, 118), 0, 0, 0));
    EXPECT_EQ(missing->getContentSize(), engine::Size(64, 64));
    EXPECT_FALSE(near(frame.at(500, 100), 0, 0, 0));
    EXPECT_EQ(log.count("nowhere/missing.png missing"), 1U);

    // A missing sheet frame: one line, whoever asks for it.
    auto a = engine::Sprite::createWithSpriteFrameName("nope_frame.png");
    auto b = engine::Sprite::createWithSpriteFrameName("nope_frame.png");
    EXPECT_EQ(a->getContentSize(), engine::Size(64, 64));
    EXPECT_EQ(log.count("nope_frame.png"), 1U);
}

// A quad turned by a quarter turn stays axis-aligned on screen, so the software renderer may
// take it for an upright rectangle; the picture must still come out turned.
TEST(RenderTest, QuarterTurnsTurnThePicture)
{
    OffscreenFrame frame;
    // Left half red, right half blue: a turn moves the red half.
    engine::ResourceProvider::instance().addTexture(
        "test/halves.png", solidTexture(40, 20, Color4B{220, 40, 40, 255}, Color4B{40, 40, 220, 255}));
    // The offsets of 10 px are the centres of the two halves, each 20 px wide. The flipped case
    // also fixes the order: the flip comes first and puts red on the right, then the clockwise
    // turn takes the right side down, to (0, -10). Turning first would leave red at the top.
    struct Case {
        float rotation;
        bool flipX;
        Vec2 redAt, blueAt; // offsets from the sprite's centre, design coordinates (y up)
    };
    const Case cases[] = {
        {0.0F, false, {-10, 0}, {10, 0}},
        {90.0F, false, {0, 10}, {0, -10}},   // clockwise: the left half goes up
        {-90.0F, false, {0, -10}, {0, 10}},
        {270.0F, false, {0, -10}, {0, 10}},
        {180.0F, false, {10, 0}, {-10, 0}},
        {90.0F, true, {0, -10}, {0, 10}},
    };
    auto scene = engine::Scene::create();
    // Sprites stand 120 px apart, more than their longest side of 40, so they can't overlap. The
    // checking loop has to start at the same x and use the same step.
    float x = 100;
    for (const Case& c : cases) {
        engine::Sprite* s = scene->addChild(engine::Sprite::create("test/halves.png"));
        s->setPosition(x, 300);
        s->setRotation(c.rotation);
        s->setFlippedX(c.flipX);
        x += 120;
    }
    frame.render(*scene, "quarter_turns");
    x = 100;
    for (const Case& c : cases) {
        // All cases share one render, so the trace is what tells which sprite a failed check
        // belongs to.
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << (c.flipX ? " flipped" : ""));
        EXPECT_TRUE(near(frame.at(x + c.redAt.x, 300 + c.redAt.y), 220, 40, 40));
        EXPECT_TRUE(near(frame.at(x + c.blueAt.x, 300 + c.blueAt.y), 40, 40, 220));
        x += 120;
    }
}

TEST(RenderTest, SheetFramesLabelsAndProgress)
{
    OffscreenFrame frame;
    engine::ResourceProvider& provider = engine::ResourceProvider::instance();
    ASSERT_TRUE(provider.spriteFrames().addSpriteFramesWithFile("ui/common/icons_sheet.json"));
    auto scene = engine::Scene::create();
    engine::Sprite* coin = scene->addChild(engine::Sprite::createWithSpriteFrameName("icon_coin.png"));
    coin->setPosition(100, 600);
    EXPECT_EQ(coin->getContentSize(), engine::Size(64, 64));

    engine::Label* label = scene->addChild(engine::Label::create("版本号：v1.2.0", "font/cuyuan.ttf", 30));
    label->setPosition(400, 600);
    label->setTextColor(Color4B{245, 176, 65, 255});
    label->enableOutline(Color4B{0, 0, 0, 255}, 2);
    // Only lower bounds are checked for the texts, as their exact size depends on the font.
    EXPECT_GT(label->getContentSize().width, 150.0F);
    EXPECT_GT(label->getContentSize().height, 25.0F);

    engine::BitmapLabel* number = scene->addChild(engine::BitmapLabel::create("12/30", "font/num_gold.fnt.json"));
    number->setPosition(700, 600);
    EXPECT_GT(number->getContentSize().width, 40.0F);

    provider.addTexture("test/white.png", solidTexture(100, 100, Color4B{255, 255, 255, 255}, Color4B{255, 255, 255, 255}));
    engine::ProgressTimer* radial = scene->addChild(engine::ProgressTimer::create("test/white.png"));
    radial->setPosition(200, 300);
    // The white square covers 150 to 250 by 250 to 350. A quarter filled clockwise from the top is
    // its top right part; an anticlockwise fill would show at (170, 330) instead.
    radial->setPercentage(25.0F);
    frame.render(*scene, "frames_labels");

    EXPECT_FALSE(near(frame.at(100, 600), 0, 0, 0));
    EXPECT_TRUE(near(frame.at(230, 330), 255, 255, 255)); // top-right quarter filled
    EXPECT_TRUE(near(frame.at(170, 330), 0, 0, 0));
    EXPECT_TRUE(near(frame.at(230, 270), 0, 0, 0));

    // Frames in use survive a purge; the others go.
    const std::size_t before = provider.spriteFrames().size();
    // The coin sprite is still in the scene and holds its frame, so exactly one frame of the sheet
    // stays and the call returns the number removed.
    EXPECT_EQ(provider.spriteFrames().removeUnusedSpriteFrames(), before - 1);
    EXPECT_NE(provider.spriteFrames().getSpriteFrame("icon_coin.png"), nullptr);
}

// The file is read back through SDL_image, so it has to be a valid picture of the full frame size;
// its colours are not compared.
TEST(RenderTest, ScreenshotIsAReadablePng)
{
    OffscreenFrame frame;
    auto scene = engine::Scene::create();
    addBox(*scene, Color4B{0, 0, 255, 255}, 0, 0, 10, 10);
    frame.render(*scene);
    const std::string path = testing::TempDir() + "/shot.png";
    ASSERT_TRUE(frame.backend().savePng(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 1280);
    EXPECT_EQ(loaded->h, 720);
    // The caller owns the surface that IMG_Load returns.
    SDL_FreeSurface(loaded);
}

TEST(AnimateTest, ShowsEachFrameForItsDelayAndEndsOnTheLast)
{
    testing_support::FrameHarness harness;
    engine::ResourceProvider& provider = engine::ResourceProvider::instance();
    // There is no OffscreenFrame here to reset the shared provider and set its search paths, so
    // the test does both before loading the sheet.
    provider.reset();
    provider.setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
    ASSERT_TRUE(provider.spriteFrames().addSpriteFramesWithFile("ui/common/icons_sheet.json"));
    ASSERT_TRUE(provider.animations().addAnimationsWithText(
        R"({"animations": {"spin": {"frames": ["icon_coin.png", "icon_diamond.png", "icon_stamina.png"],
            "delay": 0.0625, "loops": 2}}})",
        "anim.json"));
    engine::Scene* scene = harness.startScene();
    engine::Sprite* sprite = scene->addChild(std::make_unique<engine::Sprite>());
    sprite->runAction(engine::Animate::create(provider.animations().getAnimation("spin")));
    std::vector<std::string> shown;
    // A frame's delay of 1/16 s is 4 steps of 1/64 s, so 3 frames in 2 loops take 24 steps; the
    // other 6 show that nothing follows the last frame. Both times are exact in binary, so no
    // rounding builds up.
    for (int i = 0; i < 30; ++i) {
        harness.runFrame(1.0 / 64.0);
        // Records a name only when it changes, which turns the 30 steps into the order of frames
        // shown. The empty test has to come first, as back() needs an element.
        if (shown.empty() || shown.back() != sprite->getResourceName()) {
            shown.push_back(sprite->getResourceName());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"icon_coin.png", "icon_diamond.png", "icon_stamina.png", "icon_coin.png",
                                               "icon_diamond.png", "icon_stamina.png"}));
    // The finished action has been removed from the sprite, while its last frame stays on show.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0U);
    // Frames the cached animation or a sprite holds survive a purge.
    provider.spriteFrames().removeUnusedSpriteFrames();
    EXPECT_NE(provider.spriteFrames().getSpriteFrame("icon_stamina.png"), nullptr);
}

TEST(RenderTest, NineSliceKeepsCornersAndStretchesTheMiddle)
{
    OffscreenFrame frame;
    // 30 x 30: a red 10 px frame around a green centre.
    auto texture = engine::Texture::blank("test/nine.png", 30, 30);
    std::uint8_t* pixels = texture->pixels();
    const int pitch = texture->pitch();
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            auto* p = pixels + y * pitch + x * 4;
            // Columns and rows 0 to 9 and 20 to 29 are red, 10 to 19 green, matching the cap
            // insets of 10 set below.
            const bool edge = x < 10 || y < 10 || x >= 20 || y >= 20;
            p[0] = edge ? 255 : 0, p[1] = edge ? 0 : 255, p[2] = 0, p[3] = 255;
        }
    }
    engine::ResourceProvider::instance().addTexture("test/nine.png", std::move(texture));
    auto scene = engine::Scene::create();
    auto* nine = scene->addChild(engine::Scale9Sprite::create("test/nine.png"));
    nine->setScale9Enabled(true);
    nine->setCapInsets(10, 10, 10, 10);
    nine->setPreferredSize({300, 100});
    nine->setAnchorPoint({0, 0});
    nine->setPosition(100, 100);
    auto* stretched = scene->addChild(engine::Scale9Sprite::create("test/nine.png"));
    // Same size as the first sprite but without enabling nine-slice, so the whole picture is
    // scaled: 300 / 30 = 10 times in width.
    stretched->setPreferredSize({300, 100});
    stretched->setAnchorPoint({0, 0});
    stretched->setPosition(100, 300);
    frame.render(*scene, "nine_slice");
    EXPECT_TRUE(near(frame.at(105, 105), 255, 0, 0));  // corner: 10 px of red
    // 15 px in from the left. Plain stretching would make the border 100 px wide and this point
    // red.
    EXPECT_TRUE(near(frame.at(115, 150), 0, 255, 0));  // just inside the 10 px border
    EXPECT_TRUE(near(frame.at(250, 195), 255, 0, 0));  // top edge, stretched along
    EXPECT_TRUE(near(frame.at(395, 150), 255, 0, 0));
    // Without nine-slice the border stretches too: 100 px of red on the left.
    EXPECT_TRUE(near(frame.at(190, 350), 255, 0, 0));
    EXPECT_TRUE(near(frame.at(250, 350), 0, 255, 0));
}
