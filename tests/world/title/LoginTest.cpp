/*
 * Takes the title through its whole life on simulated time: the start loads, the gate that reveals
 * the buttons, Start with its offline-income choices, and the change to the main scene. A test
 * first prepares save records, assets, network time or launch options, because LoadTitle writes
 * the saves and the title reads its surroundings as it starts. It then runs frames until a
 * condition holds and checks the title, the open pages, the log and the gold. By default there is
 * no network and no save, so tests that need trusted time or a returning player set them up
 * themselves.
 */
#include "world/title/Login.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/config/Consts.h"
#include "framework/core/UniqueIDGenerator.h"
#include "screens/settings/FontManager.h"
#include "services/game/GameAdManager.h"
#include "tests/world/time/FakeNtpServer.h"
#include "tests/world/title/TitleTestKit.h"

namespace game {
namespace {

using testing::FakeStartPage;
using testing::TitleTest;

class LoginTest : public TitleTest {
protected:
    // Holds the addresses under which the fixture registers its fake pages, so the tests look
    // pages up by the same keys.
    PrefabPaths paths;
};

// ---- start sequence and gate ----

TEST_F(LoginTest, OfflineTitleShowsItsButtonsOnceEverythingIsLoaded) {
    LoadTitle();
    Login& login = TitleController();
    EXPECT_FALSE(login.btnGroup->activeSelf());
    ASSERT_TRUE(TitleReady());
    // The fixture leaves no time servers, so the sync fails at once and the title does not use up
    // its full wait for it.
    EXPECT_LE(engine::Time::realtimeSinceStartup(), 1.0);  // a failed sync does not hold the title
    EXPECT_TRUE(login.isSyncNetworkTimeFinish && login.isLoadConfigFinish && login.isLoadSaveDataFinish &&
                login.isLoadImageFinish);
    EXPECT_TRUE(login.btnGroup->activeSelf());
    EXPECT_TRUE(login.btnQuestionnaire->gameObject()->activeSelf());
    EXPECT_TRUE(login.logo->gameObject()->activeSelf());
    EXPECT_FALSE(login.cadpa->activeSelf());  // not the CN build

    EXPECT_TRUE(Logged("Game Version: " + engine::Platform::Version(), engine::LogKind::Message));
    EXPECT_TRUE(Logged("[Login] 网络时间同步失败，请检查网络连接！", engine::LogKind::Error));
    // The three lines report the configuration tables, the save data and the pictures as loaded.
    for (const char* line : {"配置表加载完毕", "数据加载完毕", "图片加载完毕"})
        EXPECT_TRUE(Logged(line, engine::LogKind::Message)) << line;
    ASSERT_NE(UniqueIDGenerator::Instance(), nullptr);
    EXPECT_GT(UniqueIDGenerator::nextId, 1);  // the starter tank decorations got their ids from it
    // The labels show their language texts, in the language's font from the first frame shown.
    auto* label = login.btnStart->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(label->GetText(), *Main::config()->Fg_language()->GetLanguageText(std::string("L_990901")));
    ASSERT_NE(FontManager::Instance(), nullptr);
    EXPECT_TRUE(FontManager::Instance()->IsRegistered(label));
}

TEST_F(LoginTest, TheTimeSyncIsAwaitedAtMostTenAndAHalfSeconds) {
    // A sync that never ends.
    NetworkTimeManager::Instance()->SetStatus(NetworkTimeManager::e_SyncStatus::Syncing);
    LoadTitle();
    // The bounds enclose the 10.5 s limit: not ready after 10.3 s, ready by 10.6 s. No load
    // explains the delay, since the same assets are ready within a second when the sync fails at
    // once.
    EXPECT_FALSE(RunUntil([this] { return TitleController().IsReady(); }, 10.3));
    ASSERT_TRUE(TitleReady(0.5));
    EXPECT_LE(engine::Time::realtimeSinceStartup(), 10.6);
    EXPECT_FALSE(Logged("网络时间同步失败", engine::LogKind::Error));  // ran out, did not fail
}

TEST_F(LoginTest, SavedSettingsAreAppliedBeforeTheLoads) {
    // LoadTitle writes this record to disk on its first call, so it has to be filled in before
    // that.
    settingData = std::make_shared<SettingData>();
    settingData->languageType = LanguageType::Japanese;
    settingData->overallVolume = 0.5f;
    settingData->otherSetting = std::make_shared<OtherSetting>();
    settingData->otherSetting->fps = 30;
    LoadTitle();
    // One frame is enough: the settings must be in force without waiting for the title to become
    // ready.
    engine::Engine::RunFrames(1);
    EXPECT_EQ(model().settingModel.languageType, LanguageType::Japanese);
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    EXPECT_EQ(TitleController().logo->sprite, TitleController().jp);
}

TEST_F(LoginTest, ABrokenConfigurationShowsAnErrorInsteadOfWaiting) {
    // Replaces the complete asset folder from SetUp with one whose configs folder is empty; the
    // pictures stay, so only the tables can fail.
    MakeAssets(false, true);
    LoadTitle();
    // 12 s outlasts even the longest wait for the time sync, so it is the failed load that keeps
    // the title closed.
    EXPECT_FALSE(TitleReady(12.0));
    Login& login = TitleController();
    EXPECT_FALSE(login.isLoadConfigFinish);
    EXPECT_NE(login.LoadError().find("configuration"), std::string::npos);
    ASSERT_TRUE(login.errorText->gameObject()->activeSelf());
    EXPECT_NE(login.errorText->GetText().find("could not load"), std::string::npos);
    EXPECT_TRUE(Logged("[Login] The game could not load its configuration tables", engine::LogKind::Error));
    EXPECT_FALSE(login.btnGroup->activeSelf());
}

TEST_F(LoginTest, MissingPicturesShowAnErrorInsteadOfWaiting) {
    MakeAssets(true, false);
    LoadTitle();
    EXPECT_FALSE(TitleReady(3.0));
    EXPECT_NE(TitleController().LoadError().find("pictures"), std::string::npos);
    EXPECT_TRUE(TitleController().errorText->gameObject()->activeSelf());
}

TEST_F(LoginTest, BackAtTheTitleTheConfigurationIsNotLoadedAgain) {
    LoadTitle();
    ASSERT_TRUE(TitleReady());
    // The tables are gone from the asset folder: a second load would fail.
    std::filesystem::remove_all(assets + "/configs");
    engine::Catalogue::SetRoot(assets);
    // Going through the main scene makes the next LoadTitle a new visit, while the tables loaded
    // by the first one stay in memory.
    engine::SceneManager::LoadScene("Main");
    engine::Engine::RunFrames(2);
    LoadTitle();
    ASSERT_TRUE(TitleReady(2.0));
    EXPECT_TRUE(TitleController().LoadError().empty());
}

// ---- logo and language ----

TEST_F(LoginTest, LogoAndEncyclopediaFollowTheLanguage) {
    LoadTitle();
    ASSERT_TRUE(TitleReady());
    Login& login = TitleController();
    struct Case {
        LanguageType language;
        // A pointer to member, so each row names the sprite field it expects. German expects the
        // English logo.
        engine::SpriteHandle Login::*logo;
        bool pedia;
    };
    const Case cases[] = {
        {LanguageType::Chinese, &Login::sc, true},        {LanguageType::TraditionalChinese, &Login::tc, true},
        {LanguageType::Japanese, &Login::jp, false},      {LanguageType::Korean, &Login::ko, false},
        {LanguageType::English, &Login::en, false},       {LanguageType::German, &Login::en, false},
    };
    for (const Case& c : cases) {
        // The event carries no language, so the model has to be changed before it is sent.
        model().settingModel.languageType = c.language;
        Main::evtMgr()->Send(EventType::OnLanguageChange);
        // Without this check, a logo that never loaded would pass, as null equals null.
        ASSERT_NE(login.*(c.logo), nullptr);
        EXPECT_EQ(login.logo->sprite, login.*(c.logo)) << static_cast<int>(c.language);
        EXPECT_EQ(login.btnPedia->gameObject()->activeSelf(), c.pedia) << static_cast<int>(c.language);
    }
}

// ---- purchases ----

TEST_F(LoginTest, ARestoredAdRemovalTurnsAdsOff) {
    // Each visit of the title asks the store once; only the store's id of the product counts.
    PhoneStoreOwning({"diamond_iap_10", "remove_ads"});
    // Searches the whole log collected so far, which is why the log is cleared before the second
    // visit: the first visit's line would end that wait at once.
    const auto restored = [this] { return Logged("OnRestoreCallback:", engine::LogKind::Message); };
    LoadTitle();
    ASSERT_TRUE(TitleReady());
    ASSERT_TRUE(RunUntil(restored, 2.0));
    EXPECT_EQ(NativeLayer::CallsTo("RestorePurchase").size(), 1u);
    // The store owns "remove_ads", but the id that counts is "remove_ads_1".
    EXPECT_FALSE(GameAdManager::Instance()->IsAdRemoved());

    NativePaymentPlugin::SetOwned("remove_ads_1", true);
    log.clear();
    engine::SceneManager::LoadScene("Main");
    engine::Engine::RunFrames(2);
    LoadTitle();
    ASSERT_TRUE(TitleReady(2.0));
    ASSERT_TRUE(RunUntil(restored, 2.0));
    EXPECT_EQ(NativeLayer::CallsTo("RestorePurchase").size(), 2u);
    EXPECT_TRUE(GameAdManager::Instance()->IsAdRemoved());
}

// ---- Start ----

TEST_F(LoginTest, WithoutNetworkTimeStartOffersTheNetworkErrorPage) {
    LoadTitle();
    ASSERT_TRUE(TitleReady());
    TitleController().btnStart->Press();
    ASSERT_TRUE(RunUntil([&] { return OpenPage(paths.PageNetworkError) != nullptr; }, 1.0));
    // No offline income object exists yet: without trusted time, Start goes to the error page
    // before creating one.
    EXPECT_EQ(OfflineIncome::Instance(), nullptr);

    // Cancel leaves the player on the title.
    PageButton(OpenPage(paths.PageNetworkError), "cancel")->Press();
    engine::Engine::RunFrames(2);
    EXPECT_EQ(OpenPage(paths.PageNetworkError), nullptr);
    // Runs the full 5 s on purpose: a false result means the cancelled start did not enter the
    // game late.
    EXPECT_FALSE(RunUntil([this] { return InMainScene(); }, 5.0));

    // Confirm enters the game without offline income: a new game plays the opening first.
    TitleController().btnStart->Press();
    ASSERT_TRUE(RunUntil([&] { return OpenPage(paths.PageNetworkError) != nullptr; }, 1.0));
    PageButton(OpenPage(paths.PageNetworkError), "confirm")->Press();
    Login& login = TitleController();
    // No save was written, so this is a new game: the opening is shown in place of the transition
    // that returning players get.
    EXPECT_TRUE(login.openingAnim->transform()->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(login.anim->activeSelf());
    ASSERT_TRUE(RunUntil([this] { return InMainScene(); }, 5.0));
    EXPECT_EQ(OfflineIncome::Instance(), nullptr);
}

TEST_F(LoginTest, AfterThreeMinutesAwayWithTrustedTimeStartOffersTheOfflineReward) {
    testutil::FakeNtpServer ntp({testutil::NtpReply{}});
    // Starts from the current settings and lifts the offline switch set by the fixture. The HTTP
    // list stays empty, so only the fake server can supply the time.
    NetworkTimeManager::Settings s = NetworkTimeManager::Instance()->GetSettings();
    s.offline = false;
    s.ntpServers = {ntp.Entry()};
    s.ntpReceiveTimeout = 2.0;
    NetworkTimeManager::Instance()->SetSettings(s);

    ReturningPlayer(kNtpMs, 3 * 60'000, true);

    LoadTitle();
    // The server answers in real time while the clock is simulated. Waiting for workers keeps the
    // frames from racing through the sync's time limit before the reply arrives.
    ASSERT_TRUE(RunUntil([this] { return FindLogin() && TitleController().IsReady(); }, 11.0, true));
    ASSERT_EQ(NetworkTimeManager::Instance()->Status(), NetworkTimeManager::e_SyncStatus::Success);
    // The row stays null if no fish in the table fits, and its price is read next.
    ASSERT_NE(tankFishRow, nullptr);
    const int price = tankFishRow->price;
    const int gold = model().backPackModel.goldCoin();
    TitleController().btnStart->Press();
    ASSERT_TRUE(RunUntil([&] { return OpenPage(paths.PageConfirmAdOfflineReward) != nullptr; }, 1.0));
    auto* page = OpenPage(paths.PageConfirmAdOfflineReward)->GetComponent<FakeStartPage>();
    EXPECT_EQ(page->ownAddress, paths.PageConfirmAdOfflineReward);
    ASSERT_NE(OfflineIncome::Instance(), nullptr);
    // At least, not exactly, three minutes: simulated time also passes between loading and
    // pressing Start.
    EXPECT_GE(OfflineIncome::Instance()->m_underlineTime, 3 * 60'000);

    PageButton(page->gameObject(), "confirm")->Press();  // a watched ad doubles it
    const float hours = static_cast<float>(OfflineIncome::Instance()->m_underlineTime) / 1000.0f / 60.0f / 60.0f;
    // The income is rounded up first and doubled afterwards. Three minutes are 0.05 h, so a price
    // of 110 gives 5.5, rounded up to 6 and doubled to 12, not 11.
    EXPECT_EQ(model().backPackModel.goldCoin() - gold, 2 * static_cast<int>(std::ceil(hours * static_cast<float>(price))));
    EXPECT_EQ(OfflineIncome::Instance()->multiplierThisTIme, 2);
    EXPECT_TRUE(TitleController().anim->activeSelf());  // a returning player sees the transition
    ASSERT_TRUE(RunUntil([this] { return InMainScene(); }, 3.0));
}

TEST_F(LoginTest, AShortAbsenceIsClaimedSilently) {
    // Makes the time trusted by hand, without a server: the result is applied in ticks, then the
    // status is set to Success.
    NetworkTimeManager::Instance()->ApplySyncResult(NetworkTimeManager::e_TimeSource::NTP,
                                                    engine::DateTime::FromUnixMs(kNtpMs).Ticks());
    NetworkTimeManager::Instance()->SetStatus(NetworkTimeManager::e_SyncStatus::Success);
    ReturningPlayer(kNtpMs, 60'000);
    LoadTitle();
    ASSERT_TRUE(TitleReady());
    TitleController().btnStart->Press();
    // Checked before any frame runs: the claim happens within the press itself.
    EXPECT_TRUE(OfflineIncome::Instance()->HasClaimed(OfflineIncome::e_OfflineIncomeType::Tank));
    EXPECT_TRUE(TitleController().anim->activeSelf());
    // Two frames give a page that was wrongly requested the chance to open before the list is
    // checked.
    engine::Engine::RunFrames(2);
    EXPECT_TRUE(Main::popMgr()->popDic.empty());
}

TEST_F(LoginTest, TheCnBuildClaimsWithoutTrustedTime) {
    // Has to be written before the title loads, as it decides both the cadpa display and the way
    // Start treats untrusted time.
    WriteGameConf(true);
    ReturningPlayer(kNtpMs, 3 * 60'000);
    LoadTitle();
    ASSERT_TRUE(TitleReady());
    EXPECT_TRUE(TitleController().cadpa->activeSelf());
    TitleController().btnStart->Press();
    ASSERT_NE(OfflineIncome::Instance(), nullptr);
    // The time is still unsynchronized here, yet the income is claimed and no error page follows.
    EXPECT_TRUE(OfflineIncome::Instance()->HasClaimed(OfflineIncome::e_OfflineIncomeType::Tank));
    engine::Engine::RunFrames(2);
    EXPECT_EQ(OpenPage(paths.PageNetworkError), nullptr);
    ASSERT_TRUE(RunUntil([this] { return InMainScene(); }, 3.0));
}

TEST_F(LoginTest, AFailedMainSceneLoadLeavesTheTitleUsable) {
    // With no scene registered under this name, the change after the transition fails. The CN
    // setting lets Start reach that point without a page in between.
    engine::SceneManager::Unregister("Main");
    WriteGameConf(true);
    ReturningPlayer(kNtpMs, 3 * 60'000);
    LoadTitle();
    ASSERT_TRUE(TitleReady());
    Login& login = TitleController();
    login.btnStart->Press();
    ASSERT_TRUE(login.anim->activeSelf());
    // The reference stays valid across these frames because the failed load leaves the title scene
    // in place.
    ASSERT_TRUE(RunUntil([&login] { return !login.anim->activeSelf(); }, 3.0)) << "the transition hides again";
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Login");
    EXPECT_TRUE(login.btnGroup->activeSelf());
    login.btnStart->Press();
    EXPECT_TRUE(login.anim->activeSelf()) << "Start works again";
}

// ---- --start ----

TEST_F(LoginTest, AutomaticStartConfirmsTheNetworkErrorPage) {
    // Set before the title loads; nothing in the test presses Start. TearDown puts the former
    // launch options back.
    engine::Launch::Get().start = true;
    ReturningPlayer(kNtpMs, 3 * 60'000);
    LoadTitle();
    ASSERT_TRUE(RunUntil([this] { return InMainScene(); }, 5.0));
    // The journal is static, so it can still be read after the page and the title are gone. The
    // exact match also shows that no second page was answered.
    EXPECT_EQ(FakeStartPage::journal, std::vector<std::string>{paths.PageNetworkError + " confirm"});
}

TEST_F(LoginTest, AutomaticStartCancelsTheOfflineReward) {
    engine::Launch::Get().start = true;
    NetworkTimeManager::Instance()->ApplySyncResult(NetworkTimeManager::e_TimeSource::NTP,
                                                    engine::DateTime::FromUnixMs(kNtpMs).Ticks());
    NetworkTimeManager::Instance()->SetStatus(NetworkTimeManager::e_SyncStatus::Success);
    // An hour away with a fish in the tank is enough for the offer page, as the journal confirms
    // below.
    ReturningPlayer(kNtpMs, 60 * 60'000, true);
    LoadTitle();
    ASSERT_TRUE(RunUntil([this] { return InMainScene(); }, 5.0));
    EXPECT_EQ(FakeStartPage::journal, std::vector<std::string>{paths.PageConfirmAdOfflineReward + " cancel"});
    // Cancelling declines only the doubling: the income is still claimed, once.
    EXPECT_EQ(OfflineIncome::Instance()->multiplierThisTIme, 1);
}

TEST_F(LoginTest, AutomaticStartEntersDirectlyWhenThePagesCannotBeLoaded) {
    engine::Launch::Get().start = true;
    // Drops the page builders registered by the fixture, so neither Start page can be created and
    // automatic start has nothing to answer.
    engine::Templates::Clear();
    ReturningPlayer(kNtpMs, 3 * 60'000);
    LoadTitle();
    ASSERT_TRUE(RunUntil([this] { return InMainScene(); }, 5.0));
    EXPECT_TRUE(FakeStartPage::journal.empty());
}

TEST_F(LoginTest, WithoutTheOfferPageTheIncomeIsClaimedOnceAndSaved) {
    engine::Templates::Clear();
    NetworkTimeManager::Instance()->ApplySyncResult(NetworkTimeManager::e_TimeSource::NTP,
                                                    engine::DateTime::FromUnixMs(kNtpMs).Ticks());
    NetworkTimeManager::Instance()->SetStatus(NetworkTimeManager::e_SyncStatus::Success);
    ReturningPlayer(kNtpMs, 60 * 60'000, true);
    LoadTitle();
    ASSERT_TRUE(TitleReady());
    const int gold = model().backPackModel.goldCoin();
    TitleController().btnStart->Press();
    ASSERT_NE(tankFishRow, nullptr);
    // One hour times the price is the price itself, already a whole number. Time passed since
    // loading can only add to it, hence at least.
    EXPECT_GE(model().backPackModel.goldCoin() - gold, tankFishRow->price);  // an hour: the full price
    EXPECT_EQ(OfflineIncome::Instance()->multiplierThisTIme, 1);
    EXPECT_TRUE(std::filesystem::exists(engine::Platform::PersistentDataPath() +
                                        Consts::Instance()->BACKPACKDATA_FILE_NAME));
    EXPECT_TRUE(TitleController().anim->activeSelf());
}

// ---- the other buttons ----

TEST_F(LoginTest, PanelsOpenAndExitQuits) {
    LoadTitle();
    ASSERT_TRUE(TitleReady());
    Login& login = TitleController();
    login.btnSetting->Press();
    EXPECT_TRUE(login.pageSetting->activeSelf());
    login.btnCredits->Press();
    EXPECT_TRUE(login.pageCredits->activeSelf());
    login.btnExit->Press();
    engine::Engine::RunFrames(1);
    EXPECT_TRUE(engine::Engine::quitting());
}

// The conversion is static and needs no title. An unknown code and an empty one both fall back to
// English.
TEST_F(LoginTest, ConvertSteamLanguageMapsTheStoreCodes) {
    const std::vector<std::pair<std::string, LanguageType>> cases = {
        {"schinese", LanguageType::Chinese},     {"tchinese", LanguageType::TraditionalChinese},
        {"english", LanguageType::English},      {"japanese", LanguageType::Japanese},
        {"koreana", LanguageType::Korean},       {"german", LanguageType::German},
        {"russian", LanguageType::Russian},      {"french", LanguageType::French},
        {"latam", LanguageType::LatinSpanish},   {"brazilian", LanguageType::BrazilianPortuguese},
        {"turkish", LanguageType::Turkish},      {"klingon", LanguageType::English},
        {"", LanguageType::English},
    };
    for (const auto& [code, language] : cases) EXPECT_EQ(Login::ConvertSteamLanguage(code), language) << code;
}

}  // namespace
}  // namespace game
