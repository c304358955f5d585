// The game as a player meets it, in this process: booted as the executable boots
// (game::Boot(), headless at the 1280 x 720 canvas, offline, muted, simulated clock at
// 1/60 s a frame, seeded), in a data folder prepared for the test (tutorial done, a
// chosen language), driven by pointer presses and releases at screen positions.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/ui/UI.h"
#include "framework/config/Consts.h"
#include "framework/core/Boot.h"
#include "framework/core/Main.h"
#include "framework/core/Utils.h"
#include "framework/model/Model.h"
#include "framework/model/SaveRecords.h"
#include "framework/save/DataSaveLoadFile.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "tests/app/GameRunKit.h"
#include "tests/app/PictureChecks.h"
#include "tests/engine/platform/TempDataDir.h"
#include "world/title/Login.h"
#include "world/title/LoginScene.h"

namespace testutil {

class PlayedGame : public ::testing::Test {
protected:
    // The data folder of a player past the tutorial who plays in `language`.
    void Prepare(game::LanguageType language) {
        data = std::make_unique<TempDataDir>();
        WriteTutorialDone(data->Path());
        InProcessGame session(data->Path());
        game::SettingData settings;
        settings.languageType = language;
        game::DataSaveLoadFile::Instance()->SaveSetting(&settings, game::Consts::Instance()->SETTINGDATA_FILE_NAME);
    }
    // Boots the game at the title.
    void Boot() {
        engine::EngineOptions o;
        o.simulated = true;
        o.startUnixMs = 1782900000000;  // a July morning
        o.seed = 7;
        engine::Engine::Init(o);
        if (data) engine::Platform::SetDataDir(data->Path());
        engine::Platform::SetOffline(true);
        engine::Audio::SetMuted(true);
        game::Utils::SetAssetsRoot(std::string(PEBBLECAST_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(engine::Window::Open(true, 1280, 720));
        logId = engine::Debug::Subscribe([this](const engine::LogEntry& e) { log += e.text + "\n"; });
        booted = true;
        engine::SceneManager::LoadScene(game::Boot());
    }
    // Boots, presses Start and confirms the offline warning: the main scene is shown.
    void EnterMainScene() {
        Boot();
        ASSERT_TRUE(RunUntil([] { return game::FindLogin() && game::FindLogin()->IsReady(); }, 20.0)) << log;
        Click(*game::FindLogin()->btnStart);
        engine::Button* confirm = PageButton(game::Main::prefabPaths()->PageNetworkError, "confirm");
        ASSERT_NE(confirm, nullptr) << log;
        Click(*confirm);
        ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Main"; }, 10.0)) << log;
        RunUntil([] { return false; }, 1.0);  // its first frames are drawn
    }
    // Ends the run (a test may boot again after it).
    void TearDown() override {
        if (!booted) return;
        booted = false;
        log.clear();
        engine::Debug::Unsubscribe(logId);
        engine::Window::Close();
        engine::Engine::Shutdown();
        game::Main::ResetForTests();
        engine::Input::Reset();
        engine::Platform::SetOffline(false);
    }

    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
            if (done()) return true;
            engine::Engine::Step();
        }
        return done();
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->name(); }
    static engine::Transform* FindDeep(engine::Transform* t, const std::string& name) {
        if (t->gameObject()->name() == name) return t;
        for (int i = 0; i < t->childCount(); ++i)
            if (engine::Transform* found = FindDeep(t->GetChild(i), name)) return found;
        return nullptr;
    }

    // The screen rectangle of a UI rectangle (pixels, y up), through its canvas's camera.
    static engine::Rect ScreenRect(engine::RectTransform& rt) {
        engine::Vector3 corners[4];
        rt.GetWorldCorners(corners);
        const engine::Camera* camera = nullptr;
        for (engine::Transform* t = &rt; t; t = t->parent())
            if (auto* canvas = t->gameObject()->GetComponent<engine::Canvas>())
                camera = canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera.get();
        const engine::Vector2 a = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
        const engine::Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    // The same rectangle in picture pixels (rows from the top).
    static shots::Rect PictureRect(engine::RectTransform& rt) {
        const engine::Rect r = ScreenRect(rt);
        return {static_cast<int>(r.x), static_cast<int>(720 - r.y - r.height), static_cast<int>(r.x + r.width),
                static_cast<int>(720 - r.y)};
    }
    // A press and a release at a screen point, one frame apart.
    void ClickAt(engine::Vector2 at) {
        engine::Input::Inject(engine::InputEvent::MouseMove(at));
        engine::Input::Inject(engine::InputEvent::MouseDown(at));
        engine::Engine::Step();
        engine::Input::Inject(engine::InputEvent::MouseUp(at));
        engine::Engine::Step();
    }
    void Click(engine::Button& button) {
        const engine::Rect r = ScreenRect(*static_cast<engine::RectTransform*>(button.transform()));
        ClickAt({r.x + r.width / 2, r.y + r.height / 2});
    }
    // The named button of the page open at `address`, once it is shown.
    engine::Button* PageButton(const std::string& address, const std::string& name) {
        engine::Button* found = nullptr;
        RunUntil(
            [&] {
                auto& pages = game::Main::popMgr()->popDic;
                auto it = pages.find(address);
                engine::GameObject* page = it == pages.end() ? nullptr : it->second.get();
                engine::Transform* t = page && page->activeInHierarchy() ? FindDeep(page->transform(), name) : nullptr;
                found = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
                return found && found->gameObject()->activeInHierarchy();
            },
            5.0);
        return found;
    }
    // The active object of type T, once there is one.
    template <typename T>
    T* WaitFor(double seconds) {
        T* found = nullptr;
        RunUntil(
            [&] {
                found = engine::GameObject::FindObjectOfType<T>();
                return found && found->gameObject()->activeInHierarchy();
            },
            seconds);
        return found && found->gameObject()->activeInHierarchy() ? found : nullptr;
    }
    // The next frame as drawn, also written to the screenshot folder as `name`.
    engine::Capture Shoot(const std::string& name) {
        engine::Capture shot;
        engine::Screenshot::CaptureNextFrame([&shot](const engine::Capture& c) { shot = c; });
        engine::Engine::Step();
        EXPECT_EQ(shot.width, 1280) << name;
        EXPECT_EQ(shot.height, 720) << name;
        if (shot.width > 0) {
            EXPECT_TRUE(engine::Screenshot::SavePng(shot, shots::PathOf(name))) << name;
        }
        return shot;
    }

    std::unique_ptr<TempDataDir> data;
    std::string log;
    int logId = 0;
    bool booted = false;
};

}  // namespace testutil
