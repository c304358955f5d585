// The fishing scene's way to the services around it: the popup layer, audio,
// asset loading, the game clock, the autosave object, the HUD's camp flag,
// offline income, the debug switches, pointer looks, the screen, the pointer and
// the cameras. Every call of the fishing code to those services goes through one
// of these ports; FishingServices.cpp holds the defaults (the services
// themselves), tests replace them.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "framework/core/Object.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

struct Fg_spot;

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

    // ---- assets (AssetManager) ----
    // Loads an object template; `done` only on success (failures are logged).
    std::function<void(const std::string& address, TemplateDone done)> loadTemplate;
    // Puts the picture at `address` on the sprite once it has loaded (nothing when
    // the sprite is gone by then or the picture does not load).
    std::function<void(engine::SpriteRenderer* sprite, const std::string& address)> setSprite;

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

    // ---- screen, pointer, cameras ----
    std::function<engine::Vector2()> screenSize;
    std::function<int()> touchCount;
    // The pointer's world position through the main camera (z 0).
    std::function<engine::Vector3()> pointerWorldPosition;
    // A world point as a local point of the UI root "UI" (main camera, then "UICamera").
    std::function<engine::Vector2(engine::Vector3 world)> worldToUiRoot;
    // A world point as a local point of "UI/LowTipLayer" (the press camera, then "UICamera").
    std::function<engine::Vector2(engine::Vector3 world, const engine::Camera* pressCamera)> worldToLowTipLayer;
    // The pointer as a local point of a UI rectangle (camera of "UICamera").
    std::function<engine::Vector2(engine::Transform* rect)> pointerInRect;
};

// The ports in use (the defaults until replaced).
FishingServices& Services();
// Back to the defaults (tests).
void ResetFishingServices();

// The template address of a spot: "Spot/Spot_" + map id in the templates folder.
std::string SpotAddress(int mapId);

}  // namespace game
