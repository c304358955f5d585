// The spot's ambience and dialog flag, the chum area, the click areas over the
// cat, basket, NPCs and aid mark, the aid button's pointer look and the chum
// refill follower.
#include "tests/world/fishing/FishingTestSupport.h"
#include "world/fishing/ClickAreas.h"
#include "world/fishing/FollowMouse.h"
#include "world/fishing/SprinkleBaitArea.h"

namespace game::testing {
namespace {

using engine::GameObject;

// A throw effect of `seconds`.
std::shared_ptr<engine::AnimatorController> Effect(float seconds) {
    // Doubled braces print as single ones in a fmt string, so the lone {} is the one place the
    // length goes: 0.5 gives a clip of half a second.
    return engine::AnimatorController::FromJson(nlohmann::json::parse(
        fmt::format(R"({{"name": "Splash", "clips": {{"splash": {{"length": {}}}}}, "layers": [{{"name": "Base",
                      "states": [{{"name": "Splash", "clip": "splash"}}]}}]}})",
                    seconds)));
}

// The tests call the pointer handlers directly and judge them by map and player state, counted
// events and what is visible, so no hit testing is involved.
class SpotAndClickAreasTest : public FishingTest {
protected:
    struct Water {
        Spot* spot;
        SprinkleBaitArea* area;
        GameObject* fx;
        GameObject* effect;
    };
    // A spot with its chum water, throw effect and chum picture.
    Water MakeWater(float effectSeconds = 0.5f) {
        // The root stays inactive while components are added and fields filled, so that whatever
        // the spot and the area do on being enabled finds the ambience names, the animator and the
        // picture in place.
        GameObject* root = GameObject::Create("Spot_2001");
        root->SetActive(false);
        Water w{root->AddComponent<Spot>(), nullptr, nullptr, nullptr};
        w.spot->ambSoundSunny = "amb_lake";
        w.spot->ambSoundRainy = "amb_rain";
        GameObject* water = GameObject::Create("Water", root->transform());
        w.effect = GameObject::Create("Splash", water->transform());
        w.effect->AddComponent<engine::Animator>()->SetController(Effect(effectSeconds));
        // The splash and the picture start with their own flag off, so finding either one active
        // later means it was switched on after the setup.
        w.effect->SetActive(false);
        w.fx = GameObject::Create("Chum", water->transform());
        w.fx->SetActive(false);
        w.area = water->AddComponent<SprinkleBaitArea>();
        w.area->m_sprinkleAnim = w.effect->GetComponent<engine::Animator>();
        w.area->m_sprinkleFX = w.fx;
        root->SetActive(true);
        return w;
    }
    // Hands out a reference to the live map info, so writes through it change what the areas read.
    // It needs a current map, as the pointer is not checked.
    MapInfo& Map() { return *maps().curMapInfo(); }
    // A tap on the water; the chum time it added (the clock counts it down meanwhile).
    float Throw(Water& w) {
        const float before = Map().sprinkleBaitRemainTime;
        w.area->OnPointerClick({});
        // Taken before the clock runs on: with 12 seconds left a good throw makes it 32 and
        // returns 20, and a refused one returns 0. The wait then outlasts the default 0.5 second
        // splash, which would otherwise block the next throw.
        const float added = Map().sprinkleBaitRemainTime - before;
        RunFor(0.6);  // the throw effect plays out
        return added;
    }
};

TEST_F(SpotAndClickAreasTest, TheSpotPlaysTheAmbienceOfTheWeatherAndKnowsOpenDialogs) {
    AddAudio();
    SetWeather(3);
    Water w = MakeWater();
    // Comparing the whole list also proves that no second ambience is playing.
    EXPECT_EQ(PlayingAmbience(), std::vector<std::string>{"amb_rain"});
    RunFor(2.1);  // the cross-fade from silence
    // The weather changes before the event goes out, so that a listener of OnDayChange reads the
    // new value. The wait that follows lets the old sound fade out; checked earlier, the list
    // could still hold amb_rain.
    SetWeather(2);
    Main::evtMgr()->Send(EventType::OnDayChange);
    RunFor(2.1);  // the cross-fade
    EXPECT_EQ(PlayingAmbience(), std::vector<std::string>{"amb_lake"});
    EXPECT_EQ(AudioManager::curAmbSound, "amb_lake");

    // Both kinds of dialog drive the same flag. Each pair is closed before the next opens, so a
    // flag left on by the first pair fails here.
    for (auto [open, close] : {std::pair{EventType::OnStartManualDialog, EventType::OnFinishManualDialog},
                               std::pair{EventType::OnStartTaskDialog, EventType::OnFinishTaskDialog}}) {
        Main::evtMgr()->Send(open);
        EXPECT_TRUE(w.spot->IsInManualDialog());
        Main::evtMgr()->Send(close);
        EXPECT_FALSE(w.spot->IsInManualDialog());
    }
}

TEST_F(SpotAndClickAreasTest, ChumTakesTheMapsChargesFirstAndAddsTwentySecondsEach) {
    // The player has no charges, so the first two throws must be paid from the map's two (2, 1, 0)
    // and the third finds nothing.
    player().curRemainSprinkleBateNum = 0;
    Map().regionalSprinkleBait = 2;
    PointAt(engine::Camera::main()->WorldToScreenPoint({3, 1, 5}));
    Water w = MakeWater();
    EXPECT_FLOAT_EQ(Throw(w), 20);
    EXPECT_TRUE(LogHas("打窝！剩余时间：20"));
    EXPECT_FLOAT_EQ(Throw(w), 20);
    EXPECT_EQ(Map().regionalSprinkleBait, 0);
    EXPECT_EQ(player().curRemainSprinkleBateNum, 0);
    EXPECT_FLOAT_EQ(Throw(w), 0) << "no charge left";
    // Events and the player's counter follow the accepted throws, not the taps: three taps, two
    // counted.
    EXPECT_EQ(CountOf(EventType::OnSprinkleBait), 2u);
    EXPECT_EQ(player().timesOfSprinkleBait, 2);
    EXPECT_TRUE(w.fx->activeSelf());
    const engine::Vector3 splash = w.effect->transform()->position();
    EXPECT_NEAR(splash.x, 3, 1e-4f) << "the splash at the pointer, on the water plane";
    EXPECT_NEAR(splash.y, 1, 1e-4f);
    // The pointer was aimed through a point at depth 5, yet the splash lies at z 0: x and y carry
    // over and the depth is dropped. Those two get a tolerance for the trip through screen
    // coordinates.
    EXPECT_EQ(splash.z, 0);

    player().curRemainSprinkleBateNum = 10;
    float added = 0;
    // The gain is summed throw by throw, so the countdown between throws does not lower it: 10
    // times 20 gives 200, on top of what the first two left running.
    for (int i = 0; i < 10; ++i) added += Throw(w);
    EXPECT_FLOAT_EQ(added, 200) << "no cap";
    EXPECT_EQ(player().curRemainSprinkleBateNum, 0);

    // The event is sent by hand while plenty of chum time is left, so it is the event that hides
    // the picture here and not the clock reaching zero.
    Main::evtMgr()->Send(EventType::OnSprinkleBaitTimeOver);
    EXPECT_FALSE(w.fx->activeSelf());
    EXPECT_TRUE(LogHas("打窝时间结束！"));
}

TEST_F(SpotAndClickAreasTest, ChumIsRefusedWhileAPageAChoiceDialogAnNpcDialogOrTheSplashIsOn) {
    // Enough charges for all the attempts below, so a refusal cannot come from running out.
    player().curRemainSprinkleBateNum = 5;
    Water w = MakeWater();
    struct Refusal {
        const char* name;
        std::function<void()> on, off;
    };
    // Each entry can set up and undo one obstacle. The choice dialog needs a step after opening
    // because the popup layer finishes loading a frame later; without it the tap could come before
    // the dialog is there.
    const std::vector<Refusal> refusals = {
        {"a page", [&] { SetPageOpen(true); }, [&] { SetPageOpen(false); }},
        {"a choice dialog", [] { Main::popMgr()->OpenTip(Main::prefabPaths()->DialogBoxChoice, ObjArray{}); engine::Engine::Step(); },
         [] { Main::popMgr()->CloseAllDialog(); }},
        {"an NPC dialog", [] { Main::evtMgr()->Send(EventType::OnStartManualDialog); },
         [] { Main::evtMgr()->Send(EventType::OnFinishManualDialog); }},
        {"the camp", [&] { HUD::isInCampsite = true; }, [&] { HUD::isInCampsite = false; }},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        r.on();
        Throw(w);
        // Checks the total rather than the gain, so chum slipping through in any earlier round
        // would show as well.
        EXPECT_FLOAT_EQ(Map().sprinkleBaitRemainTime, 0);
        // Undone before the next round so that one obstacle at a time is tested; the camp flag is
        // static and would otherwise block the taps below too.
        r.off();
    }
    // No frame runs between the two taps, so the clock takes nothing off: exactly 20 means the
    // second was refused, 40 would mean both counted.
    w.area->OnPointerClick({});
    w.area->OnPointerClick({});
    EXPECT_FLOAT_EQ(Map().sprinkleBaitRemainTime, 20) << "the second tap lands while the splash plays";
    RunFor(0.6);
    // After the splash both its object and the area's flag must be off again, or later throws
    // would stay blocked.
    EXPECT_FALSE(w.effect->activeSelf());
    EXPECT_FALSE(w.area->IsShowSprinkleAnim);
}

TEST_F(SpotAndClickAreasTest, AHeldTouchRepeatsThrowsNoFasterThanTheCooldownAndAHeldMouseDoesNot) {
    // Ample charges and a splash of just 0.1 seconds leave the cooldown as the thing that limits
    // the rate.
    player().curRemainSprinkleBateNum = 100;
    Water w = MakeWater(0.1f);
    w.area->OnPointerEnter({});
    EXPECT_EQ(CountOf(EventType::OnShowSprinkleBaitInfo), 1u);
    // The pointer is over the area but no touch has been injected, so three seconds of frames must
    // add nothing.
    RunFor(3);
    EXPECT_FLOAT_EQ(Map().sprinkleBaitRemainTime, 0) << "a mouse press is no touch";

    engine::Input::Inject(engine::InputEvent::TouchDown(0, {640, 360}));
    RunFor(3);
    // Eight or nine throws in three seconds mean one about every 0.33 to 0.38 seconds, the spread
    // allowing for frame timing. With the 0.1 second splash as the limit there could be up to
    // about thirty.
    const size_t throws = CountOf(EventType::OnSprinkleBait);
    EXPECT_GE(throws, 8u);
    EXPECT_LE(throws, 9u);

    // The touch is still down, so it is leaving the area that ends the repeats.
    w.area->OnPointerExit({});
    RunFor(1);
    EXPECT_EQ(CountOf(EventType::OnSprinkleBait), throws);
    EXPECT_EQ(CountOf(EventType::OnHideSprinkleBaitInfo), 1u);
}

TEST_F(SpotAndClickAreasTest, TheChumPictureIsShownWithTheSpotWhileChumRuns) {
    // Set before the spot becomes active and without any throw, so the picture must be derived
    // from the remaining time when the area comes up.
    Map().sprinkleBaitRemainTime = 12;
    Water w = MakeWater();
    EXPECT_TRUE(w.fx->activeSelf());
}

TEST_F(SpotAndClickAreasTest, TheCatIsPettedWhileTheBaitIsInTheWaterAndStartledWhileItSlacksOff) {
    FishingRig rig = BuildScene();
    RunFor(0.05);
    auto* area = rig.cat->AddComponent<CatArea>();
    // Drops the triggers fired while the scene started, so that an empty list speaks for the click
    // alone.
    triggers.clear();
    area->OnPointerClick({});
    EXPECT_TRUE(triggers.empty()) << "nothing outside the bait's time in the water";

    Game::pettable = true;
    // However the two reactions are picked, forty clicks must show both, and a sum of 40 proves
    // one trigger per click.
    for (int i = 0; i < 40; ++i) area->OnPointerClick({});
    EXPECT_GT(TriggerCount("Pet"), 0u);
    EXPECT_GT(TriggerCount("PatHead"), 0u);
    EXPECT_EQ(TriggerCount("Pet") + TriggerCount("PatHead"), 40u);

    Main::evtMgr()->Send(EventType::OnStartSlackingOff);
    // Now the click sets the startled flag in place of a petting trigger, so the sum stays at 40.
    area->OnPointerClick({});
    EXPECT_TRUE(Game::startled);
    EXPECT_EQ(TriggerCount("Pet") + TriggerCount("PatHead"), 40u);
    // Startling and slacking off are cleared first, so that the camp is what stops the last click.
    Game::startled = false;
    Main::evtMgr()->Send(EventType::OnStopSlackingOff);
    HUD::isInCampsite = true;
    area->OnPointerClick({});
    EXPECT_EQ(TriggerCount("Pet") + TriggerCount("PatHead"), 40u) << "not from the camp";
}

TEST_F(SpotAndClickAreasTest, TheAidMarkAndTheBasketAnswerClicksOutsideTheCamp) {
    GameObject* g = GameObject::Create("Areas");
    auto* aid = g->AddComponent<AidArea>();
    auto* basket = g->AddComponent<BasketArea>();
    aid->OnPointerClick({});
    basket->OnPointerClick({});
    EXPECT_EQ(CountOf(EventType::OnAid), 1u);
    engine::Engine::Step();  // the popup layer loads it
    EXPECT_EQ(calls.popups, std::vector<std::string>{Main::prefabPaths()->PageFishBasket});
    HUD::isInCampsite = true;
    aid->OnPointerClick({});
    basket->OnPointerClick({});
    EXPECT_EQ(CountOf(EventType::OnAid), 1u);
    // Gives a page opened by mistake the frame it needs to appear; without the step the count
    // would pass too early.
    engine::Engine::Step();  // the popup layer loads it
    EXPECT_EQ(calls.popups.size(), 1u);
}

TEST_F(SpotAndClickAreasTest, AnNpcOpensItsChatThenItsTaskAndOtherwiseNothing) {
    GameObject* npcObject = GameObject::Create("802");
    // Kept inactive until the outline, the chat sign and the area exist, since the area takes its
    // id from the object's name, here "802", and works with these children.
    npcObject->SetActive(false);
    GameObject* outline = GameObject::Create("outline", npcObject->transform());
    outline->SetActive(false);
    GameObject* sign = GameObject::Create("ChatSign", npcObject->transform());
    sign->transform()->SetPosition({4, 2, 0});
    auto* area = npcObject->AddComponent<NpcArea>();
    npcObject->SetActive(true);
    EXPECT_EQ(area->m_npcId, 802);
    // Copies the shared pointer, not the NPC, so the flags set below are the ones the area sees.
    // The entry for 802 must exist, as the result of find is not checked.
    NpcInfoPtr npc = *Map().unlockNpc.find(802);
    npc->canDialog = false;
    npc->canShowTask = false;

    area->OnPointerEnter({});
    EXPECT_TRUE(outline->activeSelf());
    area->OnPointerClick({});
    engine::Engine::Step();  // the popup layer loads it
    EXPECT_TRUE(calls.tips.empty()) << "nothing to say";
    EXPECT_TRUE(outline->activeSelf());

    // With both flags on, the chat wins the first click and uses up its flag; the second click
    // then reaches the task.
    npc->canDialog = true;
    npc->canShowTask = true;
    area->OnPointerClick({});
    engine::Engine::Step();  // the popup layer loads it
    ASSERT_EQ(calls.tips, std::vector<std::string>{Main::prefabPaths()->DialogBox});
    EXPECT_EQ(*ArgPtr<NpcInfoPtr>(&calls.tipData[0], 0), npc);
    // The box's point of the tip layer is where the chat sign shows on the screen.
    auto* tipLayer = GameObject::Find("UI/LowTipLayer")->transform();
    const engine::Vector2 at = *ArgPtr<engine::Vector2>(&calls.tipData[0], 1);
    // The box's point is local to the tip layer and drawn by the UI camera, while the sign is seen
    // by the main camera, so the two can be compared only as screen positions.
    const engine::Vector2 shown = engine::RectTransformUtility::WorldToScreenPoint(ui.uiCamera, tipLayer->TransformPoint({at.x, at.y, 0}));
    const engine::Vector3 sign3 = engine::Camera::main()->WorldToScreenPoint({4, 2, 0});
    EXPECT_NEAR(shown.x, sign3.x, 0.01f);
    EXPECT_NEAR(shown.y, sign3.y, 0.01f);
    EXPECT_FALSE(npc->canDialog);
    EXPECT_FALSE(outline->activeSelf());
    area->OnPointerClick({});
    engine::Engine::Step();  // the popup layer loads it
    EXPECT_EQ(calls.tips.back(), Main::prefabPaths()->DialogBoxChoice);
    EXPECT_FALSE(npc->canShowTask);

    HUD::isInCampsite = true;
    // The chat is made available again, so the camp alone explains why the count stays at two.
    npc->canDialog = true;
    area->OnPointerEnter({});
    area->OnPointerClick({});
    engine::Engine::Step();  // the popup layer loads it
    EXPECT_EQ(calls.tips.size(), 2u);
    EXPECT_FALSE(outline->activeSelf()) << "no highlight from the camp";

    // A name that is not a number gives id 0 instead of failing.
    GameObject* unnamed = GameObject::Create("fox");
    EXPECT_EQ(unnamed->AddComponent<NpcArea>()->m_npcId, 0);
}

TEST_F(SpotAndClickAreasTest, TheAidButtonKnowsWhileThePointerIsOverIt) {
    GameObject* button = GameObject::Create("BtnAid");
    auto* aid = button->AddComponent<BtnAid>();
    aid->OnPointerEnter({});
    EXPECT_TRUE(aid->isInBtnArea);
    engine::Engine::Step();
    aid->OnPointerExit({});
    EXPECT_FALSE(aid->isInBtnArea);

    SetPageOpen(true);
    aid->OnPointerEnter({});
    engine::Engine::Step();
    EXPECT_TRUE(aid->isInBtnArea) << "also under a page";
    SetPageOpen(false);
    // No exit event comes when the button is switched off under the pointer, so the flag has to be
    // reset by the deactivation itself.
    button->SetActive(false);
    EXPECT_FALSE(aid->isInBtnArea) << "forgotten when the button goes";
}

TEST_F(SpotAndClickAreasTest, TheRefillBarFollowsThePointerAndIsEmptyWithFullCharges) {
    // The bar sits on the canvas; the pointer is 100 x 40 units off its centre.
    GameObject* follower = GameObject::CreateWith<engine::RectTransform>("FollowMouse", ui.ui->transform());
    auto* follow = follower->AddComponent<FollowMouse>();
    follow->percent = GameObject::Create("Percent", follower->transform())->transform();
    PointAt(engine::RectTransformUtility::WorldToScreenPoint(ui.uiCamera, ui.ui->transform()->TransformPoint({100, 40, 0})));
    // Static, so it is shared by all followers and outlives the test; four charges are below the
    // full five, which lets the quarter stand.
    FollowMouse::restorePercent = 0.25f;
    player().curRemainSprinkleBateNum = 4;
    engine::Engine::Step();
    const engine::Vector3 at = follower->transform()->localPosition();
    // The follower keeps an offset of (55, 5) from the pointer: 100 + 55 and 40 + 5.
    EXPECT_NEAR(at.x, 155, 1e-3f);
    EXPECT_NEAR(at.y, 45, 1e-3f);
    EXPECT_FLOAT_EQ(follow->percent->localScale().y, 0.25f);
    player().curRemainSprinkleBateNum = 5;
    engine::Engine::Step();
    // At five charges the follower itself resets the shared progress, and the bar's height scale
    // follows it to 0.
    EXPECT_FLOAT_EQ(FollowMouse::restorePercent, 0);
    EXPECT_FLOAT_EQ(follow->percent->localScale().y, 0);
}

}  // namespace
}  // namespace game::testing
