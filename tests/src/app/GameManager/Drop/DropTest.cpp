/*
 * Checks drops from the moment they fall until they are back in their pool. World builds a DropMgr
 * whose ways out are lambdas: the gate access puts a drop on the map node or refuses it, and the
 * pick sender writes the server's requests to a list. Items are collected as soon as the gate has
 * taken them, while skills lie there until someone collects them. DropItemFactory keeps the pools,
 * one per type, that collected drops return to.
 */
#include "app/GameManager/Drop/DropMgr.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Drop/DropItem.h"
#include "app/GameManager/Drop/DropItemFactory.h"
#include "app/UI/Game/DropItemNode.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ResourceProvider.h"
#include "app/GameManager/GameMgr.h"
#include "engine/base/Log.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace E = MyEvent;
using Pick = std::array<std::int64_t, 5>;

// A battle with a drop manager whose gate (a node in a running scene), guide flag, server and
// hero are the test's; drops come with the shipped layouts.
struct World {
    testing_support::FrameHarness harness;
    engine::Scene* scene = nullptr;
    engine::Node* map = nullptr;
    EventMgr events;
    ConfigMgr config;
    GameMgr game{GameMgr::Services{.eventMgr = events, .configMgr = config}};
    std::unique_ptr<DropMgr> drops;
    bool gateOpen = true;
    bool guide = false;
    int waveResumes = 0;
    int guidePicks = 0;
    int guideDrops = 0;
    // One entry per request, in the order of a DropEntry: type, id, number, productor type and
    // wave id.
    std::vector<Pick> picks;
    std::vector<engine::Vec2> placed;

    World()
    {
        engine::FileUtils::getInstance().setResourceRoots({engine::DataFolder::resources()});
        engine::ResourceProvider::instance().setSearchPaths({engine::DataFolder::resources().string()});
        scene = harness.startScene();
        map = scene->addChild(engine::Node::create());
        drops = std::make_unique<DropMgr>(game.getContext());
        drops->setGateAccess({
            .addDrop =
                [this](IScript& drop, engine::Vec2 position) {
                    // The answer decides what follows: a refused drop stays in the manager's
                    // dictionary but is neither placed nor collected.
                    if (gateOpen) {
                        drop.getNode()->setPosition(position);
                        drop.addTo(map);
                        placed.push_back(position);
                    }
                    return gateOpen;
                },
            .resumeWaves = [this] { ++waveResumes; },
            .isGuideStage = [this] { return guide; },
        });
        drops->setPickSender([this](std::int64_t t, std::int64_t id, std::int64_t n, std::int64_t p, std::int64_t w) {
            picks.push_back({t, id, n, p, w});
        });
        events.registerEventByID(
            E::NOVICE_GUIDE::PICK_UP_ITEM, [this](const EventTarget&, const EventArgs&) { ++guidePicks; }, this);
        events.registerEventByID(
            E::NOVICE_GUIDE::DROP_SKILL, [this](const EventTarget&, const EventArgs&) { ++guideDrops; }, this);
    }
    ~World()
    {
        // Done by hand while every member is alive. picks and placed are declared after drops, so
        // they would otherwise be destroyed before the manager whose callbacks write to them.
        drops.reset();
        // The provider is shared by the whole process, so the paths would otherwise stay set for
        // the tests that follow.
        engine::ResourceProvider::instance().setSearchPaths({});
    }

    // Frames of the scene (the views' actions) and of the drops, until done or 200 frames.
    template <typename Done>
    int runUntil(Done done)
    {
        // The condition is tested before a frame, so one that already holds costs none. A result
        // of 200 can mean that it was never met. The scene runs first, so the manager's updates
        // see where the actions left the views in that frame.
        int frames = 0;
        while (!done() && frames < 200) {
            harness.runFrame();
            drops->onUpdate(testing_support::FrameHarness::kFrameTime);
            drops->onLateUpdate(testing_support::FrameHarness::kFrameTime);
            ++frames;
        }
        return frames;
    }

    std::int64_t onlyLiveID() const
    {
        // ASSERT cannot be used in a function that returns a value, so the test goes on after a
        // failure here, and the return below must not read the first entry of an empty dictionary.
        EXPECT_EQ(drops->getDropDict().size(), 1u);
        return drops->getDropDict().empty() ? 0 : drops->getDropDict().begin()->first;
    }
};

TEST(DropMgr, ItemsAreCollectedAtOnceTalliedAndReportedUntilTheNextStage)
{
    World world;
    const std::vector<DropEntry> list = {{3, 7, 2, 0, 0}, {3, 7, 3, 1, 2010201}};
    // Sent as an event, which also shows that the manager listens for it; other tests call drop
    // directly.
    world.events.fireEventByIDWithoutTarget(E::GAME_DROP_EVENT::DROP, {list, engine::Vec2{40, 50}});
    // The tally adds up by item id, 2 + 3 = 5 for item 7, while the requests stay one per drop.
    EXPECT_EQ(world.drops->getCollectDict(), (std::map<std::int64_t, std::int64_t>{{7, 5}}));
    EXPECT_EQ(world.picks, (std::vector<Pick>{{3, 7, 2, 0, 0}, {3, 7, 3, 1, 2010201}}));
    EXPECT_EQ(world.placed.size(), 2u);
    // Without a hero they wait on the map to fly.
    EXPECT_EQ(world.drops->getDropDict().size(), 2u);

    world.drops->clear();
    EXPECT_TRUE(world.drops->getCollectDict().empty());
    // The battle's progress holds collected items too, and clear has to empty it as well.
    EXPECT_TRUE(world.game.getContext().getProgress().getCollectedItems().empty());
}

TEST(DropMgr, WithoutAGateADropIsLiveButNotShownAndAnItemIsNotCollected)
{
    World world;
    world.gateOpen = false;
    world.drops->drop({{3, 7, 2, 0, 0}}, {10, 10});
    EXPECT_EQ(world.drops->getDropDict().size(), 1u);
    EXPECT_TRUE(world.drops->getCollectDict().empty());
    EXPECT_TRUE(world.picks.empty());
}

TEST(DropMgr, AnItemFliesToTheHeroAndLeavesOnArrival)
{
    World world;
    // The hero's body in world coordinates; the map is moved, so the flight must aim in its space.
    world.map->setPosition(100, 0);
    // The map stands 100 to the right, so world (400, 100) is (300, 100) in the map's space, and
    // that is where the view has to end up.
    world.drops->setHeroTarget([] { return engine::Vec2{400, 100}; });
    world.drops->drop({{3, 7, 1, 0, 0}}, {0, 100});
    const std::int64_t id = world.onlyLiveID();
    DropItem* item = world.drops->getDropDict().at(id);
    EXPECT_EQ(world.picks.size(), 1u) << "the request goes when the flight starts";
    DropItemNode* view = item->getDropNode();
    ASSERT_NE(view, nullptr);
    // An exact comparison works here because the flight ends on the target itself, not near it.
    world.runUntil([&] { return view->getPosition() == engine::Vec2{300, 100}; });
    EXPECT_EQ(view->getPosition(), (engine::Vec2{300, 100}));
    EXPECT_EQ(world.drops->getDropDict().size(), 1u) << "it leaves a moment after arriving";
    EXPECT_LE(world.runUntil([&] { return world.drops->getDropDict().empty(); }), 3);
    EXPECT_TRUE(world.drops->getDropDict().empty());
    // The item is idle in the pool of its type, ready for the next drop.
    EXPECT_EQ(world.drops->getFactory().getIdleNum(3), 1u);
}

TEST(DropMgr, SkillsWaitForTheHeroAndGoBackToTheirPoolWhenCollected)
{
    World world;
    // Type 1 is an active skill and type 2 a passive one. Neither is collected on landing, so no
    // request goes out.
    world.drops->drop({{1, 10101, 1, 0, 0}, {2, 20001, 1, 0, 0}}, {5, 5});
    ASSERT_EQ(world.drops->getDropDict().size(), 2u);
    EXPECT_TRUE(world.picks.empty());
    for (const auto& [id, item] : world.drops->getDropDict()) {
        EXPECT_FALSE(item->getName().empty()) << "a skill drop carries its name";
    }
    const DropItem* passive = nullptr;
    // Found by type, so the test does not depend on the order in which the dictionary holds the
    // drops.
    for (const auto& [id, item] : world.drops->getDropDict()) {
        if (item->getType() == DropItem::PASSIVE_SKILL) {
            passive = item;
        }
    }
    ASSERT_NE(passive, nullptr);
    EXPECT_EQ(passive->getRes(), "img/skill/passive/passive_drop_20001.png");
    // The event carries the object id of this one drop, not the skill's id 20001, which several
    // drops could share.
    world.events.fireEventByIDWithoutTarget(E::GAME_DROP_EVENT::COLLECT, {passive->getObjID()});
    EXPECT_EQ(world.drops->getDropDict().size(), 1u);
    EXPECT_EQ(world.drops->getFactory().getIdleNum(2), 1u);
    EXPECT_TRUE(world.picks.empty()) << "only items are reported";
    // An unknown id does nothing.
    world.drops->collect(987654);
    EXPECT_EQ(world.drops->getDropDict().size(), 1u);
}

TEST(DropMgr, GuideStageResumesTheWavesOnceOnlyActiveSkillsRemain)
{
    World world;
    world.guide = true;
    world.drops->drop({{1, 10101, 1, 0, 0}, {2, 20001, 1, 0, 0}, {2, 20002, 1, 0, 0}}, {5, 5});
    // One event for the whole call, though three skills fell.
    EXPECT_EQ(world.guideDrops, 1);
    // The ids are copied out first, because collecting removes entries from the dictionary being
    // walked.
    std::vector<std::int64_t> passives;
    for (const auto& [id, item] : world.drops->getDropDict()) {
        if (item->getType() == DropItem::PASSIVE_SKILL) {
            passives.push_back(id);
        }
    }
    ASSERT_EQ(passives.size(), 2u);
    world.drops->collect(passives[0]);
    EXPECT_EQ(world.waveResumes, 0) << "a passive skill is still lying there";
    world.drops->collect(passives[1]);
    // Only the active skill is left now. It does not hold the waves back.
    EXPECT_EQ(world.waveResumes, 1);
    // Two passive skills were collected, but the guide hears of it once.
    EXPECT_EQ(world.guidePicks, 1);
}

TEST(DropMgr, AnItemWhoseViewIsGoneStillReachesTheServerAndLeaves)
{
    World world;
    world.gateOpen = false; // kept live, not collected at once
    world.drops->drop({{3, 7, 4, 0, 0}}, {0, 0});
    const std::int64_t id = world.onlyLiveID();
    DropItem* item = world.drops->getDropDict().at(id);
    // The map that showed it is gone, and its view with it.
    auto parent = engine::Node::create();
    // The parent holds the view, and the drop must notice when it is gone: getDropNode has to give
    // null and not a dangling pointer.
    item->addTo(parent.get());
    parent.reset();
    ASSERT_EQ(item->getDropNode(), nullptr);

    engine::LogCapture log;
    // Without a view there is nothing to fly, so the item is logged, tallied and reported, and
    // leaves within this call.
    world.drops->collect(id);
    EXPECT_TRUE(log.contains("DropMgr:collect error objID:" + std::to_string(id)));
    EXPECT_EQ(world.picks, (std::vector<Pick>{{3, 7, 4, 0, 0}}));
    EXPECT_EQ(world.drops->getCollectDict(), (std::map<std::int64_t, std::int64_t>{{7, 4}}));
    EXPECT_TRUE(world.drops->getDropDict().empty());
}

TEST(DropItemFactory, OnePoolPerTypeAndRecycleRefusesAForeignDrop)
{
    World world;
    DropItemFactory& factory = world.drops->getFactory();
    DropItem* a = factory.getDropItem(3, 1, 5, 1, 9);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getRes(), "img/item/item_10.png");
    EXPECT_EQ(a->geNum(), 5);
    EXPECT_EQ(a->getProductorType(), 1);
    EXPECT_EQ(a->getWaveID(), 9);
    ASSERT_TRUE(factory.recycleDropItem(a));
    // The same pool serves another item id, with its own image.
    DropItem* b = factory.getDropItem(3, 2, 1, 0, 0);
    // The very same object comes back, so its image and other values must be set anew on each use,
    // and nobody may keep a pointer to a drop after recycling it.
    EXPECT_EQ(b, a);
    EXPECT_NE(b->getRes(), "img/item/item_10.png");

    DropItem stray(world.config, nullptr, 3, 1);
    engine::LogCapture log;
    // A pool for type 3 exists by now, yet the drop is refused: what counts is whether the pool
    // made it, not its type.
    EXPECT_FALSE(factory.recycleDropItem(&stray));
    EXPECT_TRUE(log.contains("DropItemFactory:recycleDropItem has not pool typd is [3]"));
}

TEST(DropItemFactory, AFreshPoolAsksTheTablesOnlyForTheIdItIsGiven)
{
    struct Case {
        std::int64_t type;
        std::int64_t id;
        const char* missing; // the table that lacks the id, or none
    };
    for (const Case& c : {Case{DropItem::ACTIVE_SKILL, 10200, nullptr}, Case{DropItem::PASSIVE_SKILL, 20001, nullptr},
                          Case{DropItem::ITEM, 1, nullptr}, Case{DropItem::ACTIVE_SKILL, 0, "skill_active"},
                          Case{DropItem::PASSIVE_SKILL, 99999, "skill_passive"}}) {
        World world; // fresh pools: the first drop of each type is made now
        // Starts after World is built, so only messages from making the drop are counted.
        engine::LogCapture log;
        DropItem* drop = world.drops->getFactory().getDropItem(c.type, c.id, 1, 0, 0);
        // A missing id still gives a usable drop that keeps the id it was asked for; the gap shows
        // only in the log.
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->getID(), c.id);
        if (c.missing == nullptr) {
            // Catches a new pool that looks up some other id before the requested one is set.
            EXPECT_EQ(log.count("has not id"), 0u) << c.id;
            EXPECT_EQ(log.count("/.png"), 0u) << c.id << ": no picture of an empty name";
            EXPECT_FALSE(drop->getRes().empty());
        } else {
            // Its image, name and description.
            EXPECT_EQ(log.count(std::string("ClientDataConfig:getProperty table named ") + c.missing + " has not id:[" +
                                std::to_string(c.id) + "]"),
                      3u)
                << c.id;
        }
    }
}

} // namespace
