// A simulated engine with a headless 1280 x 720 screen and the shipped assets, in
// which the game's scenes are registered as the executable registers them.
#pragma once
#include <string>

#include "engine/assets/Catalogue.h"
#include "engine/core/Templates.h"
#include "engine/render/Window.h"
#include "framework/core/Main.h"
#include "tests/engine/core/EngineFixture.h"

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::Main::ResetForTests();
        engine::Catalogue::SetRoot("");
        ASSERT_TRUE(engine::Window::Open(true, 1280, 720));
    }
    void TearDown() override {
        engine::Window::Close();
        engine::Templates::Clear();
        EngineTest::TearDown();
        game::Main::ResetForTests();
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
};
