/*
 * Exercises the member tables that turn a record into one-line save text and fill a record from
 * parsed text, then the text writer beneath them. Two small record types get their tables in
 * namespace game, between the two stretches of test code that use them. The reading tests parse a
 * text into a default-built record, so constructor values, setter calls and the entry factory all
 * leave visible traces. The last tests drive the writer directly, without a record.
 */
#include "framework/save/SaveMembers.h"

#include <gtest/gtest.h>

#include "tests/framework/config/ConfigTestSupport.h"

namespace game::testing {
namespace {

// A record with a setter that has effects, a computed member and entries that must go.
struct Entry {
    int id = 0;
    float x = 0;
    bool made = false;  // set by the reading factory
};

struct Holder {
    int base = 0;
    // Has no table entry, so it is neither written nor read and only gathers what the setter
    // reports.
    std::vector<std::string> calls;  // the order setters ran in
    std::vector<Entry> entries;
    engine::OrderedMap<int, std::shared_ptr<Entry>> byId;
    engine::OrderedSet<FishVersion> versions;
    std::shared_ptr<Entry> maybe;
    std::vector<int> defaults = {7};  // made by the constructor: filled, not replaced

    int level() const { return level_; }
    // Stores the value base has at the moment of the call, which makes the order of reading
    // visible.
    void SetLevel(int v) {
        calls.push_back("level after base " + std::to_string(base));
        level_ = v;
    }
    int doubled() const { return level_ * 2; }

private:
    int level_ = 0;
};

}  // namespace
}  // namespace game::testing

namespace game {
// Both specialisations must stand before the first test that reads or writes these records,
// because a template cannot be specialised after it has been instantiated.
template <>
struct SaveMembers<testing::Entry> {
    static std::span<const SaveMember<testing::Entry>> Members() {
        static const SaveMember<testing::Entry> members[] = {
            SaveField<&testing::Entry::id>("id"),
            SaveField<&testing::Entry::x>("x"),
        };
        return members;
    }
    // An Entry built by a test keeps made false, so a true flag proves that the reader went
    // through this factory.
    static testing::Entry Make() { return {.made = true}; }
    // With this set, a null map value is expected to stay as a key with a null pointer, as
    // "8":null does in byId.
    static constexpr bool kNullEntries = true;
    // Applies in both directions: {-1, 2} is missing from the written text and {"id":-5} from the
    // entries read. An entry without an id keeps 0 and stays.
    static bool Keep(const testing::Entry& e) { return e.id >= 0; }
};
template <>
struct SaveMembers<testing::Holder> {
    static std::span<const SaveMember<testing::Holder>> Members() {
        using H = testing::Holder;
        // This order is the order of writing only. Reading follows the text, so level may be set
        // before or after base.
        static const SaveMember<H> members[] = {
            SaveProperty<H, &H::level, &H::SetLevel>("level"),
            SaveField<&H::base>("base"),
            SaveComputed<H, &H::doubled>("doubled"),
            SaveField<&H::entries>("entries"),
            SaveField<&H::byId>("byId"),
            SaveField<&H::versions>("versions"),
            SaveField<&H::maybe>("maybe"),
            SaveField<&H::defaults>("defaults"),
        };
        return members;
    }
};
}  // namespace game

namespace game::testing {
namespace {

// Members absent from the text keep their defaults. Parse and value errors pass through to the
// caller, which the test of wrong values relies on.
Holder Read(const std::string& text) {
    Holder h;
    ReadValue(ParseSaveText(text), h);
    return h;
}

TEST(SaveMembersTest, WritesMembersInTableOrderOnOneLine) {
    Holder h;
    h.SetLevel(3);
    h.base = 5;
    h.entries = {{1, 0.1f}, {-1, 2}, {2, 1.0f}};
    h.byId.set(12, std::make_shared<Entry>(Entry{12, 3}));
    h.byId.set(4, nullptr);
    // Added as 1, then 0, and 12 goes before 4 in byId: the expected text keeps the order of
    // insertion and does not sort.
    h.versions.add(FishVersion::Glitter);
    h.versions.add(FishVersion::Normal);
    // Whole floats keep a fraction (1.0, 3.0) so they differ from integers, and doubled is written
    // as 3 * 2 = 6.
    EXPECT_EQ(SaveRecordToText(h),
              "{\"level\":3,\"base\":5,\"doubled\":6,\"entries\":[{\"id\":1,\"x\":0.1},{\"id\":2,\"x\":1.0}],"
              "\"byId\":{\"12\":{\"id\":12,\"x\":3.0},\"4\":null},\"versions\":[1,0],\"maybe\":null,\"defaults\":[7]}");
}

TEST(SaveMembersTest, ReadsMembersInFileOrderThroughTheirSetters) {
    Holder first = Read("{\"level\":4,\"base\":9}");
    EXPECT_EQ(first.calls, (std::vector<std::string>{"level after base 0"}));
    Holder second = Read("{\"base\":9,\"level\":4,\"doubled\":100}");
    EXPECT_EQ(second.calls, (std::vector<std::string>{"level after base 9"}));
    EXPECT_EQ(second.doubled(), 8);  // the computed member is not read
}

TEST(SaveMembersTest, FillsCollectionsAndMakesEntriesTheRecordsOwnWay) {
    LogCapture log;
    // The repeated version 1 collapses into one item, and the unknown member extra is passed over
    // with its nested arrays instead of failing the read.
    Holder h = Read(
        "{\"entries\":[{\"id\":1},{\"id\":-5},{\"x\":2.5}],\"byId\":{\"-3\":{\"id\":1},\"8\":null},"
        "\"versions\":[1,1,0],\"maybe\":{\"x\":1},\"defaults\":[8,9],\"extra\":[[[]]]}");
    ASSERT_EQ(h.entries.size(), 2u);  // the entry that Keep refuses is dropped
    EXPECT_EQ(h.entries[0].id, 1);
    EXPECT_TRUE(h.entries[0].made);
    EXPECT_EQ(h.entries[1].x, 2.5f);
    EXPECT_EQ(h.byId.keys(), (std::vector<int>{-3, 8}));
    EXPECT_EQ(*h.byId.find(8), nullptr);
    EXPECT_TRUE((*h.byId.find(-3))->made);
    EXPECT_EQ(h.versions.items(), (std::vector<FishVersion>{FishVersion::Glitter, FishVersion::Normal}));
    ASSERT_NE(h.maybe, nullptr);
    EXPECT_TRUE(h.maybe->made);
    EXPECT_EQ(h.defaults, (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(Read("{\"maybe\":null}").maybe, nullptr);
}

TEST(SaveMembersTest, WrongValuesNameTheirPlace) {
    // Each message names the path from the outer member inward, with a zero-based index for array
    // elements, so the second entry is [1].
    const std::pair<const char*, const char*> cases[] = {
        {"{\"entries\":[{\"id\":1},{\"id\":true}]}", "entries: [1]: id: expected an integer, found boolean"},
        {"{\"byId\":{\"1x\":null}}", "the key \"1x\" is not a 32-bit integer"},
        {"{\"base\":null}", "base: expected an integer, found null"},
        {"{\"versions\":{}}", "versions: expected an array, found object"},
        {"{\"entries\":[{\"x\":\"fast\"}]}", "entries: [0]: x: expected a number, found string"},
    };
    for (auto [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            Read(text);
            // Records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "read without error";
        } catch (const SaveReadError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(SaveMembersTest, NumbersKeepTheirValues) {
    struct Case {
        float value;
        const char* text;
    };
    // The expected texts are short forms that still read back to exactly the same float, up to the
    // largest finite value and down to the smallest subnormal. Infinity is a string because JSON
    // has no number for it.
    const Case floats[] = {{0.1f, "0.1"}, {1.0f, "1.0"}, {-2.5f, "-2.5"}, {3.4028235e38f, "3.4028235e+38"},
                           {1e-45f, "1e-45"}, {std::numeric_limits<float>::infinity(), "\"Infinity\""}};
    for (const Case& c : floats) {
        SaveWriter w;
        WriteValue(w, c.value);
        EXPECT_EQ(w.text(), c.text);
        float back = 0;
        ReadValue(ParseSaveText(c.text), back);
        EXPECT_EQ(back, c.value);
    }
    // Kept out of the table above because NaN never equals itself, so EXPECT_EQ could not check
    // it.
    float nan = 0;
    ReadValue(SaveJson("NaN"), nan);
    EXPECT_TRUE(std::isnan(nan));

    int64_t big = 0;
    ReadValue(ParseSaveText("9223372036854775807"), big);
    EXPECT_EQ(big, std::numeric_limits<int64_t>::max());
    // One above the largest int64_t must throw instead of wrapping or being rounded.
    EXPECT_THROW(ReadValue(ParseSaveText("9223372036854775808"), big), SaveReadError);
    int whole = 0;
    // A number written with a zero fraction still counts as an integer.
    ReadValue(ParseSaveText("12.0"), whole);
    EXPECT_EQ(whole, 12);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST(SaveWriterTest, TextsAreEscapedAndKeptValidUtf8) {
    // Bytes that form no valid UTF-8 each become one U+FFFD: C3 before "(" gives one and the
    // bracket stays, the encoded surrogate gives three, the code point above U+10FFFF four, the
    // overlong form two, and the cut E9 at the end one. 0x7F is not escaped.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "\"plain\""},
        {"quote \" backslash \\", R"("quote \" backslash \\")"},
        {"\b\f\n\r\t\x01\x1f\x7f", R"("\b\f\n\r\t\u0001\u001f)" "\x7f\""},
        {"鱼 fish 🐟", "\"鱼 fish 🐟\""},
        {"bad \xC3\x28 \xED\xA0\x80 \xF4\x90\x80\x80 \xC0\xAF end \xE9", "\"bad \xEF\xBF\xBD( "
                                                                       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD "
                                                                       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD "
                                                                       "\xEF\xBF\xBD\xEF\xBF\xBD end \xEF\xBF\xBD\""},
    };
    for (const auto& [value, text] : cases) {
        SaveWriter w;
        w.String(value);
        EXPECT_EQ(w.text(), text);
        EXPECT_NO_THROW(ParseSaveText(w.text()));
    }
}

TEST(SaveWriterTest, ContainersSeparateTheirElements) {
    SaveWriter w;
    w.BeginObject();
    w.Key("a");
    w.BeginArray();
    w.Int(-1);
    w.BeginObject();
    w.EndObject();
    w.BeginArray();
    w.EndArray();
    w.Null();
    w.EndArray();
    w.Key("b");
    w.Double(0.5);
    w.Key("c");
    // Raw inserts text that is already JSON as the value, without quotes or escapes.
    w.Raw("{\"x\":1}");
    w.EndObject();
    EXPECT_EQ(w.text(), R"({"a":[-1,{},[],null],"b":0.5,"c":{"x":1}})");
}

}  // namespace
}  // namespace game::testing
