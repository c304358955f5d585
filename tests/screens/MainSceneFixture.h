// The page tests' fixture: the game booted in this process as the executable boots
// it (simulated clock at 1/60 s a frame, seeded, offline, muted, a headless
// 1280 x 720 window, game::Boot()), for a returning player whose save files are
// written first (tutorial done, then the test's own edits through EditSave), and
// taken into the main scene through the title's Start button and the popups that
// follow, all by pointer clicks. Every test starts from a fresh data folder and a
// fresh service root, so the whole binary runs in one process.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/ui/UI.h"
#include "framework/core/Boot.h"
#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/core/Utils.h"
#include "framework/model/Model.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "services/framework/QuenbyRec.h"
#include "tests/app/GameRunKit.h"
#include "tests/engine/platform/TempDataDir.h"
#include "world/fishing/Game.h"
#include "world/title/GameSave.h"
#include "world/title/Login.h"
#include "world/title/LoginScene.h"

class MainSceneTest : public ::testing::Test {
protected:
    // Edits the returning player's models before they are saved (gold, basket fish,
    // props held, language, ...). Set it before SetUp runs (in the test's constructor
    // or a derived fixture's), or call StartGame yourself after setting it.
    std::function<void(game::Model&)> EditSave;
    // Whether SetUp boots and enters the main scene on its own.
    bool autoStart = true;
    // Whether the platform reports a network (for a test's own loopback servers).
    bool online = false;
    // Whether StartGame goes on from the title into the main scene (else it stops once
    // the title is booted and its buttons show).
    bool enterMainScene = true;

    void SetUp() override {
        if (autoStart) StartGame();
    }
    void TearDown() override {
        if (!started_) return;
        engine::Debug::Unsubscribe(logId_);
        engine::Window::Close();
        engine::Engine::Shutdown();
        game::Main::ResetForTests();  // the popup layer with it
        game::QuenbyRec::ResetForTests();  // the title scene's service bootstrap
        game::EventManager::ResetForTests();
        game::Game::baitCfg = nullptr;
        engine::Platform::SetOffline(false);
        // Boot set the game's physics scale; the engine's own tests expect its defaults.
        if (engine::Physics2D::unitsPerMetre() != 100) engine::Physics2D::SetUnitsPerMetre(100);
        engine::Physics2D::SetGravity({0, -981});
        started_ = false;
    }

    // Writes the save, boots and clicks through to the main scene.
    void StartGame() {
        // A test of another fixture may have left the popup layer (it outlives the service root) busy.
        game::PopManager::ResetForTests();
        WriteSave();
        engine::EngineOptions o;
        o.simulated = true;
        o.startUnixMs = startUnixMs;
        o.seed = 7;
        engine::Engine::Init(o);
        started_ = true;
        engine::Platform::SetDataDir(data.Path());
        engine::Platform::SetOffline(!online);
        engine::Audio::SetMuted(true);
        game::Utils::SetAssetsRoot(std::string(PEBBLECAST_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(engine::Window::Open(true, 1280, 720));
        logId_ = engine::Debug::Subscribe([this](const engine::LogEntry& e) { log += e.text + "\n"; });
        engine::SceneManager::LoadScene(game::Boot());
        if (enterMainScene) {
            EnterMainScene();
        } else {
            ASSERT_TRUE(RunUntil([] { return game::FindLogin() && game::FindLogin()->IsReady(); }, 20.0)) << LogTail();
        }
    }

    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
            if (done()) return true;
            engine::Engine::Step();
        }
        return done();
    }
    void RunSeconds(double seconds) {
        RunUntil([] { return false; }, seconds);
    }

    // The first component of type T whose object shows, once one does within `seconds`.
    template <class T>
    T* WaitForShown(double seconds) {
        T* found = nullptr;
        RunUntil(
            [&] {
                found = engine::GameObject::FindObjectOfType<T>();
                return found && found->gameObject()->activeInHierarchy();
            },
            seconds);
        return found && found->gameObject()->activeInHierarchy() ? found : nullptr;
    }

    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->name(); }

    // The first object of that name in the tree (inactive ones included).
    static engine::Transform* FindDeep(engine::Transform* t, const std::string& name) {
        if (!t) return nullptr;
        if (t->gameObject()->name() == name) return t;
        for (int i = 0; i < t->childCount(); ++i)
            if (engine::Transform* found = FindDeep(t->GetChild(i), name)) return found;
        return nullptr;
    }
    // The named object anywhere in the active scene or the persistent one.
    static engine::Transform* FindInScene(const std::string& name) {
        engine::GameObject* g = engine::GameObject::Find(name);
        return g ? g->transform() : nullptr;
    }

    // The shown rows (children from 1, after the template) of a row group, or every
    // shown child when `all`.
    static std::vector<engine::Transform*> Rows(engine::Transform* group, bool all = false) {
        std::vector<engine::Transform*> out;
        for (int i = all ? 0 : 1; group && i < group->childCount(); ++i)
            if (group->GetChild(i)->gameObject()->activeSelf()) out.push_back(group->GetChild(i));
        return out;
    }
    // The text of a row's named label, "<hidden>" while it is hidden.
    static std::string TextOf(engine::Transform* row, const std::string& name) {
        engine::Transform* t = row->Find(name);
        auto* label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return label && t->gameObject()->activeSelf() ? label->GetText() : "<hidden>";
    }

    // The page open at `address` while it is shown (null otherwise).
    static engine::GameObject* OpenPage(const std::string& address) {
        auto& pages = game::Main::popMgr()->popDic;
        auto it = pages.find(address);
        engine::GameObject* page = it == pages.end() ? nullptr : it->second.get();
        return page && page->activeInHierarchy() ? page : nullptr;
    }

    static engine::Vector2 ScreenMiddle(const engine::Component& c) { return testutil::ScreenMiddle(c); }
    void PointerMove(engine::Vector2 at) {
        engine::Input::Inject(engine::InputEvent::MouseMove(at));
        engine::Engine::Step();
    }
    void Click(engine::Vector2 at) {
        engine::Input::Inject(engine::InputEvent::MouseMove(at));
        engine::Input::Inject(engine::InputEvent::MouseDown(at));
        engine::Engine::Step();
        engine::Input::Inject(engine::InputEvent::MouseUp(at));
        engine::Engine::Step();
    }
    void Click(const engine::Component& button) { Click(ScreenMiddle(button)); }

    // The named button inside the page open at `address`, once it is shown.
    engine::Button* PageButton(const std::string& address, const std::string& name, double seconds = 5.0) {
        engine::Button* found = nullptr;
        RunUntil(
            [&] {
                engine::GameObject* page = OpenPage(address);
                engine::Transform* t = page ? FindDeep(page->transform(), name) : nullptr;
                found = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
                return found && found->gameObject()->activeInHierarchy();
            },
            seconds);
        return found;
    }
    // Clicks the named button of the page at `address`; false when it never showed.
    bool ClickInPage(const std::string& address, const std::string& name) {
        engine::Button* b = PageButton(address, name);
        if (!b) return false;
        Click(*b);
        return true;
    }

    // Draws the next frame and keeps it as build/screenshots/<name>.png.
    engine::Capture Screenshot(const std::string& name) {
        engine::Capture shot;
        bool taken = false;
        engine::Screenshot::CaptureNextFrame([&](const engine::Capture& c) { shot = c, taken = true; });
        for (int i = 0; i < 3 && !taken; ++i) engine::Engine::Step();
        EXPECT_TRUE(taken) << "no frame was drawn for " << name;
        const std::filesystem::path dir = std::filesystem::path(PEBBLECAST_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        if (taken) {
            EXPECT_TRUE(engine::Screenshot::SavePng(shot, (dir / (name + ".png")).string()));
        }
        return shot;
    }

    static game::Model& model() { return *game::Main::model(); }
    static const game::PrefabPaths& paths() { return *game::Main::prefabPaths(); }
    bool Logged(const std::string& text) const { return log.find(text) != std::string::npos; }
    std::string LogTail(size_t n = 4000) const { return log.substr(log.size() > n ? log.size() - n : 0); }

    int64_t startUnixMs = 1782900000000;  // a July morning
    testutil::TempDataDir data;
    std::string log;

private:
    // A new game's models, the tutorial done, the test's edits, saved as the game saves.
    void WriteSave() {
        testutil::SaveReturningPlayer(data.Path(), EditSave);
    }

    // Start on the title, then the popups that follow (the time-check warning when
    // offline), until the main scene runs with no page open.
    void EnterMainScene() {
        ASSERT_TRUE(RunUntil([] { return game::FindLogin() && game::FindLogin()->IsReady(); }, 20.0)) << LogTail();
        Click(*game::FindLogin()->btnStart);
        const std::string warning = paths().PageNetworkError;
        ASSERT_TRUE(RunUntil([&] { return OpenPage(warning) || ActiveScene() == "Main"; }, 10.0)) << LogTail();
        if (OpenPage(warning)) {
            ASSERT_TRUE(ClickInPage(warning, "confirm")) << LogTail();
        }
        ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Main"; }, 10.0)) << LogTail();
        RunSeconds(1.0);
    }

    bool started_ = false;
    int logId_ = 0;
};
