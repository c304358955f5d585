/*
 * Turns the screen or a given texture into a JPEG on disk and passes its path on for sharing. Both
 * public entry points start the same coroutine, ShareRoutine; a null texture is what selects the
 * screen capture. The coroutine spreads the work over several frames and calls Share only after
 * the file is written.
 */
#include "services/framework/TesselNativeShare.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/Launch.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screenshot.h"
#include "services/framework/TXCoreUtils.h"

namespace game {
namespace {
// The pixels of a texture as a capture (rows from the top).
engine::Capture CaptureOf(const engine::Texture& texture) {
    engine::Capture c;
    c.width = texture.width;
    c.height = texture.height;
    c.rgba = engine::Textures::PixelsOf(texture);
    return c;
}
}  // namespace

std::string TesselNativeShare::ShareFolder() { return engine::Platform::PersistentDataPath() + kShareFolder; }

void TesselNativeShare::ShareScreenShot(const std::string& title, const std::string& desc, const std::string& url) {
    StartRoutine(ShareRoutine(ShareFolder(), title, desc, url, nullptr));
}

void TesselNativeShare::ShareTexture(const std::string& title, const std::string& desc, const std::string& url,
                                     engine::TexturePtr texture) {
    StartRoutine(ShareRoutine(ShareFolder(), title, desc, url, std::move(texture)));
}

// Every parameter is taken by value: the coroutine outlives the call that started it, and
// references to the caller's strings could dangle after the first co_await.
engine::Routine TesselNativeShare::ShareRoutine(std::string folder, std::string title, std::string desc,
                                                std::string url, engine::TexturePtr texture) {
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) {
        engine::Debug::Log("create temp screenshot directory");
        // The error_code overload reports a failure instead of throwing, and it overwrites
        // whatever the exists call left in error, so the test below concerns the creation alone.
        std::filesystem::create_directories(folder, error);
        if (error) {
            engine::Debug::LogError("分享图片文件夹创建失败：" + folder + " " + error.message());
            co_return;
        }
    }
    // CaptureNow reads the screen, so the routine first waits for the frame to end; a texture
    // share passes through the same wait.
    co_await engine::EndOfFrame{};
    const engine::Capture picture = texture ? CaptureOf(*texture) : engine::Screenshot::CaptureNow();
    // An empty capture skips the encoder and yields no bytes, so a failed capture and a failed
    // encoding both end at the check below.
    const std::vector<uint8_t> jpeg = picture.empty() ? std::vector<uint8_t>{} : engine::Screenshot::EncodeJpg(picture);
    const std::string path = folder + kPictureName;
    if (jpeg.empty()) {
        engine::Debug::LogError("分享图片编码失败");
        co_return;
    }
    {
        // The inner block ends the stream's lifetime, which flushes and closes the file before
        // Share hands out its path.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
        if (!out) {
            engine::Debug::LogError("分享图片写入失败：" + path);
            co_return;
        }
    }
    co_await engine::EndOfFrame{};
    co_await engine::RealSeconds{0.2f};
    Instance()->Share(title, desc, url, path);
}

void TesselNativeShare::Share(const std::string& title, const std::string& desc, const std::string& url,
                              const std::string& imagePath) {
    TXCoreUtils::SocialShare(title, desc, url, imagePath);
    if (engine::Platform::IsAndroid() || engine::Launch::Get().offline) return;
    // No share dialog on the desktop: the folder of the picture, for the player to pass on.
    const std::string folder = std::filesystem::path(imagePath).parent_path().string();
    if (!engine::Platform::OpenURL(folder)) engine::Debug::LogWarning("分享文件夹无法打开：" + folder);
}

}  // namespace game
