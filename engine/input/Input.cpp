#include "engine/input/Input.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <array>

#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr int kButtons = 3;
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct InputState {
    std::array<bool, kButtons> held{}, down{}, up{};
    Vector2 mouse;
    bool mousePresent = false;
    Vector2 wheel;
    std::vector<Touch> touches;
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    std::vector<InputEvent> queue;
    std::vector<InputSource*> sources;
};
InputState& S() {
    static InputState s;
    return s;
}
size_t K(KeyCode k) { return static_cast<size_t>(k); }

Touch* FindTouch(int id) {
    for (auto& t : S().touches)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

void Apply(const InputEvent& e) {
    auto& s = S();
    using K_ = InputEvent::Kind;
    if (e.kind == K_::MouseMove || e.kind == K_::MouseDown || e.kind == K_::MouseUp) s.mousePresent = true;
    switch (e.kind) {
        case K_::MouseMove: s.mouse = e.position; break;
        case K_::MouseDown:
            s.mouse = e.position;
            if (e.button >= 0 && e.button < kButtons) {
                s.held[e.button] = true;
                s.down[e.button] = true;
            }
            break;
        case K_::MouseUp:
            s.mouse = e.position;
            if (e.button >= 0 && e.button < kButtons) {
                s.held[e.button] = false;
                s.up[e.button] = true;
            }
            break;
        case K_::Wheel: s.wheel += e.wheel; break;
        case K_::KeyDown:
            if (e.key != KeyCode::None) {
                if (!s.keyHeld[K(e.key)]) s.keyDown[K(e.key)] = true;
                s.keyHeld[K(e.key)] = true;
            }
            break;
        case K_::KeyUp:
            if (e.key != KeyCode::None) {
                s.keyHeld[K(e.key)] = false;
                s.keyUp[K(e.key)] = true;
            }
            break;
        case K_::TouchDown: {
            Touch t;
            t.fingerId = e.fingerId;
            t.position = e.position;
            t.phase = TouchPhase::Began;
            s.touches.push_back(t);
            break;
        }
        case K_::TouchMove:
            if (Touch* t = FindTouch(e.fingerId)) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            break;
        case K_::TouchUp:
        case K_::TouchCancel:
            if (Touch* t = FindTouch(e.fingerId)) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = e.kind == K_::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            }
            break;
        case K_::None: break;
    }
}
}  // namespace

void ScriptedInput::InFrames(uint64_t framesFromNext, const InputEvent& e) {
    At(Time::frameCount() + 1 + framesFromNext, e);
}

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    uint64_t now = Time::frameCount();
    while (!byFrame_.empty() && byFrame_.begin()->first <= now) {
        for (auto& e : byFrame_.begin()->second) out.push_back(e);
        byFrame_.erase(byFrame_.begin());
    }
}

void Input::Update() {
    auto& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.wheel = {};
    // Ended touches are reported for one frame; the others become stationary.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::vector<InputEvent> events = std::move(s.queue);
    s.queue.clear();
    auto sources = s.sources;
    for (InputSource* src : sources) src->Poll(events);
    for (auto& e : events) Apply(e);
}

void Input::Reset() {
    auto sources = S().sources;
    S() = InputState{};
    S().sources = sources;
}

void Input::Inject(const InputEvent& e) { S().queue.push_back(e); }
void Input::AddSource(InputSource* src) {
    auto& v = S().sources;
    if (std::find(v.begin(), v.end(), src) == v.end()) v.push_back(src);
}
void Input::RemoveSource(InputSource* src) {
    auto& v = S().sources;
    v.erase(std::remove(v.begin(), v.end(), src), v.end());
}

bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && S().up[b]; }
Vector3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0}; }
Vector2 Input::mouseScrollDelta() { return S().wheel; }
bool Input::mousePresent() { return S().mousePresent; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int i) {
    auto& t = S().touches;
    return i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<size_t>(i)] : Touch{};
}
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::GetKey(KeyCode k) { return k != KeyCode::None && k != KeyCode::Count && S().keyHeld[K(k)]; }
bool Input::GetKeyDown(KeyCode k) { return k != KeyCode::None && k != KeyCode::Count && S().keyDown[K(k)]; }
bool Input::GetKeyUp(KeyCode k) { return k != KeyCode::None && k != KeyCode::Count && S().keyUp[K(k)]; }
bool Input::anyKey() {
    auto& s = S();
    return std::any_of(s.keyHeld.begin(), s.keyHeld.end(), [](bool b) { return b; }) ||
           std::any_of(s.held.begin(), s.held.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
    auto& s = S();
    return std::any_of(s.keyDown.begin(), s.keyDown.end(), [](bool b) { return b; }) ||
           std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; });
}

KeyCode KeyFromSdl(int32_t k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        default: return KeyCode::None;
    }
}

}  // namespace engine
