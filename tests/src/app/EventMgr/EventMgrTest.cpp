/*
 * Pins down an event bus that keeps, for each id, a list of listeners in registration order with
 * one entry per target object. An id can be fired at its first listener, at a given target, or at
 * the whole list; the first two hand back the handler's result. Firing the whole list follows the
 * live list by position, so a handler that registers or unregisters changes who is called next.
 * Errors thrown in a handler reach the caller, while misuse of the bus is logged only when the
 * start-up setting DEBUG is 2 or more.
 */
#include "app/EventMgr/EventMgr.h"

#include "config/StartupConfig.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Listener {
    std::string name;
};

// Leaves every other setting at its default, so a test that puts this in force through
// ScopedStartupConfig depends on DEBUG alone.
StartupConfig debugLevel(int level)
{
    StartupConfig config;
    config.DEBUG = level;
    return config;
}

class EventMgrTest : public ::testing::Test {
protected:
    // A listener that records its name and answers it.
    EventHandler recorder(const std::string& name)
    {
        // The name is both logged and returned, so a test can check who ran and, separately, whose
        // answer came back. The captured fixture also owns the bus, so the two go together.
        return [this, name](const EventTarget& target, const EventArgs&) {
            calls.push_back(name);
            return EventArgs{name};
        };
    }

    EventMgr bus;
    Listener a{"a"}, b{"b"}, c{"c"}, d{"d"};
    std::vector<std::string> calls;
};

TEST_F(EventMgrTest, RegisteringATargetAgainReplacesItsHandlerInPlace)
{
    bus.registerEventByID("id", recorder("a1"), &a);
    bus.registerEventByID("id", recorder("b"), &b);
    // The second handler for a takes over the place of the first, which is why the count stays at
    // 2 and "a2" still runs ahead of "b". Appending it instead would give "b", "a2".
    bus.registerEventByID("id", recorder("a2"), &a);
    EXPECT_EQ(bus.listenerCount("id"), 2u);
    bus.fireAllEventByIDWithoutTarget("id");
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b"}));
}

TEST_F(EventMgrTest, PlainFireCallsOnlyTheFirstListenerAndHandsBackItsResult)
{
    bus.registerEventByID("id", recorder("a"), &a);
    bus.registerEventByID("id", recorder("b"), &b);
    const EventArgs result = bus.fireEventByIDWithoutTarget("id");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result.get<std::string>(0), "a");

    // Once the first goes, the next in registration order answers.
    bus.unregisterEventByID("id", &a);
    EXPECT_EQ(bus.fireEventByIDWithoutTarget("id").get<std::string>(0), "b");
}

TEST_F(EventMgrTest, FiringWithoutListenersDoesNothingAndAnswersNothing)
{
    EXPECT_TRUE(bus.fireEventByIDWithoutTarget("never").empty());
    bus.fireAllEventByIDWithoutTarget("never");
    EXPECT_TRUE(bus.fireEventByID("never", &a).empty());

    bus.registerEventByID("id", recorder("a"), &a);
    bus.unregisterEventByID("id", &a);
    EXPECT_EQ(bus.listenerCount("id"), 0u); // the emptied list stays
    EXPECT_TRUE(bus.fireEventByIDWithoutTarget("id").empty());

    // Dropping the id removes the list itself, so the count turns from 0 into nullopt. Callers can
    // thus tell an emptied id from one that is not known.
    bus.unregisterAllEventByID("id");
    EXPECT_EQ(bus.listenerCount("id"), std::nullopt);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventMgrTest, HandlersGetTheirTargetFirstAndTheFiresArguments)
{
    EventTarget seen;
    int sum = 0;
    // This handler returns nothing; an EventHandler can be made from such a function as well as
    // from one that returns EventArgs.
    bus.registerEventByID(
        "id",
        [&](const EventTarget& target, const EventArgs& args) {
            seen = target;
            sum = args.get<int>(0) + args.get<int>(1);
        },
        &a);
    bus.fireAllEventByIDWithoutTarget("id", {2, 3});
    EXPECT_EQ(seen, EventTarget(&a));
    EXPECT_EQ(seen.as<Listener>(), &a);
    EXPECT_EQ(sum, 5);
}

TEST_F(EventMgrTest, TargetedFireCallsThatTargetsListener)
{
    bus.registerEventByID("id", recorder("a"), &a);
    bus.registerEventByID("id", recorder("b"), &b);
    EXPECT_EQ(bus.fireEventByID("id", &b).get<std::string>(0), "b");
    // A target that is not registered gets an empty answer; the fire does not fall back on the
    // first listener.
    EXPECT_TRUE(bus.fireEventByID("id", &c).empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(EventMgrTest, UnregisteringInTheMiddleKeepsTheLaterListenersInOrder)
{
    bus.registerEventByID("id", recorder("a"), &a);
    bus.registerEventByID("id", recorder("b"), &b);
    bus.registerEventByID("id", recorder("c"), &c);
    bus.registerEventByID("id", recorder("d"), &d);
    // Closing the gap must shift the later entries down. Moving the last entry into the hole would
    // give a, d, c. The targeted fire at d then shows that an entry is still found after its
    // position has changed.
    bus.unregisterEventByID("id", &b);
    bus.fireAllEventByIDWithoutTarget("id");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(bus.fireEventByID("id", &d).get<std::string>(0), "d");
}

// Targets reached through different base pointers are one target.
struct BaseOne {
    virtual ~BaseOne() = default;
    int one = 1;
};
struct BaseTwo {
    virtual ~BaseTwo() = default;
    int two = 2;
};
// The two bases are separate parts of one object and lie at different addresses, so comparing the
// plain pointers would take them for two targets.
struct Both : BaseOne, BaseTwo {};

TEST_F(EventMgrTest, TargetsAreComparedByObjectIdentity)
{
    Both both;
    bus.registerEventByID("id", recorder("first"), static_cast<BaseOne*>(&both));
    // This counts as registering the same object again, so it replaces "first" and the count stays
    // at 1. Firing through a pointer to Both and unregistering through BaseTwo must reach that
    // same entry.
    bus.registerEventByID("id", recorder("second"), static_cast<BaseTwo*>(&both));
    EXPECT_EQ(bus.listenerCount("id"), 1u);
    EXPECT_EQ(bus.fireEventByID("id", &both).get<std::string>(0), "second");
    bus.unregisterEventByID("id", static_cast<BaseTwo*>(&both));
    EXPECT_EQ(bus.listenerCount("id"), 0u);
}

// A base that registers itself while it is being built, at a non-zero offset.
struct SelfRegistering {
    // While this constructor runs, the object's dynamic type is still SelfRegistering, so a search
    // for the complete object from here ends at the base part. After construction the same search
    // ends at the start of Registered, which is another address.
    explicit SelfRegistering(EventMgr& bus)
    {
        bus.registerEventByID("self", [](const EventTarget&, const EventArgs&) { return EventArgs{1}; }, this);
    }
    virtual ~SelfRegistering() = default;
};
struct Registered : BaseOne, SelfRegistering {
    explicit Registered(EventMgr& bus) : SelfRegistering(bus) {}
};

TEST_F(EventMgrTest, ATargetTakenInABaseConstructorIsFoundByThatBasePointer)
{
    Registered object(bus);
    SelfRegistering* base = &object;
    // The entry was stored before the derived object was complete, yet the same base pointer must
    // still find it, both for firing and for unregistering.
    EXPECT_EQ(bus.fireEventByID("self", base).get<int>(0), 1);
    bus.unregisterEventByID("self", base);
    EXPECT_EQ(bus.listenerCount("self"), 0u);
}

// What a handler does to the list while a fire-all walks it, and who gets called.
class FireAllWalk;
// One row of the table below. The change receives the test fixture itself, so it can edit the list
// in the middle of the walk through the fixture's helpers.
struct WalkCase {
    const char* name;
    std::string when; // the listener whose handler makes the change, once
    std::function<void(FireAllWalk&)> change;
    std::vector<std::string> expected;
};

// The helpers are public because the changes are lambdas outside the class and could not reach
// protected members.
class FireAllWalk : public EventMgrTest, public ::testing::WithParamInterface<WalkCase> {
public:
    // Any name other than a, b or c stands for d, the listener that is not registered at the
    // start.
    Listener& byName(const std::string& name) { return name == "a" ? a : name == "b" ? b : name == "c" ? c : d; }
    void remove(const std::string& name) { bus.unregisterEventByID("id", &byName(name)); }
    void append(const std::string& name) { bus.registerEventByID("id", recorder(name), &byName(name)); }
    // The target is already in the list, so its handler is swapped in place; the new name shows in
    // calls which of the two handlers ran.
    void replace(const std::string& name, const std::string& newName)
    {
        bus.registerEventByID("id", recorder(newName), &byName(name));
    }
    void dropAll() { bus.unregisterAllEventByID("id"); }
};

TEST_P(FireAllWalk, FollowsTheLiveList)
{
    const WalkCase& test = GetParam();
    // Limits the change to one time per test. The handlers hold references to this local and to
    // the parameter, so the bus must not be fired after the body ends.
    bool done = false;
    for (const char* name : {"a", "b", "c"}) {
        const std::string who = name;
        bus.registerEventByID(
            "id",
            [this, who, &done, &test](const EventTarget&, const EventArgs&) {
                // The call is logged before the change is made, so a handler that removes itself
                // still appears in the result.
                calls.push_back(who);
                if (who == test.when && !done) {
                    done = true;
                    test.change(*this);
                }
            },
            &byName(who));
    }
    bus.fireAllEventByIDWithoutTarget("id");
    EXPECT_EQ(calls, test.expected);
}

// Positions explain the skips. When a, at position 0, removes itself, the list becomes b, c and
// the walk goes on to position 1, which is c. When b, at position 1, removes a, the list is again
// b, c, and position 2 lies past the end, so c is missed. An appended d is reached because the end
// is looked up anew as the walk goes on.
INSTANTIATE_TEST_SUITE_P(
    Changes, FireAllWalk,
    ::testing::Values(
        WalkCase{"Nothing", "a", [](FireAllWalk&) {}, {"a", "b", "c"}},
        WalkCase{"AppendedListenerIsCalledInTheSameFire", "b", [](FireAllWalk& w) { w.append("d"); },
                 {"a", "b", "c", "d"}},
        // Removing the current entry moves the next one into its place, which is passed over.
        WalkCase{"RemovingItselfSkipsTheNext", "a", [](FireAllWalk& w) { w.remove("a"); }, {"a", "c"}},
        WalkCase{"RemovingAnEarlierOneSkipsTheNext", "b", [](FireAllWalk& w) { w.remove("a"); }, {"a", "b"}},
        WalkCase{"RemovingALaterOneSkipsOnlyIt", "a", [](FireAllWalk& w) { w.remove("b"); }, {"a", "c"}},
        WalkCase{"RemovingTheLastOneEndsTheWalk", "b", [](FireAllWalk& w) { w.remove("c"); }, {"a", "b"}},
        WalkCase{"DroppingTheIdEndsTheWalk", "a", [](FireAllWalk& w) { w.dropAll(); }, {"a"}},
        WalkCase{"ReplacingAHandlerKeepsItsPlace", "a", [](FireAllWalk& w) { w.replace("c", "c2"); },
                 {"a", "b", "c2"}}),
    [](const ::testing::TestParamInfo<WalkCase>& p) { return std::string(p.param.name); });

TEST_F(EventMgrTest, AHandlerMayUnregisterItselfDuringAPlainOrTargetedFire)
{
    int calledWith = 0;
    // The handler drops its own id and then goes on using its captured string and its arguments.
    // The bus must keep both alive until the handler returns; otherwise keep.size() would read a
    // destroyed object. The expected 64 is the length of that string.
    bus.registerEventByID(
        "id",
        [this, &calledWith, keep = std::string(64, 'x')](const EventTarget&, const EventArgs& args) {
            bus.unregisterAllEventByID("id");
            calledWith = args.get<int>(0);
            return EventArgs{keep.size()};
        },
        &a);
    EXPECT_EQ(bus.fireEventByIDWithoutTarget("id", {7}).get<std::size_t>(0), 64u);
    EXPECT_EQ(calledWith, 7);
    EXPECT_EQ(bus.listenerCount("id"), std::nullopt);
}

TEST_F(EventMgrTest, AnErrorInAHandlerAbandonsTheRestOfTheFire)
{
    bus.registerEventByID("id", recorder("a"), &a);
    bus.registerEventByID(
        "id", [](const EventTarget&, const EventArgs&) { engine::fail("handler broke"); }, &b);
    bus.registerEventByID("id", recorder("c"), &c);
    // The throw from b leaves the fire at once: a has already run and c is never reached. After b
    // is unregistered, a second full fire adds "a" and "c" to the one entry already logged.
    EXPECT_THROW(bus.fireAllEventByIDWithoutTarget("id"), engine::ScriptError);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    // The bus is still usable afterwards.
    bus.unregisterEventByID("id", &b);
    bus.fireAllEventByIDWithoutTarget("id");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "c"}));
}

TEST_F(EventMgrTest, AnEmptyHandlerRegisteredBelowLevelTwoFailsLoudlyWhenFired)
{
    ScopedStartupConfig config(debugLevel(1));
    // At level 1 the empty handler is accepted and takes a place in the list, so the failure comes
    // only at the fire. At level 2 the registration itself is refused, as the table of debug cases
    // shows.
    bus.registerEventByID("id", EventHandler{}, &a);
    EXPECT_THROW(bus.fireEventByIDWithoutTarget("id"), engine::ScriptError);
}

// Misuse and misses: one exact error line at debug level 2 or more, silence below.
struct DebugCase {
    const char* name;
    std::function<void(EventMgr&, Listener&, Listener&)> action;
    std::string line; // expected at level 2; empty for none
    // The listener count of "known" once the action is done, compared from level 2 on; nullopt
    // would mean the id is gone.
    std::optional<std::size_t> countAfter;
};

// Each case is paired with a debug level, so one action is run both with and without reporting.
class EventMgrDebug : public ::testing::TestWithParam<std::tuple<DebugCase, int>> {};

TEST_P(EventMgrDebug, ReportsOnlyFromLevelTwo)
{
    const auto& [test, level] = GetParam();
    ScopedStartupConfig config(debugLevel(level));
    EventMgr bus;
    Listener a{"a"}, b{"b"};
    // Registered before the capture starts, so that the captured errors can come only from the
    // action under test.
    bus.registerEventByID("known", [](const EventTarget&, const EventArgs&) {}, &a);
    engine::LogCapture capture;
    test.action(bus, a, b);
    if (level >= 2 && !test.line.empty()) {
        ASSERT_EQ(capture.errors().size(), 1u);
        EXPECT_EQ(capture.errors()[0], test.line);
    } else {
        EXPECT_TRUE(capture.errors().empty());
    }
    // Below level 2 a registration without a handler is let in, so the count can differ from the
    // one in the table.
    if (level >= 2) {
        EXPECT_EQ(bus.listenerCount("known"), test.countAfter);
    }
}

// Stands at namespace scope so that the captureless lambdas in the table can use it.
const auto noop = [](const EventTarget&, const EventArgs&) {};

// Combine crosses the eight cases with levels 1 and 2, which makes sixteen tests.
INSTANTIATE_TEST_SUITE_P(
    Texts, EventMgrDebug,
    ::testing::Combine(
        ::testing::Values(
            DebugCase{"UnregisterUnknownId", [](EventMgr& m, Listener& a, Listener&) { m.unregisterEventByID("gone", &a); },
                      "unregisterEventByID : unfind gone event", 1u},
            DebugCase{"UnregisterUnknownTarget",
                      [](EventMgr& m, Listener&, Listener& b) { m.unregisterEventByID("known", &b); },
                      "unregisterEventByID : unfind known event's instance", 1u},
            DebugCase{"UnregisterTwice",
                      [](EventMgr& m, Listener& a, Listener&) {
                          // The first call empties the list but keeps it, so the second complains
                          // about the missing instance rather than about an unknown event, and the
                          // count ends at 0.
                          m.unregisterEventByID("known", &a);
                          m.unregisterEventByID("known", &a);
                      },
                      "unregisterEventByID : unfind known event's instance", 0u},
            DebugCase{"TargetedFireOfUnknownTarget",
                      [](EventMgr& m, Listener&, Listener& b) { m.fireEventByID("known", &b); },
                      "fireEventByID unfind known event's target", 1u},
            DebugCase{"TargetedFireOfUnknownIdIsSilent",
                      [](EventMgr& m, Listener& a, Listener&) { m.fireEventByID("gone", &a); }, "", 1u},
            DebugCase{"UnregisterAllIsSilent",
                      [](EventMgr& m, Listener&, Listener&) { m.unregisterAllEventByID("gone"); }, "", 1u},
            DebugCase{"RegisterWithoutHandler",
                      [](EventMgr& m, Listener&, Listener& b) { m.registerEventByID("known", EventHandler{}, &b); },
                      "registerEventByID : handler of known is not a function, given nil", 1u},
            DebugCase{"RegisterWithoutTarget",
                      [](EventMgr& m, Listener&, Listener&) { m.registerEventByID("known", noop, nullptr); },
                      "registerEventByID : target of known is not an object, given nil", 1u}),
        ::testing::Values(1, 2)),
    [](const ::testing::TestParamInfo<std::tuple<DebugCase, int>>& p) {
        // Test names have to be unique within the suite, so the level is added to the case name,
        // as in UnregisterTwiceAtLevel2.
        return std::string(std::get<0>(p.param).name) + "AtLevel" + std::to_string(std::get<1>(p.param));
    });

} // namespace
