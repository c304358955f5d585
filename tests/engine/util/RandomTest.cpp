/*
 * Checks that seeds make sequences repeatable and that integer and real ranges treat their bounds
 * differently, for both Rng objects and the shared generator.
 */
#include "engine/util/Random.h"

#include <gtest/gtest.h>

using engine::Rng;

TEST(Random, SameSeedSameSequence) {
    Rng a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // One differing draw is enough, since two seeds may agree on single values.
        differs |= (x != c.Range(0, 1000));
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntegerRangeExcludesUpperAndHandlesEqualBounds) {
    Rng r(7);
    EXPECT_EQ(r.Range(5, 5), 5);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int x = r.Range(0, 3);
        ASSERT_GE(x, 0);
        ASSERT_LT(x, 3);
        sawLow |= x == 0;
        int y = r.Range(3, 0);  // reversed bounds: (0, 3]
        ASSERT_GT(y, 0);
        ASSERT_LE(y, 3);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(r.Range(INT32_MIN, INT32_MIN), INT32_MIN);
    // This span is 2^32 - 1, too wide for a signed 32-bit difference.
    int big = r.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(big, INT32_MAX);
}

TEST(Random, RealRangeIncludesBothBoundsInEitherOrder) {
    Rng r(1);
    for (int i = 0; i < 2000; ++i) {
        float x = r.Range(2.0f, 4.0f);
        ASSERT_GE(x, 2.0f);
        ASSERT_LE(x, 4.0f);
        float y = r.Range(4.0f, 2.0f);
        ASSERT_GE(y, 2.0f);
        ASSERT_LE(y, 4.0f);
    }
    EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, ReseedingSharedGeneratorRestartsSequence) {
    engine::Random::InitState(9);
    // The wide range makes it unlikely that two draws match by chance, so equality points to the
    // restart.
    int a = engine::Random::Range(0, 1 << 30);
    engine::Random::InitState(9);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), a);
}
