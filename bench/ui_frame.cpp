// One headless frame of a UI screen with 200 images and 50 text labels (labels laid
// out and rendered once, then drawn from their cached textures): time per frame and
// the texture memory in use.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/text/Font.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {
// The unchecked cast holds because the object is created with a RectTransform as its transform.
RectTransform* Rect_(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
}

std::vector<Text*> BuildScreen() {
    GameObject* cg = GameObject::CreateWith<RectTransform>("Canvas");
    cg->AddComponent<Canvas>();
    cg->AddComponent<GraphicRaycaster>();
    auto* scaler = cg->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {2560, 1440};
    // One sprite serves all 200 images, so they add little to the texture_KiB figure.
    SpriteHandle icon = Textures::SpriteOf(Textures::Solid(64, 64, {1, 1, 1, 1}));
    for (int i = 0; i < 200; ++i) {
        // Twenty columns by ten rows, 120 apart, which leaves gaps of 20: i = 25 is column 5, row
        // 1, and lands at (-600, -530).
        auto* img = Rect_("img" + std::to_string(i), cg->transform(), {-1200.f + (i % 20) * 120, -650.f + (i / 20) * 120},
                          {100, 100})->gameObject()->AddComponent<Image>();
        img->sprite = icon;
        // Half of them tinted (tinted blits cost more in software).
        if (i % 2) img->color = {(i % 7) / 7.f, (i % 5) / 5.f, (i % 3) / 3.f, 1};
    }
    FontPtr latin = Fonts::ForLanguage("en"), ja = Fonts::ForLanguage("ja");
    std::vector<Text*> labels;
    for (int i = 0; i < 50; ++i) {
        // Five columns by ten rows: i = 7 is column 2, row 1, at (0, -470).
        auto* t = Rect_("label" + std::to_string(i), cg->transform(), {-1000.f + (i % 5) * 500, -600.f + (i / 5) * 130},
                        {460, 60})->gameObject()->AddComponent<Text>();
        t->font = i % 2 ? ja : latin;
        t->fontSize = 36;
        // The number makes each label's text different: label 3 shows 111, label 4 shows 148.
        t->SetText(i % 2 ? "釣り " + std::to_string(i * 37) + " ゴールド" : "Gold " + std::to_string(i * 37) + " / h");
        labels.push_back(t);
    }
    return labels;
}
}  // namespace

// The library may call this several times with growing iteration counts, so a completed call
// builds its own engine, window and screen and closes them again.
static void BM_UiFrame(benchmark::State& state) {
    EngineOptions o;
    o.simulated = true;
    Engine::Init(o);
    SceneManager::Register("Bench", [](Scene&) {});
    SceneManager::LoadScene("Bench");
    if (!Window::Open(true, 1280, 720)) {
        state.SkipWithError("no display");
        return;
    }
    std::vector<Text*> labels = BuildScreen();
    Engine::Step();
    Renderer::RenderFrame(true);  // first frame: labels are laid out and rendered
    // Counted after the warm-up frame, so the later difference holds only rebuilds made inside the
    // timed loop; 0 means the labels' cached textures were reused throughout.
    int rebuildsBefore = 0;
    for (Text* t : labels) rebuildsBefore += t->rebuilds();
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Engine::Step();
        Renderer::RenderFrame(true);
    }
    double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    int rebuilds = 0;
    for (Text* t : labels) rebuilds += t->rebuilds();
    // Wall time over the number of frames: 250000 us for 1000 iterations gives 250. The test
    // avoids a division by zero.
    state.counters["us_per_frame"] = state.iterations() ? us / static_cast<double>(state.iterations()) : 0.0;
    state.counters["texture_KiB"] = static_cast<double>(Textures::GpuBytes()) / 1024.0;
    state.counters["draw_calls"] = Renderer::lastStats().drawCalls;
    state.counters["text_rebuilds_while_running"] = rebuilds - rebuildsBefore;
    Window::Close();
    Engine::Shutdown();
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
