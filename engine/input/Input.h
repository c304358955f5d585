// Input state of the current frame: mouse buttons and position, wheel, touches and
// keys. Screen positions are pixels from the bottom-left corner, y up. Events come
// from the window's pump or from injected sources (tests script them per frame);
// they are applied once per frame in the input phase.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode {
    None, Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, KeypadEnter,
    Count
};

// SDL keycode (SDL_Keycode) to KeyCode; None for keys the game does not name.
KeyCode KeyFromSdl(int32_t sdlKeycode);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
    enum class Kind { None, MouseMove, MouseDown, MouseUp, Wheel, KeyDown, KeyUp, TouchDown, TouchMove, TouchUp, TouchCancel };
    Kind kind = Kind::None;
    Vector2 position;   // mouse and touch events
    int button = 0;     // 0 left, 1 right, 2 middle
    KeyCode key = KeyCode::None;
    int fingerId = 0;
    Vector2 wheel;

    static InputEvent MouseMove(Vector2 p) { InputEvent e; e.kind = Kind::MouseMove; e.position = p; return e; }
    static InputEvent MouseDown(Vector2 p, int b = 0) { InputEvent e; e.kind = Kind::MouseDown; e.position = p; e.button = b; return e; }
    static InputEvent MouseUp(Vector2 p, int b = 0) { InputEvent e; e.kind = Kind::MouseUp; e.position = p; e.button = b; return e; }
    static InputEvent Wheel(Vector2 d) { InputEvent e; e.kind = Kind::Wheel; e.wheel = d; return e; }
    static InputEvent KeyDown(KeyCode k) { InputEvent e; e.kind = Kind::KeyDown; e.key = k; return e; }
    static InputEvent KeyUp(KeyCode k) { InputEvent e; e.kind = Kind::KeyUp; e.key = k; return e; }
    static InputEvent TouchDown(int id, Vector2 p) { InputEvent e; e.kind = Kind::TouchDown; e.fingerId = id; e.position = p; return e; }
    static InputEvent TouchMove(int id, Vector2 p) { InputEvent e; e.kind = Kind::TouchMove; e.fingerId = id; e.position = p; return e; }
    static InputEvent TouchUp(int id, Vector2 p) { InputEvent e; e.kind = Kind::TouchUp; e.fingerId = id; e.position = p; return e; }
};

// A producer of input events, polled once per frame before the events are applied.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

// Events scheduled for given frames (Time::frameCount() values), for scripted tests.
class ScriptedInput : public InputSource {
public:
    void At(uint64_t frame, const InputEvent& e) { byFrame_[frame].push_back(e); }
    // Schedules relative to the frame about to run (0 = the next Step).
    void InFrames(uint64_t framesFromNext, const InputEvent& e);
    void Poll(std::vector<InputEvent>& out) override;
    bool empty() const { return byFrame_.empty(); }

private:
    std::map<uint64_t, std::vector<InputEvent>> byFrame_;
};

class Input {
public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    // True once any mouse event arrived (a mouse that never moved hovers nothing).
    static bool mousePresent();

    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // Queues an event for the next input phase.
    static void Inject(const InputEvent& e);
    static void AddSource(InputSource* source);
    static void RemoveSource(InputSource* source);

    // Engine side: applies queued and polled events (input phase); Reset forgets all.
    static void Update();
    static void Reset();
};

}  // namespace engine
