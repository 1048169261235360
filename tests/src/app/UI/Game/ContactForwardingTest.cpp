/*
 * Checks how a view that takes physics contacts hands them to its model, by calling the four hooks
 * directly without a physics world. A bound view passes the arguments on, an unbound one stays
 * silent, and a view with no way to reach a model logs an error per hook. The log capture is set
 * up before the hooks are called, so that it sees what they write.
 */
#include "BattleViewFixture.h"

#include "app/UI/Game/ICollision.h"
#include "app/UI/MyNode.h"
#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsContact.h"

#include <gtest/gtest.h>

namespace {

using battle_view_test::RecordingModel;

class ForwardingView : public engine::Node, public MyNode, public ICollision {
    KIND_CLASS(ForwardingView)
public:
    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}
};
KIND_DEFINE_NODE(ForwardingView, "Node", MyNode, ICollision)

// Forwards contacts but has no model accessor at all.
class LoneForwarder : public engine::Node, public ICollision {
    KIND_CLASS(LoneForwarder)
};
KIND_DEFINE_NODE(LoneForwarder, "Node", ICollision)

void callAll(ICollision& view, engine::PhysicsShape* self, engine::PhysicsShape* other,
             const engine::PhysicsContact* contact)
{
    // Only the first call has sign 1, so a hook that passed on a fixed sign would be noticed.
    view.onContactBegin(self, other, contact, 1);
    view.onContactPreSolve(self, other, contact, -1);
    view.onContactPostSolve(self, other, contact, -1);
    view.onContactSeparate(self, other, contact, -1);
}

TEST(ICollision, EachHookReachesTheBoundModelWithItsArgumentsUnchanged)
{
    RecordingModel model(std::make_unique<ForwardingView>());
    auto* view = dynamic_cast<ForwardingView*>(model.getNode());
    ASSERT_NE(view, nullptr);
    // These addresses point at no real shapes. They are only passed on and compared, and nothing
    // in this test may read through them.
    auto* a = reinterpret_cast<engine::PhysicsShape*>(0x10);
    auto* b = reinterpret_cast<engine::PhysicsShape*>(0x20);
    const engine::PhysicsContact contact;
    engine::LogCapture log;
    callAll(*view, a, b, &contact);

    ASSERT_EQ(model.heard.size(), 4U);
    const char* hooks[] = {"begin", "preSolve", "postSolve", "separate"};
    const int signs[] = {1, -1, -1, -1};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(model.heard[i].hook, hooks[i]);
        EXPECT_EQ(model.heard[i].self, a);
        EXPECT_EQ(model.heard[i].other, b);
        EXPECT_EQ(model.heard[i].sign, signs[i]);
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST(ICollision, AnUnboundViewIgnoresContactsSilently)
{
    // The view can have a model but has none now, which is a normal state and no error. The null
    // arguments must not matter either.
    ForwardingView view;
    engine::LogCapture log;
    callAll(view, nullptr, nullptr, nullptr);
    EXPECT_TRUE(log.errors().empty());
}

TEST(ICollision, AForwarderWithoutAModelAccessorLogsEachHookByItsClassName)
{
    LoneForwarder view;
    engine::LogCapture log;
    callAll(view, nullptr, nullptr, nullptr);
    const auto errors = log.errors();
    ASSERT_EQ(errors.size(), 4U);
    // Errors come in the order of the calls in callAll, so each index belongs to one hook. Only
    // part of the message is matched, but it includes the class name.
    EXPECT_NE(errors[0].find("LoneForwarder has not overwrite onContactBegin of function"), std::string::npos);
    EXPECT_NE(errors[1].find("LoneForwarder has not overwrite onContactPreSolve of function"), std::string::npos);
    EXPECT_NE(errors[2].find("LoneForwarder has not overwrite onContactPostSolve of function"), std::string::npos);
    EXPECT_NE(errors[3].find("LoneForwarder has not overwrite onContactSeparate of function"), std::string::npos);
}

} // namespace
