/*
 * Checks how nodes are ordered, found, entered, exited, removed, detached and referred to weakly,
 * with most of the weight on changes made while the tree is being walked. Journal nodes record
 * their life in a shared vector and can run a hook inside onEnter or onExit, which is how a test
 * changes the tree in mid-cascade. Removal has two steps that the tests keep apart: the exit
 * happens inside the call, while the memory is released at the end of a frame. Raw pointers to
 * removed nodes are therefore used only until the next runFrame, and NodeRef tells afterwards
 * whether a node is gone.
 */
#include "engine/core/Actions.h"
#include "engine/core/NodeCastCache.h"
#include "engine/core/NodeRef.h"
#include "engine/core/ScriptObject.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::NodeRef;
using testing_support::FrameHarness;

// Writes its enter, exit and destruction into a shared journal.
class JournalNode : public Node {
public:
    JournalNode(std::string label, std::vector<std::string>& journal) : Node(label), _journal(journal) {}
    // Runs before the Node base is destroyed along with the children it owns, so a parent's entry
    // precedes those of its children.
    ~JournalNode() override { _journal.push_back("destroy " + getName()); }
    void onEnter() override
    {
        // Written before the hook runs, so whatever the hook sets off is recorded after this
        // entry, as in "enter self", "exit self".
        _journal.push_back("enter " + getName());
        if (enterHook) {
            enterHook();
        }
    }
    void onExit() override
    {
        _journal.push_back("exit " + getName());
        if (exitHook) {
            exitHook();
        }
    }

    // Empty unless a test sets it, hence the check before the call: calling an empty std::function
    // throws. It can be set after construction, even once the node belongs to a parent.
    std::function<void()> enterHook;
    std::function<void()> exitHook;

private:
    std::vector<std::string>& _journal;
};

// Turns pointers into names in the order given, so that the expected order can be written as a
// plain list of strings.
std::vector<std::string> namesOf(const std::vector<Node*>& nodes)
{
    std::vector<std::string> names;
    for (const Node* node : nodes) {
        names.push_back(node->getName());
    }
    return names;
}

std::unique_ptr<Node> named(const std::string& name) { return std::make_unique<Node>(name); }

TEST(NodeTree, ChildrenAreOrderedByLocalZThenArrival)
{
    Node parent;
    parent.addChild(named("a"), 1);
    parent.addChild(named("b"), -1);
    auto* c = parent.addChild(named("c"), 0);
    parent.addChild(named("d"), 1);
    parent.addChild(named("e"), 0);
    // Grouped by z: b has -1, c and e have 0, a and d have 1. Within a group the earlier addChild
    // comes first.
    EXPECT_EQ(namesOf(parent.getChildren()), (std::vector<std::string>{"b", "c", "e", "a", "d"}));
    // Taking a new z counts as arriving now: c goes after the other z 1 children.
    c->setLocalZOrder(1);
    EXPECT_EQ(namesOf(parent.getChildren()), (std::vector<std::string>{"b", "e", "a", "d", "c"}));
}

TEST(NodeTree, FindsChildrenByNameTagAndPath)
{
    Node root;
    auto* panel = root.addChild(named("panel"), 0, 7);
    auto* ok = panel->addChild(named("ok"));
    panel->addChild(named("ok"), -1); // drawn first, so found first
    EXPECT_EQ(root.getChildByTag(7), panel);
    EXPECT_EQ(root.getChildByTag(8), nullptr);
    EXPECT_EQ(root.getChildByName("panel"), panel);
    EXPECT_EQ(root.getChildByName("ok"), nullptr); // children only, not deeper
    // Both children are called "ok"; the path must lead to the one with z -1, although it was
    // added second.
    EXPECT_NE(root.getChildByPath("panel/ok"), ok);
    EXPECT_EQ(root.getChildByPath("panel/ok")->getLocalZOrder(), -1);
    EXPECT_EQ(root.getChildByPath("panel/missing"), nullptr);
    // An empty path finds nothing; it does not stand for the node it is asked on.
    EXPECT_EQ(root.getChildByPath(""), nullptr);
}

TEST(NodeTree, EnterAndExitCascadeParentFirst)
{
    std::vector<std::string> journal; // outlives the harness, which destroys the nodes
    FrameHarness harness;
    engine::Scene* scene = harness.startScene();

    auto parent = std::make_unique<JournalNode>("parent", journal);
    // Added to a parent that is itself outside the running tree, so no enter is due until the
    // whole subtree is attached.
    parent->addChild(std::make_unique<JournalNode>("child", journal));
    EXPECT_TRUE(journal.empty()); // not in a running tree yet
    auto* added = scene->addChild(std::move(parent));
    EXPECT_EQ(journal, (std::vector<std::string>{"enter parent", "enter child"}));
    EXPECT_TRUE(added->isRunning());

    journal.clear();
    // The exit cascade runs inside this call. The node's memory stays valid until the frame ends,
    // so the checks below may still read it.
    added->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"exit parent", "exit child"}));
    EXPECT_FALSE(added->isRunning());
    EXPECT_EQ(added->getParent(), nullptr);

    journal.clear();
    harness.runFrame(); // the release pool empties at the end of the frame
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy parent", "destroy child"}));
}

TEST(NodeTree, SiblingRemovedDuringEnterCascadeNeverEnters)
{
    std::vector<std::string> journal; // outlives the harness, which destroys the nodes
    FrameHarness harness;
    engine::Scene* scene = harness.startScene();
    auto holder = std::make_unique<Node>("holder");
    // The children are attached before the holder is in the scene, so both wait for the single
    // cascade that adding the holder starts.
    auto* first = holder->addChild(std::make_unique<JournalNode>("first", journal));
    auto* second = holder->addChild(std::make_unique<JournalNode>("second", journal));
    // Runs while the cascade is going through the holder's children and takes away the one that
    // comes next.
    first->enterHook = [&] { second->removeFromParent(); };
    scene->addChild(std::move(holder));
    // "second" has no exit entry either: a node that did not enter is not told to exit.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter first"}));
    harness.runFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter first", "destroy second"}));
}

TEST(NodeTree, NodeRemovingItselfInItsOnEnterKeepsItsChildrenOut)
{
    std::vector<std::string> journal;
    FrameHarness harness;
    engine::Scene* scene = harness.startScene();
    auto node = std::make_unique<JournalNode>("self", journal);
    node->addChild(std::make_unique<JournalNode>("child", journal));
    // Taken before the unique_ptr is moved into addChild, because the hook must be set on the node
    // and call it from inside.
    JournalNode* raw = node.get();
    raw->enterHook = [raw] { raw->removeFromParent(); };
    scene->addChild(std::move(node));
    // The node's exit is recorded inside its own onEnter. The cascade then stops for this subtree,
    // so the child gets neither an enter nor an exit.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter self", "exit self"}));
    harness.runFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter self", "exit self", "destroy self", "destroy child"}));
}

TEST(NodeTree, ThrowingOnEnterIsLoggedAndTheChildrenStillEnter)
{
    std::vector<std::string> journal;
    FrameHarness harness;
    engine::Scene* scene = harness.startScene();
    auto node = std::make_unique<JournalNode>("thrower", journal);
    node->addChild(std::make_unique<JournalNode>("child", journal));
    // Thrown from inside onEnter after its entry is written. The error is caught around that one
    // node's callback, so it reaches neither the cascade nor the caller of addChild.
    node->enterHook = [] { throw std::runtime_error("enter broke"); };
    scene->addChild(std::move(node));
    EXPECT_EQ(journal, (std::vector<std::string>{"enter thrower", "enter child"}));
    EXPECT_TRUE(harness.log().contains("error in Node::onEnter: enter broke"));
}

TEST(NodeTree, NodeRemovedInsideItsOwnTimerStopsAtOnceAndGoesAtFrameEnd)
{
    std::vector<std::string> journal; // outlives the harness, which destroys the nodes
    FrameHarness harness;
    engine::Scene* scene = harness.startScene();
    auto* node = scene->addChild(std::make_unique<JournalNode>("doomed", journal));
    auto* child = node->addChild(named("child"));
    int laterFired = 0;
    int childFired = 0;
    node->schedule(
        [&](double) {
            node->removeFromParent();
            // Still valid memory inside the callback, but out of the tree.
            EXPECT_EQ(node->getParent(), nullptr);
        },
        0.0, "remove");
    node->schedule([&](double) { ++laterFired; }, 0.0, "later"); // same tick, after the removal
    // The child's timer is due in the same tick; removing the parent must silence the whole
    // subtree, not just the node named in the call.
    child->schedule([&](double) { ++childFired; }, 0.0, "child");
    // A one-second move is still unfinished when the removal comes, so the running action count
    // below shows whether it was dropped.
    node->runAction(engine::MoveBy::create(1.0, {10, 0}));
    // Weak handles do not keep the nodes alive. They turn false when the nodes are destroyed,
    // which must have happened by the end of this very frame.
    NodeRef<Node> ref(node);
    NodeRef<Node> childRef(child);

    harness.runFrame();
    EXPECT_EQ(laterFired, 0);
    EXPECT_EQ(childFired, 0);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(harness.scheduler().scheduledCount(), 0U);
    EXPECT_EQ(harness.director().getActionManager().getNumberOfRunningActions(), 0U);
    // Only one node is in the journal: its child is a plain Node, which records nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter doomed", "exit doomed", "destroy doomed"}));
    harness.runFrames(3);
    EXPECT_EQ(laterFired, 0);
}

TEST(NodeTree, FreeNodeDestroyedInsideItsOwnCallback)
{
    FrameHarness harness;
    harness.startScene();
    auto owned = std::make_unique<Node>("free");
    // Not in a tree, so its schedules wait; put it in the running scene's world by resuming.
    owned->schedule([&](double) { owned.reset(); }, 0.0, "self");
    // Due in the same tick as "self" and scheduled after it, so it would be the first to touch the
    // destroyed node.
    owned->schedule([&](double) { ADD_FAILURE() << "a destroyed node's timer fired"; }, 0.0, "after");
    harness.scheduler().resumeTarget(owned.get());
    harness.runFrames(2);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(harness.scheduler().scheduledCount(), 0U);
}

TEST(NodeTree, RemovingEveryChildFromInsideAChildsExit)
{
    std::vector<std::string> journal; // outlives the harness, which destroys the nodes
    FrameHarness harness;
    engine::Scene* scene = harness.startScene();
    auto* parent = scene->addChild(named("parent"));
    auto* a = parent->addChild(std::make_unique<JournalNode>("a", journal));
    parent->addChild(std::make_unique<JournalNode>("b", journal));
    // Calls removeAllChildren again while the outer call is still at work on the same list of
    // children.
    a->exitHook = [&] { parent->removeAllChildren(); };
    // Drops the enter entries written when the children were added to the running scene.
    journal.clear();
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0U);
    harness.runFrame();
    // Each child exits once and is destroyed once, although two calls overlapped on them.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit a", "exit b", "destroy a", "destroy b"}));
}

TEST(NodeRef, AnswersNullAfterDestructionAndNeverFindsTheSlotsNextNode)
{
    auto first = std::make_unique<Node>("first");
    NodeRef<Node> ref(first.get());
    EXPECT_EQ(ref.get(), first.get());
    // Owned by the test alone, so it is destroyed here and not at the end of a frame.
    first.reset();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.expired());
    // The freed slot is taken by the next node; the old handle must not see it.
    auto second = std::make_unique<Node>("second");
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(NodeRef<Node>(second.get()).get(), second.get());
    // A handle made from nothing is false from the start.
    EXPECT_FALSE(NodeRef<Node>());
}

TEST(NodeRef, KeepsItsTypeAndConvertsToBase)
{
    std::vector<std::string> journal;
    // Lives on the stack and writes to the journal when destroyed, so the journal has to be
    // declared before it.
    JournalNode node("typed", journal);
    NodeRef<JournalNode> typed(&node);
    // The copy to the base type must still refer to the same node; only the static type changes.
    NodeRef<Node> base = typed;
    EXPECT_EQ(typed->getName(), "typed");
    EXPECT_EQ(base.get(), &node);
}

TEST(NodeTree, MoveToParentKeepsSchedulesAndRefusesCycles)
{
    FrameHarness harness;
    engine::Scene* scene = harness.startScene();
    auto* left = scene->addChild(named("left"));
    auto* right = scene->addChild(named("right"));
    auto* node = left->addChild(named("node"));
    int fired = 0;
    node->schedule([&](double) { ++fired; }, 0.0, "tick");
    // Opened after the set-up, so the count below covers just the two refused moves.
    engine::LogCapture capture;
    // Would make left a descendant of itself and cut both off from the scene. It is refused with
    // false and one logged error, and the tree stays as it was.
    EXPECT_FALSE(left->moveToParent(node)); // into its own child
    EXPECT_FALSE(node->moveToParent(nullptr));
    EXPECT_EQ(capture.errors().size(), 2U);
    ASSERT_TRUE(node->moveToParent(right, 3));
    EXPECT_EQ(node->getLocalZOrder(), 3);
    EXPECT_TRUE(node->isRunning());
    harness.runFrame();
    // One frame, one call: the schedule survived the move and was neither lost nor doubled.
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(NodeRef<Node>(node));
}

TEST(NodeTree, DetachedForReuseLeavesAsIfRemovedAndComesBackAsANewNode)
{
    std::vector<std::string> journal; // outlives the harness, which destroys the nodes
    FrameHarness harness;
    engine::Scene* scene = harness.startScene();
    auto* left = scene->addChild(named("left"));
    auto* right = scene->addChild(named("right"));
    auto* node = left->addChild(std::make_unique<JournalNode>("kept", journal));
    auto* child = node->addChild(std::make_unique<JournalNode>("child", journal));
    int fired = 0;
    child->schedule([&](double) { ++fired; }, 0.0, "tick");
    // Detached from inside its own action, as a finished number is; the other one stops.
    std::unique_ptr<Node> detached;
    // Actions run before timers in a frame, so the node is gone from the tree before the child's
    // "tick" would fire. The detached node is handed to the test, which owns it from then on.
    node->runAction(engine::CallFunc::create([&] { detached = node->detachFromParent(); }));
    node->runAction(engine::MoveBy::create(1.0, {10, 0}));
    const NodeRef<Node> ref(node);
    const NodeRef<Node> childRef(child);
    journal.clear();
    harness.runFrame();

    ASSERT_EQ(detached.get(), node);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(left->getChildrenCount(), 0U);
    EXPECT_FALSE(node->isRunning());
    EXPECT_FALSE(ref) << "old weak handles see it gone";
    EXPECT_FALSE(childRef);
    // Detaching makes the handles taken earlier expire, although the objects live on. A handle
    // made afterwards from the same pointer works, so old holders treat the node as gone and new
    // ones do not.
    EXPECT_EQ(NodeRef<Node>(child).get(), child) << "new ones find it";
    EXPECT_EQ(harness.scheduler().scheduledCount(), 0U);
    EXPECT_EQ(harness.director().getActionManager().getNumberOfRunningActions(), 0U);
    EXPECT_EQ(harness.director().pendingReleaseCount(), 0U) << "alive, not on its way out";
    EXPECT_EQ(journal, (std::vector<std::string>{"exit kept", "exit child"}));
    // The second action was stopped before it moved the node at all.
    EXPECT_EQ(node->getPosition(), (engine::Vec2{0, 0}));

    // Added again it runs like a new node: nothing left paused or scheduled from before.
    EXPECT_EQ(right->addChild(std::move(detached)), node);
    // Lasts exactly two frames, so the child reaches its end position only if it runs in both of
    // them. A pause left over from the detachment would hold it at the start.
    child->runAction(engine::MoveBy::create(2 * FrameHarness::kFrameTime, {10, 0}));
    harness.runFrames(2);
    EXPECT_EQ(child->getPosition(), (engine::Vec2{10, 0}));
    // The "tick" scheduled before the detachment is not brought back by adding the node again.
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit kept", "exit child", "enter kept", "enter child"}));

    // Nothing to detach from; a removed node is not handed out again.
    Node loose;
    // A node without a parent gives back null.
    EXPECT_EQ(loose.detachFromParent(), nullptr);
    right->removeChild(node);
    // Its parent was removed just above and waits for release. The child is refused and stays
    // where it is, which is why the count below is still 1 and both are destroyed together later.
    EXPECT_EQ(child->detachFromParent(), nullptr);
    EXPECT_EQ(node->getChildrenCount(), 1U);
}

TEST(NodeTree, AddChildRefusesAMissingChild)
{
    engine::LogCapture capture;
    Node parent;
    EXPECT_EQ(parent.addChild(std::unique_ptr<Node>()), nullptr);
    EXPECT_TRUE(capture.contains("Node addChild: no child"));
}

class ViewModel : public engine::ScriptObject {
public:
    int id = 42;
};

TEST(NodeTree, BindsAScriptObjectWithoutOwningIt)
{
    // The node keeps just the pointer, so the model is declared first and outlives the node.
    ViewModel model;
    Node node;
    // With nothing bound the typed lookup gives null, so callers can test the result.
    EXPECT_EQ(node.getScriptObjectAs<ViewModel>(), nullptr);
    node.setScriptObject(&model);
    ASSERT_NE(node.getScriptObjectAs<ViewModel>(), nullptr);
    EXPECT_EQ(node.getScriptObjectAs<ViewModel>()->id, 42);
}

TEST(NodeTree, OpacityAndColourCascadeToDisplayedValues)
{
    Node root;
    auto* parent = root.addChild(Node::create());
    auto* child = parent->addChild(Node::create());
    parent->setOpacity(128);
    child->setOpacity(128);
    // 128 * 128 / 255 is 64.25, shown as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeOpacityEnabled(false);
    // With the parent's cascade off the child shows its own opacity, at once and without a frame
    // in between.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setColor({255, 0, 0});
    child->setColor({255, 255, 0});
    // Colours multiply per channel: red 255 * 255 / 255 = 255, green 255 * 0 / 255 = 0, blue stays
    // 0.
    EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{255, 0, 0}));
}

// A kept cast answers for the node it was made for only: a node made later in the same slot
// (the first one destroyed) is cast again.
TEST(NodeTree, CastCacheFollowsTheNodeInTheSlot)
{
    struct Marked : Node {
        int mark = 7;
    };
    engine::NodeCastCache<Marked> casts;
    EXPECT_EQ(casts.of(nullptr), nullptr);
    auto marked = std::make_unique<Marked>();
    EXPECT_EQ(casts.of(marked.get()), marked.get());
    // Asked a second time on purpose of the cache: the answer must be the same whether it is cast
    // or kept.
    EXPECT_EQ(casts.of(marked.get()), marked.get());
    const engine::NodeHandle first = marked->handle();
    marked.reset();
    bool reused = false;
    // Holds on to every plain node, so their slots stay taken and each new node has to use another
    // one. That way the loop reaches the freed slot if it comes back within 64 nodes.
    std::vector<std::unique_ptr<Node>> plain;
    for (int i = 0; i < 64 && !reused; ++i) {
        plain.push_back(std::make_unique<Node>());
        reused = plain.back()->handle().slot == first.slot;
        // Checked for every plain node. In the round that gets the old slot, an answer kept by
        // slot alone would return the destroyed Marked.
        EXPECT_EQ(casts.of(plain.back().get()), nullptr);
    }
    EXPECT_TRUE(reused);
    // The plain nodes are still alive, so this one sits in a slot of its own, where an earlier
    // null must not be returned for it.
    auto again = std::make_unique<Marked>();
    EXPECT_EQ(casts.of(again.get()), again.get());
    EXPECT_EQ(casts.of(again.get())->mark, 7);
}

} // namespace
