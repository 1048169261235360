/*
 * Checks the script objects that stand behind scene nodes: their ids and class names, the two-way
 * link to a view, positions and the contact hooks. Small classes declared first give a plain
 * script, a two-level hierarchy, a view and a node that is its own script. The tests then bind
 * scripts to views under a root node and destroy either side first, to show that neither is left
 * with a dangling pointer. Positions are optionals, empty when there is no node or no parent to
 * measure in.
 */
#include "app/GameManager/IScript.h"

#include "app/UI/MyNode.h"
#include "engine/base/Log.h"
#include "engine/core/Node.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class Bullet : public IScript {
    KIND_CLASS(Bullet)
};

// Overrides one contact hook and leaves the others to the defaults of IScript, which log an error.
class Monster : public IScript {
    KIND_CLASS(Monster)
public:
    void onContactBegin(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int sign) override
    {
        lastSign = sign;
    }
    int lastSign = 0;
};

class Boss : public Monster {
    KIND_CLASS(Boss)
};

// The kind of node bindNode accepts: an engine node that is also a MyNode.
class MonsterView : public engine::Node, public MyNode {
    KIND_CLASS(MonsterView)
};

// A pop-up-like class: a node that is its own script object.
class Panel : public engine::Node, public IScript {
    KIND_CLASS(Panel)
    USE_SCRIPT_LOOKUP()
};

// The base given here is the next step isKindOf climbs to, so Boss reaches IScript by way of
// Monster. The node classes name two bases, the engine one as a string.
KIND_DEFINE(Bullet, IScript)
KIND_DEFINE(Monster, IScript)
KIND_DEFINE(Boss, Monster)
KIND_DEFINE_NODE(MonsterView, "Node", MyNode)
KIND_DEFINE_NODE(Panel, "Node", IScript)

TEST(IScript, ObjectIdsCountUpInCreationOrderAcrossClasses)
{
    Bullet first;
    Monster second;
    Bullet third;
    auto fourth = std::make_unique<Boss>();
    // The counter is shared by the whole process and earlier tests may have advanced it, so the
    // first id has only a lower bound and the rest are checked relative to it.
    EXPECT_GE(first.getObjID(), 1);
    EXPECT_EQ(second.getObjID(), first.getObjID() + 1);
    EXPECT_EQ(third.getObjID(), first.getObjID() + 2);
    EXPECT_EQ(fourth->getObjID(), first.getObjID() + 3);
    // Destroyed before the next object is made, so that a recycled id would show up as first + 3
    // instead of first + 4.
    fourth.reset();
    Bullet fifth; // ids are never reused
    EXPECT_EQ(fifth.getObjID(), first.getObjID() + 4);
}

TEST(IScript, GetNameIsTheMostDerivedClassAndKindsGoThroughBases)
{
    Boss boss;
    const IScript& asScript = boss;
    EXPECT_EQ(asScript.getName(), "Boss");
    EXPECT_TRUE(isKindOf(&boss, "Monster"));
    EXPECT_TRUE(isKindOf(&boss, "IScript"));
    EXPECT_FALSE(isKindOf(&boss, "Bullet"));
    Panel panel;
    panel.setName("node name");
    // Both bases have a name to offer; the script's class name wins over the node name set above.
    EXPECT_EQ(panel.getName(), "Panel");
    EXPECT_EQ(panel.getPosition(), std::nullopt); // no node of its own bound
    EXPECT_TRUE(isKindOf(static_cast<engine::Node*>(&panel), "IScript"));
}

TEST(IScript, BindNodeTakesOnlyViewsAndBindsBothWays)
{
    engine::Node root;
    auto* view = root.addChild(std::make_unique<MonsterView>());
    auto* plain = root.addChild(std::make_unique<engine::Node>());
    Monster monster;
    // A plain engine node is no MyNode, so the call is ignored and the script stays unbound.
    monster.bindNode(plain);
    EXPECT_EQ(monster.getNode(), nullptr);
    monster.bindNode(view);
    EXPECT_EQ(monster.getNode(), view);
    EXPECT_EQ(view->getScript(), &monster);
}

TEST(IScript, TheNodeIsGoneOnceTheSceneGraphRemovesIt)
{
    engine::Node root;
    auto* view = root.addChild(std::make_unique<MonsterView>());
    Monster monster;
    monster.bindNode(view);
    view->setPosition(3, 4);
    EXPECT_EQ(monster.getPosition(), engine::Vec2(3, 4));
    ASSERT_TRUE(view->removeFromParent());
    // The script must notice the removal by itself, since nothing unbinds it; the raw view pointer
    // is not used again after this point.
    EXPECT_EQ(monster.getNode(), nullptr);
    EXPECT_EQ(monster.getPosition(), std::nullopt);
    EXPECT_EQ(monster.getWorldPosition(), std::nullopt);
}

TEST(IScript, AViewForgetsAModelThatGoesFirst)
{
    engine::Node root;
    auto* view = root.addChild(std::make_unique<MonsterView>());
    {
        // The inner scope ends the script's life while the view lives on, so the script has to
        // clear the view's back pointer as it goes.
        Monster monster;
        monster.bindNode(view);
    }
    EXPECT_EQ(view->getScript(), nullptr);
}

TEST(IScript, WorldPositionIsTheNodePositionInTheParentsSpaceFromItsAnchor)
{
    engine::Node root;
    auto* map = root.addChild(std::make_unique<engine::Node>());
    map->setContentSize(engine::Size(200, 100));
    map->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
    map->setPosition(100, 50);
    auto* view = map->addChild(std::make_unique<MonsterView>());
    view->setPosition(30, 40);
    Monster monster;
    monster.bindNode(view);
    EXPECT_EQ(monster.getPosition(), engine::Vec2(30, 40));
    // The map's anchor lies at (0.5 * 200, 0.5 * 100) = (100, 50) in its own space, so the view at
    // (30, 40) answers (30 - 100, 40 - 50) = (-70, -10).
    EXPECT_EQ(monster.getWorldPosition(), engine::Vec2(-70, -10));
    EXPECT_EQ(monster.getBodyTargetWorldPos(), std::nullopt);
}

TEST(IScript, APositionBatchAnswersWhatEachObjectWouldUnderEveryParent)
{
    engine::Node root;
    root.setPosition(7, -3);
    auto* map = root.addChild(std::make_unique<engine::Node>());
    map->setContentSize(engine::Size(200, 100));
    map->setAnchorPoint(engine::Vec2(0.25F, 0.5F));
    map->setPosition(100, 50);
    map->setScale(1.5F);
    map->setRotation(30);
    auto* other = root.addChild(std::make_unique<engine::Node>());
    other->setPosition(-40, 12);
    std::vector<std::unique_ptr<Monster>> monsters;
    // The order leaves the first map and comes back to it, so a batch that carried values over
    // from the previous parent would answer wrongly. Scale, rotation and an off-centre anchor keep
    // the parents' transforms from cancelling out.
    const engine::Node* parents[] = {map, map, other, map, nullptr};
    for (std::size_t i = 0; i < std::size(parents); ++i) {
        auto view = std::make_unique<MonsterView>();
        view->setPosition(13.0F * static_cast<float>(i) - 20, 7.5F * static_cast<float>(i));
        monsters.push_back(std::make_unique<Monster>());
        if (parents[i] != nullptr) {
            monsters.back()->bindNode(const_cast<engine::Node*>(parents[i])->addChild(std::move(view)));
        } else {
            monsters.back()->bindNode(std::move(view)); // in no tree: no position
        }
    }
    WorldPositionBatch batch;
    for (const auto& m : monsters) {
        // Compared with the object's own answer instead of fixed numbers: the batch must agree
        // exactly, including the empty result for the view without a parent.
        EXPECT_EQ(batch.of(*m), m->getWorldPosition());
    }
}

TEST(IScript, AddToHandsAnOwnedNodeToItsParentOrMovesIt)
{
    engine::Node first;
    engine::Node second;
    Monster monster;
    auto view = std::make_unique<MonsterView>();
    MonsterView* raw = view.get();
    // Binding by unique_ptr leaves the script holding a view that is in no tree yet; raw is kept
    // to recognise the same node after the move.
    monster.bindNode(std::move(view));
    EXPECT_EQ(monster.getNode(), raw);
    EXPECT_EQ(monster.getWorldPosition(), std::nullopt); // no parent yet
    monster.addTo(&first);
    EXPECT_EQ(raw->getParent(), &first);
    monster.addTo(&second);
    EXPECT_EQ(raw->getParent(), &second);
    EXPECT_EQ(monster.getNode(), raw);
    // A null parent is ignored and the view stays where it was.
    monster.addTo(nullptr);
    EXPECT_EQ(raw->getParent(), &second);
}

TEST(IScript, ContactHooksThatAreNotOverriddenLogTheClassName)
{
    Boss boss;
    Bullet bullet;
    engine::LogCapture capture;
    // Boss inherits the override from Monster, so this call records the sign and logs nothing.
    boss.onContactBegin(nullptr, nullptr, nullptr, -1);
    EXPECT_EQ(boss.lastSign, -1);
    EXPECT_TRUE(capture.errors().empty());
    // The default hook names the object's real class, here Boss, and not the class that declares
    // the hook.
    boss.onContactPreSolve(nullptr, nullptr, nullptr, 1);
    bullet.onContactBegin(nullptr, nullptr, nullptr, 1);
    bullet.onContactPostSolve(nullptr, nullptr, nullptr, 1);
    bullet.onContactSeparate(nullptr, nullptr, nullptr, 1);
    EXPECT_EQ(capture.errors(), (std::vector<std::string>{"Boss has not overwrite onContactPreSolve of function",
                                                          "Bullet has not overwrite onContactBegin of function",
                                                          "Bullet has not overwrite onContactPostSolve of function",
                                                          "Bullet has not overwrite onContactSeparate of function"}));
}

} // namespace
