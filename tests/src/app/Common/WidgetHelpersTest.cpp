/*
 * Exercises the widget helpers, common UI builders and base dialog against a running scene, with
 * injected touches instead of a real finger. The fixture builds the scene and an audio manager
 * over a null audio engine, and hands that manager to the static UIUTIL, so a click sound shows up
 * as an entry in the manager's queue. The tests add widgets to the scene, send touches at their
 * coordinates and then read back scale, parentage, callbacks and log text. The touch dispatcher
 * and resource provider are process-wide, so the fixture resets them around each test.
 */
#include "app/AudioMgr/AudioMgr.h"
#include "app/Common/Common.h"
#include "app/Common/UIUTIL.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/UI/BaseDialog.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/ResourceProvider.h"
#include "engine/ui/Button.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const ConfigMgr& config()
{
    // Constructed on the first call and kept until the process ends. It is const, so the tests can
    // share it without affecting one another.
    static const ConfigMgr shipped;
    return shipped;
}

// A running scene and the button sound played through an audio manager of its own.
class WidgetHelpers : public ::testing::Test {
protected:
    // The resets come first so that the scene starts without state from an earlier test. The
    // search paths are set before a button asks for its texture.
    WidgetHelpers()
    {
        engine::TouchDispatcher::instance().reset();
        engine::ResourceProvider::instance().reset();
        engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
        scene = harness.startScene();
        audio.init(config());
        UIUTIL::setAudioMgr(&audio);
    }
    // This body runs before the members are destroyed, so UIUTIL lets go of its pointer while
    // audio still exists.
    ~WidgetHelpers() override
    {
        UIUTIL::setAudioMgr(nullptr);
        engine::TouchDispatcher::instance().reset();
    }

    // The scene holds the button and the caller gets a plain pointer to it. Tests tap at the same
    // point they pass here.
    engine::Button* addButton(const engine::Vec2& at)
    {
        engine::Button* button = scene->addChild(engine::Button::create("ui/common/btn_green.png"));
        button->setPosition(at);
        return button;
    }
    // Looks the sound up by the path the manager builds from the name, not by the bare name.
    bool clickQueued() const { return audio.getQueuedSounds().count(audio.soundPath("share_click")) == 1; }

    // Declaration order matters from here on: settings needs the harness for its directory, and
    // audio takes both engine and settings. Destruction runs in the reverse order.
    testing_support::FrameHarness harness;
    engine::Scene* scene = nullptr;
    // The member may share the namespace's name because lookup before "::" considers just
    // namespaces and types.
    engine::NullAudioEngine engine;
    engine::UserDefault settings{harness.writableDir() / engine::UserDefault::kFileName};
    AudioMgr audio{engine, settings};
};

TEST_F(WidgetHelpers, TouchEventPressesToNineTenthsAndCallsBackOnRelease)
{
    engine::Button* button = addButton({640, 360});
    // A start scale other than 1 shows that the press factor is relative: 2.0 * 0.9 = 1.8, not
    // 0.9.
    button->setScale(2.0F);
    std::vector<std::pair<engine::Widget*, int>> calls;
    UIUTIL::addTouchEvent(
        button, [&](engine::Widget* widget, const EventValue& argument) { calls.emplace_back(widget, argument.get<int>()); },
        EventValue(7), true, false);

    engine::TouchInjector finger;
    finger.down({640, 360});
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.8F);
    EXPECT_FLOAT_EQ(button->getScaleY(), 1.8F);
    EXPECT_TRUE(clickQueued());
    EXPECT_TRUE(calls.empty());
    finger.up({640, 360});
    EXPECT_FLOAT_EQ(button->getScaleX(), 2.0F);
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].first, button);
    // The EventValue given at registration comes back unchanged as the callback's second argument.
    EXPECT_EQ(calls[0].second, 7);

    // Let go outside: cancelled, back to its scale, no call.
    finger.down({640, 360});
    finger.move({1200, 700});
    finger.up({1200, 700});
    EXPECT_FLOAT_EQ(button->getScaleX(), 2.0F);
    // Still the one call from the first release.
    EXPECT_EQ(calls.size(), 1U);
}

TEST_F(WidgetHelpers, TouchEventMuteAndWithoutPressScale)
{
    engine::Button* button = addButton({640, 360});
    int calls = 0;
    UIUTIL::addTouchEvent(button, [&](engine::Widget*, const EventValue&) { ++calls; }, {}, false, true);
    engine::TouchInjector finger;
    finger.down({640, 360});
    // Read while the finger is down, since after the release the scale would be 1 either way.
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0F);
    // Has to come before the tap on the second button, which does queue the click.
    EXPECT_TRUE(audio.getQueuedSounds().empty());
    finger.up({640, 360});
    EXPECT_EQ(calls, 1);

    // No callback: the release only restores the scale.
    engine::Button* plain = addButton({200, 200});
    UIUTIL::addTouchEvent(plain, nullptr);
    finger.tap({200, 200});
    EXPECT_FLOAT_EQ(plain->getScaleX(), 1.0F);
    EXPECT_TRUE(clickQueued());
}

TEST_F(WidgetHelpers, TouchEventOnNoWidgetIsLogged)
{
    UIUTIL::addTouchEvent(nullptr, nullptr);
    // The literal message is matched, so its wording is part of what the test fixes.
    EXPECT_TRUE(harness.log().contains("addEvent btn is nuil,UIUtil.addTouchEvent,error"));
}

TEST_F(WidgetHelpers, LabelsTakeOnlyTheStylesGiven)
{
    auto plain = UIUTIL::createLabel("text", "fonts/none.ttf", 20.0F);
    EXPECT_EQ(plain->getOutlineWidth(), 0);
    EXPECT_EQ(plain->getHorizontalAlignment(), engine::TextHAlign::Left);

    const engine::Color4B red{255, 0, 0, 255};
    auto halfOutline = UIUTIL::createLabel("text", "fonts/none.ttf", 20.0F, red, red);
    // An outline colour without a width draws no outline.
    EXPECT_EQ(halfOutline->getOutlineWidth(), 0);
    EXPECT_EQ(halfOutline->getTextColor().g, 0);

    auto styled = UIUTIL::createLabel("text", "fonts/none.ttf", 20.0F, std::nullopt, red, 2, engine::TextHAlign::Right);
    EXPECT_EQ(styled->getOutlineWidth(), 2);
    // Green tells the colours apart: 255 means the text kept its default, while the red meant for
    // the outline would give 0.
    EXPECT_EQ(styled->getTextColor().g, 255);
    EXPECT_EQ(styled->getHorizontalAlignment(), engine::TextHAlign::Right);

    engine::Label* added = Common::addLabel(scene, "equip", "fonts/none.ttf", 18.0F, red, engine::Vec2{5, 6}, red, 1);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getParent(), scene);
    EXPECT_EQ(added->getOutlineWidth(), 1);
    EXPECT_EQ(added->getPosition().x, 5.0F);
    // Without a parent there is nothing to hold the label, so the result is null.
    EXPECT_EQ(Common::addLabel(nullptr, "x", "f", 1.0F), nullptr);
}

TEST_F(WidgetHelpers, CommonButtonsSpritesAndLayers)
{
    int clicks = 0;
    engine::Button* button = Common::createButton(scene, "ui/common/btn_green.png", {640, 360},
                                                  engine::TextureResType::Local,
                                                  [&](engine::Widget*) { ++clicks; }, 1.5F);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isPressedActionEnabled());
    EXPECT_FLOAT_EQ(button->getZoomScale(), Common::kDefaultZoom);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.5F);
    engine::TouchInjector finger;
    finger.tap({640, 360});
    EXPECT_EQ(clicks, 1);

    // Missing callback: no handler, no press effect.
    engine::Button* bare = addButton({100, 100});
    Common::addBtnPressedListener(bare, nullptr);
    EXPECT_FALSE(bare->isPressedActionEnabled());

    // One call adds two sprites, one under each state's renderer, so the picture shows both at
    // rest and while pressed.
    const auto [normal, pressed] =
        Common::addBtnSprite(button, "ui/common/btn_green.png", engine::Vec2{3, 4}, Common::kFromFile, 0.5F, "icon");
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(normal->getParent(), button->getRendererNormal());
    EXPECT_EQ(pressed->getParent(), button->getRendererClicked());
    EXPECT_EQ(normal->getName(), "icon");
    EXPECT_FLOAT_EQ(pressed->getScaleX(), 0.5F);

    // The layer swallows every touch: the button under it gets no click.
    std::vector<engine::LayerColor*> touched;
    engine::LayerColor* layer = Common::addLayer(scene, engine::Node::create(), engine::Color4B{0, 0, 0, 128},
                                                 [&](engine::LayerColor* l) { touched.push_back(l); });
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getChildren().size(), 1U);
    EXPECT_EQ(layer->getOpacity(), 128);
    finger.tap({640, 360});
    EXPECT_EQ(touched, std::vector<engine::LayerColor*>{layer});
    // Still 1 from the tap made before the layer was added.
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetHelpers, BaseDialogVeilsSwallowsAndGrowsItsContent)
{
    int clicks = 0;
    engine::Button* under = addButton({640, 360});
    under->addClickEventListener([&](engine::Widget*) { ++clicks; });

    auto dialog = std::make_unique<BaseDialog>();
    dialog->initBase();
    engine::Node* content = dialog->addChild(engine::Node::create());
    dialog->setContentChild(content);
    ASSERT_NE(dialog->getVeil(), nullptr);
    EXPECT_EQ(dialog->getVeil()->getLocalZOrder(), -1);
    EXPECT_EQ(dialog->getVeil()->getOpacity(), BaseDialog::kDefaultAlpha);

    // Moving the unique_ptr leaves the dialog object where it is, so content stays usable.
    // Entering the scene happens inside this call: the log line and start scale are checked before
    // a frame runs.
    scene->addChild(std::move(dialog));
    EXPECT_TRUE(harness.log().contains("BaseDialog:onEnter"));
    EXPECT_FLOAT_EQ(content->getScaleX(), BaseDialog::kOpenStartScale);
    EXPECT_FLOAT_EQ(content->getAnchorPoint().x, 0.5F);

    engine::TouchInjector finger;
    finger.tap({640, 360});
    EXPECT_EQ(clicks, 0);

    // The grow overshoots on its way and settles at 1.
    float largest = 0.0F;
    // The largest scale is sampled after each frame, because the overshoot is gone by the time the
    // grow has settled.
    for (int i = 0; i < 40; ++i) {
        harness.runFrame();
        largest = std::max(largest, content->getScaleX());
    }
    EXPECT_GT(largest, 1.0F);
    EXPECT_FLOAT_EQ(content->getScaleX(), 1.0F);
}

TEST_F(WidgetHelpers, BaseDialogWithoutAnimationLeavesItsContentAlone)
{
    auto dialog = std::make_unique<BaseDialog>();
    dialog->initBase(30);
    engine::Node* content = dialog->addChild(engine::Node::create());
    dialog->setContentChild(content);
    // Switched off before the dialog joins the scene, since entering is what sets the start scale.
    dialog->setAnimationEnabled(false);
    EXPECT_EQ(dialog->getVeil()->getOpacity(), 30);
    scene->addChild(std::move(dialog));
    EXPECT_FLOAT_EQ(content->getScaleX(), 1.0F);
}

} // namespace
