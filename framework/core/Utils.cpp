/*
 * Implements helpers around the asset catalogue, the configuration tables and the device language,
 * plus a few calculations. Configuration texts travel from the catalogue through LoadConfigData
 * into ConfigDataMan's text map; InitConfigDataMan drops the built tables, a separate call that
 * LoadConfigData does not make. Both SetImage overloads load through AssetManager and apply the
 * sprite in a callback.
 */
#include "framework/core/Utils.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/Catalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/Launch.h"
#include "engine/platform/Platform.h"
#include "engine/util/Random.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/core/Main.h"

namespace game {
namespace {
constexpr const char* kConfigLabel = "configs";

// The label, or the table files by address when the asset folder has no such label.
std::vector<std::string> ConfigKeys() {
    if (!engine::Catalogue::AddressesOf(kConfigLabel).empty()) return {kConfigLabel};
    std::vector<std::string> keys;
    for (std::string_view table : ConfigDataMan::kTableNames) {
        const std::string address = "Assets/configs/" + std::string(table) + ".json";
        // A table without a file is left out of the request, so the list may be empty.
        if (engine::Catalogue::Exists(address)) keys.push_back(address);
    }
    return keys;
}
}  // namespace

Utils* Utils::Instance() {
    static Utils* instance = new Utils();
    return instance;
}

void Utils::SetAssetsRoot(std::string dir) {
    engine::Catalogue::SetRoot(dir.empty() ? engine::Launch::Get().assetsDir : dir);
}

std::string Utils::AssetsRoot() { return engine::Catalogue::root(); }

void Utils::LoadConfigData(Callback callback, ObjArray data, FailCallback onFailed) {
    // Shared ownership keeps the data alive until the load completes, and lets the const lambda
    // pass a non-const pointer to the callback.
    auto payload = std::make_shared<ObjArray>(std::move(data));
    engine::Catalogue::LoadAllAsync(
        ConfigKeys(),
        [callback = std::move(callback), onFailed = std::move(onFailed), payload](const engine::MultiLoadResult& r) {
            if (!r.ok || r.assets.empty()) {
                if (onFailed) onFailed(r.ok ? std::string("no configuration texts found") : r.error);
                return;
            }
            for (const engine::Asset& asset : r.assets)
                if (auto text = asset.As<engine::TextAsset>()) ConfigDataMan::SetTableText(asset.name, text->text);
            // The text map keeps the texts; the catalogue need not.
            for (const engine::Asset& asset : r.assets) engine::Catalogue::Release(asset);
            if (callback) callback(payload.get());
        },
        engine::AssetKind::Text);
}

void Utils::InitConfigDataMan() {
    if (ConfigDataMan* config = Main::config()) config->ClearTables();
}

// Walks the running sum until it passes the draw. With {7, 30} and {9, 70} the total is 100: draws
// 0 to 29 give 7, while a draw of 30 fails 30 < 30, then passes 30 < 100 and gives 9. Weights must
// not be negative, or the running sum could fall.
int Utils::GetDataByWeight(const IntGrid& data) const {
    int64_t total = 0;
    for (const auto& pair : data) total += ValueAt(pair, 1);
    // The 64-bit total is capped because Range is given int bounds. When all weights are 0 no draw
    // is made, and 0 < 0 fails for each pair.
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
    // Edge i joins vertex i to the one before it, so the first edge closes the polygon from the
    // last vertex. For n = 0 the unsigned n - 1 wraps, but the loop body never runs.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const engine::Vector2& vi = polygon[i];
        const engine::Vector2& vj = polygon[j];
        // Requiring one end above the point and the other not skips horizontal edges, so the
        // divisor below is never zero. For the square (0,0), (4,0), (4,4), (0,4) and point (2,2),
        // only the edge at x = 4 passes both tests (-2 < 0), so inside flips once to true.
        if ((vi.y > point.y) != (vj.y > point.y) &&
            point.x - vi.x < (vj.x - vi.x) * (point.y - vi.y) / (vj.y - vi.y)) {
            inside = !inside;
        }
    }
    return inside;
}

float Utils::GetValueChangeInterval(float oldValue, float oldMin, float oldMax, float newMin, float newMax) const {
    // Does not clamp: 15 mapped from 0..10 to 0..100 gives 15 * 100 / 10 + 0 = 150. oldMin and
    // oldMax must differ.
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

// ---- image setters -----------------------------------------------------------------
#include "engine/assets/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/AssetManager.h"

namespace game {

void Utils::SetImage(engine::Image* image, const std::string& url, bool isNativeSize) {
    if (!image) return;
    // The callback may run after the image is destroyed, so it holds a Ref it can test instead of
    // the raw pointer.
    engine::Ref<engine::Image> target(image);
    AssetManager::Instance()->LoadAssetAsync<engine::Sprite>(
        url, [target, isNativeSize](const engine::Asset& asset, const std::string&, ObjArray*) {
            auto sprite = asset.As<engine::Sprite>();
            if (!sprite || !target) return;
            target->sprite = sprite;
            // Must follow the assignment, since the native size is that of the new sprite.
            if (isNativeSize) target->SetNativeSize();
        });
}

void Utils::SetImage(engine::SpriteRenderer* sp, const std::string& url) {
    if (!sp) return;
    engine::Ref<engine::SpriteRenderer> target(sp);
    AssetManager::Instance()->LoadAssetAsync<engine::Sprite>(
        url, [target](const engine::Asset& asset, const std::string&, ObjArray*) {
            auto sprite = asset.As<engine::Sprite>();
            if (!sprite || !target) return;
            target->sprite = sprite;
        });
}

}  // namespace game
