/*
 * Keeps one process-wide source of draws in [0, 1): queued values come out first, and otherwise 24
 * bits of a Mersenne Twister are used, with each draw passed to an optional observer. ScopedRandom
 * copies the whole source, then reseeds it and empties its queue. Its destructor assigns the copy
 * back, which restores the engine state, the queue and the observer together.
 */
#include "core/random.h"

#include <chrono>
#include <cmath>

namespace ostrel {

RandomSource::RandomSource() { SeedFromClock(); }

float RandomSource::Next() {
    float r;
    if (!queue_.empty()) {
        r = queue_.front();
        queue_.pop_front();
    } else {
        // 24 bits fit a float's mantissa exactly, so the quotient is exact and < 1.
        std::uint32_t bits = engine_() >> 8;
        // Example: an engine output of 0xFFFFFFFF shifts to 16777215, giving 16777215/16777216,
        // which is the largest draw and stays below 1.
        r = static_cast<float>(bits) / 16777216.0f;
    }
    if (observer_) observer_(r);
    return r;
}

void RandomSource::Seed(std::uint64_t seed) {
    // Both 32-bit halves feed the seed sequence, so seeds that differ only above bit 31 still give
    // the engine different inputs.
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    engine_.seed(seq);
}

void RandomSource::SeedFromClock() {
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    Seed(static_cast<std::uint64_t>(now));
}

void RandomSource::Queue(float r) {
    if (!(r >= 0.0f)) r = 0.0f;  // also catches NaN
    // nextafter gives the largest float below 1, so a queued 1.0 or more keeps the r < 1 promise.
    if (r >= 1.0f) r = std::nextafter(1.0f, 0.0f);
    queue_.push_back(r);
}

void RandomSource::ClearQueue() { queue_.clear(); }

RandomSource& Random() {
    static RandomSource source;
    return source;
}

ScopedRandom::ScopedRandom(std::uint64_t seed) : saved_(Random()) {
    Random().Seed(seed);
    Random().ClearQueue();
}

ScopedRandom::~ScopedRandom() { Random() = saved_; }

}  // namespace ostrel
