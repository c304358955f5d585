/*
 * Fills the shared table returned by Services() with lambdas, so that fishing code can open
 * popups, play audio, load templates, read the time and convert points through those entries. The
 * lambdas capture no manager; each looks up what it needs when it is called. Where a lookup is
 * checked and finds nothing, the call does nothing or returns a fixed fallback. Position ports
 * chain the helpers above them: a world point goes to the screen through the world camera, then
 * into a UI rectangle through the UI camera.
 */
#include "world/scene/FishingWiring.h"

#include "world/camp/HUD.h"

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "framework/core/Main.h"
#include "framework/ui/AssetManager.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/CursorManager.h"
#include "framework/ui/PopManager.h"
#include "world/fishing/FishingServices.h"
#include "world/scene/UiRoot.h"
#include "framework/config/Enums.h"
#include "world/debug/Cheat.h"
#include "world/time/GameTime.h"
#include "world/time/OfflineIncome.h"
#include "world/title/GameSave.h"

namespace game::scene {

using engine::Vector2;
using engine::Vector3;

namespace {
// Looks the camera up by name on each call, so no pointer is kept across a scene change. The
// result is null when the object or its Camera component is absent.
const engine::Camera* UiCamera() {
    engine::GameObject* g = engine::GameObject::Find(kUiCameraName);
    return g ? g->GetComponent<engine::Camera>() : nullptr;
}

// A screen point as a local point of the UI rectangle at `path` (seen by "UICamera").
Vector2 ScreenToUi(const char* path, Vector2 screen) {
    engine::GameObject* g = engine::GameObject::Find(path);
    auto* rect = g ? g->GetComponent<engine::RectTransform>() : nullptr;
    Vector2 local;
    // The success flag is dropped: with no rectangle at the path, `local` goes back as it was
    // default-constructed, and the caller gets no sign of it.
    if (rect) engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, UiCamera(), local);
    return local;
}

Vector2 WorldToScreen(const engine::Camera* cam, Vector3 world) {
    // A null camera means the main one; worldToUiRoot relies on this by passing nullptr.
    if (!cam) cam = engine::Camera::main();
    return engine::RectTransformUtility::WorldToScreenPoint(cam, world);
}

Vector2 PointerScreen() {
    Vector3 p = engine::Input::mousePosition();
    return {p.x, p.y};
}

AudioManager* Audio() { return AudioManager::Instance(); }
}  // namespace

void InstallFishingServices() {
    FishingServices& s = Services();

    // The pointer separates "no data" from "empty data": null becomes nullopt, while an empty
    // array is still passed on. The array is copied, so the caller keeps its own.
    s.openPopup = [](const std::string& path, ObjArray* data) {
        Main::popMgr()->OpenPopup(path, data ? std::optional<ObjArray>(*data) : std::nullopt);
    };
    s.openTip = [](const std::string& path, ObjArray data) { Main::popMgr()->OpenTip(path, std::move(data)); };
    s.openGuidePopup = [](const std::string& path, ObjArray data) {
        Main::popMgr()->OpenGuidePopup(path, std::move(data));
    };
    s.isHaveOpenPopup = [] { return Main::popMgr()->IsHaveOpenPopup(); };
    s.isTipOpen = [](const std::string& path) { return Main::popMgr()->IsTipOpen(path); };

    s.playAudio = [](const std::string& name) {
        if (auto* a = Audio()) a->PlayAudio(name, false, false);
    };
    s.switchAmbSound = [](const std::string& name) {
        if (auto* a = Audio()) a->SwitchAmbSound(name);
    };
    s.setMusicLoop = [](bool loop) {
        if (auto* a = Audio()) a->SetMusicLoop(loop);
    };
    // Without an audio manager the group is 1, so callers still get a number to work with.
    s.getMusicGroup = [](bool next) { return Audio() ? Audio()->GetMusicGroup(next) : 1; };
    s.switchMusic = [](const std::string& name, float fade) {
        if (auto* a = Audio()) a->SwitchMusic(name, fade);
    };

    // `done` is captured by copy because the load may finish after this call has returned. It runs
    // only when the asset is a GameObject, so a caller waiting on it hears nothing if the result
    // is of another kind.
    s.loadTemplate = [](const std::string& address, FishingServices::TemplateDone done) {
        Main::assetMgr()->LoadAssetAsync<engine::GameObject>(
            address, [done](const engine::Asset& asset, const std::string&, ObjArray*) {
                if (auto object = asset.As<engine::GameObject>(); object && done) done(object);
            });
    };

    // Instance() is called for its effect alone and the result is discarded, here and in
    // ensureGameTime.
    s.ensureGameSave = [] { GameSave::Instance(); };
    s.ensureGameTime = [] { GameTime::Instance(); };
    // Hour, minute and second each fall back to 0, so without a GameTime the clock reads 0:00:00.
    s.gameHour = [] { return GameTime::Instance() ? GameTime::Instance()->gameHour : 0; };
    s.gameMinute = [] { return GameTime::Instance() ? GameTime::Instance()->gameMinute : 0; };
    s.gameSecond = [] { return GameTime::Instance() ? GameTime::Instance()->gameSecond : 0; };
    s.getCurWeather = [](const Fg_spot& spot) {
        return GameTime::Instance() ? GameTime::Instance()->GetCurWeather(spot) : static_cast<int>(Weather::Sunny);
    };
    s.tryClaimFishingOfflineIncome = [] {
        if (OfflineIncome* income = OfflineIncome::Instance()) income->TryClaimFishingOfflineIncome();
    };
    s.fastMinigame = [] { return Cheat::fastMinigame; };
    s.isInCampsite = [] { return HUD::isInCampsite; };

    // The pointer looks need a scene's manager; the game's scenes carry none.
    s.showDefaultTexture = [] {
        if (CursorManager* cursor = CursorManager::Instance()) cursor->ShowDefaultTexture();
    };
    s.showInteractTexture = [] {
        if (CursorManager* cursor = CursorManager::Instance()) cursor->ShowInteractTexture();
    };

    s.setCanvasMatch = [](engine::GameObject* ui, float match) {
        if (auto* scaler = ui ? ui->GetComponent<engine::CanvasScaler>() : nullptr) scaler->matchWidthOrHeight = match;
    };
    s.touchCount = [] { return engine::Input::touchCount(); };
    // The depth is forced to 0 after the conversion, which puts the point on the z = 0 plane
    // whatever depth the camera returned.
    s.pointerWorldPosition = [] {
        const engine::Camera* cam = engine::Camera::main();
        if (!cam) return Vector3();
        Vector2 p = PointerScreen();
        Vector3 w = cam->ScreenToWorldPoint({p.x, p.y, 0});
        return Vector3(w.x, w.y, 0);
    };
    s.worldToUiRoot = [](Vector3 world) { return ScreenToUi(kUiName, WorldToScreen(nullptr, world)); };
    // The camera arrives as an untyped pointer and must really be an engine::Camera, since the
    // cast checks nothing. Null falls back to the main camera in WorldToScreen.
    s.worldToLowTipLayer = [](Vector3 world, const void* pressCamera) {
        return ScreenToUi("UI/LowTipLayer", WorldToScreen(static_cast<const engine::Camera*>(pressCamera), world));
    };
    // Returns the pointer's local point, not a yes or no; comparing it with the rectangle's bounds
    // is left to the caller.
    s.pointerInRect = [](engine::Transform* t) {
        auto* rect = dynamic_cast<engine::RectTransform*>(t);
        Vector2 local;
        if (rect) engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, PointerScreen(), UiCamera(), local);
        return local;
    };
}

}  // namespace game::scene
