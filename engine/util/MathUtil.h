// Exact rounding and 32-bit integer helpers that the game's number rules rely on.
//
// - RoundHalfEven: nearest whole number, a midpoint going to the even neighbour
//   (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), independent of the FPU rounding mode.
// - RoundHalfEven(x, decimals): scale by 10^decimals, round half to even, scale back
//   (values too large to carry fractional digits come back unchanged).
// - SaturateToInt32: truncation toward zero clamped to the int32 range (NaN gives 0),
//   so no conversion is ever undefined behaviour.
// - WrapAdd/WrapSub/WrapMul/WrapNeg: int32 arithmetic that wraps in two's complement
//   instead of overflowing (INT32_MAX + 1 == INT32_MIN).
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

inline double RoundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    double lower = std::floor(x);
    double diff = x - lower;  // exact for every finite double
    if (diff > 0.5) return lower + 1.0;
    if (diff < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

inline float RoundHalfEven(float x) {
    return static_cast<float>(RoundHalfEven(static_cast<double>(x)));
}

inline double RoundHalfEven(double x, int decimals) {
    if (decimals <= 0) return RoundHalfEven(x);
    if (decimals > 15) decimals = 15;
    if (!(std::fabs(x) < 1e16)) return x;
    double power = 1.0;
    for (int i = 0; i < decimals; ++i) power *= 10.0;
    return RoundHalfEven(x * power) / power;
}

inline int32_t SaturateToInt32(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (x <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

inline int32_t RoundHalfEvenToInt(double x) { return SaturateToInt32(RoundHalfEven(x)); }
inline int32_t RoundHalfEvenToInt(float x) { return RoundHalfEvenToInt(static_cast<double>(x)); }

inline int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t WrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int32_t WrapNeg(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }

}  // namespace engine
