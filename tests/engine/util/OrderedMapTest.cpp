/*
 * Checks that iteration follows slot order rather than insertion order, and that writing to an
 * existing key leaves its slot alone.
 */
#include "engine/util/OrderedMap.h"

#include <gtest/gtest.h>

using engine::OrderedMap;

TEST(OrderedMap, RemovedSlotsAreReusedLastFreedFirst) {
    OrderedMap<std::string, int> m;
    for (auto k : {"a", "b", "c", "d"}) m.set(k, 1);
    m.erase("b");
    m.erase("d");
    m.set("e", 1);  // takes d's slot (freed last)
    m.set("f", 1);  // takes b's slot
    m.set("g", 1);  // appended
    // The slots start as a, b, c, d; f replaces b, e replaces d, and g comes last.
    std::string order;
    for (auto& [k, v] : m) order += k;
    EXPECT_EQ(order, "afceg");
}

TEST(OrderedMap, ReplaceKeepsSlotAndTryAddKeepsFirst) {
    OrderedMap<int, int> m;
    m.set(1, 10);
    m.set(2, 20);
    m.set(1, 11);
    EXPECT_FALSE(m.tryAdd(2, 99));
    std::vector<std::pair<int, int>> seen;
    for (auto& [k, v] : m) seen.emplace_back(k, v);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 11}, {2, 20}}));
    EXPECT_EQ(m.size(), 2u);
    EXPECT_EQ(m.find(3), nullptr);
}
