/*
 * Turns a seed into four state words and steps them once per draw, so a result depends on the seed
 * and on the number of draws before it. Both Range forms map one 32-bit output into their bounds.
 */
#include "engine/util/Random.h"

namespace engine {
namespace {
uint32_t SplitMix32(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Rng::Seed(int32_t seed) {
    uint32_t x = static_cast<uint32_t>(seed);
    for (auto& w : s_) w = SplitMix32(x);
    // The step only shifts, rotates and xors, so an all-zero state would stay zero for good.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Rng::NextU32() {
    const uint32_t result = Rotl(s_[1] * 5u, 7) * 9u;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int32_t Rng::Range(int32_t a, int32_t b) {
    // Equal bounds consume no draw.
    if (a == b) return a;
    uint64_t u = NextU32();
    if (a < b) {
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
        return static_cast<int32_t>(static_cast<int64_t>(a) + static_cast<int64_t>(u % span));
    }
    // With a = 5 and b = 2 the span is 3 and the result is 3, 4 or 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(a) - b);
    return static_cast<int32_t>(static_cast<int64_t>(b) + 1 + static_cast<int64_t>(u % span));
}

float Rng::Range(float a, float b) {
    float t = static_cast<float>(NextU32() >> 9) / 8388607.0f;
    if (t > 1.0f) t = 1.0f;
    return a + (b - a) * t;
}

Rng& Random::Shared() {
    static Rng rng(0);
    return rng;
}

}  // namespace engine
