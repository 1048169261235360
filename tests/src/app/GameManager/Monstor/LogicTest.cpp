/*
 * Checks how the monster logics choose their next act from an AI row, an act list, the distance to
 * the target and the monster's state. The row's slots refer to acts by 1-based position, nextAct
 * walks the slots as one pass, and a used slot may be blocked for a delay that onUpdate counts
 * down. When no act fits, the answer is CHASE, or ALERT for kinds that hold their position. Fakes
 * stand in for monster and skill, and Rig ties them to a logic through raw pointers, so in each
 * test the rig is declared before the logic and outlives it.
 */
#include "app/GameManager/Monstor/ILogic.h"

#include "TargetActor.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/GameManager/SkillMgr/IActiveSkill.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using D = ILogic::Decision;
using Slot = MonstorAIData::Slot;

class FakeSkill final : public IActiveSkill {
public:
    FakeSkill(double triggerDis, bool isReady) : trigger(triggerDis), ready(isReady) {}
    double getTriggerDis() const override { return trigger; }
    bool canPerform() const override { return ready; }
    double trigger;
    bool ready;
};

// Stands at the origin, so the hero's x coordinate is the distance. It also counts the sight
// tests, because their number is part of what is checked.
class FakeMonstor final : public ILogicMonstor {
public:
    int getCurState() const override { return state; }
    bool checkFindRole() override
    {
        ++sightTests;
        return seen;
    }
    std::optional<engine::Vec2> getMonstorWorldPosition() override { return engine::Vec2{0, 0}; }
    IActiveSkill* getActSkill(std::int64_t id) override
    {
        // An unknown id gives null. The map does not own its skills, so a test must keep them
        // alive while the logic runs.
        auto it = skills.find(id);
        return it == skills.end() ? nullptr : it->second;
    }
    int state = ILogic::WALK;
    bool seen = true;
    int sightTests = 0;
    std::map<std::int64_t, IActiveSkill*> skills;
};

std::vector<MonstorData::Act> acts(std::initializer_list<const char*> texts)
{
    std::vector<MonstorData::Act> list;
    for (const char* text : texts) {
        // In "b:30011|action1|rng_t:400" the b stands for a bullet act (s for a skill), 30011 is
        // its id, action1 the action name and 400 a bonus added to the alert range.
        list.push_back(MonstorData::parseAct(text));
    }
    return list;
}

struct Rig {
    template <typename Logic>
    static std::unique_ptr<ILogic> make(MonstorAIData data, std::vector<MonstorData::Act> list)
    {
        auto logic = std::make_unique<Logic>();
        logic->setAIData(std::make_shared<MonstorAIData>(std::move(data)));
        logic->setActList(std::move(list));
        return logic;
    }

    void attach(ILogic& logic)
    {
        logic.setMonstor(&monstor);
        logic.setTarget(&hero);
        logic.setRandom(&random);
    }

    FakeMonstor monstor;
    TargetActor hero;
    engine::Random random{3};
};

const ConfigMgr& tables()
{
    // Built on first use and shared by later callers.
    static const ConfigMgr store;
    return store;
}

TEST(MonstorLogic, RowWithoutActionsAlwaysChases)
{
    Rig rig;
    auto logic = std::make_unique<Logic2>();
    logic->setAIData(MonstorAIData::build(tables(), 3001));
    // The act list is filled, but the row has no slots that refer to it, so even 479, just inside
    // the alert range of 480, leads to a chase.
    logic->setActList(acts({"b:1|action1|rng_t:400"}));
    rig.attach(*logic);
    EXPECT_EQ(logic->getAlert_range(), 480);
    EXPECT_EQ(logic->getKeep_range(), 60);
    for (float distance : {0.0F, 100.0F, 479.0F, 2000.0F}) {
        rig.hero.moveTo({distance, 0});
        EXPECT_EQ(logic->nextAct(), D{ILogic::CHASE}) << distance;
    }
}

TEST(MonstorLogic, HoldsPositionStrictlyInsideTheKeepRange)
{
    // Both instantiations have the same signature, so their addresses fit into one list.
    for (auto make : {&Rig::make<Logic3>, &Rig::make<Logic4>}) {
        Rig rig;
        auto logic = make(MonstorAIData(1, 2, 480, 400, {}, {}), {});
        rig.attach(*logic);
        rig.hero.moveTo({300, 0});
        // The decision also carries the keep range and the measured distance, 400 and 300.
        EXPECT_EQ(logic->nextAct(), (D{ILogic::ALERT, 0, {}, 400, 300}));
        rig.hero.moveTo({400, 0});
        EXPECT_EQ(logic->nextAct(), D{ILogic::CHASE});
        // Without sight the monster chases even at 100, well inside the keep range.
        rig.monstor.seen = false;
        rig.hero.moveTo({100, 0});
        EXPECT_EQ(logic->nextAct(), D{ILogic::CHASE});
    }
}

TEST(MonstorLogic, BulletActAtTheRangeEdgeAndItsSlotDelay)
{
    Rig rig;
    auto logic = Rig::make<Logic2>(MonstorAIData(1, 1, 400, 60, {{{1}, false}}, {3500}),
                                  acts({"b:30011|action1|rng_t:400"}));
    rig.attach(*logic);
    // The reach is the alert range plus the bonus, 400 + 400 = 800, and the edge itself still
    // counts.
    rig.hero.moveTo({800, 0});
    EXPECT_EQ(logic->nextAct(), (D{ILogic::BULLET, 30011, "action1"}));
    EXPECT_TRUE(logic->isSlotDelayed(1));
    // Slot delays are in milliseconds but onUpdate takes seconds: 3.0 leaves 500 ms of the 3500,
    // and the next 0.5 uses them up.
    logic->onUpdate(3.0);
    EXPECT_EQ(logic->nextAct(), D{ILogic::CHASE});
    logic->onUpdate(0.5);
    EXPECT_FALSE(logic->isSlotDelayed(1));
    EXPECT_EQ(logic->nextAct(), (D{ILogic::BULLET, 30011, "action1"}));
    // Clears the new delay first, so that the chase at 801 can come from the distance alone.
    logic->onUpdate(4);

    rig.hero.moveTo({801, 0});
    EXPECT_EQ(logic->nextAct(), D{ILogic::CHASE});
}

TEST(MonstorLogic, SequenceActsComeInTurnThenThePassStartsOver)
{
    Rig rig;
    auto logic = Rig::make<Logic2>(MonstorAIData(1, 1, 400, 60, {{{1}, false}, {{2}, false}}, {1000, 1000}),
                                  acts({"b:11|action1|rng_t:0", "b:22|action2|rng_t:0"}));
    rig.attach(*logic);
    rig.hero.moveTo({100, 0});
    EXPECT_EQ(logic->nextAct(), (D{ILogic::BULLET, 11, "action1"}));
    EXPECT_EQ(logic->nextAct(), (D{ILogic::BULLET, 22, "action2"}));
    // The call that finds the pass finished decides on a chase and resets the stack top to -1; the
    // call after it begins again at slot 1.
    EXPECT_EQ(logic->nextAct(), D{ILogic::CHASE});
    EXPECT_EQ(logic->getActStackTop(), -1);
    // One second ends both delays of 1000 ms, without which the new pass would find its slots
    // blocked.
    logic->onUpdate(1.0);
    EXPECT_EQ(logic->nextAct(), (D{ILogic::BULLET, 11, "action1"}));
}

TEST(MonstorLogic, ZeroDelayBlocksItsSlotUntilTheNextUpdate)
{
    Rig rig;
    auto logic = Rig::make<Logic2>(MonstorAIData(1, 1, 400, 60, {{{1}, false}}, {0}), acts({"b:11|action1|rng_t:0"}));
    rig.attach(*logic);
    EXPECT_EQ(logic->nextAct().value().act, ILogic::BULLET);
    EXPECT_EQ(logic->nextAct().value().act, ILogic::CHASE);
    // Any elapsed time is enough for a delay of 0; here it is a single frame.
    logic->onUpdate(1.0 / 64);
    EXPECT_EQ(logic->nextAct().value().act, ILogic::BULLET);
}

TEST(MonstorLogic, SkillActNeedsBothRangesAndAReadySkill)
{
    struct Case {
        const char* name;
        float distance;
        double trigger;
        bool ready;
        ILogic::ACT expected;
    };
    // alert 400 + bonus 100 = 500; trigger + bonus 100.
    const std::vector<Case> cases = {
        {"inside both", 300, 250, true, ILogic::SKILL},
        {"at both edges", 350, 250, true, ILogic::SKILL},
        {"beyond the trigger distance", 351, 250, true, ILogic::CHASE},
        {"beyond the alert range", 501, 900, true, ILogic::CHASE},
        {"skill not ready", 100, 900, false, ILogic::CHASE},
    };
    for (const Case& c : cases) {
        Rig rig;
        FakeSkill skill(c.trigger, c.ready);
        rig.monstor.skills[5] = &skill;
        auto logic = Rig::make<Logic2>(MonstorAIData(1, 1, 400, 60, {{{1}, false}}, {}), acts({"s:5|action2|rng_t:100"}));
        rig.attach(*logic);
        rig.hero.moveTo({c.distance, 0});
        const auto decision = logic->nextAct();
        ASSERT_TRUE(decision) << c.name;
        EXPECT_EQ(decision->act, c.expected) << c.name;
        if (c.expected == ILogic::SKILL) {
            EXPECT_EQ(decision->actionName, "action2");
            EXPECT_EQ(decision->id, 5);
        }
    }
}

TEST(MonstorLogic, BusyStatesPerKind)
{
    struct Case {
        const char* name;
        int kind;
        int state;
        ILogic::ACT expected;
    };
    const std::vector<Case> cases = {
        {"kind 1 attacking still decides", 1, ILogic::ATTACK, ILogic::BULLET},
        {"kind 1 preparing a skill still decides", 1, ILogic::PRE_UNLEASH_SKILL, ILogic::BULLET},
        {"kind 1 banned", 1, ILogic::BANACT, ILogic::NONE},
        {"kind 2 attacking", 2, ILogic::ATTACK, ILogic::NONE},
        {"kind 2 preparing a skill", 2, ILogic::PRE_UNLEASH_SKILL, ILogic::NONE},
        {"kind 3 banned", 3, ILogic::BANACT, ILogic::NONE},
        {"kind 3 walking", 3, ILogic::WALK, ILogic::BULLET},
        {"kind 0 banned still chases", 0, ILogic::BANACT, ILogic::CHASE},
    };
    for (const Case& c : cases) {
        Rig rig;
        MonstorAIData row(1, c.kind, 400, 60, {{{1}, false}}, {});
        auto list = acts({"b:7|action1|rng_t:0"});
        // Kinds 0 to 3 map to Logic1 to Logic4, one class further on than the number suggests.
        std::unique_ptr<ILogic> logic = c.kind == 0   ? Rig::make<Logic1>(row, list)
                                        : c.kind == 1 ? Rig::make<Logic2>(row, list)
                                        : c.kind == 2 ? Rig::make<Logic3>(row, list)
                                                      : Rig::make<Logic4>(row, list);
        rig.attach(*logic);
        rig.monstor.state = c.state;
        rig.hero.moveTo({100, 0});
        // NONE is a decision of its own, so value() holds even for a busy monster; an empty result
        // means something else, tested further down.
        EXPECT_EQ(logic->nextAct().value().act, c.expected) << c.name;
    }
}

TEST(MonstorLogic, KindTwoAsksForSightTwiceAndFallsBackToAlert)
{
    Rig rig;
    auto logic = Rig::make<Logic3>(MonstorAIData(1, 2, 400, 200, {{{1}, false}}, {}), acts({"b:7|action1|rng_t:0"}));
    rig.attach(*logic);
    rig.hero.moveTo({100, 0});
    // The alert range is met at 100, so the bullet goes out, and the monster is asked for sight
    // twice within this one call.
    EXPECT_EQ(logic->nextAct().value().act, ILogic::BULLET);
    EXPECT_EQ(rig.monstor.sightTests, 2);
    // The slot has no delay entry: taken again at once on the next pass.
    EXPECT_EQ(logic->nextAct(), (D{ILogic::ALERT, 0, {}, 200, 100}));
    EXPECT_EQ(logic->nextAct().value().act, ILogic::BULLET);
}

TEST(MonstorLogic, GroupSlotDrawsEachTime)
{
    Rig rig;
    // The true marks a group slot, which picks one of its positions at random instead of using
    // them in turn.
    auto logic = Rig::make<Logic2>(MonstorAIData(1, 1, 400, 60, {{{1, 2}, true}}, {}),
                                  acts({"b:11|action1|rng_t:0", "b:22|action2|rng_t:0"}));
    rig.attach(*logic);
    // Draws are 0-based within the group: 1 picks the second position, act 22, and 0 picks act 11
    // on the next pass.
    rig.random.queueInt(1);
    rig.random.queueInt(0);
    EXPECT_EQ(logic->nextAct().value().id, 22);
    EXPECT_EQ(logic->nextAct().value().act, ILogic::CHASE); // pass end
    EXPECT_EQ(logic->nextAct().value().id, 11);
}

TEST(MonstorLogic, PositionsWithoutAnActAreSkipped)
{
    Rig rig;
    // Position 5 lies past the end of the list and position 2 holds text that is no act. Both are
    // passed over within one call, which goes on to position 1.
    auto logic = Rig::make<Logic2>(MonstorAIData(1, 1, 400, 60, {{{5}, false}, {{2}, false}, {{1}, false}}, {}),
                                  acts({"b:11|action1|rng_t:0", "junk"}));
    rig.attach(*logic);
    EXPECT_EQ(logic->nextAct().value().id, 11);
}

TEST(MonstorLogic, ResetForgetsThePassAndTheDelays)
{
    Rig rig;
    auto logic = Rig::make<Logic2>(MonstorAIData(1, 1, 400, 60, {{{1}, false}, {{1}, false}}, {5000, 5000}),
                                  acts({"b:11|action1|rng_t:0"}));
    rig.attach(*logic);
    logic->nextAct();
    // The top already points to the second slot, which uses the same act as the first.
    EXPECT_EQ(logic->getActStackTop(), 2);
    logic->reset();
    EXPECT_EQ(logic->getActStackTop(), -1);
    // The delay of 5000 ms is gone although no time has passed.
    EXPECT_FALSE(logic->isSlotDelayed(1));
}

TEST(MonstorLogic, WithoutAMonstorNothingIsDecided)
{
    Logic3 logic;
    engine::LogCapture log;
    EXPECT_FALSE(logic.nextAct().has_value());
    // The message starts with Logic1 although the object is a Logic3, so a search of the log has
    // to use that text.
    EXPECT_TRUE(log.contains("Logic1:nextSate need monstor"));
    ILogic base;
    EXPECT_FALSE(base.nextAct().has_value());
    EXPECT_TRUE(log.contains("ILogic is not defined nextState"));
}

TEST(MonstorLogic, AGoneTargetStopsActsButNotTheChase)
{
    Rig rig;
    auto logic = Rig::make<Logic2>(MonstorAIData(1, 1, 400, 60, {{{1}, false}}, {}), acts({"b:11|action1|rng_t:0"}));
    rig.attach(*logic);
    {
        // The target is destroyed at the end of this block while the logic still refers to it;
        // getTarget then answers null instead of a dangling pointer.
        TargetActor other({10, 0});
        logic->setTarget(&other);
    }
    EXPECT_EQ(logic->getTarget(), nullptr);
    // The slot is free and undelayed, so the chase shows that an act needs a living target.
    EXPECT_EQ(logic->nextAct().value().act, ILogic::CHASE);
}

} // namespace
