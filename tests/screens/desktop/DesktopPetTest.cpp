// The desktop pet in the booted game: the HUD's desktop-pet button switches it, the
// window calls it makes (on a recording window system, and under Xvfb on the real
// window), the right-button drag of our own window and the controls shown on hover.
#include <cstdlib>
#include <sstream>

#include "engine/render/Camera.h"
#include "engine/render/WindowControl.h"
#include "screens/desktop/DesktopPet.h"
#include "tests/engine/render/XvfbKit.h"
#include "tests/screens/desktop/RecordingWindow.h"
#include "tests/screens/MainSceneFixture.h"
#include "world/camp/HUD.h"
#include "world/fishing/Game.h"
#include "world/fishing/Spot.h"

namespace {

using Calls = testutil::WindowCalls;
using testutil::RecordingWindow;

class DesktopPet : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        window = std::make_shared<RecordingWindow>();
        replaced = engine::WindowControl::Replace(window);
        if (realWindow) window->inner = replaced.get();  // recorded on the way to the real window
        hud = engine::GameObject::FindObjectOfType<game::HUD>();
        ASSERT_NE(hud, nullptr);
        hud->btnDesktopPet->gameObject()->SetActive(true);  // hidden in the shipped layout
    }
    void TearDown() override {
        engine::WindowControl::Replace(nullptr);
        MainSceneTest::TearDown();
    }
    game::DestopPet* Pet() { return game::DestopPet::Find(); }
    bool InPetMode() { return Pet() && Pet()->enabled(); }
    void RightButton(bool down) {
        const engine::Vector2 at{640, 360};
        engine::Input::Inject(down ? engine::InputEvent::MouseDown(at, 1) : engine::InputEvent::MouseUp(at, 1));
        engine::Engine::Step();
    }

    bool realWindow = false;
    std::shared_ptr<engine::WindowSystem> replaced;
    std::shared_ptr<RecordingWindow> window;
    game::HUD* hud = nullptr;
};

TEST_F(DesktopPet, TheHudButtonEntersAndTheControlsLeaveWithTheWindowStyles) {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float size = camera->orthographicSize;
    const engine::Vector3 place = camera->transform()->position();
    Click(*hud->btnDesktopPet);
    ASSERT_TRUE(InPetMode());
    game::DestopPet& pet = *Pet();
    ASSERT_TRUE(pet.petModeDrag->activeSelf());
    ASSERT_NE(pet.spot.get(), nullptr) << "the spot of the fishing scene";
    EXPECT_FLOAT_EQ(camera->orthographicSize, pet.spot->orthographicSize);
    EXPECT_FLOAT_EQ(camera->transform()->position().x, pet.spot->cameraPosition.x);
    EXPECT_TRUE(window->calls.empty()) << "the style follows 0.1 s later";
    RunSeconds(0.15);
    EXPECT_EQ(window->Take(), (Calls{"bordered 0", "resizable 0", "top 1"}));

    // The controls show while the pointer is over their corner, and leave pet mode.
    auto* hover = pet.petModeDrag->GetComponentInChildren<game::PetModeShowUI>(true);
    ASSERT_NE(hover, nullptr);
    EXPECT_FALSE(hover->controls->activeSelf());
    PointerMove({60, 40});
    EXPECT_TRUE(hover->controls->activeSelf());
    Screenshot("desktop_pet_controls");
    PointerMove({700, 400});
    EXPECT_FALSE(hover->controls->activeSelf());
    PointerMove({60, 40});
    Click(*hover->controls->transform()->Find("BtnLeavePet")->gameObject()->GetComponent<engine::Button>());
    EXPECT_FALSE(InPetMode());
    EXPECT_FALSE(pet.petModeDrag->activeSelf());
    EXPECT_FLOAT_EQ(camera->orthographicSize, size) << "the scene's own camera again";
    EXPECT_FLOAT_EQ(camera->transform()->position().y, place.y);
    RunSeconds(0.15);
    EXPECT_EQ(window->Take(), (Calls{"top 0", "bordered 1", "resizable 1"}));

    RunSeconds(1.0);  // the HUD slides back
    Click(*hud->btnDesktopPet);  // and in again
    EXPECT_TRUE(InPetMode());
}

TEST_F(DesktopPet, ARightDragMovesOurWindowByTheCursorsTravelOnly) {
    Click(*hud->btnDesktopPet);
    RunSeconds(0.15);
    window->Take();
    // A left drag moves nothing.
    Click(engine::Vector2{640, 360});
    window->cursorX += 50;
    engine::Engine::Step();
    EXPECT_TRUE(window->Take().empty());

    window->cursorX = 500, window->cursorY = 400;
    RightButton(true);
    window->cursorX = 530, window->cursorY = 380;
    engine::Engine::Step();
    window->cursorX = 470, window->cursorY = 450;  // the cursor may leave the window
    engine::Engine::Step();
    RightButton(false);
    window->cursorX = 900;
    RunSeconds(0.1);
    const Calls moves = window->Take();
    ASSERT_GE(moves.size(), 2u);
    EXPECT_EQ(moves[moves.size() - 2], "position 330,180");
    EXPECT_EQ(moves.back(), "position 270,250");
    EXPECT_EQ(window->x, 270);
    EXPECT_EQ(window->y, 250);

    // While a page is open the controls keep their state.
    auto* hover = Pet()->petModeDrag->GetComponentInChildren<game::PetModeShowUI>(true);
    game::Main::popMgr()->OpenPopup(paths().PageSetting);
    ASSERT_TRUE(RunUntil([this] { return OpenPage(paths().PageSetting) != nullptr; }, 5.0));
    PointerMove({60, 40});
    EXPECT_FALSE(hover->controls->activeSelf());
}

// Headless, the window system refuses every call: each kind is logged once and the
// game goes on.
class DesktopPetHeadless : public MainSceneTest {};

TEST_F(DesktopPetHeadless, RefusedWindowCallsAreLoggedOnceAndTheGameGoesOn) {
    auto* hud = engine::GameObject::FindObjectOfType<game::HUD>();
    hud->btnDesktopPet->gameObject()->SetActive(true);
    for (int i = 0; i < 2; ++i) {
        Click(*hud->btnDesktopPet);
        RunSeconds(0.2);
        game::DestopPet::Toggle();  // the HUD has slid away: as the pet's own controls leave
        RunSeconds(1.0);
    }
    auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("window: SDL_SetWindowBordered refused: there is no window (headless)"), 1u) << LogTail();
    EXPECT_EQ(count("window: SDL_SetWindowAlwaysOnTop refused"), 1u);
    EXPECT_EQ(ActiveScene(), "Main");
    EXPECT_FALSE(game::DestopPet::Find()->enabled());
}

// Under Xvfb, in a child run of this test on a real window: the window takes the pet
// style, and a right drag with the real pointer moves it.
const char* kOnXvfb = "PEBBLECAST_PET_ON_XVFB";

class DesktopPetOnXvfb : public DesktopPet {
protected:
    DesktopPetOnXvfb() {
        autoStart = false;
        realWindow = std::getenv(kOnXvfb) != nullptr;
    }
    void SetUp() override {
        if (!realWindow) return;
        ASSERT_TRUE(engine::Window::Open(false, 1280, 720));  // the boot keeps this window
        autoStart = true;
        DesktopPet::SetUp();
    }
    void TearDown() override {
        if (realWindow) DesktopPet::TearDown();
    }
    // Moves the real pointer on the display.
    bool PointerTo(int x, int y) { return window->WarpCursor(x, y); }
};

TEST_F(DesktopPetOnXvfb, TheRealWindowTakesThePetStyleAndARightDragMovesIt) {
    if (!realWindow) {
        testutil::Xvfb x;
        if (!x.Start("1600x900x24")) GTEST_SKIP() << "Xvfb is not installed or did not start";
        const int rc = testutil::RunOnDisplay(
            {"/proc/self/exe", "--gtest_filter=DesktopPetOnXvfb.TheRealWindowTakesThePetStyleAndARightDragMovesIt"},
            x.display(), {std::string(kOnXvfb) + "=1"});
        EXPECT_EQ(rc, 0) << "the run on the Xvfb display failed";
        return;
    }
    ASSERT_NE(engine::Window::sdlWindow(), nullptr);
    Click(*hud->btnDesktopPet);
    RunSeconds(0.2);
    EXPECT_EQ(window->Take(), (Calls{"bordered 0", "resizable 0", "top 1"})) << "none refused";

    int x0 = 0, y0 = 0;
    ASSERT_TRUE(engine::WindowControl::Current().GetPosition(x0, y0));
    ASSERT_TRUE(PointerTo(x0 + 600, y0 + 300));
    RunSeconds(0.1);
    RightButton(true);
    ASSERT_TRUE(PointerTo(x0 + 640, y0 + 270));
    for (int i = 0; i < 10; ++i) engine::Engine::Step();
    RightButton(false);
    RunSeconds(0.2);
    int x1 = 0, y1 = 0;
    ASSERT_TRUE(engine::WindowControl::Current().GetPosition(x1, y1));
    EXPECT_EQ(x1 - x0, 40);
    EXPECT_EQ(y1 - y0, -30);
    for (const std::string& call : window->Take()) EXPECT_EQ(call.find("refused"), std::string::npos) << call;
}

}  // namespace
