/*
 * Drives the wave scheduler frame by frame without a battle and checks when monsters are born,
 * when waves finish and what each birth record carries. makeWave builds a wave's data through the
 * cache proxy, the fixture queues it, and run() feeds fixed late updates while listeners write the
 * fired events into a log with their frame number. The tests then compare those frames with
 * numbers worked out by hand. Waves must be added before start(), and the list is closed with an
 * end marker.
 */
#include "app/GameManager/Gate/MonstorWaveMgr.h"

#include "FakeWaveHost.h"
#include "TestTables.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/GameCacheData/MonstorCacheProxy.h"
#include "app/GameManager/GameCacheData/MonstorWaveCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
namespace E = MyEvent;
// A power of two, so adding steps up is exact in floating point: 64 updates make 1 s and 32 make
// 0.5 s. The exact frame numbers below rely on this.
constexpr double kDt = 1.0 / 64.0;

struct GroupSpec {
    // Not explicit, so the tests can write a group as a bare braced list. A delay of 0 still
    // births one member per advance, not the whole group at once.
    GroupSpec(std::vector<std::int64_t> ids, std::int64_t delay = 0, std::optional<std::int64_t> ring = std::nullopt)
        : monsters(std::move(ids)), delayMs(delay), radius(ring)
    {
    }
    std::vector<std::int64_t> monsters; // monster ids in cache order
    std::int64_t delayMs;
    std::optional<std::int64_t> radius; // set: a group born round the hero
};

// The rule argument depends on the rule type: a number of live monsters for type 1, milliseconds
// for type 2, a monster id for type 3. Rule 0 is given no meaningful argument.
MonstorWaveCache makeWave(std::int64_t id, std::int64_t index, std::int64_t ruleType, std::int64_t ruleArg,
                          const std::vector<GroupSpec>& groups, std::int64_t clearFlag = 0,
                          std::vector<DropEntry> drops = {})
{
    MonstorCacheProxy proxy;
    // The proxy is filled in sequence: beginWave opens the wave, endWave closes it, and only then
    // is it fetched. The result is returned by value because the proxy dies with this call.
    proxy.beginWave(id, index);
    proxy.addWaveRule(ruleType, ruleArg);
    proxy.addClearMonstor(clearFlag);
    proxy.addWaveDrops(std::move(drops));
    // Runs on across the groups of the wave, so database ids stay distinct within it: for index 3,
    // groups of three and two members get 300 to 302 and 303 to 304.
    std::int64_t entry = 0;
    for (const GroupSpec& spec : groups) {
        std::vector<MonstorCacheData> members;
        for (std::int64_t monstor : spec.monsters) {
            // Drop and attribute are derived from the monster id, so a birth record can be traced
            // to its member: monster 503 carries a drop with id 503 and the attribute value 5030.
            members.push_back(proxy.createMonstor(MonstorCacheProxy::encodeMonstorDBID(index, entry++), monstor, -1, std::vector<DropEntry>{{3, monstor, 1}}, 1,
                                                  {{0, monstor * 10}}));
        }
        MonstorGroupCache group = proxy.createGroup(std::move(members), spec.delayMs, spec.radius);
        if (spec.radius) {
            proxy.addRandomGroup(std::move(group));
        } else {
            proxy.addFixGroup(std::move(group));
        }
    }
    proxy.endWave(0);
    return *proxy.getNextWaveData();
}

// The value is the monster id for "born" and the wave index for "finish"; "end" leaves it at 0.
struct Event {
    int frame;
    std::string what;
    std::int64_t value = 0;
};

// A wave scheduler over scripted waves, with the monster manager and the battle manager
// writing down what reaches them.
class WaveFixture : public ::testing::Test {
protected:
    WaveFixture()
    {
        gate_test::TestTables tables;
        // Wave 11 has born points of its own, wave 12 has an empty list and must fall back to the
        // map's.
        tables.client("stage_wave", json::array({{{"id", 11}, {"born_point", {4, 6}}},
                                                 {{"id", 12}, {"born_point", json::array()}}}));
        config = tables.load();
        host = std::make_unique<gate_test::FakeWaveHost>(events, *config);
        mgr = std::make_unique<MonstorWaveMgr>(*host);
        events.registerEventByID(
            E::GAME_MONSTOR_EVENT::BORN,
            [this](const EventTarget&, const EventArgs& args) {
                records.push_back(args.get<MonstorServerData>(0));
                log.push_back({frame, "born", *records.back().getMonstorID()});
            },
            this);
        events.registerEventByID(
            E::GAME_STAGE::FINISH_WAVE_INDEX,
            [this](const EventTarget&, const EventArgs& args) {
                log.push_back({frame, "finish", args.get<std::int64_t>(0)});
            },
            this);
        events.registerEventByID(
            E::GAME_STAGE::PRE_END_SUB_STAGE, [this](const EventTarget&, const EventArgs&) { log.push_back({frame, "end"}); },
            this);
    }

    void add(const MonstorWaveCache& cache) { mgr->addWave(std::make_unique<MonstorWave>(*host, cache.getID(), cache)); }
    // A wave built without cache data is the end marker. Reaching it is what fires the end of the
    // sub-stage.
    void addEnd() { mgr->addWave(std::make_unique<MonstorWave>(*host)); }
    void run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // Counted before the update, so events of the first update carry frame 1.
            ++frame;
            mgr->onLateUpdate(kDt);
        }
    }
    std::vector<Event> only(const std::string& what) const
    {
        std::vector<Event> found;
        for (const Event& event : log) {
            if (event.what == what) {
                found.push_back(event);
            }
        }
        return found;
    }
    // Gives the first match. Frames count from 1, so -1 cannot be mistaken for one.
    int frameOf(const std::string& what, std::int64_t value) const
    {
        for (const Event& event : log) {
            if (event.what == what && event.value == value) {
                return event.frame;
            }
        }
        return -1;
    }

    // The order of these members matters: the host refers to the events and the configuration, and
    // the manager to the host. Members are destroyed in reverse, so the manager goes first.
    EventMgr events;
    std::unique_ptr<ConfigMgr> config;
    std::unique_ptr<gate_test::FakeWaveHost> host;
    std::unique_ptr<MonstorWaveMgr> mgr;
    std::vector<MonstorServerData> records;
    std::vector<Event> log;
    int frame = 0;
};

TEST_F(WaveFixture, RuleZeroStartsOneWavePerLateUpdateAndEndsOnce)
{
    add(makeWave(11, 0, 0, 0, {{{501}}}));
    add(makeWave(11, 1, 0, 0, {{{502}}}));
    add(makeWave(11, 2, 0, 0, {{{503}}}));
    addEnd();
    mgr->start();
    // Far more updates than needed, to show that the end is not fired again.
    run(20);
    const std::vector<Event> finishes = only("finish");
    ASSERT_EQ(finishes.size(), 3u);
    // Waves 0, 1 and 2 finish in frames 2, 3 and 4, and the end marker is reached in frame 4 too.
    for (std::size_t i = 0; i < finishes.size(); ++i) {
        EXPECT_EQ(finishes[i].value, static_cast<std::int64_t>(i));
        EXPECT_EQ(finishes[i].frame, static_cast<int>(i) + 2); // wave 0 starts in frame 1
    }
    ASSERT_EQ(only("end").size(), 1u);
    EXPECT_EQ(only("end")[0].frame, 4);
    // The last wave's finish comes just before the end.
    EXPECT_EQ(log[log.size() - 2].what, "finish");
    EXPECT_EQ(log.back().what, "end");
    EXPECT_EQ(only("born").size(), 3u);
    EXPECT_EQ(mgr->getCurWave(), nullptr);
}

TEST_F(WaveFixture, FinishRulesHoldByTheirArgument)
{
    struct Case {
        const char* name;
        std::int64_t type;
        std::int64_t arg;
        std::function<void(gate_test::FakeWaveHost&)> world;
        bool next; // whether the second wave starts within the frames run
    };
    // Rule 1 holds when the live count is at or below its argument: 2 alive with argument 2
    // passes, 1 alive with argument 0 does not. Rule 3 wants the death of its monster in this very
    // wave, matched by wave id 11 and not by index 0. An unknown type keeps the wave from
    // finishing.
    const std::vector<Case> cases = {
        {"rule 1 with monsters alive", 1, 0, [](auto& h) { h.live = 1; }, false},
        {"rule 1 with none alive", 1, 0, [](auto& h) { h.live = 0; }, true},
        {"rule 1 at its argument", 1, 2, [](auto& h) { h.live = 2; }, true},
        {"rule 3 without the death", 3, 501, [](auto&) {}, false},
        {"rule 3 with a death in another wave", 3, 501, [](auto& h) { h.dead.insert({501, 99}); }, false},
        {"rule 3 with the death", 3, 501, [](auto& h) { h.dead.insert({501, 11}); }, true},
        {"an unknown rule", 7, 0, [](auto&) {}, false},
    };
    for (const Case& c : cases) {
        log.clear();
        // The manager is reused, so the waves of the last case must go before new ones are added.
        // The frame counter runs on, which is harmless as only the presence of a finish is tested.
        mgr->exit();
        host->live = 0;
        host->dead.clear();
        // The three members are born in the first three advances, so the 30 updates leave ample
        // time and birthing does not decide the outcome.
        add(makeWave(11, 0, c.type, c.arg, {{{501, 501, 501}, 0}}));
        add(makeWave(11, 1, 0, 0, {{{502}}}));
        addEnd();
        mgr->start();
        c.world(*host);
        run(30);
        EXPECT_EQ(frameOf("finish", 0) != -1, c.next) << c.name;
    }
}

TEST_F(WaveFixture, RuleOneWaitsUntilEveryStartedWaveIsFullyBorn)
{
    // Three members 1 s apart: all born after 2 s of advances, then the rule can hold.
    add(makeWave(11, 0, 1, 0, {{{501, 501, 501}, 1000}}));
    add(makeWave(11, 1, 0, 0, {{{502}}}));
    addEnd();
    mgr->start();
    run(200);
    EXPECT_EQ(only("born").size(), 4u);
    // The births fall in frames 2, 66 and 130. The fourth birth counted above belongs to the
    // second wave.
    const int lastBirth = only("born")[2].frame;
    EXPECT_EQ(lastBirth, 2 + 128);
    // The wave leaves the birthing list in the same late update, before the rule is asked.
    EXPECT_EQ(frameOf("finish", 0), lastBirth);
}

TEST_F(WaveFixture, ARuleTwoWaveStillBirthingRunsItsFullTime)
{
    // Twenty members 1 s apart keep the wave birthing for its whole 10 s.
    add(makeWave(11, 0, 2, 10000, {{std::vector<std::int64_t>(20, 501), 1000}}));
    add(makeWave(11, 1, 0, 0, {{{502}}}));
    addEnd();
    mgr->start();
    // Enough to pass frame 641, yet far from the last birth, which would fall in frame 2 + 19 * 64
    // = 1218.
    run(700);
    // Started in frame 1, advanced from frame 2: 10 s is 640 advances.
    EXPECT_EQ(frameOf("finish", 0), 1 + 640);
    // Its members were born 1 s apart, not 0.5 s.
    const std::vector<Event> births = only("born");
    ASSERT_GE(births.size(), 3u);
    EXPECT_EQ(births[1].frame - births[0].frame, 64);
}

TEST_F(WaveFixture, AGroupBirthsFromTheEndOfItsListAfterItsDelay)
{
    // Rule 2 with 60 s keeps the wave from finishing within the 100 updates.
    add(makeWave(11, 3, 2, 60000, {{{501, 502, 503}, 500}, {{601, 602}, 0}}));
    addEnd();
    mgr->start();
    run(100);
    std::vector<std::pair<int, std::int64_t>> births;
    for (const Event& event : only("born")) {
        births.emplace_back(event.frame, event.value);
    }
    // Frame 1 starts the wave; each advance births at most one member per group.
    const std::vector<std::pair<int, std::int64_t>> expected = {
        {2, 503}, {2, 602}, {3, 601}, {2 + 32, 502}, {2 + 64, 501}};
    EXPECT_EQ(births, expected);
    // Database ids are wave index x 100 + entry, the share record is the wave's.
    ASSERT_EQ(records.size(), 5u);
    // The first record is monster 503, entry 2 of the wave, and the second is 602, entry 4.
    EXPECT_EQ(records[0].getMonstorBDID(), 302);
    EXPECT_EQ(records[1].getMonstorBDID(), 304);
    EXPECT_EQ(records[0].getWaveID(), 11);
    EXPECT_EQ(records[0].getAttr()->at(0), 5030);
    EXPECT_EQ(records[0].getBagData()->at(0).id, 503);
    EXPECT_EQ(records[0].getShareData(), records[4].getShareData());
    EXPECT_EQ(records[0].getShareData()->getWaveMonstorNums(), 5);
    EXPECT_EQ(records[0].getShareData()->getSveWaveIndex(), 3);
    EXPECT_EQ(mgr->getTotalMonstorNum(), 5);
}

TEST_F(WaveFixture, BornRulesComeFromTheWavesPointsOrTheMapsOrTheGroupsRadius)
{
    host->bornPosCount = 3;
    // Rule 0 lets these waves finish at once, but a finished wave goes on birthing: its six
    // members still come out one per update, which gives 6 + 6 + 1 = 13 records.
    add(makeWave(11, 0, 0, 0, {{{501, 501, 501, 501, 501, 501}}}));
    add(makeWave(12, 1, 0, 0, {{{502, 502, 502, 502, 502, 502}}}));
    // This wave has id 11 and thus points of its own, but the group's radius takes precedence and
    // is stored as the point value.
    add(makeWave(11, 2, 0, 0, {{{503}, 0, 150}}));
    addEnd();
    mgr->start();
    run(20);
    ASSERT_EQ(records.size(), 13u);
    for (const MonstorServerData& record : records) {
        const BornPosRule rule = *record.getBornPosRule();
        ASSERT_TRUE(rule.first.has_value());
        EXPECT_EQ(rule.size(), 2u);
        const double point = *rule.first;
        switch (*record.getMonstorID()) {
        case 501: // the wave's own points
            EXPECT_EQ(rule.kind, BornPosRule::kBornPoint);
            EXPECT_TRUE(point == 4 || point == 6) << point;
            break;
        case 502: // none of its own: the map's monster points
            EXPECT_EQ(rule.kind, BornPosRule::kBornPoint);
            EXPECT_TRUE(point >= 1 && point <= 3) << point;
            break;
        default: // round the hero
            EXPECT_EQ(rule.kind, BornPosRule::kRoundHero);
            EXPECT_EQ(point, 150);
        }
    }
}

TEST_F(WaveFixture, AClearingWaveClearsTheFieldWhenItStarts)
{
    add(makeWave(11, 0, 0, 0, {{{501}}}));
    add(makeWave(11, 1, 0, 0, {{{502}}}, 1));
    addEnd();
    mgr->start();
    run(1);
    // Frame 1 starts the unflagged first wave; the flagged one starts in frame 2 and clears the
    // field once.
    EXPECT_EQ(host->resets, 0);
    run(1);
    EXPECT_EQ(host->resets, 1);
    run(10);
    EXPECT_EQ(host->resets, 1);
}

TEST_F(WaveFixture, ProgressStopsWhilePausedOrSwitchedOffAndInGeneratorMode)
{
    add(makeWave(11, 0, 2, 1000, {{{501, 501}, 500}}));
    addEnd();
    mgr->start();
    run(1);
    // Each of the three switches is tried alone, the earlier one being released before the next is
    // set. The 1500 blocked updates must not add to the wave's time.
    mgr->setWaveStatus(false);
    run(500);
    EXPECT_TRUE(only("born").empty());
    mgr->setWaveStatus(true);
    mgr->pause();
    run(500);
    EXPECT_TRUE(only("born").empty());
    mgr->resume();
    host->createGps = true;
    run(500);
    EXPECT_TRUE(only("born").empty());
    host->createGps = false;
    // Goes on unchanged: the first member at once, the wave ends 1 s after its first advance.
    run(63);
    EXPECT_EQ(only("born").size(), 2u);
    EXPECT_TRUE(only("end").empty());
    run(1);
    EXPECT_EQ(only("end").size(), 1u);
}

TEST_F(WaveFixture, ExitForgetsTheWavesAndTheirTotal)
{
    add(makeWave(11, 0, 0, 0, {{{501, 502}}}));
    addEnd();
    // The total counts members as waves are added, before start() and before any birth.
    EXPECT_EQ(mgr->getTotalMonstorNum(), 2);
    mgr->exit();
    EXPECT_EQ(mgr->getTotalMonstorNum(), 0);
    // Starting with an empty list is allowed and fires nothing, not even the end, since the end
    // marker was forgotten as well.
    mgr->start();
    run(5);
    EXPECT_TRUE(log.empty());
}

} // namespace
