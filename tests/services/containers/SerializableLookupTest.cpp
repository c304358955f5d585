/*
 * Checks a lookup that keeps many integers under one string key in a table that grows as pairs are
 * added. Two helpers turn a key's values, or the whole grouping, into plain vectors, so one
 * comparison covers both contents and order. The tests take a lookup through adding, growing,
 * trimming and clearing, hold per-key snapshots across a change, and rebuild a lookup from its
 * stored arrays.
 */
#include "services/containers/SerializableLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/services/containers/ContainerFailure.h"

namespace {

using game::TestLookup;
using testutil::Failure;
using testutil::FailureOf;

std::vector<int32_t> ValuesOf(const TestLookup& l, const std::string& key) {
    std::vector<int32_t> values;
    for (int32_t v : l[key].Items()) values.push_back(v);
    return values;
}

// Each key with its values, in the lookup's grouping order.
std::vector<std::pair<std::string, std::vector<int32_t>>> GroupsOf(const TestLookup& l) {
    std::vector<std::pair<std::string, std::vector<int32_t>>> groups;
    for (const auto& g : l.Groupings()) {
        groups.push_back({g.Key(), {}});
        for (int32_t v : g.Values()) groups.back().second.push_back(v);
    }
    return groups;
}

TEST(SerializableLookup, GroupsKeepTheOrderOfAdding) {
    TestLookup l;
    EXPECT_EQ(l.Capacity(), 3);
    EXPECT_TRUE(GroupsOf(l).empty());
    l.Add("a", 1);
    l.Add("b", 2);
    l.Add("a", 3);
    EXPECT_EQ(l.Capacity(), 3);
    l.Add("a", 3);  // the same pair again is kept
    // Growth goes from n to 2n + 1 slots: 3 becomes 7 here, and a table trimmed to 5 becomes 11 in
    // a later test.
    EXPECT_EQ(l.Capacity(), 7) << "the fourth pair grows the table";
    EXPECT_EQ(l.Count(), 4);
    EXPECT_EQ(ValuesOf(l, "a"), (std::vector<int32_t>{1, 3, 3}));
    int32_t newest = 0;
    EXPECT_TRUE(l.TryGetValue("a", newest));
    EXPECT_EQ(newest, 3);
    EXPECT_TRUE(l.Contains("b"));
    EXPECT_EQ(GroupsOf(l), (decltype(GroupsOf(l)){{"a", {1, 3, 3}}, {"b", {2}}}));

    // Subscripting an unknown key yields an empty collection, and a failed TryGetValue overwrites
    // the 3 left in newest with 0.
    EXPECT_EQ(l["z"].Count(), 0);
    EXPECT_FALSE(l.TryGetValue("z", newest));
    EXPECT_EQ(newest, 0);

    // Odd i go to b and even i to c, so b ends with its first value plus 15 more, and c runs from
    // 0 to 28.
    for (int i = 0; i < 30; ++i) l.Add(i % 2 ? "b" : "c", i);  // growths keep every chain
    EXPECT_EQ(ValuesOf(l, "b").size(), 16u);
    EXPECT_EQ(ValuesOf(l, "c").front(), 0);
    EXPECT_EQ(ValuesOf(l, "c").back(), 28);
}

TEST(SerializableLookup, SnapshotsFailOnceTheLookupChanged) {
    TestLookup l;
    l.Add("a", 1);
    l.Add("a", 2);
    l.Add("a", 3);
    const auto before = l["a"];
    const auto emptyBefore = l["z"];
    std::vector<int32_t> five(5, -1);
    before.CopyTo(std::span(five), 2);
    EXPECT_EQ(five, (std::vector<int32_t>{-1, -1, 1, 2, 3}));
    EXPECT_TRUE(before.Contains(2));
    // Three values from position 3 need slots 3 to 5, but the span ends at 4, so 1 and 2 are
    // written before the third fails.
    EXPECT_EQ(FailureOf([&] { before.CopyTo(std::span(five), 3); }), (Failure{"index", "", ""}));
    EXPECT_EQ(five[3], 1) << "values before the failing position stay written";

    l.Add("b", 4);
    EXPECT_EQ(before.Count(), 3);
    // A stale empty snapshot still fails on copying but can be enumerated; adding to a snapshot or
    // resetting its enumerator is refused even on a fresh one.
    struct Case {
        const char* what;
        std::function<void()> call;
        Failure expected;
    } cases[] = {
        {"enumerate", [&] { for (int32_t v : before.Items()) (void)v; }, {"invalid", "InvalidOperation_EnumFailedVersion", ""}},
        {"search", [&] { before.Contains(1); }, {"invalid", "InvalidOperation_EnumFailedVersion", ""}},
        {"copy", [&] { before.CopyTo(std::span(five), 0); }, {"invalid", "InvalidOperation_EnumFailedVersion", ""}},
        {"copy an empty one", [&] { emptyBefore.CopyTo(std::span(five), 0); }, {"invalid", "InvalidOperation_EnumFailedVersion", ""}},
        {"enumerate an empty one", [&] { for (int32_t v : emptyBefore.Items()) (void)v; }, {"none", "", ""}},
        {"change a snapshot", [&] { l["a"].Add(5); }, {"unsupported", "", ""}},
        {"reset a walk", [&] { l["a"].GetEnumerator().Reset(); }, {"unsupported", "", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(FailureOf(c.call), c.expected) << c.what;
}

TEST(SerializableLookup, ClearAndTrimExcess) {
    TestLookup l;
    for (auto [k, v] : std::vector<std::pair<std::string, int32_t>>{{"a", 1}, {"b", 2}, {"a", 3}, {"c", 4}, {"b", 5}}) l.Add(k, v);
    l.TrimExcess();
    EXPECT_EQ(l.Capacity(), 5);
    // Trimming also regroups the stored pairs: keys keep the order of first adding, and each key's
    // values lie side by side in their own order.
    EXPECT_EQ(l.stored().entriesKey, (std::vector<std::string>{"a", "a", "b", "b", "c"}));
    EXPECT_EQ(l.stored().entriesValue, (std::vector<int32_t>{1, 3, 2, 5, 4}));
    EXPECT_EQ(GroupsOf(l), (decltype(GroupsOf(l)){{"a", {1, 3}}, {"b", {2, 5}}, {"c", {4}}}));
    l.Add("c", 6);
    EXPECT_EQ(l.Capacity(), 11);
    EXPECT_EQ(ValuesOf(l, "c"), (std::vector<int32_t>{4, 6}));

    const int32_t version = l.version();
    l.Clear();
    EXPECT_EQ(l.version(), version + 1);
    EXPECT_EQ(l.Capacity(), 11);
    EXPECT_EQ(l.Count(), 0);
    EXPECT_TRUE(GroupsOf(l).empty());
    l.Clear();
    EXPECT_EQ(l.version(), version + 1) << "clearing an empty lookup is no change";

    // Trimming an empty table drops all its slots, so searches must cope with a capacity of 0 and
    // the next Add starts again at 3.
    l.TrimExcess();
    EXPECT_EQ(l.Capacity(), 0);
    EXPECT_FALSE(l.Contains("a"));
    EXPECT_EQ(l["a"].Count(), 0);
    l.Add("a", 7);
    EXPECT_EQ(l.Capacity(), 3);
    EXPECT_EQ(ValuesOf(l, "a"), (std::vector<int32_t>{7}));
}

TEST(SerializableLookup, ARestoredTableFindsItsKeys) {
    TestLookup l;
    for (int i = 0; i < 9; ++i) l.Add("k" + std::to_string(i % 4), i);
    TestLookup restored;
    // The restored lookup must find keys from the stored table alone, and its version starts at 0
    // although nine adds went into the source.
    restored.Restore(l.stored());
    EXPECT_EQ(restored.version(), 0);
    EXPECT_EQ(ValuesOf(restored, "k1"), (std::vector<int32_t>{1, 5}));
    EXPECT_EQ(ValuesOf(restored, "k0"), (std::vector<int32_t>{0, 4, 8}));
}

}  // namespace
