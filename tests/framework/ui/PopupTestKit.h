// Popup-layer fixtures: a scene with the three tagged layers, and fake popups
// (registered under real addresses) that record their hooks and opening data.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/ui/BaseScriptPopup.h"
#include "framework/ui/PoolManager.h"
#include "framework/ui/PopManager.h"
#include "tests/framework/ui/UiTestKit.h"

// A popup that writes "<hook>" (and "Init <n>" with its first data element) to a journal.
class RecordingPopup : public engine::ComponentT<RecordingPopup, game::BaseScriptPopup> {
public:
    // Static, so all RecordingPopup instances share it and it outlives a test: hooks of several
    // popups land here in the order they ran, until SetUp clears it.
    static inline std::vector<std::string> journal;
    int data = -1;
    void OnCreate() override { journal.push_back("OnCreate"); }
    void OnShow() override {
        // The base hook runs first, so the entry is written after the base class has done its own
        // work.
        BaseScriptPopup::OnShow();
        journal.push_back("OnShow");
    }
    void Init(game::ObjArray* d) override {
        data = game::ArgOr<int>(d, 0, -1);
        journal.push_back("Init " + std::to_string(data));
    }
    void OnFirstFrame() override { journal.push_back("OnFirstFrame"); }
    void OnFrame() override {
        // A run of frames leaves one "OnFrame" entry, so a test can compare the whole journal
        // without knowing how many frames passed.
        if (journal.empty() || journal.back() != "OnFrame") journal.push_back("OnFrame");
    }
    void OnHide() override {
        BaseScriptPopup::OnHide();
        journal.push_back("OnHide");
    }
    void OnTeardown() override { journal.push_back("OnTeardown"); }
};

// A tip that closes itself as tips do: CloseTip with its own address.
class FakeTip : public engine::ComponentT<FakeTip, game::BaseScriptPopup> {
public:
    std::string address;
    int data = -1;
    int closes = 0;
    void Init(game::ObjArray* d) override { data = game::ArgOr<int>(d, 0, -1); }
    void OnClickClose() override {
        // Counted before the manager is called, so the count does not depend on what CloseTip does
        // with the object.
        ++closes;
        game::Main::popMgr()->CloseTip(address, gameObject());
    }
};

// Page addresses build a RecordingPopup and tip addresses a FakeTip, each with a close button. A
// test opens them through pop, calls Settle to let the loads arrive, then looks them up with Page
// or Queue.
class PopupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RecordingPopup::journal.clear();
        game::PopManager::ResetForTests();
        // Fetched after the reset, so the pointer belongs to the state this test starts with.
        pop = game::Main::popMgr();
        pageLayer = Layer("PageLayer", "pageLayer");
        tipLayer = Layer("LowTipLayer", "lowTipLayer");
        dimmer = tipLayer->AddComponent<engine::Image>();
        // Starts disabled, so a test that finds it enabled knows it was switched on since.
        dimmer->SetEnabled(false);
        guideLayer = Layer("GuideLayer", "GuideLayer");
        for (const std::string* page : {&paths.PageShop, &paths.PageMap, &paths.PageStore}) {
            RegisterTemplate(*page, [](engine::GameObject& g) {
                // Off the origin, so a page left where its template put it can be told from one
                // moved to zero.
                g.transform()->SetLocalPosition({5, 5, 0});
                g.AddComponent<RecordingPopup>();
                AddCloseButton(g);
            });
        }
        for (const std::string* tip : {&paths.FishTips, &paths.UnlockFishTips, &paths.DialogBox, &paths.DialogBoxChoice,
                                       &paths.AwardAni, &paths.PageGuide}) {
            // The capture holds its own copy of the address, so each tip later closes itself under
            // the address it was registered for.
            RegisterTemplate(*tip, [address = *tip](engine::GameObject& g) {
                g.AddComponent<FakeTip>()->address = address;
                AddCloseButton(g);
            });
        }
    }
    void TearDown() override {
        // A static flag would carry over into the next test.
        game::PopManager::isInMainStroyDialog = false;
        UiTest::TearDown();
    }
    // A child "close" tagged "BtnClose" with a button, inactive like a hidden panel's.
    static engine::Button* AddCloseButton(engine::GameObject& g) {
        auto child = engine::GameObject::CreateDetached("close");
        child->SetTag("BtnClose");
        auto* button = child->AddComponent<engine::Button>();
        // Ownership passes to g here; the button pointer stays good as long as g keeps the child.
        g.AttachChild(std::move(child));
        return button;
    }
    static engine::Button* CloseButton(engine::GameObject* g) {
        // Needs an object prepared by AddCloseButton, as the result of Find is used at once.
        return g->transform()->Find("close")->gameObject()->GetComponent<engine::Button>();
    }
    static engine::GameObject* Layer(const char* name, const char* tag) {
        auto* g = engine::GameObject::Create(name);
        g->SetTag(tag);
        return g;
    }
    // Runs the frames that deliver pending loads.
    void Settle() { engine::Engine::RunFrames(3); }
    engine::GameObject* Page(const std::string& path) {
        // Looks up with find, so asking for a page that is not open adds no entry and gives null.
        auto it = pop->popDic.find(path);
        return it == pop->popDic.end() ? nullptr : it->second.get();
    }
    std::vector<engine::GameObject*> Queue(const std::string& path) {
        // A snapshot in queue order; later changes to the queue do not show in it.
        std::vector<engine::GameObject*> out;
        for (auto& r : pop->tipsDic[path]) out.push_back(r.get());
        return out;
    }
    static FakeTip* TipOf(engine::GameObject* g) { return g->GetComponentInChildren<FakeTip>(true); }

    game::PopManager* pop = nullptr;
    engine::GameObject* pageLayer = nullptr;
    engine::GameObject* tipLayer = nullptr;
    engine::Image* dimmer = nullptr;
    engine::GameObject* guideLayer = nullptr;
};
