// Window events that reach every component: minimising or hiding the window pauses the
// application, restoring or showing it resumes it (once per change).
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "tests/engine/render/ScreenFixture.h"

using namespace engine;

namespace {
class PauseProbe : public ComponentT<PauseProbe> {
public:
    // One entry for each call, in order, so a repeated pause would show as a second true.
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// Goes through SDL's own queue, so the engine meets the event as it would a real one. SDL copies
// it, so a local is enough.
void Push(SDL_WindowEventID id) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&ev);
}
}  // namespace

class WindowEventsTest : public ScreenTest {};

TEST_F(WindowEventsTest, MinimiseAndHidePauseRestoreAndShowResume) {
    struct Case {
        const char* name;
        std::vector<SDL_WindowEventID> events;
        std::vector<bool> pauses;
    } cases[] = {
        {"minimise, restore", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, {true, false}},
        {"hide, show", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, {true, false}},
        {"minimise then hide, one pause", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
         {true, false}},
        {"restore while running changes nothing", {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}, {}},
    };
    // The cases share one engine: each ends restored or shown, so the next starts running, which
    // the last case needs to expect no calls.
    for (const Case& c : cases) {
        auto* probe = GameObject::Create(c.name)->AddComponent<PauseProbe>();
        for (SDL_WindowEventID id : c.events) {
            Push(id);
            // A frame for each event, so minimise then hide arrive as two separate changes and
            // still must give one pause.
            Engine::Step();
        }
        EXPECT_EQ(probe->pauses, c.pauses) << c.name;
        GameObject::Destroy(probe->gameObject());
        Engine::Step();
    }
}
