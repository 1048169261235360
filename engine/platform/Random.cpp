/*
 * Draws whole and real numbers from one Mersenne Twister engine, unless a scripted value is queued
 * for that kind of draw. Scripted draws do not advance the engine, and reseeding leaves the queues
 * alone.
 */
#include "engine/platform/Random.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"

#include <utility>

namespace engine {

Random::Random(std::uint32_t seed) : _engine(seed) {}

Random& Random::getInstance()
{
    static Random instance;
    return instance;
}

void Random::seed(std::uint32_t value) { _engine.seed(value); }

void Random::clearQueued()
{
    _queuedInts.clear();
    _queuedReals.clear();
}

// The bound must not be 0. For bound 10 the remainder of UINT64_MAX is 5, so the few draws from
// UINT64_MAX - 5 upwards are repeated and each digit stays equally likely.
std::uint64_t Random::nextBits(std::uint64_t bound)
{
    // Rejection sampling over 64-bit draws made of two engine outputs: no modulo bias.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    for (;;) {
        // Read in its own statement because the operands of | have no fixed evaluation order, and
        // the sequence must not depend on the compiler.
        const std::uint64_t high = _engine();
        const std::uint64_t draw = (high << 32) | _engine();
        if (draw < limit) {
            return draw % bound;
        }
    }
}

int Random::nextInt(int low, int high)
{
    if (low > high) {
        std::swap(low, high);
    }
    if (!_queuedInts.empty()) {
        const int value = _queuedInts.front();
        _queuedInts.pop_front();
        if (value < low || value > high) {
            fail(formatText("Random:nextInt scripted value %d is outside [%d, %d]", value, low, high));
        }
        return value;
    }
    // Computed in 64 bits: the full int range holds 4294967296 values, which int cannot hold.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    return static_cast<int>(low + static_cast<std::int64_t>(nextBits(span)));
}

double Random::nextReal()
{
    if (!_queuedReals.empty()) {
        const double value = _queuedReals.front();
        _queuedReals.pop_front();
        // Written as a negated range test so that NaN is rejected too.
        if (!(value >= 0.0 && value < 1.0)) {
            fail(formatText("Random:nextReal scripted value %g is outside [0, 1)", value));
        }
        return value;
    }
    // 53 random bits: every double in [0, 1) on the 2^-53 grid, never 1.
    const std::uint64_t high = _engine() >> 5; // 27 bits
    const std::uint64_t low = _engine() >> 6; // 26 bits
    return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

} // namespace engine
