/*
 * Covers how ConfigDataMan turns stored JSON texts into tables and how long it keeps them. Texts
 * live in a store shared by all instances, filled by SetTableText or LoadFolder; each accessor
 * builds its table from that store on first use and then returns the same object. A changed text
 * therefore shows up only after ClearTables, while tables and rows that callers hold stay alive.
 * The later tests load whole folders and check that TableErrors reports the tables that could not
 * be read in full.
 */
#include "framework/config/ConfigDataMan.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/framework/config/ConfigTestSupport.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const fs::path kFixtures = fs::path(PEBBLECAST_SOURCE_DIR) / "tests/framework/config/fixtures/configs";

class ConfigDataManTest : public testing::ConfigTextsTest {
protected:
    // GoogleTest creates a new fixture for each test, so every test starts with a manager that has
    // built no tables.
    ConfigDataMan config;
};

// Reads the row with `id` of the table of T after storing a one-row text under T's name.
template <class T>
void ExpectTableReadsItsOwnFile(ConfigDataMan& config, std::shared_ptr<ConfigData<T>> (ConfigDataMan::*property)()) {
    // Names the table in failure messages, since this helper runs for many types.
    SCOPED_TRACE(std::string(T::kTable));
    ConfigDataMan::SetTableText(T::kTable, R"([{"id": 4242}])");
    auto table = (config.*property)();
    EXPECT_EQ(table->dataDicKey, std::string(T::kTable) + ".json");
    // Row 4242 exists only in the text just stored, so finding it shows that the accessor read
    // that table's own entry.
    EXPECT_TRUE(table->GetValue(4242));
    // Comparing the pointers shows that a second call returns the kept table and does not build
    // another.
    EXPECT_EQ(table, (config.*property)());
}

TEST_F(ConfigDataManTest, EachTableIsBuiltFromItsOwnFileOnFirstUseAndKept) {
    ExpectTableReadsItsOwnFile(config, &ConfigDataMan::Fg_bait);
    ExpectTableReadsItsOwnFile(config, &ConfigDataMan::Fg_catdec);
    ExpectTableReadsItsOwnFile(config, &ConfigDataMan::Fg_commodity);
    ExpectTableReadsItsOwnFile(config, &ConfigDataMan::Fg_const);
    ExpectTableReadsItsOwnFile(config, &ConfigDataMan::Fg_dialog);
    ExpectTableReadsItsOwnFile(config, &ConfigDataMan::Fg_fish);
    ExpectTableReadsItsOwnFile(config, &ConfigDataMan::Fg_friends);
    ExpectTableReadsItsOwnFile(config, &ConfigDataMan::Fg_guide);
    ExpectTableReadsItsOwnFile(config, &ConfigDataMan::Fg_guide_text);
    ExpectTableReadsItsOwnFile(config, &ConfigDataMan::Fg_item);
    ExpectTableReadsItsOwnFile(config, &ConfigDataMan::Fg_property);
    ExpectTableReadsItsOwnFile(config, &ConfigDataMan::Fg_spot);
    ExpectTableReadsItsOwnFile(config, &ConfigDataMan::Fg_task);
    // The language table is an object keyed by text id instead of an array of rows with ids, so
    // the helper above does not fit it.
    ConfigDataMan::SetTableText("Fg_language", R"({"L_x": {"zh_CN": "鱼"}})");
    EXPECT_EQ(config.Fg_language()->dataDicKey, "Fg_language.json");
    EXPECT_EQ(config.Fg_language()->GetLanguageText("L_x"), std::optional<std::string>("鱼"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ConfigDataManTest, TableKeepsItsTextUntilClearedThenRebuildsFromTheNewText) {
    ConfigDataMan::SetTableText("Fg_const", R"([{"id": 1006, "value": 20}])");
    auto first = config.Fg_const();
    ConfigDataMan::SetTableText("Fg_const", R"([{"id": 1006, "value": 30}])");
    // Storing a new text does not touch a table that is already built; the value stays 20 until
    // ClearTables.
    EXPECT_EQ(config.Fg_const(), first);
    EXPECT_EQ(config.Fg_const()->GetValue(1006)->value, 20);
    auto row = first->GetValue(1006);

    config.ClearTables();
    auto second = config.Fg_const();
    // first is still held here, so the new table cannot occupy the same address and the pointer
    // comparison is reliable.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetValue(1006)->value, 30);
    // What a caller still holds stays valid and unchanged.
    EXPECT_EQ(row->value, 20);
    EXPECT_EQ(first->GetValue(1006), row);
}

TEST_F(ConfigDataManTest, MissingTableStaysEmptyUntilClearedEvenOnceItsTextArrives) {
    ConfigDataBase::dataDic().erase("Fg_guide.json");
    auto table = config.Fg_guide();
    // The failed build logs four lines: the warning, the read failure, the index error and its
    // cause.
    EXPECT_EQ(log.Lines().size(), 4u);
    ConfigDataMan::SetTableText("Fg_guide", R"([{"id": 9801, "images": [1, 2]}])");
    log.Clear();
    // The empty table is kept like any other, so the text that has since arrived is not looked at
    // and the lookup logs the id it missed.
    EXPECT_EQ(config.Fg_guide()->GetValue(9801), nullptr);
    EXPECT_EQ(log.Lines(), (Lines{"E:9801"}));
    config.ClearTables();
    ASSERT_TRUE(config.Fg_guide()->GetValue(9801));
    EXPECT_EQ(config.Fg_guide()->GetValue(9801)->images.size(), 2u);
}

TEST_F(ConfigDataManTest, LoadFolderStoresEveryJsonFileUnderItsStem) {
    EXPECT_EQ(ConfigDataMan::LoadFolder(kFixtures), 2u);
    EXPECT_TRUE(ConfigDataBase::dataDic().count("Fg_bait.json"));
    EXPECT_FALSE(ConfigDataBase::dataDic().count("readme.json"));
    ASSERT_TRUE(config.Fg_bait()->GetValue(3001));
    EXPECT_EQ(config.Fg_bait()->GetValue(3001)->spot_usable, (std::vector<int>{2001, 2002}));
    // The language is asked for through this function, so the same key L_3001 yields the English
    // text.
    ConfigDataBase::SetLanguageSource([] { return LanguageType::English; });
    EXPECT_EQ(config.Fg_language()->GetLanguageText("L_3001"), std::optional<std::string>("Bread"));
    EXPECT_TRUE(log.Lines().empty());

    // A missing folder is no hard failure: nothing is loaded, and one warning is logged.
    EXPECT_EQ(ConfigDataMan::LoadFolder(kFixtures / "no-such-folder"), 0u);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].kind, engine::LogKind::Warning);
}

// The shipped tables, once they exist: all fourteen read and index without a log line.
TEST_F(ConfigDataManTest, ShippedTablesAllBuildCleanly) {
    const fs::path shipped = fs::path(PEBBLECAST_SOURCE_DIR) / "assets/configs";
    if (!fs::is_directory(shipped)) GTEST_SKIP() << "no assets/configs yet";
    ConfigDataMan::LoadFolder(shipped);
    // Checks the stored texts against the manager's own list of names, so a missing file is
    // reported by name before any table is built.
    for (std::string_view name : ConfigDataMan::kTableNames) {
        EXPECT_TRUE(ConfigDataBase::dataDic().count(std::string(name) + ".json")) << name;
    }
    EXPECT_FALSE(config.Fg_bait()->list().empty());
    EXPECT_FALSE(config.Fg_catdec()->list().empty());
    EXPECT_FALSE(config.Fg_commodity()->list().empty());
    EXPECT_FALSE(config.Fg_const()->list().empty());
    EXPECT_FALSE(config.Fg_dialog()->list().empty());
    EXPECT_FALSE(config.Fg_fish()->list().empty());
    EXPECT_FALSE(config.Fg_friends()->list().empty());
    EXPECT_FALSE(config.Fg_guide()->list().empty());
    EXPECT_FALSE(config.Fg_guide_text()->list().empty());
    EXPECT_FALSE(config.Fg_item()->list().empty());
    EXPECT_FALSE(config.Fg_property()->list().empty());
    EXPECT_FALSE(config.Fg_spot()->list().empty());
    EXPECT_FALSE(config.Fg_task()->list().empty());
    // This has to be an ASSERT, because the loop below dereferences the optional.
    ASSERT_TRUE(config.Fg_language()->languageDic().has_value());
    for (const auto& [key, texts] : *config.Fg_language()->languageDic()) {
        EXPECT_TRUE(key.starts_with('L')) << key;
    }
    // Comparing with an empty list, rather than calling empty(), prints the unexpected log lines
    // when it fails.
    EXPECT_EQ(log.Lines(), Lines{});
}


// Which tables did not load whole, and why; a table built before its text arrived is
// built again from it.
TEST_F(ConfigDataManTest, TableErrorsNameEveryTableThatDidNotLoadWhole) {
    ConfigDataMan::LoadFolder(fs::path(PEBBLECAST_SOURCE_DIR) / "assets/configs");
    // Starting from a clean set means that the errors found later come from the changes below.
    // This call also builds the tables, which is why ClearTables is needed before the next check.
    EXPECT_EQ(config.TableErrors(), Lines{});

    // A copy is taken because SetTableText is about to replace the stored text; the same holds for
    // language, whose entry is erased.
    const std::string fish = ConfigDataBase::dataDic().at("Fg_fish.json");
    // A third of the text leaves the JSON array unclosed, which gives a parse error.
    ConfigDataMan::SetTableText("Fg_fish", fish.substr(0, fish.size() / 3));
    ConfigDataMan::SetTableText("Fg_item", R"([{"id": 1, "enter_backpack": "yes"}])");
    ConfigDataMan::SetTableText("Fg_bait", R"([{"id": 1}, {"id": 1}])");
    ConfigDataBase::dataDic().erase("Fg_spot.json");
    const std::string language = ConfigDataBase::dataDic().at("Fg_language.json");
    ConfigDataBase::dataDic().erase("Fg_language.json");
    config.ClearTables();
    EXPECT_FALSE(config.Fg_language()->IsWhole());  // built before its text arrives
    // The text comes back after the table was built without it. TableErrors has to rebuild that
    // table, which is why four errors are expected and not five.
    ConfigDataMan::SetTableText("Fg_language", language);

    const Lines errors = config.TableErrors();
    ASSERT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
    // The errors are compared by position, so this order must match the order in which TableErrors
    // reports them. Row numbers in the messages start at one.
    const std::pair<const char*, const char*> expected[] = {
        {"Fg_bait.json: ", "two rows have the same id: 1"},
        {"Fg_fish.json: ", "parse error"},
        {"Fg_item.json: ", "row 1, member \"enter_backpack\""},
        {"Fg_spot.json: ", "no text is loaded for Fg_spot.json"},
    };
    for (size_t i = 0; i < errors.size(); ++i) {
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        EXPECT_EQ(errors[i].rfind(expected[i].first, 0), 0u) << errors[i];
        EXPECT_NE(errors[i].find(expected[i].second), std::string::npos) << errors[i];
    }
    EXPECT_TRUE(config.Fg_language()->IsWhole());
    EXPECT_FALSE(config.Fg_fish()->IsWhole());
}

}  // namespace
}  // namespace game
