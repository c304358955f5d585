/*
 * Exercises the shared Utils object, from text formatting and weighted picks to language choice,
 * JSON parsing and config loading. Tests that need frames or the captured log build on EngineTest;
 * the pure ones use plain TEST. Config loading goes in steps: LoadConfigData puts the files under
 * configs into ConfigDataBase::dataDic and calls back on the next frame, and InitConfigDataMan
 * then makes the tables read the new texts. The dictionary and the assets root are shared by the
 * whole process, so their fixture sets them up and puts them back around each test.
 */
#include "framework/core/Utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/util/Random.h"
#include "framework/config/ConfigData.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/config/Fg_bait.h"
#include "framework/core/DateManager.h"
#include "framework/core/Main.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/platform/TempDataDir.h"
#include "tests/engine/util/ScopedEnv.h"

using namespace game;
using engine::Vector2;

namespace {
Utils& utils = *Utils::Instance();

class UtilsTest : public EngineTest {
protected:
    // Adds each comparison as 0 or 1. The text must match exactly, and entries of another kind do
    // not count.
    int Errors(const std::string& text) const {
        int n = 0;
        for (const auto& e : log) n += e.kind == engine::LogKind::Error && e.text == text;
        return n;
    }
};
}  // namespace

TEST_F(UtilsTest, StringFormatFillsPlaceholdersOneArgumentAtATime) {
    EXPECT_EQ(utils.StringFormat("%s/%s", 3, 10), "3/10");
    EXPECT_EQ(utils.StringFormat("%s/%s", 1, 2, 3), "1/2");          // surplus ignored
    EXPECT_EQ(utils.StringFormat("%s!", "a%s", "b"), "ab!");         // an inserted %s is filled next
    EXPECT_EQ(utils.StringFormat("no placeholder"), "no placeholder");
    EXPECT_EQ(utils.StringFormat("%s kg", 1.5f), "1.5 kg");
    // Neither the surplus argument nor the format without a placeholder is an error; only a lack
    // of arguments is.
    EXPECT_EQ(Errors("参数少于需要替换的%s"), 0);

    EXPECT_EQ(utils.StringFormat("%s/%s", 3), "3/%s");
    EXPECT_EQ(utils.StringFormat("%s"), "%s");
    // Two calls, two errors: each short call logs once and returns the text with its unfilled %s
    // still in it.
    EXPECT_EQ(Errors("参数少于需要替换的%s"), 2);
}

// Arguments are plain text: dollar signs and backslashes are never read as
// substitution tokens or escapes.
TEST_F(UtilsTest, StringFormatInsertsArgumentsLiterally) {
    struct Case { const char* arg; const char* out; };
    const Case cases[] = {
        {"$0", "[$0]"}, {"$1", "[$1]"}, {"${name}", "[${name}]"}, {"$$", "[$$]"},
        {"$&", "[$&]"}, {"$_", "[$_]"}, {"\\n", "[\\n]"},       {"%", "[%]"},
    };
    for (const Case& c : cases) EXPECT_EQ(utils.StringFormat("[%s]", c.arg), c.out) << c.arg;
}

TEST_F(UtilsTest, GetDataByWeightPicksByWeightWithOneDraw) {
    // A weight of 0 covers no part of the range, so 5 can never win and 7 must come up in all 50
    // picks.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(utils.GetDataByWeight({{5, 0}, {7, 10}}), 7);

    // A pick with nothing to weigh draws nothing: the shared sequence is untouched.
    engine::Random::InitState(42);
    EXPECT_EQ(utils.GetDataByWeight({}), 0);
    EXPECT_EQ(utils.GetDataByWeight({{5, 0}, {6, 0}}), 0);
    EXPECT_EQ(utils.GetDataByWeight({{5}, {}}), 0);  // short pairs weigh nothing
    // A fresh generator with the same seed stands at its first value, so equal results show that
    // the shared one has not advanced.
    engine::Rng fresh(42);
    EXPECT_EQ(engine::Random::Shared().NextU32(), fresh.NextU32());

    // A pick takes exactly one integer draw in [0, total).
    engine::Random::InitState(7);
    engine::Rng same(7);
    // Repeats in advance the draw that the pick will make. The weights 1 + 2 + 3 give a total of
    // 6: a draw of 0 picks 1, draws 1 and 2 pick 2, and draws 3 to 5 pick 3.
    const int r = same.Range(0, 6);
    const int expected = r < 1 ? 1 : r < 3 ? 2 : 3;
    EXPECT_EQ(utils.GetDataByWeight({{1, 1}, {2, 2}, {3, 3}}), expected);
    // Equal next values show that the pick used up exactly as much of the sequence as one Range
    // call.
    EXPECT_EQ(engine::Random::Shared().NextU32(), same.NextU32());

    std::map<int, int> counts;
    engine::Random::InitState(1);
    for (int i = 0; i < 6000; ++i) ++counts[utils.GetDataByWeight({{1, 1}, {2, 2}, {3, 3}})];
    // 6000 picks over a total weight of 6 give 1000 expected hits per unit of weight. The seed is
    // fixed, so the counts repeat from run to run.
    EXPECT_NEAR(counts[1], 1000, 150);
    EXPECT_NEAR(counts[2], 2000, 200);
    EXPECT_NEAR(counts[3], 3000, 200);
}

TEST(UtilsPlainTest, IsPointInPolygonUsesTheEvenOddRule) {
    const std::vector<Vector2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // A 3 by 3 block with the strip from x 1 to 2 and y 1 to 3 cut out. A ray from (1.5, 2) to the
    // right crosses the edges at x = 2 and x = 3; two is even, so the point is outside.
    const std::vector<Vector2> notch = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    struct Case { const std::vector<Vector2>* polygon; Vector2 point; bool inside; };
    const std::vector<Vector2> empty;
    const Case cases[] = {
        {&square, {0.5f, 0.5f}, true},
        {&square, {-0.5f, 0.5f}, false},  // beyond the left edge
        {&square, {1.5f, 0.5f}, false},
        {&square, {0.5f, 1.5f}, false},
        {&notch, {0.5f, 2.0f}, true},
        {&notch, {1.5f, 2.0f}, false},    // inside the notch
        {&notch, {1.5f, 0.5f}, true},
        {&empty, {0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utils.IsPointInPolygon(c.point, *c.polygon), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST(UtilsPlainTest, GetValueChangeIntervalRemapsLinearly) {
    EXPECT_FLOAT_EQ(utils.GetValueChangeInterval(5, 0, 10, 0, 100), 50);
    EXPECT_FLOAT_EQ(utils.GetValueChangeInterval(0, -1, 1, 0, 1), 0.5f);
    // The result is not clamped: 2 lies past the source range 0 to 1, and the target falls from 10
    // to 0, giving 10 + 2 * (0 - 10) = -10.
    EXPECT_FLOAT_EQ(utils.GetValueChangeInterval(2, 0, 1, 10, 0), -10);  // outside, reversed
}

TEST(UtilsPlainTest, GetLanguageBySystemMapsTheDeviceLanguage) {
    using engine::SystemLanguage;
    struct Case { SystemLanguage system; LanguageType game; };
    const Case cases[] = {
        {SystemLanguage::Chinese, LanguageType::Chinese},
        {SystemLanguage::ChineseSimplified, LanguageType::Chinese},
        {SystemLanguage::ChineseTraditional, LanguageType::TraditionalChinese},
        {SystemLanguage::English, LanguageType::English},
        {SystemLanguage::Japanese, LanguageType::Japanese},
        {SystemLanguage::Korean, LanguageType::Korean},
        {SystemLanguage::German, LanguageType::German},
        {SystemLanguage::Russian, LanguageType::Russian},
        {SystemLanguage::French, LanguageType::French},
        {SystemLanguage::Spanish, LanguageType::LatinSpanish},
        {SystemLanguage::Portuguese, LanguageType::BrazilianPortuguese},
        {SystemLanguage::Turkish, LanguageType::Turkish},
        {SystemLanguage::Unknown, LanguageType::English},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::LanguageOf(c.system), c.game) << static_cast<int>(c.system);

    // LC_ALL overrides LANG and the other locale variables, so the language of the machine running
    // the test does not matter. The variable is read again on each call; it_IT has no row above
    // and ends up as English.
    testutil::ScopedEnv env("LC_ALL", "pt_BR.UTF-8");
    EXPECT_EQ(utils.GetLanguageBySystem(), LanguageType::BrazilianPortuguese);
    env.Set("LC_ALL", "it_IT.UTF-8");
    EXPECT_EQ(utils.GetLanguageBySystem(), LanguageType::English);
}

TEST(UtilsPlainTest, TryGetValueByPropertyReadsARecordMember) {
    Fg_bait bait;
    bait.id = 3001;
    std::optional<ConfigValue> value;
    EXPECT_TRUE(utils.TryGetValueByProperty(&bait, "id", value));
    ASSERT_TRUE(value && std::holds_alternative<int>(*value));
    EXPECT_EQ(std::get<int>(*value), 3001);
    EXPECT_FALSE(utils.TryGetValueByProperty(&bait, "no_such_member", value));
    EXPECT_FALSE(value.has_value());
    // Filled beforehand to show that a failed lookup clears the output instead of leaving the
    // earlier value in it.
    value = 1;
    EXPECT_FALSE(utils.TryGetValueByProperty(static_cast<const Fg_bait*>(nullptr), "id", value));
    EXPECT_FALSE(value.has_value());
}

TEST(UtilsPlainTest, StringToTParsesJsonAndPassesErrorsOn) {
    EXPECT_EQ(utils.stringToT<std::vector<int>>("[1, 2, 3]"), (std::vector<int>{1, 2, 3}));
    const auto map = utils.stringToT<std::map<std::string, double>>(R"({"a": 1.5})");
    EXPECT_DOUBLE_EQ(map.at("a"), 1.5);
    // Malformed text fails in the parser, and valid JSON of the wrong shape fails in the
    // conversion. Callers see two different exception types and must be ready for both.
    EXPECT_THROW(utils.stringToT<std::vector<int>>("[1, "), nlohmann::json::parse_error);
    EXPECT_THROW(utils.stringToT<std::vector<int>>(R"({"a": 1})"), nlohmann::json::type_error);
}

TEST(UtilsPlainTest, TheServiceRootHoldsTheSingleInstances) {
    // Pointer equality: state changed through Main and through Instance() is the same state.
    EXPECT_EQ(Main::utils(), Utils::Instance());
    EXPECT_EQ(Main::dateMgr(), DateManager::Instance());
}

TEST_F(UtilsTest, ExitGameQuits) {
    utils.ExitGame();
    engine::Engine::RunFrames(1);
    EXPECT_TRUE(engine::Engine::quitting());
}

namespace {
// Gives each test its own temporary assets folder and counts the callbacks it receives, along with
// the last data passed to them.
class LoadConfigDataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = dataDir.Path();
        Utils::SetAssetsRoot(root.string());
        // Takes a copy, because the tests overwrite the shared dictionary in place.
        savedTexts = ConfigDataBase::dataDic();
    }
    void TearDown() override {
        // Without this the texts written here would still be in the dictionary for the tests that
        // run afterwards.
        ConfigDataBase::dataDic() = savedTexts;
        Utils::SetAssetsRoot("");
        EngineTest::TearDown();
    }
    // Creates the configs folder on demand, so a test that never writes runs without one.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(root / "configs");
        std::ofstream(root / "configs" / name) << text;
    }
    testutil::TempDataDir dataDir;
    std::filesystem::path root;
    ConfigDataBase::TextMap savedTexts;
    int calls = 0;
    ObjArray received;
    // The lambda captures this, so it must not run once the fixture is gone. A null data pointer
    // still counts as a call but leaves received as it was.
    Utils::Callback Record() {
        return [this](ObjArray* data) {
            ++calls;
            if (data) received = *data;
        };
    }
};
}  // namespace

TEST_F(LoadConfigDataTest, StoresEveryTextUnderItsFileNameThenCallsBack) {
    // A reference to the shared map, so it shows the texts stored later. The old entry is there to
    // prove that a load replaces existing text.
    auto& dic = ConfigDataBase::dataDic();
    dic["Fg_item.json"] = "old";
    Write("Fg_item.json", R"([{"id": 1}])");
    Write("Fg_spot.json", R"([{"id": 2001}])");
    utils.LoadConfigData(Record(), ObjArray{5});
    EXPECT_EQ(calls, 0);  // delivered on the next frame
    engine::Engine::RunFrames(1);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(received[0]), 5);
    EXPECT_EQ(dic["Fg_item.json"], R"([{"id": 1}])");
    EXPECT_EQ(dic["Fg_spot.json"], R"([{"id": 2001}])");
    // More frames must not deliver the same load a second time.
    engine::Engine::RunFrames(3);
    EXPECT_EQ(calls, 1);

    utils.LoadConfigData(nullptr);  // no callback: only the texts
    engine::Engine::RunFrames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(LoadConfigDataTest, NothingToLoadNeverCallsBack) {
    utils.LoadConfigData(Record());  // no configs folder at all
    engine::Engine::RunFrames(2);
    std::filesystem::create_directories(root / "configs");
    utils.LoadConfigData(Record());  // an empty one
    engine::Engine::RunFrames(2);
    // A caller cannot wait for the callback to learn that there was nothing to load.
    EXPECT_EQ(calls, 0);
}

TEST_F(LoadConfigDataTest, InitConfigDataManRebuildsTablesFromTheNewTexts) {
    if (!Main::config()) GTEST_SKIP() << "the service root does not hold the tables yet";
    Write("Fg_bait.json", R"([{"id": 3001}])");
    utils.LoadConfigData(Record());
    engine::Engine::RunFrames(1);
    utils.InitConfigDataMan();
    EXPECT_NE(Main::config()->Fg_bait()->GetValue(3001), nullptr);
    Write("Fg_bait.json", R"([{"id": 3002}])");
    utils.LoadConfigData(Record());
    engine::Engine::RunFrames(1);
    EXPECT_NE(Main::config()->Fg_bait()->GetValue(3001), nullptr);  // the cached table stays
    // New texts reach the tables only with this call. Row 3001 then disappears, because the new
    // text holds nothing but 3002.
    utils.InitConfigDataMan();
    EXPECT_EQ(Main::config()->Fg_bait()->GetValue(3001), nullptr);
    EXPECT_NE(Main::config()->Fg_bait()->GetValue(3002), nullptr);
}
