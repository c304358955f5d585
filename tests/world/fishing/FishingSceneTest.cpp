// The fishing scene around the loop: set-up, screen fitting, the hour's music,
// time of day and weather of the spot and clock, the camp, auto-sell.
#include <cmath>

#include "tests/world/fishing/FishingTestSupport.h"
#include "world/fishing/SceneTables.h"

namespace game::testing {
namespace {

// A spot or clock with one state per name, each 1 s of day clip, and weather triggers.
std::shared_ptr<engine::AnimatorController> DayController(const std::vector<std::string>& states) {
    // The clip is 1 s long, so a state's normalized time equals its clip time in seconds and can
    // be compared directly with a fraction of the day.
    nlohmann::json j = {{"name", "Day"}, {"parameters", nlohmann::json::array()}, {"clips", {{"day", {{"length", 1.0}, {"loop", true}}}}}};
    nlohmann::json layer = {{"name", "Base Layer"}, {"states", nlohmann::json::array()}, {"transitions", nlohmann::json::array()}};
    for (const auto& s : states) layer["states"].push_back({{"name", s}, {"clip", "day"}});
    // All six weathers become trigger parameters, but a transition is added only where a
    // "Spot_2001_" state of that weather exists. The camp and clock controllers built here
    // therefore have triggers and no transitions, and change state only when one is played
    // directly.
    for (const char* w : {"Sunny", "Cloudy", "Rainy", "Snowy", "Aurora", "Glowing"}) {
        j["parameters"].push_back({{"name", w}, {"type", "trigger"}});
        if (std::find(states.begin(), states.end(), std::string("Spot_2001_") + w) != states.end()) {
            layer["transitions"].push_back({{"from", "Any"}, {"to", std::string("Spot_2001_") + w}, {"conditions", {{{"parameter", w}}}}});
        }
    }
    j["layers"] = {layer};
    return engine::AnimatorController::FromJson(j);
}

class FishingSceneTest : public FishingTest {};

struct FitCase {
    float aspect;
    engine::Vector3 scale;
    engine::Vector3 position;
    float match;
};

TEST_F(FishingSceneTest, TheSceneIsFittedToTheAspectRatio) {
    // A start away from the origin tells a position that was reset to zero from one that was left
    // alone.
    const engine::Vector3 start{3, 4, 0};
    // Up to 2.4 the wide rows scale by aspect / (16/9): 21/9 gives 2.3333 / 1.7778 = 1.3125 and
    // 2.4 gives 1.35. At 2.5 the quotient would be 1.406, but the scale stays at 1.35 and the
    // position is not touched. From 1.5 down the scale is fixed and x moves in steps instead.
    const std::vector<FitCase> cases = {
        {2.5f, {1.35f, 1.35f, 2}, start, 1},
        {21.0f / 9.0f, {1.3125f, 1.3125f, 2}, {0, 0, 0}, 1},
        {2.4f, {1.35f, 1.35f, 2}, {0, 0, 0}, 1},
        {16.0f / 9.0f, {2, 2, 2}, {0, 0, 0}, 1},
        {1.64f, {2, 2, 2}, {0, 0, 0}, 1},
        {1.5f, {1, 1, 0}, {1, 0, 0}, 1},
        {1.4f, {1, 1, 0}, {1, 0, 0}, 1},
        {4.0f / 3.0f, {1, 1, 0}, {2.8f, 0, 0}, 0.4f},
        {1.1f, {1, 1, 0}, {2.8f, 0, 0}, 0.4f},
        {1.0f, {1, 1, 0}, {5, 0, 0}, 0.1f},
        {0.8f, {1, 1, 0}, {5, 0, 0}, 0.1f},
        {0.5f, {1, 1, 0}, {7, 0, 0}, 0.1f},
    };
    FishingRig rig = BuildScene();
    engine::Transform* root = rig.root->transform();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aspect);
        // Each case starts from values that differ from most expected ones: a scale of 2 shows
        // which axes were written, as z stays 2 on wide screens, and a match of -1 is never a
        // valid result, so it must have been overwritten.
        root->SetLocalScale({2, 2, 2});
        root->SetLocalPosition(start);
        ui.scaler->matchWidthOrHeight = -1;
        rig.game->FitScreen(c.aspect);
        EXPECT_NEAR(root->localScale().x, c.scale.x, 1e-4f);
        EXPECT_NEAR(root->localScale().y, c.scale.y, 1e-4f);
        EXPECT_EQ(root->localScale().z, c.scale.z);
        EXPECT_EQ(root->localPosition(), c.position);
        EXPECT_EQ(ui.scaler->matchWidthOrHeight, c.match);
    }
}

TEST_F(FishingSceneTest, AResizedWindowIsRefittedInTheNextFrameOnly) {
    // The size is set before the scene is built, so the first frame already sees it: 2560 / 1080 =
    // 2.370, and divided by 1.7778 that is a scale of 1.333.
    engine::Window::SetHeadlessSize(2560, 1080);
    FishingRig rig = BuildScene();
    ui.scaler->matchWidthOrHeight = -1;
    engine::Engine::Step();
    EXPECT_EQ(ui.scaler->matchWidthOrHeight, 1) << "the first frame always fits";
    EXPECT_NEAR(rig.root->transform()->localScale().x, (2560.0f / 1080.0f) / 1.7777778f, 1e-4f);
    // The -1 is a marker: any refit would overwrite it, so finding it unchanged after a second of
    // frames shows that none ran.
    ui.scaler->matchWidthOrHeight = -1;
    RunFor(1);
    EXPECT_EQ(ui.scaler->matchWidthOrHeight, -1) << "an unchanged size does nothing";
    // 1024 / 768 is 4:3, so the match of 0.4 and the x of 2.8 are those of the 4:3 row in the test
    // above.
    engine::Window::SetHeadlessSize(1024, 768);
    engine::Engine::Step();
    EXPECT_EQ(ui.scaler->matchWidthOrHeight, 0.4f);
    EXPECT_EQ(rig.root->transform()->localPosition(), engine::Vector3(2.8f, 0, 0));
    EXPECT_EQ(rig.game->lastWidth, 1024);
}

TEST_F(FishingSceneTest, TheHourPicksTheMusic) {
    // The gaps at 3, 9, 16 and 21 are each the hour just before another track's span begins, at 4,
    // 10, 17 and 22.
    const char* expected[24] = {"_night", "_night", "_night", nullptr,  "_morning", "_morning", "_morning", "_morning",
                                "_morning", nullptr,  "_noon",  "_noon",  "_noon",    "_noon",    "_noon",    "_noon",
                                nullptr,  "_dusk",  "_dusk",  "_dusk",  "_dusk",    nullptr,    "_night",   "_night"};
    for (int h = 0; h < 24; ++h) {
        auto music = HourMusicOf(h);
        if (!expected[h]) {
            EXPECT_FALSE(music) << "hour " << h;
            continue;
        }
        ASSERT_TRUE(music) << "hour " << h;
        EXPECT_STREQ(music->suffix, expected[h]);
        // Only the morning hours, 4 to 8, also ask for the next music group.
        EXPECT_EQ(music->next, h >= 4 && h <= 8);
    }
}

TEST_F(FishingSceneTest, EnteringTheSceneStartsTheHoursMusicASecondLater) {
    struct Entry {
        int hour;
        std::vector<std::string> music;
    };
    // The audio fixture starts in group 1 of 2. Hour 5 moves on to group 2 and so plays
    // "2_morning", while the other hours with music stay in group 1. The last four are the hours
    // without music.
    for (const Entry& e : std::vector<Entry>{{5, {"2_morning"}}, {12, {"1_noon"}}, {18, {"1_dusk"}}, {23, {"1_night"}},
                                             {9, {}}, {16, {}}, {21, {}}, {3, {}}}) {
        SCOPED_TRACE(e.hour);
        SetGameHour(e.hour);
        AudioManager* audio = AddAudio();
        FishingRig rig = BuildScene();
        // 0.9 s and then 0.2 s more straddle the one-second delay: no fade may exist before it,
        // and the switch must be logged after it.
        RunFor(0.9);
        EXPECT_FALSE(audio->fadeMusicIE.valid());
        RunFor(0.2);
        // The switch fades the silent music out at once, then pauses 4 s before the track.
        std::vector<std::string> started;
        for (const char* name : {"1_morning", "2_morning", "1_noon", "1_dusk", "1_night"})
            if (LogHas(std::string("I:播放") + name)) started.push_back(name);
        EXPECT_EQ(started, e.music);
        if (!e.music.empty()) {
            RunFor(4.1);
            ASSERT_TRUE(audio->musicSource->clip);
            EXPECT_EQ(audio->musicSource->clip->name(), e.music[0]);
            EXPECT_TRUE(audio->musicSource->isPlaying());
        }
        // Both objects go at once and the log is emptied, because the next round builds its own
        // pair and LogHas would still find this round's track.
        engine::GameObject::DestroyImmediate(rig.root);
        engine::GameObject::DestroyImmediate(audio->gameObject());
        log.Clear();
    }
}

TEST_F(FishingSceneTest, SetUpLoadsTheSpotAndStartsTheServicesAroundTheLoop) {
    AddAudio();
    // The bait is chosen before the scene is built, since the fixture leaves Game::baitCfg null
    // and set-up has to fill it from the player's bait.
    player().baitId = 3003;
    FishingRig rig = BuildScene();
    EXPECT_TRUE(GameTime::instance);
    EXPECT_TRUE(engine::GameObject::Find("GameSave")) << "the autosave runs";
    RunFor(0.1);
    EXPECT_EQ(Game::baitCfg->id, 3003);
    EXPECT_EQ(PlacedSpots(rig), std::vector<std::string>{"Spot_2001"});
    EXPECT_EQ(rig.game->campsiteSky->sprite(), "Assets/Images/Scenes/2000/camp_20010.png");
    EXPECT_EQ(rig.game->campsiteScene->sprite(), "Assets/Images/Scenes/2000/camp_20011.png");
    EXPECT_TRUE(LogHas("地点加载完毕：2001"));
    EXPECT_EQ(PlayingAmbience(), std::vector<std::string>{"amb_2001"}) << "the spot's sunny ambience";
}

TEST_F(FishingSceneTest, TheSpotCampAndClockFollowTheGameTimeAndWeather) {
    // This takes the place of the fixture's template for 2001, which has no animator. It must be
    // registered before the scene loads the spot.
    engine::Templates::Register(Spot::Address(2001), [] {
        auto g = engine::GameObject::CreateDetached("Spot_2001");
        g->AddComponent<Spot>()->ambSoundRainy = "amb_rain";
        g->AddComponent<engine::Animator>()->SetController(DayController({"Spot_2001_Sunny", "Spot_2001_Rainy"}));
        return g;
    });
    AddAudio();
    SetGameHour(12);
    SetWeather(1);
    FishingRig rig = BuildScene();
    auto* clock = engine::GameObject::Create("Clock", rig.root->transform())->AddComponent<engine::Animator>();
    clock->SetController(DayController({"ClockTime"}));
    auto* camp = rig.campsite->AddComponent<engine::Animator>();
    camp->SetController(DayController({"Spot_2000_Sunny", "Spot_2000_Cloudy"}));
    // Both animators are attached before the first frames run, so that set-up finds them when it
    // aligns them with the time.
    rig.game->timeAnim = clock;
    rig.game->campsiteAnim = camp;
    RunFor(0.05);

    engine::Animator* spot = rig.game->spotAnim.get();
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->GetCurrentAnimatorStateInfo().name, "Spot_2001_Sunny");
    // The spot's clip begins at 04:00, so noon is 12/24 - 4/24 = 0.333. The 0.05 s already run add
    // only 0.05 x 0.02 = 0.001, well inside the tolerance.
    EXPECT_NEAR(spot->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f - 0.16667f, 0.01f);
    // A game day lasts 1200 real seconds, so a speed of 24 / 1200 = 0.02 carries a 24 s clip
    // through exactly one day.
    EXPECT_FLOAT_EQ(spot->speed(), 24.0f / 1200.0f);

    // The camp is aligned when it is shown.
    SetWeather(5);
    Main::evtMgr()->Send(EventType::OnShowCampsite);
    EXPECT_TRUE(rig.campsite->activeSelf());
    EXPECT_EQ(camp->GetCurrentAnimatorStateInfo().name, "Spot_2000_Sunny") << "aurora looks sunny from the camp";
    Main::evtMgr()->Send(EventType::OnHideCampsite);
    EXPECT_FALSE(rig.campsite->activeSelf());

    // The day change: the new weather's trigger and the clock back to 04:00.
    SetWeather(3);
    Main::evtMgr()->Send(EventType::OnDayChange);
    RunFor(0.05);
    EXPECT_EQ(spot->GetCurrentAnimatorStateInfo().name, "Spot_2001_Rainy");
    EXPECT_TRUE(LogHas("雨"));
    // The clock's clip begins at midnight, unlike the spot's, so 04:00 is 4/24 = 0.1667. The
    // device clock still stands near noon, so this position comes from the day change itself.
    EXPECT_NEAR(clock->GetCurrentAnimatorStateInfo().normalizedTime, 0.166667f, 0.01f);
    EXPECT_FLOAT_EQ(clock->speed(), 24.0f / 1200.0f);
    EXPECT_EQ(PlayingAmbience(), (std::vector<std::string>{"amb_rain"})) << "the spot's ambience follows the weather";
}

TEST_F(FishingSceneTest, AutoSellSellsOnItsIntervalAndStopsWhenSwitchedOff) {
    auto& setting = *backPack().autoSellingSetting;
    setting.isOn = true;
    setting.SetSellingInterval(300);
    // Only the first sale is brought forward to 3 s. The full interval of 300 s applies after it,
    // as the remainder checked below shows.
    setting.SetRemainSeconds(3);
    for (int i = 0; i < 5; ++i) backPack().fishBasket.push_back(Fish(10001));
    FishingRig rig = BuildScene();
    RunFor(2.9);
    EXPECT_EQ(backPack().fishBasket.size(), 5u);
    RunFor(0.2);
    EXPECT_EQ(backPack().fishBasket.size(), 0u);
    EXPECT_EQ(setting.remainSeconds(), 300);

    // With 1 s left, a running countdown would sell within the 5 s that follow, so fish still in
    // the basket mean that it stands still.
    Main::evtMgr()->Send(EventType::OnAutoSellingOff);
    setting.SetRemainSeconds(1);
    backPack().fishBasket.push_back(Fish(10001));
    RunFor(5);
    EXPECT_FALSE(backPack().fishBasket.empty());
    Main::evtMgr()->Send(EventType::OnAutoSellingOn);
    RunFor(2.1);
    EXPECT_TRUE(backPack().fishBasket.empty());
}

}  // namespace
}  // namespace game::testing
