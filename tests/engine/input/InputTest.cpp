// Input state per frame: mouse buttons, keys and touches from injected and scripted
// events, the SDL key mapping, and the clipboard.
#include "engine/input/Clipboard.h"
#include "tests/engine/render/ScreenFixture.h"

using namespace engine;

// Gives these tests a suite name of their own on top of the screen fixture.
class InputTest : public ScreenTest {};

TEST_F(InputTest, ButtonsAndKeysAreDownForTheFrameOfTheirPress) {
    Input::Inject(InputEvent::MouseDown({10, 20}, 0));
    Input::Inject(InputEvent::KeyDown(KeyCode::Escape));
    // Injected events show in the input state once a step has run.
    Engine::Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
    Input::Inject(InputEvent::KeyDown(KeyCode::Escape));  // a repeat is no new press
    // No mouse event arrives in this frame, so the press flag clears while the button stays held.
    Engine::Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::Inject(InputEvent::MouseUp({30, 40}, 0));
    // One release ends the hold despite two key-down events, so repeats are not counted.
    Input::Inject(InputEvent::KeyUp(KeyCode::Escape));
    Engine::Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // Pressed and released within one frame: both seen in that frame.
    Input::Inject(InputEvent::KeyDown(KeyCode::F12));
    Input::Inject(InputEvent::KeyUp(KeyCode::F12));
    Engine::Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F12));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F12));
    // The held state follows the last event, while the press and release flags each keep their
    // own.
    EXPECT_FALSE(Input::GetKey(KeyCode::F12));
    Engine::Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F12));
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndTheMouseMakesNone) {
    Input::Inject(InputEvent::MouseDown({5, 5}));
    Input::Inject(InputEvent::TouchDown(3, {100, 100}));
    // The mouse press arrives in the same frame, so a count of one shows that it made no touch.
    Engine::Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::Inject(InputEvent::TouchMove(3, {110, 90}));
    Input::Inject(InputEvent::TouchDown(4, {200, 200}));
    Engine::Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Measured from the last frame's position: (110 - 100, 90 - 100) = (10, -10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -10));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Input::Inject(InputEvent::TouchUp(3, {110, 90}));
    Engine::Step();
    // A lifted finger keeps its place in the list for the frame in which it ends.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Engine::Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // With finger 3 gone, finger 4 moves from index 1 to 0. Indices shift between frames, so a
    // finger must be followed by its fingerId.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: an empty touch
}

TEST_F(InputTest, ScriptedEventsArriveInTheirFrames) {
    ScriptedInput script;
    script.InFrames(0, InputEvent::MouseMove({1, 1}));
    // Frames count from zero at the first step, so this event arrives in the third one, and the
    // second step brings none.
    script.InFrames(2, InputEvent::MouseDown({2, 2}));
    script.InFrames(3, InputEvent::MouseUp({2, 2}));
    Input::AddSource(&script);
    Engine::Step();
    EXPECT_EQ(Input::mousePosition(), Vector3(1, 1, 0));
    Engine::Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    Engine::Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Engine::Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(script.empty());
    // Input was given a pointer to this local script, so it must be taken out before the script
    // goes out of scope.
    Input::RemoveSource(&script);
}

TEST(InputKeys, SdlKeysMapToTheirCodes) {
    // SDL keycodes: characters are their own codes; others are scancodes | 1 << 30.
    constexpr int32_t kScancode = 1 << 30;
    EXPECT_EQ(KeyFromSdl('\033'), KeyCode::Escape);
    EXPECT_EQ(KeyFromSdl(69 | kScancode), KeyCode::F12);
    // The first and last letters check both ends of the range; SDL reports letter keys by their
    // lower-case character.
    EXPECT_EQ(KeyFromSdl('a'), KeyCode::A);
    EXPECT_EQ(KeyFromSdl('z'), KeyCode::Z);
    EXPECT_EQ(KeyFromSdl('5'), KeyCode::Alpha5);
    EXPECT_EQ(KeyFromSdl('\r'), KeyCode::Return);
    // A key without a code of its own gives None.
    EXPECT_EQ(KeyFromSdl(57 | kScancode), KeyCode::None);  // caps lock
}

TEST_F(InputTest, ClipboardKeepsCopiedText) {
    // The two Chinese characters take three bytes each in UTF-8, so the text must come back whole
    // and not just its ASCII part.
    EXPECT_TRUE(Clipboard::SetText("/home/cat/存档"));
    EXPECT_EQ(Clipboard::GetText(), "/home/cat/存档");
}
