// Widgets: button listeners and transitions, toggles and groups, sliders, dropdowns,
// layout groups with a content-size fitter, canvas groups on interaction.
#include "engine/text/Font.h"
#include "tests/engine/render/ScreenFixture.h"

using namespace engine;

namespace {
// Gives the listener tests a component method that can be bound by object and member pointer. The
// method is virtual so that one pointer, &Popup::OnClickClose, can reach either class.
class Popup : public ComponentT<Popup> {
public:
    int closes = 0;
    virtual void OnClickClose() { ++closes; }
};
class SpecialPopup : public ComponentT<SpecialPopup, Popup> {
public:
    int special = 0;
    // Doesn't call the base method, so a click on a SpecialPopup raises special alone and leaves
    // its closes at 0. That is how the test tells which body ran.
    void OnClickClose() override { ++special; }
};
}  // namespace

// Puts a fresh canvas under each widget test. Tests place widgets in canvas units measured from
// the centre and drive them with pointer events in screen coordinates, so each position passes
// through Screen() first.
class WidgetsTest : public ScreenTest {
protected:
    void SetUp() override {
        // The base fixture is called by hand because gtest runs just the most derived SetUp.
        ScreenTest::SetUp();
        canvas = MakeCanvas();
    }
    // Puts the Button on the same object as its Image. No test assigns targetGraphic; the
    // transition test relies on the button finding that Image by itself.
    Button* MakeButton(const char* name, Vector2 pos, Vector2 size = {100, 40}) {
        Image* img = MakeImage(name, canvas->transform(), pos, size, Color::white());
        return img->gameObject()->AddComponent<Button>();
    }
    // Moves the origin from the canvas centre to the screen corner by adding half the screen size.
    // Y still points up here; reading a screenshot needs a further flip.
    static Vector2 Screen(Vector2 canvasPos) { return {canvasPos.x + kWidth / 2.f, canvasPos.y + kHeight / 2.f}; }
    // A 160×30 drop-down centred at (0, 100) with a caption and 30-unit items.
    Dropdown* MakeDropdown(const std::vector<std::string>& texts) {
        Image* img = MakeImage("dd", canvas->transform(), {0, 100}, {160, 30}, Color::white());
        auto* dd = img->gameObject()->AddComponent<Dropdown>();
        RectTransform* cap = MakeRect("Label", img->transform(), {0, 0}, {0, 0});
        cap->StretchToParent();
        auto* label = cap->gameObject()->AddComponent<Text>();
        label->font = Fonts::ForLanguage("en");
        // The caption covers the whole image, so it is taken out of raycasts and the pointer hits
        // the image that carries the Dropdown.
        label->raycastTarget = false;
        dd->captionText = label;
        dd->itemHeight = 30;
        dd->AddOptions(texts);
        return dd;
    }
    // Gives null when no child of that name exists, which is the closed state. Callers use the
    // result unchecked, so they assert IsExpanded() first.
    static RectTransform* ShownList(Dropdown* dd) {
        Transform* t = dd->transform()->Find("Dropdown List");
        return t ? static_cast<RectTransform*>(t) : nullptr;
    }
    Canvas* canvas = nullptr;
};

// Listeners can be taken off in two ways: by the id AddListener returned, or by the object and
// method pair. The counters after each click show which ones were still attached.
TEST_F(WidgetsTest, ClickListenersAreAddedAndRemovedByHandler) {
    Button* b = MakeButton("b", {0, 0});
    Popup* p = b->gameObject()->AddComponent<Popup>();
    SpecialPopup* sp = b->gameObject()->AddComponent<SpecialPopup>();
    int plain = 0;
    int id = b->onClick.AddListener([&] { ++plain; });
    b->onClick.AddListener(p, &Popup::OnClickClose);
    // The cast makes the object's type match the class named in the member pointer; the call is
    // still dispatched on the real object.
    b->onClick.AddListener(static_cast<Popup*>(sp), &Popup::OnClickClose);  // virtual: runs the override
    b->onClick.AddListener(p, &Popup::OnClickClose);                        // twice: runs twice
    Click(Screen({0, 0}));
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(p->closes, 2);
    EXPECT_EQ(sp->special, 1);
    b->onClick.RemoveListener(p, &Popup::OnClickClose);  // both of p's, not sp's
    b->onClick.RemoveListener(id);
    Click(Screen({0, 0}));
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(p->closes, 2);
    EXPECT_EQ(sp->special, 2);
    b->onClick.RemoveAllListeners();
    EXPECT_EQ(b->onClick.listenerCount(), 0);
    // A listener that removes itself while the click runs.
    int once = 0;
    // Declared before the lambda because the lambda captures it by reference: the id is assigned
    // after AddListener returns and read later, when the click runs. The listener list changes
    // while it is being walked, and the second click proves the removal held.
    int self = 0;
    self = b->onClick.AddListener([&] {
        ++once;
        b->onClick.RemoveListener(self);
    });
    Click(Screen({0, 0}));
    Click(Screen({0, 0}));
    EXPECT_EQ(once, 1);
    // Clones start without listeners.
    GameObject* copy = GameObject::Instantiate(*b->gameObject(), canvas->transform());
    EXPECT_EQ(copy->GetComponent<Button>()->onClick.listenerCount(), 0);
}

TEST_F(WidgetsTest, ColourAndScaleTransitionsFollowThePointer) {
    Button* b = MakeButton("b", {0, 0});
    Graphic* g = b->targetGraphic.get();
    ASSERT_TRUE(g);
    // With no fade the tint jumps to its target, so the checks can follow each pointer event
    // directly without running time.
    b->colors.fadeDuration = 0;
    MoveTo(Screen({0, 0}));
    EXPECT_EQ(b->currentState(), Selectable::State::Highlighted);
    EXPECT_EQ(g->tintMultiplier(), b->colors.highlightedColor);
    Press(Screen({0, 0}));
    EXPECT_EQ(g->tintMultiplier(), b->colors.pressedColor);
    Release(Screen({0, 0}));
    // The button reaches 50 units from its centre, so x = 200 is well outside and the hover ends.
    MoveTo(Screen({200, 0}));
    EXPECT_EQ(g->tintMultiplier(), b->colors.normalColor);
    b->SetInteractable(false);
    EXPECT_EQ(g->tintMultiplier(), b->colors.disabledColor);
    // A canvas group above switches interaction too.
    b->SetInteractable(true);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    // SetInteractable shows in the tint at once, but the group's flag is a plain field, so a step
    // has to run before the button reflects it.
    Engine::Step();
    EXPECT_FALSE(b->IsInteractable());
    EXPECT_EQ(g->tintMultiplier(), b->colors.disabledColor);
    // Switched back on because the next button hangs under the same canvas and would be disabled
    // too.
    group->interactable = true;

    Button* s = MakeButton("s", {0, 100});
    s->transition = Selectable::Transition::Scale;
    s->scales.duration = 0.1f;
    Engine::Step();
    MoveTo(Screen({0, 100}));
    Press(Screen({0, 100}));
    // Twice the 0.1 s transition, so the scale has settled before it is read.
    Engine::RunFor(0.2);
    EXPECT_NEAR(s->transform()->localScale().x, s->scales.pressedScale, 1e-4);
    // The pointer is still over the button after the release, so the scale returns to the
    // highlighted value and not to the normal one.
    Release(Screen({0, 100}));
    Engine::RunFor(0.2);
    EXPECT_NEAR(s->transform()->localScale().x, s->scales.highlightedScale, 1e-4);
}

TEST_F(WidgetsTest, TogglesInAGroupKeepOneOn) {
    GameObject* gg = GameObject::Create("group");
    auto* group = gg->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        // Centres lie at x = -150, 0 and 150, so a click at the origin hits toggle 1.
        Image* img = MakeImage("t" + std::to_string(i), canvas->transform(), {-150.f + 150 * i, 0}, {50, 50}, Color::white());
        Image* check = MakeImage("check", img->transform(), {0, 0}, {20, 20}, Color::black());
        auto* tg = img->gameObject()->AddComponent<Toggle>();
        tg->graphic = check;
        // State and group are set before the listener is added, so the setup leaves all change
        // counts at 0.
        tg->SetIsOnWithoutNotify(i == 0);
        tg->SetGroup(group);
        tg->onValueChanged.AddListener([&, i](bool) { ++changes[i]; });
        t.push_back(tg);
    }
    Click(Screen({0, 0}));
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_TRUE(t[1]->isOn());
    // One click makes two changes: toggle 1 goes on and the group turns toggle 0 off, each
    // reporting once. Toggle 2 was off already and reports nothing.
    EXPECT_EQ(changes, (std::vector<int>{1, 1, 0}));
    // The check mark is shown and hidden through the alpha of its tint; the object itself stays in
    // place.
    EXPECT_FLOAT_EQ(t[1]->graphic->tintMultiplier().a, 1.f);
    EXPECT_FLOAT_EQ(t[0]->graphic->tintMultiplier().a, 0.f);
    Click(Screen({0, 0}));  // the only one on stays on
    EXPECT_TRUE(t[1]->isOn());
    group->allowSwitchOff = true;
    Click(Screen({0, 0}));
    EXPECT_FALSE(group->AnyTogglesOn());
    // A silent change still counts for the group: no listener runs, yet ActiveToggles() lists the
    // toggle.
    t[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes[2], 0);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{t[2]});
}

TEST_F(WidgetsTest, SliderValuesWholeNumbersAndDragging) {
    RectTransform* area = MakeRect("slider", canvas->transform(), {0, 0}, {200, 20});
    auto* slider = area->gameObject()->AddComponent<Slider>();
    // The bar's own Image is what the pointer hits; the fill above it is kept out of raycasts.
    area->gameObject()->AddComponent<Image>();
    RectTransform* fill = MakeRect("fill", area, {0, 0}, {0, 0});
    fill->gameObject()->AddComponent<Image>()->raycastTarget = false;
    RectTransform* handle = MakeRect("handle", area, {0, 0}, {10, 20});
    slider->fillRect = fill;
    slider->handleRect = handle;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // Silent for listeners only. The fill and the handle still follow, as their anchors are set to
    // the normalized value.
    slider->SetValueWithoutNotify(0.25f);
    EXPECT_TRUE(seen.empty());
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.25f);
    slider->SetValue(2.f);  // clamped
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.6f);
    // Whole numbers round to the nearest: 3.6 becomes 4, which is 0.4 of the range 0 to 10.
    EXPECT_FLOAT_EQ(slider->value(), 4.f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    seen.clear();
    // Press at three quarters of the bar, then drag to its left end.
    Vector2 at = Screen({-100 + 150, 0});
    // The handle sits at 0.4 of the bar, x = -20, so this press at x = 50 misses it and lands on
    // the bar. 150 of 200 units is 0.75, or 7.5 on the range, which rounds to 8.
    MoveTo(at);
    Press(at);
    EXPECT_FLOAT_EQ(slider->value(), 8.f);
    // 50 units beyond the left end, so the value clamps to 0. The release adds no further event.
    MoveTo(Screen({-150, 0}));
    Release(Screen({-150, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 0.f);
    EXPECT_EQ(seen, (std::vector<float>{8.f, 0.f}));
}

TEST_F(WidgetsTest, DropdownOpensChoosesAndCloses) {
    Dropdown* dd = MakeDropdown({"60", "50", "40", "30"});
    Text* label = dd->captionText.get();
    std::vector<int> picked;
    dd->onValueChanged.AddListener([&](int v) { picked.push_back(v); });
    Engine::Step();
    EXPECT_EQ(label->GetText(), "60");
    dd->SetValueWithoutNotify(2);
    // The caption follows a silent change although no listener is called.
    EXPECT_EQ(label->GetText(), "40");
    EXPECT_TRUE(picked.empty());
    Click(Screen({0, 100}));
    ASSERT_TRUE(dd->IsExpanded());
    ASSERT_EQ(dd->ShownItems().size(), 4u);
    EXPECT_FLOAT_EQ(ShownList(dd)->rect().height, 120.f);  // no height limit: every option shows
    // Items hang below the caption, 30 units each: the second lies at y = 100 - 15 - 30 - 15.
    Click(Screen({0, 100 - 15 - 30 - 15}));
    // The checks on the closed list come after a step, here and after the outside click below.
    Engine::Step();
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->value(), 1);
    EXPECT_EQ(label->GetText(), "50");
    EXPECT_EQ(picked, std::vector<int>{1});
    // A click outside the open list closes it without a choice.
    Click(Screen({0, 100}));
    ASSERT_TRUE(dd->IsExpanded());
    Click(Screen({250, -150}));
    Engine::Step();
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(picked.size(), 1u);
    dd->SetValue(7);  // clamped to the last option
    EXPECT_EQ(dd->value(), 3);
}

TEST_F(WidgetsTest, DropdownListTallerThanItsLimitIsClippedAndScrolls) {
    std::vector<std::string> texts;
    for (int i = 0; i < 50; ++i) texts.push_back("Backup " + std::to_string(i));
    Dropdown* dd = MakeDropdown(texts);
    // A colour far from the background, so that one pixel tells whether the list is drawn there.
    dd->listColor = {0.9f, 0.3f, 0.3f, 1};
    dd->maxListHeight = 150;  // five items; the list runs from y = 85 down to y = -65
    std::vector<int> picked;
    dd->onValueChanged.AddListener([&](int v) { picked.push_back(v); });
    Engine::Step();
    // Counts visible slots from the top of the list, not options: slot 0 is centred at y = 70,
    // slot 4 at -50, and slot 5 at -80, below the list's end at -65. Which option a slot holds
    // depends on the scroll position.
    auto item = [](int fromTop) { return Screen({0, 85 - 15 - 30.f * fromTop}); };

    Click(Screen({0, 100}));
    ASSERT_TRUE(dd->IsExpanded());
    EXPECT_EQ(dd->ShownItems().size(), 50u);
    EXPECT_FLOAT_EQ(ShownList(dd)->rect().height, 150.f);
    // Item 5 lies below the list: it is neither drawn nor hit, and a click there closes the list.
    Capture cap = Screenshot::CaptureNow();
    // Reads 60 pixels right of the centre, still inside the 160-wide list but away from the item's
    // text, and flips y because image rows count downwards.
    auto pixel = [&](Vector2 screen) { return Px(cap, static_cast<int>(screen.x) + 60, static_cast<int>(kHeight - screen.y)); };
    // The list colour in bytes: 0.9 × 255 is about 230 and 0.3 × 255 about 77.
    EXPECT_TRUE(Near(pixel(item(1)), Color32{230, 77, 77, 255}, 3));
    EXPECT_TRUE(Near(pixel(item(5)), pixel(Screen({-300, -170}))));
    Click(item(5));
    Engine::Step();
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_TRUE(picked.empty());

    // Wheel turns past the end stop at the last item, which a click then picks.
    Click(Screen({0, 100}));
    // The wheel acts on what lies under the pointer, so the pointer has to be over the list first.
    MoveTo(item(2));
    Input::Inject(InputEvent::Wheel({0, -60}));
    Engine::Step();
    // Fifty items of 30 units in a 150-unit view scroll by at most 1350, or 45 items. Slot 4 then
    // holds option 45 + 4 = 49.
    Click(item(4));
    Engine::Step();
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(picked, std::vector<int>{49});

    // Reopened, the list shows the selected item at the bottom. Dragging it down scrolls
    // from the moment the drag begins (after the first 30 units), three items here,
    // without picking the pressed one.
    Click(Screen({0, 100}));
    // Option 49 can't reach the top slot because the scroll stops at 45 items, so slot 0 holds
    // option 45.
    ASSERT_TRUE(dd->IsExpanded());
    Vector2 start = item(0);
    MoveTo(start);
    Press(start);
    // Moves 120 units in four steps. The first 30 start the drag and the other 90 scroll three
    // items, so slot 0 goes from 45 to 42.
    for (int k = 1; k <= 4; ++k) MoveTo(start - Vector2{0, 30.f * k});
    Release(start - Vector2{0, 120});
    Engine::Step();
    ASSERT_TRUE(dd->IsExpanded());
    EXPECT_EQ(picked, std::vector<int>{49});
    Click(item(0));  // was 45, now 42
    Engine::Step();
    EXPECT_EQ(picked, (std::vector<int>{49, 42}));

    // Opening scrolls the selected item to the top of the list.
    Click(Screen({0, 100}));
    // Option 42 is below the scroll limit of 45, so it does reach the top slot, and this click
    // picks the value already set.
    Click(item(0));
    Engine::Step();
    EXPECT_EQ(dd->value(), 42);
    EXPECT_EQ(picked.size(), 2u);  // the same option again: no change reported
}

TEST_F(WidgetsTest, LayoutGroupsAndFitterRebuildAtOnce) {
    RectTransform* box = MakeRect("box", canvas->transform(), {0, 0}, {300, 0});
    auto* v = box->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->padding = {10, 10, 5, 5};
    v->spacing = 4;
    v->childForceExpandHeight = false;
    auto* fit = box->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        RectTransform* r = MakeRect("r" + std::to_string(i), box, {0, 0}, {10, 10});
        auto* le = r->gameObject()->AddComponent<LayoutElement>();
        le->preferredH = 20.f + 10 * i;
        rows.push_back(r);
    }
    // Lays out on the spot, so the sizes can be read without an engine step.
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    EXPECT_FLOAT_EQ(box->rect().height, 5 + 20 + 4 + 30 + 4 + 40 + 5);
    EXPECT_FLOAT_EQ(rows[1]->rect().width, 280);        // children take the width
    // Positions are row centres. Row 1 lies below the top padding 5, row 0 (20), a gap of 4 and
    // half its own 30, so 44 under the top edge.
    EXPECT_FLOAT_EQ(rows[1]->localPosition().y, box->rect().y + box->rect().height - 5 - 20 - 4 - 15);
    EXPECT_FLOAT_EQ(rows[1]->localPosition().x, box->rect().x + 10 + 140);
    // An inactive child leaves the layout.
    rows[0]->gameObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    // The hidden row takes its gap along: 108 - 20 - 4 = 84.
    EXPECT_FLOAT_EQ(box->rect().height, 5 + 30 + 4 + 40 + 5);

    // Grid: 4 columns of 50×30 with 2 spacing, from the upper left.
    RectTransform* grid = MakeRect("grid", canvas->transform(), {0, 0}, {210, 100});
    auto* gl = grid->gameObject()->AddComponent<GridLayoutGroup>();
    gl->cellSize = {50, 30};
    gl->spacing = {2, 2};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(MakeRect("c" + std::to_string(i), grid, {0, 0}, {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    Rect gr = grid->rect();
    // Four cells and three gaps need 206 of the 210 units and a fifth wouldn't fit, so cell 5 is
    // the second in the second row: one step of 52 across, one of 32 down, plus half a cell each
    // way.
    EXPECT_FLOAT_EQ(cells[5]->localPosition().x, gr.x + 52 + 25);
    EXPECT_FLOAT_EQ(cells[5]->localPosition().y, gr.y + gr.height - 32 - 15);
    EXPECT_FLOAT_EQ(cells[3]->localPosition().x, gr.x + 3 * 52 + 25);
    EXPECT_FLOAT_EQ(cells[0]->sizeDelta().x, 50);

    // Horizontal with a text child: the text's preferred width sizes its cell.
    RectTransform* bar = MakeRect("bar", canvas->transform(), {0, 0}, {0, 40});
    auto* h = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->childForceExpandWidth = false;
    bar->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* tr = MakeRect("t", bar, {0, 0}, {0, 0});
    auto* t = tr->gameObject()->AddComponent<Text>();
    t->font = Fonts::ForLanguage("en");
    t->fontSize = 20;
    t->SetText("Sell all");
    LayoutRebuilder::ForceRebuildLayoutImmediate(bar);
    EXPECT_FLOAT_EQ(bar->rect().width, t->preferredWidth());
    // Guards the equality above against passing with both widths at zero.
    EXPECT_GT(bar->rect().width, 40);
}
