/*
 * Checks FormatInt, FormatFixed and FormatGeneral against exact strings, mostly through tables of
 * value, precision and expected text. The expectations separate rounding of a type's decimal
 * digits from rounding of its binary value. Special values share one spelling across the fixed and
 * general forms.
 */
#include "engine/util/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

TEST(Format, Integers) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-42), "-42");
    EXPECT_EQ(FormatInt(638501234567890123LL), "638501234567890123");
    EXPECT_EQ(FormatInt(INT64_MIN), "-9223372036854775808");
}

TEST(Format, FixedDecimalsRoundTheTypesDigitsHalfAwayFromZero) {
    struct FloatCase { float v; int n; const char* out; };
    // Digits are rounded as decimals: 2.675f is stored slightly below 2.675, yet two places give
    // 2.68. A negative value that rounds to zero loses its sign, so -0.001f gives "0.00".
    const FloatCase floats[] = {
        {3.14159f, 2, "3.14"},       {2.675f, 2, "2.68"},      {1.005f, 2, "1.01"},
        {0.05f, 1, "0.1"},           {33.333332f, 1, "33.3"},  {-0.001f, 2, "0.00"},
        {1234567.0f, 2, "1234567.00"}, {123456789.0f, 1, "123456800.0"},
        {99.995f, 2, "100.00"},      {0.5f, 0, "1"},           {2.5f, 0, "3"},
        {-1.25f, 1, "-1.3"},         {0.0f, 2, "0.00"},        {-0.0f, 0, "0"},
        {12.0f, 0, "12"},            {0.004f, 2, "0.00"},      {0.0051f, 2, "0.01"},
    };
    for (const auto& c : floats) EXPECT_EQ(FormatFixed(c.v, c.n), c.out) << c.v << " F" << c.n;

    struct DoubleCase { double v; int n; const char* out; };
    // A double is first cut to fifteen significant digits, so 0.1 + 0.2 at 17 places ends in 0
    // rather than 4.
    const DoubleCase doubles[] = {
        {3.14159, 2, "3.14"}, {2.675, 2, "2.68"}, {0.1 + 0.2, 17, "0.30000000000000000"},
        {-12.345, 1, "-12.3"}, {1e20, 0, "100000000000000000000"}, {5e-324, 3, "0.000"},
    };
    for (const auto& c : doubles) EXPECT_EQ(FormatFixed(c.v, c.n), c.out) << c.v << " F" << c.n;
}

TEST(Format, GeneralFormKeepsSevenSignificantDigitsForFloats) {
    struct Case { float v; const char* out; };
    // Seven digits decide the notation: 1234567 stays plain, while 12345678 needs an exponent. At
    // the small end 0.0001 is plain and 0.00001 is not.
    const Case cases[] = {
        {0.1f, "0.1"},           {1.0f / 3.0f, "0.3333333"}, {12345678.0f, "1.234568E+07"},
        {1234567.0f, "1234567"}, {100.0f, "100"},            {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},     {-2.5f, "-2.5"},            {1e10f, "1E+10"},
        {0.0f, "0"},             {-0.0f, "0"},               {16777216.0f, "1.677722E+07"},
        {9999999.0f, "9999999"}, {3.4028235e38f, "3.402823E+38"}, {1.5e-7f, "1.5E-07"},
        {123.456f, "123.456"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.v), c.out) << c.v;
    EXPECT_EQ(FormatGeneral(0.1 + 0.2), "0.3");
    EXPECT_EQ(FormatGeneral(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(FormatGeneral(123456789012345678.0), "1.23456789012346E+17");
    EXPECT_EQ(FormatGeneral(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(FormatGeneral(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(FormatFixed(-std::numeric_limits<float>::infinity(), 2), "-Infinity");
}
