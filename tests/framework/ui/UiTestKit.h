// A simulated engine for the presentation services: an empty catalogue, fake
// templates registered under real addresses, frames run until a condition, and
// a look into the engine log.
#pragma once
#include <functional>
#include <string>

#include "engine/assets/Catalogue.h"
#include "engine/core/Templates.h"
#include "framework/core/Main.h"
#include "framework/ui/PrefabPaths.h"
#include "tests/engine/core/EngineFixture.h"

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::Main::ResetForTests();
        // No files: the fake templates are all there is (ShippedAssets() for the real ones).
        engine::Catalogue::SetRoot(::testing::TempDir() + "/no-assets");
    }
    static void ShippedAssets() { engine::Catalogue::SetRoot(""); }
    void TearDown() override {
        engine::Templates::Clear();
        engine::Catalogue::SetRoot("");
        EngineTest::TearDown();
        game::Main::ResetForTests();
    }

    // Registers a template built by `fill` on an inactive object named after the address.
    static void RegisterTemplate(const std::string& address,
                                 std::function<void(engine::GameObject&)> fill = {}) {
        engine::Templates::Register(address, [address, fill] {
            auto g = engine::GameObject::CreateDetached(address);
            g->SetActive(false);
            if (fill) fill(*g);
            return g;
        });
    }

    // Runs frames until `done` or `limit` frames passed; the frames run.
    int FramesUntil(const std::function<bool()>& done, int limit = 10) {
        int n = 0;
        while (!done() && n < limit) {
            engine::Engine::Step();
            ++n;
        }
        return n;
    }

    int LogCount(const std::string& text, engine::LogKind kind) const {
        int n = 0;
        for (auto& e : log)
            if (e.kind == kind && e.text.find(text) != std::string::npos) ++n;
        return n;
    }

    game::PrefabPaths paths;
};
