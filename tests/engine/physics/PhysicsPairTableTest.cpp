#include "engine/physics/Broadphase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace engine::physics_detail {
namespace {

// Checks the table against a plain map after every batch of changes.
void expectSame(const PairTable& table, const std::map<std::uint64_t, std::uint32_t>& truth,
                const std::vector<std::uint64_t>& everKeys)
{
    ASSERT_EQ(table.size(), truth.size());
    for (const std::uint64_t key : everKeys) {
        const auto it = truth.find(key);
        EXPECT_EQ(table.find(key), it == truth.end() ? kNone : it->second) << key;
    }
}

TEST(PhysicsPairTableTest, GrowsErasesAndRefillsLikeAMap)
{
    // Pieces' keys as the world makes them: many pairs on a few pieces, so the hashes
    // crowd into long probe runs and wrap round the end of the table.
    std::vector<std::uint64_t> keys;
    for (std::uint32_t a = 0; a < 6; ++a) {
        for (std::uint32_t b = 6; b < 1206; ++b) {
            keys.push_back(Broadphase::key(b, a));
        }
    }
    std::mt19937 random(7);
    std::shuffle(keys.begin(), keys.end(), random);

    PairTable table;
    std::map<std::uint64_t, std::uint32_t> truth;
    EXPECT_EQ(table.find(keys.front()), kNone);
    table.erase(keys.front()); // erasing from an empty table is harmless
    for (std::uint32_t i = 0; i < keys.size(); ++i) {
        table.insert(keys[i], i);
        truth[keys[i]] = i;
    }
    expectSame(table, truth, keys);

    // Erase two in three (the run behind each hole moves back), then refill with new values.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i % 3 != 0) {
            table.erase(keys[i]);
            truth.erase(keys[i]);
        }
    }
    table.erase(Broadphase::key(5000, 5001)); // never held
    expectSame(table, truth, keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i % 3 == 1) {
            table.insert(keys[i], static_cast<std::uint32_t>(i + 100000));
            truth[keys[i]] = static_cast<std::uint32_t>(i + 100000);
        }
    }
    expectSame(table, truth, keys);

    for (const std::uint64_t key : keys) {
        table.erase(key);
    }
    EXPECT_EQ(table.size(), 0u);
    for (const std::uint64_t key : keys) {
        EXPECT_FALSE(table.contains(key));
    }
}

} // namespace
} // namespace engine::physics_detail
