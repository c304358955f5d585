/*
 * Checks the three text helpers on their own, without a language table: filling %s placeholders,
 * resolving backslash escapes and turning values into text. Each of the first two runs a table of
 * cases and checks the side result along with the text, namely the logged error or the resolved
 * flag.
 */
#include "framework/config/TextFormat.h"

#include <gtest/gtest.h>

#include "tests/framework/config/ConfigTestSupport.h"

namespace game {
namespace {

using Args = std::vector<std::string>;

TEST(FillPlaceholders, OneArgumentPerPlaceholderInOrder) {
    struct Case {
        const char* text;
        Args args;
        const char* expected;
        bool tooFew;
    };
    // tooFew means that a placeholder is still left at the end. In the case with "%s%s" as first
    // argument the text grows to "%s%s and %s"; a and b then fill the two new placeholders, and
    // the original second one stays open.
    const Case cases[] = {
        {"%s/%s", {"3", "10"}, "3/10", false},
        {"%s/%s", {"3"}, "3/%s", true},
        {"%s/%s", {"1", "2", "3"}, "1/2", false},
        {"no placeholder", {"1"}, "no placeholder", false},
        {"%s", {}, "%s", true},
        {"%s and %s", {"%s%s", "a", "b"}, "ab and %s", true},
        // Arguments go in literally, dollar signs included.
        {"cost %s", {"$1 ${0} $$"}, "cost $1 ${0} $$", false},
        {"%%s", {"x"}, "%x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh capture for each case keeps an error from one case out of the next.
        testing::LogCapture log;
        EXPECT_EQ(FillPlaceholders(c.text, c.args), c.expected);
        EXPECT_EQ(log.Lines(), c.tooFew ? Args{"E:参数少于需要替换的%s"} : Args{});
    }
}

TEST(UnescapeText, ResolvesTheBackslashEscapes) {
    struct Case {
        const char* text;
        std::string expected;
        bool resolved;
    };
    // Octal escapes take at most three digits: \1234 is \123, the byte 0x53, followed by a plain
    // 4. Results with a zero byte are built with an explicit length, since a C string would end
    // there. A surrogate pair joins into one character; a lone half becomes U+FFFD and still
    // counts as resolved.
    const Case cases[] = {
        {R"(a\nb\tc\rd)", "a\nb\tc\rd", true},
        {R"(\f\v\a\e\b)", "\f\v\a\x1B\b", true},
        {R"(\x41\x7e)", "A~", true},
        {R"(\u00e9\u4F60)", "\xC3\xA9\xE4\xBD\xA0", true},
        {R"(\ud83d\ude00!)", "\xF0\x9F\x98\x80!", true},
        {R"(\ud83d!)", "\xEF\xBF\xBD!", true},
        {R"(\101\0x\1234)", std::string("A\0x\x53" "4", 5), true},
        {R"(\cA\cj\c@)", std::string("\x01\x0A\x00", 3), true},
        {R"(\\ \% \" \.)", R"(\ % " .)", true},
        {"plain 你好", "plain 你好", true},
        // Escapes that name nothing stay as written.
        {R"(\q)", R"(\q)", false},
        {R"(end\)", R"(end\)", false},
        {R"(\x4)", R"(\x4)", false},
        {R"(\u12)", R"(\u12)", false},
        {R"(\8\_)", R"(\8\_)", false},
        {R"(\c1)", R"(\c1)", false},
        {"\\你", "\\你", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of the expected value, so a call that never sets the flag fails.
        bool resolved = !c.resolved;
        EXPECT_EQ(UnescapeText(c.text, &resolved), c.expected);
        EXPECT_EQ(resolved, c.resolved);
    }
}

TEST(ToText, ArgumentsShowInTheirTextForm) {
    EXPECT_EQ(ToText(42), "42");
    EXPECT_EQ(ToText(-7L), "-7");
    EXPECT_EQ(ToText(true), "True");
    EXPECT_EQ(ToText(1.5f), "1.5");
    // The float must show its own short form, not the longer digits it has once widened to double.
    EXPECT_EQ(ToText(0.1f), "0.1");
    EXPECT_EQ(ToText(0.1), "0.1");
    EXPECT_EQ(ToText(1e20), "1E+20");
    EXPECT_EQ(ToText(std::optional<std::string>()), "");
    EXPECT_EQ(ToText(std::string("fish")), "fish");
    EXPECT_EQ(ToText(LanguageType::German), "German");
}

}  // namespace
}  // namespace game
