// A whole screen built headless: a button, a scroll list of 100 rows and a label in
// each of the 11 languages; clicked and scrolled through the event system, checked
// by state and by the pixels of its screenshot.
#include <set>

#include "engine/text/Font.h"
#include "engine/text/TextRaster.h"
#include "tests/engine/render/ScreenFixture.h"

using namespace engine;

namespace {
struct Lang {
    const char* code;
    const char* text;
};
const Lang kLanguages[] = {{"zh_CN", "钓鱼快乐"}, {"zh_TW", "釣魚快樂"}, {"en", "Fishing"},     {"ja", "釣りの時間"},
                           {"ko", "낚시 시간"}, {"de", "Angeln"},     {"ru", "Рыбалка"},     {"FR", "Pêche"},
                           {"ES", "Pesca"},     {"pt_BR", "Pescaria"}, {"TR", "Balıkçılık"}};
const Color kRowA{0.9f, 0.8f, 0.2f, 1}, kRowB{0.2f, 0.6f, 0.9f, 1};

Color32 C32(Color c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(v * 255)); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

// Pixels in a region that differ from the background.
int Ink(const Capture& cap, int x0, int y0, int x1, int y1, Color32 bg) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Color32 p = cap.At(x, y);
            if (std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b) > 60) ++n;
        }
    return n;
}
}  // namespace

class WholeScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        canvas = MakeCanvas();
        Transform* root = canvas->transform();
        // Background.
        auto* bg = MakeImage("Background", root, {0, 0}, {0, 0}, {0.1f, 0.1f, 0.12f, 1});
        bg->rectTransform()->StretchToParent();
        bg->raycastTarget = false;
        // The button, top left.
        buttonImage = MakeImage("Button", root, {-240, 140}, {120, 50}, {0.3f, 0.8f, 0.3f, 1});
        button = buttonImage->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        // The scroll list, right: viewport 200×240 at (180, 0).
        RectTransform* view = MakeRect("Scroll View", root, {180, 0}, {200, 240});
        view->gameObject()->AddComponent<Image>()->color = {0, 0, 0, 1};
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        RectTransform* content = MakeRect("Content", view, {0, 0}, {0, 0});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        auto* vlg = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        vlg->childControlHeight = false;
        vlg->childForceExpandHeight = false;
        content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        scroll->content = content;
        scroll->onValueChanged.AddListener([this](Vector2 v) { lastScroll = v; ++scrollEvents; });
        FontPtr latin = Fonts::ForLanguage("en");
        for (int i = 0; i < 100; ++i) {
            auto* row = MakeImage("Row " + std::to_string(i), content, {0, 0}, {0, 30}, i % 2 ? kRowB : kRowA);
            row->gameObject()->AddComponent<Button>()->onClick.AddListener([this, i] { clickedRow = i; });
            auto* label = MakeRect("Label", row->transform(), {0, 0}, {0, 0});
            label->StretchToParent();
            auto* t = label->gameObject()->AddComponent<Text>();
            t->SetText("Row " + std::to_string(i));
            t->font = latin;
            t->fontSize = 16;
            t->color = Color::black();
            t->alignment = TextAnchor::MiddleCenter;
            t->raycastTarget = false;
        }
        // One label per language, a column on the left under the button.
        for (size_t i = 0; i < std::size(kLanguages); ++i) {
            auto* rt = MakeRect(std::string("Lang ") + kLanguages[i].code, root, {-200, 100 - 26.f * i}, {220, 30});
            auto* t = rt->gameObject()->AddComponent<Text>();
            t->SetText(kLanguages[i].text);
            t->font = Fonts::ForLanguage(kLanguages[i].code);
            t->fontSize = 18;
            t->color = Color::white();
            t->raycastTarget = false;
            labels.push_back(t);
        }
        Engine::Step();
    }

    // Screen point (y up) of a canvas position (the canvas is centred, 1 unit = 1 pixel).
    static Vector2 ScreenOf(Vector2 canvasPos) { return {canvasPos.x + kWidth / 2.f, canvasPos.y + kHeight / 2.f}; }
    // Image pixel (y down) of a canvas position.
    static std::pair<int, int> PixelOf(Vector2 canvasPos) {
        return {static_cast<int>(canvasPos.x + kWidth / 2.f), static_cast<int>(kHeight / 2.f - canvasPos.y)};
    }

    Canvas* canvas = nullptr;
    Image* buttonImage = nullptr;
    Button* button = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Text*> labels;
    int clicks = 0, clickedRow = -1, scrollEvents = 0;
    Vector2 lastScroll{-1, -1};
};

TEST_F(WholeScreen, ButtonClickedThroughTheEventSystem) {
    Click(ScreenOf({-240, 140}));
    EXPECT_EQ(clicks, 1);
    Click(ScreenOf({-240 + 70, 140}));  // just outside
    EXPECT_EQ(clicks, 1);
    // Pressed inside, released outside: no click.
    MoveTo(ScreenOf({-240, 140}));
    Press(ScreenOf({-240, 140}));
    MoveTo(ScreenOf({0, 0}));
    Release(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Click(ScreenOf({-240, 140}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WholeScreen, ScrollListLaysOutClipsScrollsAndClicksRows) {
    RectTransform* content = scroll->content.get();
    EXPECT_FLOAT_EQ(content->rect().height, 3000.f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4);
    // Top of the view (y = 120) shows row 0; a row is 30 units tall.
    Click(ScreenOf({180, 120 - 15}));
    EXPECT_EQ(clickedRow, 0);
    Click(ScreenOf({180, 120 - 45}));
    EXPECT_EQ(clickedRow, 1);

    MoveTo(ScreenOf({-300, -170}));  // off the list; the rows' colour fades end
    Engine::RunFor(0.2);
    Capture before = Screenshot::CaptureNow();
    auto [px, py] = PixelOf({180, 120 - 15});
    EXPECT_TRUE(Near(Px(before, px - 80, py), C32(kRowA)));
    auto [qx, qy] = PixelOf({180, -130});  // below the viewport: clipped, background shows
    EXPECT_TRUE(Near(Px(before, qx, qy), C32({0.1f, 0.1f, 0.12f, 1})));

    // Drag the list up by 150 pixels over a few frames: the rows follow from the moment the drag
    // begins (after the first 30), and the pressed row is not clicked.
    clickedRow = -1;
    Vector2 start = ScreenOf({180, 0});
    MoveTo(start);
    Press(start);
    for (int k = 1; k <= 5; ++k) MoveTo(start + Vector2{0, 30.f * k});
    Release(start + Vector2{0, 150});
    Engine::Step();
    EXPECT_EQ(clickedRow, -1);
    EXPECT_NEAR(content->anchoredPosition().y, 120.f, 0.5f);
    EXPECT_GT(scrollEvents, 0);
    EXPECT_NEAR(lastScroll.y, 1.f - 120.f / (3000.f - 240.f), 1e-3);
    // Row 4 now sits at the top of the view.
    Click(ScreenOf({180, 120 - 15}));
    EXPECT_EQ(clickedRow, 4);
    // Three wheel notches of 10 pixels move one row further.
    scroll->scrollSensitivity = 10;
    Input::Inject(InputEvent::Wheel({0, -3}));
    Engine::Step();
    EXPECT_NEAR(content->anchoredPosition().y, 150.f, 0.5f);
    MoveTo(ScreenOf({-300, -170}));
    Engine::RunFor(0.2);
    Capture after = Screenshot::CaptureNow();
    EXPECT_TRUE(Near(Px(after, px - 80, py), C32(kRowB)));

    // Clamped at the end.
    scroll->SetVerticalNormalizedPosition(0.f);
    Engine::Step();
    EXPECT_NEAR(content->anchoredPosition().y, 3000.f - 240.f, 0.5f);
    Click(ScreenOf({180, -120 + 15}));
    EXPECT_EQ(clickedRow, 99);
}

TEST_F(WholeScreen, EveryLanguageIsDrawnWithRealGlyphs) {
    Capture cap = Screenshot::CaptureNow();
    Color32 bg = C32({0.1f, 0.1f, 0.12f, 1});
    for (size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(kLanguages[i].code);
        const TextLayoutResult& lay = labels[i]->Layout();
        ASSERT_EQ(lay.lineCount(), 1);
        EXPECT_EQ(lay.visibleCharacterCount, TextLayout::CodepointLength(kLanguages[i].text));
        // Every glyph comes from a face that has it (no box from a face that lacks it).
        for (auto& g : lay.lines[0].glyphs)
            if (g.ch != U' ') {
                EXPECT_TRUE(g.font && g.font->HasGlyph(g.ch)) << static_cast<uint32_t>(g.ch);
            }
        Vector3 corners[4];
        labels[i]->rectTransform()->GetWorldCorners(corners);
        int x0 = static_cast<int>(corners[0].x), x1 = static_cast<int>(corners[2].x);
        int y0 = kHeight - static_cast<int>(corners[1].y), y1 = kHeight - static_cast<int>(corners[0].y);
        EXPECT_GT(Ink(cap, x0, y0, x1, y1, bg), 40);
    }
    // The CJK labels differ from the same count of missing-glyph boxes drawn in that face.
    for (const char* code : {"zh_CN", "ja", "ko"}) {
        SCOPED_TRACE(code);
        FontPtr f = Fonts::ForLanguage(code);
        ASSERT_TRUE(f);
        TextSettings real, boxes;
        real.font = boxes.font = f.get();
        real.fontSize = boxes.fontSize = 24;
        real.extents = boxes.extents = {300, 40};
        for (auto& l : kLanguages)
            if (std::string(l.code) == code) real.text = l.text;
        for (int k = 0; k < TextLayout::CodepointLength(real.text); ++k) boxes.text += "\xF3\xBF\xBF\xBD";  // U+FFFFD
        Fonts::SetFallbacks({});  // the box glyph stays in the chosen face
        TextImage a = TextRaster::Render(TextLayout::Layout(real), real.extents);
        TextImage b = TextRaster::Render(TextLayout::Layout(boxes), boxes.extents);
        Fonts::ClearCache();
        ASSERT_EQ(a.width, b.width);
        int differing = 0;
        for (size_t p = 3; p < a.rgba.size() && p < b.rgba.size(); p += 4)
            if (std::abs(int(a.rgba[p]) - int(b.rgba[p])) > 64) ++differing;
        EXPECT_GT(differing, 100);
    }
}

TEST_F(WholeScreen, TextTexturesAreKeptUntilTheTextChanges) {
    Screenshot::CaptureNow();
    int before = labels[0]->rebuilds();
    Screenshot::CaptureNow();
    Screenshot::CaptureNow();
    EXPECT_EQ(labels[0]->rebuilds(), before);
    labels[0]->SetText("变了");
    Screenshot::CaptureNow();
    EXPECT_EQ(labels[0]->rebuilds(), before + 1);
}
