// The tank pages' tests: the main scene booted as the game boots, with the openers
// of the upgrades, the map, the tank popup and its pages worked by pointer clicks.
#pragma once
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "tests/screens/MainSceneFixture.h"
#include "world/camp/Campsite.h"
#include "world/camp/HUD.h"
#include "world/tank/Tank.h"

class TankPagesTest : public MainSceneTest {
protected:
    void SetUp() override {
        // The popup layer outlives the service root: a test before this one may have
        // left it in a guide.
        game::PopManager::ResetForTests();
        MainSceneTest::SetUp();
    }
    void TearDown() override {
        game::Tank::DecorModeEnabled = false;
        MainSceneTest::TearDown();
    }

    static game::HUD& Hud() {
        engine::GameObject* g = engine::GameObject::Find("UI/HUD");
        EXPECT_NE(g, nullptr);
        return *g->GetComponent<game::HUD>();
    }

    // Records every send (the listeners go with the event table in TearDown) of the events, in order, as they arrive.
    void Record(std::initializer_list<game::EventType> types) {
        for (game::EventType type : types) {
            const uint64_t key = 900000000 + next_++;
            game::Main::evtMgr()->On(
                type, [this, type](game::ObjArray* d) { heard.push_back({type, d ? *d : game::ObjArray{}}); }, key);
        }
    }
    int Heard(game::EventType type) const {
        int n = 0;
        for (const auto& h : heard) n += h.type == type;
        return n;
    }
    struct HeardEvent {
        game::EventType type;
        game::ObjArray data;
    };
    std::vector<HeardEvent> heard;

    // An object of the main scene's root "Main" by its path.
    static engine::Transform* InMain(const std::string& path) {
        engine::GameObject* root = engine::GameObject::Find("Main");
        return root ? root->transform()->Find(path) : nullptr;
    }

    // The HUD's camp button, then waits for the camp to show.
    void EnterCamp() {
        Click(*Hud().btnCampsite);
        ASSERT_TRUE(RunUntil([] { return InMain("Campsite") && InMain("Campsite")->gameObject()->activeInHierarchy(); }, 5.0));
        RunSeconds(1.5);  // the camera's move into the camp
    }

    // A screen point over the named camp object's hit shape.
    engine::Vector2 CampItemPoint(const std::string& name) {
        engine::Transform* item = InMain("Campsite/ClickItems/" + name);
        EXPECT_NE(item, nullptr) << name;
        if (!item) return {};
        auto* shape = item->gameObject()->GetComponent<engine::PolygonCollider2D>();
        engine::Camera* camera = engine::Camera::main();
        for (float y = 20; y < 720; y += 12)
            for (float x = 20; x < 1280; x += 12) {
                const engine::Vector3 w = camera->ScreenToWorldPoint({x, y, 0});
                if (shape->OverlapPoint({w.x, w.y})) return {x, y};
            }
        ADD_FAILURE() << "no point over " << name;
        return {};
    }
    // Opens a page from the camp object; null when it never showed.
    engine::GameObject* OpenFromCamp(const std::string& item, const std::string& address) {
        const engine::Vector2 at = CampItemPoint(item);
        PointerMove(at);
        Click(at);
        RunUntil([&] { return OpenPage(address) != nullptr; }, 5.0);
        RunSeconds(0.3);
        return OpenPage(address);
    }

    // The tank popup opened by the HUD's tank button.
    game::Tank* OpenTankByHud() {
        Click(*Hud().btnFishTank);
        RunUntil([] { return game::Tank::Instance() && game::Tank::Instance()->gameObject()->activeInHierarchy(); }, 5.0);
        RunSeconds(1.0);
        return game::Tank::Instance();
    }

    template <class T>
    static T* PageOf(engine::GameObject* page) {
        return page ? page->GetComponent<T>() : nullptr;
    }

private:
    uint64_t next_ = 0;
};
