/*
 * Pins down the seeded generator and its queue of scripted values. Sequences are compared draw by
 * draw, between two generators or with fixed numbers, so the order and number of draws matter: one
 * more draw shifts those after it. Queued values are handed out first and must fit the bounds of
 * the call that takes them.
 */
#include "engine/platform/Random.h"

#include "engine/base/ErrorBoundary.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

std::vector<int> draws(engine::Random& random, int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.nextInt(1, 100));
    }
    return values;
}

TEST(Random, TheSameSeedRepeatsTheSameSequence)
{
    engine::Random a(42);
    engine::Random b(7);
    // Seeding again must discard the state left by 7.
    b.seed(42);
    EXPECT_EQ(draws(a, 50), draws(b, 50));
    EXPECT_DOUBLE_EQ(a.nextReal(), b.nextReal());
    engine::Random c(43);
    EXPECT_NE(draws(a, 50), draws(c, 50));
}

TEST(Random, TheSequenceOfASeedIsPinned)
{
    // Recorded fights replay only while this holds: a change of the generator must be deliberate.
    engine::Random random(2024);
    EXPECT_EQ(draws(random, 8), (std::vector<int>{3, 25, 89, 72, 68, 37, 35, 49}));
    EXPECT_DOUBLE_EQ(random.nextReal(), 0.47384570340821852);
}

TEST(Random, DrawsStayInTheirBoundsAndCoverThem)
{
    engine::Random random(1);
    std::map<int, int> seen;
    for (int i = 0; i < 6000; ++i) {
        const int value = random.nextInt(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 3);
        ++seen[value];
    }
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [value, count] : seen) {
        // Six values over 6000 draws average 1000 each; 800 leaves room for chance, and the fixed
        // seed keeps the outcome repeatable.
        EXPECT_GT(count, 800) << value;
    }
    EXPECT_EQ(random.nextInt(5, 5), 5);
    // Reversed bounds are accepted and read as 1 to 10.
    const int reversed = random.nextInt(10, 1);
    EXPECT_GE(reversed, 1);
    EXPECT_LE(reversed, 10);
    // The distance between these bounds does not fit in an int, so the draw itself is the test.
    const int wide = random.nextInt(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    (void)wide;
    for (int i = 0; i < 10000; ++i) {
        const double real = random.nextReal();
        ASSERT_GE(real, 0.0);
        ASSERT_LT(real, 1.0);
    }
}

TEST(Random, QueuedValuesComeFirstThenTheSeededSequenceGoesOn)
{
    engine::Random scripted(9);
    engine::Random plain(9);
    scripted.queueInt(3);
    scripted.queueInt(1);
    scripted.queueReal(0.5);
    EXPECT_EQ(scripted.queuedCount(), 3u);
    EXPECT_EQ(scripted.nextInt(1, 6), 3);
    // The integer 1 is still waiting, yet the real is answered: the two kinds do not block each
    // other.
    EXPECT_DOUBLE_EQ(scripted.nextReal(), 0.5);
    EXPECT_EQ(scripted.nextInt(1, 6), 1);
    EXPECT_EQ(scripted.queuedCount(), 0u);
    EXPECT_EQ(scripted.nextInt(1, 6), plain.nextInt(1, 6)) << "scripted draws use no generator output";
}

TEST(Random, AScriptedValueOutsideTheAskedBoundsFails)
{
    engine::Random random;
    random.queueInt(7);
    EXPECT_THROW(random.nextInt(1, 6), engine::ScriptError);
    // 1.0 is already outside, since reals lie in [0, 1).
    random.queueReal(1.0);
    EXPECT_THROW(random.nextReal(), engine::ScriptError);
    random.queueInt(2);
    random.clearQueued();
    EXPECT_EQ(random.queuedCount(), 0u);
}

} // namespace
