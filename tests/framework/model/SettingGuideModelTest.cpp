/*
 * Checks how the settings and tutorial models load their records and what a reset of the whole
 * model does to each. Settings fall back to the device language, which the tests steer through
 * LC_ALL, and they survive the reset; tutorial progress does not. Unlike the player model, the
 * settings accept a second Init, which one test uses to load two records in a row.
 */
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "framework/config/ConfigData.h"
#include "framework/model/GuideModel.h"
#include "framework/model/SettingModel.h"
#include "tests/engine/util/ScopedEnv.h"
#include "tests/framework/model/ModelTestSupport.h"

namespace game {
namespace {

using testing::ModelTest;

class SettingGuideModelTest : public ModelTest {
protected:
    SettingModel& settings() { return model().settingModel; }
    GuideModel& guide() { return model().guideModel; }
};

TEST_F(SettingGuideModelTest, WithoutARecordTheDeviceLanguageAndTheRunningVersionAreTaken) {
    {
        // The override lives just for this block, so the surrounding environment is back before
        // the checks and later tests run.
        testutil::ScopedEnv env("LC_ALL", "pt_BR.UTF-8");
        settings().Init(nullptr);
    }
    EXPECT_EQ(settings().languageType, LanguageType::BrazilianPortuguese);
    EXPECT_EQ(settings().version, engine::Platform::Version());
    EXPECT_EQ(settings().overallVolume, 1.0f);
    EXPECT_TRUE(LogHas("设置数据为空"));
}

// The first record names its language, so the device is not asked. The second leaves it unset and
// takes German from LC_ALL. Its missing otherSetting must not replace the existing object, so the
// 30 fps from the first record remain.
TEST_F(SettingGuideModelTest, ARecordIsCopiedAndAnUnsetLanguageBecomesTheDeviceLanguage) {
    SettingData record;
    record.languageType = LanguageType::English;
    record.overallVolume = 0.25f;
    record.emmVolume = 0.5f;
    record.version = "0.5.3";
    record.otherSetting = std::make_shared<OtherSetting>();
    record.otherSetting->fps = 30;
    settings().Init(&record);
    EXPECT_EQ(settings().languageType, LanguageType::English);
    EXPECT_EQ(settings().overallVolume, 0.25f);
    EXPECT_EQ(settings().emmVolume, 0.5f);
    EXPECT_EQ(settings().otherSetting->fps, 30);
    // The prefix is the first two parts of the version, so 0.5.3 gives 0.5.
    EXPECT_EQ(settings().VersionPrefix(), "0.5");
    EXPECT_TRUE(LogHas("加载设置数据"));

    SettingData unset;
    {
        testutil::ScopedEnv env("LC_ALL", "de_DE.UTF-8");
        settings().Init(&unset);
    }
    EXPECT_EQ(settings().languageType, LanguageType::German);
    EXPECT_EQ(settings().otherSetting->fps, 30);  // no other settings in the record: kept
    EXPECT_EQ(settings().VersionPrefix(), "");
}

// The tables read the language from the settings model, so assigning the field is enough and no
// notification is needed.
TEST_F(SettingGuideModelTest, TheLanguageTablesSpeakTheSettingsLanguage) {
    settings().languageType = LanguageType::Japanese;
    EXPECT_EQ(ConfigDataBase::CurrentLanguage(), LanguageType::Japanese);
}

// The reset goes through the whole model, not the settings alone, to show that starting a new game
// leaves language and volume as the user set them.
TEST_F(SettingGuideModelTest, GameResetKeepsTheSettings) {
    settings().languageType = LanguageType::Korean;
    settings().bgmVolume = 0.1f;
    model().ReSet();
    EXPECT_EQ(settings().languageType, LanguageType::Korean);
    EXPECT_EQ(settings().bgmVolume, 0.1f);
}

// Loading null after a real record keeps the completed guides, so a missing record does not erase
// progress. The model's reset does clear them and marks the game as opened for the first time
// again.
TEST_F(SettingGuideModelTest, TutorialRecordAndReset) {
    EXPECT_TRUE(guide().isFirstOpeningGame);
    GuideData record;
    record.isFirstOpeningGame = false;
    record.completedGuides = std::vector<int>{9801, 9803};
    guide().Init(&record);
    EXPECT_FALSE(guide().isFirstOpeningGame);
    EXPECT_TRUE(guide().IsCompletedGuid(9803));
    EXPECT_FALSE(guide().IsCompletedGuid(9802));
    guide().Init(nullptr);
    EXPECT_TRUE(guide().IsCompletedGuid(9801));
    model().ReSet();
    EXPECT_TRUE(guide().isFirstOpeningGame);
    EXPECT_FALSE(guide().IsCompletedGuid(9801));
}

}  // namespace
}  // namespace game
