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
    return engine::AnimatorController::FromJson(nlohmann::json::parse(
        fmt::format(R"({{"name": "Splash", "clips": {{"splash": {{"length": {}}}}}, "layers": [{{"name": "Base",
                      "states": [{{"name": "Splash", "clip": "splash"}}]}}]}})",
                    seconds)));
}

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
        GameObject* root = GameObject::Create("Spot_2001");
        root->SetActive(false);
        Water w{root->AddComponent<Spot>(), nullptr, nullptr, nullptr};
        w.spot->ambSoundSunny = "amb_lake";
        w.spot->ambSoundRainy = "amb_rain";
        GameObject* water = GameObject::Create("Water", root->transform());
        w.effect = GameObject::Create("Splash", water->transform());
        w.effect->AddComponent<engine::Animator>()->SetController(Effect(effectSeconds));
        w.effect->SetActive(false);
        w.fx = GameObject::Create("Chum", water->transform());
        w.fx->SetActive(false);
        w.area = water->AddComponent<SprinkleBaitArea>();
        w.area->m_sprinkleAnim = w.effect->GetComponent<engine::Animator>();
        w.area->m_sprinkleFX = w.fx;
        root->SetActive(true);
        return w;
    }
    MapInfo& Map() { return *maps().curMapInfo(); }
    void Throw(Water& w) {
        w.area->OnPointerClick({});
        RunFor(0.6);  // the throw effect plays out
    }
};

TEST_F(SpotAndClickAreasTest, TheSpotPlaysTheAmbienceOfTheWeatherAndKnowsOpenDialogs) {
    weather = 3;
    Water w = MakeWater();
    EXPECT_EQ(calls.sounds, std::vector<std::string>{"amb:amb_rain"});
    weather = 2;
    Main::evtMgr()->Send(EventType::OnDayChange);
    EXPECT_EQ(calls.sounds.back(), "amb:amb_lake");

    for (auto [open, close] : {std::pair{EventType::OnStartManualDialog, EventType::OnFinishManualDialog},
                               std::pair{EventType::OnStartTaskDialog, EventType::OnFinishTaskDialog}}) {
        Main::evtMgr()->Send(open);
        EXPECT_TRUE(w.spot->IsInManualDialog());
        Main::evtMgr()->Send(close);
        EXPECT_FALSE(w.spot->IsInManualDialog());
    }
}

TEST_F(SpotAndClickAreasTest, ChumTakesTheMapsChargesFirstAndAddsTwentySecondsEach) {
    player().curRemainSprinkleBateNum = 0;
    Map().regionalSprinkleBait = 2;
    pointerWorld = {3, 1, 5};
    Water w = MakeWater();
    Throw(w);
    Throw(w);
    EXPECT_EQ(Map().regionalSprinkleBait, 0);
    EXPECT_EQ(player().curRemainSprinkleBateNum, 0);
    EXPECT_FLOAT_EQ(Map().sprinkleBaitRemainTime, 40);
    Throw(w);
    EXPECT_FLOAT_EQ(Map().sprinkleBaitRemainTime, 40) << "no charge left";
    EXPECT_EQ(CountOf(EventType::OnSprinkleBait), 2u);
    EXPECT_EQ(player().timesOfSprinkleBait, 2);
    EXPECT_TRUE(w.fx->activeSelf());
    EXPECT_EQ(w.effect->transform()->position(), engine::Vector3(3, 1, 0)) << "the splash at the pointer, on the water plane";
    EXPECT_TRUE(LogHas("打窝！剩余时间：40"));

    player().curRemainSprinkleBateNum = 10;
    for (int i = 0; i < 10; ++i) Throw(w);
    EXPECT_FLOAT_EQ(Map().sprinkleBaitRemainTime, 240) << "no cap";
    EXPECT_EQ(player().curRemainSprinkleBateNum, 0);

    Main::evtMgr()->Send(EventType::OnSprinkleBaitTimeOver);
    EXPECT_FALSE(w.fx->activeSelf());
    EXPECT_TRUE(LogHas("打窝时间结束！"));
}

TEST_F(SpotAndClickAreasTest, ChumIsRefusedWhileAPageAChoiceDialogAnNpcDialogOrTheSplashIsOn) {
    player().curRemainSprinkleBateNum = 5;
    Water w = MakeWater();
    struct Refusal {
        const char* name;
        std::function<void()> on, off;
    };
    const std::vector<Refusal> refusals = {
        {"a page", [&] { popupOpen = true; }, [&] { popupOpen = false; }},
        {"a choice dialog", [&] { openTips.insert(FishingPaths::DialogBoxChoice); }, [&] { openTips.clear(); }},
        {"an NPC dialog", [] { Main::evtMgr()->Send(EventType::OnStartManualDialog); },
         [] { Main::evtMgr()->Send(EventType::OnFinishManualDialog); }},
        {"the camp", [&] { inCamp = true; }, [&] { inCamp = false; }},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        r.on();
        Throw(w);
        EXPECT_FLOAT_EQ(Map().sprinkleBaitRemainTime, 0);
        r.off();
    }
    w.area->OnPointerClick({});
    w.area->OnPointerClick({});
    EXPECT_FLOAT_EQ(Map().sprinkleBaitRemainTime, 20) << "the second tap lands while the splash plays";
    RunFor(0.6);
    EXPECT_FALSE(w.effect->activeSelf());
    EXPECT_FALSE(w.area->IsShowSprinkleAnim);
}

TEST_F(SpotAndClickAreasTest, AHeldTouchRepeatsThrowsNoFasterThanTheCooldownAndAHeldMouseDoesNot) {
    player().curRemainSprinkleBateNum = 100;
    Water w = MakeWater(0.1f);
    w.area->OnPointerEnter({});
    EXPECT_EQ(CountOf(EventType::OnShowSprinkleBaitInfo), 1u);
    RunFor(3);
    EXPECT_FLOAT_EQ(Map().sprinkleBaitRemainTime, 0) << "a mouse press is no touch";

    touches = 1;
    RunFor(3);
    const int throws = static_cast<int>(Map().sprinkleBaitRemainTime / 20);
    EXPECT_GE(throws, 8);
    EXPECT_LE(throws, 9);

    w.area->OnPointerExit({});
    const float before = Map().sprinkleBaitRemainTime;
    RunFor(1);
    EXPECT_FLOAT_EQ(Map().sprinkleBaitRemainTime, before);
    EXPECT_EQ(CountOf(EventType::OnHideSprinkleBaitInfo), 1u);
}

TEST_F(SpotAndClickAreasTest, TheChumPictureIsShownWithTheSpotWhileChumRuns) {
    Map().sprinkleBaitRemainTime = 12;
    Water w = MakeWater();
    EXPECT_TRUE(w.fx->activeSelf());
}

TEST_F(SpotAndClickAreasTest, TheCatIsPettedWhileTheBaitIsInTheWaterAndStartledWhileItSlacksOff) {
    FishingRig rig = BuildScene();
    RunFor(0.05);
    auto* area = rig.cat->AddComponent<CatArea>();
    triggers.clear();
    area->OnPointerClick({});
    EXPECT_TRUE(triggers.empty()) << "nothing outside the bait's time in the water";

    Game::pettable = true;
    for (int i = 0; i < 40; ++i) area->OnPointerClick({});
    EXPECT_GT(TriggerCount("Pet"), 0u);
    EXPECT_GT(TriggerCount("PatHead"), 0u);
    EXPECT_EQ(TriggerCount("Pet") + TriggerCount("PatHead"), 40u);

    Main::evtMgr()->Send(EventType::OnStartSlackingOff);
    area->OnPointerClick({});
    EXPECT_TRUE(Game::startled);
    EXPECT_EQ(TriggerCount("Pet") + TriggerCount("PatHead"), 40u);
    Game::startled = false;
    Main::evtMgr()->Send(EventType::OnStopSlackingOff);
    inCamp = true;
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
    EXPECT_EQ(calls.popups, std::vector<std::string>{FishingPaths::PageFishBasket});
    inCamp = true;
    aid->OnPointerClick({});
    basket->OnPointerClick({});
    EXPECT_EQ(CountOf(EventType::OnAid), 1u);
    EXPECT_EQ(calls.popups.size(), 1u);
}

TEST_F(SpotAndClickAreasTest, AnNpcOpensItsChatThenItsTaskAndOtherwiseNothing) {
    GameObject* npcObject = GameObject::Create("802");
    npcObject->SetActive(false);
    GameObject* outline = GameObject::Create("outline", npcObject->transform());
    outline->SetActive(false);
    GameObject* sign = GameObject::Create("ChatSign", npcObject->transform());
    sign->transform()->SetPosition({4, 2, 0});
    auto* area = npcObject->AddComponent<NpcArea>();
    npcObject->SetActive(true);
    EXPECT_EQ(area->m_npcId, 802);
    NpcInfoPtr npc = *Map().unlockNpc.find(802);
    npc->canDialog = false;
    npc->canShowTask = false;

    area->OnPointerEnter({});
    EXPECT_TRUE(outline->activeSelf());
    area->OnPointerClick({});
    EXPECT_TRUE(calls.tips.empty()) << "nothing to say";
    EXPECT_TRUE(outline->activeSelf());

    npc->canDialog = true;
    npc->canShowTask = true;
    area->OnPointerClick({});
    ASSERT_EQ(calls.tips, std::vector<std::string>{FishingPaths::DialogBox});
    EXPECT_EQ(*ArgPtr<NpcInfoPtr>(&calls.tipData[0], 0), npc);
    EXPECT_EQ(*ArgPtr<engine::Vector2>(&calls.tipData[0], 1), engine::Vector2(4, 2));
    EXPECT_FALSE(npc->canDialog);
    EXPECT_FALSE(outline->activeSelf());
    EXPECT_EQ(calls.looks, (std::vector<std::string>{"default", "default"}));
    area->OnPointerClick({});
    EXPECT_EQ(calls.tips.back(), FishingPaths::DialogBoxChoice);
    EXPECT_FALSE(npc->canShowTask);

    inCamp = true;
    npc->canDialog = true;
    area->OnPointerEnter({});
    area->OnPointerClick({});
    EXPECT_EQ(calls.tips.size(), 2u);
    EXPECT_FALSE(outline->activeSelf()) << "no highlight from the camp";

    GameObject* unnamed = GameObject::Create("fox");
    EXPECT_EQ(unnamed->AddComponent<NpcArea>()->m_npcId, 0);
}

TEST_F(SpotAndClickAreasTest, TheAidButtonLooksInteractiveWhileThePointerIsOverIt) {
    GameObject* button = GameObject::Create("BtnAid");
    auto* aid = button->AddComponent<BtnAid>();
    aid->OnPointerEnter({});
    EXPECT_TRUE(aid->isInBtnArea);
    engine::Engine::Step();
    EXPECT_EQ(calls.looks, (std::vector<std::string>{"interact", "interact"}));
    aid->OnPointerExit({});
    EXPECT_EQ(calls.looks.back(), "default");

    popupOpen = true;
    calls.looks.clear();
    aid->OnPointerEnter({});
    engine::Engine::Step();
    EXPECT_TRUE(aid->isInBtnArea);
    EXPECT_TRUE(calls.looks.empty()) << "a page is open";
    popupOpen = false;
    button->SetActive(false);
    EXPECT_EQ(calls.looks, std::vector<std::string>{"default"});
    EXPECT_FALSE(aid->isInBtnArea);
}

TEST_F(SpotAndClickAreasTest, TheRefillBarFollowsThePointerAndIsEmptyWithFullCharges) {
    GameObject* follower = GameObject::Create("FollowMouse");
    auto* follow = follower->AddComponent<FollowMouse>();
    follow->percent = GameObject::Create("Percent", follower->transform())->transform();
    pointerLocal = {100, 40};
    FollowMouse::restorePercent = 0.25f;
    player().curRemainSprinkleBateNum = 4;
    engine::Engine::Step();
    EXPECT_EQ(follower->transform()->localPosition(), engine::Vector3(155, 45, 0));
    EXPECT_FLOAT_EQ(follow->percent->localScale().y, 0.25f);
    player().curRemainSprinkleBateNum = 5;
    engine::Engine::Step();
    EXPECT_FLOAT_EQ(FollowMouse::restorePercent, 0);
    EXPECT_FLOAT_EQ(follow->percent->localScale().y, 0);
}

}  // namespace
}  // namespace game::testing
