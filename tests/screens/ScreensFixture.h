// The screens' test scene: a headless 640 × 360 screen whose canvas is laid out
// at 1280 × 720 reference units, with the popup layer's three tagged layers (tips
// and their dimmer, pages, the guide popup), a font manager, the shipped art kit
// and data set (or fixture tables), the first screens registered, a seeded
// generator, and a record of the events sent.
#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Catalogue.h"
#include "engine/core/Templates.h"
#include "engine/util/Random.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/core/EventManager.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/ui/BaseScriptPopup.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/ScreenRegistry.h"
#include "screens/settings/FontManager.h"
#include "tests/engine/render/ScreenFixture.h"
#include "world/scene/GameScenes.h"

// The award tip stands in for the world's: it records what it was opened with.
class AwardRecorder : public engine::ComponentT<AwardRecorder, game::BaseScriptPopup> {
public:
    static inline std::vector<std::vector<int>> opened;
    void Init(game::ObjArray* data) override {
        opened.push_back(game::ArgOr<std::vector<int>>(data, 0));
        game::Main::popMgr()->CloseTip(game::Main::prefabPaths()->AwardAni, gameObject());
    }
};

class ScreensTest : public ScreenTest {
protected:
    struct SentEvent {
        game::EventType type;
        game::ObjArray data;
    };

    void SetUp() override {
        ScreenTest::SetUp();
        engine::Debug::SetConsole(false);
        game::Log::EnableSave = false;
        savedTexts_ = game::ConfigDataBase::dataDic();
        game::Main::ResetForTests();  // the popup layer with it
        game::EventManager::ResetForTests();
        engine::Catalogue::SetRoot("");
        game::ConfigDataMan::LoadFolder(std::string(PEBBLECAST_SOURCE_DIR) + "/assets/configs");
        game::Main::config()->ClearTables();
        engine::Random::InitState(20240312);
        model().settingModel.languageType = game::LanguageType::English;
        AwardRecorder::opened.clear();
        RecordEvents();

        BuildScene();
        game::RegisterAllScreens();
        engine::Templates::Register(paths().AwardAni, [] {
            auto g = engine::GameObject::CreateDetachedWith<engine::RectTransform>("AwardAni");
            g->SetActive(false);
            g->AddComponent<AwardRecorder>();
            return g;
        });
        engine::Engine::Step();  // the font manager starts
    }
    void TearDown() override {
        engine::Templates::Clear();
        // The game registers its templates once per process, at its first boot: put
        // them back for the main-scene tests of this binary that follow.
        game::scene::RegisterTemplates();
        game::Main::popMgr()->CloseAll();
        ScreenTest::TearDown();
        game::EventManager::ResetForTests();
        game::Main::ResetForTests();
        game::ConfigDataBase::dataDic() = savedTexts_;
        game::ConfigDataBase::SetLanguageSource(nullptr);
        game::Log::EnableSave = true;
        engine::Debug::SetConsole(true);
    }

    // Replaces tables with fixture texts (table name -> JSON text).
    void UseTables(const std::map<std::string, std::string>& tables) {
        for (const auto& [name, text] : tables) game::ConfigDataMan::SetTableText(name, text);
        game::Main::config()->ClearTables();
    }

    static game::Model& model() { return *game::Main::model(); }
    static game::PopManager& pop() { return *game::Main::popMgr(); }
    static const game::PrefabPaths& paths() { return *game::Main::prefabPaths(); }

    // The first queued tip of an address (null when none).
    static engine::GameObject* Tip(const std::string& path) {
        auto it = pop().tipsDic.find(path);
        return it == pop().tipsDic.end() || it->second.empty() ? nullptr : it->second.front().get();
    }
    static size_t Queued(const std::string& path) {
        auto it = pop().tipsDic.find(path);
        return it == pop().tipsDic.end() ? 0 : it->second.size();
    }
    template <class T>
    static T* TipScript(const std::string& path) {
        engine::GameObject* g = Tip(path);
        return g ? g->GetComponentInChildren<T>(true) : nullptr;
    }
    static engine::GameObject* Page(const std::string& path) {
        auto it = pop().popDic.find(path);
        return it == pop().popDic.end() ? nullptr : it->second.get();
    }

    // Runs the frames that deliver pending loads.
    static void Settle(int frames = 3) { engine::Engine::RunFrames(frames); }
    static void RunSeconds(double s) { engine::Engine::RunFor(s); }

    // The screen point of a rectangle's centre.
    static engine::Vector2 ScreenPointOf(const engine::Component* c) {
        engine::Vector3 p = c->transform()->position();
        return {p.x, p.y};
    }
    void ClickOn(const engine::Component* c) { Click(ScreenPointOf(c)); }

    // Pixels of a label's rectangle in a capture that stand out from the
    // rectangle's most common colour (its background): the drawn text.
    static int TextPixels(const engine::Capture& shot, const engine::Component* label) {
        engine::Vector3 corners[4];
        static_cast<const engine::RectTransform*>(label->transform())->GetWorldCorners(corners);
        const int x0 = std::max(0, static_cast<int>(corners[0].x)), x1 = std::min(shot.width, static_cast<int>(corners[2].x));
        const int y0 = std::max(0, static_cast<int>(corners[0].y)), y1 = std::min(shot.height, static_cast<int>(corners[1].y));
        std::map<uint32_t, int> colours;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                engine::Color32 p = shot.At(x, shot.height - 1 - y);
                ++colours[(uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b];
            }
        if (colours.empty()) return 0;
        uint32_t background = 0;
        int most = 0;
        for (auto [colour, n] : colours)
            if (n > most) most = n, background = colour;
        int text = 0;
        for (auto [colour, n] : colours) {
            const int dr = int(colour >> 16) - int(background >> 16), dg = int((colour >> 8) & 255) - int((background >> 8) & 255),
                      db = int(colour & 255) - int(background & 255);
            if (std::max({std::abs(dr), std::abs(dg), std::abs(db)}) > 48) text += n;
        }
        return text;
    }
    // Where a test keeps its screenshot for a look (overwritten by the next run).
    static std::string ShotPath(const std::string& name) { return ::testing::TempDir() + "/pebblecast_screens_" + name; }

    size_t CountOf(game::EventType type) const {
        size_t n = 0;
        for (const auto& e : events) n += e.type == type;
        return n;
    }
    int LogCount(const std::string& text, engine::LogKind kind) const {
        int n = 0;
        for (const auto& e : log) n += e.kind == kind && e.text.find(text) != std::string::npos;
        return n;
    }

    std::vector<SentEvent> events;
    engine::GameObject* pageLayer = nullptr;
    engine::GameObject* tipLayer = nullptr;
    engine::GameObject* guideLayer = nullptr;
    engine::Image* dimmer = nullptr;
    game::FontManager* fonts = nullptr;

private:
    void BuildScene() {
        engine::Canvas* canvas = MakeCanvas();
        auto* scaler = canvas->gameObject()->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1280, 720};
        auto layer = [&](const char* name, const char* tag) {
            auto* g = engine::GameObject::CreateWith<engine::RectTransform>(name, canvas->transform());
            static_cast<engine::RectTransform*>(g->transform())->StretchToParent();
            g->SetTag(tag);
            return g;
        };
        tipLayer = layer("LowTipLayer", "lowTipLayer");
        dimmer = tipLayer->AddComponent<engine::Image>();
        dimmer->color = {0, 0, 0, 0.5f};
        dimmer->SetEnabled(false);
        pageLayer = layer("PageLayer", "pageLayer");
        guideLayer = layer("GuideLayer", "GuideLayer");
        engine::Canvas::UpdateAll();
        fonts = engine::GameObject::Create("FontManager")->AddComponent<game::FontManager>();
    }
    void RecordEvents() {
        for (int t = 0; t < game::kEventTypeCount; ++t) {
            auto type = static_cast<game::EventType>(t);
            game::Main::evtMgr()->On(
                type, [this, type](game::ObjArray* data) { events.push_back({type, data ? *data : game::ObjArray{}}); },
                game::EventManager::Key{0x5C4EE5});
        }
    }
    game::ConfigDataBase::TextMap savedTexts_;
};
