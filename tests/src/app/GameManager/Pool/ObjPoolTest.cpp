/*
 * Checks how ObjPool and the IPoolNode mix-in share the state of an object. Pushing calls unuse
 * and lists the object, getNode calls reuse and takes it off the list, and recycle pushes it back
 * through the pool remembered in its flag. Clearing a pool calls onClear and exit on waiting
 * objects only. The Bullet class journals these hooks so that tests can compare their order, a
 * small factory shows pools keyed by id, and the last tests follow a bound view in and out of a
 * running scene.
 */
#include "app/GameManager/Pool/ObjPool.h"

#include "app/GameManager/IScript.h"
#include "app/GameManager/Pool/IPoolNode.h"
#include "app/UI/MyNode.h"
#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// What happened to pooled objects, in order.
struct Journal {
    std::vector<std::string> lines;
};

// Records its hooks as "tag:hook", or stays silent with a null journal. The journal is borrowed
// and has to outlive the pool as well, because a pool that goes out of scope still calls onClear
// and exit on waiting objects; the tests therefore declare journal, bullets and pool in that
// order.
class Bullet : public IScript, public IPoolNode {
    KIND_CLASS(Bullet)
public:
    Bullet(Journal* journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
    void reuse() override { note("reuse"); }
    void unuse() override { note("unuse"); }
    void onClear() override { note("onClear"); }
    void exit() override { note("exit"); }
    const std::string& tag() const { return _tag; }

private:
    void note(const char* what)
    {
        if (_journal != nullptr) {
            _journal->lines.push_back(_tag + ":" + what);
        }
    }
    Journal* _journal;
    std::string _tag;
};

class FireBullet : public Bullet {
    KIND_CLASS(FireBullet)
public:
    using Bullet::Bullet;
};

class Drop : public IScript, public IPoolNode {
    KIND_CLASS(Drop)
};

// Pooled class that forgot onClear.
class Forgetful : public IScript, public IPoolNode {
    KIND_CLASS(Forgetful)
};

// A script object without the pool mix-in.
class Plain : public IScript {
    KIND_CLASS(Plain)
};

class View : public engine::Node, public MyNode {
    KIND_CLASS(View)
};

// FireBullet is declared with Bullet as its base, and this is the relation that lets a pool named
// for "Bullet" accept it.
KIND_DEFINE(Bullet, IScript, IPoolNode)
KIND_DEFINE(FireBullet, Bullet)
KIND_DEFINE(Drop, IScript, IPoolNode)
KIND_DEFINE(Forgetful, IScript, IPoolNode)
KIND_DEFINE(Plain, IScript)
KIND_DEFINE_NODE(View, "Node", MyNode)

TEST(ObjPool, TakesTheLastPushedFirstWithUnuseAndReuse)
{
    engine::LogCapture log;
    Journal journal;
    Bullet a(&journal, "A");
    Bullet b(&journal, "B");
    ObjPool pool("Bullet", "101");
    EXPECT_EQ(pool.getName(), "101");
    ASSERT_TRUE(pool.push(&a));
    ASSERT_TRUE(pool.push(&b));
    EXPECT_EQ(pool.getNum(), 2u);
    EXPECT_EQ(pool.getNodeAs<Bullet>(), &b);
    EXPECT_EQ(pool.getNodeAs<Bullet>(), &a);
    EXPECT_EQ(pool.getNum(), 0u);
    // Both unuse lines come from the pushes and both reuse lines from the takes, with B before A
    // since the last one in is the first one out.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"A:unuse", "B:unuse", "B:reuse", "A:reuse"}));
    EXPECT_TRUE(log.errors().empty());
}

TEST(ObjPool, EmptyPoolLogsItsNameAndGivesNothing)
{
    engine::LogCapture log;
    ObjPool unnamed;
    EXPECT_EQ(unnamed.getName(), "undefine");
    EXPECT_EQ(unnamed.getNode(), nullptr);
    ObjPool named("Bullet", "7");
    EXPECT_EQ(named.getNode(), nullptr);
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"ObjPool:getNode : undefine`s ObjPool size is not greater than 0",
                                                      "ObjPool:getNode : 7`s ObjPool size is not greater than 0"}));
}

TEST(ObjPool, RefusesObjectsOfAnotherClassOrWithoutThePoolMixIn)
{
    engine::LogCapture log;
    ObjPool bullets("Bullet", "1");
    Drop drop;
    EXPECT_FALSE(bullets.push(&drop));
    // A refused push leaves the object unflagged, so it can still go into a fitting pool, as it
    // does below.
    EXPECT_FALSE(drop.getPoolFlag());
    EXPECT_EQ(log.errors(), std::vector<std::string>{"ObjPool:push: push node is not Bullet class"});

    FireBullet fire(nullptr, "F"); // a kind of Bullet through its base
    EXPECT_TRUE(bullets.push(&fire));

    log.clear();
    ObjPool any;
    Plain plain;
    EXPECT_FALSE(any.push(&plain));
    EXPECT_TRUE(any.push(&drop)); // no class name: any pooled object
    EXPECT_EQ(any.getNum(), 1u);
    // Plain was refused without an error line. The check has to stand before the end of the scope,
    // where the pool clears itself and the default onClear of Drop logs an error.
    EXPECT_TRUE(log.errors().empty());
}

TEST(ObjPool, NeverListsOneObjectTwice)
{
    engine::LogCapture log;
    Bullet a(nullptr, "A");
    ObjPool pool("Bullet", "1");
    ObjPool other("Bullet", "2");
    ASSERT_TRUE(pool.push(&a));
    EXPECT_FALSE(pool.push(&a));
    EXPECT_FALSE(other.push(&a));
    // Both refusals name pool 1, the pool that holds the object, even though the second push was
    // made on pool 2.
    EXPECT_EQ(log.count("is already in pool 1"), 2u);
    EXPECT_EQ(pool.getNode(), &a);
    EXPECT_EQ(pool.getNode(), nullptr);
    EXPECT_EQ(other.getNum(), 0u);
}

TEST(ObjPool, ObjectStaysFlaggedWithItsPoolUntilCleared)
{
    engine::LogCapture log;
    Journal journal;
    Bullet a(&journal, "A");
    ObjPool pool("Bullet", "1");
    EXPECT_FALSE(a.getPoolFlag());
    // recycle depends on the pool stored in the flag, so an object that was never pushed gets
    // false and a log line.
    EXPECT_FALSE(a.recycle());
    EXPECT_TRUE(log.contains("IPoolNode:recycle: Bullet has no pool"));

    ASSERT_TRUE(pool.push(&a));
    EXPECT_TRUE(a.getPoolFlag());
    EXPECT_EQ(a.getPool(), &pool);
    ASSERT_EQ(pool.getNode(), &a);
    // The flag and the list are separate states: an object in use is off the list but stays
    // flagged, and that is how recycle finds the way back.
    EXPECT_TRUE(a.getPoolFlag());
    EXPECT_FALSE(a.isInPoolList());
    EXPECT_TRUE(a.recycle()); // back into its own pool
    EXPECT_EQ(pool.getNum(), 1u);
    EXPECT_TRUE(a.isInPoolList());

    journal.lines.clear();
    pool.clear();
    EXPECT_EQ(pool.getNum(), 0u);
    EXPECT_FALSE(a.getPoolFlag());
    EXPECT_EQ(a.getPool(), nullptr);
    // Clearing removes the flag and the pool pointer too, so after this the object would have to
    // be pushed again before recycle could work.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"A:onClear", "A:exit"}));
}

TEST(ObjPool, ClearGoesFromLastToFirstAndLeavesObjectsInUse)
{
    engine::LogCapture log;
    Journal journal;
    Bullet a(&journal, "A");
    Bullet b(&journal, "B");
    Bullet c(&journal, "C");
    ObjPool pool("Bullet", "1");
    pool.push(&a);
    pool.push(&b);
    pool.push(&c);
    ASSERT_EQ(pool.getNode(), &c); // in use
    journal.lines.clear();
    pool.clear();
    // C was taken out before the clear, so neither of its hooks runs; the waiting ones go from the
    // top of the list down, onClear before exit.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"B:onClear", "B:exit", "A:onClear", "A:exit"}));
    // An object in use keeps its link through the clear and can return to the same pool, which is
    // still usable.
    EXPECT_TRUE(c.getPoolFlag());
    EXPECT_TRUE(c.recycle());
    EXPECT_EQ(pool.getNum(), 1u);
}

TEST(ObjPool, FlagOperationsActOnlyOnce)
{
    engine::LogCapture log;
    Journal journal;
    Bullet a(&journal, "A");
    ObjPool first("Bullet", "1");
    ObjPool second("Bullet", "2");
    a.addPoolFlag(&first);
    a.addPoolFlag(&second); // already flagged: keeps its pool
    EXPECT_EQ(a.getPool(), &first);
    a.removePoolFlag();
    // The second call finds no flag and does nothing, hence two journal lines and not four.
    a.removePoolFlag();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"A:onClear", "A:exit"}));

    // A null pool logs an error but still sets the flag, so a set flag alone does not promise a
    // pool to return to.
    a.addPoolFlag(nullptr);
    EXPECT_TRUE(a.getPoolFlag());
    EXPECT_EQ(a.getPool(), nullptr);
    EXPECT_EQ(log.errors(), std::vector<std::string>{"IPoolNode pool is nil"});
}

TEST(ObjPool, DefaultOnClearNamesTheClass)
{
    engine::LogCapture log;
    // Declared outside the inner scope so that the object is still alive when the pool clears
    // itself.
    Forgetful object;
    {
        ObjPool pool;
        pool.push(&object);
    } // a pool clears itself when it goes
    EXPECT_FALSE(object.getPoolFlag());
    EXPECT_EQ(log.errors(), std::vector<std::string>{"Forgetful not override function IPoolNode:onClear"});
}

TEST(ObjPool, StaleObjectsAndPoolsAreForgotten)
{
    engine::LogCapture log;
    ObjPool pool("Bullet", "1");
    auto a = std::make_unique<Bullet>(nullptr, "A");
    Bullet b(nullptr, "B");
    pool.push(&b);
    // Pushed last, so A would be the next one handed out; after its destruction the pool counts 1
    // and gives B instead.
    pool.push(a.get());
    a.reset(); // destroyed while waiting
    EXPECT_EQ(pool.getNum(), 1u);
    EXPECT_EQ(pool.getNode(), &b);

    Bullet c(nullptr, "C");
    {
        ObjPool shortLived("Bullet", "2");
        shortLived.push(&c);
        ASSERT_EQ(shortLived.getNode(), &c); // in use when its pool goes
    }
    EXPECT_TRUE(c.getPoolFlag());
    // The flag outlives the pool while the pointer turns null, so recycle fails cleanly instead of
    // reaching a destroyed pool.
    EXPECT_EQ(c.getPool(), nullptr);
    EXPECT_FALSE(c.recycle());
}

// A factory as the battle's factories use pools: one pool per key, a new object only when the
// key's pool is empty.
class BulletFactory {
public:
    // A new bullet is pushed before it is taken, so new and reused ones follow the same path: both
    // get unuse, then reuse, and both carry the flag that recycle needs. With this push the pool
    // is not empty when getNodeAs is called.
    Bullet* take(int id)
    {
        // Builds the pool in place only if the id is new; otherwise the existing pool is returned
        // untouched.
        auto [it, added] = _pools.try_emplace(id, "Bullet", std::to_string(id));
        ObjPool& pool = it->second;
        if (pool.getNum() == 0) {
            _made.push_back(std::make_unique<Bullet>(nullptr, std::to_string(id)));
            pool.push(_made.back().get());
        }
        return pool.getNodeAs<Bullet>();
    }
    // Expects an id that take has already seen; at throws for an unknown one.
    ObjPool& pool(int id) { return _pools.at(id); }
    std::size_t made() const { return _made.size(); }
    void clear()
    {
        for (auto& [id, pool] : _pools) {
            pool.clear();
        }
    }

private:
    // Holding unique_ptrs keeps the handed-out raw pointers valid when the vector grows.
    std::vector<std::unique_ptr<Bullet>> _made; // before the pools: destroyed after them
    std::map<int, ObjPool> _pools;
};

TEST(ObjPool, FactoryPoolsGrowOnDemandPerKeyAndReuseObjects)
{
    engine::LogCapture log;
    BulletFactory factory;
    Bullet* first = factory.take(101);
    Bullet* second = factory.take(101);
    Bullet* other = factory.take(202);
    EXPECT_NE(first, second);
    EXPECT_EQ(other->tag(), "202");
    EXPECT_EQ(factory.made(), 3u);

    EXPECT_TRUE(first->recycle());
    EXPECT_TRUE(second->recycle());
    EXPECT_TRUE(other->recycle());
    EXPECT_EQ(factory.pool(101).getNum(), 2u);
    EXPECT_EQ(factory.pool(202).getNum(), 1u);

    // second was recycled after first, so it comes out first; made stays at 3 because no pool ran
    // empty.
    EXPECT_EQ(factory.take(101), second);
    EXPECT_EQ(factory.take(101), first);
    EXPECT_EQ(factory.take(202), other);
    EXPECT_EQ(factory.made(), 3u);
    EXPECT_EQ(factory.take(202)->tag(), "202"); // the key's pool is empty again: a new one
    EXPECT_EQ(factory.made(), 4u);

    // Only first is waiting when the factory clears, so it loses its flag while second, still in
    // use, keeps its own.
    first->recycle();
    factory.clear();
    EXPECT_EQ(factory.pool(101).getNum(), 0u);
    EXPECT_FALSE(first->getPoolFlag());
    EXPECT_TRUE(second->getPoolFlag());
    EXPECT_TRUE(log.errors().empty());
}

TEST(ObjPool, PushedViewLeavesTheSceneAliveAndReturnsAfterGetNode)
{
    testing_support::FrameHarness harness;
    engine::Scene* scene = harness.startScene();
    auto* map = scene->addChild(engine::Node::create());

    Bullet bullet(nullptr, "A");
    auto owned = std::make_unique<View>();
    // The raw pointer is kept because bindNode takes over the ownership; it serves to check that
    // the very same view survives the pool.
    View* view = owned.get();
    bullet.bindNode(std::move(owned));
    bullet.addTo(map);
    int ticks = 0;
    // An interval of 0 ticks once per frame, which makes ticks show whether the view is running in
    // the scene.
    view->schedule([&](double) { ++ticks; }, 0, "tick");
    harness.runFrame();
    ASSERT_EQ(ticks, 1);

    ObjPool pool("Bullet", "1");
    ASSERT_TRUE(pool.push(&bullet));
    harness.runFrames(3);
    EXPECT_EQ(bullet.getNode(), view); // survives
    EXPECT_EQ(view->getScene(), nullptr);
    EXPECT_EQ(map->getChildrenCount(), 0u);
    EXPECT_EQ(ticks, 1); // out of the scene: its schedules wait

    ASSERT_EQ(pool.getNode(), &bullet);
    // The caller puts the view back under a parent after taking the object. The count then goes
    // from 1 to 2 without a second schedule call, so the old one was kept.
    bullet.addTo(map);
    harness.runFrame();
    EXPECT_EQ(view->getParent(), map);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(view->getScript(), &bullet);

    // Pushed again, then cleared: the held view goes.
    ASSERT_TRUE(pool.push(&bullet));
    pool.clear();
    harness.runFrame();
    EXPECT_EQ(bullet.getNode(), nullptr);
    EXPECT_TRUE(harness.log().errors().empty());
}

TEST(ObjPool, ClearLeavesTheViewOfAnObjectInUseInTheScene)
{
    testing_support::FrameHarness harness;
    engine::Scene* scene = harness.startScene();
    Bullet bullet(nullptr, "A");
    bullet.bindNode(std::make_unique<View>());
    bullet.addTo(scene);

    ObjPool pool("Bullet", "1");
    ASSERT_TRUE(pool.push(&bullet));
    ASSERT_EQ(pool.getNode(), &bullet);
    bullet.addTo(scene);
    // The object is in use and its view has a parent, so dropping the flag must not take the view
    // away; the frame that follows gives any delayed removal time to show up.
    bullet.removePoolFlag(); // as a clear would for a waiting object
    harness.runFrame();
    ASSERT_NE(bullet.getNode(), nullptr);
    EXPECT_EQ(bullet.getNode()->getParent(), scene);
}

} // namespace
