// Screenshots of the main scene in this process, written to <build>/screenshots: the
// camp entered through the HUD's camp button, the income tank opened through the HUD's
// tank button with three fish and two ornaments from the saved progress, and the HUD
// after five minutes of fishing showing the models' numbers.
#include <fmt/format.h>

#include <functional>

#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/model/Model.h"
#include "tests/app/GameRunKit.h"
#include "tests/app/PictureChecks.h"
#include "tests/world/scene/SceneTestKit.h"
#include "world/camp/HUD.h"
#include "world/fishing/Game.h"
#include "world/rules/Common.h"
#include "world/scene/GameScenes.h"
#include "world/scene/MainScene.h"
#include "world/tank/DecorItem.h"
#include "world/tank/Fish.h"
#include "world/tank/Tank.h"
#include "world/title/GameSave.h"

using namespace engine;

namespace {
// The income tank's fish and ornaments of the saved progress.
const int kTankFish[] = {10001, 10006, 10010};
struct Ornament {
    int id;
    float x, y;
};
const Ornament kOrnaments[] = {{7501, -500, -300}, {7510, 450, -320}};
}  // namespace

class MainSceneShots : public SceneTest {
protected:
    // Saves the progress of a new game past the tutorial, changed by `change`, reads it
    // back as the title does and opens the main scene.
    void StartFrom(const std::function<void(game::Model&)>& change = nullptr) {
        game::Model& m = model();
        m.guideModel.isFirstOpeningGame = false;
        m.guideModel.completedGuides = {9801, 9802, 9803, 9804, 9805, 9806};
        if (change) change(m);
        game::GameSave::SaveAllData(false, "");
        game::LoadProgressModels(true);
        game::scene::RegisterScenes();
        game::scene::RegisterTemplates();
        Enter(game::scene::kMainSceneName);
        Engine::Step();  // the spot's template arrives
        hud = GameObject::FindObjectOfType<game::HUD>();
        fishing = GameObject::FindObjectOfType<game::Game>();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(fishing, nullptr);
    }
    static game::Model& model() { return *game::Main::model(); }

    // Draws the scene now and writes the picture.
    static Capture Shoot(const std::string& name) {
        Capture shot = Screenshot::CaptureNow();
        EXPECT_EQ(shot.width, 1280);
        EXPECT_EQ(shot.height, 720);
        EXPECT_TRUE(Screenshot::SavePng(shot, shots::PathOf(name))) << name;
        EXPECT_GT(shots::Colours(shot), 40) << name << ": a picture of a few flat colours";
        return shot;
    }
    // Saves an income tank (upgrade level 40503) with three fish and two ornaments, opens
    // the main scene and the tank through the HUD's tank button.
    game::Tank* OpenIncomeTank() {
        StartFrom([](game::Model& m) {
            m.playerModel.tankLevel = 40503;
            testutil::FillTank(*m.backPackModel.incomeTank, kTankFish);
            game::FishTankInfo& tank = *m.backPackModel.incomeTank;
            tank.tankDecItems = game::TankDecItemList{};
            for (const Ornament& o : kOrnaments) tank.tankDecItems->push_back(std::make_shared<game::TankDecItem>(o.id, o.x, o.y));
        });
        EXPECT_EQ(model().playerModel.tankLevel, 40503) << "read back from the save";
        EXPECT_EQ(model().backPackModel.incomeTank->fishInfos.size(), 3u) << "read back from the save";
        EXPECT_TRUE(Shown(hud->btnFishTank.get()));
        hud->btnFishTank->Press();
        Engine::RunFor(1.0);
        return game::Tank::Instance();
    }
    // The screen point (pixels from the bottom left) of a point of the UI.
    static Vector3 OnScreen(const Vector3& world) {
        GameObject* ui = GameObject::Find("UICamera");
        return ui ? ui->GetComponent<Camera>()->WorldToScreenPoint(world) : Vector3{};
    }
    static bool Shown(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    game::HUD* hud = nullptr;
    game::Game* fishing = nullptr;
};

TEST_F(MainSceneShots, TheCampEnteredThroughTheHudButton) {
    StartFrom();
    ASSERT_TRUE(Shown(hud->btnCampsite.get()));
    hud->btnCampsite->Press();
    Engine::RunFor(0.1);
    EXPECT_FALSE(fishing->campsite->activeSelf()) << "the camp opens 0.15 s after the click";
    Engine::RunFor(1.5);
    EXPECT_TRUE(game::HUD::isInCampsite);
    EXPECT_TRUE(fishing->campsite->activeSelf());
    EXPECT_FALSE(Shown(hud->btnCampsite.get()));
    EXPECT_TRUE(Shown(hud->btnCloseCampsite.get()));
    const Capture shot = Shoot("05_camp.png");
    // The meadow of the camp's scene picture, in the light of the time of day.
    Transform* scene = fishing->campsite->transform()->Find("CampScene");
    ASSERT_NE(scene, nullptr);
    auto* picture = scene->gameObject()->GetComponent<SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    const shots::Rect meadow{60, 450, 260, 560};
    shots::Rgb lit = shots::Dominant(shots::Load(shots::Art("Images/Scenes/2000/camp_20011.png")), meadow);
    lit.r *= picture->color.r, lit.g *= picture->color.g, lit.b *= picture->color.b;
    const shots::Rgb seen = shots::Dominant(shot, meadow);
    EXPECT_LT(shots::Distance(seen, lit), 12) << shots::ToString(seen) << " against " << shots::ToString(lit);
    EXPECT_EQ(Errors(), 0) << FirstError();
}

TEST_F(MainSceneShots, TheIncomeTankOpenedThroughTheHudButton) {
    game::Tank* tank = OpenIncomeTank();
    ASSERT_NE(tank, nullptr);
    std::vector<int> swimming;
    for (int i = 0; i < tank->fishContent->childCount(); ++i)
        if (auto* f = tank->fishContent->GetChild(i)->GetComponent<game::Fish>())
            swimming.push_back(f->fishInfo ? f->fishInfo->fishCfgId : 0);
    EXPECT_EQ(swimming, std::vector<int>(std::begin(kTankFish), std::end(kTankFish)));
    std::vector<int> placed;
    for (int i = 0; i < tank->decorContainer->childCount(); ++i)
        if (auto* d = tank->decorContainer->GetChild(i)->GetComponent<game::DecorItem>()) placed.push_back(d->id);
    EXPECT_EQ(placed, (std::vector<int>{kOrnaments[0].id, kOrnaments[1].id}));
    const Capture shot = Shoot("06_income_tank.png");
    // Each ornament's picture is drawn where the ornament stands.
    for (int i = 0; i < tank->decorContainer->childCount(); ++i) {
        Vector3 corners[4];
        static_cast<RectTransform*>(tank->decorContainer->GetChild(i))->GetWorldCorners(corners);
        const Vector3 at = OnScreen((corners[0] + corners[2]) * 0.5f);
        const shots::Rect around{int(at.x) - 20, 720 - int(at.y) - 20, int(at.x) + 20, 720 - int(at.y) + 20};
        EXPECT_GT(shots::Distance(shots::Mean(shot, around), shots::Mean(shot, {600, 100, 680, 180})), 20)
            << "ornament " << i << " at " << at.x << ", " << at.y << " looks like the water";
    }
    EXPECT_EQ(Errors(), 0) << FirstError();
}

// The tank popup is laid out for a 2560 x 1440 canvas while the main scene's canvas
// refers to 1280 x 720: it scales itself to fit, so its frame lies on the screen.
TEST_F(MainSceneShots, TheWholeTankIsOnTheScreen) {
    game::Tank* tank = OpenIncomeTank();
    ASSERT_NE(tank, nullptr);
    Vector3 corners[4];
    tank->tankFrame->rectTransform()->GetWorldCorners(corners);
    for (const Vector3& c : corners) {
        const Vector3 p = OnScreen(c);
        EXPECT_TRUE(p.x >= -1 && p.x <= 1281 && p.y >= -1 && p.y <= 721) << "a corner of the frame at " << p.x << ", " << p.y;
    }
}

TEST_F(MainSceneShots, TheHudAfterFiveMinutesShowsTheModelsNumbers) {
    StartFrom();
    Engine::RunFor(300);
    const game::Model& m = model();
    EXPECT_FALSE(m.playerModel.collection.empty()) << "the cat caught fish in five minutes";
    EXPECT_EQ(hud->moneyText->GetText(), std::to_string(m.backPackModel.goldCoin()));
    EXPECT_EQ(hud->diamondText->GetText(), std::to_string(m.backPackModel.diamond()));
    EXPECT_EQ(hud->fishCountText->GetText(),
              std::to_string(m.backPackModel.fishBasket.size()) + "/" + std::to_string(m.playerModel.basketCapacity));
    const int* bait = m.backPackModel.baitHold.find(m.playerModel.baitId);
    EXPECT_EQ(hud->baitText->GetText(), std::to_string(bait ? *bait : 0));
    EXPECT_EQ(hud->catalogText->GetText(), fmt::format("{:.1f}%", game::Common::Instance()->GetAllCompletionRate() * 100));
    const game::MapInfoPtr& map = m.mapModel.curMapInfo();
    EXPECT_EQ(hud->remainSpinkle->GetText(),
              std::to_string(m.playerModel.curRemainSprinkleBateNum + (map ? map->regionalSprinkleBait : 0)));
    Shoot("07_hud_after_5_minutes.png");
    EXPECT_EQ(Errors(), 0) << FirstError();
}
