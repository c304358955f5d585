// Test support for the camp, the HUD, the NPC visitors, the mini-game and the debug
// panel: the model fixture (tables from small fixtures, seeded generator, event
// records) on a fresh simulated engine (1/60 s a frame) with an empty active scene.
#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/util/Random.h"
#include "tests/framework/model/ModelTestSupport.h"
#include "world/debug/Cheat.h"

namespace game::testing {

class CampTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        engine::EngineOptions o;
        o.simulated = true;
        o.startUnixMs = kTestNow;
        engine::Engine::Init(o);
        engine::SceneManager::Register("CampTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("CampTest");
        engine::Input::Reset();
        engine::Random::InitState(12345);
        Cheat::ResetForTests();
        NewGame();
    }
    void TearDown() override {
        Cheat::ResetForTests();
        engine::Input::Reset();
        engine::Engine::Shutdown();
        ModelTest::TearDown();
    }

    // A new game on map 2001 with its NPC 802, then no records of it.
    void NewGame() {
        player().Init(nullptr);
        maps().Init(nullptr);
        backPack().Init(nullptr);
        model().guideModel.Init(nullptr);
        ClearRecords();
    }

    static engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    }
    template <class T>
    static T* Add(const std::string& name, engine::GameObject* parent = nullptr) {
        return Make(name, parent)->AddComponent<T>();
    }
    static void RunFor(double seconds) { engine::Engine::RunFor(seconds); }
    static void Frames(int n) { engine::Engine::RunFrames(n); }
};

}  // namespace game::testing
