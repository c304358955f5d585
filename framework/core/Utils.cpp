#include "framework/core/Utils.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Launch.h"
#include "engine/platform/Platform.h"
#include "engine/util/Random.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/core/Main.h"

namespace game {
namespace {
std::string& AssetsRootSetting() {
    static std::string root;
    return root;
}

std::string ExecutableDir() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}
}  // namespace

Utils* Utils::Instance() {
    static Utils* instance = new Utils();
    return instance;
}

void Utils::SetAssetsRoot(std::string dir) { AssetsRootSetting() = std::move(dir); }

std::string Utils::AssetsRoot() {
    if (!AssetsRootSetting().empty()) return AssetsRootSetting();
    const std::string& option = engine::Launch::Get().assetsDir;
    if (!option.empty()) return option;
    return ExecutableDir() + "/assets";
}

void Utils::LoadConfigData(Callback callback, ObjArray data) {
    // The texts labelled "configs" are the files of the configs folder.
    const std::filesystem::path folder = std::filesystem::path(AssetsRoot()) / "configs";
    auto payload = std::make_shared<ObjArray>(std::move(data));
    engine::Engine::RunNextFrame([folder, callback = std::move(callback), payload] {
        if (ConfigDataMan::LoadFolder(folder) == 0) return;  // nothing loaded: no callback
        if (callback) callback(payload.get());
    });
}

void Utils::InitConfigDataMan() {
    if (ConfigDataMan* config = Main::config()) config->ClearTables();
}

int Utils::GetDataByWeight(const IntGrid& data) const {
    int64_t total = 0;
    for (const auto& pair : data) total += ValueAt(pair, 1);
    const int64_t r = total > 0 ? engine::Random::Range(0, static_cast<int>(std::min<int64_t>(total, INT32_MAX))) : 0;
    int64_t sum = 0;
    for (const auto& pair : data) {
        sum += ValueAt(pair, 1);
        if (r < sum) return ValueAt(pair, 0);
    }
    return 0;
}

bool Utils::IsPointInPolygon(engine::Vector2 point, const std::vector<engine::Vector2>& polygon) const {
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const engine::Vector2& vi = polygon[i];
        const engine::Vector2& vj = polygon[j];
        if ((vi.y > point.y) != (vj.y > point.y) &&
            point.x - vi.x < (vj.x - vi.x) * (point.y - vi.y) / (vj.y - vi.y)) {
            inside = !inside;
        }
    }
    return inside;
}

float Utils::GetValueChangeInterval(float oldValue, float oldMin, float oldMax, float newMin, float newMax) const {
    return (oldValue - oldMin) * (newMax - newMin) / (oldMax - oldMin) + newMin;
}

void Utils::ExitGame() const { engine::Engine::Quit(); }

LanguageType Utils::GetLanguageBySystem() const { return LanguageOf(engine::Platform::GetSystemLanguage()); }

LanguageType Utils::LanguageOf(engine::SystemLanguage language) {
    using engine::SystemLanguage;
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified: return LanguageType::Chinese;
        case SystemLanguage::ChineseTraditional: return LanguageType::TraditionalChinese;
        case SystemLanguage::Japanese: return LanguageType::Japanese;
        case SystemLanguage::Korean: return LanguageType::Korean;
        case SystemLanguage::German: return LanguageType::German;
        case SystemLanguage::Russian: return LanguageType::Russian;
        case SystemLanguage::French: return LanguageType::French;
        case SystemLanguage::Spanish: return LanguageType::LatinSpanish;
        case SystemLanguage::Portuguese: return LanguageType::BrazilianPortuguese;
        case SystemLanguage::Turkish: return LanguageType::Turkish;
        default: return LanguageType::English;
    }
}

}  // namespace game
