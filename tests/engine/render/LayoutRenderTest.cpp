/*
 * Loads two example layouts from their JSON, draws each one offscreen and checks the result
 * through the log and, for the first, sampled pixels. The frame is made first in both tests
 * because its constructor resets the shared resource provider. The log capture has to exist before
 * the load, so that loading errors count as well as drawing errors.
 */
#include "RenderTestSupport.h"

#include "engine/base/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/NodePath.h"

using render_test::near;
using render_test::OffscreenFrame;

TEST(LayoutRenderTest, ExampleLayoutDrawsItsWidgetsClippedToTheList)
{
    OffscreenFrame frame;
    engine::LogCapture log;
    engine::LayoutLoader::clearCache();
    auto scene = engine::Scene::create();
    engine::Node* root = scene->addChild(engine::LayoutLoader::load("ui/examples/widgets_demo.json"));
    ASSERT_NE(root, nullptr);
    frame.render(*scene, "widgets_demo");
    // front() is evaluated only when the check fails, so it never runs on an empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();

    // The lobby background fills the corners; the green continue button sits on the panel.
    EXPECT_TRUE(near(frame.at(2, 2), 0x1e, 0x2a, 0x3a, 12));
    const render_test::Pixel button = frame.at(40 + 200, 80 + 70);
    EXPECT_GT(button.g, button.r + 40);
    // The list (world x 80..500) is clipped: its last item, a gold star centred at x 504, is cut at 500.
    auto* list = dynamic_cast<engine::ListView*>(engine::findNodeByPath(root, "/panel/ListView_skill"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getParent()->convertToWorldSpace(list->getPosition()), engine::Vec2(80, 240));
    // The two probes lie 3 px either side of the edge at x 500. Without the clip the star would
    // reach the second one too.
    const render_test::Pixel inside = frame.at(497, 300);
    const render_test::Pixel outside = frame.at(503, 300);
    EXPECT_TRUE(inside.r > 200 && inside.g > 140 && inside.b < 120) << inside.r << "," << inside.g << "," << inside.b;
    EXPECT_TRUE(outside.r < 120) << outside.r << "," << outside.g << "," << outside.b;
}

TEST(LayoutRenderTest, PlaceholderGalleryDrawsWithoutMissingPictures)
{
    OffscreenFrame frame;
    engine::LogCapture log;
    engine::LayoutLoader::clearCache();
    auto scene = engine::Scene::create();
    ASSERT_NE(scene->addChild(engine::LayoutLoader::load("ui/examples/gallery.json")), nullptr);
    frame.render(*scene, "gallery");
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}
