#pragma once

#include "MonstorArt.h"
#include "TargetActor.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/Monstor/Monstor.h"
#include "app/GameManager/Monstor/MonstorMgr.h"
#include "app/GameManager/Monstor/MonstorServerDataProxy.h"
#include "app/GameManager/Monstor/MonstorWorld.h"
#include "app/UI/Game/ICollision.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Random.h"
#include "engine/render/ResourceProvider.h"
#include "engine/ui/LayoutLoader.h"
#include "support/FrameHarness.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace monstor_test {

// The battle around the monsters: the shipped tables, a map node, a hero stand-in, an optional
// physics world whose contacts go to the views as the battle scene hands them on.
class FakeWorld final : public MonstorWorld {
public:
    // The events and tables are kept as references, so they must outlive this world. Without
    // physics the world pointer stays null, and walls cannot be added.
    FakeWorld(EventMgr& events, const ConfigMgr& config, bool withPhysics) : _events(events), _config(config)
    {
        if (withPhysics) {
            physics = std::make_unique<engine::PhysicsWorld>();
            engine::PhysicsContactListener listener;
            listener.onBegin = [](const engine::PhysicsContactEvent& e) {
                deliver(e, true);
                return true;
            };
            listener.onSeparate = [](const engine::PhysicsContactEvent& e) { deliver(e, false); };
            physics->setContactListener(std::move(listener));
        }
        ownedMap = engine::Node::create();
        // The plain pointer stays valid after the battle moves the node into its scene, because
        // the move changes the owner and not the node.
        map = ownedMap.get();
    }

    EventMgr& getEventMgr() override { return _events; }
    const ConfigMgr& getConfigMgr() const override { return _config; }
    engine::Random& getRandom() override { return random; }
    engine::PhysicsWorld* getPhysicsWorld() override { return physics.get(); }
    const IPathNetwork* getPathNetwork() const override { return network; }
    std::optional<PathMapPoint> getMapPoint(engine::Vec2 position) const override
    {
        return PathMapPoint{position, -1};
    }
    std::optional<CameraRect> getCameraRect() const override { return camera; }
    void playEffectOnce(std::optional<std::int64_t> effectId, engine::Vec2 at, std::function<void()> onEnd) override
    {
        // A missing effect id is noted as 0. The end callback runs inside this call by default;
        // with effectsEndAtOnce off it waits in pendingEffects until the test calls it, which
        // holds a monster in its birth state.
        playedEffects.emplace_back(effectId.value_or(0), at);
        if (effectsEndAtOnce) {
            onEnd();
        } else {
            pendingEffects.push_back(std::move(onEnd));
        }
    }
    bool hasCurGate() const override { return gate; }
    IActor* getHero() override { return &hero; }
    std::optional<engine::Size> getMapSize() const override { return mapSize; }
    int getStageType() const override { return stageType; }
    std::int64_t getTotalMonstorNum() const override { return 10; }
    void addMonstor(Monstor& monstor, std::optional<int> bornIndex, std::optional<engine::Vec2> point) override
    {
        monstor.addTo(map);
        // A given point wins over the born index. The index counts from 1, so with two born points
        // 1 means (100, 100), while 0 or 3 falls back to the default point.
        engine::Vec2 at = defaultPoint;
        if (point) {
            at = *point;
        } else if (bornIndex && *bornIndex >= 1 && *bornIndex <= static_cast<int>(bornPoints.size())) {
            at = bornPoints[static_cast<std::size_t>(*bornIndex - 1)];
        }
        monstor.getNode()->setPosition(at);
        placed.push_back(at);
        bornIDs.push_back(monstor.getID().value_or(0));
        monstor.setTarget(&hero);
        // Birth comes last, when the monster already has its parent, its place and its target.
        monstor.born();
    }

    // A static wall box centred at a point.
    engine::PhysicsShape* addWall(engine::Vec2 centre, engine::Vec2 size)
    {
        engine::PhysicsBodyDef def;
        def.isStatic = true;
        engine::PhysicsBody* body = physics->createBody(def);
        body->setPose({{centre.x, centre.y}, 0});
        const auto cat = static_cast<std::uint32_t>(DEFINE::coliderFlag::wall);
        return body->addBox({size.x, size.y}, {}, {cat, 0xFFFFFFFFu, 0});
    }

    // The fixed seed makes the random births repeat from run to run.
    engine::Random random{7};
    const IPathNetwork* network = nullptr;
    std::unique_ptr<engine::PhysicsWorld> physics;
    // The battle puts the map into its running scene, so the views animate.
    std::unique_ptr<engine::Node> ownedMap;
    engine::Node* map = nullptr;
    TargetActor hero{{1000, 1000}};
    std::optional<CameraRect> camera;
    bool effectsEndAtOnce = true;
    std::vector<std::function<void()>> pendingEffects;
    std::vector<std::pair<std::int64_t, engine::Vec2>> playedEffects;
    bool gate = true;
    std::optional<engine::Size> mapSize = engine::Size{2000, 2000};
    int stageType = 0;
    engine::Vec2 defaultPoint{50, 50};
    std::vector<engine::Vec2> bornPoints{{100, 100}, {200, 200}};
    std::vector<engine::Vec2> placed;
    std::vector<std::int64_t> bornIDs;

private:
    // Goes from the shape to its body, to the component carrying the body, to that component's
    // node. It gives null where a link is absent, as with the walls, whose bodies are created
    // without a component.
    static engine::Node* carrierNode(const engine::PhysicsShape* shape)
    {
        if (shape == nullptr || shape->body() == nullptr) {
            return nullptr;
        }
        auto* component = dynamic_cast<engine::PhysicsBodyComponent*>(shape->body()->carrier());
        return component != nullptr ? component->node() : nullptr;
    }
    static void deliver(const engine::PhysicsContactEvent& e, bool begin)
    {
        auto one = [&](engine::PhysicsShape* self, engine::PhysicsShape* other, int sign) {
            if (auto* view = dynamic_cast<ICollision*>(carrierNode(self))) {
                if (begin) {
                    view->onContactBegin(self, other, &e.contact, sign);
                } else {
                    view->onContactSeparate(self, other, &e.contact, sign);
                }
            }
        };
        // Both sides hear of the contact, each with its own shape first. The sign tells a view
        // whether it is shape A (1) or shape B (-1) of the shared contact data.
        one(e.shapeA, e.shapeB, 1);
        one(e.shapeB, e.shapeA, -1);
    }

    EventMgr& _events;
    const ConfigMgr& _config;
};

// The battle manager with its real monster manager, driven by fixed frames of 1/64 s.
struct Battle {
    explicit Battle(bool withPhysics = false) : world(events, config, withPhysics)
    {
        // The shipped layouts (life bar, numbers) as the game finds them.
        engine::LayoutLoader::clearCache();
        engine::ResourceProvider::instance().setSearchPaths({engine::DataFolder::resources().string()});
        // The map joins the running scene before the managers start, and the world is set before
        // start(), so the first frame finds both in place.
        harness.startScene()->addChild(std::move(world.ownedMap));
        game.init();
        mgr().setWorld(&world);
        mgr().start();
    }
    ~Battle()
    {
        // The manager leaves while its world and the scene still exist; the members are destroyed
        // after this body. The search paths belong to a shared provider and are emptied for the
        // next test.
        mgr().exit();
        engine::ResourceProvider::instance().setSearchPaths({});
    }

    MonstorMgr& mgr() { return *game.getMonstorMgr(); }

    void frame(double dt = 1.0 / 64)
    {
        // The order matters to the expected numbers: contacts of the physics step and events of
        // the animations come before the late update, in which monsters are born and walk. The
        // physics step takes no dt, so another dt changes the rest of the frame but is not handed
        // to the physics.
        mgr().onPreUpdate(dt);
        mgr().onUpdate(dt);
        if (world.physics) {
            world.physics->step();
        }
        harness.runFrame(dt); // the views' animations and timed moves
        mgr().onLateUpdate(dt);
    }

    // A client-built record of the monster for born kind 1 at born point 1.
    MonstorServerData record(std::int64_t monstorID, bool immediate = false, int kind = 1,
                             std::optional<double> first = 1.0, std::optional<engine::Vec2> second = std::nullopt)
    {
        // The meaning of the two values depends on the kind: for 1 the first is the born point
        // number, for 2 and 3 the radius, with the centre as second value for 3. The result is
        // read unchecked, so the id must be in the tables.
        return *MonstorServerDataProxy(config).getServerData(monstorID, std::nullopt, kind, first, second, immediate);
    }

    void fireBorn(const MonstorServerData& data)
    {
        events.fireEventByIDWithoutTarget(MyEvent::GAME_MONSTOR_EVENT::BORN, {data});
    }

    // Born at once, placed at the point.
    Monstor* spawn(std::int64_t monstorID, engine::Vec2 at)
    {
        // Kind 3 with radius 0 shrinks the ring to its centre, so the monster stands exactly at
        // the point. One whole frame passes here, which callers must count in their timing.
        fireBorn(record(monstorID, true, 3, 0.0, at));
        const std::size_t before = mgr().getBornMonstorList().size();
        frame();
        // The size has to grow, so a monster leaving in this same frame would hide the birth and
        // give null.
        if (mgr().getBornMonstorList().size() == before) {
            return nullptr;
        }
        Monstor* newest = nullptr;
        // Relies on the newest monster being the last entry of the list.
        for (const auto& [id, m] : mgr().getBornMonstorList()) {
            newest = m;
        }
        return newest;
    }

    // First in, last out: the views live in the harness's scene, drawn with the fixture art.
    testing_support::FrameHarness harness;
    MonstorArt art;
    EventMgr events;
    ConfigMgr config;
    FakeWorld world;
    // Declared last, so the managers are destroyed first, while the events, tables and world they
    // refer to still exist.
    GameMgr game{GameMgr::Services{.eventMgr = events, .configMgr = config}};
};

} // namespace monstor_test
