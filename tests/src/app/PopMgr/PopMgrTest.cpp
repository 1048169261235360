/*
 * Drives a PopMgr against a test scene and checks the order in its stack, the nodes in the scene
 * and the calls the pop-ups receive. TestPop writes those calls to a shared journal that outlives
 * the instances, so a test can still read them after a pop-up is destroyed. The stack lists the
 * bottom first and the top last; the top is the visible one, and z orders follow the position. The
 * fixture registers three ids and clears the log before a test body starts.
 */
#include "app/PopMgr/PopMgr.h"

#include "app/Define/DEFINE.h"
#include "app/PopMgr/PopDefine.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What every pop-up of a test was asked, in order, across instances.
std::vector<std::string>& journal()
{
    // Built on first use and alive until the program ends, so lines from one test would reach the
    // next; the fixture clears it for that reason.
    static std::vector<std::string> lines;
    return lines;
}

class TestPop : public engine::Node, public IScript, public IPop {
    KIND_CLASS(TestPop)
    USE_SCRIPT_LOOKUP()
public:
    // The line holds the data but no id, so tests tell new pop-ups apart by the value they were
    // opened with.
    explicit TestPop(const EventValue& data) : firstData(data) { journal().push_back("create " + describe(data)); }

    void reloadData(const EventValue& data) override
    {
        lastReload = data;
        journal().push_back("reload " + getPopName() + " " + describe(data));
    }
    void preExit() override { journal().push_back("preExit " + getPopName()); }
    void exit() override { journal().push_back("exit " + getPopName()); }
    void setMyGlobalZOrder(int z) override { globalZ = z; }

    // Turns event data into text the journal can compare: nil, numbers and strings directly, a
    // list element by element, so 101 and "start" packed together read [101;start;]. Other types
    // give a question mark.
    static std::string describe(const EventValue& data)
    {
        if (data.isNil()) {
            return "nil";
        }
        if (data.is<std::int64_t>()) {
            return std::to_string(data.get<std::int64_t>());
        }
        if (data.is<std::string>()) {
            return data.get<std::string>();
        }
        if (data.is<std::vector<EventValue>>()) {
            std::string text = "[";
            for (const EventValue& value : data.get<std::vector<EventValue>>()) {
                text += describe(value) + ";";
            }
            return text + "]";
        }
        return "?";
    }

    EventValue firstData;
    EventValue lastReload;
    int globalZ = 0;
};

// Behaves like TestPop but has a kind of its own, which lets the duplicate registration test see
// which class an id creates.
class OtherPop : public TestPop {
    KIND_CLASS(OtherPop)
public:
    using TestPop::TestPop;
};

KIND_DEFINE_NODE(TestPop, "Node", IScript, IPop)
KIND_DEFINE_NODE(OtherPop, "Node", TestPop)

class PopMgrTest : public ::testing::Test {
protected:
    // The manager gets a function and not a scene, so a push can ask for the scene running at that
    // moment; the test that starts a second scene depends on this.
    PopMgrTest() : popMgr([this] { return harness.director().getRunningScene(); })
    {
        journal().clear();
        harness.startScene();
        popMgr.registerCustomPopLayer<TestPop>(PopDefine::PLAZA_MALL);
        popMgr.registerCustomPopLayer<TestPop>(PopDefine::PLAZA_SIGN);
        popMgr.registerCustomPopLayer<TestPop>(PopDefine::PLAZA_TIP_MSG);
        // Drops what start-up and registration logged, as several tests compare the complete list
        // of errors.
        harness.log().clear();
    }

    // A cast across to a sibling base: a pop-up is reached here as an IPop, so finding its Node
    // part needs the run-time check, which gives null if there is none.
    static engine::Node* node(IPop* pop) { return dynamic_cast<engine::Node*>(pop); }
    std::vector<std::string> stack() const { return popMgr.getCustomStack(); }

    testing_support::FrameHarness harness;
    PopMgr popMgr;
};

TEST_F(PopMgrTest, PushOpensThePopUpOnTopOfTheCurrentScene)
{
    IPop* mall = popMgr.pushFrontCustomPop(PopDefine::PLAZA_MALL, 5);
    ASSERT_NE(mall, nullptr);
    EXPECT_EQ(mall->getPopName(), PopDefine::PLAZA_MALL);
    EXPECT_EQ(node(mall)->getParent(), harness.director().getRunningScene());
    EXPECT_EQ(node(mall)->getPosition(), engine::Vec2(640.0F, 360.0F));
    // Custom pop-ups are numbered from 101 by stack position, so the second one below gets 102.
    EXPECT_EQ(node(mall)->getLocalZOrder(), 101);
    EXPECT_TRUE(node(mall)->isVisible());
    EXPECT_EQ(static_cast<TestPop*>(mall)->globalZ, DEFINE::renderOder::UIPOP);
    EXPECT_EQ(journal(), std::vector<std::string>{"create 5"});

    IPop* sign = popMgr.pushFrontCustomPop(PopDefine::PLAZA_SIGN);
    EXPECT_EQ(stack(), (std::vector<std::string>{"PopDefine_PLAZA_MALL", "PopDefine_PLAZA_SIGN"}));
    EXPECT_FALSE(node(mall)->isVisible());
    EXPECT_TRUE(node(sign)->isVisible());
    EXPECT_EQ(node(sign)->getLocalZOrder(), 102);
    EXPECT_TRUE(harness.log().errors().empty());
}

TEST_F(PopMgrTest, PushingALiveIdAgainRaisesAndReloadsTheSameInstance)
{
    IPop* mall = popMgr.pushFrontCustomPop(PopDefine::PLAZA_MALL, 1);
    IPop* sign = popMgr.pushFrontCustomPop(PopDefine::PLAZA_SIGN);

    // Sign is on top at this point. Pushing the mall id again swaps the two, so mall goes from 101
    // to 102 and sign from 102 to 101.
    IPop* again = popMgr.pushFrontCustomPop(PopDefine::PLAZA_MALL, 7);

    EXPECT_EQ(again, mall);
    EXPECT_EQ(popMgr.liveCount(), 2u);
    EXPECT_EQ(stack(), (std::vector<std::string>{"PopDefine_PLAZA_SIGN", "PopDefine_PLAZA_MALL"}));
    EXPECT_TRUE(node(mall)->isVisible());
    EXPECT_FALSE(node(sign)->isVisible());
    EXPECT_EQ(node(sign)->getLocalZOrder(), 101);
    EXPECT_EQ(node(mall)->getLocalZOrder(), 102);
    EXPECT_EQ(journal().back(), "reload PopDefine_PLAZA_MALL 7");
    EXPECT_EQ(harness.director().getRunningScene()->getChildrenCount(), 2u);
}

TEST_F(PopMgrTest, PushingBackPutsThePopUpUnderTheOthers)
{
    IPop* mall = popMgr.pushFrontCustomPop(PopDefine::PLAZA_MALL);
    popMgr.pushBackCustomPop(PopDefine::PLAZA_SIGN, 4);
    IPop* sign = popMgr.getCustomPop(PopDefine::PLAZA_SIGN);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(stack(), (std::vector<std::string>{"PopDefine_PLAZA_SIGN", "PopDefine_PLAZA_MALL"}));
    // The newcomer takes 101 and moves the older pop-up up to 102, which also stays the visible
    // one.
    EXPECT_EQ(node(sign)->getLocalZOrder(), 101);
    EXPECT_EQ(node(mall)->getLocalZOrder(), 102);
    EXPECT_TRUE(node(mall)->isVisible());
    EXPECT_FALSE(node(sign)->isVisible());

    // A live id pushed to the back is reloaded and moves under the others.
    popMgr.pushFrontCustomPop(PopDefine::PLAZA_SIGN);
    popMgr.pushBackCustomPop(PopDefine::PLAZA_SIGN, 5);
    EXPECT_EQ(stack(), (std::vector<std::string>{"PopDefine_PLAZA_SIGN", "PopDefine_PLAZA_MALL"}));
    EXPECT_EQ(journal().back(), "reload PopDefine_PLAZA_SIGN 5");
    EXPECT_TRUE(node(mall)->isVisible());
    EXPECT_FALSE(node(sign)->isVisible());
}

TEST_F(PopMgrTest, DataValuesArePackedByCount)
{
    // No value gives nil, one value is passed as it is, and two are packed into a list. The last
    // call finds sign still open, so its list arrives as a reload.
    popMgr.pushFrontCustomPopTarget(PopDefine::PLAZA_MALL);
    popMgr.pushFrontCustomPopTarget(PopDefine::PLAZA_SIGN, 3);
    popMgr.pushFrontCustomPopTarget(PopDefine::PLAZA_TIP_MSG, 101, std::string("start"));
    popMgr.pushFrontCustomPopTarget(PopDefine::PLAZA_SIGN, 4, 5);
    EXPECT_EQ(journal(), (std::vector<std::string>{"create nil", "create 3", "create [101;start;]",
                                                   "reload PopDefine_PLAZA_SIGN [4;5;]"}));
}

TEST_F(PopMgrTest, PoppingFollowsTheStackRules)
{
    struct Case {
        const char* name;
        std::vector<std::string_view> pushes;
        std::string_view popped;
        std::vector<std::string> stackAfter;
        std::string visibleAfter;
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases = {
        {"top", {PopDefine::PLAZA_MALL, PopDefine::PLAZA_SIGN}, PopDefine::PLAZA_SIGN,
         {"PopDefine_PLAZA_MALL"}, "PopDefine_PLAZA_MALL", {}},
        {"not top", {PopDefine::PLAZA_MALL, PopDefine::PLAZA_SIGN}, PopDefine::PLAZA_MALL,
         {"PopDefine_PLAZA_SIGN"}, "PopDefine_PLAZA_SIGN",
         {"function PopMgr:_popLayer  ID[PopDefine_PLAZA_MALL] is not first pop "}},
        {"middle", {PopDefine::PLAZA_MALL, PopDefine::PLAZA_SIGN, PopDefine::PLAZA_TIP_MSG}, PopDefine::PLAZA_SIGN,
         {"PopDefine_PLAZA_MALL", "PopDefine_PLAZA_TIP_MSG"}, "PopDefine_PLAZA_TIP_MSG",
         {"function PopMgr:_popLayer  ID[PopDefine_PLAZA_SIGN] is not first pop "}},
        {"only", {PopDefine::PLAZA_MALL}, PopDefine::PLAZA_MALL, {}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopMgr mgr([this] { return harness.director().getRunningScene(); });
        for (std::string_view id : {PopDefine::PLAZA_MALL, PopDefine::PLAZA_SIGN, PopDefine::PLAZA_TIP_MSG}) {
            mgr.registerCustomPopLayer<TestPop>(id);
        }
        for (std::string_view id : c.pushes) {
            mgr.pushFrontCustomPop(id);
        }
        auto* popped = dynamic_cast<TestPop*>(mgr.getCustomPop(c.popped));
        ASSERT_NE(popped, nullptr);
        // The pop-up is destroyed by the pop, so the raw pointer cannot be asked afterwards; the
        // reference turns false once the node is gone.
        engine::NodeRef<engine::Node> poppedRef(popped);
        journal().clear();
        harness.log().clear();

        mgr.popCustomPop(popped);

        EXPECT_EQ(mgr.getCustomStack(), c.stackAfter);
        // Popping below the top is reported as an error and still carried out, as the stack,
        // journal and reference checks show.
        EXPECT_EQ(harness.log().errors(), c.errors);
        EXPECT_EQ(journal(), std::vector<std::string>{"exit " + std::string(c.popped)});
        EXPECT_FALSE(poppedRef) << "removed from the scene";
        for (const std::string& id : c.stackAfter) {
            EXPECT_EQ(node(mgr.getCustomPop(id))->isVisible(), id == c.visibleAfter) << id;
        }
        // Closes what the case left open, so the next case does not start with its nodes in the
        // shared scene.
        mgr.exit();
    }
}

TEST_F(PopMgrTest, UnregisteredIdsAndRegistrationsAreReported)
{
    EXPECT_EQ(popMgr.pushFrontCustomPop(PopDefine::PLAZA_EMAIL), nullptr);
    popMgr.registerCustomPopLayer<OtherPop>(PopDefine::PLAZA_MALL); // keeps the first class
    popMgr.unregisterCustomPopLayer(PopDefine::PLAZA_TASK);
    // Null is ignored without a message: the list below has three errors for four calls.
    popMgr.popCustomPop(nullptr);
    EXPECT_EQ(harness.log().errors(),
              (std::vector<std::string>{"function PopMgr:_pushLayer not has script ID[PopDefine_PLAZA_EMAIL]",
                                        "function PopMgr:registerCustomPopLayer already has ID[PopDefine_PLAZA_MALL]",
                                        "function PopMgr:unregisterCustomPopLayer not has ID[PopDefine_PLAZA_TASK]"}));
    EXPECT_TRUE(stack().empty());
    IPop* mall = popMgr.pushFrontCustomPop(PopDefine::PLAZA_MALL);
    EXPECT_FALSE(isKindOf(dynamic_cast<TestPop*>(mall), "OtherPop"));
}

TEST_F(PopMgrTest, PrePopAllForgetsThePopUpsButKeepsTheRegistrations)
{
    IPop* mall = popMgr.pushFrontCustomPop(PopDefine::PLAZA_MALL);
    popMgr.pushFrontCustomPop(PopDefine::PLAZA_SIGN);
    journal().clear();

    // Forgets without closing: preExit runs from the bottom of the stack up, exit does not run,
    // and the nodes stay where they are.
    popMgr.prePopAllLayer();

    EXPECT_EQ(journal(), (std::vector<std::string>{"preExit PopDefine_PLAZA_MALL", "preExit PopDefine_PLAZA_SIGN"}));
    EXPECT_TRUE(stack().empty());
    // They stay in the scene, which takes them along when it goes.
    EXPECT_EQ(node(mall)->getParent(), harness.director().getRunningScene());
    IPop* fresh = popMgr.pushFrontCustomPop(PopDefine::PLAZA_MALL);
    // The old mall node is still alive in the scene, so a different address proves that a new
    // instance was made.
    EXPECT_NE(fresh, mall);
    EXPECT_EQ(journal().back(), "create nil");
}

TEST_F(PopMgrTest, ExitClosesEverythingAndForgetsTheRegistrations)
{
    IPop* mall = popMgr.pushFrontCustomPop(PopDefine::PLAZA_MALL);
    engine::NodeRef<engine::Node> mallRef(node(mall));
    journal().clear();

    // Unlike prePopAllLayer this removes the nodes and drops the registrations, so the later push
    // finds no class for the id and returns null.
    popMgr.exit();

    EXPECT_EQ(journal(), std::vector<std::string>{"exit PopDefine_PLAZA_MALL"});
    EXPECT_FALSE(mallRef);
    EXPECT_EQ(popMgr.getState(), GAME_STATE::exit);
    EXPECT_EQ(popMgr.pushFrontCustomPop(PopDefine::PLAZA_MALL), nullptr);
    EXPECT_TRUE(harness.log().contains("function PopMgr:_pushLayer not has script ID[PopDefine_PLAZA_MALL]"));
}

TEST_F(PopMgrTest, APopUpThatWentWithItsSceneIsNeverHandedDataAgain)
{
    popMgr.pushFrontCustomPop(PopDefine::PLAZA_MALL, 1);
    popMgr.pushFrontCustomPop(PopDefine::PLAZA_SIGN, 2);
    harness.startScene("Next"); // the old scene and its pop-ups are gone
    journal().clear();

    // The stack still names both ids though their nodes are gone. Pushing mall must create it anew
    // instead of reloading the dead one, and sign, found without a node, leaves the stack.
    IPop* mall = popMgr.pushFrontCustomPop(PopDefine::PLAZA_MALL, 3);

    ASSERT_NE(mall, nullptr);
    EXPECT_EQ(journal(), std::vector<std::string>{"create 3"});
    EXPECT_EQ(node(mall)->getParent(), harness.director().getRunningScene());
    EXPECT_EQ(stack(), std::vector<std::string>{"PopDefine_PLAZA_MALL"});
    EXPECT_TRUE(harness.log().contains("PopMgr:_pushLayer ID [PopDefine_PLAZA_MALL] lost its node, opening it again"));
    EXPECT_TRUE(harness.log().contains("PopMgr:_pushLayer err ID [PopDefine_PLAZA_SIGN]"));
    EXPECT_TRUE(node(mall)->isVisible());
    popMgr.prePopAllLayer();
    EXPECT_EQ(journal().back(), "preExit PopDefine_PLAZA_MALL");
}

TEST_F(PopMgrTest, AStaleInstanceHandedBackLeavesItsSuccessorOpen)
{
    IPop* first = popMgr.pushFrontCustomPop(PopDefine::PLAZA_MALL);
    popMgr.prePopAllLayer();
    IPop* second = popMgr.pushFrontCustomPop(PopDefine::PLAZA_MALL);
    journal().clear();

    // first is still in the scene, so the pointer is valid, but its id now belongs to second. The
    // manager has to go by the instance: first gets its exit, and second stays open and visible.
    popMgr.popCustomPop(dynamic_cast<TestPop*>(first));

    EXPECT_EQ(popMgr.getCustomPop(PopDefine::PLAZA_MALL), second);
    EXPECT_EQ(journal(), std::vector<std::string>{"exit PopDefine_PLAZA_MALL"});
    EXPECT_TRUE(node(second)->isVisible());
}

TEST_F(PopMgrTest, NormalStackOpensAnInstancePerPush)
{
    popMgr.registerNormalPopLayer<TestPop>("normal");
    // The normal stack has its own numbering from 201, and the same id gives a new instance per
    // push where the custom stack would reload the live one.
    IPop* a = popMgr.pushFrontNormalPop("normal", 1);
    IPop* b = popMgr.pushFrontNormalPop("normal", 2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(node(a)->getLocalZOrder(), 201);
    EXPECT_EQ(node(b)->getLocalZOrder(), 202);
    EXPECT_FALSE(node(a)->isVisible());

    popMgr.popNormalPop(dynamic_cast<TestPop*>(b));
    EXPECT_TRUE(node(a)->isVisible());
    EXPECT_EQ(popMgr.pushFrontTip("none"), nullptr);
    EXPECT_TRUE(harness.log().contains("function PopMgr:_addLayer not has script ID[none] flag[2]"));
}

} // namespace
