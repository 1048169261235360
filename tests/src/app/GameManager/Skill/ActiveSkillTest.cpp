// The active-skill base (states, cooldown from the cast, button events, cast effects) and the
// active skill classes against a fake owner, fake preview nodes and a fake monster world.
#include "SkillFixture.h"

#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Component/IComponent.h"
#include "app/GameManager/Monstor/MonstorServerData.h"
#include "app/GameManager/Skill/Active/ActiveSkills.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace skill_test;
namespace BT = MyEvent::GAME_SKILL_BT_EVENT;
// 1/64 has an exact binary value, so 64 frames add up to precisely 1.0 and the tests can assert
// frame counts without a tolerance.
constexpr double kFrame = 1.0 / 64;

// A preview node whose cast finds a wall at `free` pixels, recording what it was asked.
struct FakeNode : ISkillNode {
    explicit FakeNode(float freeLength) : free(freeLength) {}
    float segmentCast(std::optional<engine::Vec2> start, engine::Vec2 direction, float length, float footRadius,
                      std::uint32_t categories) override
    {
        asked.push_back({start, length, categories});
        // A cast never returns more than was asked, so the default free length of 1e9 in Cast acts
        // as open ground.
        return std::min(free, length);
    }
    void beginPreview(double angle) override { previews.push_back(angle); }
    struct Ask {
        std::optional<engine::Vec2> start;
        float length;
        std::uint32_t categories;
    };
    float free;
    std::vector<Ask> asked;
    std::vector<double> previews;
};

// The type picks the skill class, and CD and the time arguments are in milliseconds, so CD 1000 is
// ready 64 frames after the cast. Tests refer to these rows by number, so a changed argument also
// changes the figures they expect.
Rows activeRows()
{
    Rows rows;
    rows.active(1, {{"type", 4}, {"argument", {250, 200}}, {"CD", 1000}});              // blink, 0.2 s
    rows.active(2, {{"type", 10}, {"argument", {100, 1500}}, {"CD", 1000}});            // rush 1.5 s
    // Speed times time gives the path: 400 pixels a second for 500 ms is the 200 pixels the rush
    // asks its node for.
    rows.active(3, {{"type", 10}, {"argument", {400, 500}}, {"CD", 5000}});             // rush 200 px
    rows.active(4, {{"type", 1}, {"argument", {300, 400}}, {"CD", 5000}});              // roll
    rows.active(5, {{"type", 20}, {"argument", {77}}, {"CD", 3000}});                   // bullet
    rows.active(6, {{"type", 22}, {"argument", {100, 3, 960, 2000}}, {"CD", 3000}});    // group attack
    // The bone name carries spaces that must be trimmed: the sector test expects the effect at
    // "center".
    rows.active(7, {{"type", 23}, {"argument", {60, 200, 555}}, {"CD", 3000}},
                {{"bone_cast", " center "}});                                           // sector
    rows.active(8, {{"type", 16}, {"argument", {2, 2000, 150, 4000}}, {"CD", 3000}},
                {{"effect_cast", 88}, {"bone_cast", "center"}});                        // summon
    rows.active(9, {{"type", 0}, {"CD", 1000}}, {{"effect_cast", 99}, {"bone_cast", "gun"}}); // gun
    rows.active(10, {{"type", 0}, {"CD", 0}});
    // Row 6, like row 20 in the group attack test, names this buff as its third argument; it must
    // exist for a hit monster to receive it.
    rows.passive(960, {{"type", 13}, {"duration", 1000}});
    return rows;
}

struct Cast {
    SkillBattle battle{activeRows()};
    FakeActor hero;
    std::vector<FakeNode*> nodes;
    float free = 1e9F;

    Cast()
    {
        battle.skills().setNodeMaker([this](const std::string&, const std::string&, float) {
            // The free length is copied when a node is made, so a test has to set it before the
            // skill obtains its node; later changes do not reach that node.
            auto node = std::make_unique<FakeNode>(free);
            nodes.push_back(node.get());
            return node;
        });
    }
    ActiveSkill* make(std::int64_t row, IActiveSkillOwner* owner = nullptr)
    {
        ActiveSkill* skill = battle.active(row);
        if (skill != nullptr) {
            // Giving a skill to the hero fires one ENABLE, so tests that count such events start
            // from one, not zero.
            skill->setOwner(owner != nullptr ? owner : &hero);
        }
        return skill;
    }
    // Frames until `done` or `limit` frames; the number run.
    int runUntil(const std::function<bool()>& done, int limit = 1000)
    {
        int frames = 0;
        // The condition is tested before a frame runs, so the result is 0 when it already holds; a
        // result equal to the limit usually means it never came true.
        while (!done() && frames < limit) {
            battle.frame(kFrame);
            ++frames;
        }
        return frames;
    }
};

TEST(ActiveSkill, ACooldownCountsFromTheCastWhateverThePerformingPartLasts)
{
    struct Row {
        const char* name;
        std::int64_t skill;
        double performs; // seconds until the class ends its performing part
    };
    // Both rows have a 1 s cooldown, so only the performing part differs: it ends before the
    // cooldown in one and half a second after it in the other.
    for (const Row& row : {Row{"performing 0.2 s, cooldown 1 s", 1, 0.2}, Row{"performing 1.5 s, cooldown 1 s", 2, 1.5}}) {
        SCOPED_TRACE(row.name);
        Cast cast;
        ActiveSkill* skill = cast.make(row.skill);
        ASSERT_NE(skill, nullptr);
        ASSERT_EQ(cast.battle.of(BT::ENABLE).size(), 1u); // the owner's arrival
        skill->perform({1, 0}, 0);
        EXPECT_EQ(skill->getState(), IActiveSkill::DOING);
        ASSERT_EQ(cast.battle.of(BT::DISABLE).size(), 1u);
        EXPECT_EQ(cast.battle.of(BT::DISABLE)[0].get<std::int64_t>(0), skill->getObjID());
        EXPECT_EQ(cast.battle.of(BT::DISABLE)[0].get<int>(2), -1);

        const int ready = cast.runUntil([&] { return cast.battle.of(BT::ENABLE).size() == 2; });
        EXPECT_EQ(ready, 64); // 1 s at 1/64 s
        const std::vector<EventArgs> progress = cast.battle.of(BT::PROGRESS);
        ASSERT_EQ(progress.size(), 64u);
        // Argument 1 is the percentage of the cooldown that has passed: one frame of 64 gives
        // 1.5625, and the last event reports exactly 100.
        EXPECT_NEAR(progress.front().get<double>(1), 100.0 / 64, 1e-9);
        EXPECT_EQ(progress.front().get<std::int64_t>(3), 1);
        EXPECT_EQ(progress.back().get<double>(1), 100.0);
        EXPECT_EQ(progress.back().get<std::int64_t>(3), 0);
        // When the cooldown ends, a skill that has finished performing goes to READY1. One still
        // performing goes to READY2 and reaches READY1 only when its performing part ends, here
        // 1.5 s after the cast.
        if (row.performs < 1.0) {
            EXPECT_EQ(skill->getState(), IActiveSkill::READY1);
        } else {
            EXPECT_EQ(skill->getState(), IActiveSkill::READY2);
            cast.runUntil([&] { return skill->getState() == IActiveSkill::READY1; });
            EXPECT_NEAR(skill->getWaitTime(), 1.5, 2 * kFrame);
            EXPECT_EQ(cast.battle.of(BT::PROGRESS).back().get<double>(1), 100.0);
            EXPECT_EQ(cast.battle.of(BT::ENABLE).size(), 2u); // disable from READY2 fires nothing
        }
        EXPECT_TRUE(skill->canPerform());
    }
}

TEST(ActiveSkill, ZeroCooldownIsReadyAtTheFirstUpdateAndARecalculationWaitsTheFullCooldown)
{
    Cast cast;
    ActiveSkill* gun = cast.make(10);
    gun->perform({0, 0}, 0);
    cast.battle.frame(kFrame);
    EXPECT_TRUE(cast.battle.of(BT::PROGRESS).empty()); // a zero cooldown shows no progress
    EXPECT_EQ(cast.battle.of(BT::ENABLE).size(), 2u);

    ActiveSkill* blink = cast.make(1);
    // No cast precedes this: the recalculation alone moves the skill to WAIT, fires DISABLE and
    // starts a whole second of cooldown.
    blink->reCalculateCDTime();
    EXPECT_EQ(blink->getState(), IActiveSkill::WAIT);
    EXPECT_EQ(cast.battle.of(BT::DISABLE).back().get<std::int64_t>(0), blink->getObjID());
    EXPECT_EQ(cast.runUntil([&] { return blink->canPerform(); }), 64);
}

TEST(ActiveSkill, AMonstersSkillFiresNoButtonEvent)
{
    Cast cast;
    FakeActor monster(true);
    ActiveSkill* skill = cast.make(1, &monster);
    skill->perform({1, 0}, 0);
    // The whole cooldown is run because ENABLE and PROGRESS would come only during it or at its
    // end; checking right after the cast would prove nothing about them.
    cast.runUntil([&] { return skill->canPerform(); });
    skill->reCalculateCDTime();
    EXPECT_TRUE(cast.battle.of(BT::ENABLE).empty());
    EXPECT_TRUE(cast.battle.of(BT::DISABLE).empty());
    EXPECT_TRUE(cast.battle.of(BT::PROGRESS).empty());
}

TEST(ActiveSkill, CastEffectsPlayOnTheOwnerAtTheBoneOrOnTheMapForSummons)
{
    Cast cast;
    cast.make(9)->perform({0, 1}, 0);
    ASSERT_EQ(cast.hero.effects.size(), 1u);
    EXPECT_EQ(cast.hero.effects[0].id, 99);
    EXPECT_EQ(cast.hero.effects[0].bone, "gun");
    // An empty position means the effect is tied to the owner's bone; the summon below carries a
    // position though its row names a bone too.
    EXPECT_FALSE(cast.hero.effects[0].position.has_value());
    EXPECT_EQ(cast.hero.weaponChanges, 1);

    cast.make(8)->perform({0, 1}, 0);
    ASSERT_EQ(cast.hero.effects.size(), 2u);
    EXPECT_EQ(cast.hero.effects[1].id, 88);
    EXPECT_TRUE(cast.hero.effects[1].position.has_value());
}

TEST(ActiveSkillClasses, RushStopsAtTheFreeLengthAndRollAsksAboutDoorsFromTheFoot)
{
    Cast cast;
    cast.free = 120;
    ActiveSkill* rush = cast.make(3);
    rush->perform({1, 0}, 0);
    ASSERT_EQ(cast.nodes.size(), 1u);
    ASSERT_EQ(cast.nodes[0]->asked.size(), 1u);
    // The node is asked for the full 200 pixels and grants 120, and the hero's summed movement
    // must match the granted length, not the asked one.
    EXPECT_EQ(cast.nodes[0]->asked[0].length, 200.0F);
    EXPECT_EQ(cast.nodes[0]->asked[0].categories, 64u | 32u);
    cast.runUntil([&] { return rush->getState() == IActiveSkill::WAIT; }, 200);
    EXPECT_FLOAT_EQ(cast.hero.moved.x, 120.0F);
    EXPECT_EQ(cast.hero.resumes, 1);
    EXPECT_EQ(cast.hero.ends, 1);

    ActiveSkill* roll = cast.make(4);
    roll->perform({0, -1}, 180);
    ASSERT_EQ(cast.nodes.size(), 2u);
    ASSERT_EQ(cast.nodes[1]->asked.size(), 1u);
    EXPECT_EQ(cast.nodes[1]->asked[0].categories, 64u | 32u | 512u);
    EXPECT_EQ(cast.nodes[1]->asked[0].length, 300.0F);
    EXPECT_TRUE(roll->canPreperform());
}

TEST(ActiveSkillClasses, BlinkJumpsTheFreeLengthOnceAfterItsDelay)
{
    Cast cast;
    cast.free = 100;
    ActiveSkill* blink = cast.make(1);
    blink->perform({0, 1}, 0);
    const int frames = cast.runUntil([&] { return !cast.hero.moves.empty(); });
    // Twelve frames are 0.1875 s and thirteen are 0.203 s, so the jump comes in the thirteenth, as
    // a single move cut from 250 to the free 100.
    EXPECT_EQ(frames, 13); // the first frame past 0.2 s
    EXPECT_EQ(cast.hero.moves, std::vector<float>{100.0F});
    EXPECT_EQ(blink->getState(), IActiveSkill::WAIT);
}

TEST(ActiveSkillClasses, NoDirectionMovesNothingAndNoNaNReachesAPosition)
{
    Cast cast;
    ActiveSkill* rush = cast.make(3);
    // Normalising a zero vector divides zero by zero, so a skill has to treat a missing direction
    // apart; the rush still leaves DOING but moves nothing.
    rush->perform({0, 0}, 0);
    cast.runUntil([&] { return rush->getState() != IActiveSkill::DOING; }, 100);
    EXPECT_TRUE(cast.hero.moves.empty());
    EXPECT_FALSE(std::isnan(cast.hero.moved.x));
    ActiveSkill* bullet = cast.make(5);
    bullet->perform({0, 0}, 0);
    const EventArgs shot = cast.battle.of(MyEvent::GAME_BULLET_EVENT::BORN_BY_ANGLE).back();
    EXPECT_FALSE(std::isnan(shot.get<double>(2)));
}

TEST(ActiveSkillClasses, ABulletSkillAfterAnUpwardPreviewFiresAtNinety)
{
    Cast cast;
    ActiveSkill* skill = cast.make(5);
    cast.battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_SKILL_EVENT::ACTIVE::BEGINPREVIEW,
                                                  {skill->getObjID(), engine::Vec2{0, 1}, 0.0});
    cast.battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_SKILL_EVENT::ACTIVE::PERFORM,
                                                  {skill->getObjID(), engine::Vec2{1, 0}});
    const std::vector<EventArgs> shots = cast.battle.of(MyEvent::GAME_BULLET_EVENT::BORN_BY_ANGLE);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].get<std::int64_t>(0), 77);
    // The previewed direction wins over the one sent with PERFORM. Up has bearing 0 and the shot
    // adds a quarter turn, giving 90; using {1, 0} would have given 180, as the second half shows.
    EXPECT_DOUBLE_EQ(shots[0].get<double>(2), 90.0);
    ASSERT_EQ(cast.nodes.size(), 1u);
    EXPECT_EQ(cast.nodes[0]->previews, std::vector<double>{0.0});
    // Without a preview the bearing of the direction: to the right is 90, so 180.
    ActiveSkill* other = cast.make(5);
    other->perform({1, 0}, 0);
    EXPECT_NEAR(cast.battle.of(MyEvent::GAME_BULLET_EVENT::BORN_BY_ANGLE).back().get<double>(2), 180.0, 1e-4);
}

TEST(ActiveSkillClasses, AGroupAttackWithCapNHitsUpToNMonstersAndReportsTheStarEvents)
{
    struct Row {
        int cap;
        int monsters;
        int hit;
    };
    // The hits are the smaller of cap and monsters: a cap of 3 among 5 gives 3, a cap of 5 among 2
    // gives 2, and no monsters give 0.
    for (const Row& row : {Row{1, 3, 1}, Row{3, 5, 3}, Row{5, 2, 2}, Row{3, 0, 0}}) {
        SCOPED_TRACE(row.cap);
        Rows rows = activeRows();
        rows.active(20, {{"type", 22}, {"argument", {100, row.cap, 960, 2000}}});
        SkillBattle battle(rows);
        std::vector<std::unique_ptr<FakeActor>> monsters;
        for (int i = 0; i < row.monsters; ++i) {
            monsters.push_back(std::make_unique<FakeActor>(true));
            monsters.back()->setBattleServices(&battle.events, &battle.game.getContext().getRandom());
            battle.world.everything.push_back(monsters.back().get());
        }
        // Starting from -1 tells an event that reports 0 hits from one that never came, which
        // matters for the row without monsters.
        int attacked = -1;
        battle.events.registerEventByID(
            MyEvent::GAME_STAR_EVENT::RULE_SKILL_ATTACK_MONSTOR,
            [&](const EventTarget&, const EventArgs& args) { attacked = args.get<int>(1); }, &attacked);
        FakeActor hero;
        ActiveSkill* skill = battle.active(20);
        skill->setOwner(&hero);
        skill->perform({0, 1}, 0);
        int hit = 0;
        for (const auto& monster : monsters) {
            hit += monster->hits.empty() ? 0 : 1;
            EXPECT_EQ(monster->getPassiveSkillNum(), monster->hits.empty() ? 0u : 1u);
        }
        EXPECT_EQ(hit, row.hit);
        EXPECT_EQ(attacked, row.hit);
    }
}

TEST(ActiveSkillClasses, ASectorCastToTheLeftFacesLeft)
{
    struct Row {
        engine::Vec2 dir;
        float rotation; // clockwise from up
        double aim;     // counter-clockwise from +x
    };
    // Both angles describe the same direction, with aim = 90 - rotation: left is -90 clockwise
    // from up and 180 counter-clockwise from +x, down is 180 and -90.
    for (const Row& row : {Row{{1, 0}, 90, 0}, Row{{-1, 0}, -90, 180}, Row{{0, 1}, 0, 90}, Row{{0, -1}, 180, -90}}) {
        SCOPED_TRACE(row.aim);
        Cast cast;
        ActiveSkill* skill = cast.make(7);
        skill->perform(row.dir, 0);
        ASSERT_FALSE(cast.hero.effects.empty());
        EXPECT_EQ(cast.hero.effects.back().id, 555);
        EXPECT_EQ(cast.hero.effects.back().bone, "center");
        EXPECT_NEAR(cast.hero.effects.back().rotation, row.rotation, 1e-4);
        ASSERT_TRUE(cast.battle.world.lastArea.has_value());
        EXPECT_NEAR(cast.battle.world.lastArea->direction, row.aim, 1e-4);
    }
}

TEST(ActiveSkillClasses, ASummonMakesRecordsAroundTheOwnerWithTheirLifeTime)
{
    Cast cast;
    cast.make(8)->perform({0, 1}, 0);
    const std::vector<EventArgs> born = cast.battle.of(MyEvent::GAME_MONSTOR_EVENT::BORN);
    // The row's arguments {2, 2000, 150, 4000} come out as two records, monster 2000, a distance
    // of 150 and, from milliseconds, a life of 4.0.
    ASSERT_EQ(born.size(), 2u);
    const auto record = born[0].get<MonstorServerData>(0);
    EXPECT_EQ(record.getMonstorID(), 2000);
    ASSERT_TRUE(record.getBornPosRule().has_value());
    EXPECT_EQ(record.getBornPosRule()->kind, BornPosRule::kRoundCenter);
    EXPECT_EQ(record.getBornPosRule()->first, 150.0);
    EXPECT_EQ(record.getBornFlag(), true);
    ASSERT_TRUE(record.getComponentData().has_value());
    EXPECT_EQ(record.getComponentData()->at(IComponent::MAX_LIFE), 4.0);
}

} // namespace
