// Test support for the game clock and the offline income: the model fixture of the
// framework tests plus a simulated engine whose device clock starts at a chosen UTC
// moment, the popup layer over the game's UI root with reporting stand-ins of the
// pages the clock and the offline income open, and trusted time at will.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/util/DateTime.h"
#include "engine/util/DeviceClock.h"
#include "framework/ui/PopManager.h"
#include "tests/framework/model/ModelTestSupport.h"
#include "world/fishing/FollowMouse.h"
#include "world/time/NetworkTimeManager.h"
#include "world/time/OfflineIncome.h"
#include "framework/ui/PrefabPaths.h"
#include "tests/world/kit/PopupTestKit.h"
#include "world/scene/UiRoot.h"

namespace game::testing {

// 2024-03-12 10:00:00 UTC: the top of a UTC hour, the start of a game day.
constexpr int64_t kHourStartMs = 1710237600000;

struct OpenedPage {
    std::string path;
    ObjArray data;
};

class WorldTimeTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        NetworkTimeManager::ResetForTests();
        OfflineIncome::ResetForTests();
        PopManager::ResetForTests();  // the popup layer outlives the service root
        const PrefabPaths& paths = *Main::prefabPaths();
        popups_.Register({{paths.PageConfirmAdNpcRefresh, PopupKind::Page}, {paths.PageConfirmAdMiniGame, PopupKind::Page},
                          {paths.PageOfflineFishing, PopupKind::Page}, {HeldPage(), PopupKind::Page}},
                         {HeldPage()});
        popups_.onOpen = [this](const OpenedPopup& popup, ObjArray*) {
            if (popup.path != HeldPage()) opened.push_back({popup.path, popup.data});
        };
        FollowMouse::restorePercent = -1;
        StartEngine(kHourStartMs);
    }
    void TearDown() override {
        popups_.Unregister();
        engine::Engine::Shutdown();
        PopManager::ResetForTests();
        OfflineIncome::ResetForTests();
        FollowMouse::restorePercent = 0;
        ModelTest::TearDown();
    }

    // A fresh simulated engine (an empty scene) whose device clock starts at `utcMs`.
    void StartEngine(int64_t utcMs) {
        if (engine::Engine::initialized()) engine::Engine::Shutdown();
        engine::EngineOptions o;
        o.simulated = true;
        o.startUnixMs = utcMs;
        engine::Engine::Init(o);
        engine::SceneManager::Register("Empty", [](engine::Scene&) { scene::AddPopupLayers(scene::BuildUiRoot()); });
        engine::SceneManager::LoadScene("Empty");
    }
    // Pins the device clock at `utcMs` (it no longer follows the simulation).
    void PinDevice(int64_t utcMs) {
        pinned = utcMs;
        engine::DeviceClock::SetProvider([this] { return pinned; });
    }
    static int64_t DeviceMs() { return engine::DeviceClock::UtcUnixMs(); }

    // Trusted network time reading `utcMs` now, with a successful last sync.
    static void TrustNetworkTime(int64_t utcMs) {
        NetworkTimeManager& ntm = *NetworkTimeManager::Instance();
        ntm.ApplySyncResult(NetworkTimeManager::e_TimeSource::NTP, engine::DateTime::FromUnixMs(utcMs).Ticks());
        ntm.SetStatus(NetworkTimeManager::e_SyncStatus::Success);
    }

    // A fish row of its own: grade C at weight 1 (so it sells for `price`), rarity 1.
    void AddFishRow(int id, int price) {
        fishRows += (fishRows.empty() ? "" : ",") + std::string("{\"id\": ") + std::to_string(id) +
                    ", \"rare\": 1, \"weight\": [1.0, 2.0], \"price\": " + std::to_string(price) +
                    ", \"spot\": 2001}";
        SetTable("Fg_fish", "[" + fishRows + "]");
    }
    static FishInfoPtr TankFish(int id) { return Fish(id, 1.0f); }

    // A page that stays open until closed (any page of the game would do).
    static std::string HeldPage() { return Main::prefabPaths()->PageShop; }
    // Opens (closes) the held page through the popup layer.
    static void SetPageOpen(bool open) {
        if (open) {
            Main::popMgr()->OpenPopup(HeldPage());
            engine::Engine::Step();
        } else {
            Main::popMgr()->ClosePopup(HeldPage());
        }
    }
    // Two frames: the pages asked for open load, then close again (all but the held one).
    static void Settle() {
        engine::Engine::Step();
        engine::Engine::Step();
    }

    size_t OpenedAt(const std::string& path) const {
        size_t n = 0;
        for (const auto& page : opened) n += page.path == path;
        return n;
    }

    std::vector<OpenedPage> opened;
    int64_t pinned = 0;
    std::string fishRows;

private:
    ReportingPopups popups_;
};

}  // namespace game::testing
