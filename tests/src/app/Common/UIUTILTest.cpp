/*
 * Covers the node helpers of UIUTIL, the message dialog opened through PopMgr, and the type
 * information of MaskTouchLayer. The lookup tests share a small node tree and a log capture,
 * because a miss returns null and is logged only at debug level 3. The dialog test needs a running
 * scene, since PopMgr asks for the one to work on through a function.
 */
#include "app/Common/UIUTIL.h"

#include "app/PopMgr/PopDefine.h"
#include "app/PopMgr/PopMgr.h"
#include "app/UI/MaskTouchLayer.h"
#include "config/StartupConfig.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds root, bottomBg and actorBT below it. The raw pointers are not owners; they are valid as
// long as the nodes stay in the tree that root owns.
class UIUTILFind : public ::testing::Test {
public:
    UIUTILFind()
    {
        root = engine::Node::create();
        bottom = root->addChild(engine::Node::create(), 0, std::string("bottomBg"));
        actor = bottom->addChild(engine::Node::create(), 0, std::string("actorBT"));
        root->addChild(engine::Node::create(), 0, std::string("actorBT")); // same name, other level
    }

    engine::LogCapture log;
    std::unique_ptr<engine::Node> root;
    engine::Node* bottom = nullptr;
    engine::Node* actor = nullptr;
};

TEST_F(UIUTILFind, PathsOfNames)
{
    struct Case {
        const char* path;
        engine::Node* UIUTILFind::*expected;
    };
    // A null member pointer marks the cases that should find nothing, so the table can name its
    // expected node before any fixture object exists.
    engine::Node* UIUTILFind::*none = nullptr;
    // Slash and dot separate names alike, and a name is looked up only after a separator. So
    // "panel/bottomBg" skips "panel" and finds bottomBg, while plain "bottomBg" finds nothing.
    const std::vector<Case> cases = {
        {"/bottomBg/actorBT", &UIUTILFind::actor},
        {"/bottomBg.actorBT", &UIUTILFind::actor},
        {".bottomBg/actorBT", &UIUTILFind::actor},
        {"/bottomBg", &UIUTILFind::bottom},
        {"panel/bottomBg", &UIUTILFind::bottom}, // a first name without a separator is not looked up
        {"", none},
        {"/", none},
        {"bottomBg", none},
        {"/missing", none},
        {"/bottomBg/missing", none},
    };
    for (const Case& c : cases) {
        // Applying a null member pointer to an object is undefined, so it is tested first.
        engine::Node* expected = c.expected == nullptr ? nullptr : this->*c.expected;
        EXPECT_EQ(UIUTIL::find(root.get(), c.path), expected) << '"' << c.path << '"';
    }
    EXPECT_TRUE(log.errors().empty()) << "misses are reported only at debug level 3";
}

TEST_F(UIUTILFind, MissesAreReportedAtDebugLevelThree)
{
    StartupConfig config;
    config.DEBUG = 3;
    ScopedStartupConfig scoped(config);
    EXPECT_EQ(UIUTIL::find(root.get(), "/bottomBg/none"), nullptr);
    EXPECT_EQ(log.errors(), std::vector<std::string>{"not find node named /bottomBg/none"});
}

TEST_F(UIUTILFind, ARootThatIsGoneFindsNothing)
{
    engine::NodeRef<engine::Node> ref(bottom);
    // Removing the node ends its life in the tree, and the reference notices it. The raw pointer
    // bottom must not be used after this line.
    root->removeChild(bottom);
    EXPECT_EQ(UIUTIL::find(ref, "/actorBT"), nullptr);
    EXPECT_EQ(UIUTIL::find(engine::NodeRef<engine::Node>(), "/actorBT"), nullptr);
    EXPECT_EQ(UIUTIL::find<MaskTouchLayer>(root.get(), "/bottomBg"), nullptr); // the cast to a type it is not
}

TEST(UIUTIL, GlobalOrderReachesTheSubtreeAsItIsNow)
{
    auto root = engine::Node::create();
    engine::Node* child = root->addChild(engine::Node::create());
    engine::Node* grandChild = child->addChild(engine::Node::create());
    // The order is written into the nodes present at this moment. It is not inherited, so the
    // child added next keeps 0 and needs a call of its own.
    UIUTIL::setGlobalZOrder(root.get(), 1200.0F);
    engine::Node* later = child->addChild(engine::Node::create());
    EXPECT_EQ(root->getGlobalZOrder(), 1200.0F);
    EXPECT_EQ(grandChild->getGlobalZOrder(), 1200.0F);
    EXPECT_EQ(later->getGlobalZOrder(), 0.0F);
    EXPECT_EQ(UIUTIL::convertBoundingBoxName("body"), "body_boundingBox");
    EXPECT_FALSE(UIUTIL::checkHasAni(nullptr, "run"));
}

// The lobby's message dialog takes its record when it is made; a reload does nothing.
class TipsDialog : public engine::Node, public IScript, public IPop {
    KIND_CLASS(TipsDialog)
    USE_SCRIPT_LOOKUP()
public:
    // The record is copied out of the event value here, once, which is what lets the test tell the
    // first request from the second.
    explicit TipsDialog(const EventValue& data) : record(data.get<MsgTipsData>()) {}
    MsgTipsData record;
};
KIND_DEFINE_NODE(TipsDialog, "Node", IScript, IPop)

TEST(UIUTIL, MessageTipsWhileTheDialogIsOpenKeepTheFirstRecord)
{
    testing_support::FrameHarness harness;
    harness.startScene();
    PopMgr lobby([&] { return harness.director().getRunningScene(); });
    lobby.registerCustomPopLayer<TipsDialog>(PopDefine::PLAZA_TIP_MSG);
    int sure = 0;
    UIUTIL::addMsgTips(lobby, MsgTipsData{"敬请期待", 1, [&] { ++sure; }, nullptr});
    // The dialog for this id is still open, so no second one is made and this record is not taken
    // over: text and type stay those of the first call.
    UIUTIL::addMsgTips(lobby, MsgTipsData{"second", 0, nullptr, nullptr});

    auto* dialog = dynamic_cast<TipsDialog*>(lobby.getCustomPop(PopDefine::PLAZA_TIP_MSG));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(lobby.liveCount(), 1u);
    EXPECT_EQ(dialog->record.info, "敬请期待");
    EXPECT_EQ(dialog->record.type, 1);
    // Calling the stored function shows that it came through the trip into the dialog's record
    // intact.
    dialog->record.sureCb();
    EXPECT_EQ(sure, 1);
}

TEST(MaskTouchLayer, IsANodeWithAScriptBase)
{
    MaskTouchLayer layer;
    // The kind is looked up by its name as text, so this checks the registered base list and not
    // just the C++ inheritance.
    EXPECT_TRUE(isKindOf(&layer, "IScript"));
    EXPECT_EQ(layer.getName(), "MaskTouchLayer");
    EXPECT_FALSE(layer.getPosition().has_value()); // IScript's: it has no bound node
}

} // namespace
