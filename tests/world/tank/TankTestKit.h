// Test support for the tank: a headless 640 × 360 screen with a 2560 × 1440 canvas
// (a quarter pixel per canvas unit) holding the page and guide layers, the tank
// templates registered, small fish, property and language tables, a fresh model
// and a seeded shared generator; helpers to open the tank popup, to convert its
// area coordinates to screen points and to read what it shows.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/util/Random.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/core/EventManager.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/ui/BaseScriptPopup.h"
#include "framework/ui/PoolManager.h"
#include "framework/ui/PopManager.h"
#include "tests/engine/render/ScreenFixture.h"
#include "tests/engine/util/ScopedEnv.h"
#include "world/tank/DecorItem.h"
#include "world/tank/Fish.h"
#include "world/tank/FishGift.h"
#include "world/tank/Tank.h"
#include "engine/util/DeviceClock.h"
#include "framework/ui/PrefabPaths.h"
#include "world/tank/TankTemplates.h"

namespace game::testing {

// A page that only keeps its opening data (stands for the other pages of the game).
class RecordingPage : public engine::ComponentT<RecordingPage, BaseScriptPopup> {
public:
    static inline ObjArray lastData;
    void Init(ObjArray* data) override { lastData = data ? *data : ObjArray{}; }
};

// A decoration page that counts its rebuilds.
class CountingDecorationPage : public engine::ComponentT<CountingDecorationPage>, public ITankDecorationPage {
public:
    int rebuilds = 0;
    void SetUI() override { ++rebuilds; }
    bool WantsUpdate() const override { return false; }
};

// Runs a function once, in the update phase of its first frame.
class OnFirstUpdate : public engine::ComponentT<OnFirstUpdate> {
public:
    std::function<void()> fn;
    void Update() override {
        if (!fn) return;
        auto f = std::move(fn);
        fn = nullptr;
        f();
    }
};

// Fish rows: 10001 swims (type 1, depth -100), 10002 lies still (type 3), 10003 sits in
// front (type 2), 10004 crawls on the floor (type 4), 10005 lives in a group; 19901 is
// trash worth 7407 (2469 coins an hour in the income tank); 17001 a treasure.
inline const char* kTankFishTable = R"([
    {"id": 10001, "rare": 1, "weight": [1.0, 2.0], "price": 30, "tank_size": 1.0, "tank_depth": -100, "animation_type": 1},
    {"id": 10002, "rare": 1, "weight": [1.0, 3.0], "price": 30, "tank_size": 0.8, "animation_type": 3},
    {"id": 10003, "rare": 1, "weight": [2.0, 2.0], "price": 30, "tank_size": 1.2, "animation_type": 2},
    {"id": 10004, "rare": 1, "weight": [1.0, 2.0], "price": 30, "tank_size": 1.0, "animation_type": 4},
    {"id": 10005, "rare": 1, "weight": [1.0, 2.0], "price": 30, "tank_size": 1.0, "tank_cluster": 1, "animation_type": 1},
    {"id": 17001, "rare": 5, "weight": [1.0, 1.0], "price": 100, "tank_size": 1.0, "animation_type": 3},
    {"id": 19901, "rare": 0, "weight": [0.8, 0.8], "price": 7407, "tank_size": 1.0, "animation_type": 3}
])";

class TankTest : public ScreenTest {
public:
    static constexpr int kOrnament = 7501;
    static constexpr int kOtherOrnament = 7502;
    static constexpr int kTreasure = 17001;
    static constexpr int kNoPicture = 7590;  // an ornament id without a picture: its template builds nothing

protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine::Debug::SetConsole(false);
        Log::EnableSave = false;
        Main::ResetForTests();
        EventManager::ResetForTests();
        savedTexts_ = ConfigDataBase::dataDic();
        ConfigDataMan::SetTableText("Fg_fish", kTankFishTable);
        ConfigDataMan::SetTableText("Fg_property", R"([{"id": 40503, "value": 20, "attached_value": [5]}])");
        ConfigDataMan::SetTableText(
            "Fg_language",
            R"({"L_990707": {"zh_CN": "收益鱼缸"}, "L_990708": {"zh_CN": "观赏鱼缸"}})");
        Main::config()->ClearTables();
        engine::Random::InitState(20240312);
        PopManager::ResetForTests();
        ResetTankStatics();
        RecordingPage::lastData.clear();
        RegisterTemplatesOnce();
        Model& m = *Main::model();
        m.playerModel.tankLevel = 40503;
        m.guideModel.completedGuides = {9804};
        m.backPackModel.incomeTank->tankDecItems.emplace();
        BuildScene();
    }
    void TearDown() override {
        ResetTankStatics();
        engine::DeviceClock::ResetProvider();
        EventManager::ResetForTests();
        Main::ResetForTests();
        ConfigDataBase::dataDic() = savedTexts_;
        engine::Debug::SetConsole(true);
        Log::EnableSave = true;
        ScreenTest::TearDown();
    }

    // Templates are registered once per process: the catalogue keeps the built ones.
    static void RegisterTemplatesOnce() {
        if (engine::Templates::Has(Main::prefabPaths()->Tank)) return;
        RegisterTankTemplates();
        for (const std::string& page : {Main::prefabPaths()->PagefishTank, Main::prefabPaths()->PageGuide})
            engine::Templates::Register(page, [page] {
                auto g = engine::GameObject::CreateDetachedWith<engine::RectTransform>(page);
                g->AddComponent<RecordingPage>();
                return g;
            });
    }

    static void ResetTankStatics() {
        Tank::DecorModeEnabled = false;
        Tank::fishs.clear();
        Tank::fishTankInfo.reset();
    }

    void BuildScene() {
        engine::Canvas* canvas = MakeCanvas();
        auto* scaler = canvas->gameObject()->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {2560, 1440};
        for (const char* tag : {"pageLayer", "GuideLayer"}) {
            engine::RectTransform* layer = MakeRect(tag, canvas->transform(), {0, 0}, {0, 0});
            layer->StretchToParent();
            layer->gameObject()->SetTag(tag);
        }
        engine::Canvas::UpdateAll();
    }

    BackPackModel& backPack() { return Main::model()->backPackModel; }

    // A fish record of a row.
    static FishInfoPtr Record(int id, float weight = 1.5f, bool trash = false) {
        auto f = std::make_shared<FishInfo>();
        f->fishCfgId = id;
        f->weight = weight;
        f->isTrash = trash;
        return f;
    }
    FishTankInfoPtr AddDisplayTank() {
        auto t = std::make_shared<FishTankInfo>();
        t->tankDecItems.emplace();
        backPack().appreciateTanks.push_back(t);
        return t;
    }
    static TankDecItemPtr Placed(FishTankInfo& tank, int id, float x, float y, bool flip = false) {
        auto item = std::make_shared<TankDecItem>(id, x, y);
        item->flip = flip;
        tank.tankDecItems->push_back(item);
        return item;
    }

    // Opens the tank popup and runs until its swimmers and decorations are in.
    Tank* OpenTank() {
        Main::popMgr()->OpenPopup(Main::prefabPaths()->Tank);
        for (int i = 0; i < 6; ++i) engine::Engine::Step();
        Tank* tank = Tank::Instance();
        EXPECT_NE(tank, nullptr);
        return tank;
    }
    // Opens the tank popup and runs `during` in its first frame, after the popup asked
    // for its swimmer and decoration templates and before they arrive.
    Tank* OpenTankWith(std::function<void(Tank*)> during) {
        Main::popMgr()->OpenPopup(Main::prefabPaths()->Tank);
        engine::Engine::Step();
        auto* hook = engine::GameObject::Create("OnFirstUpdate")->AddComponent<OnFirstUpdate>();
        hook->fn = [during] { during(Tank::Instance()); };
        for (int i = 0; i < 5; ++i) engine::Engine::Step();
        Tank* tank = Tank::Instance();
        EXPECT_NE(tank, nullptr);
        return tank;
    }
    void CloseTank(Tank* tank) {
        tank->OnClickClose();
        engine::Engine::Step();
    }
    static void Frames(int n) { engine::Engine::RunFrames(n); }

    // The screen point of a point of the tank's area coordinates.
    static engine::Vector2 ScreenOf(Tank* tank, engine::Vector2 local) {
        engine::Vector3 world = tank->baitContent->TransformPoint({local.x, local.y, 0});
        return {world.x, world.y};
    }
    static int Pellets(Tank* tank) { return tank->baitContent->childCount(); }
    static int Gifts(Tank* tank) { return tank->giftContent->childCount(); }
    static std::vector<Fish*> Swimmers(Tank* tank) {
        std::vector<Fish*> out;
        for (int i = 0; i < tank->fishContent->childCount(); ++i)
            out.push_back(tank->fishContent->GetChild(i)->GetComponent<Fish>());
        return out;
    }
    static std::vector<DecorItem*> Decorations(Tank* tank) {
        std::vector<DecorItem*> out;
        for (int i = 0; i < tank->decorContainer->childCount(); ++i) {
            engine::GameObject* g = tank->decorContainer->GetChild(i)->gameObject();
            if (!g->destroyPending())
                if (auto* d = g->GetComponent<DecorItem>()) out.push_back(d);
        }
        return out;
    }
    static DecorItem* DecorationOf(Tank* tank, const TankDecItem& record) {
        for (DecorItem* d : Decorations(tank))
            if (d->instanceId == record.instanceId) return d;
        return nullptr;
    }
    static std::string NameText(Tank* tank) {
        return tank->tankName->GetChild(0)->GetComponent<engine::Text>()->GetText();
    }
    static engine::GameObject* IncomeLabel(Tank* tank) { return tank->tankName->GetChild(1)->gameObject(); }
    static std::string IncomeText(Tank* tank) {
        return IncomeLabel(tank)->GetComponentInChildren<engine::Text>(true)->GetText();
    }
    // A gift worth `coins` lying in the tank, as a meal drops it.
    static FishGift* DropGift(Tank* tank, int coins, engine::Vector2 local = {0, 0}) {
        engine::GameObject* g = nullptr;
        if (!Main::poolMgr()->TryGet(Main::prefabPaths()->FishGift, g)) return nullptr;
        auto* gift = g->GetComponent<FishGift>();
        gift->SetNum(coins);
        g->SetActive(true);
        g->transform()->SetParent(tank->giftContent.get(), false);
        g->transform()->SetLocalPosition({local.x, local.y, 0});
        return gift;
    }
    // A seed whose next shared draw in [0, 1] satisfies `wanted`.
    template <class Pred>
    static int32_t SeedWhoseNextValue(Pred wanted) {
        for (int32_t seed = 1;; ++seed) {
            engine::Rng rng(seed);
            if (wanted(rng.Value())) return seed;
        }
    }
    void Hold(engine::Vector2 screen) {
        engine::Input::Inject(engine::InputEvent::MouseMove(screen));
        engine::Input::Inject(engine::InputEvent::MouseDown(screen));
        engine::Engine::Step();
    }

    testutil::ScopedEnv zone{"TZ", "Asia/Shanghai"};

private:
    ConfigDataBase::TextMap savedTexts_;
};

}  // namespace game::testing
