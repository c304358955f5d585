// Test support for the fishing scene: the model fixture with small fishing
// tables, a simulated engine (1/60 s frames) starting at the fixture's date,
// the fishing ports replaced by recorders and fakes, and a builder of the main
// scene's fishing objects with a scripted cat (or the real cat controller).
#pragma once
#include <algorithm>
#include <functional>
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
#include "world/fishing/FishingServices.h"
#include "world/fishing/Game.h"
#include "world/fishing/Spot.h"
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

// What the fishing code asked of the services around it.
struct FishingCalls {
    std::vector<std::string> popups;
    std::vector<ObjArray> popupData;
    std::vector<std::string> tips;
    std::vector<ObjArray> tipData;
    std::vector<int> guides;
    std::vector<std::string> sounds;
    std::vector<std::string> music;
    std::vector<std::string> recorded;
    std::vector<float> canvasMatches;
    std::vector<std::string> loadedTemplates;
    std::vector<std::string> looks;  // pointer looks asked for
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
        engine::SceneManager::Register("FishingTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("FishingTest");
        engine::Random::InitState(12345);
        Game::curFishingState = FishingState::Waiting;
        Game::startled = false;
        Game::pettable = false;
        Game::baitCfg = nullptr;
        InstallFakes();
        model().ReSet();
        // The opening and the first mini-game offer have been explained.
        model().guideModel.completedGuides = {9801, 9803};
        RegisterSpot(2001);
        RegisterSpot(2002);
        ClearRecords();
    }

    void TearDown() override {
        // The catalogue forgets the loaded spots before their templates go.
        engine::Catalogue::SetRoot(engine::Catalogue::root());
        engine::Templates::Unregister(FishingPaths::Spot(2001));
        engine::Templates::Unregister(FishingPaths::Spot(2002));
        engine::Engine::Shutdown();
        CatAnimatorCtrl::Instance = nullptr;
        Game::baitCfg = nullptr;
        ResetFishingServices();
        ModelTest::TearDown();
    }

    // The ports as recorders; the clock at `hour`, every spot's weather `weather`.
    void InstallFakes() {
        ResetFishingServices();
        auto& s = Services();
        s.openPopup = [this](const std::string& path, ObjArray* data) {
            calls.popups.push_back(path);
            calls.popupData.push_back(data ? *data : ObjArray{});
        };
        s.openTip = [this](const std::string& path, ObjArray data) {
            calls.tips.push_back(path);
            calls.tipData.push_back(std::move(data));
        };
        s.openGuidePopup = [this](const std::string&, ObjArray data) {
            calls.guides.push_back(ArgOr<int>(&data, 0, 0));
            if (onGuide) onGuide(ArgOr<int>(&data, 0, 0));
        };
        s.isHaveOpenPopup = [this] { return popupOpen; };
        s.isTipOpen = [this](const std::string& path) { return openTips.count(path) != 0; };
        s.playAudio = [this](const std::string& name) { calls.sounds.push_back(name); };
        s.switchAmbSound = [this](const std::string& name) { calls.sounds.push_back("amb:" + name); };
        s.getMusicGroup = [](bool next) { return next ? 2 : 1; };
        s.switchMusic = [this](const std::string& name, float) { calls.music.push_back(name); };
        s.setMusicLoop = [](bool) {};
        auto loadTemplate = s.loadTemplate;
        s.loadTemplate = [this, loadTemplate](const std::string& address, FishingServices::TemplateDone done) {
            calls.loadedTemplates.push_back(address);
            loadTemplate(address, std::move(done));
        };
        s.gameHour = [this] { return hour; };
        s.gameMinute = [] { return 0; };
        s.gameSecond = [] { return 0; };
        s.getCurWeather = [this](const Fg_spot&) { return weather; };
        s.isInCampsite = [this] { return inCamp; };
        s.fastMinigame = [this] { return fastMinigame; };
        s.recordEvent = [this](const std::string& name) { calls.recorded.push_back(name); };
        s.screenSize = [this] { return screen; };
        s.setCanvasMatch = [this](engine::GameObject*, float m) { calls.canvasMatches.push_back(m); };
        s.touchCount = [this] { return touches; };
        s.pointerWorldPosition = [this] { return pointerWorld; };
        s.pointerInRect = [this](engine::Transform*) { return pointerLocal; };
        s.showDefaultTexture = [this] { calls.looks.push_back("default"); };
        s.showInteractTexture = [this] { calls.looks.push_back("interact"); };
    }

    // A spot template with its root component (no animator).
    static void RegisterSpot(int mapId) {
        engine::Templates::Register(FishingPaths::Spot(mapId), [mapId] {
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
    std::set<std::string> openTips;
    bool popupOpen = false;
    bool inCamp = false;
    bool fastMinigame = false;
    int hour = 12;
    int weather = 1;
    int touches = 0;
    engine::Vector2 screen{1280, 720};
    engine::Vector3 pointerWorld;
    engine::Vector2 pointerLocal;

private:
    bool scheduling_ = false;
    std::vector<std::pair<double, std::function<void()>>> scheduled_;
};

}  // namespace game::testing
