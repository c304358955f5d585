#include "services/framework/QuenbyRec.h"

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "services/ads/TesselAdMgr.h"
#include "services/framework/GameEventMgr.h"
#include "services/framework/PlatformKind.h"
#include "services/framework/TXAppState.h"
#include "services/framework/TesselAppRate.h"
#include "services/framework/TesselSystem.h"
#include "services/game/GameAdManager.h"
#include "services/prefs/XPlayerPrefs.h"

namespace game {
namespace {
constexpr float kRateDelaySeconds = 2;
}  // namespace

QuenbyRec* QuenbyRec::Instance() {
    if (_rec) return _rec.get();
    if (QuenbyRec* found = engine::GameObject::FindObjectOfType<QuenbyRec>()) {
        _rec.reset(found);
        return found;
    }
    engine::Debug::LogError("QuenbyRecis nothing");
    return nullptr;
}

void QuenbyRec::Awake() {
    if (_rec && _rec.get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    _rec.reset(this);
    engine::GameObject::DontDestroyOnLoad(gameObject());
    TesselSystem::InitAllSystem();
    XPlayerPrefs::Init();
    TesselAppRate::Init();
    TXAppState::Instance()->Initialize();
    engine::Ref<QuenbyRec> self(this);
    TXAppState::Instance()->BindEvent_OnGameIsFocused(
        [self] {
            if (QuenbyRec* rec = self.get()) rec->OnGameRefocused();
        },
        "QuenbyRec->OnGameRefocused");
    GameAdManager::Instance()->Init();
    StartRoutine(TryRateStars());
    engine::Debug::SetEnabled(LogON);
}

void QuenbyRec::OnDestroy() {
    if (_rec.raw() == this) _rec.reset();
}

void QuenbyRec::OnGameRefocused() {
    ++count;
    if (count > 1 && !isShownAd && !PlatformKind::IsEditor()) isShownAd = true;
}

engine::Routine QuenbyRec::TryRateStars() {
    if (!engine::Platform::InternetReachable()) co_return;
    co_await engine::Seconds{kRateDelaySeconds};
    const int stored = XPlayerPrefs::GetInt(APPSTART_TIMES_KEY, 0);
    app_start_times = stored + 1;
    if (stored == 5 || stored == 6) TesselAppRate::ShowRateApp();
    if (app_start_times > kMostCountedStarts) app_start_times = kMostCountedStarts;
    XPlayerPrefs::SetInt(APPSTART_TIMES_KEY, app_start_times);
    XPlayerPrefs::Save();
    engine::Debug::Log("app start times" + std::to_string(app_start_times));
}

void QuenbyRec::ResetForTests() {
    _rec.reset();
    app_start_times = 0;
    XPlayerPrefs::ResetForTests();
    TesselSystem::ResetForTests();
    TesselAppRate::ResetForTests();
    TesselAdMgr::ResetForTests();
    GameEventMgr::Instance()->CleanUpAll();
    engine::Debug::SetEnabled(true);
}

}  // namespace game
