/*
 * Checks the random pick from a table, the index draw beneath it and the swap of two entries.
 * Scripted draws pin down exact results, while seeded standard engines check the spread.
 */
#include "utils/MyUtil.h"

#include "engine/base/ErrorBoundary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <vector>

namespace {

// A scripted random source: answers its values in turn.
struct ScriptedRandom {
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    // Wraps round when the script runs out, while next keeps counting and so tells how many draws
    // were made.
    result_type operator()() { return values.at(next++ % values.size()); }
    std::vector<result_type> values;
    std::size_t next = 0;
};

TEST(MyUtil, GetRandomValueOfEmptyOrNoTableGivesNothing)
{
    std::mt19937 random(1);
    const std::vector<int> empty;
    EXPECT_EQ(MyUtil::getRandomValue(empty, random), std::nullopt);
    EXPECT_EQ(MyUtil::getRandomValue(static_cast<const std::vector<int>*>(nullptr), random), std::nullopt);
    const std::vector<int> one{7};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(MyUtil::getRandomValue(one, random), 7);
    }
}

TEST(MyUtil, GetRandomValueFollowsTheRandomSourceAndReachesEveryValue)
{
    const std::vector<int> table{10, 20, 30};
    ScriptedRandom scripted{{0, 1, 2, 5}};
    EXPECT_EQ(MyUtil::getRandomValue(table, scripted), 10);
    EXPECT_EQ(MyUtil::getRandomValue(table, scripted), 20);
    EXPECT_EQ(MyUtil::getRandomValue(table, scripted), 30);
    // The draw 5 is reduced to the table's size: 5 % 3 = 2, the last entry.
    EXPECT_EQ(MyUtil::getRandomValue(table, scripted), 30);

    std::mt19937_64 random(7);
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) {
        ++seen[*MyUtil::getRandomValue(table, random)];
    }
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& [value, count] : seen) {
        // An even spread gives about 1000 each, with a standard deviation near 26, so 850 leaves
        // wide room; the fixed seed makes the counts repeatable.
        EXPECT_GT(count, 850) << value;
    }
}

TEST(MyUtil, RandomIndexRejectsTheBiasedTail)
{
    // With 3 values the top draw of a 32-bit source would favour index 0; it is drawn again.
    ScriptedRandom scripted{{std::numeric_limits<std::uint32_t>::max(), 4}};
    // 2^32 is 3 * 1431655765 + 1, so one draw, the maximum, is left over and rejected. The next
    // draw, 4, gives 4 % 3 = 1.
    EXPECT_EQ(MyUtil::randomIndex(3, scripted), 1u);
    EXPECT_EQ(scripted.next, 2u);
}

TEST(MyUtil, SwapValueExchangesTwoEntries)
{
    std::vector<int> table{1, 2, 3};
    // The result is the table itself and not a copy.
    EXPECT_EQ(&MyUtil::swapValue(table, 0, 2), &table);
    EXPECT_EQ(table, (std::vector<int>{3, 2, 1}));
    MyUtil::swapValue(table, 1, 1);
    EXPECT_EQ(table, (std::vector<int>{3, 2, 1}));
    // Index 3 is one past the end of three entries.
    EXPECT_THROW(MyUtil::swapValue(table, 0, 3), engine::ScriptError);
}

} // namespace
