#pragma once

#include "engine/base/ErrorBoundary.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <utility>

// Table extensions: random choice and swapping, used for map, born point and monster
// choices and by shot patterns.
namespace MyUtil {

// A uniform index in [0, count) from any uniform random bit generator, the same on every
// standard library (no distribution object whose output differs between them).
template <typename Random>
std::size_t randomIndex(std::size_t count, Random& random)
{
    const std::uint64_t range = static_cast<std::uint64_t>(Random::max() - Random::min());
    if (count <= 1) {
        return 0;
    }
    if (range == std::numeric_limits<std::uint64_t>::max()) {
        const std::uint64_t limit = range - (range % count + 1) % count;
        std::uint64_t draw;
        do {
            draw = static_cast<std::uint64_t>(random() - Random::min());
        } while (draw > limit);
        return static_cast<std::size_t>(draw % count);
    }
    const std::uint64_t span = range + 1;
    engine::check(span >= count, "MyUtil::randomIndex: the random source's range is smaller than the table");
    const std::uint64_t limit = span - span % count;
    std::uint64_t draw;
    do {
        draw = static_cast<std::uint64_t>(random() - Random::min());
    } while (draw >= limit);
    return static_cast<std::size_t>(draw % count);
}

// One of the table's values, chosen uniformly at random; nothing for an empty table.
template <typename Table, typename Random>
auto getRandomValue(const Table& table, Random& random) -> std::optional<typename Table::value_type>
{
    const auto count = static_cast<std::size_t>(std::distance(std::begin(table), std::end(table)));
    if (count == 0) {
        return std::nullopt;
    }
    auto it = std::begin(table);
    std::advance(it, static_cast<std::ptrdiff_t>(randomIndex(count, random)));
    return *it;
}

// Nothing for no table.
template <typename Table, typename Random>
auto getRandomValue(const Table* table, Random& random) -> std::optional<typename Table::value_type>
{
    if (table == nullptr) {
        return std::nullopt;
    }
    return getRandomValue(*table, random);
}

// Exchanges the entries at i and j (positions from 0) and answers the table.
template <typename Table>
Table& swapValue(Table& table, std::size_t i, std::size_t j)
{
    engine::check(i < table.size() && j < table.size(), "MyUtil::swapValue: position outside the table");
    if (i != j) {
        using std::swap;
        swap(table[i], table[j]);
    }
    return table;
}

} // namespace MyUtil
