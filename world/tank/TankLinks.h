// The tank's few ways out to the rest of the game: template addresses, template
// and picture loads, object pools, the popup layer, named sounds, the game clock
// and the decoration page. The tank popup, its swimmers, gifts and decorations
// reach those services only through here.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Textures.h"
#include "framework/core/Object.h"
#include "framework/ui/PrefabPaths.h"

namespace engine {
class Image;
}

namespace game {

// The decoration page inside the tank popup: rebuilt after every change of the
// decoration stock or of the shown tank's decorations.
class ITankDecorationPage {
public:
    virtual ~ITankDecorationPage() = default;
    virtual void SetUI() = 0;
};

namespace TankLinks {

// The template addresses of the game.
const PrefabPaths& paths();
// The template of a free decoration: "TankDec/TankDec_" + id.
std::string DecorTemplateAddress(int decorId);

// Loads a template; `done` gets it, or null when the load failed (logged).
void LoadTemplate(const std::string& address, std::function<void(const engine::GameObject*)> done);
// Loads a picture; `done` runs only when it arrived (a failure is logged).
void LoadSprite(const std::string& address, std::function<void(engine::SpriteHandle)> done);
// Puts the picture on the image once loaded (nothing when the image is gone by then).
void SetImage(engine::Image* image, const std::string& url, bool isNativeSize);

// Pools of reusable objects by template address.
void InitPool(const engine::GameObject* tmpl, const std::string& address, int num);
bool TryGet(const std::string& address, engine::GameObject*& obj);
void Put(engine::GameObject* obj);
void ClearPool(const std::string& address);
bool HasPool(const std::string& address);

// The popup layer.
void OpenPopup(const std::string& address, std::optional<ObjArray> data = std::nullopt);
void OpenGuidePopup(const std::string& address, std::optional<ObjArray> data = std::nullopt);
void ClosePopup(const std::string& address);
// Whether the most recently opened page still open has this address.
bool IsTopPopup(const std::string& address);

// The default pointer look of the popup layer.
void ShowDefaultPointer();

// A named sound, optionally at a random pitch.
void PlaySound(const std::string& name, bool randomPitch);

// The game clock (hour 0..23, minute and second 0..59): the live game clock's, 0:00:00
// without one; an installed source takes its place (tests).
struct GameClockTime {
    int hour = 0, minute = 0, second = 0;
};
using GameClockSource = std::function<GameClockTime()>;
void SetGameClockSource(GameClockSource source);
GameClockTime GameClock();

// SetUI of the decoration page on `page` (nothing when it has none).
void RefreshDecorationPage(engine::GameObject* page);

// Forgets an installed clock source (tests).
void ResetForTests();

}  // namespace TankLinks
}  // namespace game
