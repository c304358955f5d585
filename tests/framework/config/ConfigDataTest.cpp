/*
 * Tests how a ConfigData table reads its JSON text, builds an index by id and answers lookups.
 * Reading and indexing fail separately: a bad member or broken JSON leaves no rows, whereas a
 * duplicate or unusable id keeps the rows and drops the whole index. Lookups by id depend on the
 * index and log the id when they fail, while member queries scan the rows and work without it. The
 * tests compare exact log lines, so the order and number of messages are part of what is fixed
 * here.
 */
#include "framework/config/ConfigData.h"

#include <gtest/gtest.h>

#include "framework/config/ConfigRecords.h"
#include "tests/framework/config/ConfigTestSupport.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

class ConfigDataTest : public testing::ConfigTextsTest {};

// Spot 2001 is shared by the first and third rows and rarity 3 by the first two, so only 10001
// matches both. The unknown_key member shows that members the record lacks are ignored.
const char* kFish = R"([
  {"id": 10001, "fish_name": "L_10001", "rare": 3, "spot": 2001, "price": 12, "weight": [1.5, 4]},
  {"id": 10002, "fish_name": "L_10002", "rare": 3, "spot": 2002},
  {"id": 10003, "fish_name": "L_10003", "rare": 5, "spot": 2001, "unknown_key": {"a": 1}}
])";

TEST_F(ConfigDataTest, GoodTableKeepsFileOrderAndIndexesByIdWithoutLogging) {
    auto table = TableFrom<Fg_fish>(kFish);
    ASSERT_EQ(table->list().size(), 3u);
    EXPECT_EQ(table->list()[0]->id, 10001);
    EXPECT_EQ(table->list()[2]->id, 10003);
    auto fish = table->GetValue(10001);
    ASSERT_TRUE(fish);
    EXPECT_EQ(fish->price, 12);
    // The weight list is [1.5, 4], and its upper value is returned.
    EXPECT_FLOAT_EQ(fish->MaxWeight(), 4.0f);
    EXPECT_EQ(fish, table->list()[0]);  // rows are shared, not copied
    EXPECT_EQ(table->GetValue(99999), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

// The index is all or nothing: id 6 occurs once, yet its lookup fails too because the two rows
// with id 5 prevented the index.
TEST_F(ConfigDataTest, DuplicateIdsKeepTheRowsButEveryIdLookupLogsAndFails) {
    auto table = TableFrom<Fg_const>(R"([{"id": 5, "value": 1}, {"id": 5, "value": 2}, {"id": 6}])");
    EXPECT_EQ(table->list().size(), 3u);
    EXPECT_FALSE(table->dic().has_value());
    const std::string key = table->dataDicKey;
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], "E:" + key + "  配置表报错");
    EXPECT_EQ(log.Lines()[1].rfind("E:", 0), 0u);
    // Clearing the log removes the build messages, so the lines checked next come from the lookups
    // alone.
    log.Clear();
    EXPECT_EQ(table->GetValue(5), nullptr);
    EXPECT_EQ(table->GetValue(6), nullptr);
    EXPECT_EQ(log.Lines(), (Lines{"E:5", "E:6"}));
    // Scans and member queries still work on the rows.
    EXPECT_EQ(table->GetValues({{"id", 5}}).size(), 2u);
}

TEST_F(ConfigDataTest, IdsThatAreNoThirtyTwoBitIntegerKeepTheRowsWithoutIndex) {
    // Covers a fraction, a string, other JSON types and the integers just outside the range, such
    // as -2147483649, one below the minimum.
    for (const char* id : {"5.5", "\"7\"", "3000000000", "-2147483649", "null", "true", "[1]"}) {
        SCOPED_TRACE(id);
        log.Clear();
        auto table = TableFrom<Fg_item>(std::string(R"([{"id": 1, "name": "L_1"}, {"id": )") + id + "}]");
        EXPECT_EQ(table->list().size(), 2u);
        // The row survives with its other members, and its id keeps the default 0.
        EXPECT_EQ(table->list()[1]->id, 0);
        EXPECT_FALSE(table->dic().has_value());
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_EQ(log.Lines()[0], "E:" + table->dataDicKey + "  配置表报错");
        EXPECT_NE(log.Lines()[1].find("row 2"), std::string::npos);
        // Row 1 has a good id but cannot be found either, because one bad id drops the index for
        // the whole table.
        EXPECT_EQ(table->GetValue(1), nullptr);
    }
}

// A missing id is not an error: the row is indexed under the default 0. That works for one such
// row; a second would be a duplicate.
TEST_F(ConfigDataTest, RowsWithoutIdAndExtremeIdsIndexAsTheyStand) {
    auto table = TableFrom<Fg_const>(R"([{"value": 7}, {"id": 2147483647}, {"id": -2147483648}])");
    ASSERT_TRUE(table->dic().has_value());
    ASSERT_TRUE(table->GetValue(0));
    EXPECT_EQ(table->GetValue(0)->value, 7);
    EXPECT_TRUE(table->GetValue(2147483647));
    EXPECT_TRUE(table->GetValue(-2147483648));
    EXPECT_TRUE(log.Lines().empty());
}

// A table that cannot be read has neither rows nor index, and says so in this order.
TEST_F(ConfigDataTest, UnreadableTablesLogWarningErrorsAndYieldNothing) {
    struct Case {
        const char* what;
        std::optional<std::string> text;  // none: never loaded
    };
    const Case cases[] = {
        {"missing text", std::nullopt},
        {"empty text", ""},
        {"bad JSON", R"([{"id": 1,)"},
        {"not an array", R"({"id": 1})"},
        {"row not an object", R"([{"id": 1}, 2])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        auto table = c.text ? TableFrom<Fg_spot>(*c.text) : TableWithoutText<Fg_spot>();
        EXPECT_TRUE(table->list().empty());
        EXPECT_FALSE(table->dic().has_value());
        const Lines lines = log.Lines();
        ASSERT_EQ(lines.size(), 4u);
        // The warning and the read failure come first, then the index error and its cause, since
        // building the index is still attempted without rows.
        EXPECT_EQ(lines[0], "W:" + table->dataDicKey);
        EXPECT_EQ(lines[1].rfind("E:", 0), 0u);
        EXPECT_EQ(lines[2], "E:" + table->dataDicKey + "  配置表报错");
        EXPECT_EQ(lines[3].rfind("E:", 0), 0u);
        log.Clear();
        EXPECT_EQ(table->GetValue(2001), nullptr);
        EXPECT_EQ(log.Lines(), (Lines{"E:2001"}));
    }
}

TEST_F(ConfigDataTest, MemberOfTheWrongTypeRejectsTheWholeTableNamingTheMember) {
    struct Case {
        const char* row;
        const char* member;
    };
    // Numbers are not converted: 1.0 is refused for an integer member although it is whole, and
    // 4294967296 is refused instead of wrapping to 0. List elements are checked one by one, so a
    // single null spoils bait.
    const Case cases[] = {
        {R"({"id": 1, "price": "12"})", "price"},
        {R"({"id": 1, "price": 12.5})", "price"},
        {R"({"id": 1, "price": 1.0})", "price"},
        {R"({"id": 1, "price": 4294967296})", "price"},
        {R"({"id": 1, "price": null})", "price"},
        {R"({"id": 1, "hidden": true})", "hidden"},
        {R"({"id": 1, "fish_name": 3})", "fish_name"},
        {R"({"id": 1, "weight": 5})", "weight"},
        {R"({"id": 1, "weight": ["1"]})", "weight"},
        {R"({"id": 1, "tank_size": "big"})", "tank_size"},
        {R"({"id": 1, "weather_limit": [1.5]})", "weather_limit"},
        {R"({"id": 1, "time_limit": [1, 2]})", "time_limit"},
        {R"({"id": 1, "bait": [3001, null]})", "bait"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        log.Clear();
        // A valid row is placed first, so the empty list below shows that one bad member discards
        // good rows as well. It also makes the bad row number two.
        auto table = TableFrom<Fg_fish>(std::string("[{\"id\": 2}, ") + c.row + "]");
        EXPECT_TRUE(table->list().empty());
        EXPECT_FALSE(table->dic().has_value());
        const Lines lines = log.Lines();
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], "W:" + table->dataDicKey);
        EXPECT_NE(lines[1].find(std::string("\"") + c.member + "\""), std::string::npos) << lines[1];
        EXPECT_NE(lines[1].find("row 2"), std::string::npos) << lines[1];
    }
}

TEST_F(ConfigDataTest, TaskGlitterFlagTakesIntegerOrBooleanOtherFlagsOnlyIntegers) {
    auto table = TableFrom<Fg_task>(
        R"([{"id": 1, "require_glitter": true}, {"id": 2, "require_glitter": false}, {"id": 3, "require_glitter": 1}])");
    ASSERT_TRUE(table->dic().has_value());
    EXPECT_EQ(table->GetValue(1)->require_glitter, 1);
    EXPECT_EQ(table->GetValue(2)->require_glitter, 0);
    EXPECT_EQ(table->GetValue(3)->require_glitter, 1);
    // A boolean is accepted for require_glitter alone; the same value in type rejects the table.
    auto bad = TableFrom<Fg_task>(R"([{"id": 1, "type": true}])");
    EXPECT_TRUE(bad->list().empty());
}

TEST_F(ConfigDataTest, RebuildAfterTheTextVanishedKeepsThePreviousRows) {
    auto table = TableFrom<Fg_const>(R"([{"id": 1001, "value": 3}])");
    // An unclosed array cannot be parsed, so this rebuild fails while reading.
    ConfigDataBase::dataDic()[table->dataDicKey] = "[";
    table->UpdateData();
    ASSERT_TRUE(table->GetValue(1001));
    EXPECT_EQ(table->GetValue(1001)->value, 3);
    // A first build that fails logs four lines. Here the old rows are still present and index
    // again, so the two index messages do not appear.
    EXPECT_EQ(log.Lines().size(), 2u);  // the warning and the read failure; the old rows index again
}

TEST_F(ConfigDataTest, MemberQueriesMatchByValueOfTheMembersOwnType) {
    auto table = TableFrom<Fg_fish>(kFish);
    // All conditions must hold in the same row, and the first match in file order is returned.
    auto first = table->GetValue({{"spot", 2001}, {"rare", 3}});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, 10001);
    auto spot1 = table->GetValues({{"spot", 2001}});
    ASSERT_EQ(spot1.size(), 2u);
    EXPECT_EQ(spot1[1]->id, 10003);
    EXPECT_EQ(table->GetValue({{"fish_name", "L_10002"}})->id, 10002);
    // A list member matches as a whole, with the same elements in the same order.
    EXPECT_EQ(table->GetValue({{"weight", std::vector<float>{1.5f, 4.0f}}})->id, 10001);
    // Another width or type never matches; neither does a member the record lacks.
    EXPECT_EQ(table->GetValue({{"spot", 2001L}}), nullptr);
    // The member is an int, so a double is a different type and fails even though the values are
    // equal.
    EXPECT_EQ(table->GetValue({{"rare", 3.0}}), nullptr);
    EXPECT_EQ(table->GetValue({{"colour", 2001}}), nullptr);
    // An empty query matches no row, not every row. The vector type is spelled out because bare
    // braces could also mean id 0.
    EXPECT_EQ(table->GetValue(std::vector<MemberQuery>{}), nullptr);
    EXPECT_TRUE(table->GetValues(std::vector<MemberQuery>{}).empty());
    EXPECT_TRUE(table->GetValues({{"spot", 2005}}).empty());
}

}  // namespace
}  // namespace game
