// Pointer event delivery: enter and exit along the hierarchy, press, release and
// click, drags that cancel clicks, long presses that cancel clicks, touches, the
// wheel, and world hits from another raycaster.
#include "tests/engine/render/ScreenFixture.h"

using namespace engine;

namespace {
// Records every pointer event it receives.
class Recorder : public ComponentT<Recorder>,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public ILongPressHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    std::vector<std::string>* log = nullptr;
    bool cancelClickOnLongPress = false;
    void Add(const char* what) { log->push_back(gameObject()->name() + ":" + what); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnLongPress(PointerEventData& e) override {
        Add("long");
        if (cancelClickOnLongPress) {
            e.pointerPress = nullptr;
            e.rawPointerPress = nullptr;
        }
    }
    void OnBeginDrag(PointerEventData&) override { Add("begindrag"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("enddrag"); }
    void OnScroll(PointerEventData& e) override { Add(e.scrollDelta.y > 0 ? "scroll+" : "scroll-"); }
    bool WantsUpdate() const override { return false; }
};

// A world raycaster hitting a fixed square, behind or in front of the UI by its sorting order.
class SquareRaycaster : public Raycaster {
public:
    GameObject* target = nullptr;
    int order = 0;
    void Raycast(Vector2 sp, std::vector<RaycastResult>& out) override {
        if (sp.x < 100 || sp.x > 200 || sp.y < 100 || sp.y > 200) return;
        RaycastResult r;
        r.gameObject = target;
        r.module = this;
        r.sortingOrder = order;
        out.push_back(r);
    }
};
}  // namespace

class EventSystemTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        canvas = MakeCanvas();
        // outer (200×200 at the centre) holds inner (60×60 at its centre).
        outer = MakeImage("outer", canvas->transform(), {0, 0}, {200, 200}, Color::white());
        inner = MakeImage("inner", outer->transform(), {0, 0}, {60, 60}, Color::white());
        for (Image* i : {outer, inner}) recorders.push_back(Add(i->gameObject()));
        Engine::Step();
    }
    Recorder* Add(GameObject* g) {
        auto* r = g->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    std::vector<std::string> Take() {
        auto out = log;
        log.clear();
        return out;
    }
    using V = std::vector<std::string>;
    Canvas* canvas = nullptr;
    Image *outer = nullptr, *inner = nullptr;
    std::vector<Recorder*> recorders;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, EnterAndExitFollowTheHierarchy) {
    MoveTo({320 + 80, 180});  // outer only
    EXPECT_EQ(Take(), (V{"outer:enter"}));
    MoveTo({320, 180});  // into inner: outer stays entered
    EXPECT_EQ(Take(), (V{"inner:enter"}));
    MoveTo({320 + 80, 180});
    EXPECT_EQ(Take(), (V{"inner:exit"}));
    MoveTo({10, 10});
    EXPECT_EQ(Take(), (V{"outer:exit"}));
    MoveTo({320, 180});
    EXPECT_EQ(Take(), (V{"inner:enter", "outer:enter"}));
}

TEST_F(EventSystemTest, PressReleaseAndClickGoToTheFirstHandler) {
    MoveTo({320, 180});
    Take();
    Press({320, 180});
    EXPECT_EQ(Take(), (V{"inner:down"}));
    Release({320, 180});
    EXPECT_EQ(Take(), (V{"inner:up", "inner:click"}));
    // Released over another object: up for the pressed one, no click (the move dragged it).
    Press({320, 180});
    MoveTo({320 + 80, 180});
    Release({320 + 80, 180});
    EXPECT_EQ(Take(), (V{"inner:down", "inner:exit", "inner:begindrag", "inner:drag", "inner:up", "inner:enddrag"}));
    // Press and release within one frame still click.
    MoveTo({320, 180});
    Take();
    Input::Inject(InputEvent::MouseDown({320, 180}));
    Input::Inject(InputEvent::MouseUp({320, 180}));
    Engine::Step();
    EXPECT_EQ(Take(), (V{"inner:down", "inner:up", "inner:click"}));
    // The right button presses too, but only the left one hovers.
    Input::Inject(InputEvent::MouseDown({320, 180}, 1));
    Input::Inject(InputEvent::MouseUp({320, 180}, 1));
    Engine::Step();
    EXPECT_EQ(Take(), (V{"inner:down", "inner:up", "inner:click"}));
}

TEST_F(EventSystemTest, DragPastTheThresholdCancelsTheClickOfAnotherHandler) {
    // A button-like child inside a draggable list: dragging the list takes the press away.
    class ClickOnly : public ComponentT<ClickOnly>, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    public:
        std::vector<std::string>* log = nullptr;
        void OnPointerDown(PointerEventData&) override { log->push_back("row:down"); }
        void OnPointerUp(PointerEventData&) override { log->push_back("row:up"); }
        void OnPointerClick(PointerEventData&) override { log->push_back("row:click"); }
    };
    Image* row = MakeImage("row", inner->transform(), {0, 0}, {20, 20}, Color::white());
    row->gameObject()->AddComponent<ClickOnly>()->log = &log;
    MoveTo({320, 180});
    Take();
    Press({320, 180});
    MoveTo({325, 180});  // within 10 pixels: no drag yet, the row still clicks
    Release({325, 180});
    EXPECT_EQ(Take(), (V{"row:down", "row:up", "row:click"}));
    Press({320, 180});
    MoveTo({340, 180});  // past the threshold: the list drags, the row is released
    MoveTo({345, 180});
    Release({345, 180});
    V got = Take();
    V expected{"row:down", "inner:begindrag", "row:up", "inner:drag", "inner:drag", "inner:enddrag"};
    EXPECT_EQ(got, expected);
}

TEST_F(EventSystemTest, LongPressFiresOnceAndCanCancelTheClick) {
    MoveTo({320, 180});
    Press({320, 180});
    Engine::RunFor(0.4);
    EXPECT_EQ(std::count(log.begin(), log.end(), "inner:long"), 0);
    Engine::RunFor(0.2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "inner:long"), 1);
    Engine::RunFor(1.0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "inner:long"), 1);
    Release({320, 180});
    EXPECT_EQ(std::count(log.begin(), log.end(), "inner:click"), 1);
    // A handler that clears the press makes the release no click.
    Take();
    recorders[1]->cancelClickOnLongPress = true;
    Press({320, 180});
    Engine::RunFor(0.6);
    Release({320, 180});
    EXPECT_EQ(Take(), (V{"inner:down", "inner:long"}));
}

TEST_F(EventSystemTest, TouchesPressClickAndLeaveOnRelease) {
    Input::Inject(InputEvent::TouchDown(7, {320, 180}));
    Engine::Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Engine::Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::Inject(InputEvent::TouchUp(7, {320, 180}));
    Engine::Step();
    EXPECT_EQ(Take(), (V{"inner:enter", "outer:enter", "inner:down", "inner:up", "inner:click", "inner:exit", "outer:exit"}));
    Engine::Step();
    EXPECT_EQ(Input::touchCount(), 0);
    // A finger sliding across objects enters and leaves them.
    Input::Inject(InputEvent::TouchDown(1, {320 + 80, 180}));
    Engine::Step();
    Input::Inject(InputEvent::TouchMove(1, {320, 180}));
    Engine::Step();
    V got = Take();
    EXPECT_EQ(got[0], "outer:enter");
    EXPECT_NE(std::find(got.begin(), got.end(), "inner:enter"), got.end());
}

TEST_F(EventSystemTest, WheelScrollsTheObjectUnderThePointer) {
    MoveTo({320 + 80, 180});
    Take();
    Input::Inject(InputEvent::Wheel({0, 1}));
    Engine::Step();
    EXPECT_EQ(Take(), (V{"outer:scroll+"}));
}

TEST_F(EventSystemTest, WorldHitsFromAnotherRaycasterSortWithTheUi) {
    GameObject* water = GameObject::Create("water");
    Add(water);
    SquareRaycaster world;
    world.target = water;
    EventSystem::AddRaycaster(&world);
    // The overlay canvas lies in front of the world: where both hit, the UI takes it.
    MoveTo({150, 150});
    EXPECT_EQ(Take(), (V{"water:enter"}));
    outer->rectTransform()->SetAnchoredPosition({-120, -80});  // now covers (150,150), inner does not
    MoveTo({151, 150});
    EXPECT_EQ(Take(), (V{"water:exit", "outer:enter"}));
    outer->raycastTarget = false;
    MoveTo({150, 150});
    EXPECT_EQ(Take(), (V{"outer:exit", "water:enter"}));
    EventSystem::RemoveRaycaster(&world);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
}
