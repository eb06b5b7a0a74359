#pragma once
#include <cstdint>

namespace douse {

// A small deterministic generator (PCG32): the same seed gives the same particles on every run
// and platform. Never seeded from the clock.
class ParticleRandom {
public:
    explicit ParticleRandom(uint32_t seed = 1) { reseed(seed); }

    void reseed(uint32_t seed) {
        state_ = 0;
        next();
        state_ += 0x853c49e6748fea9bULL ^ seed;
        next();
    }

    uint32_t next() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
        uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    // Uniform in [0, 1).
    float value() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [a, b) (a when they are equal).
    float range(float a, float b) { return a + (b - a) * value(); }

private:
    uint64_t state_ = 0;
};

}  // namespace douse
