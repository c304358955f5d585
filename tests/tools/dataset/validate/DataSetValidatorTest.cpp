#include "tools/dataset/validate/DataSetValidator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace game {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = PEBBLECAST_SOURCE_DIR;
const fs::path kShipped = kSource / "assets" / "configs";
const fs::path kFixtures = kSource / "tests" / "tools" / "dataset" / "validate" / "fixtures";

std::string Describe(const DataSetMessages& messages) {
    std::string all;
    for (const auto& m : messages) all += "  " + m.ToString() + "\n";
    return all;
}

Json* RowById(Json& table, int64_t id) {
    for (auto& row : table)
        if (row.is_object() && row.contains("id") && row["id"] == id) return &row;
    return nullptr;
}

// Applies one edit of a fixture to the table texts. Rows are picked by "id", language entries by
// "key"; "set" merges members, "remove" drops a member, "delete" drops the row or entry,
// "append" adds a row (or "append_copy_of" a copy of a row), "text" replaces the whole file.
void ApplyEdit(DataSet::Texts& texts, const Json& edit) {
    std::string file = edit.at("table").get<std::string>() + ".json";
    if (edit.contains("text")) {
        texts[file] = edit["text"].get<std::string>();
        return;
    }
    Json table = Json::parse(texts.at(file));
    if (edit.contains("append")) table.push_back(edit["append"]);
    if (edit.contains("append_copy_of")) table.push_back(Json(*RowById(table, edit["append_copy_of"].get<int64_t>())));
    Json* target = nullptr;
    if (edit.contains("key"))
        target = &table[edit["key"].get<std::string>()];
    else if (edit.contains("id"))
        target = RowById(table, edit["id"].get<int64_t>());
    if (edit.contains("id") || edit.contains("key")) {
        ASSERT_NE(target, nullptr) << edit.dump();
        if (edit.contains("set"))
            for (const auto& [member, value] : edit["set"].items()) (*target)[member] = value;
        if (edit.contains("remove")) target->erase(edit["remove"].get<std::string>());
        if (edit.value("delete", false)) {
            if (edit.contains("key"))
                table.erase(edit["key"].get<std::string>());
            else
                table.erase(std::find(table.begin(), table.end(), *target));
        }
    }
    texts[file] = table.dump();
}

TEST(DataSetValidator, ShippedTablesHaveNoFindings) {
    DataSetMessages messages = ValidateDataSetFolder(kShipped);
    EXPECT_TRUE(messages.empty()) << messages.size() << " findings:\n" << Describe(messages);
}

TEST(DataSetValidator, MissingFolderReportsEveryTable) {
    DataSetMessages messages = ValidateDataSetFolder(kSource / "no-such-folder");
    for (const char* table : {"Fg_fish", "Fg_language", "Fg_task"}) {
        bool found = std::any_of(messages.begin(), messages.end(), [&](const DataSetMessage& m) {
            return m.table == table && m.row == "-" && m.text.find("missing") != std::string::npos;
        });
        EXPECT_TRUE(found) << table;
    }
}

TEST(DataSetValidator, MessageNamesTableRowAndMember) {
    DataSetMessage m{"Fg_fish", "10001", "spot", "map 2009 has no Fg_spot row"};
    EXPECT_EQ(m.ToString(), "Fg_fish row 10001 member spot: map 2009 has no Fg_spot row");
}

// Each fixture breaks the shipped tables in one way and names the finding it must cause.
TEST(DataSetValidator, EachBrokenFixtureIsReported) {
    const DataSet::Texts shipped = DataSet::ReadFolder(kShipped);
    std::vector<fs::path> fixtures;
    for (const auto& entry : fs::directory_iterator(kFixtures))
        if (entry.path().extension() == ".json") fixtures.push_back(entry.path());
    std::sort(fixtures.begin(), fixtures.end());
    ASSERT_FALSE(fixtures.empty());
    for (const auto& path : fixtures) {
        SCOPED_TRACE(path.filename().string());
        std::ifstream in(path);
        Json fixture = Json::parse(in);
        DataSet::Texts texts = shipped;
        for (const auto& edit : fixture.at("edits")) ApplyEdit(texts, edit);
        DataSetMessages messages = ValidateDataSet(texts);
        const Json& expect = fixture.at("expect");
        bool found = std::any_of(messages.begin(), messages.end(), [&](const DataSetMessage& m) {
            return m.table == expect.at("table") && m.row == expect.at("row") && m.member == expect.at("member");
        });
        EXPECT_TRUE(found) << fixture.at("fault").get<std::string>() << "; expected " << expect.dump()
                           << ", got:\n" << Describe(messages);
    }
}

// The game reads a task's glitter flag as an integer or as false/true; the check reads it the same
// way: a boolean is no layout fault, and true asks for glitter just as 1 does.
TEST(DataSetValidator, GlitterFlagIsIntegerOrBoolean) {
    const DataSet::Texts shipped = DataSet::ReadFolder(kShipped);
    struct Case {
        Json glitter;
        bool layoutFault;  // "must be an integer or a boolean"
        bool asksGlitter;  // a treasure requirement "can never glitter"
    };
    const Case cases[] = {
        {0, false, false}, {1, false, true}, {false, false, false}, {true, false, true}, {"yes", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glitter.dump());
        DataSet::Texts texts = shipped;
        ApplyEdit(texts, Json{{"table", "Fg_task"},
                              {"id", 802101},
                              {"set", {{"require_glitter", c.glitter}, {"requirements", {17001}}}}});
        bool layout = false, glitter = false;
        for (const auto& m : ValidateDataSet(texts)) {
            if (m.table != "Fg_task" || m.row != "802101" || m.member != "require_glitter") continue;
            layout |= m.text.find("must be") != std::string::npos;
            glitter |= m.text.find("never glitter") != std::string::npos;
        }
        EXPECT_EQ(layout, c.layoutFault);
        EXPECT_EQ(glitter, c.asksGlitter);
    }
}

}  // namespace
}  // namespace game
