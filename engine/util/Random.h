// Seedable random numbers with the game's draw semantics.
//
// Algorithm: xoshiro128** (32-bit state words); a seed is expanded into the
// four state words with splitmix32. Draws:
//  - Range(int a, int b): a when b == a; a uniform integer in [a, b) when a < b;
//    in (b, a] when a > b. Uses a 64-bit modulo of one 32-bit output.
//  - Range(float a, float b): a 32-bit float between a and b with both bounds
//    included (also when a > b): a + (b - a) * t, t = (u >> 9) / 8388607.
//  - Value(): Range(0.0f, 1.0f).
// `Rng` is an independent generator; `Random` is the one shared generator.
#pragma once
#include <cstdint>

namespace engine {

class Rng {
public:
    explicit Rng(int32_t seed = 0) { Seed(seed); }
    void Seed(int32_t seed);
    uint32_t NextU32();
    int32_t Range(int32_t a, int32_t b);
    float Range(float a, float b);
    float Value() { return Range(0.0f, 1.0f); }

private:
    uint32_t s_[4];
};

// The one shared generator. Reseeding affects every later draw everywhere.
class Random {
public:
    static void InitState(int32_t seed) { Shared().Seed(seed); }
    static int32_t Range(int32_t a, int32_t b) { return Shared().Range(a, b); }
    static float Range(float a, float b) { return Shared().Range(a, b); }
    static float Value() { return Shared().Value(); }
    static Rng& Shared();
};

}  // namespace engine
