// Test support for the camp, the HUD, the NPC visitors, the mini-game and the debug
// panel: a fresh simulated engine (1/60 s a frame) with an empty active scene, the
// model fixture (tables from small fixtures, seeded generator, event records) on a
// new game, the three popup layers, and fake popups under the real addresses: pages
// that record what they were opened with, and speech and task boxes that send the
// events the real boxes send.
#pragma once
#include <string>
#include <vector>

#include "engine/assets/Catalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Random.h"
#include "framework/config/Consts.h"
#include "framework/ui/BaseScriptPopup.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "tests/framework/model/ModelTestSupport.h"
#include "world/camp/CampClock.h"
#include "world/debug/Cheat.h"

namespace game::testing {

// A page that records its address and opening data.
class FakePage : public engine::ComponentT<FakePage, BaseScriptPopup> {
public:
    struct Opened {
        std::string address;
        ObjArray data;
        bool hasData;
    };
    static inline std::vector<Opened> opened;
    void Init(ObjArray* d) override { opened.push_back({gameObject()->name(), d ? *d : ObjArray{}, d != nullptr}); }
};

// The speech box as the camp and the NPCs rely on it: it marks the NPC as talking,
// announces a manual dialog, and when hidden announces its end; the merchant's
// manual dialog with a special dialog pending is the main story.
class FakeDialogBox : public engine::ComponentT<FakeDialogBox, BaseScriptPopup> {
public:
    static inline int inits = 0;
    NpcInfoPtr npc;
    engine::Vector2 position;
    DialogType type = DialogType::Manual;
    bool isMainStoryDialog = false;

    void Init(ObjArray* d) override {
        ++inits;
        npc = ArgOr<NpcInfoPtr>(d, 0);
        position = ArgOr<engine::Vector2>(d, 1);
        isMainStoryDialog = false;
        if (!npc) return;
        type = npc->id == Consts::MERCHANT_NPC ? ArgOr<DialogType>(d, 2, DialogType::Manual) : DialogType::Manual;
        npc->isDialoging = true;
        if (type == DialogType::Manual) {
            isMainStoryDialog = npc->id == Consts::MERCHANT_NPC && npc->specialDialog != 0;
            npc->specialDialog = 0;
            Main::evtMgr()->Send(EventType::OnStartManualDialog, ObjArray{npc});
        }
    }
    void OnHide() override {
        BaseScriptPopup::OnHide();
        if (!npc) return;
        if (type == DialogType::Manual) Main::evtMgr()->Send(EventType::OnFinishManualDialog, ObjArray{npc});
        if (isMainStoryDialog) {
            isMainStoryDialog = false;
            npc->specialDialogFinished = true;
            Main::evtMgr()->Send(EventType::OnFinishMainStoryDialog);
        }
    }
    void OnClickClose() override {
        if (npc) npc->isDialoging = false;
        Main::popMgr()->CloseTip(Main::prefabPaths()->DialogBox, gameObject());
    }
};

// The task box: marks the NPC as talking and announces the task dialog's start and end.
class FakeTaskBox : public engine::ComponentT<FakeTaskBox, BaseScriptPopup> {
public:
    NpcInfoPtr npc;
    void Init(ObjArray* d) override {
        npc = ArgOr<NpcInfoPtr>(d, 0);
        if (!npc) return;
        npc->isDialoging = true;
        Main::evtMgr()->Send(EventType::OnStartTaskDialog, ObjArray{npc});
    }
    void OnHide() override {
        BaseScriptPopup::OnHide();
        if (npc) Main::evtMgr()->Send(EventType::OnFinishTaskDialog, ObjArray{npc});
    }
    void OnClickClose() override {
        if (npc) npc->isDialoging = false;
        Main::popMgr()->CloseTip(Main::prefabPaths()->DialogBoxChoice, gameObject());
    }
};

// The tutorial popup: records the guide id it shows.
class FakeGuide : public engine::ComponentT<FakeGuide, BaseScriptPopup> {
public:
    static inline std::vector<int> shown;
    void Init(ObjArray* d) override { shown.push_back(ArgOr<int>(d, 0)); }
    void OnClickClose() override { Main::popMgr()->CloseGuidePopup(Main::prefabPaths()->PageGuide, gameObject()); }
};

class CampTest : public ModelTest {
protected:
    void SetUp() override {
        engine::EngineOptions o;
        o.simulated = true;
        o.startUnixMs = kTestNow;
        engine::Engine::Init(o);
        engine::SceneManager::Register("CampTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("CampTest");
        // The headless display pumps the input and lays the UI out each frame.
        ASSERT_TRUE(engine::Window::Open(true, 1280, 720));
        ModelTest::SetUp();
        engine::Input::Reset();
        engine::Random::InitState(12345);
        Cheat::ResetForTests();
        StopTheClock();
        engine::Catalogue::SetRoot(::testing::TempDir() + "/no-assets");
        FakePage::opened.clear();
        FakeDialogBox::inits = 0;
        FakeGuide::shown.clear();
        PopManager::ResetForTests();
        pop = Main::popMgr();
        pageLayer = Layer("PageLayer", "pageLayer");
        tipLayer = Layer("LowTipLayer", "lowTipLayer");
        tipLayer->AddComponent<engine::Image>()->SetEnabled(false);
        guideLayer = Layer("GuideLayer", "GuideLayer");
        RegisterFakePopups();
        NewGame();
    }
    void TearDown() override {
        PopManager::isInMainStroyDialog = false;
        Cheat::ResetForTests();
        CampClock::Reset();
        engine::Input::Reset();
        engine::Templates::Clear();
        engine::Catalogue::SetRoot("");
        engine::Window::Close();
        engine::Engine::Shutdown();
        ModelTest::TearDown();
    }

    // The HUD's clock stands at 00:00:00 in sunny weather (no game clock object runs).
    static void StopTheClock() {
        CampClock& clock = CampClock::Get();
        clock.gameHour = clock.gameMinute = clock.gameSecond = [] { return 0; };
        clock.getCurWeather = [](const Fg_spot&) { return 1; };
    }

    // A new game on map 2001 with its NPC 802, then no records of it.
    void NewGame() {
        player().Init(nullptr);
        maps().Init(nullptr);
        backPack().Init(nullptr);
        model().guideModel.Init(nullptr);
        ClearRecords();
    }

    static void RegisterTemplate(const std::string& address, std::function<void(engine::GameObject&)> fill) {
        engine::Templates::Register(address, [address, fill] {
            auto g = engine::GameObject::CreateDetached(address);
            g->SetActive(false);
            fill(*g);
            return g;
        });
    }
    void RegisterFakePopups() {
        for (const std::string* page :
             {&paths.PageShop, &paths.PageMap, &paths.PageUpgrade, &paths.PageWishlist, &paths.PageStore,
              &paths.PageCataLog, &paths.PageFishBasket, &paths.PageToolBox, &paths.PageSetting, &paths.Tank,
              &paths.PageNote, &paths.PageConfirmAdAddBait, &paths.PageConfirmAdRVSupply}) {
            RegisterTemplate(*page, [](engine::GameObject& g) { g.AddComponent<FakePage>(); });
        }
        RegisterTemplate(paths.DialogBox, [](engine::GameObject& g) { g.AddComponent<FakeDialogBox>(); });
        RegisterTemplate(paths.DialogBoxChoice, [](engine::GameObject& g) { g.AddComponent<FakeTaskBox>(); });
        RegisterTemplate(paths.PageGuide, [](engine::GameObject& g) { g.AddComponent<FakeGuide>(); });
    }

    // The shown speech box, or null.
    FakeDialogBox* ShownDialogBox() {
        auto& queue = pop->tipsDic[paths.DialogBox];
        if (queue.empty() || !queue.front()) return nullptr;
        return queue.front()->GetComponent<FakeDialogBox>();
    }
    FakeTaskBox* ShownTaskBox() {
        auto& queue = pop->tipsDic[paths.DialogBoxChoice];
        if (queue.empty() || !queue.front()) return nullptr;
        return queue.front()->GetComponent<FakeTaskBox>();
    }
    std::vector<std::string> OpenedPages() const {
        std::vector<std::string> out;
        for (auto& o : FakePage::opened) out.push_back(o.address);
        return out;
    }

    static engine::GameObject* Layer(const char* name, const char* tag) {
        auto* g = engine::GameObject::Create(name);
        g->SetTag(tag);
        return g;
    }
    static engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    }
    template <class T>
    static T* Add(const std::string& name, engine::GameObject* parent = nullptr) {
        return Make(name, parent)->AddComponent<T>();
    }
    static void RunFor(double seconds) { engine::Engine::RunFor(seconds); }
    static void Frames(int n) { engine::Engine::RunFrames(n); }
    // Frames that deliver pending loads.
    static void Settle() { engine::Engine::RunFrames(3); }

    PrefabPaths paths;
    PopManager* pop = nullptr;
    engine::GameObject* pageLayer = nullptr;
    engine::GameObject* tipLayer = nullptr;
    engine::GameObject* guideLayer = nullptr;
};

}  // namespace game::testing
