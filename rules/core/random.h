// The game's one random source.
//
// Every draw is a single-precision r with 0 <= r < 1 built from 24 random
// bits, so r * k can never reach k. The generator is seeded from the clock
// at start-up; tests and the headless player seed it or queue exact values
// that are returned, in order, before the generator is asked again.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <random>

namespace ostrel {

class RandomSource {
public:
    RandomSource();

    // The next draw: a queued value if any, else the generator's.
    float Next();

    void Seed(std::uint64_t seed);
    void SeedFromClock();
    // Queue an exact value to be returned by a later Next(). Values outside
    // [0, 1) are clamped into it so a script cannot break the r < 1 promise.
    void Queue(float r);
    void ClearQueue();
    std::size_t QueuedCount() const { return queue_.size(); }

    // Called with every value Next() returns, queued or generated, after it
    // is drawn: a recording of the game writes them down. Nothing by default.
    using Observer = std::function<void(float)>;
    void SetObserver(Observer observer) { observer_ = std::move(observer); }

private:
    std::mt19937 engine_;
    std::deque<float> queue_;
    Observer observer_;
};

// The process-wide source.
RandomSource& Random();

// One fresh draw r, 0 <= r < 1, from the process-wide source.
inline double Rnd() { return static_cast<double>(Random().Next()); }

// Int(Rnd * k): a whole number in 0..k-1 for k >= 1.
inline int RandomBelow(int k) { return static_cast<int>(Rnd() * k); }

// One chance in k: the draw Int(Rnd * k) = 0.
inline bool OneIn(int k) { return RandomBelow(k) == 0; }

// The random spread of damage, healing, sleep, rewards and prices: a real
// in [0.8, 1.2).
inline double RandomFactor() { return Rnd() * 0.4 + 0.8; }

// Scoped guard for tests: seeds the source and clears its queue, and puts
// both back as they were when it ends.
class ScopedRandom {
public:
    explicit ScopedRandom(std::uint64_t seed = 1);
    ~ScopedRandom();
    ScopedRandom(const ScopedRandom&) = delete;
    ScopedRandom& operator=(const ScopedRandom&) = delete;

    ScopedRandom& Then(float r) {
        Random().Queue(r);
        return *this;
    }

private:
    RandomSource saved_;
};

}  // namespace ostrel
