/*
 * Polls F12 each update and writes the following frame to a PNG file. Ensure supplies the one
 * component that does this, Start fixes the folder that Update builds its paths from, and the
 * saving itself happens later, in a callback from the screenshot service.
 */
#include "screens/desktop/ScreenCap.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screenshot.h"
#include "engine/util/DateTime.h"

namespace game {

ScreenCap* ScreenCap::Ensure() {
    if (auto* found = engine::GameObject::FindObjectOfType<ScreenCap>()) return found;
    engine::GameObject* holder = engine::GameObject::Create("ScreenCap");
    engine::GameObject::DontDestroyOnLoad(holder);
    return holder->AddComponent<ScreenCap>();
}

void ScreenCap::Start() {
    filePath = engine::Platform::DataPath() + "/../SaveData/";
    // With an error_code the call reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::error_code error;
    std::filesystem::create_directories(filePath, error);
    if (error) engine::Debug::LogWarning("截图文件夹创建失败：" + filePath + " " + error.message());
}

void ScreenCap::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::F12)) return;
    fileName = engine::DateTime::Now().Format("yyyy_MM_dd_HH_mm_ss");
    const std::string path = filePath + fileName + ".png";
    // The path is captured by value, so the callback depends neither on this component nor on a
    // fileName changed by a later press.
    engine::Screenshot::CaptureNextFrame([path](const engine::Capture& shot) {
        if (engine::Screenshot::SavePng(shot, path)) {
            engine::Debug::Log("Screenshot saved to: " + path);
        } else {
            engine::Debug::LogError("截图保存失败：" + path);
        }
    });
}

}  // namespace game
