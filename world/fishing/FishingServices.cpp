// Defaults of the fishing ports: the services themselves. The one marked "wire:"
// stands in until its service exists.
#include "world/fishing/FishingServices.h"

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "framework/config/Enums.h"
#include "framework/core/Main.h"
#include "framework/ui/AssetManager.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/CursorManager.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "services/trackers/TesselTrackerMgr.h"
#include "world/debug/Cheat.h"
#include "world/time/GameTime.h"
#include "world/time/OfflineIncome.h"
#include "world/title/GameSave.h"

namespace game {
namespace {

const engine::Camera* CameraOf(const char* objectName) {
    engine::GameObject* g = engine::GameObject::Find(objectName);
    return g ? g->GetComponent<engine::Camera>() : nullptr;
}

// A screen point as a local point of the UI rectangle `rect` seen by "UICamera".
engine::Vector2 ScreenToRect(engine::Transform* rect, engine::Vector2 screen) {
    auto* r = dynamic_cast<engine::RectTransform*>(rect);
    engine::Vector2 local;
    if (r) engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, screen, CameraOf("UICamera"), local);
    return local;
}

engine::Transform* Named(const char* path) {
    engine::GameObject* g = engine::GameObject::Find(path);
    return g ? g->transform() : nullptr;
}

template <class F>
void WithAudio(F&& f) {
    if (AudioManager* audio = AudioManager::Instance()) f(*audio);
}

FishingServices Defaults() {
    FishingServices s;
    s.openPopup = [](const std::string& path, ObjArray* data) {
        if (PopManager* pop = Main::popMgr()) data ? pop->OpenPopup(path, *data) : pop->OpenPopup(path);
    };
    s.openTip = [](const std::string& path, ObjArray data) {
        if (PopManager* pop = Main::popMgr()) pop->OpenTip(path, std::move(data));
    };
    s.openGuidePopup = [](const std::string& path, ObjArray data) {
        if (PopManager* pop = Main::popMgr()) pop->OpenGuidePopup(path, std::move(data));
    };
    s.isHaveOpenPopup = [] {
        PopManager* pop = Main::popMgr();
        return pop && pop->IsHaveOpenPopup();
    };
    s.isTipOpen = [](const std::string& path) {
        PopManager* pop = Main::popMgr();
        return pop && pop->IsTipOpen(path);
    };

    s.playAudio = [](const std::string& name) { WithAudio([&](AudioManager& a) { a.PlayAudio(name, false, false); }); };
    s.switchAmbSound = [](const std::string& name) { WithAudio([&](AudioManager& a) { a.SwitchAmbSound(name); }); };
    s.setMusicLoop = [](bool loop) { WithAudio([&](AudioManager& a) { a.SetMusicLoop(loop); }); };
    s.getMusicGroup = [](bool next) {
        AudioManager* audio = AudioManager::Instance();
        return audio ? audio->GetMusicGroup(next) : 1;
    };
    s.switchMusic = [](const std::string& name, float fade) { WithAudio([&](AudioManager& a) { a.SwitchMusic(name, fade); }); };

    s.loadTemplate = [](const std::string& address, FishingServices::TemplateDone done) {
        Main::assetMgr()->LoadAssetAsync<engine::GameObject>(address, [done](const engine::Asset& asset, const std::string&, ObjArray*) {
            if (auto object = asset.As<engine::GameObject>(); object && done) done(object);
        });
    };
    s.setSprite = [](engine::SpriteRenderer* sprite, const std::string& address) {
        if (!sprite) return;
        engine::Ref<engine::SpriteRenderer> target(sprite);
        Main::assetMgr()->LoadAssetAsync<engine::Sprite>(address, [target](const engine::Asset& asset, const std::string&, ObjArray*) {
            if (engine::SpriteRenderer* renderer = target.get()) renderer->sprite = asset.As<engine::Sprite>();
        });
    };

    s.ensureGameTime = [] { GameTime::Instance(); };
    s.gameHour = [] {
        GameTime* clock = GameTime::Instance();
        return clock ? clock->gameHour : 0;
    };
    s.gameMinute = [] {
        GameTime* clock = GameTime::Instance();
        return clock ? clock->gameMinute : 0;
    };
    s.gameSecond = [] {
        GameTime* clock = GameTime::Instance();
        return clock ? clock->gameSecond : 0;
    };
    s.getCurWeather = [](const Fg_spot& spot) {
        GameTime* clock = GameTime::Instance();
        return clock ? clock->GetCurWeather(spot) : static_cast<int>(Weather::Sunny);
    };

    s.ensureGameSave = [] { GameSave::Instance(); };
    // wire: HUD::isInCampsite.
    s.isInCampsite = [] { return false; };
    s.tryClaimFishingOfflineIncome = [] {
        if (OfflineIncome* offline = OfflineIncome::Instance()) offline->TryClaimFishingOfflineIncome();
    };
    s.fastMinigame = [] { return Cheat::fastMinigame; };
    s.recordEvent = [](const std::string& name) { TesselTrackerMgr::Instance()->GetPlugin().OnRecordEvent(name); };

    s.showDefaultTexture = [] {
        if (CursorManager* cursor = CursorManager::Instance()) cursor->ShowDefaultTexture();
    };
    s.showInteractTexture = [] {
        if (CursorManager* cursor = CursorManager::Instance()) cursor->ShowInteractTexture();
    };

    s.screenSize = [] {
        if (engine::Screen::height() > 0) {
            return engine::Vector2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
        }
        return engine::Vector2(1280, 720);
    };
    s.touchCount = [] { return engine::Input::touchCount(); };
    s.pointerWorldPosition = [] {
        const engine::Camera* cam = engine::Camera::main();
        const engine::Vector3 mouse = engine::Input::mousePosition();
        engine::Vector3 world = cam ? cam->ScreenToWorldPoint(mouse) : mouse;
        world.z = 0;
        return world;
    };
    s.worldToUiRoot = [](engine::Vector3 world) {
        return ScreenToRect(Named("UI"), engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), world));
    };
    s.worldToLowTipLayer = [](engine::Vector3 world, const engine::Camera* pressCamera) {
        return ScreenToRect(Named("UI/LowTipLayer"), engine::RectTransformUtility::WorldToScreenPoint(pressCamera, world));
    };
    s.pointerInRect = [](engine::Transform* rect) { return ScreenToRect(rect, engine::Input::mousePosition().xy()); };
    return s;
}

FishingServices& Current() {
    static FishingServices s = Defaults();
    return s;
}

}  // namespace

FishingServices& Services() { return Current(); }
void ResetFishingServices() { Current() = Defaults(); }

std::string SpotAddress(int mapId) { return PrefabPaths::Address("Spot/Spot_" + std::to_string(mapId)); }

}  // namespace game
