/*
 * Follows pooled battle objects from creation to release. A factory lends out objects by key and
 * takes them back, while the object registry of the battle gives each one an id that references
 * resolve. Destroying an object ends its id at once but delays freeing it until the late update,
 * so pointers taken earlier in the frame stay usable. Each test object writes its life events to a
 * journal, which lets the tests check that order.
 */
#include "app/GameManager/Pool/BattleObjects.h"
#include "app/GameManager/Pool/ObjFactory.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/EventMgr/EventMgr.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/IScript.h"
#include "app/GameManager/Pool/IPoolNode.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A pooled battle object that records its life.
class Shot : public IScript, public IPoolNode {
    KIND_CLASS(Shot)
public:
    Shot(std::int64_t key, std::vector<std::string>& journal) : _key(key), _journal(journal) {}
    ~Shot() override { _journal.push_back("destroyed " + std::to_string(_key)); }
    void reuse() override { _journal.push_back("reuse " + std::to_string(_key)); }
    void unuse() override { _journal.push_back("unuse " + std::to_string(_key)); }
    void onClear() override { _journal.push_back("clear " + std::to_string(_key)); }
    std::int64_t key() const { return _key; }

private:
    std::int64_t _key;
    // Held by reference and written even in the destructor, so the list must live longer than the
    // last buried object.
    std::vector<std::string>& _journal;
};

class Other : public IScript {
    KIND_CLASS(Other)
};

} // namespace

// Names the bases of each kind for checked lookups such as findAs. The unnamed namespace is closed
// around these lines so that they expand at file scope.
KIND_DEFINE(Shot, IScript, IPoolNode)
KIND_DEFINE(Other, IScript)

namespace {

struct World {
    // Before the battle: objects freed with it still write here.
    std::vector<std::string> journal;
    testing_support::FrameHarness harness;
    EventMgr events;
    ConfigMgr config;
    GameMgr game{GameMgr::Services{.eventMgr = events, .configMgr = config}};
    BattleContext& ctx() { return game.getContext(); }
    // Negative keys make nothing.
    ObjFactory<Shot>::Maker maker()
    {
        // Captures the world, so a factory must not be used after it. The tests declare the world
        // first, which destroys it last.
        return [this](std::int64_t key) { return key < 0 ? nullptr : std::make_unique<Shot>(key, journal); };
    }
};

TEST(ObjFactory, TakesFromThePoolAndMakesOnlyWhenItIsEmpty)
{
    World world;
    ObjFactory<Shot> shots(world.ctx(), "Shot", world.maker());
    Shot* a = shots.take(7);
    ASSERT_NE(a, nullptr);
    Shot* b = shots.take(7);
    EXPECT_NE(a, b);
    EXPECT_EQ(shots.size(), 2u);
    EXPECT_TRUE(shots.recycle(a));
    EXPECT_TRUE(shots.recycle(b));
    EXPECT_EQ(shots.idleCount(7), 2u);
    // Last in, first out; nothing new is made.
    EXPECT_EQ(shots.take(7), b);
    EXPECT_EQ(shots.take(7), a);
    EXPECT_EQ(shots.size(), 2u);
    // Each key has a pool of its own: key 8 finds nothing idle and a third object is made.
    EXPECT_EQ(shots.take(8)->key(), 8);
    EXPECT_EQ(shots.size(), 3u);
    // A key that makes nothing is logged and gives nothing.
    EXPECT_EQ(shots.take(-1), nullptr);
    EXPECT_TRUE(world.harness.log().contains("ObjFactory:take Shot makes nothing for key -1"));
}

TEST(ObjFactory, ADestroyedObjectIsGoneFromItsIdAtOnceAndFreedAtTheEndOfTheFrame)
{
    World world;
    ObjFactory<Shot> shots(world.ctx(), "Shot", world.maker());
    Shot* target = shots.take(1);
    const ObjRef<Shot> ref = world.ctx().getObjects().refOf(*target);
    EXPECT_EQ(ref.get(), target);
    EXPECT_EQ(world.ctx().getObjects().findAs<Other>(ref.getID()), nullptr) << "a lookup checks the kind";

    // Drops what taking the object may have written, so the comparisons below start at the destroy
    // call.
    world.journal.clear();
    shots.destroy(target);
    EXPECT_EQ(ref.get(), nullptr) << "a stale id answers nothing";
    EXPECT_FALSE(ref);
    EXPECT_EQ(shots.size(), 0u);
    EXPECT_EQ(world.journal, (std::vector<std::string>{"clear 1"})) << "not freed inside the frame";
    // The pointer a holder took earlier in the frame is still good for the rest of it.
    EXPECT_EQ(target->key(), 1);

    // The late update is the point where buried objects are really freed, which adds the destroyed
    // entry to the journal.
    world.game.onLateUpdate(1.0 / 64);
    EXPECT_EQ(world.journal, (std::vector<std::string>{"clear 1", "destroyed 1"}));
    EXPECT_EQ(world.ctx().getObjects().buriedCount(), 0u);
    // A destroyed idle object is never handed out again.
    Shot* fresh = shots.take(1);
    EXPECT_NE(fresh, nullptr);
    // The new object has the same key but another id, so the old reference cannot reach it.
    EXPECT_NE(world.ctx().getObjects().idOf(*fresh), ref.getID());
}

TEST(ObjFactory, AnIdleObjectThatIsDestroyedLeavesItsPool)
{
    World world;
    ObjFactory<Shot> shots(world.ctx(), "Shot", world.maker());
    Shot* a = shots.take(3);
    ASSERT_TRUE(shots.recycle(a));
    // The object is idle in the pool when it is destroyed. If its pool entry stayed, the next take
    // would hand out an object that is about to be freed.
    shots.destroy(a);
    EXPECT_EQ(shots.idleCount(3), 0u);
    Shot* b = shots.take(3);
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(shots.size(), 1u);
}

TEST(ObjFactory, ClearEndsEveryObjectAndEarlierBattlesIdsAnswerNothing)
{
    World world;
    world.ctx().beginBattle(1);
    // Kept behind a pointer so that the factory can be ended before the registry is flushed and
    // counted.
    auto shots = std::make_unique<ObjFactory<Shot>>(world.ctx(), "Shot", world.maker());
    Shot* a = shots->take(1);
    const ObjRef<Shot> old = world.ctx().getObjects().refOf(*a);
    ASSERT_EQ(old.getID(), 1);
    shots->clear();
    EXPECT_EQ(shots->size(), 0u);
    EXPECT_EQ(old.get(), nullptr);

    // The next battle counts from 1 again; the old reference still answers nothing.
    world.ctx().beginBattle(2);
    // This object gets id 1, the same as the one from the earlier battle. The old reference must
    // still answer nothing, so the id alone cannot decide whether a reference is valid.
    Shot* b = shots->take(1);
    ASSERT_EQ(world.ctx().getObjects().idOf(*b), 1);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(world.ctx().getObjects().refOf(*b).get(), b);
    shots.reset();
    world.ctx().getObjects().flush();
    EXPECT_EQ(world.ctx().getObjects().liveCount(), 0u);
}

TEST(ObjRef, ADefaultReferenceAnswersNothing)
{
    const ObjRef<Shot> none;
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_EQ(none.getID(), 0);
}

} // namespace
