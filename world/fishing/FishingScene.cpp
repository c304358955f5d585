// The fishing scene around the loop: set-up when the main scene opens, the spot
// template and its replacement on travel, the camp pictures, the time of day and
// weather of the spot, camp and clock animations, the hour's music, auto-sell and
// fitting the scene to the window.
#include <array>

#include "framework/config/Consts.h"
#include "framework/core/Log.h"
#include "world/fishing/CatAnimatorCtrl.h"
#include "world/fishing/FishingModel.h"
#include "engine/render/Window.h"
#include "engine/ui/UI.h"
#include "framework/ui/AssetManager.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/CursorManager.h"
#include "services/trackers/TesselTrackerMgr.h"
#include "world/fishing/FishingClock.h"
#include "world/fishing/Game.h"
#include "world/fishing/SceneTables.h"
#include "world/fishing/Spot.h"
#include "world/fishing/SpriteView.h"
#include "world/time/GameTime.h"
#include "world/time/OfflineIncome.h"
#include "world/title/GameSave.h"

namespace game {
using namespace fishing;

namespace {

constexpr float kSpotChangeDelay = 1.4f;
constexpr float kDayClipStart = 0.16667f;  // the day clips begin at 04:00
constexpr std::array<const char*, 6> kSpotWeather = {"Sunny", "Cloudy", "Rainy", "Snowy", "Aurora", "Glowing"};
// Same order as kSpotWeather, but the camp has no aurora or glowing state, so weathers 5 and 6
// fall back to Sunny.
constexpr std::array<const char*, 6> kCampWeather = {"Sunny", "Cloudy", "Rainy", "Snowy", "Sunny", "Sunny"};
constexpr std::array<const char*, 6> kWeatherLog = {"晴", "阴", "雨", "雪", "极光", "荧光海"};

bool KnownWeather(int w) { return w >= 1 && w <= 6; }
// Weather numbers start at 1 and the arrays at 0, so 3 picks names[2], "Rainy". Anything outside 1
// to 6 gives an empty name instead of reading past the array.
const char* WeatherName(const std::array<const char*, 6>& names, int w) { return KnownWeather(w) ? names[w - 1] : ""; }

// Playback speed falls as the configured day grows: a length of 24 gives 1, a length of 48 gives
// 0.5.
float DaySpeed() { return 24.0f / Consts::Instance()->LENGTH_OF_THE_DAY; }

// Must match the subscriptions in OnEnable one for one, because OnDisable walks this list to
// remove them. An event added there but not here would keep calling this object after it is
// disabled.
constexpr std::array<EventType, 8> kHeard = {EventType::OnAid,           EventType::OnAidFinish,    EventType::OnShowCampsite,
                                             EventType::OnHideCampsite,  EventType::OnSpotChange,   EventType::OnDayChange,
                                             EventType::OnAutoSellingOn, EventType::OnAutoSellingOff};

}  // namespace

Game::Game() {
    // Invoke finds its target by name, so ChangeSpot has to be registered before OnSpotChange can
    // schedule it. The static makes this happen once, however many Game objects are built.
    static const bool registered = (engine::Methods::Add<Game>("ChangeSpot", &Game::ChangeSpot), true);
    (void)registered;
}

void Game::Awake() {
    GameTime::Instance();
    GameSave::Instance();
    StartRoutine(MusicIE());
    // The address of the spot comes from the model, so nothing is requested until one exists.
    if (Main::model()) LoadCurrentSpot();
}

void Game::OnEnable() {
    auto* events = Main::evtMgr();
    // Each handler captures a bare this; the last argument is the owner key that Off uses to
    // remove it.
    events->On(EventType::OnAid, [this](ObjArray* d) { OnAid(d); }, this);
    events->On(EventType::OnAidFinish, [this](ObjArray* d) { OnAidFinish(d); }, this);
    events->On(EventType::OnShowCampsite, [this](ObjArray* d) { OnShowCampsite(d); }, this);
    events->On(EventType::OnHideCampsite, [this](ObjArray* d) { OnHideCampsite(d); }, this);
    events->On(EventType::OnSpotChange, [this](ObjArray* d) { OnSpotChange(d); }, this);
    events->On(EventType::OnDayChange, [this](ObjArray* d) { OnDayChange(d); }, this);
    events->On(EventType::OnAutoSellingOn, [this](ObjArray* d) { OnAutoSellingOn(d); }, this);
    events->On(EventType::OnAutoSellingOff, [this](ObjArray* d) { OnAutoSellingOff(d); }, this);
}

void Game::OnDisable() {
    for (EventType type : kHeard) Main::evtMgr()->Off(type, this);
}

void Game::Start() {
    if (CursorManager* looks = CursorManager::Instance()) looks->ShowDefaultTexture();
    LoadCampPictures();
    Game::baitCfg = Player().baitCfg();
    // Resumes selling when the setting was already on. The handle is kept so that the on and off
    // events can stop this same routine.
    if (auto setting = BackPack().autoSellingSetting; setting && setting->isOn) autoSellingIE = StartRoutine(AutoSellingIE());
    StartMinigameCountdown(false);
    if (OfflineIncome* income = OfflineIncome::Instance()) income->TryClaimFishingOfflineIncome();
}

void Game::Update() {
    // Without a window the scene keeps the 1280 x 720 design size.
    const bool open = engine::Window::isOpen();
    const int width = open ? engine::Window::width() : 1280;
    const int height = open ? engine::Window::height() : 720;
    // Fitting runs only when the size differs from the last one seen, not every frame.
    if (width == lastWidth && height == lastHeight) return;
    // A height of 0 would divide by zero, so that size is recorded without fitting; the next
    // different size fits again.
    if (height > 0) FitScreen(static_cast<float>(width) / static_cast<float>(height));
    lastWidth = width;
    lastHeight = height;
}

// Scale and place are decided separately by the table, and either may be Kept, which leaves the
// current value alone. 1280 by 720 gives an aspect of about 1.78.
void Game::FitScreen(float aspect) {
    const ScreenFitting fit = ScreenFittingFor(aspect);
    engine::Transform* root = transform();
    const engine::Vector3 scale = root->localScale();
    switch (fit.scale) {
        // Only x and y follow the fit; the depth scale keeps its present value.
        case ScreenFitting::Scale::Uniform: root->SetLocalScale({fit.uniform, fit.uniform, scale.z}); break;
        case ScreenFitting::Scale::Flat: root->SetLocalScale({1, 1, 0}); break;
        case ScreenFitting::Scale::Kept: break;
    }
    switch (fit.place) {
        case ScreenFitting::Place::Origin:
            if (root->localPosition() != engine::Vector3()) root->SetLocalPosition({});
            break;
        case ScreenFitting::Place::AtX: root->SetLocalPosition({fit.x, 0, 0}); break;
        case ScreenFitting::Place::Kept: break;
    }
    if (auto* scaler = canvasScaler ? canvasScaler->GetComponent<engine::CanvasScaler>() : nullptr) {
        scaler->matchWidthOrHeight = fit.match;
    }
}

// ---- the spot ----

void Game::LoadCurrentSpot() {
    const int mapId = TheModel().mapModel.curMapId();
    // The load may finish after this object is gone, so the callback holds a Ref and tests it
    // before use, along with the type of the asset.
    Main::assetMgr()->LoadAssetAsync<engine::GameObject>(
        Spot::Address(mapId), [self = engine::Ref<Game>(this)](const engine::Asset& asset, const std::string&, ObjArray*) {
            if (auto spot = asset.As<engine::GameObject>(); self && spot) self->PlaceSpot(*spot);
        });
}

void Game::PlaceSpot(const engine::GameObject& spotTemplate) {
    if (!spotContent) return;
    engine::Transform* content = spotContent.get();
    // Walks backwards so that removing a child cannot shift the indexes still to visit. Each old
    // spot is hidden before Destroy, so it does not show beside the new one even if destruction
    // completes later.
    for (int i = content->childCount() - 1; i >= 0; --i) {
        engine::GameObject* old = content->GetChild(i)->gameObject();
        old->SetActive(false);
        engine::GameObject::Destroy(old);
    }
    engine::GameObject* spot = engine::GameObject::Instantiate(spotTemplate, content, false);
    spot->SetActive(true);
    // May be null when the template carries no animator; the users of spotAnim test it.
    spotAnim = spot->GetComponent<engine::Animator>();
    // Has to follow the assignment of spotAnim, since it moves that animator to the present hour
    // and weather.
    AlignTimeOfDay(false);
    Log::Info("地点加载完毕：" + std::to_string(TheModel().mapModel.curMapId()));
    // The loop may have stopped anywhere in a cast: the cat starts the new spot with a cast.
    if (auto* cat = CatAnimatorCtrl::Instance) cat->ResetToCast();
    StopRoutineHandle(randomAniIE);
    // The state is put back to Waiting before StartFishing, so the loop does not begin from
    // whatever state the previous spot left behind.
    curFishingState = FishingState::Waiting;
    StartFishing();
    pettable = false;
}

void Game::OnSpotChange(ObjArray*) {
    // The loop stops at once, while the old spot stays in place through the delay and until the
    // new template has loaded. PlaceSpot starts the loop again.
    StopRoutineHandle(fishingIE);
    StartMinigameCountdown(false);
    Invoke("ChangeSpot", kSpotChangeDelay);
}

void Game::ChangeSpot() {
    LoadCampPictures();
    const int mapId = TheModel().mapModel.curMapId();
    TesselTrackerMgr::Instance()->GetPlugin().OnRecordEvent("Spot_" + std::to_string(mapId));
    auto& player = Player();
    if (auto bait = player.baitCfg(); bait && !IsBaitUsable(*bait)) {
        MapInfo* map = CurMap();
        auto spot = map ? map->mapCfg() : nullptr;
        // With no map, no spot row or no usable bait held, next is 0 and the current bait id
        // stays. The event is sent in either case, so listeners refresh even when no replacement
        // was found.
        if (const int next = spot ? FindUsableHeldBait(*spot) : 0; next != 0) player.baitId = next;
        Send(EventType::OnBaitNumChange);
    }
    Send(EventType::OnSprinkleBateNumChange);
    LoadCurrentSpot();
}

void Game::LoadCampPictures() {
    // The layer digit follows the map id directly: map 2001 gives camp_20010.png for the sky and
    // camp_20011.png for the scene.
    const std::string base = "Assets/Images/Scenes/2000/camp_" + std::to_string(TheModel().mapModel.curMapId());
    if (campsiteSky) campsiteSky->SetSprite(base + "0.png");
    if (campsiteScene) campsiteScene->SetSprite(base + "1.png");
}

// ---- camp, time of day, weather ----

void Game::OnShowCampsite(ObjArray*) {
    if (!campsite) return;
    campsite->SetActive(true);
    AlignTimeOfDay(true);
}

void Game::OnHideCampsite(ObjArray*) {
    if (campsite) campsite->SetActive(false);
}

void Game::AlignTimeOfDay(bool campOnly) {
    const float t = DayFraction();
    const int w = CurMapWeather();
    const float speed = DaySpeed();
    // Opening the camp passes true, so the spot and clock animations already running are not
    // restarted.
    if (!campOnly) {
        if (spotAnim) {
            const std::string state = "Spot_" + std::to_string(TheModel().mapModel.curMapId()) + "_" + WeatherName(kSpotWeather, w);
            // Play takes a position within the clip, so the day fraction is shifted by the clip's
            // 04:00 start: at noon, 0.5 - 0.16667 gives about 0.333. The clock clip below uses the
            // fraction unshifted.
            spotAnim->Play(state, 0, t - kDayClipStart);
            spotAnim->SetSpeed(speed);
        }
        if (timeAnim) {
            timeAnim->Play("ClockTime", 0, t);
            timeAnim->SetSpeed(speed);
        }
    }
    // A hidden camp is skipped, which is why OnShowCampsite activates it before aligning; the camp
    // then catches up with the current hour.
    if (campsite && campsite->activeSelf() && campsiteAnim) {
        campsiteAnim->Play(std::string("Spot_2000_") + WeatherName(kCampWeather, w), 0, t - kDayClipStart);
        campsiteAnim->SetSpeed(speed);
    }
}

void Game::OnDayChange(ObjArray*) {
    const int w = CurMapWeather();
    if (spotAnim && KnownWeather(w)) {
        // A trigger lets the animator make its own transition to the new weather, where
        // AlignTimeOfDay jumps straight to a state.
        spotAnim->SetTrigger(kSpotWeather[w - 1]);
        Log::Info(kWeatherLog[w - 1]);
    }
    if (campsite && campsite->activeSelf() && campsiteAnim && KnownWeather(w)) campsiteAnim->SetTrigger(kCampWeather[w - 1]);
    if (timeAnim) {
        // The game day turns over at 04:00, and 4 / 24 is 0.166667, so the clock is set to that
        // point.
        timeAnim->Play("ClockTime", 0, 0.166667f);
        timeAnim->SetSpeed(DaySpeed());
    }
}

// ---- music, auto-sell ----

engine::Routine Game::MusicIE() {
    co_await engine::Seconds{1.0f};
    AudioManager* audio = AudioManager::Instance();
    if (!audio) co_return;
    audio->SetMusicLoop(false);
    const auto music = HourMusicOf(GameHour());
    if (!music) co_return;
    // The track name is the group number followed by the suffix of the hour's entry; the last
    // argument is the fade duration.
    audio->SwitchMusic(std::to_string(audio->GetMusicGroup(music->next)) + music->suffix, 4.0f);
}

engine::Routine Game::AutoSellingIE() {
    co_await engine::Seconds{1.0f};
    while (true) {
        // The setting is fetched again on each tick, so one that is absent just idles the routine
        // and one that appears later is picked up.
        if (auto setting = BackPack().autoSellingSetting) {
            setting->SetRemainSeconds(setting->remainSeconds() - 1);
            if (setting->remainSeconds() <= 0) {
                // With 1 second left, the tick brings it to 0, the full interval is restored and
                // then the sale runs. Restoring first means code reading the counter during
                // AutoSell sees the new interval.
                setting->SetRemainSeconds(setting->sellingInterval());
                BackPack().AutoSell();
            }
        }
        co_await engine::Seconds{1.0f};
    }
}

void Game::OnAutoSellingOn(ObjArray*) {
    // Stopping first keeps a repeated event from leaving two routines running, which would count
    // down two seconds per second.
    StopRoutineHandle(autoSellingIE);
    autoSellingIE = StartRoutine(AutoSellingIE());
}

// Only the routine stops; the remaining seconds stay in the setting, and a later start counts on
// from there.
void Game::OnAutoSellingOff(ObjArray*) { StopRoutineHandle(autoSellingIE); }

}  // namespace game
