/*
 * Feeds JSON rows to ReadTableRows and compares the records that come back. The first test walks
 * T::Members() twice for each record type: one pass builds a row with a sample for each member,
 * the next reads every member by name and compares it with its sample, so both passes depend on
 * the same member order. The other tests read hand-written rows: one checks that file keys reach
 * their members, the other that missing, null or empty arrays are safe to index and give zero.
 */
#include "framework/config/ConfigRecords.h"

#include <set>

#include <gtest/gtest.h>

#include "framework/config/ConfigReader.h"

namespace game {
namespace {

// A distinct value for member number n of its type, as JSON and as read back.
struct Sample {
    Json json;
    ConfigValue value;
};
// The visit turns the pointer to member held in the variant into a compile-time type, and that
// type picks the branch. With n = 3 an int becomes 103, a float 3.25, a string L_3 and an int list
// {3, 4}. The final else takes whatever type is left and treats it as a list of strings, so a new
// field type in MemberField needs a branch of its own here.
template <class T>
Sample SampleFor(MemberField<T> field, int n, bool acceptsBool) {
    return std::visit(
        [&](auto p) -> Sample {
            using V = std::remove_cvref_t<decltype(std::declval<T>().*p)>;
            if constexpr (std::is_same_v<V, int>) {
                // A member that accepts a JSON bool is given true and must read back as the int 1,
                // so these members all share one sample value instead of a distinct one.
                if (acceptsBool) return {Json(true), ConfigValue(1)};
                return {Json(100 + n), ConfigValue(100 + n)};
            } else if constexpr (std::is_same_v<V, float>) {
                // Quarters, and the halves used for float lists, are exact in binary, so the
                // double in the JSON and the float in the record can be compared with plain
                // equality.
                return {Json(n + 0.25), ConfigValue(n + 0.25f)};
            } else if constexpr (std::is_same_v<V, std::string>) {
                return {Json("L_" + std::to_string(n)), ConfigValue("L_" + std::to_string(n))};
            } else if constexpr (std::is_same_v<V, std::vector<int>>) {
                return {Json::array({n, n + 1}), ConfigValue(std::vector<int>{n, n + 1})};
            } else if constexpr (std::is_same_v<V, std::vector<float>>) {
                // The second element is a whole number in the JSON, so a float list must also
                // accept integers.
                return {Json::array({n + 0.5, 2}), ConfigValue(std::vector<float>{n + 0.5f, 2.0f})};
            } else if constexpr (std::is_same_v<V, IntGrid>) {
                // The inner arrays differ in length, so a reader that padded or cut the grid to a
                // rectangle would fail.
                return {Json::array({Json::array({n, 1}), Json::array({2})}), ConfigValue(IntGrid{{n, 1}, {2}})};
            } else {
                return {Json::array({"L_a", std::to_string(n)}),
                        ConfigValue(std::vector<std::string>{"L_a", std::to_string(n)})};
            }
        },
        field);
}

// Every member of T, written with a value of its own, reads back under its own name.
template <class T>
void ExpectEveryMemberReadsBackByName() {
    SCOPED_TRACE(std::string(T::kTable));
    Json row = Json::object();
    std::vector<Sample> samples;
    std::set<std::string_view> names;
    int n = 0;
    for (const MemberSpec<T>& m : T::Members()) {
        // A repeated name would also overwrite its key in the row, and the first member's sample
        // would then no longer match what is read.
        EXPECT_TRUE(names.insert(m.name).second) << "member listed twice: " << m.name;
        // An int id gets the fixed 77 and does not advance n; the other plain int members start at
        // 101, so they cannot be mistaken for it.
        if (m.name == "id" && std::holds_alternative<int T::*>(m.field)) {
            samples.push_back({Json(77), ConfigValue(77)});
        } else {
            samples.push_back(SampleFor<T>(m.field, ++n, m.acceptsBool));
        }
        row[std::string(m.name)] = samples.back().json;
    }
    // The row is dumped to text first, so the comparison covers parsing as well as the mapping to
    // members.
    TableRows<T> read = ReadTableRows<T>(Json::array({row}).dump());
    // Must stop here on failure because rows[0] is read below. The return leaves only this helper,
    // so the calling test still goes on to the next record type.
    ASSERT_EQ(read.rows.size(), 1u);
    size_t i = 0;
    for (const MemberSpec<T>& m : T::Members()) {
        // One sample was pushed per member in this same order, so i stays in step with the loop.
        EXPECT_EQ(GetMemberValue(read.rows[0], m.name), samples[i++].value) << m.name;
    }
    // An unknown name and a null record both give an empty optional, which differs from a member
    // that holds zero.
    EXPECT_EQ(GetMemberValue(read.rows[0], "no_such_member"), std::nullopt);
    EXPECT_EQ(GetMemberValue(static_cast<const T*>(nullptr), "id"), std::nullopt);
}

TEST(ConfigRecords, EveryMemberOfEveryRecordReadsBackUnderItsOwnName) {
    ExpectEveryMemberReadsBackByName<Fg_fish>();
    ExpectEveryMemberReadsBackByName<Fg_spot>();
    ExpectEveryMemberReadsBackByName<Fg_bait>();
    ExpectEveryMemberReadsBackByName<Fg_item>();
    ExpectEveryMemberReadsBackByName<Fg_commodity>();
    ExpectEveryMemberReadsBackByName<Fg_property>();
    ExpectEveryMemberReadsBackByName<Fg_const>();
    ExpectEveryMemberReadsBackByName<Fg_friends>();
    ExpectEveryMemberReadsBackByName<Fg_task>();
    ExpectEveryMemberReadsBackByName<Fg_dialog>();
    ExpectEveryMemberReadsBackByName<Fg_catdec>();
    ExpectEveryMemberReadsBackByName<Fg_guide>();
    ExpectEveryMemberReadsBackByName<Fg_guide_text>();
    ExpectEveryMemberReadsBackByName<Fg_language>();
}

// The file keys as the designers write them, odd spellings included.
TEST(ConfigRecords, RowsLaidOutAsTheTableFilesReadIntoTheirMembers) {
    // auto copies the row out, so it outlives the temporary table it came from; at(0) throws if no
    // row was read, which fails the test instead of reading past the end.
    auto commodity = ReadTableRows<Fg_commodity>(
        R"([{"id": 5033, "item_id": 6030, "name": "L_5033", "type": 2, "price": 900, "stock": 0,
             "condition": 3, "description": "L_5033_d", "discount": 1, "function": 4,
             "prerequisite": [5001, 5002], "diamondprice": 60, "isdiamodshop": 1}])").rows.at(0);
    EXPECT_EQ(commodity.item_id, 6030);
    EXPECT_EQ(commodity.prerequisite, (std::vector<int>{5001, 5002}));
    EXPECT_EQ(commodity.diamondprice, 60);
    EXPECT_EQ(commodity.isdiamodshop, 1);
    EXPECT_EQ(commodity.function, 4);

    auto text = ReadTableRows<Fg_guide_text>(
        R"([{"id": 1, "text": "L_g1", "pos": [-120.5, 40], "alignment_LR": 1, "alignment_UD": 2}])").rows.at(0);
    // The pos array mixes a fraction with a whole number, and both must arrive as floats.
    EXPECT_FLOAT_EQ(text.PosAt(0), -120.5f);
    EXPECT_FLOAT_EQ(text.PosAt(1), 40.0f);
    EXPECT_EQ(text.alignment_LR, 1);
    EXPECT_EQ(text.alignment_UD, 2);

    auto task = ReadTableRows<Fg_task>(
        R"([{"id": 7, "items": [[6001, 2], [3003, 5]], "inquiry_text": "L_t7",
             "inquiry_text_param": ["L_10001", "L_2001"], "require_quality": 2}])").rows.at(0);
    EXPECT_EQ(task.items, (IntGrid{{6001, 2}, {3003, 5}}));
    EXPECT_EQ(task.inquiry_text_param, (std::vector<std::string>{"L_10001", "L_2001"}));
    EXPECT_EQ(task.require_quality, 2);
}

TEST(ConfigRecords, LeftOutOrEmptyArraysReadAsEmptyAndTheirElementsAsZero) {
    auto rows = ReadTableRows<Fg_fish>(
        R"([{"id": 1},
            {"id": 2, "weather_limit": [], "time_limit": [], "weight": null},
            {"id": 3, "weather_limit": [3, 4], "time_limit": [[2, 3], [1]]},
            {"id": 4, "time_limit": [[]]}])").rows;
    ASSERT_EQ(rows.size(), 4u);
    // Indexes 0, 1 and 3 are ids 1, 2 and 4: arrays left out, arrays empty with a null weight, and
    // an outer array whose only inner array is empty. All three must look the same to callers.
    for (int i : {0, 1, 3}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(rows[i].weather_limit.empty());
        EXPECT_EQ(rows[i].WeatherLimitAt(0), 0);
        EXPECT_TRUE(rows[i].TimeBands().empty());
        EXPECT_EQ(rows[i].TimeLimitAt(0), 0);
        EXPECT_EQ(rows[i].MinWeight(), 0.0f);
        EXPECT_EQ(rows[i].MaxWeight(), 0.0f);
    }
    // Only the first inner array of time_limit counts.
    EXPECT_EQ(rows[2].TimeBands(), (std::vector<int>{2, 3}));
    EXPECT_EQ(rows[2].TimeLimitAt(1), 3);
    // Index 2 is past the end of {2, 3}. Joining the inner arrays of [[2, 3], [1]] would give 1
    // here instead of 0.
    EXPECT_EQ(rows[2].TimeLimitAt(2), 0);
    EXPECT_EQ(rows[2].WeatherLimitAt(1), 4);

    auto item = ReadTableRows<Fg_item>(R"([{"id": 6001}, {"id": 6002, "parameter": [2003]}])").rows;
    EXPECT_EQ(item[0].ParameterAt(0), 0);
    EXPECT_EQ(item[1].ParameterAt(0), 2003);
    // A list that has elements also gives zero past its end, not just an empty one.
    EXPECT_EQ(item[1].ParameterAt(1), 0);
    EXPECT_TRUE(item[0].replace_item.empty());
    EXPECT_TRUE(item[0].name.empty());
}

}  // namespace
}  // namespace game
