/*
 * Tests a hash table that keeps its pairs in numbered slots, with buckets and a list of freed
 * slots beside them. The capacity arithmetic comes first, then growth, slot reuse, trimming,
 * versions and enumerators, misuse, the untyped interface and restoring a stored table. Besides
 * the public answers, many checks read the stored arrays, because slot order and the version
 * counter are part of the expected behaviour. Expected failures pass through FailureOf, which
 * turns an exception into a kind, a message key and a parameter that can be compared.
 */
#include "services/containers/SerializableDictionary.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/services/containers/ContainerFailure.h"

namespace {

using game::Boxed;
using game::HashHelpers;
using game::TestDictionary;
using game::UntypedArray;
using testutil::Failure;
using testutil::FailureOf;

// Text values that may be missing.
class OptionalTexts : public game::SerializableDictionary<std::string, std::optional<std::string>> {};

// Takes over the base constructors, so a test can ask for a starting capacity; the table rounds it
// up, for example 4 to 7.
struct SizedDictionary : TestDictionary {
    using TestDictionary::TestDictionary;
};

// Gives the keys in the order of their slots, which equals the order of adding until a freed slot
// is used again.
std::vector<std::string> KeysInOrder(const TestDictionary& d) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : d.Pairs()) keys.push_back(k);
    return keys;
}

// Trial division up to the square root. The 64-bit counter matters for table entries near the top
// of the 32-bit range, where i * i would overflow an int just before the loop ends.
bool IsPrime(int64_t n) {
    if (n < 2) return false;
    for (int64_t i = 2; i * i <= n; ++i)
        if (n % i == 0) return false;
    return true;
}

TEST(CapacityTable, EachEntryIsTheSmallestPrimeAboveItsPredecessorGrownByAFifth) {
    const int32_t* p = HashHelpers::primes();
    const std::vector<int32_t> firstTwelve(p, p + 12);
    EXPECT_EQ(firstTwelve, (std::vector<int32_t>{3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107}));
    EXPECT_EQ(p[71], 7199369);
    EXPECT_EQ(p[72], 8639249);
    EXPECT_EQ(p[102], 2050765853);
    // The last entry is the size limit and does not follow the growth rule: a fifth more than
    // 2050765853 would be above it. The loop below therefore stops at 102.
    EXPECT_EQ(p[103], HashHelpers::MaxPrimeArrayLength);
    // Starts at 2 because 7 does not follow the rule from 3: 3 grown by a fifth is 4 when rounded
    // up, and the next prime would be 5.
    for (int i = 2; i <= 102; ++i) {
        // Whole-number rounding up: for 7 it is (42 + 4) / 5 = 9, and as 9 and 10 are not prime
        // the next entry is 11. The product is taken in 64 bits because six times a large entry
        // does not fit 32.
        const int64_t atLeast = (6 * int64_t(p[i - 1]) + 4) / 5;  // ceil(1.2 x)
        ASSERT_TRUE(IsPrime(p[i])) << i;
        ASSERT_GE(p[i], atLeast) << i;
        for (int64_t n = atLeast; n < p[i]; ++n) ASSERT_FALSE(IsPrime(n)) << i << " skips " << n;
    }
}

// GetPrime picks the first entry not below the size, and ExpandPrime does so for twice the size:
// 89 asks for 178 and gets 197. Twice 1073741823 is above the limit and is held to 2146435069,
// while the limit itself can grow no further and fails. A size beyond the table comes back
// unchanged.
TEST(CapacityTable, PrimesForSizesAndGrowths) {
    struct Case {
        const char* what;
        int32_t (*fn)(int32_t);
        int32_t arg;
        int32_t expected;  // 0: "Arg_HTCapacityOverflow"
    } cases[] = {
        {"prime 0", HashHelpers::GetPrime, 0, 3},
        {"prime 4", HashHelpers::GetPrime, 4, 7},
        {"prime 100", HashHelpers::GetPrime, 100, 107},
        {"prime 7199370", HashHelpers::GetPrime, 7199370, 8639249},
        {"prime beyond the table", HashHelpers::GetPrime, 2146435070, 2146435070},
        {"prime -1", HashHelpers::GetPrime, -1, 0},
        {"expand 3", HashHelpers::ExpandPrime, 3, 7},
        {"expand 89", HashHelpers::ExpandPrime, 89, 197},
        {"expand capped", HashHelpers::ExpandPrime, 1073741823, 2146435069},
        {"expand the largest", HashHelpers::ExpandPrime, 2146435069, 0},
    };
    for (const Case& c : cases) {
        // 0 can stand for a failure because the smallest capacity in the table is 3.
        if (c.expected == 0) {
            EXPECT_EQ(FailureOf([&] { c.fn(c.arg); }), (Failure{"argument", "Arg_HTCapacityOverflow", ""})) << c.what;
        } else {
            EXPECT_EQ(c.fn(c.arg), c.expected) << c.what;
        }
    }
}

TEST(SerializableDictionary, MadeAndGrownAtTheTableCapacities) {
    TestDictionary plain;
    EXPECT_EQ(plain.Capacity(), 3);
    // A bucket of -1 is empty, since 0 is a valid slot number.
    EXPECT_EQ(plain.stored().buckets, std::vector<int32_t>(3, -1));
    EXPECT_EQ(plain.Count(), 0);
    EXPECT_EQ(SizedDictionary(4).Capacity(), 7);
    EXPECT_EQ(SizedDictionary(100).Capacity(), 107);
    EXPECT_EQ(FailureOf([] { SizedDictionary(-1); }), (Failure{"argument", "Arg_HTCapacityOverflow", ""}));

    std::vector<int> capacities{plain.Capacity()};
    // A full table moves to the first table prime not below twice its capacity: 3 gives 6 and so
    // 7, then 14 gives 17, 34 gives 37 and 74 gives 89, which holds all 60 pairs.
    for (int i = 0; i < 60; ++i) {
        plain.Add("k" + std::to_string(i), i);
        if (plain.Capacity() != capacities.back()) capacities.push_back(plain.Capacity());
        ASSERT_EQ(plain.stored().buckets.size(), size_t(plain.Capacity()));
    }
    EXPECT_EQ(capacities, (std::vector<int>{3, 7, 17, 37, 89}));
    // Growing changes the bucket a key falls in, so each key is looked up again after the four
    // growths; the slot order must have stayed the same.
    for (int i = 0; i < 60; ++i) ASSERT_EQ(plain.Item("k" + std::to_string(i)), i);
    EXPECT_EQ(KeysInOrder(plain).front(), "k0");
    EXPECT_EQ(KeysInOrder(plain).back(), "k59");
}

// The freed slots form a stack with freeList as its top: after slots 1 and 3 are freed, the next
// add takes 3 and the one after it takes 1.
TEST(SerializableDictionary, FreedSlotsAreReusedLastFreedFirst) {
    TestDictionary d;
    for (const char* k : {"a", "b", "c", "d"}) d.Add(k, 1);  // grows to 7 at the fourth
    d.Remove("b");                                        // slot 1
    d.Remove("d");                                        // slot 3
    EXPECT_EQ(d.stored().freeList, 3);
    EXPECT_EQ(d.stored().freeCount, 2);
    // A hash code of -1 marks a slot as free, which is how a walk knows to pass over it.
    EXPECT_EQ(d.stored().entriesHashCode[1], -1);
    d.Add("e", 5);
    EXPECT_EQ(d.stored().entriesKey[3], "e");
    d.Add("f", 6);
    EXPECT_EQ(d.stored().entriesKey[1], "f");
    // The stored count is the number of slots ever taken, not of pairs. It stays at 4 throughout,
    // while Count() leaves out the free slots: 4 - 2 = 2 after the removals and 4 - 0 = 4 now.
    EXPECT_EQ(d.stored().count, 4);
    EXPECT_EQ(d.Count(), 4);
    EXPECT_EQ(KeysInOrder(d), (std::vector<std::string>{"a", "f", "c", "e"}));
}

// Trimming moves the pairs together into the lowest slots and drops the free list, yet is not
// counted as a change, so enumerators that are already open stay valid.
TEST(SerializableDictionary, TrimExcessKeepsOrderAndVersion) {
    TestDictionary d;
    for (int i = 0; i < 7; ++i) d.Add(std::string(1, char('a' + i)), i);
    d.Remove("b");
    d.Remove("e");
    ASSERT_EQ(d.Capacity(), 7);
    auto walk = d.GetEnumerator();
    ASSERT_TRUE(walk.MoveNext());  // "a", slot 0
    const int32_t version = d.version();

    d.TrimExcess();
    // The trimmed capacity is the exact number of pairs, 7 - 2 = 5, and is not rounded up to a
    // prime of the table.
    EXPECT_EQ(d.Capacity(), 5);
    EXPECT_EQ(d.stored().buckets.size(), 5u);
    EXPECT_EQ(d.stored().count, 5);
    EXPECT_EQ(d.stored().freeList, -1);
    EXPECT_EQ(d.stored().freeCount, 0);
    EXPECT_EQ(d.version(), version);
    EXPECT_EQ(KeysInOrder(d), (std::vector<std::string>{"a", "c", "d", "f", "g"}));
    for (auto [k, v] : std::vector<std::pair<std::string, int>>{{"a", 0}, {"c", 2}, {"d", 3}, {"f", 5}, {"g", 6}})
        EXPECT_EQ(d.Item(k), v) << k;
    // The freed slot 1 used to lie between "a" and "c"; now "c" has moved into it, so continuing
    // by slot number misses no pair here.
    ASSERT_TRUE(walk.MoveNext());  // the old enumerator goes on from slot 1 of the compacted table
    EXPECT_EQ(walk.Current().first, "c");

    TestDictionary empty;
    empty.Add("x", 1);
    empty.Remove("x");
    // With no pairs left the table shrinks to no buckets at all. Lookups and removals must then
    // answer false before they divide a hash by the number of buckets, and the next add must make
    // the table anew at 3.
    empty.TrimExcess();
    EXPECT_EQ(empty.Capacity(), 0);
    EXPECT_TRUE(empty.stored().buckets.empty());
    EXPECT_FALSE(empty.ContainsKey("x"));
    EXPECT_FALSE(empty.Remove("x"));
    empty.Add("y", 2);
    EXPECT_EQ(empty.Capacity(), 3);
    EXPECT_EQ(empty.Item("y"), 2);
}

// The version rises by one with each add, replaced value, removal and effective clear, and an
// enumerator compares it with the one it started from: here 1 after the add, 2 after the write, 3
// after the removal and 4 after the clear.
TEST(SerializableDictionary, VersionCountsChangesAndStaleEnumeratorsFail) {
    TestDictionary d;
    d.Clear();
    EXPECT_EQ(d.version(), 0) << "clearing a table that never held a pair";
    d.Add("a", 1);
    auto before = d.GetEnumerator();
    d.Item("a", 2);  // a replaced value is a change
    EXPECT_EQ(d.Item("a"), 2);
    EXPECT_EQ(d.version(), 2);
    EXPECT_EQ(FailureOf([&] { before.MoveNext(); }), (Failure{"invalid", "InvalidOperation_EnumFailedVersion", ""}));
    EXPECT_EQ(FailureOf([&] { before.Reset(); }), (Failure{"invalid", "InvalidOperation_EnumFailedVersion", ""}));
    d.Remove("a");
    EXPECT_EQ(d.version(), 3);
    // Whether Clear has work to do depends on the slots used and not on the pairs held, so it
    // counts as a change here; the capacity is kept.
    d.Clear();  // every pair removed, yet slots were used
    EXPECT_EQ(d.version(), 4);
    EXPECT_EQ(d.stored().count, 0);
    EXPECT_EQ(d.Capacity(), 3);

    auto fresh = d.GetEnumerator();
    // Before the first move the typed Current gives an empty pair, while the untyped access fails.
    EXPECT_EQ(fresh.Current(), (TestDictionary::Pair{}));
    EXPECT_EQ(FailureOf([&] { fresh.UntypedCurrent(); }), (Failure{"invalid", "InvalidOperation_EnumOpCantHappen", ""}));
    EXPECT_FALSE(fresh.MoveNext());
    // A finished enumerator stands one past the slot count, 0 + 1 = 1 for this empty table, and
    // untyped access fails there as it does before the start.
    EXPECT_EQ(fresh.index, 1);
    EXPECT_EQ(FailureOf([&] { fresh.UntypedKey(); }), (Failure{"invalid", "InvalidOperation_EnumOpCantHappen", ""}));
}

TEST(SerializableDictionary, MisuseFailsWithItsMessageKeyAndChangesNothing) {
    TestDictionary d;
    d.Add("a", 1);
    d.Add("b", 2);
    std::vector<TestDictionary::Pair> two(2), four(4);
    UntypedArray texts = UntypedArray::Of<std::string>(4);
    // The last two numbers are the rank and the lower bound, so one array has two dimensions and
    // the other starts at index 1; both must be refused before their element type matters.
    UntypedArray square(typeid(Boxed), typeid(Boxed), 4, 2, 0), fromOne(typeid(Boxed), typeid(Boxed), 4, 1, 1);
    struct Case {
        const char* what;
        std::function<void()> call;
        Failure expected;
    } cases[] = {
        {"add a present key", [&] { d.Add("a", 9); }, {"argument", "Argument_AddingDuplicate", ""}},
        {"add a present pair", [&] { d.Add({"b", 9}); }, {"argument", "Argument_AddingDuplicate", ""}},
        {"untyped add of a present key", [&] { d.UntypedAdd(std::string("a"), 9); }, {"argument", "Argument_AddingDuplicate", ""}},
        {"read an absent key", [&] { d.Item("z"); }, {"keynotfound", "", ""}},
        {"untyped read, missing key", [&] { d.UntypedItem(Boxed()); }, {"null", "", "key"}},
        {"untyped write, missing value", [&] { d.UntypedItem(std::string("z"), Boxed()); }, {"null", "", "value"}},
        {"untyped write, key of another type", [&] { d.UntypedItem(7, 1); }, {"argument", "Arg_WrongType", "key"}},
        {"untyped write, value of another type", [&] { d.UntypedItem(std::string("z"), 1.5); }, {"argument", "Arg_WrongType", "value"}},
        {"untyped contains, missing key", [&] { d.UntypedContains(Boxed()); }, {"null", "", "key"}},
        {"untyped remove, missing key", [&] { d.UntypedRemove(Boxed()); }, {"null", "", "key"}},
        {"copy past the end", [&] { d.CopyTo(std::span(four), 5); }, {"range", "ArgumentOutOfRange_Index", "index=5"}},
        {"copy below 0", [&] { d.CopyTo(std::span(four), -1); }, {"range", "ArgumentOutOfRange_Index", "index=-1"}},
        {"copy without room", [&] { d.CopyTo(std::span(two), 1); }, {"argument", "Arg_ArrayPlusOffTooSmall", ""}},
        {"copy into texts", [&] { d.CopyTo(texts, 0); }, {"argument", "Argument_InvalidArrayType", "array"}},
        {"values into texts", [&] { d.Values().CopyTo(texts, 0); }, {"argument", "Argument_InvalidArrayType", "array"}},
        {"copy into two dimensions", [&] { d.CopyTo(square, 0); }, {"argument", "Arg_RankMultiDimNotSupported", "array"}},
        {"copy into an array from 1", [&] { d.CopyTo(fromOne, 0); }, {"argument", "Arg_NonZeroLowerBound", "array"}},
        {"add to the keys", [&] { d.Keys().Add("c"); }, {"unsupported", "NotSupported_KeyCollectionSet", ""}},
        {"clear the keys", [&] { d.Keys().Clear(); }, {"unsupported", "NotSupported_KeyCollectionSet", ""}},
        {"remove from the values", [&] { d.Values().Remove(1); }, {"unsupported", "NotSupported_ValueCollectionSet", ""}},
        {"a view of nothing", [&] { TestDictionary::KeyCollection keys(nullptr); }, {"null", "", "dictionary"}},
        {"a snapshot of nothing", [&] { game::DictionaryValueCollectionDebugView<std::string, int32_t> v(nullptr); }, {"null", "", "collection"}},
    };
    // All rows share one dictionary, so a call that changed it before failing would also spoil the
    // rows after it. The table is copied, not referenced, to have something to compare with, and
    // an unchanged version means that open enumerators would still work.
    for (const Case& c : cases) {
        const TestDictionary::Table before = d.stored();
        const int32_t version = d.version();
        EXPECT_EQ(FailureOf(c.call), c.expected) << c.what;
        EXPECT_EQ(d.stored().entriesKey, before.entriesKey) << c.what;
        EXPECT_EQ(d.stored().entriesValue, before.entriesValue) << c.what;
        EXPECT_EQ(d.version(), version) << c.what;
    }
}

// Untyped reads, lookups and removals treat a key of another type as absent, whereas writing with
// one fails, as the misuse cases show.
TEST(SerializableDictionary, UntypedProtocolReadsWritesAndCopies) {
    TestDictionary d;
    d.UntypedAdd(std::string("a"), 1);
    // Writing through the untyped index adds the pair when the key is absent.
    d.UntypedItem(std::string("b"), 2);
    EXPECT_EQ(std::any_cast<int32_t>(d.UntypedItem(std::string("b"))), 2);
    EXPECT_FALSE(d.UntypedItem(std::string("z")).has_value()) << "an absent key reads as null";
    EXPECT_FALSE(d.UntypedItem(5).has_value()) << "a key of another type reads as null";
    EXPECT_FALSE(d.UntypedContains(5));
    d.UntypedRemove(5);
    EXPECT_EQ(d.Count(), 2);

    OptionalTexts texts;
    // An empty box is accepted as a value here because the value type can itself be missing; for a
    // dictionary of numbers the same write fails.
    texts.UntypedItem(std::string("gone"), Boxed());
    EXPECT_TRUE(texts.ContainsKey("gone"));
    EXPECT_TRUE(texts.ContainsValue(std::nullopt));

    auto entries = UntypedArray::Of<game::DictEntry>(3);
    // Copying from index 1 leaves element 0 untouched and puts "a" in element 1 and "b" in element
    // 2.
    d.CopyTo(entries, 1);
    EXPECT_FALSE(entries.At(0).has_value());
    EXPECT_EQ(std::any_cast<std::string>(entries.Get<game::DictEntry>(2).key), "b");
    auto objects = UntypedArray::Of<Boxed>(2);
    d.Keys().CopyTo(objects, 0);
    EXPECT_EQ(std::any_cast<std::string>(objects.At(1)), "b");
    auto walk = d.UntypedGetEnumerator();
    ASSERT_TRUE(walk.MoveNext());
    // The value is boxed twice, once inside the entry and once as the entry itself, so it takes
    // two casts to reach it.
    EXPECT_EQ(std::any_cast<int32_t>(std::any_cast<game::DictEntry>(walk.UntypedCurrent()).value), 1);
    std::vector<std::string> four(4);
    TestDictionary().Keys().CopyTo(std::span(four), 4);  // an empty table copies nothing at the very end
    EXPECT_EQ(d.Keys().DebuggerDisplay(), "Count = 2");
    EXPECT_EQ(game::IDictionaryDebugView<TestDictionary>(&d).Items(), (std::vector<TestDictionary::Pair>{{"a", 1}, {"b", 2}}));
}

// A restored table keeps the stored hash codes and buckets and does not work them out again, so a
// lookup succeeds only while the hash function still gives the same numbers.
TEST(SerializableDictionary, ARestoredTableAnswersWithItsStoredHashes) {
    TestDictionary d;
    for (const char* k : {"alpha", "beta", "gamma", "delta"}) d.Add(k, int32_t(std::string(k).size()));
    d.Remove("beta");
    // Pins the hash to a fixed number: a changed hash function would fail here, and keys of tables
    // stored earlier would no longer be found.
    EXPECT_EQ(d.stored().entriesHashCode[0], int32_t(0x5d8b6dab)) << "FNV-1a of \"alpha\"";

    TestDictionary restored;
    restored.Restore(d.stored());
    // The free list comes back with the table: four slots less the one freed by "beta" make 3
    // pairs, and the next add finds that slot.
    EXPECT_EQ(restored.Count(), 3);
    EXPECT_EQ(restored.Item("gamma"), 5);
    EXPECT_FALSE(restored.ContainsKey("beta"));
    restored.Add("epsilon", 7);  // goes into the freed slot
    EXPECT_EQ(restored.stored().entriesKey[1], "epsilon");
    TestDictionary copy(restored);
    EXPECT_EQ(copy.Item("epsilon"), 7);
    // A copy starts its own version count at 0, although it has just been filled with four pairs.
    EXPECT_EQ(copy.version(), 0);
}

}  // namespace
