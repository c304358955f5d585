// The fishing scene's seams to the services around it: the popup layer, audio,
// asset loading, the game clock, the autosave object, the HUD's camp flag, offline
// income, the debug switches, pointer looks, the screen and the pointer. Tests and
// the bench replace them with recorders and fakes; the defaults are quiet stand-ins
// that need no scene, and InstallFishingServices (world/scene/FishingWiring) puts
// the game's services in at boot.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "framework/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct Fg_spot;

// A pointer event as the click areas read it.
struct FishingPointer {
    engine::Vector2 screenPosition;
    const void* pressCamera = nullptr;  // the camera of the press (the UI toolkit's)
};

struct FishingServices {
    using TemplateDone = std::function<void(std::shared_ptr<const engine::GameObject>)>;

    // ---- popup layer (PopManager) ----
    std::function<void(const std::string& path, ObjArray* data)> openPopup;
    std::function<void(const std::string& path, ObjArray data)> openTip;
    std::function<void(const std::string& path, ObjArray data)> openGuidePopup;
    std::function<bool()> isHaveOpenPopup;
    std::function<bool(const std::string& path)> isTipOpen;

    // ---- audio (AudioManager) ----
    std::function<void(const std::string& name)> playAudio;  // no wait, no random pitch
    std::function<void(const std::string& name)> switchAmbSound;
    std::function<void(bool loop)> setMusicLoop;
    std::function<int(bool next)> getMusicGroup;
    std::function<void(const std::string& name, float fadeDuration)> switchMusic;

    // ---- assets (AssetManager, Utils::SetImage) ----
    // Loads an object template; `done` only on success (failures are logged).
    std::function<void(const std::string& address, TemplateDone done)> loadTemplate;

    // ---- game clock (GameTime) ----
    std::function<void()> ensureGameTime;
    std::function<int()> gameHour;
    std::function<int()> gameMinute;
    std::function<int()> gameSecond;
    // The spot's weather of this game day; reseeds the shared generator.
    std::function<int(const Fg_spot& mapCfg)> getCurWeather;

    // ---- other world objects ----
    std::function<void()> ensureGameSave;                // GameSave::Instance
    std::function<bool()> isInCampsite;                  // HUD::isInCampsite
    std::function<void()> tryClaimFishingOfflineIncome;  // OfflineIncome
    std::function<bool()> fastMinigame;                  // Cheat::fastMinigame
    std::function<void(const std::string& name)> recordEvent;  // analytics

    // ---- pointer looks (CursorManager) ----
    std::function<void()> showDefaultTexture;
    std::function<void()> showInteractTexture;

    // ---- screen and pointer ----
    std::function<engine::Vector2()> screenSize;
    std::function<void(engine::GameObject* canvasScaler, float matchWidthOrHeight)> setCanvasMatch;
    std::function<int()> touchCount;
    // The pointer's world position through the main camera (z 0).
    std::function<engine::Vector3()> pointerWorldPosition;
    // A world point as a local point of the UI root "UI" (main camera, then "UICamera").
    std::function<engine::Vector2(engine::Vector3 world)> worldToUiRoot;
    // A world point as a local point of "UI/LowTipLayer" through the press camera.
    std::function<engine::Vector2(engine::Vector3 world, const void* pressCamera)> worldToLowTipLayer;
    // The pointer as a local point of a UI rectangle (camera of "UICamera").
    std::function<engine::Vector2(engine::Transform* rect)> pointerInRect;
};

// The ports in use (the defaults until replaced).
FishingServices& Services();
// Back to the defaults (tests).
void ResetFishingServices();

// Template addresses: "Assets/" + templates folder + "/" + relative path + extension.
namespace FishingPaths {
std::string Template(const std::string& relativePath);
std::string Spot(int mapId);  // "Spot/Spot_" + map id
extern const std::string FishTips;
extern const std::string UnlockFishTips;
extern const std::string PageGuide;
extern const std::string MiniGameZone;
extern const std::string PageFishBasket;
extern const std::string DialogBox;
extern const std::string DialogBoxChoice;
}  // namespace FishingPaths

}  // namespace game
