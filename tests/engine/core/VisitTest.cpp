/*
 * Checks which nodes a draw pass reaches, in what order, and with what opacity and transform. Most
 * tests build a tree by hand and give it to a backend that writes down each item. The last one
 * goes through the director and its running scene, with a node that notes where it was when drawn.
 */
#include "engine/core/Node.h"
#include "engine/core/RenderBackend.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using testing_support::FrameHarness;

// Notes the name of every node it is asked to draw, with the displayed opacity.
class RecordingBackend : public RenderBackend {
public:
    void drawItem(const DrawItem& item) override
    {
        names.push_back(item.node->getName());
        opacities.push_back(item.opacity);
        // The base class still gets the item, so recording adds to the normal drawing and does not
        // replace it.
        RenderBackend::drawItem(item);
    }
    std::vector<std::string> names;
    std::vector<int> opacities;
};

// Stores where its own origin lay in the world at the moment of drawing, so a test can tell
// whether the transform was already up to date then.
class DrawCounter : public Node {
public:
    using Node::Node;
    void draw(RenderBackend&, const DrawItem&) override
    {
        ++draws;
        worldAtDraw = getNodeToWorldTransform().apply({0, 0});
    }
    int draws = 0;
    Vec2 worldAtDraw;
};

// The parent owns the new node; the returned pointer is borrowed and good only while the node
// lives.
Node* addNamed(Node& parent, const std::string& name, int z = 0)
{
    return parent.addChild(std::make_unique<Node>(name), z);
}

TEST(Visit, DrawsByGlobalZThenTreeOrderWithNegativeChildrenBeforeTheirParent)
{
    Node root("root");
    Node* a = addNamed(root, "a", 1);
    addNamed(root, "b", -1);
    addNamed(*a, "a.back", -5);
    addNamed(*a, "a.front", 2);
    Node* top = addNamed(root, "top", 0);
    top->setGlobalZOrder(10);
    Node* under = addNamed(*a, "under", 0);
    under->setGlobalZOrder(-1);
    addNamed(root, "c", 0);

    RecordingBackend backend;
    backend.drawPass(root, cameraMaskOf(CameraFlag::Default));
    // Global z decides first: "under" (-1) leads and "top" (10) ends, however deep they sit. The
    // rest share global z 0 and follow the tree: "b" has a negative local z and precedes root,
    // then "c" (0) comes before "a" (1), whose own children go around it by the same rule.
    EXPECT_EQ(backend.names,
              (std::vector<std::string>{"under", "b", "root", "c", "a.back", "a", "a.front", "top"}));
}

TEST(Visit, InvisibleSubtreesAndOtherCamerasAreLeftOut)
{
    Node root("root");
    Node* hidden = addNamed(root, "hidden");
    addNamed(*hidden, "hidden.child");
    hidden->setVisible(false);
    Node* hud = addNamed(root, "hud");
    addNamed(*hud, "hud.child");
    // The child was added before this call and is drawn for User1 too, so the mask has to reach
    // descendants that are already there.
    hud->setCameraMask(cameraMaskOf(CameraFlag::User1));

    EXPECT_FALSE(hidden->getChildByName("hidden.child")->isVisibleInTree());
    // Visibility in the tree is about the visible flags alone; a node meant for another camera
    // still counts as visible.
    EXPECT_TRUE(hud->isVisibleInTree());
    RecordingBackend backend;
    backend.drawPass(root, cameraMaskOf(CameraFlag::Default));
    EXPECT_EQ(backend.names, (std::vector<std::string>{"root"}));
    // The backend keeps adding to its lists, so the first pass has to be cleared away.
    backend.names.clear();
    backend.drawPass(root, cameraMaskOf(CameraFlag::User1));
    EXPECT_EQ(backend.names, (std::vector<std::string>{"hud", "hud.child"}));
}

TEST(Visit, CarriesCascadedOpacity)
{
    Node root("root");
    Node* parent = addNamed(root, "parent");
    Node* child = addNamed(*parent, "child");
    parent->setOpacity(128);
    child->setOpacity(128);
    RecordingBackend backend;
    backend.drawPass(root, cameraMaskOf(CameraFlag::Default));
    // The child shows 128 * 128 / 255, which is 64 in whole numbers.
    EXPECT_EQ(backend.opacities, (std::vector<int>{255, 128, 64}));
}

TEST(Visit, DirectorDrawsTheRunningSceneWithUpToDateTransforms)
{
    FrameHarness harness;
    RecordingBackend backend;
    harness.director().setRenderBackend(&backend);
    Scene* scene = harness.startScene("Scene");
    auto* parent = scene->addChild(std::make_unique<Node>("parent"));
    auto* counter = parent->addChild(std::make_unique<DrawCounter>("counter"));
    parent->setPosition(100, 0);
    counter->setPosition(0, 50);
    harness.runFrame();
    EXPECT_EQ(counter->draws, 1);
    // Exact comparison works because only whole-number moves are involved, with no rotation.
    EXPECT_EQ(counter->worldAtDraw, (Vec2{100, 50}));
    parent->setPosition(0, 0);
    harness.runFrame();
    EXPECT_EQ(counter->worldAtDraw, (Vec2{0, 50}));
    // The backend is declared after the harness and so is destroyed before it; the director must
    // let go of the pointer first.
    harness.director().setRenderBackend(nullptr);
}

} // namespace
