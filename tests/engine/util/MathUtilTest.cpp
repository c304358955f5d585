/*
 * Pins the numeric edge cases of half-even rounding, saturating conversion to int32 and wrapping
 * int32 arithmetic.
 */
#include "engine/util/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using namespace engine;

TEST(MathUtil, RoundHalfEvenSendsMidpointsToTheEvenNeighbour) {
    struct Case { double in, out; };
    // The two values of 2^52 and above are already whole; adding 0.5 and flooring would turn
    // 4503599627370497 into its even neighbour. EXPECT_EQ treats -0.0 and 0.0 as equal, so the
    // sign of zero is not checked.
    const Case cases[] = {
        {0.5, 0.0},   {1.5, 2.0},   {2.5, 2.0},         {3.5, 4.0},       {-0.5, -0.0},
        {-1.5, -2.0}, {-2.5, -2.0}, {2.4999999, 2.0},   {2.5000001, 3.0}, {-2.6, -3.0},
        {7.0, 7.0},   {1e300, 1e300}, {4503599627370497.0, 4503599627370497.0},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
    EXPECT_EQ(RoundHalfEven(2.5f), 2.0f);
    EXPECT_EQ(RoundHalfEven(-3.5f), -4.0f);
    EXPECT_EQ(RoundHalfEven(8388609.0f), 8388609.0f);
    // 0.125 scales to 12.5, which goes to the even 12; 0.375 scales to 37.5, which goes to 38.
    EXPECT_EQ(RoundHalfEven(0.125, 2), 0.12);
    EXPECT_EQ(RoundHalfEven(0.375, 2), 0.38);
    EXPECT_EQ(RoundHalfEven(1.23456, 0), 1.0);
    EXPECT_TRUE(std::isnan(RoundHalfEven(NAN)));
}

TEST(MathUtil, ConversionsToInt32NeverOverflow) {
    EXPECT_EQ(RoundHalfEvenToInt(2.5), 2);
    EXPECT_EQ(RoundHalfEvenToInt(-3.5f), -4);
    EXPECT_EQ(RoundHalfEvenToInt(1e12), INT32_MAX);
    EXPECT_EQ(RoundHalfEvenToInt(-1e12), INT32_MIN);
    EXPECT_EQ(RoundHalfEvenToInt(std::nan("")), 0);
    EXPECT_EQ(SaturateToInt32(-7.9), -7);
    EXPECT_EQ(SaturateToInt32(2147483647.5), INT32_MAX);
}

TEST(MathUtil, Int32ArithmeticWrapsInTwosComplement) {
    EXPECT_EQ(WrapAdd(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(WrapSub(INT32_MIN, 1), INT32_MAX);
    EXPECT_EQ(WrapMul(65536, 65536), 0);
    // The product is 2147488281; subtracting 2^32 leaves -2147479015.
    EXPECT_EQ(WrapMul(46341, 46341), -2147479015);
    EXPECT_EQ(WrapMul(1073741823, 2), 2147483646);
    EXPECT_EQ(WrapMul(1073741824, 2), INT32_MIN);
    EXPECT_EQ(WrapNeg(INT32_MIN), INT32_MIN);
    EXPECT_EQ(WrapAdd(-5, 3), -2);
}
