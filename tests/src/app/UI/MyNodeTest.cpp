/*
 * Exercises the update hooks of MyNode through two small subclasses, one that overrides nothing
 * and one that overrides onUpdate. An inherited hook must log one line naming the concrete class
 * on each call, while an overridden one logs nothing. engine::LogCapture is created after the
 * view, so the counts cover the hook calls and not the view's construction.
 */
#include "app/UI/MyNode.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace {

class PlainView : public MyNode {
    KIND_CLASS(PlainView)
};

class UpdatingView : public MyNode {
    KIND_CLASS(UpdatingView)
public:
    void onUpdate(double dt) override { updated += dt; }
    double updated = 0;
};

KIND_DEFINE(PlainView, MyNode)
KIND_DEFINE(UpdatingView, MyNode)

TEST(MyNode, AHookAViewDoesNotOverrideLogsItsClassNameOnEveryCall)
{
    PlainView view;
    engine::LogCapture capture;
    view.onUpdate(1.0 / 64);
    view.onUpdate(1.0 / 64);
    view.onPreUpdate(1.0 / 64);
    view.onLateUpdate(1.0 / 64);
    EXPECT_EQ(capture.count("PlainView not override function onUpdate"), 2u);
    EXPECT_EQ(capture.count("PlainView not override function onPreUpdate"), 1u);
    EXPECT_EQ(capture.count("PlainView not override function onLateUpdate"), 1u);
    view.exit();
    // Two onUpdate calls, one onPreUpdate and one onLateUpdate make 4, so exit() must add no
    // record.
    EXPECT_EQ(capture.records().size(), 4u);
}

TEST(MyNode, AnOverriddenHookRunsSilently)
{
    UpdatingView view;
    engine::LogCapture capture;
    view.onUpdate(0.25);
    EXPECT_EQ(view.updated, 0.25);
    view.onPreUpdate(0.25);
    EXPECT_EQ(capture.records().size(), 1u);
    EXPECT_TRUE(capture.contains("UpdatingView not override function onPreUpdate"));
    EXPECT_TRUE(isKindOf(&view, "MyNode"));
    EXPECT_EQ(view.getScript(), nullptr);
}

} // namespace
