/*
 * Checks the hash, text and equality of tuples with two, three and four items. Small structs
 * derive from the tuple template and inherit its constructors, and the tests build values through
 * them. Hashes are compared with fixed numbers, so a change in the way items are combined shows up
 * at once.
 */
#include "services/containers/SerializableTuple.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Pair : game::SerializableTuple<int, int> {
    using SerializableTuple::SerializableTuple;
};
struct Named : game::SerializableTuple<std::optional<std::string>, int> {
    using SerializableTuple::SerializableTuple;
};
struct Triple : game::SerializableTuple<int, int, int> {
    using SerializableTuple::SerializableTuple;
};
struct Quad : game::SerializableTuple<int, int, int, int> {
    using SerializableTuple::SerializableTuple;
};
struct Mixed : game::SerializableTuple<std::string, double, bool, int64_t> {
    using SerializableTuple::SerializableTuple;
};

TEST(SerializableTuple, HashesAndTextsItemByItem) {
    // Each item is folded in as h * 33 ^ item: (1, 2) gives 33 ^ 2 = 35, and a third item gives
    // 1155 ^ 3 = 1152. Four items combine two pair hashes: (3, 4) gives 99 ^ 4 = 103, and 1155 ^
    // 103 = 1252.
    struct Case {
        const char* what;
        int32_t hash;
        std::string text;
        // The wrapping case computes its expected hash in unsigned arithmetic, because overflowing
        // a signed int would be undefined.
        int32_t expectedHash;
        std::string expectedText;
    } cases[] = {
        {"two", Pair(1, 2).GetHashCode(), Pair(1, 2).ToString(), 35, "(1, 2)"},
        {"three", Triple(1, 2, 3).GetHashCode(), Triple(1, 2, 3).ToString(), 1152, "(1, 2, 3)"},
        {"four pairs the items two by two", Quad(1, 2, 3, 4).GetHashCode(), Quad(1, 2, 3, 4).ToString(), 1252, "(1, 2, 3, 4)"},
        {"a missing first item", Named(std::nullopt, 2).GetHashCode(), Named(std::nullopt, 2).ToString(), 2, "(, 2)"},
        {"defaults", Pair().GetHashCode(), Pair().ToString(), 0, "(0, 0)"},
        {"wrapping", Pair(0x7FFFFFFF, 0).GetHashCode(), Pair(-1, 5).ToString(), int32_t(0x7FFFFFFFu * 33u), "(-1, 5)"},
        {"texts of other items", 0, Mixed("fish", 2.5, true, 1LL << 40).ToString(), 0, "(fish, 2.5, True, 1099511627776)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.hash, c.expectedHash) << c.what;
        EXPECT_EQ(c.text, c.expectedText) << c.what;
    }
}

TEST(SerializableTuple, EqualItemsMakeEqualTuplesThatStayDistinctObjects) {
    const Pair a(1, 2), b(1, 2), lastDiffers(1, 3);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_NE(&a, &b);
    EXPECT_FALSE(a.Equals(lastDiffers));
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_TRUE(Named(std::nullopt, 1).Equals(Named(std::nullopt, 1)));
    // A missing string differs from an empty one, while two missing strings are equal.
    EXPECT_FALSE(Named(std::nullopt, 1).Equals(Named(std::string(), 1)));
    EXPECT_EQ(Named(std::string("ab"), 0).Item1(), std::optional<std::string>("ab"));
    EXPECT_EQ(Quad(1, 2, 3, 4).Item4(), 4);
}

}  // namespace
