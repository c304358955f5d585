/*
 * Exercises GetLanguageText on a small table built from kLanguage, with the current language
 * supplied by a callback and each log line captured. A text that does not start with a capital L
 * comes back as it is; a key is looked up in its row, then in the column of the current language,
 * then has its placeholders filled and finally its escapes resolved. A failed lookup in a built
 * table gives an empty optional, while a table that could not be built gives the key itself, and
 * both leave a warning.
 */
#include <gtest/gtest.h>

#include "framework/config/ConfigData.h"
#include "framework/config/Fg_language.h"
#include "tests/framework/config/ConfigTestSupport.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;
using Text = std::optional<std::string>;

// The texts hold the two characters backslash and n where a line break belongs.
const char* kLanguage = R"({
  "L_hello": {"zh_CN": "你好 %s", "en": "Hello %s and %s", "FR": "Bonjour %s", "TR": "Merhaba"},
  "L_lines": {"en": "one\\ntwo"},
  "L_empty": {},
  "L_null": null,
  "L_odd": {"en": "odd \\q end\\"}
})";

class LanguageTextTest : public testing::ConfigTextsTest {
protected:
    void UseLanguage(LanguageType language) {
        // The callback holds its own copy of the language, so it stays valid after this call
        // returns and until another source is set.
        ConfigDataBase::SetLanguageSource([language] { return language; });
    }
    // The base class part, with its log capture, is constructed before this member, so a line
    // logged while building the table would also be caught by the tests that expect an empty log.
    std::unique_ptr<ConfigData<Fg_language>> table = TableFrom<Fg_language>(kLanguage);
};

TEST_F(LanguageTextTest, TextsThatAreNoKeysPassThroughUnchanged) {
    EXPECT_EQ(table->GetLanguageText("hello"), Text("hello"));
    // The test for a key is case-sensitive, so a small l at the start is plain text.
    EXPECT_EQ(table->GetLanguageText("lower-case l_hello"), Text("lower-case l_hello"));
    EXPECT_EQ(table->GetLanguageText(""), Text(""));
    EXPECT_EQ(table->GetLanguageText(std::nullopt), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LanguageTextTest, LooksUpTheCurrentLanguageAndFillsPlaceholders) {
    UseLanguage(LanguageType::English);
    // Arguments of different types go in as text: here the number 3 as "3", below 2.5 as "2.5" and
    // true as "True".
    EXPECT_EQ(table->GetLanguageText("L_hello", "cat", 3), Text("Hello cat and 3"));
    UseLanguage(LanguageType::French);
    EXPECT_EQ(table->GetLanguageText("L_hello", 2.5), Text("Bonjour 2.5"));
    UseLanguage(LanguageType::Turkish);
    EXPECT_EQ(table->GetLanguageText("L_hello"), Text("Merhaba"));
    ConfigDataBase::SetLanguageSource(nullptr);  // the settings model starts in Chinese
    EXPECT_EQ(table->GetLanguageText("L_hello", true), Text("你好 True"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LanguageTextTest, MissingKeysLanguagesAndColumnsWarnAndGiveNothing) {
    struct Case {
        LanguageType language;
        const char* key;
        const char* warning;
    };
    // An empty row, a null row and a row without the wanted column give the same warning as an
    // unknown key. A language that has no code gets a different one, showing the enum name or, for
    // a value without a name such as 42, the number.
    const Case cases[] = {
        // A plain text beginning with a capital L is looked up like a key.
        {LanguageType::English, "Large fish", "W:查找语言表id为Large fish的文本失败！！！"},
        {LanguageType::English, "L_empty", "W:查找语言表id为L_empty的文本失败！！！"},
        {LanguageType::English, "L_null", "W:查找语言表id为L_null的文本失败！！！"},
        {LanguageType::Japanese, "L_hello", "W:查找语言表id为L_hello的文本失败！！！"},
        {LanguageType::NoSet, "L_hello", "W:不支持的语言类型: NoSet"},
        {static_cast<LanguageType>(42), "L_hello", "W:不支持的语言类型: 42"},
        // A key that does not exist never reaches the language test.
        {LanguageType::NoSet, "L_nowhere", "W:查找语言表id为L_nowhere的文本失败！！！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Leaves only this case's lines in the log, so the comparison below also proves that
        // exactly one warning was written.
        log.Clear();
        UseLanguage(c.language);
        EXPECT_EQ(table->GetLanguageText(c.key), std::nullopt);
        EXPECT_EQ(log.Lines(), (Lines{c.warning}));
    }
}

TEST_F(LanguageTextTest, PlaceholdersFillInOrderAndTooFewArgumentsLogAnError) {
    UseLanguage(LanguageType::English);
    // Too few arguments do not make the call fail: the partly filled text is returned and the
    // error is only logged.
    EXPECT_EQ(table->GetLanguageText("L_hello", "a"), Text("Hello a and %s"));
    EXPECT_EQ(log.Lines(), (Lines{"E:参数少于需要替换的%s"}));
    log.Clear();
    // Surplus arguments are dropped without a log line, which the empty log at the end of the test
    // confirms.
    EXPECT_EQ(table->GetLanguageText("L_hello", "a", "b", "c"), Text("Hello a and b"));
    // Each step fills the first "%s" left in the whole text, also one an argument brought.
    EXPECT_EQ(table->GetLanguageText("L_hello", "x%sy", "1", "2"), Text("Hello x1y and 2"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LanguageTextTest, EscapesResolveAfterFillingAlsoInsideArguments) {
    UseLanguage(LanguageType::English);
    EXPECT_EQ(table->GetLanguageText("L_lines"), Text("one\ntwo"));
    EXPECT_EQ(table->GetLanguageText("L_hello", "a\\tb", "\\u00e9"), Text("Hello a\tb and \xC3\xA9"));
    EXPECT_TRUE(log.Lines().empty());
    // An escape that names nothing stays as written, with a warning.
    EXPECT_EQ(table->GetLanguageText("L_odd"), Text("odd \\q end\\"));
    // The text has two escapes that cannot be resolved, \q and the backslash at its end, but gives
    // one warning for the whole text.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(LanguageTextTest, BeforeTheTextIsLoadedKeysComeBackAndLaterTheTableBuildsItself) {
    const std::string name = "Fixture_language_late.json";
    // The shared text map must hold nothing under this name, or the constructor below would build
    // the table at once.
    ConfigDataBase::dataDic().erase(name);
    ConfigData<Fg_language> late(name);
    ASSERT_EQ(log.Lines().size(), 1u);  // the build failure
    log.Clear();
    // Without a table the key itself is returned, not an empty optional, so callers still have
    // something to show.
    EXPECT_EQ(late.GetLanguageText("L_hello"), Text("L_hello"));
    EXPECT_EQ(log.Lines(), (Lines{"W:语言表尚未加载，无法查找: L_hello"}));
    log.Clear();
    ConfigDataBase::dataDic()[name] = kLanguage;
    // No row has a zh_TW column, so the result changes from the key to an empty optional only if
    // the table has really been built by this lookup.
    UseLanguage(LanguageType::TraditionalChinese);
    EXPECT_EQ(late.GetLanguageText("L_hello"), std::nullopt);  // built now; no zh_TW column
    EXPECT_EQ(log.Lines(), (Lines{"W:查找语言表id为L_hello的文本失败！！！"}));
    EXPECT_TRUE(late.languageDic().has_value());
}

TEST_F(LanguageTextTest, UnreadableLanguageFileLogsItsFailureAndKeysComeBack) {
    // Four ways to be unreadable: broken JSON, an array at the top, a row that is a string, and a
    // column that is a number. Each one leaves the whole table unbuilt.
    for (const char* text : {"[", R"(["L_a"])", R"({"L_a": "text"})", R"({"L_a": {"en": 5}})"}) {
        SCOPED_TRACE(text);
        log.Clear();
        auto bad = TableFrom<Fg_language>(text);
        // entries[0] is read next, so an empty log has to end the test here.
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].kind, engine::LogKind::Error);
        EXPECT_FALSE(bad->languageDic().has_value());
        log.Clear();
        EXPECT_EQ(bad->GetLanguageText("L_a"), Text("L_a"));
        // The text is present, so the lookup tries to build the table again first.
        EXPECT_EQ(log.Lines().back(), "W:语言表尚未加载，无法查找: L_a");
    }
}

}  // namespace
}  // namespace game
