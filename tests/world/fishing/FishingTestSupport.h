// Test support for the fishing scene: the model fixture with small fishing
// tables, a simulated engine (1/60 s frames) starting at the fixture's date on a
// headless 1280 x 720 window, the game's services around the loop (the popup layer
// over the game's UI root, the clock, the autosave into a fresh data folder), pages
// and tips that report their opening, and a builder of the main scene's fishing
// objects with a scripted cat (or the real cat controller).
#pragma once
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/Catalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "framework/config/Consts.h"
#include "tests/framework/model/ModelTestSupport.h"
#include "world/fishing/CatAnimatorCtrl.h"
#include "world/fishing/FishInSceneAniCtrl.h"
#include "world/fishing/FishingRig.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Window.h"
#include "engine/ui/UI.h"
#include "framework/model/ModelSounds.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "services/trackers/TrackerClients.h"
#include "tests/engine/platform/TempDataDir.h"
#include "tests/world/kit/PopupTestKit.h"
#include "world/camp/HUD.h"
#include "world/debug/Cheat.h"
#include "world/scene/UiRoot.h"
#include "world/time/GameTime.h"
#include "world/fishing/Game.h"
#include "world/fishing/Spot.h"
#include "engine/audio/Audio.h"
#include "world/fishing/SpriteView.h"

namespace game::testing {

// The fishing data set of tests/world/fishing/fixtures/configs (its readme lists the rows).
inline std::string FishingFixtureDir() { return std::string(PEBBLECAST_SOURCE_DIR) + "/tests/world/fishing/fixtures/configs"; }

// A cat that answers each trigger, after fixed delays, with the clip events the fishing loop
// waits for: the cast throws at 0.5 s; the bite lifts 0.5 s after "TakeTheBait"; a catch or
// trash lands 0.5 s after the outcome trigger, and the cast follows at 1.0 s;
// "Rest" reaches the slack-off 0.5 s later; "RestOver" and "Startle" cast again.
inline const char* kScriptedCat = R"({
  "name": "ScriptedCat",
  "parameters": [
    {"name": "TakeTheBait", "type": "trigger"}, {"name": "CatLiftSuccess", "type": "trigger"},
    {"name": "CatLiftSuccessMultiple", "type": "trigger"}, {"name": "CatLiftFail", "type": "trigger"},
    {"name": "Rest", "type": "trigger"}, {"name": "RestOver", "type": "trigger"}, {"name": "Startle", "type": "trigger"}
  ],
  "clips": {
    "cast": {"length": 1.0, "events": [{"time": 0.5, "function": "ThrowAni"}]},
    "wait": {"length": 1.0, "loop": true},
    "bite": {"length": 0.5, "events": [{"time": 0.5, "function": "LiftAniStart"}]},
    "lift": {"length": 1.0, "loop": true},
    "land": {"length": 1.0, "events": [{"time": 0.5, "function": "FishIntoBasketAni"}]},
    "rest": {"length": 0.5, "events": [{"time": 0.5, "function": "SlackOffAni"}]},
    "resting": {"length": 1.0, "loop": true}
  },
  "layers": [{
    "name": "Base Layer", "default": "Cast",
    "states": [{"name": "Cast", "clip": "cast"}, {"name": "Wait", "clip": "wait"}, {"name": "Bite", "clip": "bite"},
               {"name": "Lift", "clip": "lift"}, {"name": "Land", "clip": "land"}, {"name": "Rest", "clip": "rest"},
               {"name": "Resting", "clip": "resting"}],
    "transitions": [
      {"from": "Any", "to": "Rest", "conditions": [{"parameter": "Rest"}]},
      {"from": "Cast", "to": "Wait", "exitTime": 1},
      {"from": "Wait", "to": "Bite", "conditions": [{"parameter": "TakeTheBait"}]},
      {"from": "Bite", "to": "Lift", "exitTime": 1},
      {"from": "Lift", "to": "Land", "conditions": [{"parameter": "CatLiftSuccess"}]},
      {"from": "Lift", "to": "Land", "conditions": [{"parameter": "CatLiftSuccessMultiple"}]},
      {"from": "Lift", "to": "Land", "conditions": [{"parameter": "CatLiftFail"}]},
      {"from": "Land", "to": "Cast", "exitTime": 1},
      {"from": "Rest", "to": "Resting", "exitTime": 1},
      {"from": "Rest", "to": "Cast", "conditions": [{"parameter": "RestOver"}]},
      {"from": "Resting", "to": "Cast", "conditions": [{"parameter": "RestOver"}]},
      {"from": "Resting", "to": "Cast", "conditions": [{"parameter": "Startle"}]}
    ]
  }]
})";

// What the popup layer opened.
struct FishingCalls {
    std::vector<std::string> popups;
    std::vector<ObjArray> popupData;
    std::vector<std::string> tips;
    std::vector<ObjArray> tipData;
    std::vector<int> guides;
};

class FishingTest : public ModelTest {
protected:
    struct Trigger {
        std::string name;
        double time;
    };

    void SetUp() override {
        ModelTest::SetUp();
        ConfigDataMan::LoadFolder(FishingFixtureDir());
        ModelConfig::Tables().ClearTables();
        engine::EngineOptions options;
        options.simulated = true;
        options.startUnixMs = kTestNow;
        engine::Engine::Init(options);
        ASSERT_TRUE(engine::Window::Open(true, 1280, 720));
        PopManager::ResetForTests();  // the popup layer outlives the service root
        TrackerReports::Clear();
        engine::SceneManager::Register("FishingTest", [this](engine::Scene&) {
            ui = scene::BuildUiRoot();
            scene::AddPopupLayers(ui);
        });
        engine::SceneManager::LoadScene("FishingTest");
        engine::Random::InitState(12345);
        Game::curFishingState = FishingState::Waiting;
        Game::startled = false;
        Game::pettable = false;
        Game::baitCfg = nullptr;
        RegisterPopups();
        model().ReSet();
        // The opening and the first mini-game offer have been explained.
        model().guideModel.completedGuides = {9801, 9803};
        RegisterSpot(2001);
        RegisterSpot(2002);
        SetGameHour(12);
        GameTime::Instance();
        engine::Engine::Step();  // the clock's first tick
        ClearRecords();
    }

    void TearDown() override {
        // The catalogue forgets the loaded spots before their templates go.
        engine::Catalogue::SetRoot(engine::Catalogue::root());
        engine::Templates::Unregister(Spot::Address(2001));
        engine::Templates::Unregister(Spot::Address(2002));
        popups_.Unregister();
        engine::Window::Close();
        engine::Engine::Shutdown();
        PopManager::ResetForTests();
        AudioManager::curAmbSound.clear();
        TrackerReports::Clear();
        engine::Input::Reset();
        CatAnimatorCtrl::Instance = nullptr;
        Game::baitCfg = nullptr;
        HUD::isInCampsite = false;
        Cheat::fastMinigame = false;
        ModelTest::TearDown();
    }

    // The pages, tips and the guide popup that the fishing code opens, as reporting
    // stand-ins registered under their addresses; HeldPage stays open until closed.
    void RegisterPopups() {
        const PrefabPaths& paths = *Main::prefabPaths();
        using Kind = PopupKind;
        popups_.Register({{paths.PageFishBasket, Kind::Page}, {paths.MiniGameZone, Kind::Page}, {HeldPage(), Kind::Page},
                          {paths.FishTips, Kind::Tip}, {paths.UnlockFishTips, Kind::Tip}, {paths.DialogBox, Kind::Tip},
                          {paths.DialogBoxChoice, Kind::Tip}, {paths.PageGuide, Kind::Guide}},
                         {HeldPage(), paths.DialogBoxChoice});
        popups_.onOpen = [this](const OpenedPopup& popup, ObjArray* data) {
            switch (popup.kind) {
                case Kind::Page:
                    calls.popups.push_back(popup.path);
                    calls.popupData.push_back(popup.data);
                    if (onPage) onPage(popup.path, data);
                    break;
                case Kind::Tip:
                    calls.tips.push_back(popup.path);
                    calls.tipData.push_back(popup.data);
                    break;
                case Kind::Guide:
                    calls.guides.push_back(ArgOr<int>(data, 0, 0));
                    if (onGuide) onGuide(ArgOr<int>(data, 0, 0));
                    break;
            }
        };
    }
    // A page that stays open (any page of the game would do).
    static std::string HeldPage() { return Main::prefabPaths()->PageShop; }
    // Opens (closes) the held page through the popup layer.
    void SetPageOpen(bool open) {
        if (open) {
            Main::popMgr()->OpenPopup(HeldPage());
            engine::Engine::Step();
        } else {
            Main::popMgr()->ClosePopup(HeldPage());
        }
        calls.popups.clear();
        calls.popupData.clear();
    }

    // The device clock at the fixture's hour of UTC at game hour `h`: a game day is
    // 20 real minutes from minute 0, 20 or 40 and starts at 04:00, 50 real seconds a
    // game hour. The clock reads it on its next tick.
    void SetGameHour(int h) {
        const int64_t hourStart = kTestNow - kTestNow % 3'600'000;
        SetClock(hourStart + static_cast<int64_t>((h + 20) % 24) * 50'000);
        if (GameTime* clock = GameTime::instance.get()) clock->CalTime();
    }
    // The device clock at `ms` now, running on with the simulated engine.
    void SetClock(int64_t ms) {
        now = ms - EngineMs();
        engine::DeviceClock::SetProvider([this] { return now + EngineMs(); });
    }
    static int64_t EngineMs() { return static_cast<int64_t>(engine::Time::unscaledTime() * 1000); }

    // Every spot of the tables has the weather `w` on every day.
    void SetWeather(int w) {
        nlohmann::json rows = nlohmann::json::parse(spotTable_);
        for (auto& row : rows) row["weather"] = nlohmann::json::array({nlohmann::json::array({w, 1})});
        SetSpotTable(rows.dump());
    }
    // Replaces the spot table (SetWeather starts from it).
    void SetSpotTable(const std::string& text) {
        spotTable_ = text;
        SetTable("Fg_spot", text);
    }

    // An audio manager in the scene with the spots' ambiences and the day's music
    // (the first of two music groups playing). It takes the models' sounds over.
    AudioManager* AddAudio() {
        auto* audio = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        for (const char* name : {"amb_2001", "amb_2002", "amb_rain", "amb_lake"}) {
            Sound sound;
            sound.clip = engine::AudioClip::FromSamples(name, std::vector<float>(441, 0.f), engine::Audio::kRate);
            sound.loop = true;
            audio->sounds.push_back(sound);
        }
        for (const char* name : {"1_morning", "2_morning", "1_noon", "1_dusk", "1_night"}) {
            audio->musicDict[name] = engine::AudioClip::FromSamples(name, std::vector<float>(441, 0.f), engine::Audio::kRate);
        }
        audio->musicGroupNum = 2;
        audio->curMusicGroup = 1;
        audio->musicSource.reset(engine::GameObject::Create("Music", audio->transform())->AddComponent<engine::AudioSource>());
        audio->musicSource->SetVolume(0);  // no music yet
        engine::Engine::Step();  // its sources are made on its first frame
        return audio;
    }
    // The ambience sources playing now.
    static std::vector<std::string> PlayingAmbience() {
        std::vector<std::string> out;
        if (AudioManager* audio = AudioManager::Instance()) {
            for (const auto& [name, source] : audio->audioDict)
                if (source && source->isPlaying()) out.push_back(name);
        }
        return out;
    }

    // Moves the mouse to a screen point (read in the next frame).
    static void PointAt(engine::Vector2 screen) {
        engine::Input::Inject(engine::InputEvent::MouseMove(screen));
        engine::Engine::Step();
    }
    static void PointAt(engine::Vector3 screen) { PointAt(engine::Vector2(screen.x, screen.y)); }

    // The analytics events reported so far.
    static std::vector<std::string> RecordedEvents() {
        std::vector<std::string> out;
        for (const TrackerReport& r : TrackerReports::All())
            if (r.service == "analytics" && r.kind == "event") out.push_back(r.name);
        return out;
    }

    // The spot objects placed under the spot holder.
    static std::vector<std::string> PlacedSpots(const FishingRig& rig) {
        std::vector<std::string> out;
        engine::Transform* content = rig.spotContent->transform();
        for (int i = 0; i < content->childCount(); ++i) {
            engine::GameObject* g = content->GetChild(i)->gameObject();
            if (!g->destroyPending()) out.push_back(g->name());
        }
        return out;
    }

    // A spot template with its root component (no animator).
    static void RegisterSpot(int mapId) {
        engine::Templates::Register(Spot::Address(mapId), [mapId] {
            auto g = engine::GameObject::CreateDetached("Spot_" + std::to_string(mapId));
            auto* spot = g->AddComponent<Spot>();
            spot->ambSoundSunny = "amb_" + std::to_string(mapId);
            spot->ambSoundRainy = "amb_rain";
            return g;
        });
    }

    // The fishing objects of the main scene, with the scripted cat or, with
    // `realCat`, the game's cat controller; every trigger is recorded.
    FishingRig BuildScene(bool realCat = false) {
        FishingRig rig = BuildFishingRig(
            nullptr, realCat ? nullptr : engine::AnimatorController::FromJson(nlohmann::json::parse(kScriptedCat)));
        rig.game->canvasScaler = ui.ui;
        rig.ctrl->hatMaterials = {"hat_7150", "hat_7151"};
        rig.ctrl->actionObserver = [this](const std::string& t) { triggers.push_back({t, engine::Time::time()}); };
        rig.cat->SetActive(false);  // shown again with its hat materials
        rig.cat->SetActive(true);
        return rig;
    }

    // Runs frames until `done` holds or `limit` seconds passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, double limit) {
        const double end = engine::Time::time() + limit;
        while (!done()) {
            if (engine::Time::time() >= end) return false;
            engine::Engine::Step();
        }
        return true;
    }
    static void RunFor(double seconds) { engine::Engine::RunFor(seconds); }

    // Runs `action` `delay` seconds of game time from now (in the update phase).
    void After(double delay, std::function<void()> action) {
        if (!scheduling_) {
            scheduling_ = true;
            engine::Engine::AddPhaseHook(engine::Phase::Update, [this] {
                const double now = engine::Time::time();
                auto due = std::partition(scheduled_.begin(), scheduled_.end(), [now](const auto& s) { return s.first > now; });
                std::vector<std::function<void()>> run;
                for (auto it = due; it != scheduled_.end(); ++it) run.push_back(std::move(it->second));
                scheduled_.erase(due, scheduled_.end());
                for (auto& fn : run) fn();
            });
        }
        scheduled_.emplace_back(engine::Time::time() + delay, std::move(action));
    }

    // Records every change of the loop's shared state, with its time.
    void RecordStates() {
        engine::Engine::AddPhaseHook(engine::Phase::EndOfFrame, [this] {
            if (states.empty() || states.back().state != Game::curFishingState) {
                states.push_back({Game::curFishingState, engine::Time::time()});
            }
        });
    }
    std::vector<FishingState> StateSequence() const {
        std::vector<FishingState> out;
        for (const auto& s : states) out.push_back(s.state);
        return out;
    }
    double TimeOfFirst(const std::string& trigger, double after = -1) const {
        for (const auto& t : triggers) {
            if (t.name == trigger && t.time > after) return t.time;
        }
        return -1;
    }

    // The triggers set so far, without the idle ones ("Yawn", "Wink", "DrinkTea").
    std::vector<std::string> TriggerNames() const {
        std::vector<std::string> out;
        for (const auto& t : triggers) {
            if (t.name != "Yawn" && t.name != "Wink" && t.name != "DrinkTea") out.push_back(t.name);
        }
        return out;
    }
    size_t TriggerCount(const std::string& name) const {
        size_t n = 0;
        for (const auto& t : triggers) n += t.name == name;
        return n;
    }

    struct StateAt {
        FishingState state;
        double time;
    };

    FishingCalls calls;
    std::vector<Trigger> triggers;
    std::vector<StateAt> states;
    std::function<void(int guide)> onGuide;
    std::function<void(const std::string& path, ObjArray* data)> onPage;
    scene::UiRoot ui;

private:
    testutil::TempDataDir data_;  // the autosave writes here
    ReportingPopups popups_;
    std::string spotTable_ = FixtureSpotTable();
    static std::string FixtureSpotTable() {
        std::ifstream in(FishingFixtureDir() + "/Fg_spot.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool scheduling_ = false;
    std::vector<std::pair<double, std::function<void()>>> scheduled_;
};

}  // namespace game::testing
