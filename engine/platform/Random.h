#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace engine {

// The game's uniform random source. The same seed gives the same sequence on every
// platform (the draws do not depend on the standard library's distributions).
// Tests can queue the values the next draws return.
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u);

    // The program-wide source.
    static Random& getInstance();

    void seed(std::uint32_t value);
    // A whole number in [low, high] (bounds in either order).
    int nextInt(int low, int high);
    // A real number in [0, 1).
    double nextReal();

    // Scripted draws: queued values are returned first, in order, by the matching kind of draw;
    // a queued whole number outside the asked bounds, or a real outside [0, 1), fails.
    void queueInt(int value) { _queuedInts.push_back(value); }
    void queueReal(double value) { _queuedReals.push_back(value); }
    void clearQueued();
    std::size_t queuedCount() const { return _queuedInts.size() + _queuedReals.size(); }

private:
    std::uint64_t nextBits(std::uint64_t bound); // uniform in [0, bound)

    std::mt19937 _engine;
    std::deque<int> _queuedInts;
    std::deque<double> _queuedReals;
};

} // namespace engine
