// What the tank popup, its swimmers, gifts and decorations share on their way to
// the rest of the game: template addresses, template and picture loads, the game
// clock (replaceable in tests) and the decoration page. Pools, the popup layer,
// the pointer look and sounds they call directly.
#pragma once
#include <functional>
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

// The game clock (hour 0..23, minute and second 0..59): the live game clock's, 0:00:00
// without one; an installed source takes its place (tests).
struct GameClockTime {
    int hour = 0, minute = 0, second = 0;
};
using GameClockSource = std::function<GameClockTime()>;
void SetGameClockSource(GameClockSource source);
GameClockTime GameClock();

// SetUI of every decoration page on `page` (nothing when it has none).
void RefreshDecorationPage(engine::GameObject* page);

// Forgets an installed clock source (tests).
void ResetForTests();

}  // namespace TankLinks
}  // namespace game
