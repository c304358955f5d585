// Test support for the title screen: a simulated engine on a fresh data folder with a
// small asset folder (the shipped tables and logos, or broken on purpose), the real
// title scene, a fake main scene, fake Start pages under their real addresses that
// behave as the game's pages do, save records written as save files before the title
// loads, links opened by a recording opener, and frames run until a condition.
#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/framework/QuenbyRec.h"
#include "engine/assets/Catalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/Launch.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/util/DeviceClock.h"
#include "engine/util/Tasks.h"
#include "framework/config/ConfigData.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/config/Consts.h"
#include "framework/core/EventManager.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/save/DataSaveLoadFile.h"
#include "framework/save/SaveRecordMembers.h"
#include "framework/ui/BaseScriptPopup.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "services/framework/NativeLayer.h"
#include "services/framework/TXCoreUtils.h"
#include "services/game/GameIAPManager.h"
#include "services/payments/NativePaymentPlugin.h"
#include "services/payments/TesselPaymentMgr.h"
#include "services/prefs/XPlayerPrefs.h"
#include "tests/engine/platform/TempDataDir.h"
#include "tests/engine/util/ScopedEnv.h"
#include "tests/screens/RecordingOpener.h"
#include "world/time/NetworkTimeManager.h"
#include "world/time/OfflineIncome.h"
#include "world/title/GameSave.h"
#include "world/title/Login.h"
#include "world/title/LoginScene.h"

namespace game::testing {

// A Start page as the game's pages behave: buttons "confirm" and "cancel" as the kit names them.
class FakeStartPage : public engine::ComponentT<FakeStartPage, BaseScriptPopup> {
public:
    static inline std::vector<std::string> journal;  // "<page> confirm" / "<page> cancel"
    static inline bool adWatched = true;

    bool offerPage = false;  // the offline-reward page, else the network-error page
    std::string ownAddress;
    Login::EnterAction action;

    void Init(ObjArray* data) override {
        if (offerPage) {
            if (const std::string* own = ArgPtr<std::string>(data, 0)) ownAddress = *own;
            if (data && data->size() >= 2)
                if (const auto* a = ArgPtr<Login::EnterAction>(data, 1)) action = *a;
        } else {
            ownAddress = gameObject()->name();
            if (const auto* a = ArgPtr<Login::EnterAction>(data, 0)) action = *a;
        }
        Button("confirm")->onClick.AddListener([this] { Confirm(); });
        Button("cancel")->onClick.AddListener([this] { Cancel(); });
    }
    engine::Button* Button(const char* name) const {
        return gameObject()->transform()->Find(name)->gameObject()->GetComponent<engine::Button>();
    }

private:
    void Confirm() {
        journal.push_back(ownAddress + " confirm");
        if (!offerPage) {
            Close();
            if (action) action();
            return;
        }
        if (!NetworkTimeManager::Instance()->IsSynchronized()) return Claim(1);
        if (adWatched) return Claim(2);
        if (action) action();
    }
    void Cancel() {
        journal.push_back(ownAddress + " cancel");
        if (offerPage) return Claim(1);
        Close();
    }
    void Claim(int multiplier) {
        OfflineIncome::Instance()->multiplierThisTIme = multiplier;
        OfflineIncome::Instance()->ClaimTankOfflineIncome();
        GameSave::Instance();
        GameSave::SaveAllData(false, std::string());
        Close();
        if (action) action();
    }
    void Close() { Main::popMgr()->ClosePopup(ownAddress); }
};

class TitleTest : public ::testing::Test {
protected:
    // 2024-01-01 00:00:00.5 UTC, the fake NTP server's time.
    static constexpr int64_t kNtpMs = 1704067200500;

    void SetUp() override {
        engine::Debug::SetConsole(false);
        Log::EnableSave = false;
        savedTexts = ConfigDataBase::dataDic();
        ConfigDataBase::dataDic().clear();
        Main::ResetForTests();
        EventManager::ResetForTests();
        NetworkTimeManager::ResetForTests();
        OfflineIncome::ResetForTests();
        engine::Prefs::Reload();
        XPlayerPrefs::ResetForTests();
        FakeStartPage::journal.clear();
        FakeStartPage::adWatched = true;
        launch = engine::Launch::Get();
        engine::Launch::Get().start = false;
        NoNetwork();
        assets = dataDir.Path() + "/assets";
        MakeAssets(true, true);
        StartEngine(kNtpMs);
        logId = engine::Debug::Subscribe([this](const engine::LogEntry& e) { log.push_back(e); });
        RegisterPages();
        engine::SceneManager::Register("Login", BuildLoginScene);
        engine::SceneManager::Register("Main", [](engine::Scene&) { engine::GameObject::Create("MainSceneContent"); });
    }
    void TearDown() override {
        engine::Debug::Unsubscribe(logId);
        engine::Engine::Shutdown();
        engine::Templates::Clear();
        engine::Catalogue::SetRoot("");
        TXCoreUtils::SetAssetRoot("");
        engine::Launch::Get() = launch;
        NetworkTimeManager::ResetForTests();
        OfflineIncome::ResetForTests();
        engine::Platform::ForcePlatformForTests("");
        GameIAPManager::ResetForTests();
        TesselPaymentMgr::ResetForTests();
        NativePaymentPlugin::ResetForTests();
        NativeLayer::Clear();
        XPlayerPrefs::ResetForTests();
        QuenbyRec::ResetForTests();  // the title scene's service bootstrap
        EventManager::ResetForTests();
        Main::ResetForTests();
        ConfigDataBase::dataDic() = savedTexts;
        ConfigDataBase::SetLanguageSource(nullptr);
        Log::ResetForTests();
        Log::EnableSave = true;
        engine::Debug::SetConsole(true);
    }

    // ---- set-up pieces ----
    void StartEngine(int64_t utcMs) {
        engine::EngineOptions o;
        o.simulated = true;
        o.startUnixMs = utcMs;
        engine::Engine::Init(o);
        engine::SceneManager::Register("Boot", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Boot");
    }
    // Sync settings: no traffic at all (a sync fails at once).
    void NoNetwork() {
        NetworkTimeManager::Settings s = NetworkTimeManager::Instance()->GetSettings();
        s.offline = true;
        s.ntpServers.clear();
        s.httpUrls.clear();
        NetworkTimeManager::Instance()->SetSettings(s);
    }
    // An asset folder with the shipped tables and logos; either may be left out.
    void MakeAssets(bool withConfigs, bool withImages) {
        namespace fs = std::filesystem;
        fs::remove_all(assets);
        fs::create_directories(assets + "/configs");
        fs::create_directories(assets + "/Images");
        const fs::path shipped = fs::path(PEBBLECAST_SOURCE_DIR) / "assets";
        // Copies: the catalogue names a linked file after the link's target.
        if (withConfigs) fs::copy(shipped / "configs", fs::path(assets) / "configs");
        if (withImages) fs::copy(shipped / "Images" / "Logo", fs::path(assets) / "Images" / "Logo");
        std::ofstream(assets + "/labels.json") << R"({"configs": ["configs/*.json"], "images": ["Images/**/*.png"]})";
        engine::Catalogue::SetRoot(assets);
    }
    void WriteGameConf(bool isCn) {
        TXCoreUtils::SetAssetRoot(assets);
        std::ofstream(assets + "/GameConf.json") << (isCn ? R"({"IsCn": true})" : R"({"IsCn": false})");
    }
    // The save records the tests set, written as the game writes them, once, before the
    // first title loads: none at first (a new game).
    void WriteSaves() {
        if (savesWritten) return;
        savesWritten = true;
        DataSaveLoadFile& files = *DataSaveLoadFile::Instance();
        const Consts& names = *Consts::Instance();
        if (settingData) files.SaveSetting(settingData.get(), names.SETTINGDATA_FILE_NAME);
        if (playerData) files.Save(playerData.get(), names.FISHPOLEDATA_FILE_NAME, false, "");
        if (backPackData) files.Save(backPackData.get(), names.BACKPACKDATA_FILE_NAME, false, "");
        if (guideData) files.Save(guideData.get(), names.GUIDEDATA_FILE_NAME, false, "");
    }
    // The purchase side started on a phone whose store answers a restore with `owned`.
    static void PhoneStoreOwning(const std::vector<std::string>& owned) {
        engine::Platform::ForcePlatformForTests("Android");
        GameIAPManager::Init();
        for (const std::string& id : owned) NativePaymentPlugin::SetOwned(id, true);
    }
    // A returning player: the tutorial's opening has been seen, last saved `awayMs` before
    // `nowMs`; with `tankFish`, one fish worth at least 100 (grade C at its lightest) is
    // in the income tank, chosen from the shipped fish table.
    void ReturningPlayer(int64_t nowMs, int64_t awayMs, bool tankFish = false) {
        playerData = std::make_shared<PlayerData>();
        playerData->distanceLevel = 40100;
        playerData->strengthLevel = 40200;
        playerData->attractionLevel = 40300;
        playerData->sizeLevel = 40400;
        playerData->tankLevel = 40500;
        playerData->baitId = 3002;
        playerData->curRemainSprinkleBateNum = 5;
        playerData->basketCapacity = 10;
        playerData->lastSaveTime = nowMs - awayMs;
        guideData = std::make_shared<GuideData>();
        guideData->isFirstOpeningGame = false;
        guideData->completedGuides = std::vector<int>{9801};
        if (!tankFish) return;
        // The tables are read aside and their texts dropped again: the title loads its own.
        ConfigDataMan::LoadFolder(std::filesystem::path(PEBBLECAST_SOURCE_DIR) / "assets" / "configs");
        const ConfigDataMan::Table<Fg_fish> fishTable = ConfigDataMan().Fg_fish();
        for (const auto& row : fishTable->list())
            if (row->id < 13000 && row->price >= 100 && row->rare <= 3) {
                tankFishRow = row;
                break;
            }
        ConfigDataBase::dataDic().clear();
        backPackData = std::make_shared<BackPackData>();
        backPackData->incomeTank = std::make_shared<FishTankInfo>();
        auto fish = std::make_shared<FishInfo>();
        fish->fishCfgId = tankFishRow ? tankFishRow->id : 0;
        fish->weight = tankFishRow ? tankFishRow->MinWeight() : 0;
        backPackData->incomeTank->fishInfos.push_back(fish);
    }
    void RegisterPages() {
        PrefabPaths paths;
        for (const auto& [address, offer] : {std::pair{paths.PageConfirmAdOfflineReward, true},
                                             std::pair{paths.PageNetworkError, false}}) {
            engine::Templates::Register(address, [address = address, offer = offer] {
                auto page = engine::GameObject::CreateDetached(address);
                page->SetActive(false);
                page->AddComponent<FakeStartPage>()->offerPage = offer;
                for (const char* name : {"confirm", "cancel"}) {
                    auto button = engine::GameObject::CreateDetached(name);
                    button->AddComponent<engine::Button>();
                    page->AttachChild(std::move(button));
                }
                return page;
            });
        }
    }

    // ---- running ----
    void LoadTitle() {
        WriteSaves();
        engine::SceneManager::LoadScene("Login");
    }
    Login& TitleController() { return *FindLogin(); }
    // Frames until `done` or `seconds` of simulated time; waits for worker answers when asked.
    bool RunUntil(const std::function<bool()>& done, double seconds, bool waitForWorkers = false) {
        const double end = engine::Time::realtimeSinceStartup() + seconds;
        while (!done()) {
            if (engine::Time::realtimeSinceStartup() > end) return false;
            if (waitForWorkers && engine::MainThread::Pending() == 0) engine::MainThread::WaitForJobs(0.02);
            engine::Engine::Step();
        }
        return true;
    }
    bool TitleReady(double seconds = 11.0) {
        return RunUntil([this] { return FindLogin() && TitleController().IsReady(); }, seconds);
    }
    engine::GameObject* OpenPage(const std::string& address) {
        auto& pages = Main::popMgr()->popDic;
        auto it = pages.find(address);
        return it == pages.end() ? nullptr : it->second.get();
    }
    bool InMainScene() const {
        engine::Scene* active = engine::SceneManager::GetActiveScene();
        return active && active->name() == "Main";
    }
    static engine::Button* PageButton(engine::GameObject* page, const char* name) {
        return page->transform()->Find(name)->gameObject()->GetComponent<engine::Button>();
    }
    bool Logged(const std::string& text, engine::LogKind kind) const {
        for (const auto& e : log)
            if (e.kind == kind && e.text.find(text) != std::string::npos) return true;
        return false;
    }
    Model& model() { return *Main::model(); }

    testutil::ScopedEnv zone{"TZ", "Asia/Shanghai"};
    testutil::TempDataDir dataDir;
    std::string assets;
    ConfigDataBase::TextMap savedTexts;
    engine::LaunchOptions launch;
    std::vector<engine::LogEntry> log;
    int logId = 0;
    std::shared_ptr<SettingData> settingData;
    std::shared_ptr<PlayerData> playerData;
    std::shared_ptr<const Fg_fish> tankFishRow;
    std::shared_ptr<GuideData> guideData;
    std::shared_ptr<BackPackData> backPackData;
    bool savesWritten = false;
    testutil::RecordingOpener opener{dataDir.Path()};
};

}  // namespace game::testing
