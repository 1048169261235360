// A stage entered on a shipped map: its first wave is born onto the gate's map view, and a
// bullet a monster fires flies over that map to its target.
#include "support/battle/BattleHarness.h"

#include "app/Define/DEFINE.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Bullet/Bullet.h"
#include "app/GameManager/Bullet/BulletMgr.h"
#include "app/GameManager/Gate/Gate.h"
#include "app/GameManager/IActor.h"
#include "app/GameManager/Monstor/Monstor.h"
#include "app/GameManager/Monstor/MonstorData.h"
#include "app/GameManager/Monstor/MonstorMgr.h"
#include "app/GameManager/Monstor/MonstorServerDataProxy.h"
#include "app/GameManager/Map/Map.h"
#include "app/GameManager/Map/MapMgr.h"
#include "app/UI/Game/GateNode.h"
#include "app/UI/Game/ICollision.h"
#include "app/UI/Game/Map/MapNode.h"
#include "app/UI/MyNode.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace {

using battle_harness::BattleHarness;
namespace cf = DEFINE::coliderFlag;

// A monster of the shipped tables that shoots (bullet 20011).
constexpr std::int64_t kShooter = 2001;

// Climbs the parent chain from node. A node counts as being under itself, and a null node or a
// null ancestor gives false, because the loop ends before it would compare null.
bool isUnder(const engine::Node* node, const engine::Node* ancestor)
{
    for (; node != nullptr; node = node->getParent()) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

// A view that hands its contacts to its model.
class TargetView final : public engine::Node, public MyNode, public ICollision {
    KIND_CLASS(TargetView)
public:
    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}
    // Built on the view itself. As a member of the derived class it is destroyed before the Node
    // base, so the body never outlives its node.
    std::unique_ptr<engine::PhysicsBodyComponent> body;
};

KIND_DEFINE_NODE(TargetView, "Node", MyNode, ICollision)

// What a monster's bullet aims at while the hero is a stand-in: a body of the hero's kind on
// the map that counts the blows it takes.
class Target final : public IActor {
public:
    Target(engine::Node& map, engine::PhysicsWorld& world, engine::Vec2 at)
    {
        auto view = std::make_unique<TargetView>();
        // The raw pointer is taken before the next line moves the view into bindNode, since the
        // unique_ptr is empty after that.
        _view = view.get();
        bindNode(std::move(view));
        addTo(&map);
        // The view is on the map and in place before the body is created on it.
        _view->setPosition(at);
        _view->body = std::make_unique<engine::PhysicsBodyComponent>(world, *_view);
        // The shape is of the hero's kind and carries the body tag. The mask has all 32 bits set,
        // so it leaves out no kind of collider.
        _view->body->body()->addBox({60, 60}, {},
                                    {static_cast<std::uint32_t>(cf::role), 0xFFFFFFFFu, cf::tag::body});
        _curProp[DEFINE::constProp::hp] = 100000;
    }
    // Raised only in applyBlood, so it counts blows that were dealt, not mere contacts.
    int hits = 0;

    // Stays false whatever the number of blows, so the target cannot die before the bullet
    // arrives.
    bool isDead() const override { return false; }
    bool isMonstor() const override { return false; }
    std::optional<double> getBaseProp(std::string_view) const override { return std::nullopt; }
    void banAction() override {}
    void resumeAction() override {}
    void banAnimation() override {}
    void resumeAnimation() override {}
    bool isIdle() const override { return true; }
    bool isMove() const override { return false; }
    // Whatever slot is asked for, the answer is the actor's own position, the same point that
    // getBodyTargetWorldPos gives to aim at.
    std::optional<engine::Vec2> getSlotWolrdPos(const std::string&) override { return getWorldPosition(); }
    std::optional<engine::Vec2> getBodyTargetWorldPos() override { return getWorldPosition(); }
    // The target does nothing on contact itself; a hit shows up only when applyBlood is called.
    void onContactBegin(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override {}

protected:
    // Counts the blow and hands the amount back unchanged, without lowering hp. A blow with no
    // state is reported as NORMAL.
    std::optional<HitResult> applyBlood(std::optional<STATE> state, double amount) override
    {
        ++hits;
        return HitResult{state.value_or(NORMAL), amount, false};
    }
    void onPropChanged(std::string_view, bool) override {}
    bool isUnflooredProp(std::string_view) const override { return false; }

private:
    // Not owned: the view was handed over to bindNode.
    TargetView* _view = nullptr;
};

TEST(BattleFlow, AWaveIsBornOnTheMapAndAMonstersBulletReachesItsTarget)
{
    BattleHarness battle;
    ASSERT_TRUE(battle.start());
    ASSERT_TRUE(battle.enterStage(10101));
    GameMgr& game = battle.game();
    Gate* gate = game.getCurGate();
    ASSERT_NE(gate, nullptr);
    // Guards against a missing gate node, so that the assertion below fails cleanly instead of the
    // test crashing.
    MapNode* mapView = gate->getGateNode() != nullptr ? gate->getGateNode()->getMapNode() : nullptr;
    ASSERT_NE(mapView, nullptr);
    ASSERT_NE(gate->getPhysicsWorld(), nullptr) << "the map's walls live in the battle scene's world";

    // The first wave: after the arrival and the start countdown.
    MonstorMgr& monstors = *game.getMonstorMgr();
    ASSERT_TRUE(battle.runUntil([&] { return !monstors.getBornMonstorList().empty(); }, 1200));
    EXPECT_GT(gate->getTotalMonstorNum(), 0);
    for (const auto& [id, monstor] : monstors.getBornMonstorList()) {
        EXPECT_TRUE(isUnder(monstor->getNode(), mapView)) << "monster " << id << " is on the gate's map view";
    }

    // A shooting monster (the first wave's are not) born at once at a point of the map fires
    // its own bullet at a target 100 px to its right.
    const engine::Vec2 at = game.getMapMgr()->getCurMap()->getMonstorBornPos(1);
    const std::optional<MonstorServerData> record =
        MonstorServerDataProxy(game.getServices().configMgr).getServerData(kShooter, std::nullopt, 3, 0.0, at, true);
    // Checked here because the record is dereferenced when the event is fired.
    ASSERT_TRUE(record.has_value());
    // The ids born so far. The first wave's monsters stay in the list, so the shooter is
    // recognised as the one whose id is not in this set.
    std::set<std::int64_t> known;
    for (const auto& [id, monstor] : monstors.getBornMonstorList()) {
        known.insert(id);
    }
    // Announces the monster directly through the event instead of waiting for a wave that contains
    // a shooter.
    battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_MONSTOR_EVENT::BORN, {*record});
    Monstor* shooter = nullptr;
    ASSERT_TRUE(battle.runUntil([&] {
        for (const auto& [id, monstor] : monstors.getBornMonstorList()) {
            if (known.count(id) == 0) {
                shooter = monstor;
            }
        }
        return shooter != nullptr;
    }, 8));
    EXPECT_TRUE(isUnder(shooter->getNode(), mapView));
    // front() on an empty list is undefined, so this has to stop the test first.
    ASSERT_FALSE(shooter->getData()->getBulletList().empty());
    const std::int64_t bulletId = shooter->getData()->getBulletList().front().id.value_or(0);
    const std::optional<engine::Vec2> from = shooter->getWorldPosition();
    ASSERT_TRUE(from.has_value());
    // Placed level with the shooter: from (300, 200), for example, it stands at (400, 200). Being
    // declared after battle, it is destroyed first, while the harness that supplied its map and
    // world still exists.
    Target target(*mapView, *gate->getPhysicsWorld(), {from->x + 100.0F, from->y});
    target.setBattleServices(&battle.events, &battle.ctx().getRandom());
    target.setRandom(&battle.ctx().getRandom());

    BulletMgr& bullets = *game.getBulletMgr();
    // Bullets may already be in flight, so the check below compares with this number and not with
    // zero.
    const std::size_t before = bullets.getLiveBullets().size();
    // The target comes before the shooter. Both are cast so that the arguments carry IActor
    // pointers and not pointers to Target or Monstor.
    battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_BULLET_EVENT::BORN,
                                             {bulletId, static_cast<IActor*>(&target), static_cast<IActor*>(shooter),
                                              EventArgs{}, EventArgs{}});
    // No update runs between the event and this check, so the bullet must be live as soon as the
    // fire call returns. The new one is then taken from the back of the list.
    ASSERT_GT(bullets.getLiveBullets().size(), before) << "bullet " << bulletId;
    EXPECT_TRUE(isUnder(bullets.getLiveBullets().back()->getNode(), mapView)) << "the bullet flies on the map view";
    // From here only the running battle moves the bullet. Nothing in the test calls applyBlood, so
    // a hit means that the bullet got there and dealt its blow.
    EXPECT_TRUE(battle.runUntil([&] { return target.hits > 0; }, 240)) << "bullet " << bulletId;
}

} // namespace
