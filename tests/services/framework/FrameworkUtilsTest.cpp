/*
 * Checks the JSON and Base64 helpers and the stored random user id. A small sample type supplies
 * the conversion hooks that the serialiser finds by overload, and values go through text and back.
 * The plain JSON form throws on bad input, whereas the Base64 form returns an empty result.
 */
#include <regex>
#include <string>

#include "engine/platform/Prefs.h"
#include "services/framework/Base64.h"
#include "services/framework/FrameworkUtils.h"
#include "tests/services/ServicesFixture.h"

using namespace game;

namespace {
struct Sample {
    // The default is not an empty text, so a member absent from the JSON can be seen to have kept
    // it.
    std::string name = "none";
    int count = 0;
    float weight = 0;
    bool operator==(const Sample&) const = default;
};
void to_json(Json& j, const Sample& s) {
    // JsonFloat keeps the short form of a float: 0.1f widened to a double would print as
    // 0.10000000149011612.
    j = Json{{"name", s.name}, {"count", s.count}, {"weight", JsonFloat(s.weight)}};
}
void from_json(const Json& j, Sample& s) {
    ReadMember(j, "name", s.name);
    ReadMember(j, "count", s.count);
    ReadMember(j, "weight", s.weight);
}
}  // namespace

TEST(FrameworkUtils, SerialisesCompactOrIndented) {
    Sample s{"carp", 3, 0.1f};
    EXPECT_EQ(FrameworkUtils::JsonSerialize(s, false), R"({"name":"carp","count":3,"weight":0.1})");
    EXPECT_EQ(FrameworkUtils::JsonSerialize(s, true),
              "{\n  \"name\": \"carp\",\n  \"count\": 3,\n  \"weight\": 0.1\n}");
}

TEST(FrameworkUtils, DeserialiseKeepsDefaultsAndIgnoresOuterByteOrderMarks) {
    auto plain = FrameworkUtils::JsonDeserialize<Sample>(R"({"count":5})");
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, (Sample{"none", 5, 0}));

    // The upper-case "NAME" still fills name, so members are matched without regard to case.
    auto marked = FrameworkUtils::JsonDeserialize<Sample>("\xEF\xBB\xBF{\"NAME\":\"a\xEF\xBB\xBF\"}\xEF\xBB\xBF");
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->name, "a\xEF\xBB\xBF");  // the mark inside the text stays

    // A JSON null is an empty result and not an error, unlike broken text or a member of the wrong
    // type, which throw.
    EXPECT_FALSE(FrameworkUtils::JsonDeserialize<Sample>("null"));
    EXPECT_ANY_THROW(FrameworkUtils::JsonDeserialize<Sample>("{broken"));
    EXPECT_ANY_THROW(FrameworkUtils::JsonDeserialize<Sample>(R"({"count":"many"})"));
}

TEST(FrameworkUtils, Base64FormsRoundTripAndSwallowFailures) {
    Sample s{"鲤鱼", 7, 2.5f};
    std::string b = FrameworkUtils::JsonSerializeWithBase64(s);
    EXPECT_EQ(DecodeBase64(b), FrameworkUtils::JsonSerialize(s, false));
    auto back = FrameworkUtils::JsonDeserializeWithBase64<Sample>(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);

    // The first input fails while decoding; the second decodes well and fails while parsing. Both
    // end as an empty result.
    EXPECT_FALSE(FrameworkUtils::JsonDeserializeWithBase64<Sample>("not base64!"));
    EXPECT_FALSE(FrameworkUtils::JsonDeserializeWithBase64<Sample>(EncodeBase64("{broken")));
}

TEST(Base64, KnownVectorsAndRefusals) {
    const char* cases[][2] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                              {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"{}", "e30="}};
    for (auto& c : cases) {
        EXPECT_EQ(EncodeBase64(c[0]), c[1]);
        EXPECT_EQ(DecodeBase64(c[1]), c[0]);
    }
    // Percent escapes in the decoded text are left as they are.
    EXPECT_EQ(DecodeBase64("JTdCJTdE"), "%7B%7D");
    // Three characters do not make a whole group of four, and '*' is outside the Base64 alphabet.
    EXPECT_THROW(DecodeBase64("abc"), std::invalid_argument);
    EXPECT_THROW(DecodeBase64("ab*d"), std::invalid_argument);
}

TEST_F(ServicesTest, RandomUserIdIsMadeOnceAndKept) {
    std::string id = FrameworkUtils::GetRandomUserId();
    EXPECT_TRUE(std::regex_match(id, std::regex("player[0-9a-f]{32}"))) << id;
    EXPECT_EQ(engine::Prefs::GetString("player-uuid"), id);

    log.clear();
    EXPECT_EQ(FrameworkUtils::GetRandomUserId(), id);
    // Stops the test here if nothing was logged, since back() on an empty log is undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().text, id);

    // A stored id is returned as it stands, without being checked against the generated form.
    engine::Prefs::SetString("player-uuid", "hand-made");
    EXPECT_EQ(FrameworkUtils::GetRandomUserId(), "hand-made");
}
