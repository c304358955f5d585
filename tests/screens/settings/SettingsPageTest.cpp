// The settings popup in the booted game, opened from the HUD's settings button and
// with Escape and driven by pointer clicks; its confirmations; and the title's
// settings panel with the same controls.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioMixer.h"
#include "engine/input/Clipboard.h"
#include "engine/text/Font.h"
#include "engine/ui/UI.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/config/Consts.h"
#include "framework/model/SaveRecords.h"
#include "framework/save/DataSaveLoadFile.h"
#include "framework/save/RecoveryBackupFileView.h"
#include "framework/ui/AudioManager.h"
#include "screens/dialogs/PageAdError.h"
#include "screens/dialogs/SettingConfirm.h"
#include "screens/settings/FontManager.h"
#include "screens/settings/PageSetting.h"
#include "screens/settings/Setting.h"
#include "screens/widgets/ScreenTexts.h"
#include "services/framework/FrameworkUtils.h"
#include "services/framework/NativeLayer.h"
#include "services/framework/TXCoreUtils.h"
#include "services/game/GameAdManager.h"
#include "services/game/GameIAPManager.h"
#include "services/game/IAPProductstTable.h"
#include "services/payments/NativePaymentPlugin.h"
#include "services/payments/TesselPaymentMgr.h"
#include "services/prefs/XPlayerPrefs.h"
#include "tests/screens/MainSceneFixture.h"
#include "tests/screens/RecordingOpener.h"
#include "tests/screens/desktop/RecordingWindow.h"
#include "tests/services/payments/PurchaseFlags.h"
#include "world/camp/HUD.h"
#include "world/time/NetworkTimeManager.h"
#include "world/title/FeedbackMail.h"
#include "world/title/LoginSettingConfirm.h"

namespace {

using engine::Transform;
using game::EventType;
// Boots the game for a test, works the settings controls by pointer and key, and compares the
// outcome in the model, the sent events, the save files, the mixer and the platform services.
// SettingsPage is the common base: it records events in `sent` and holds the helpers, while the
// fixtures derived from it alter the save, turn purchases on or go on to the title. A popup is not
// taken to be open at once, so tests step the game until it is there. The key below marks the
// fixture's own listeners, which lets TearDown remove them by it.
constexpr game::EventManager::Key kListenKey = 0x5E771;

// EditSave is set in the constructor because SetUp boots the game with it. A derived fixture that
// assigns EditSave replaces this edit altogether and must choose the bait again itself.
class SettingsPage : public MainSceneTest {
protected:
    // The cat fishes with the free bait, whose name the HUD shows.
    SettingsPage() {
        EditSave = [](game::Model& m) { m.playerModel.baitId = game::Consts::FREE_BAIT; };
    }
    void SetUp() override {
        // The base boots the game, so the HUD and the event manager can be used from here on and
        // not before.
        MainSceneTest::SetUp();
        hud = engine::GameObject::FindObjectOfType<game::HUD>();
        ASSERT_NE(hud, nullptr);
        for (EventType t : kWatched)
            game::Main::evtMgr()->On(t, [this, t](game::ObjArray*) { sent.push_back(t); }, kListenKey);
    }
    // The listeners capture this fixture, so they must go before it does. The event manager is
    // checked first because it may be missing if the boot failed. The frame rate is global engine
    // state that tests here change, so it is put back to 60 for the next test.
    void TearDown() override {
        if (game::Main::evtMgr())
            for (EventType t : kWatched) game::Main::evtMgr()->Off(t, kListenKey);
        engine::Time::SetTargetFrameRate(60);
        MainSceneTest::TearDown();
    }
    // `sent` records just these three events, so an empty `sent` says nothing about others the
    // game may have dispatched.
    static constexpr EventType kWatched[] = {EventType::OnLanguageChange, EventType::OnSecondaryConfirmReSetGame,
                                             EventType::OnSecondaryConfirmWindowed};
    int Sent(EventType t) const { return static_cast<int>(std::count(sent.begin(), sent.end(), t)); }

    // Null while the page is not open, which lets the tests use it both to wait for the page and
    // to check that it has closed.
    game::PageSetting* Page() {
        engine::GameObject* page = OpenPage(paths().PageSetting);
        return page ? page->GetComponent<game::PageSetting>() : nullptr;
    }
    // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. After a
    // failed wait it still returns, possibly null, so callers assert the result before using it.
    game::PageSetting* OpenFromHud() {
        Click(*hud->btnSetting);
        EXPECT_TRUE(RunUntil([this] { return Page() != nullptr; }, 5.0)) << LogTail();
        RunSeconds(0.2);
        return Page();
    }
    // Opens the drop-down and clicks its option.
    void Choose(engine::Dropdown& dropdown, int option) {
        Click(dropdown);
        // An ASSERT here leaves the helper and not the calling test, which goes on to its own
        // checks. The list must be open before its items are collected.
        ASSERT_TRUE(dropdown.IsExpanded());
        std::vector<engine::GameObject*> items = dropdown.ShownItems();
        ASSERT_LT(option, static_cast<int>(items.size()));
        Click(*items[option]->transform());
        EXPECT_FALSE(dropdown.IsExpanded());
    }
    // The screen point at `fraction` of a rectangle's width, halfway up.
    static engine::Vector2 Along(const engine::Component& c, float fraction) {
        const testutil::PixelRect r = testutil::PictureRect(c);
        // Picture rectangles count y from the top and pointer input counts it from the bottom,
        // hence the 720 minus. A rectangle from (100, 200) to (300, 220) with fraction 0.25 gives
        // x = 100 + 200 * 0.25 = 150 and y = 720 - 210 = 510.
        return {r.x0 + (r.x1 - r.x0) * fraction, 720.f - (r.y0 + r.y1) / 2.f};
    }
    // What the save files now hold.
    static std::unique_ptr<game::BackPackData> SavedBackPack() {
        // Starts null, so tests assert the result before reading it. The file is loaded anew on
        // each call and shows what was saved up to that moment.
        std::unique_ptr<game::BackPackData> data;
        game::DataSaveLoadFile::Instance()->TryLoad(game::Consts::Instance()->BACKPACKDATA_FILE_NAME, data);
        return data;
    }
    static std::unique_ptr<game::SettingData> SavedSettings() {
        std::unique_ptr<game::SettingData> data;
        // Settings go through a load call of their own, apart from the one for the backpack.
        game::DataSaveLoadFile::Instance()->TryLoadSetting(game::Consts::Instance()->SETTINGDATA_FILE_NAME, data);
        return data;
    }
    static int CodePoints(const std::string& utf8) {
        // UTF-8 continuation bytes have the top bits 10 and are skipped, so one byte per character
        // is counted. "決定" takes six bytes, two of them lead bytes, and gives 2.
        return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    }
    void PressKey(engine::KeyCode key) {
        // A frame runs between press and release so that the game sees the key down. The release
        // makes a later press of the same key count as a new one.
        engine::Input::Inject(engine::InputEvent::KeyDown(key));
        engine::Engine::Step();
        engine::Input::Inject(engine::InputEvent::KeyUp(key));
        engine::Engine::Step();
    }
    static float MixerDb(const std::string& group) {
        // Starts far outside the -20 to 0 dB the sliders can give, so a group whose level is not
        // filled in fails the comparison.
        float db = 123;
        game::AudioManager::Instance()->audioMixer->GetFloat(group, db);
        return db;
    }

    // Belongs to the game scene. Once a test has left for the title it must not be used any more.
    game::HUD* hud = nullptr;
    // Kept in order of arrival with repeats, so tests can check both which event came and how
    // often.
    std::vector<EventType> sent;
};

TEST_F(SettingsPage, TheHudButtonAndEscapeOpenItAndItsCloseButtonClosesIt) {
    game::PageSetting* page = OpenFromHud();
    ASSERT_NE(page, nullptr);
    Screenshot("settings_page_en");
    // Every control lies inside the window.
    for (engine::Component* c : std::initializer_list<engine::Component*>{
             page->languageDropDown.get(), page->fpsDropdown.get(), page->overallSlider.get(), page->emmSlider.get(),
             page->btnExit.get(), page->btnReSet.get(), page->btnRecover.get(), page->btnRestorePurchase.get(),
             page->closeTipsToggle.get(), page->backgroundMute.get(), page->bugReport.get(), page->Discord.get()}) {
        // The middle point is tested against the 1280 by 720 screen, not the whole rectangle.
        const engine::Vector2 at = ScreenMiddle(*c);
        EXPECT_TRUE(at.x > 0 && at.x < 1280 && at.y > 0 && at.y < 720) << c->gameObject()->name();
    }
    EXPECT_TRUE(page->btnRestorePurchase->gameObject()->activeSelf()) << "shown outside the CN build";
    ASSERT_TRUE(ClickInPage(paths().PageSetting, "BtnClose"));
    RunSeconds(0.2);
    // Checked before the Escape part, which would prove nothing if the page from the HUD button
    // were still open.
    EXPECT_EQ(Page(), nullptr);

    PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(RunUntil([this] { return Page() != nullptr; }, 5.0)) << "Escape opens the page";
    RunSeconds(0.2);
    PressKey(engine::KeyCode::Escape);  // with a page open Escape opens nothing more
    EXPECT_NE(Page(), nullptr);
    // Page() finds the page by its path and would not reveal a second popup, but the length of the
    // list does.
    EXPECT_EQ(game::Main::popMgr()->popList.size(), 1u);
}

TEST_F(SettingsPage, ChoosingAnotherLanguageAnnouncesItOnceAndTheHudFollows) {
    game::PageSetting* page = OpenFromHud();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->languageDropDown->value(), 2) << "English is option 2";
    EXPECT_EQ(Sent(EventType::OnLanguageChange), 0) << "showing the page changes nothing";
    // The expected label L_3001 is the name of the free bait, so the comparisons below hold only
    // with that bait in use.
    ASSERT_EQ(model().playerModel.baitId, game::Consts::FREE_BAIT);
    EXPECT_EQ(hud->baitText->GetText(), game::ScreenTexts::Translate("L_3001"));
    const std::string english = hud->baitText->GetText();
    // The HUD labels filled from the language table, with what they show in English.
    const std::pair<engine::Text*, const char*> keyed[] = {{hud->storeText.get(), "L_991122"},
                                                           {hud->baitText.get(), "L_3001"}};
    // Kept for the check after the switch, where a label must differ from its English text as well
    // as match the new translation.
    std::vector<std::string> inEnglish;
    for (auto [label, key] : keyed) {
        ASSERT_NE(label, nullptr) << key;
        EXPECT_EQ(label->GetText(), game::ScreenTexts::Translate(key)) << key;
        inEnglish.push_back(label->GetText());
    }

    // Options are chosen by index: 3 is Japanese here, 4 is Korean and 5 is German in later tests.
    Choose(*page->languageDropDown, 3);
    EXPECT_EQ(model().settingModel.languageType, game::LanguageType::Japanese);
    EXPECT_EQ(Sent(EventType::OnLanguageChange), 1);
    // Read from the language table after the switch, so it gives the Japanese entry. The
    // inequality below guards against a table that still answers in English, with which the HUD
    // check would pass without any change.
    const std::string japanese = *game::Main::config()->Fg_language()->GetLanguageText(std::string("L_3001"));
    EXPECT_NE(japanese, english);
    EXPECT_EQ(hud->baitText->GetText(), japanese) << "the HUD is translated again";
    for (size_t i = 0; i < std::size(keyed); ++i) {
        EXPECT_EQ(keyed[i].first->GetText(), game::ScreenTexts::Translate(keyed[i].second)) << "every such label follows";
        // Matching Translate alone would also succeed if both sides had stayed English, so the
        // text is compared with the one kept earlier too.
        EXPECT_NE(keyed[i].first->GetText(), inEnglish[i]) << keyed[i].second;
    }
    EXPECT_EQ(hud->baitText->font, engine::Fonts::ForLanguage("ja")) << "in the Japanese face";
    EXPECT_EQ(hud->moneyText->font, engine::Fonts::ForLanguage("ja"));
    // Looked up inside the page because the title is a plain child object and not reached through
    // a field of the page.
    auto* title = FindDeep(page->transform(), "title")->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(title->GetText(), *game::Main::config()->Fg_language()->GetLanguageText(std::string("L_990903")));
    RunSeconds(0.2);
    // Equal counts mean that no character was cut off by the layout. The string is counted in code
    // points because a Japanese character takes several bytes in UTF-8.
    EXPECT_EQ(title->visibleCharacterCount(), CodePoints(title->GetText()));
    Screenshot("settings_page_ja");

    Choose(*page->languageDropDown, 3);  // the same language again
    // Still 1 in total: choosing the language already in use sends no further event.
    EXPECT_EQ(Sent(EventType::OnLanguageChange), 1);
}

TEST_F(SettingsPage, TheFrameRateAndTheFourSlidersGoToTheModelAndTakeEffect) {
    game::PageSetting* page = OpenFromHud();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->fpsDropdown->value(), 0) << "the saved 60";
    // Option 0 stands for 60, option 2 for 40 and option 3 for 30. The choice has to reach both
    // the saved model and the running engine.
    Choose(*page->fpsDropdown, 3);
    EXPECT_EQ(model().settingModel.otherSetting->fps, 30);
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);

    struct Case {
        engine::Slider* slider;
        // A pointer to member, so one loop can read a different volume of the model for each
        // slider.
        float game::SettingModel::*field;
        const char* group;
    };
    // Each row ties a slider to its own field and mixer group, so two sliders wired crosswise
    // would fail. All four start at 1, which makes a value near 0.5 a sure sign of the click.
    const Case cases[] = {{page->overallSlider.get(), &game::SettingModel::overallVolume, "Master"},
                          {page->bgmSlider.get(), &game::SettingModel::bgmVolume, "BGM"},
                          {page->semSlider.get(), &game::SettingModel::semVolume, "SEM"},
                          {page->emmSlider.get(), &game::SettingModel::emmVolume, "EMM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_FLOAT_EQ(c.slider->value(), 1.f);
        // The middle of the slider's rectangle need not fall exactly on the value 0.5, hence the
        // tolerance of 0.08. The slider and the model must then agree with each other without it.
        Click(Along(*c.slider, 0.5f));
        const float v = model().settingModel.*c.field;
        EXPECT_NEAR(v, 0.5f, 0.08f);
        EXPECT_FLOAT_EQ(c.slider->value(), v);
        // The level runs in a straight line over the slider: v = 1 gives 0 dB and v = 0.5 gives 20
        // * 0.5 - 20 = -10 dB. It is worked out from the v actually reached, not from 0.5.
        EXPECT_NEAR(MixerDb(c.group), 20 * v - 20, 1e-3);
    }
}

// Boots from a save with a frame rate that is not among the drop-down's options, to show that
// opening the page does not overwrite it.
class SettingsPageSaved45 : public SettingsPage {
protected:
    SettingsPageSaved45() {
        EditSave = [](game::Model& m) {
            m.playerModel.baitId = game::Consts::FREE_BAIT;
            m.settingModel.otherSetting->fps = 45;
        };
    }
};

TEST_F(SettingsPageSaved45, AFrameRateTheListLacksLeavesTheDropDownAsAuthored) {
    // Checked before the page opens: the saved rate already applies from the boot.
    EXPECT_EQ(engine::Time::targetFrameRate(), 45);
    game::PageSetting* page = OpenFromHud();
    ASSERT_NE(page, nullptr);
    // Index 0 is the entry for 60, yet the model and the engine must stay at 45. Filling the
    // control must not count as a choice by the player.
    EXPECT_EQ(page->fpsDropdown->value(), 0);
    EXPECT_EQ(model().settingModel.otherSetting->fps, 45);
    EXPECT_EQ(engine::Time::targetFrameRate(), 45);
}

TEST_F(SettingsPage, TheTogglesShowTheModelAndWriteIt) {
    // Set before the page opens, since the page takes its toggles from the model when shown. With
    // one toggle off and the other on, mixing up the two would be noticed, and the clicks test
    // both directions.
    model().settingModel.otherSetting->backgroundMute = true;
    game::PageSetting* page = OpenFromHud();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->closeTipsToggle->isOn());
    EXPECT_TRUE(page->backgroundMute->isOn());
    Click(*page->closeTipsToggle);
    Click(*page->backgroundMute);
    EXPECT_TRUE(model().settingModel.otherSetting->closeTips);
    EXPECT_FALSE(model().settingModel.otherSetting->backgroundMute);
}

// The reset: the popup asks, the confirmation's event is answered a frame later with
// a new game saved and the title shown, the settings as the player left them.
TEST_F(SettingsPage, ResetAsksFirstThenStartsANewGameKeepingTheSettings) {
    // Lifts the gold well above that of a new game, so that a lower amount afterwards proves the
    // reset.
    model().backPackModel.AddCoin(123456, false);
    const int gold = model().backPackModel.goldCoin();
    game::PageSetting* page = OpenFromHud();
    ASSERT_NE(page, nullptr);
    // Language and music volume are moved off their starting values, English and 1. Otherwise kept
    // settings could not be told from settings put back to their defaults.
    Choose(*page->languageDropDown, 3);
    Click(Along(*page->bgmSlider, 0.25f));
    const float bgm = model().settingModel.bgmVolume;

    Click(*page->btnReSet);
    const std::string confirmPath = paths().SettingConfirm;
    ASSERT_TRUE(RunUntil([&] { return OpenPage(confirmPath) != nullptr; }, 5.0));
    RunSeconds(0.2);
    auto* confirm = OpenPage(confirmPath)->GetComponent<game::SettingConfirm>();
    EXPECT_EQ(confirm->infoText->GetText(), *game::Main::config()->Fg_language()->GetLanguageText(std::string("L_990402")));
    Screenshot("settings_reset_confirm_ja");
    // Starts true so that the later check also fails if the listener is never called.
    bool openDuringEvent = true;
    game::Main::evtMgr()->On(
        EventType::OnSecondaryConfirmReSetGame,
        [&](game::ObjArray*) {
            // Looks at the open popups from inside the dispatch, the one moment at which the order
            // of closing and sending can be seen.
            openDuringEvent = game::Main::popMgr()->popDic.count(confirmPath) > 0;
            EXPECT_EQ(model().backPackModel.goldCoin(), gold) << "nothing is reset inside the dispatch";
        },
        kListenKey + 1);
    Click(*confirm->btnConfirm);
    // The listener holds references to this test's locals and expects the old gold, so it is
    // removed as soon as the click has been handled. Its key differs from the fixture's by one,
    // which leaves the fixture's own listener for the same event in place.
    game::Main::evtMgr()->Off(EventType::OnSecondaryConfirmReSetGame, kListenKey + 1);
    EXPECT_EQ(Sent(EventType::OnSecondaryConfirmReSetGame), 1);
    EXPECT_FALSE(openDuringEvent) << "the popup has closed before its event";
    // The click returns before the scene has changed, so the test steps the game until the title
    // is there.
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Login"; }, 2.0)) << LogTail();
    EXPECT_LT(model().backPackModel.goldCoin(), gold) << "a new game";
    EXPECT_EQ(model().settingModel.languageType, game::LanguageType::Japanese) << "the settings stay";

    // Saved: the files hold the new game and the settings as they were.
    ASSERT_NE(SavedBackPack(), nullptr);
    // Compared with the model after the reset, so a file that still held the old gold would fail.
    EXPECT_EQ(SavedBackPack()->goldCoin, model().backPackModel.goldCoin());
    ASSERT_NE(SavedSettings(), nullptr);
    EXPECT_EQ(SavedSettings()->languageType, game::LanguageType::Japanese);
    // The volume came from a click and is not a round number, so it is compared with the value
    // read before the reset.
    EXPECT_FLOAT_EQ(SavedSettings()->bgmVolume, bgm);
}

TEST_F(SettingsPage, ExitSavesAndReturnsToTheTitle) {
    // These coins are added in memory, so finding them in the file afterwards shows that leaving
    // the game saved it.
    model().backPackModel.AddCoin(4321, false);
    const int gold = model().backPackModel.goldCoin();
    game::PageSetting* page = OpenFromHud();
    ASSERT_NE(page, nullptr);
    Click(*page->btnExit);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Login"; }, 2.0)) << LogTail();
    // The settings page itself was open at the click, so an empty list shows that it did not
    // outlive the scene change.
    EXPECT_TRUE(game::Main::popMgr()->popList.empty());
    ASSERT_NE(SavedBackPack(), nullptr);
    EXPECT_EQ(SavedBackPack()->goldCoin, gold);
}

TEST_F(SettingsPage, RecoverCopiesTheSaveFolderAndShowsTheNotice) {
    game::PageSetting* page = OpenFromHud();
    ASSERT_NE(page, nullptr);
    // Emptied first so that a path left there earlier cannot satisfy the check.
    engine::Clipboard::SetText("");
    Click(*page->btnRecover);
    // Read straight after the click: the path is copied at once, while the notice may take some
    // frames to open.
    EXPECT_EQ(engine::Clipboard::GetText(), engine::Platform::PersistentDataPath());
    const std::string notice = "Assets/Prefabs/Pages/SettingConfirmSave.prefab";
    ASSERT_TRUE(RunUntil([&] { return OpenPage(notice) != nullptr; }, 5.0));
    Screenshot("settings_save_folder_notice");
    ASSERT_TRUE(ClickInPage(notice, "btnConfirm"));
    EXPECT_EQ(OpenPage(notice), nullptr) << "without an event its confirm only closes";
    EXPECT_NE(Page(), nullptr);
    EXPECT_TRUE(sent.empty());
}

TEST_F(SettingsPage, TheProblemReportMailsTheDeviceFactsInThePlayersLanguage) {
    // Stands in place before the first click, so the links the page opens can be read back with
    // Take.
    testutil::RecordingOpener opener(data.Path());
    game::PageSetting* page = OpenFromHud();
    ASSERT_NE(page, nullptr);
    // The subject is the same Chinese text in whatever language the game runs. It has to be
    // escaped here just as the game does it, because the comparison is made on the finished link.
    const std::string head = "mailto:support@pebblecast.example?subject=" +
                             game::FeedbackMail::EscapeURL("游戏反馈 - 设备信息自动提交") + "&body=";
    Click(*page->bugReport);
    const std::string english = opener.Take();
    // rfind with position 0 matches at the very start only, so this asks whether the link begins
    // with the head.
    ASSERT_EQ(english.rfind(head, 0), 0u) << english;
    const std::string body = english.substr(head.size());
    // The pieces are escaped before the search because the body is escaped in the link. They are
    // taken from the opening words, the device facts and the last part of the form.
    for (const std::string& piece : {std::string("I encountered an issue while using the game."), std::string("Device ID: ") +
                                         engine::Platform::DeviceUniqueIdentifier(), std::string("3. Expected Result:\n")})
        EXPECT_NE(body.find(game::FeedbackMail::EscapeURL(piece)), std::string::npos) << piece;
    EXPECT_EQ(std::count(body.begin(), body.end(), '%') > 0, true);
    EXPECT_TRUE(Logged("成功打开系统邮件客户端，已自动填充设备信息"));

    Choose(*page->languageDropDown, 5);  // German: the subject and no body
    Click(*page->bugReport);
    // An exact match: the link has to end right after "&body=".
    EXPECT_EQ(opener.Take(), head);

    Click(*page->Discord);
    EXPECT_EQ(opener.Take(), game::PageSetting::kDiscordInvite);
}

// The confirmation popups opened as a screen opens them.
TEST_F(SettingsPage, TheWaitPopupLeftAloneSendsItsOneEventAtFifteenSeconds) {
    const std::string wait = game::kSettingConfirmWait;
    // The data handed to the popup is the event it sends when it ends, so the test chooses which
    // of the watched events to look for.
    game::Main::popMgr()->OpenPopup(wait, game::ObjArray{EventType::OnSecondaryConfirmWindowed});
    ASSERT_TRUE(RunUntil([&] { return OpenPage(wait) != nullptr; }, 5.0));
    auto* popup = OpenPage(wait)->GetComponent<game::SettingConfirmWait>();
    const std::string label = game::ScreenTexts::Translate("L_990404");
    // The seconds left are part of the button's label. 15 is what it shows as soon as the popup is
    // found open.
    EXPECT_EQ(popup->confirmText->GetText(), label + "( 15 )");
    const double opened = engine::Time::time();
    // The last second is waited for separately, so that the next line can show that nothing was
    // sent before the countdown ran out.
    ASSERT_TRUE(RunUntil([&] { return popup->confirmText->GetText() == label + "( 1 )"; }, 15.0));
    EXPECT_TRUE(sent.empty());
    ASSERT_TRUE(RunUntil([&] { return !sent.empty(); }, 2.0));
    // Measured in engine time from the moment the popup was found open. The 0.05 s leave room for
    // the frames spent on opening and waiting.
    EXPECT_NEAR(engine::Time::time() - opened, 15.0, 0.05);
    EXPECT_EQ(sent, std::vector<EventType>{EventType::OnSecondaryConfirmWindowed});
    RunSeconds(0.1);
    EXPECT_EQ(OpenPage(wait), nullptr);
    // Time for a countdown that had survived the closing to send again. The count must stay at 1.
    RunSeconds(5);
    EXPECT_EQ(sent.size(), 1u);

    // Cancelled at 7 s: the event at once and never again; declined: none.
    game::Main::popMgr()->OpenPopup(wait, game::ObjArray{EventType::OnSecondaryConfirmWindowed});
    ASSERT_TRUE(RunUntil([&] { return OpenPage(wait) != nullptr; }, 5.0));
    // Seven seconds here and ten after the click make 17, past the popup's 15, so a timer left
    // running after the cancel would show up as a third event.
    RunSeconds(7);
    ASSERT_TRUE(ClickInPage(wait, "btnCancel"));
    EXPECT_EQ(sent.size(), 2u);
    RunSeconds(10);
    EXPECT_EQ(sent.size(), 2u);
    game::Main::popMgr()->OpenPopup(wait, game::ObjArray{EventType::OnSecondaryConfirmWindowed});
    ASSERT_TRUE(ClickInPage(wait, "decline"));
    // Longer than the full 15 seconds, so a declined popup whose timer went on would be caught.
    RunSeconds(16);
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(OpenPage(wait), nullptr);
}

TEST_F(SettingsPage, ConfirmationsOpenedWithBadDataSendNothing) {
    struct Case {
        std::string path, button;
        game::ObjArray data;
    };
    // Three kinds of bad data: a string where the event belongs, no data at all, and a number. The
    // popup must still close on its button in each case and send none of the watched events.
    const Case cases[] = {
        {paths().SettingConfirm, "btnConfirm", {std::string("not an event"), std::string("text")}},
        {game::kSettingConfirmCustom, "btnConfirm", {}},
        {game::kSettingConfirmCustom, "btnConfirm", {42}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        game::Main::popMgr()->OpenPopup(c.path, c.data);
        ASSERT_TRUE(ClickInPage(c.path, c.button));
        RunSeconds(0.1);
        EXPECT_EQ(OpenPage(c.path), nullptr);
    }
    EXPECT_TRUE(sent.empty());
    // Logged when the data is of the wrong type. One such line from any of the cases is enough
    // here.
    EXPECT_TRUE(Logged("不是 EventType"));
}

// The purchase side on, as a build that sells ships it, over the Android plug-in.
class SettingsRestore : public SettingsPage {
protected:
    SettingsRestore() {
        engine::Platform::ForcePlatformForTests("Android");  // the store answers through the Android plug-in
    }
    // Initialised after the base, whose data folder it needs, and before SetUp boots the game, so
    // the flags are there when the game starts.
    testutil::PurchaseFlags purchasesOn{data.Path()};
    void TearDown() override {
        // The game is taken down first and its static state is reset afterwards. The remove-ads
        // preference set by the last case would otherwise be found by a later test.
        SettingsPage::TearDown();
        game::XPlayerPrefs::ResetForTests();
        game::NetworkTimeManager::ResetForTests();
    }
    // The messages shown, one per open message box.
    std::vector<std::string> Messages() {
        // Boxes that exist but are hidden are left out, so closed messages do not count.
        std::vector<std::string> out;
        for (auto* box : engine::GameObject::FindObjectsOfType<game::PageAdError>())
            if (box->gameObject()->activeInHierarchy()) out.push_back(box->content->GetText());
        return out;
    }
};

TEST_F(SettingsRestore, OneMessageAfterTheWholeListAndAdsRemovedForTheRemoveAdsProduct) {
    game::GameIAPManager::Init();
    // The store answers only with a network: reported, with no time server to ask.
    game::NetworkTimeManager::Settings quiet = game::NetworkTimeManager::Instance()->GetSettings();
    // A copy of the settings is changed and handed back whole, so what is not touched here stays
    // as it was. With both server lists empty there is nobody to ask for the time.
    quiet.offline = true;
    quiet.ntpServers.clear();
    quiet.httpUrls.clear();
    game::NetworkTimeManager::Instance()->SetSettings(quiet);
    engine::Platform::SetOffline(false);
    struct Case {
        std::vector<std::string> owned;
        bool message, adsRemoved;
    };
    // Ownership builds up from case to case because nothing is taken away again. The rows
    // therefore go from no product to one and then two, and remove_ads_1 must stay out until the
    // last, since ads are expected to remain before it.
    const Case cases[] = {{{}, false, false}, {{"diamond_iap_10"}, true, false}, {{"diamond_iap_10", "remove_ads_1"}, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned.size());
        for (const std::string& id : c.owned) game::NativePaymentPlugin::SetOwned(id, true);
        // The page from the case before is still open and is used again, since the HUD button is
        // needed only the first time.
        game::PageSetting* page = Page() ? Page() : OpenFromHud();
        ASSERT_NE(page, nullptr);
        // The native calls pile up over the cases, so the click is judged by the increase of one
        // and not by the total.
        const size_t asked = game::NativeLayer::CallsTo("RestorePurchase").size();
        Click(*page->btnRestorePurchase);
        RunSeconds(1.5);
        EXPECT_EQ(game::NativeLayer::CallsTo("RestorePurchase").size(), asked + 1);
        const std::vector<std::string> shown = Messages();
        if (c.message) {
            // Comparing with a list of one also checks the number: two restored products must
            // still give a single message.
            EXPECT_EQ(shown, std::vector<std::string>{game::ScreenTexts::Translate("L_991112")});
            Screenshot("settings_restored");
            // Closed so that the next case starts without a message and the page's button is free
            // again.
            ASSERT_TRUE(ClickInPage(paths().PageAdError, "confirm"));
        } else {
            EXPECT_TRUE(shown.empty());
        }
        // The default 0 makes a preference that was never written count as ads not removed.
        EXPECT_EQ(game::XPlayerPrefs::GetInt("tx_ad_remove", 0) == 1, c.adsRemoved);
    }
}

}  // namespace

namespace {

// The title's settings panel, reached by leaving the game for the title.
class TitleSettings : public SettingsPage {
protected:
    // Reaches the title by the page's exit button, which saves on the way, and waits until the
    // login screen is ready. Returns null if a step fails, so callers assert the result. The
    // fixture's `hud` is gone with the game scene afterwards.
    game::Setting* OpenOnTitle() {
        game::PageSetting* page = OpenFromHud();
        EXPECT_NE(page, nullptr);
        if (!page) return nullptr;
        Click(*page->btnExit);
        EXPECT_TRUE(RunUntil([] { return game::FindLogin() && game::FindLogin()->IsReady(); }, 20.0)) << LogTail();
        game::Login* login = game::FindLogin();
        if (!login) return nullptr;
        Click(*login->btnSetting);
        RunSeconds(0.2);
        EXPECT_TRUE(login->pageSetting->activeInHierarchy());
        return login->pageSetting->GetComponent<game::Setting>();
    }
};

TEST_F(TitleSettings, ThePanelCarriesTheSameControlsAndResetsThroughItsOwnConfirmation) {
    // Saved by the exit on the way to the title, so the gold is known to be at least 5000 before
    // the reset and must be below it afterwards.
    model().backPackModel.AddCoin(5000, false);
    game::Setting* setting = OpenOnTitle();
    ASSERT_NE(setting, nullptr);
    Screenshot("settings_title_panel");
    EXPECT_EQ(setting->languageDropDown->value(), 2);
    EXPECT_EQ(setting->fpsDropdown->value(), 0);
    EXPECT_FLOAT_EQ(setting->overallSlider->value(), model().settingModel.overallVolume);
    EXPECT_TRUE(setting->windowBtnGroupObj->activeSelf()) << "a desktop shows the window modes";
    EXPECT_TRUE(setting->btnRestorePurchase->gameObject()->activeSelf());
    for (engine::Component* c : std::initializer_list<engine::Component*>{
             setting->languageDropDown.get(), setting->emmSlider.get(), setting->btnExit.get(), setting->btnReSet.get(),
             setting->btnRecover.get(), setting->btnRestorePurchase.get(), setting->btnFullScreen.get(),
             setting->btnBack.get()}) {
        const engine::Vector2 at = ScreenMiddle(*c);
        EXPECT_TRUE(at.x > 0 && at.x < 1280 && at.y > 0 && at.y < 720) << c->gameObject()->name();
    }

    // The window modes through the window system.
    auto window = std::make_shared<testutil::RecordingWindow>();
    // Replace gives back the window control in use until now, which is restored right after the
    // two clicks. The test window itself is never switched, and the recorder shows that each
    // button makes exactly one call.
    auto real = engine::WindowControl::Replace(window);
    Click(*setting->btnWindowed);
    Click(*setting->btnFullScreen);
    engine::WindowControl::Replace(real);
    EXPECT_EQ(window->Take(), (testutil::WindowCalls{"fullscreen 0", "fullscreen 1"}));

    Choose(*setting->languageDropDown, 4);
    EXPECT_EQ(model().settingModel.languageType, game::LanguageType::Korean);
    // The listeners were added in the game scene and still hear events on the title, so the same
    // record serves both.
    EXPECT_EQ(Sent(EventType::OnLanguageChange), 1);
    Choose(*setting->fpsDropdown, 2);
    EXPECT_EQ(engine::Time::targetFrameRate(), 40);

    // Recover shows the backup-restore panel.
    Click(*setting->btnRecover);
    ASSERT_TRUE(setting->m_recoveryBackupFileView->gameObject()->activeSelf());
    // Cancelled rather than confirmed, so no backup is restored and the reset below starts from
    // the current save.
    Click(*setting->m_recoveryBackupFileView->m_cancelFixBtn);
    EXPECT_FALSE(setting->m_recoveryBackupFileView->gameObject()->activeSelf());

    // Reset: the title's confirmation panel, then a fresh title with a new game.
    Click(*setting->btnReSet);
    // A panel that belongs to the settings panel, not a popup of the pop manager, so it is checked
    // through its object and not with OpenPage.
    game::LoginSettingConfirm* confirm = setting->resetSettingConfirm.get();
    ASSERT_TRUE(confirm->gameObject()->activeSelf());
    EXPECT_EQ(confirm->infoText->GetText(), game::ScreenTexts::Translate("L_990402"));
    Screenshot("settings_title_reset_ko");
    // A Ref turns false when its object is destroyed. Waiting for that first keeps the old title,
    // which is ready all along, from being taken for the new one.
    engine::Ref<game::Login> before(game::FindLogin());
    Click(*confirm->btnConfirm);
    EXPECT_EQ(Sent(EventType::OnSecondaryConfirmReSetGame), 1);
    ASSERT_TRUE(RunUntil([&] { return !before && game::FindLogin() && game::FindLogin()->IsReady(); }, 20.0))
        << LogTail();
    // 5000 coins were added before, so any smaller amount can only come from a new game.
    EXPECT_LT(model().backPackModel.goldCoin(), 5000);
    EXPECT_EQ(model().settingModel.languageType, game::LanguageType::Korean);
    EXPECT_EQ(model().settingModel.otherSetting->fps, 40);
    ASSERT_NE(SavedBackPack(), nullptr);
    EXPECT_EQ(SavedBackPack()->goldCoin, model().backPackModel.goldCoin());
    ASSERT_NE(SavedSettings(), nullptr);
    EXPECT_EQ(SavedSettings()->languageType, game::LanguageType::Korean);

    // The new title's panel, shown again and closed by its back button.
    game::Login* login = game::FindLogin();
    Click(*login->btnSetting);
    RunSeconds(0.2);
    auto* again = login->pageSetting->GetComponent<game::Setting>();
    // The fresh panel has to take its options from the kept settings: 4 is Korean and 2 is 40
    // frames per second.
    EXPECT_EQ(again->languageDropDown->value(), 4);
    EXPECT_EQ(again->fpsDropdown->value(), 2);
    Click(*again->btnBack);
    EXPECT_FALSE(login->pageSetting->activeSelf());
}

TEST_F(TitleSettings, WhileATitlePanelIsOpenTheButtonsBesideItTakeNoClicks) {
    game::Setting* setting = OpenOnTitle();
    ASSERT_NE(setting, nullptr);
    game::Login* login = game::FindLogin();
    engine::GameObject* credits = login->pageCredits.get();
    // The start of the success message and a failure message. Looking for both catches an attempt
    // to send mail however it ended.
    const std::string mailed = "成功打开系统邮件客户端";
    const std::string mailFailed = "打开邮件失败";
    // Clicks the part of each shown title button that the open panel leaves uncovered
    // (the middle of the widest strip beside the panel); false when it is all covered.
    auto clickBeside = [&](engine::GameObject* panel, engine::Button* button) {
        if (!button->gameObject()->activeInHierarchy()) return false;
        const testutil::PixelRect p = testutil::PictureRect(*panel->transform());
        const testutil::PixelRect b = testutil::PictureRect(*button);
        struct Strip {
            int x0, y0, x1, y1;
        };
        // The parts of the button below, above, right of and left of the panel, with y growing
        // downwards. Take a button from (80, 300) to (180, 340) and a panel from (120, 100) to
        // (600, 500): the first three have a negative width or height, and the left strip from
        // (80, 300) to (120, 340) remains.
        const Strip strips[] = {{b.x0, std::max(b.y0, p.y1), b.x1, b.y1}, {b.x0, b.y0, b.x1, std::min(b.y1, p.y0)},
                                {std::max(b.x0, p.x1), b.y0, b.x1, b.y1}, {b.x0, b.y0, std::min(b.x1, p.x0), b.y1}};
        const Strip* best = nullptr;
        // Both sides must exceed 4 pixels before the areas are compared. That also drops the
        // negative strips, whose product could otherwise pass for a large area when both sides are
        // negative.
        for (const Strip& s : strips)
            if (s.x1 - s.x0 > 4 && s.y1 - s.y0 > 4 &&
                (!best || (s.x1 - s.x0) * (s.y1 - s.y0) > (best->x1 - best->x0) * (best->y1 - best->y0)))
                best = &s;
        if (!best) return false;
        // The middle of the strip, with y turned over for the pointer. The left strip from the
        // example above has its middle at (100, 320), so the click goes to (100, 400).
        Click(engine::Vector2{(best->x0 + best->x1) / 2.f, 720.f - (best->y0 + best->y1) / 2.f});
        RunSeconds(0.2);
        return true;
    };
    engine::Button* beside[] = {login->btnExit.get(), login->btnQuestionnaire.get(), login->btnCredits.get(),
                                login->btnPedia.get()};
    // The settings panel (opened by its button), then the credits panel (by its own).
    for (engine::GameObject* panel : {login->pageSetting.get(), credits}) {
        if (panel == credits) Click(*login->btnCredits);
        RunSeconds(0.2);
        ASSERT_TRUE(panel->activeSelf()) << panel->name();
        std::string clicked;
        for (engine::Button* b : beside)
            if (clickBeside(panel, b)) clicked += b->gameObject()->name() + " ";
        // Requires that these two really were clicked. If the panel covered them, the checks for
        // quitting and mail below would pass without having tried anything.
        EXPECT_NE(clicked.find("btnExit"), std::string::npos) << panel->name() << ": Exit lies beside the panel";
        EXPECT_NE(clicked.find("btnQuestionnaire"), std::string::npos) << panel->name();
        EXPECT_FALSE(engine::Engine::quitRequested()) << panel->name() << " after " << clicked;
        EXPECT_FALSE(Logged(mailed) || Logged(mailFailed)) << panel->name() << ": no feedback mail";
        EXPECT_TRUE(panel->activeSelf()) << panel->name();
        // In the settings round the credits must be closed, and in the credits round they are the
        // panel itself and must be open.
        EXPECT_EQ(credits->activeSelf(), panel == credits) << "Credits did not open over " << panel->name();
        Screenshot("title_" + panel->name() + "_modal");
        // Searched for within the panel, so that a button of the same name in the other panel
        // cannot be picked.
        Click(*FindDeep(panel->transform(), "btnClose")->gameObject()->GetComponent<engine::Button>());
        EXPECT_FALSE(panel->activeSelf()) << panel->name() << " closes by its own button";
    }
    // Closed, the buttons answer again.
    Click(*login->btnCredits);
    RunSeconds(0.2);
    EXPECT_TRUE(credits->activeSelf());
}

}  // namespace
