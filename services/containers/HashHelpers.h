// The capacity table of the storable containers: 104 ascending primes from 3 to the
// largest array length, and the choice of a capacity for a wanted size or a growth.
#pragma once
#include <cstdint>

namespace game {

class HashHelpers {
public:
    static constexpr int kPrimeCount = 104;
    static constexpr int32_t MaxPrimeArrayLength = 2146435069;

    static const int32_t* primes();
    // The first table entry at or above `min` (`min` itself beyond the table);
    // a negative `min` raises "Arg_HTCapacityOverflow".
    static int32_t GetPrime(int32_t min);
    static int32_t GetMinPrime() { return primes()[0]; }
    // The capacity after a growth: the entry at or above twice `oldSize`, capped at the
    // largest array length; a doubling that wraps negative raises "Arg_HTCapacityOverflow".
    static int32_t ExpandPrime(int32_t oldSize);
};

}  // namespace game
