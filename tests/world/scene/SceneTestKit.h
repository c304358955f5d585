// A simulated engine with a headless 1280 x 720 screen, the shipped assets and tables,
// a fresh data folder and a new game in the models (as the title screen leaves them),
// in which the game's scenes are registered as the executable registers them.
#pragma once
#include <memory>
#include <string>

#include "engine/assets/Catalogue.h"
#include "engine/core/Templates.h"
#include "engine/render/Window.h"
#include "framework/core/Main.h"
#include "framework/core/Utils.h"
#include "framework/save/ProgressLoad.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/platform/TempDataDir.h"

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::Main::ResetForTests();
        data_ = std::make_unique<testutil::TempDataDir>();
        engine::Catalogue::SetRoot("");
        game::Utils::SetAssetsRoot(std::string(PEBBLECAST_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(engine::Window::Open(true, 1280, 720));
        bool loaded = false;
        game::Main::utils()->LoadConfigData([&](game::ObjArray*) { loaded = true; });
        for (int i = 0; i < 5 && !loaded; ++i) engine::Engine::Step();
        ASSERT_TRUE(loaded) << "the configuration tables";
        game::LoadProgressModels(false);
    }
    void TearDown() override {
        engine::SceneManager::LoadScene("Empty");
        engine::Engine::Step();
        engine::Window::Close();
        engine::Templates::Clear();
        EngineTest::TearDown();
        game::Main::ResetForTests();
        data_.reset();
    }

    // Loads a registered scene now and runs one frame (the components start).
    static void Enter(const std::string& name) {
        engine::SceneManager::LoadScene(name);
        engine::Engine::Step();
    }

    int Errors() const {
        int n = 0;
        for (auto& e : log)
            if (e.kind == engine::LogKind::Error || e.kind == engine::LogKind::Exception) ++n;
        return n;
    }
    std::string FirstError() const {
        for (auto& e : log)
            if (e.kind == engine::LogKind::Error || e.kind == engine::LogKind::Exception) return e.text;
        return "";
    }

private:
    std::unique_ptr<testutil::TempDataDir> data_;
};
