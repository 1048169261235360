/*
 * Feeds literal texts and JSON values to the CellParsers functions and compares whole results,
 * mostly from tables of cases. Malformed input has to come back as an empty optional, with two
 * exceptions: action logic yields an empty or shortened slot list, and the damage multiplier falls
 * back to 10000. The tests share no state, and the loops stream the input text into their
 * assertions so that a failing row can be told from its neighbours.
 */
#include "app/ConfigMgr/CellParsers.h"

#include <gtest/gtest.h>

// Readable failure messages for the slot lists.
void PrintTo(const ActionSlot& slot, std::ostream* out)
{
    *out << (slot.random ? "[" : "");
    // GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the
    // namespace of ActionSlot and not move into the unnamed one below. A random slot holding 2 and
    // 3 prints as [2,3], a fixed slot as its bare number.
    for (std::size_t i = 0; i < slot.acts.size(); ++i) {
        *out << (i ? "," : "") << slot.acts[i];
    }
    *out << (slot.random ? "]" : "");
}

namespace {

using nlohmann::json;

TEST(CellParsersTest, ActEntriesGiveKindIdActionAndRange)
{
    struct Case {
        const char* text;
        char type;
        std::int64_t id;
        const char* action;
        std::int64_t range;
    };
    const Case cases[] = {
        {"b:20011|action1|rng_t:1920", 'b', 20011, "action1", 1920},
        {"b:20021|action1|rng_t:400", 'b', 20021, "action1", 400},
        {"s:20022|action2|rng_t:240", 's', 20022, "action2", 240},
        {"s:30021|action1|rng_t:240", 's', 30021, "action1", 240},
        // The action is everything between the first and the last bar; the first match counts.
        {"b:1|action|6|rng_t:5", 'b', 1, "action|6", 5},
        {"  b:7|action3|rng_t:0 trailing", 'b', 7, "action3", 0},
        {"x:1|a|rng_t:2 s:8|action4|rng_t:9", 's', 8, "action4", 9},
        {"b:1|action1|rng_t:5|rng_t:x", 'b', 1, "action1", 5},
        {"b:2||rng_t:3", 'b', 2, "", 3},
    };
    // In the row starting with "x:1", x is no accepted type, so the search moves on and returns
    // the later s:8 entry. In the row ending in "rng_t:x", the range is the 5 before it, because x
    // is not a number.
    for (const Case& c : cases) {
        std::optional<ActEntry> entry = CellParsers::parseActEntry(c.text);
        // ASSERT and not EXPECT, since the lines below dereference the optional.
        ASSERT_TRUE(entry) << c.text;
        EXPECT_EQ(entry->type, c.type) << c.text;
        EXPECT_EQ(entry->id, c.id) << c.text;
        EXPECT_EQ(entry->strAct, c.action) << c.text;
        EXPECT_EQ(entry->rngT, c.range) << c.text;
    }
}

TEST(CellParsersTest, TextsWithoutAnActEntryGiveNothing)
{
    // Type letters are case-sensitive, so "B" fails where "b" passes. The twenty-digit numbers
    // exceed the 64-bit range and must refuse the entry instead of wrapping or being clamped.
    // "b:1|rng_t:4" lacks the action field altogether, unlike the accepted "b:2||rng_t:3", whose
    // action is empty.
    for (const char* text : {"", "-1", "b:20011", "b:20011|action1", "b:20011|action1|rng_t:", "b:|action1|rng_t:4",
                             "a:1|action1|rng_t:4", "b:1|rng_t:4", "B:1|action1|rng_t:4",
                             "b:99999999999999999999|action1|rng_t:4", "b:1|action1|rng_t:99999999999999999999"}) {
        EXPECT_FALSE(CellParsers::parseActEntry(text)) << text;
    }
}

TEST(CellParsersTest, ActionLogicGivesPositionsAndRandomGroups)
{
    // The flag is part of the comparison: a fixed 1 and a random group holding only 1 are
    // different slots.
    auto one = [](std::int64_t n) { return ActionSlot{{n}, false}; };
    auto group = [](std::vector<std::int64_t> n) { return ActionSlot{std::move(n), true}; };
    struct Case {
        const char* text;
        std::vector<ActionSlot> slots;
    };
    // Unreadable parts are dropped, while an unclosed text loses more: "{1,x,2}" keeps 1 and 2,
    // "{1,[2,3}" keeps only the 1 before the open group, and "{1" gives nothing. Empty groups add
    // no slot.
    const std::vector<Case> cases = {
        {"-1", {}},
        {"{}", {}},
        {"", {}},
        {"1,2", {}},
        {"{1}", {one(1)}},
        {"{1,2,3}", {one(1), one(2), one(3)}},
        {"{1,[2,3],4}", {one(1), group({2, 3}), one(4)}},
        {"{1,x,2}", {one(1), one(2)}},
        {"[2,3]", {group({2, 3})}},
        {"{ 1 , [ 2 , 3 ] }", {one(1), group({2, 3})}},
        {"{[1,2],3}", {group({1, 2}), one(3)}},
        {"{1,[],2}", {one(1), one(2)}},
        {"{1,[2,3}", {one(1)}},
        {"[]", {}},
        {"[[1]]", {}},
        {"{1", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellParsers::parseActionLogic(c.text), c.slots) << c.text;
    }
}

TEST(CellParsersTest, UnlockWaysAndTheirStageText)
{
    EXPECT_EQ(CellParsers::parseUnlockWay("0:0:0"), (UnlockWay{0, 0, 0}));
    EXPECT_EQ(CellParsers::parseUnlockWay("1:50:0"), (UnlockWay{1, 50, 0}));
    EXPECT_EQ(CellParsers::parseUnlockWay("2:10105:0"), (UnlockWay{2, 10105, 0}));
    EXPECT_EQ(CellParsers::parseUnlockWay("4:9104:30"), (UnlockWay{4, 9104, 30}));
    // Exactly three numbers are required and the whole text must match, so even one trailing space
    // refuses it.
    for (const char* bad : {"", "1:50", "1:50:0:0", "1::0", "a:1:2", "1:50:0 ", "1|50|0"}) {
        EXPECT_FALSE(CellParsers::parseUnlockWay(bad)) << bad;
    }
    // The expected texts fit dropping the leading 10000 and splitting the rest by hundreds: 10805
    // leaves 805, which reads as 8 and 5.
    EXPECT_EQ(CellParsers::unlockStageText(10105), "1-5");
    EXPECT_EQ(CellParsers::unlockStageText(10805), "8-5");
    EXPECT_EQ(CellParsers::unlockStageText(10205), "2-5");
}

TEST(CellParsersTest, KillRewardsAndBarFields)
{
    EXPECT_EQ(CellParsers::parseKillReward("200000|10000|1"), (KillReward{200000, 10000, 1}));
    EXPECT_EQ(CellParsers::parseKillReward("200002|10000|1"), (KillReward{200002, 10000, 1}));
    for (const char* bad : {"", "200000|10000", "200000|10000|1|2", "200000||1", "x|1|1"}) {
        EXPECT_FALSE(CellParsers::parseKillReward(bad)) << bad;
    }
    EXPECT_EQ(CellParsers::splitNumbers("3|20", '|'), (std::vector<std::int64_t>{3, 20}));
    EXPECT_EQ(CellParsers::splitNumbers("-1", '|'), (std::vector<std::int64_t>{-1}));
    // An empty piece or a lone minus sign refuses the whole list; the good numbers beside it are
    // not returned.
    EXPECT_FALSE(CellParsers::splitNumbers("3|", '|'));
    EXPECT_FALSE(CellParsers::splitNumbers("|3", '|'));
    EXPECT_FALSE(CellParsers::splitNumbers("-", '|'));
}

TEST(CellParsersTest, PositionalArgumentsAndDamageMultipliers)
{
    // Positions count from 1, so with five values 1 and 5 are the ends, and 0 and 6 are both
    // outside.
    const json argument = {400, 1200, 15, 3, 27};
    EXPECT_EQ(CellParsers::argumentAt(argument, 1), 400);
    EXPECT_EQ(CellParsers::argumentAt(argument, 5), 27);
    EXPECT_FALSE(CellParsers::argumentAt(argument, 0));
    EXPECT_FALSE(CellParsers::argumentAt(argument, 6));
    EXPECT_FALSE(CellParsers::argumentAt(json("400"), 1));
    EXPECT_FALSE(CellParsers::argumentAt(json({"400"}), 1));

    const json damage = {8500, 0, 0};
    EXPECT_EQ(CellParsers::damageMultiplier(damage, 1), 8500);
    // A stored 0 is returned as 0. Only a position beyond the array gets the 10000 default, so a
    // multiplier of zero stays distinguishable from one left out.
    EXPECT_EQ(CellParsers::damageMultiplier(damage, 2), 0);
    EXPECT_EQ(CellParsers::damageMultiplier(damage, 4), 10000); // critical bonus not given
    EXPECT_EQ(CellParsers::damageMultiplier(json::array(), 1), 10000);
}

} // namespace
