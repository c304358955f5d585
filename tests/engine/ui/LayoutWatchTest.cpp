// A canvas lays out its tree only when something the layout reads has changed: frames
// with nothing new run no rebuild, and each kind of change (an element's sizes, a child
// switched off, a group's setting, a label's text, an image's sprite) is laid out by the
// next frame.
#include <functional>

#include "engine/render/Textures.h"
#include "tests/engine/render/ScreenFixture.h"

using namespace engine;

namespace {
// Counts the rebuilds that reach its object.
class RebuildCounter : public ComponentT<RebuildCounter>, public ILayoutController {
public:
    int rebuilds = 0;
    void SetLayoutHorizontal() override { ++rebuilds; }
    void SetLayoutVertical() override {}
    void AddLayoutInputs(LayoutInputs&) const override {}
};

class LayoutKeptCurrent : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Canvas* canvas = MakeCanvas();
        RectTransform* list = MakeRect("List", canvas->transform(), {0, 0}, {200, 300});
        group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->childControlHeight = true;
        group->childForceExpandHeight = false;
        counter = list->gameObject()->AddComponent<RebuildCounter>();
        for (int i = 0; i < 2; ++i) {
            rows[i] = MakeRect("Row" + std::to_string(i), list, {0, 0}, {200, 10});
            sizes[i] = rows[i]->gameObject()->AddComponent<LayoutElement>();
            sizes[i]->preferredH = 20;
        }
        label = MakeRect("Label", list, {0, 0}, {200, 10})->gameObject()->AddComponent<Text>();
        label->fontSize = 20;
        label->SetText("one line");
        picture = MakeRect("Picture", list, {0, 0}, {200, 10})->gameObject()->AddComponent<Image>();
        picture->sprite = Textures::SpriteOf(Textures::Solid(8, 30, Color::white()), 100.f);
        last = MakeRect("Last", list, {0, 0}, {200, 10});
        last->gameObject()->AddComponent<LayoutElement>()->preferredH = 10;
        Engine::Step();
        Engine::Step();
    }
    // Top edge of a child in the list's space.
    static float Top(RectTransform* r) { return r->anchoredPosition().y + r->rect().height * (1 - r->pivot().y); }

    VerticalLayoutGroup* group = nullptr;
    RebuildCounter* counter = nullptr;
    RectTransform* rows[2] = {};
    LayoutElement* sizes[2] = {};
    Text* label = nullptr;
    Image* picture = nullptr;
    RectTransform* last = nullptr;
};
}  // namespace

TEST_F(LayoutKeptCurrent, RebuildsOnlyWhenWhatItReadsChanges) {
    int settled = counter->rebuilds;
    for (int i = 0; i < 30; ++i) Engine::Step();
    EXPECT_EQ(counter->rebuilds, settled) << "frames with nothing new rebuilt the layout";

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"an element's preferred height", [&] { sizes[0]->preferredH = 45; }},
        {"a child switched off", [&] { rows[1]->gameObject()->SetActive(false); }},
        {"the group's spacing", [&] { group->spacing = 7; }},
        {"a label's text", [&] { label->SetText("one line\nand another\nand a third"); }},
        {"an image's sprite", [&] { picture->sprite = Textures::SpriteOf(Textures::Solid(8, 90, Color::white()), 100.f); }},
    };
    for (const Change& c : changes) {
        float before = Top(last);
        int rebuilds = counter->rebuilds;
        c.make();
        Engine::Step();
        EXPECT_GT(counter->rebuilds, rebuilds) << c.what << ": not laid out again";
        EXPECT_NE(Top(last), before) << c.what << ": the last row did not move";
        // What a fresh rebuild gives is what the frame left.
        float now = Top(last);
        LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<RectTransform*>(group->transform()));
        EXPECT_FLOAT_EQ(Top(last), now) << c.what;
        for (int i = 0; i < 5; ++i) Engine::Step();
        int after = counter->rebuilds;
        for (int i = 0; i < 10; ++i) Engine::Step();
        EXPECT_EQ(counter->rebuilds, after) << c.what << ": rebuilt on every frame after it";
    }
}
