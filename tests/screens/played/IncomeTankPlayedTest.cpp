// The income tank as the booted game shows it (opened from the camp's tank or the HUD's
// tank button, fitted to the 1280 x 720 screen): its buttons lie on screen, its fish
// stay inside the glass, and the coin gifts of fed fish fall to the sand, not onto the
// colliders of the scene behind the popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "tests/app/PictureChecks.h"
#include "tests/screens/MainSceneFixture.h"
#include "world/camp/Campsite.h"
#include "world/camp/HUD.h"
#include "world/tank/Fish.h"
#include "world/tank/FishGift.h"
#include "world/tank/Tank.h"

namespace {

// Fish of every way of swimming, each at its heaviest (drawn largest): swimmers (type 1),
// one that sits in front (2), ones lying still on the floor (3: a treasure, trash) and
// floor crawlers (4).
const int kTankFish[] = {10001, 10418, 10318, 10416, 17001, 19901, 10003, 10017, 10314};

class IncomeTankPlayed : public MainSceneTest {
protected:
    IncomeTankPlayed() {
        EditSave = [](game::Model& m) {
            m.settingModel.otherSetting->closeTips = true;  // no catch card over the tank
            m.playerModel.tankLevel = 40503;
            testutil::FillTank(*m.backPackModel.incomeTank, kTankFish, true);
        };
    }

    game::HUD& Hud() { return *engine::GameObject::FindObjectOfType<game::HUD>(); }

    // Into the camp through the HUD, then a click on the camp's tank.
    game::Tank* OpenFromCamp() {
        Click(*Hud().btnCampsite);
        EXPECT_TRUE(RunUntil([] { return game::HUD::isInCampsite; }, 3.0));
        RunSeconds(1.0);
        auto* camp = engine::GameObject::FindObjectOfType<game::Campsite>();
        engine::Transform* item = camp ? camp->clickItemContent->Find("tank") : nullptr;
        EXPECT_NE(item, nullptr);
        if (!item) return nullptr;
        const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(item->position());
        Click(engine::Vector2{at.x, at.y});
        return Shown();
    }
    // Through the HUD's tank button at the spot.
    game::Tank* OpenFromHud() {
        Click(*Hud().btnFishTank);
        return Shown();
    }
    game::Tank* Shown() {
        EXPECT_TRUE(RunUntil([&] { return OpenPage(paths().Tank) != nullptr; }, 3.0)) << LogTail();
        RunSeconds(1.0);  // the swimmers, pellets and gifts have their pools
        game::Tank* tank = game::Tank::Instance();
        EXPECT_NE(tank, nullptr);
        EXPECT_EQ(tank ? tank->fishContent->childCount() : 0, static_cast<int>(std::size(kTankFish)));
        return tank;
    }

    // Holds the pointer down over the water for `seconds`, then moves it off the tank
    // (a gift is collected when the pointer passes over it).
    void Feed(game::Tank& tank, engine::Vector2 local, double seconds) {
        const engine::Vector2 at = ScreenOf(tank, local);
        engine::Input::Inject(engine::InputEvent::MouseMove(at));
        engine::Input::Inject(engine::InputEvent::MouseDown(at));
        RunSeconds(seconds);
        engine::Input::Inject(engine::InputEvent::MouseUp(at));
        PointerMove({2, 2});
    }
    // The screen point of a point of the tank's water (its pellet area's units).
    static engine::Vector2 ScreenOf(game::Tank& tank, engine::Vector2 local) {
        const engine::Vector3 world = tank.baitContent->TransformPoint({local.x, local.y, 0});
        const engine::GameObject* ui = engine::GameObject::Find("UICamera");
        return engine::RectTransformUtility::WorldToScreenPoint(ui ? ui->GetComponent<engine::Camera>() : nullptr, world);
    }

    // The gifts lying in the tank (not being collected).
    static std::vector<game::FishGift*> Gifts(game::Tank& tank) {
        std::vector<game::FishGift*> out;
        for (int i = 0; i < tank.giftContent->childCount(); ++i)
            if (auto* g = tank.giftContent->GetChild(i)->GetComponent<game::FishGift>(); g && !g->recycling) out.push_back(g);
        return out;
    }
    // Feeds in turn at a few spots until `count` gifts lie in the tank.
    std::vector<game::FishGift*> FeedUntilGifts(game::Tank& tank, size_t count) {
        const engine::Vector2 spots[] = {{-600, 300}, {0, 350}, {600, 300}, {0, 0}};
        for (int round = 0; round < 40 && Gifts(tank).size() < count; ++round) Feed(tank, spots[round % 4], 1.5);
        // The pellets left are eaten (a meal may still drop a gift), then the last gifts land.
        RunUntil([&] { return tank.baitContent->childCount() == 0; }, 30.0);
        RunSeconds(3.0);
        return Gifts(tank);
    }

    // A rectangle's corners in the glass's own units.
    static engine::Rect InGlass(const engine::RectTransform& glass, const engine::RectTransform& r) {
        engine::Vector3 corners[4];
        r.GetWorldCorners(corners);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const engine::Vector3& c : corners) {
            const engine::Vector3 p = glass.InverseTransformPoint(c);
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // A gift's coin (its round body) in the glass's units.
    static engine::Rect CoinInGlass(const engine::RectTransform& glass, game::FishGift& gift) {
        const engine::Bounds2D b = gift.GetComponent<engine::CircleCollider2D>()->bounds();
        const engine::Vector3 lo = glass.InverseTransformPoint({b.min().x, b.min().y, 0});
        const engine::Vector3 hi = glass.InverseTransformPoint({b.max().x, b.max().y, 0});
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // A swimmer's body, its picture's rectangle at the picture's size without its tilt
    // (the swimming clips rock the picture by a few degrees), in the glass's units.
    static engine::Rect BodyInGlass(const engine::RectTransform& glass, game::Fish& fish) {
        auto& picture = *static_cast<engine::RectTransform*>(fish.image->transform());
        const engine::Rect r = picture.rect();
        const engine::Vector3 s = picture.localScale();
        const float ax = std::fabs(s.x), ay = std::fabs(s.y);
        const engine::Vector3 p0 = glass.InverseTransformPoint(fish.transform()->TransformPoint({r.x * ax, r.y * ay, 0}));
        const engine::Vector3 p1 = glass.InverseTransformPoint(
            fish.transform()->TransformPoint({(r.x + r.width) * ax, (r.y + r.height) * ay, 0}));
        return {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
    }
    static engine::RectTransform& Part(game::Tank& tank, const char* name) {
        return *static_cast<engine::RectTransform*>(FindDeep(tank.transform(), name));
    }
};

// Gifts come to rest on the sand within the glass, at the game's scale, whether the
// camp (its objects' click shapes) or the spot (the water, the cat) lies behind the tank.
TEST_F(IncomeTankPlayed, GiftsOfFedFishFallToTheSand) {
    for (const bool inCamp : {false, true}) {
        SCOPED_TRACE(inCamp ? "in the camp" : "at the spot");
        game::Tank* tank = inCamp ? OpenFromCamp() : OpenFromHud();
        ASSERT_NE(tank, nullptr);
        EXPECT_LT(std::fabs(tank->transform()->lossyScale().x), 0.1f) << "the game's scale, not a test screen's";
        const std::vector<game::FishGift*> gifts = FeedUntilGifts(*tank, 3);
        ASSERT_GE(gifts.size(), 3u) << LogTail();
        engine::RectTransform& glass = Part(*tank, "Wall");
        const engine::Rect sandRect = InGlass(glass, Part(*tank, "Sand"));
        const engine::Rect floor = InGlass(glass, Part(*tank, "Floor"));
        const float floorTop = floor.y + floor.height;
        std::vector<engine::Rect> lying;
        for (game::FishGift* gift : gifts) lying.push_back(CoinInGlass(glass, *gift));
        for (size_t i = 0; i < gifts.size(); ++i) {
            const engine::Rect& r = lying[i];
            SCOPED_TRACE(::testing::Message() << "gift at " << r.x << ", " << r.y);
            EXPECT_LT(gifts[i]->rb->velocity().Magnitude(), 1e-2f) << "at rest";
            // On the floor, or on a gift lying there before it.
            const bool onGift = std::any_of(lying.begin(), lying.end(), [&](const engine::Rect& o) {
                return &o != &r && o.y < r.y && std::fabs(o.x - r.x) < r.width && r.y - o.y < r.height + 4;
            });
            if (!onGift) EXPECT_NEAR(r.y, floorTop, 4.f) << "lying on the floor";
            EXPECT_GT(r.y + r.height / 2, sandRect.y) << "within the sand";
            EXPECT_LT(r.y + r.height / 2, sandRect.y + sandRect.height);
            EXPECT_GE(r.x, glass.rect().x);
            EXPECT_LE(r.x + r.width, glass.rect().x + glass.rect().width);
        }
        if (inCamp) Screenshot("13_income_tank_gifts");
        tank->OnClickClose();
        RunSeconds(1.0);
    }
}

// Every fish, however it swims and however large, is drawn inside the glass the whole
// time: placed, swimming, turning at the walls, going for food.
TEST_F(IncomeTankPlayed, EveryFishStaysInsideTheGlass) {
    game::Tank* tank = OpenFromCamp();
    ASSERT_NE(tank, nullptr);
    engine::RectTransform& glass = Part(*tank, "Wall");
    const engine::Rect inner = glass.rect();
    // A swimmer turns on the frame it crosses a wall: it may overstep by one frame's travel
    // at its fastest, a push toward food (the speed limit plus a frame of that push).
    const float step = (300.f + 60 * 250.f / 60) / 60 + 1;
    float worst = -1e9f;
    std::string worstFish;
    auto check = [&] {
        for (int i = 0; i < tank->fishContent->childCount(); ++i) {
            auto* fish = tank->fishContent->GetChild(i)->GetComponent<game::Fish>();
            const engine::Rect r = BodyInGlass(glass, *fish);
            const float out = std::max({inner.x - r.x, r.x + r.width - (inner.x + inner.width), inner.y - r.y,
                                        r.y + r.height - (inner.y + inner.height)});
            if (out > worst) worst = out, worstFish = std::to_string(fish->fishInfo->fishCfgId);
        }
    };
    check();
    EXPECT_LE(worst, 0.f) << "placed outside the glass: fish " << worstFish;
    const engine::Vector2 spots[] = {{-900, 400}, {900, -400}, {0, 0}, {950, 450}};
    for (int round = 0; round < 12; ++round) {
        const engine::Vector2 at = ScreenOf(*tank, spots[round % 4]);
        engine::Input::Inject(engine::InputEvent::MouseMove(at));
        engine::Input::Inject(engine::InputEvent::MouseDown(at));
        for (int f = 0; f < 60; ++f) engine::Engine::Step(), check();
        engine::Input::Inject(engine::InputEvent::MouseUp(at));
        for (int f = 0; f < 240; ++f) engine::Engine::Step(), check();
    }
    EXPECT_LE(worst, step) << "fish " << worstFish << " swam outside the glass";
}

// The tank's buttons, in its normal and its decoration mode, lie wholly on the screen,
// and so does the tank's frame lifted over the decoration page.
TEST_F(IncomeTankPlayed, ItsButtonsLieWhollyOnScreen) {
    game::Tank* tank = OpenFromCamp();
    ASSERT_NE(tank, nullptr);
    auto onScreen = [](const engine::Component& c) {
        const testutil::PixelRect r = testutil::PictureRect(c);
        return std::min(r.x0, r.x1) >= 0 && std::max(r.x0, r.x1) <= 1280 && std::min(r.y0, r.y1) >= 0 &&
               std::max(r.y0, r.y1) <= 720;
    };
    for (const char* name : {"BtnFishTank", "BtnDecor", "BtnMaximize", "BtnSwitchL", "BtnSwitchR", "BtnClose"}) {
        engine::Button* b = PageButton(paths().Tank, name);
        ASSERT_NE(b, nullptr) << name;
        const testutil::PixelRect r = testutil::PictureRect(*b);
        EXPECT_TRUE(onScreen(*b)) << name << " at " << r.x0 << ", " << r.y0 << " to " << r.x1 << ", " << r.y1;
    }
    Click(*PageButton(paths().Tank, "BtnDecor"));
    RunSeconds(0.5);
    ASSERT_TRUE(game::Tank::DecorModeEnabled) << "the decoration button took the click";
    const engine::GameObject* page = tank->pageTankDecoration.get();
    ASSERT_TRUE(page && page->activeInHierarchy());
    EXPECT_TRUE(onScreen(*page->transform())) << "the decoration page";
    EXPECT_TRUE(onScreen(Part(*tank, "Frame"))) << "the tank's frame over the page";
    for (engine::Button* b : page->GetComponentsInChildren<engine::Button>())
        if (b->gameObject()->activeInHierarchy()) EXPECT_TRUE(onScreen(*b)) << b->gameObject()->name();
}

}  // namespace
