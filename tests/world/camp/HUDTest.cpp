/*
 * Drives the camp HUD on a hand-built object tree, with the camp clock read from two test
 * variables. The fixture wires an inactive HUD and fills the tables; Start() then activates it and
 * runs one frame, so whatever a test puts into the model before that call is what the startup code
 * sees. Afterwards the tests press buttons, call handlers or send events, let simulated time pass,
 * and check texts, visibility and the recorded events. A second fixture begins inside the camp and
 * follows the main story flag until the story's box is closed, dropped unseen or fails to load.
 */
#include "world/camp/HUD.h"

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/ui/PoolManager.h"
#include "tests/world/camp/CampTestKit.h"
#include "world/camp/CampClock.h"
#include "world/camp/CampTemplates.h"
#include "world/camp/Campsite.h"
#include "world/tank/Tank.h"

namespace game {
namespace {

using testing::CampTest;
using testing::FakeDialogBox;
using testing::FakePage;

// What the fishing controller does with the camp events: shows and hides the camp.
class CampSwitch : public engine::ComponentT<CampSwitch> {
public:
    // The camp object stays a plain reference here because the switch itself lives on another
    // object, which remains active and listening while the camp is off.
    engine::Ref<engine::GameObject> campsite;
    void Awake() override {
        // Passing `this` as the last argument ties the handler to this component, which is what
        // lets OnDestroy take it off again.
        Main::evtMgr()->On(EventType::OnShowCampsite, [this](ObjArray*) { campsite->SetActive(true); }, this);
        Main::evtMgr()->On(EventType::OnHideCampsite, [this](ObjArray*) { campsite->SetActive(false); }, this);
    }
    void OnDestroy() override {
        // The handlers capture `this`, so they have to go before the component does; a later camp
        // event would otherwise run on a destroyed object.
        Main::evtMgr()->Off(EventType::OnShowCampsite, this);
        Main::evtMgr()->Off(EventType::OnHideCampsite, this);
    }
};

// The clip has a name and a length of half a second but no curves. That is enough here, since the
// tests compare only the name of the current clip.
std::shared_ptr<engine::AnimationClip> Clip(const std::string& name) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = 0.5f;
    return clip;
}

class HUDTest : public CampTest {
protected:
    void SetUp() override {
        CampTest::SetUp();
        RegisterCampTemplates();
        model().settingModel.languageType = LanguageType::Chinese;
        SetTable("Fg_language", R"({"L_991122": {"zh_CN": "商店"}, "L_3001": {"zh_CN": "无限"}})");
        // The prices decide when the upgrade button shows. The cheapest row costs 100, so 250
        // coins show the button and 50 coins do not; the row at 999999 is beyond any amount the
        // tests hand out.
        SetTable("Fg_property", R"([{"id": 40100, "cost": 100}, {"id": 40200, "cost": 300},
                                    {"id": 40400, "cost": 200}, {"id": 40599, "cost": 999999}])");
        hour = 12;
        // The lambdas read the members at each call, so a test moves the clock by assigning `hour`
        // or `minute`, even after Start(). RunFor() alone does not change the camp time.
        CampClock::Get().gameHour = [this] { return hour; };
        CampClock::Get().gameMinute = [this] { return minute; };
        backPack().baitHold.set(3002, 40);
        ui = Make("HUD");
        // Inactive before the component is added, so that the HUD's startup code waits for Start()
        // and finds every field below already filled.
        ui->SetActive(false);
        hud = ui->AddComponent<HUD>();
        // The pointers to the fields let one loop create the buttons. A button field missing from
        // this list stays null unless it is set elsewhere.
        for (auto* b : {&hud->btnCollection, &hud->btnFishBasket, &hud->btnToolbox, &hud->btnCampsite,
                        &hud->btnCloseCampsite, &hud->btnFishTank, &hud->btnClock, &hud->btnHide, &hud->btnSetting,
                        &hud->btnDesktopPet, &hud->btnUpgrade, &hud->btnChat, &hud->btnStore, &hud->btnAddBat}) {
            *b = Add<engine::Button>("button", ui);
        }
        // This must be the first child of the hide button, because the hiding test reads child 0
        // to see whether the "shown" mark is off.
        Make("shown", hud->btnHide->gameObject());
        hud->btnCloseCampsite->gameObject()->SetActive(false);
        hud->showHideBtnArea = Make("showHideBtnArea", ui);
        hud->showHideBtnArea->SetActive(false);
        auto* counters = Make("counters", ui);
        // These ten texts share one parent, and the label test counts on it: ten children without
        // a label, eleven with one, the first label at index 10. Adding a text here shifts those
        // numbers.
        for (auto* t : {&hud->storeText, &hud->showText, &hud->fishCountText, &hud->moneyText, &hud->diamondText,
                        &hud->baitText, &hud->catalogText, &hud->version, &hud->spinkleTime, &hud->remainSpinkle}) {
            *t = Add<engine::Text>("text", counters);
        }
        // The basket counter blinks through an Animation on its own object, so the component has
        // to exist before the HUD switches it on or off.
        hud->fishCountText->gameObject()->AddComponent<engine::Animation>();
        hud->weatherImage = Add<engine::Image>("weather", ui);
        hud->clockAnim = Add<engine::Animation>("clock", ui);
        hud->fishForecast = Make("fishForecast", ui);
        hud->transitionFast = Add<engine::Animation>("transitionFast", ui);
        hud->m_spinkleTimeRoot = Make("spinkleTimeRoot", ui)->transform();
        ani = Add<engine::Animation>("ani", ui);
        // The names have to match the ones the HUD plays, since the tests recognise a clip by its
        // name.
        for (const char* clip : {"UIHide", "UIShow", "DialogFocus", "DialogFocusEnd"}) ani->AddClip(Clip(clip));
        // With automatic play off, the current clip tells what the HUD asked for and not what
        // activation started.
        ani->playAutomatically = false;
    }
    // Activation alone is not enough: the frame gives the startup code its turn. State that should
    // count at startup has to be set before this call.
    void Start() {
        ui->SetActive(true);
        Frames(1);
    }
    // The camp object and the fishing controller's switch of it.
    Campsite* MakeCamp() {
        // Builds the camp inactive and sets its chat sign before anything can activate it. The
        // switch goes on a separate object, so OnShowCampsite can still be heard while the camp is
        // off.
        auto* camp = Make("Campsite");
        camp->SetActive(false);
        auto* site = camp->AddComponent<Campsite>();
        site->chatSign = Make("ChatSign", camp);
        Add<CampSwitch>("Game")->campsite = camp;
        return site;
    }
    std::string Text(const engine::Ref<engine::Text>& t) { return t->GetText(); }
    // Reads the button's own flag and ignores its parents, so the answer does not depend on
    // whether the whole HUD is active.
    bool Visible(const engine::Ref<engine::Button>& b) { return b->gameObject()->activeSelf(); }

    engine::GameObject* ui = nullptr;
    HUD* hud = nullptr;
    engine::Animation* ani = nullptr;
    int hour = 12, minute = 0;
};

TEST_F(HUDTest, StartShowsTheCounters) {
    backPack().AddCoin(250, false);
    // Matches the first row of the chum charges test, where the ad button is visible.
    player().adAddBaitCount = 4;
    Start();
    EXPECT_EQ(Text(hud->moneyText), "250");
    // Compared with the model and not with a constant, because this test does not set the starting
    // number of diamonds.
    EXPECT_EQ(Text(hud->diamondText), std::to_string(backPack().diamond()));
    EXPECT_EQ(Text(hud->baitText), "40");
    EXPECT_EQ(Text(hud->storeText), "商店");
    EXPECT_EQ(Text(hud->catalogText), "0.0%");
    EXPECT_EQ(Text(hud->spinkleTime), "00:00");
    EXPECT_FALSE(hud->m_spinkleTimeRoot->gameObject()->activeSelf());
    EXPECT_TRUE(Visible(hud->btnAddBat));
    EXPECT_TRUE(Visible(hud->btnUpgrade));  // 250 pays the distance level (100)
    EXPECT_FALSE(hud->fishForecast->activeSelf());
    EXPECT_FALSE(hud->clockAnim->gameObject()->activeSelf());
    EXPECT_FALSE(Visible(hud->btnFishTank));  // no income tank yet
    // A spot that has no chum time at startup must not look like one whose time has just run out.
    EXPECT_EQ(CountOf(EventType::OnSprinkleBaitTimeOver), 0u);
}

TEST_F(HUDTest, GoldAndDiamondsFollowTheirEventsWithALabelForThreeSeconds) {
    Start();
    backPack().AddCoin(50, true);
    EXPECT_EQ(Text(hud->moneyText), "50");
    // 50 coins are less than the cheapest price of 100, so the button goes away.
    EXPECT_FALSE(Visible(hud->btnUpgrade));
    Settle();
    engine::Transform* parent = hud->moneyText->transform()->parent();
    // Ten counter texts plus one label. The label is added last, which puts it at index 10.
    ASSERT_EQ(parent->childCount(), 11);
    engine::GameObject* label = parent->GetChild(10)->gameObject();
    EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), "+50");
    EXPECT_TRUE(label->activeSelf());
    // The second change comes while the first label is still up, so two labels exist at once from
    // here.
    backPack().AddCoin(-20, true);
    EXPECT_EQ(Text(hud->moneyText), "30");
    // The wait begins after the second label appeared, so 3.1 s outlasts the three seconds of
    // both.
    RunFor(3.1);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(parent->childCount(), 10);  // both labels back in their pool

    backPack().AddDiamond(7, true);
    EXPECT_EQ(Text(hud->diamondText), std::to_string(backPack().diamond()));
    Main::evtMgr()->Send(EventType::OnMoneyChange);  // without data: no label
    Settle();
    // The diamond text has the same parent as the coin text: 10 texts plus the label for the
    // diamonds make 11, and the event without data adds none.
    EXPECT_EQ(parent->childCount(), 11);
}

TEST_F(HUDTest, TheBasketCounterTurnsRedAndBlinksWhenFull) {
    Start();
    // Set after Start(), so the "/3" in the text shows that the handler reads the capacity afresh.
    player().basketCapacity = 3;
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        // Without clearing, the second round would hold 2 + 3 = 5 fish and not 3.
        backPack().fishBasket.clear();
        for (int i = 0; i < n; ++i) backPack().fishBasket.push_back(Fish(1001));
        Main::evtMgr()->Send(EventType::OnFishCountChange);
        EXPECT_EQ(Text(hud->fishCountText), std::to_string(n) + "/3");
        const bool full = n == 3;
        EXPECT_EQ(hud->fishCountText->GetComponent<engine::Animation>()->enabled(), full);
        // Less green turns the white text red: the channel is 1 at 2/3 and drops to about 0.3 at
        // 3/3.
        EXPECT_FLOAT_EQ(hud->fishCountText->color.g, full ? 0.3008782f : 1.f);
    }
}

TEST_F(HUDTest, BaitCounter) {
    Start();
    // Bait 3001 shows the word stored under L_3001 and no number, 3002 shows the 40 pieces held
    // since SetUp(), and 3005, which is not held, reads as zero.
    struct Case {
        int bait;
        std::string shown;
    } cases[] = {{3001, "无限"}, {3002, "40"}, {3005, "0"}};
    for (const Case& c : cases) {
        player().baitId = c.bait;
        Main::evtMgr()->Send(EventType::OnBaitNumChange);
        EXPECT_EQ(Text(hud->baitText), c.shown);
    }
    EXPECT_FALSE(backPack().baitHold.contains(3005));  // nothing inserted for a bait not held
}

TEST_F(HUDTest, ChumChargesAndTheAdButton) {
    Start();
    struct Case {
        int charges, adCount;
        bool amber, adButton;
    } cases[] = {{4, 4, false, true}, {5, 5, true, false}};
    // The number shown is the player's charges plus the 2 of the region, so the rows give 4 + 2 =
    // 6 in the normal colour and 5 + 2 = 7 in amber.
    maps().curMapInfo()->regionalSprinkleBait = 2;
    for (const Case& c : cases) {
        player().curRemainSprinkleBateNum = c.charges;
        player().adAddBaitCount = c.adCount;
        Main::evtMgr()->Send(EventType::OnSprinkleBateNumChange);
        EXPECT_EQ(Text(hud->remainSpinkle), std::to_string(c.charges + 2));
        EXPECT_FLOAT_EQ(hud->remainSpinkle->color.b, c.amber ? 0.f : 1.f);
        EXPECT_EQ(Visible(hud->btnAddBat), c.adButton);
    }
}

TEST_F(HUDTest, TheChumTimerRunsWhileTheSpotHasChumTime) {
    // Part seconds are rounded up: 59.2 becomes 60 and so one minute. Minutes have no upper limit
    // and never turn into hours, as 6000 s reads 100:00.
    EXPECT_EQ(HUD::SprinkleTimeText(59.2f), "01:00");
    EXPECT_EQ(HUD::SprinkleTimeText(600.f), "10:00");
    EXPECT_EQ(HUD::SprinkleTimeText(6000.f), "100:00");
    MapInfo& map = *maps().curMapInfo();
    map.sprinkleBaitRemainTime = 2.5f;
    Start();
    EXPECT_TRUE(hud->m_spinkleTimeRoot->gameObject()->activeSelf());
    EXPECT_EQ(Text(hud->spinkleTime), "00:03");
    // Nothing in this test counts the map's time down, so it is set to zero by hand and the HUD's
    // timer has to notice it.
    map.sprinkleBaitRemainTime = 0.f;  // counted down by the game clock
    RunFor(1.1);
    EXPECT_EQ(CountOf(EventType::OnSprinkleBaitTimeOver), 1u);
    EXPECT_FALSE(hud->m_spinkleTimeRoot->gameObject()->activeSelf());
    EXPECT_EQ(Text(hud->spinkleTime), "00:00");

    map.sprinkleBaitRemainTime = 30.f;
    Main::evtMgr()->Send(EventType::OnSprinkleBait);
    Main::evtMgr()->Send(EventType::OnSprinkleBait);  // restarts, one timer runs
    EXPECT_EQ(Text(hud->spinkleTime), "00:30");
    map.sprinkleBaitRemainTime = 0.f;
    RunFor(1.1);
    // The total is 2 and not 3: had the first OnSprinkleBait left its timer running beside the
    // second, each would have announced the end.
    EXPECT_EQ(CountOf(EventType::OnSprinkleBaitTimeOver), 2u);
}

TEST_F(HUDTest, TheDayChangesOnceAtFourAndTheNextFourChecksAreIgnored) {
    // One minute before the change, so that the startup check finds nothing to do.
    hour = 3;
    minute = 59;
    Start();
    hour = 4;
    minute = 0;
    RunFor(1.0);
    EXPECT_EQ(CountOf(EventType::OnDayChange), 1u);
    minute = 1;
    RunFor(1.0);
    EXPECT_EQ(CountOf(EventType::OnDayChange), 1u);
    RunFor(3.0);  // four checks ignored in all
    EXPECT_EQ(CountOf(EventType::OnDayChange), 1u);
    // The clock still reads 4:01 and that minute also counts as a match, so the first check that
    // is not ignored raises the total to 2.
    RunFor(1.0);  // the fifth check after the change is live again
    EXPECT_EQ(CountOf(EventType::OnDayChange), 2u);
    minute = 2;
    // Ten seconds outlast the four ignored checks by far, so the unchanged total shows that 4:02
    // no longer matches.
    RunFor(10.0);
    EXPECT_EQ(CountOf(EventType::OnDayChange), 2u);
}

TEST_F(HUDTest, StartingAtFourChangesTheDayAtOnce) {
    // The minute is still 0 from the fixture, so the first check matches within the frame that
    // Start() runs.
    hour = 4;
    Start();
    EXPECT_EQ(CountOf(EventType::OnDayChange), 1u);
}

TEST_F(HUDTest, EnteringAndLeavingTheCampSendTheEventsAfterADelayAndSwitchTheCamp) {
    model().guideModel.completedGuides.push_back(9802);
    Campsite* site = MakeCamp();
    Start();
    hud->btnCampsite->Press();
    // Entering sets the flag with the press, before the event is sent. The event follows between
    // 0.1 s and 0.2 s later, and only then does the camp object appear.
    EXPECT_TRUE(HUD::isInCampsite);
    RunFor(0.1);
    EXPECT_EQ(CountOf(EventType::OnShowCampsite), 0u);
    EXPECT_FALSE(site->gameObject()->activeSelf());
    RunFor(0.1);
    EXPECT_EQ(CountOf(EventType::OnShowCampsite), 1u);
    EXPECT_TRUE(site->gameObject()->activeSelf());
    EXPECT_FALSE(Visible(hud->btnCampsite));
    EXPECT_TRUE(Visible(hud->btnCloseCampsite));
    hud->btnChat->Press();  // in the camp: nothing
    RunFor(0.2);
    // The wait of 0.2 s is as long as the delay of a real entry, so a second show event would have
    // been recorded by now.
    EXPECT_EQ(CountOf(EventType::OnShowCampsite), 1u);

    hud->btnCloseCampsite->Press();
    EXPECT_TRUE(Campsite::isInTransition);
    // Leaving is not the mirror image of entering: the player counts as in the camp until the hide
    // event goes out, and isInTransition covers the time between.
    EXPECT_TRUE(HUD::isInCampsite);
    RunFor(0.1);
    EXPECT_EQ(CountOf(EventType::OnHideCampsite), 0u);
    RunFor(0.1);
    EXPECT_EQ(CountOf(EventType::OnHideCampsite), 1u);
    EXPECT_FALSE(site->gameObject()->activeSelf());
    EXPECT_FALSE(HUD::isInCampsite);
    EXPECT_FALSE(Campsite::isInTransition);
    EXPECT_TRUE(Visible(hud->btnCampsite));
    EXPECT_FALSE(Visible(hud->btnCloseCampsite));
}

TEST_F(HUDTest, EveryThirdCampEntryOffersTheSupplyButNotDuringTheMainStory) {
    Start();
    // One visit without a camp object. The 0.2 s let the delayed show event go out before the camp
    // is closed again.
    auto enter = [this] {
        hud->OnClickBtnCampsite();
        RunFor(0.2);
        hud->CloseCampsite();
        Settle();
    };
    enter();
    enter();
    EXPECT_TRUE(OpenedPages().empty());
    enter();
    ASSERT_EQ(OpenedPages(), std::vector<std::string>{paths.PageConfirmAdRVSupply});
    EXPECT_EQ(std::any_cast<std::string>(FakePage::opened[0].data[0]), paths.PageConfirmAdRVSupply);
    // The offer sets the entry count back to zero, so the next one is due after three more
    // entries.
    EXPECT_EQ(player().rvEntryCount, 0);
    pop->ClosePopup(paths.PageConfirmAdRVSupply);
    enter();
    enter();
    // Entries four and five brought the count to 2. The sixth raises it to 3 but offers nothing,
    // and the count is kept, so the first entry after the story makes the offer without three more
    // visits.
    Campsite::mainStoryPending = true;  // a main story on its way
    PopManager::isInMainStroyDialog = true;
    enter();
    // The record of opened pages survives ClosePopup, so the sizes are totals: 1 from the first
    // offer, 2 after the late one.
    EXPECT_EQ(OpenedPages().size(), 1u);
    EXPECT_EQ(player().rvEntryCount, 3);
    Campsite::mainStoryPending = false;
    PopManager::isInMainStroyDialog = false;
    enter();
    EXPECT_EQ(OpenedPages().size(), 2u);
}

TEST_F(HUDTest, ButtonsOpenTheirPages) {
    backPack().AddCoin(1000, false);  // the upgrade button shows
    player().tankLevel = 40500;        // and the tank button
    Start();
    struct Case {
        // A pointer to a member, so that each row names a button field and the loop applies it to
        // this test's HUD.
        engine::Ref<engine::Button> HUD::*button;
        std::string page;
        bool withAddress;
    } cases[] = {
        {&HUD::btnStore, paths.PageStore, false},         {&HUD::btnCollection, paths.PageCataLog, false},
        {&HUD::btnFishBasket, paths.PageFishBasket, false}, {&HUD::btnToolbox, paths.PageToolBox, false},
        {&HUD::btnSetting, paths.PageSetting, false},     {&HUD::btnUpgrade, paths.PageUpgrade, false},
        {&HUD::btnAddBat, paths.PageConfirmAdAddBait, true}, {&HUD::btnFishTank, paths.Tank, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Emptied for each row, because the comparison below expects exactly one page in the
        // record.
        FakePage::opened.clear();
        (hud->*c.button)->Press();
        Settle();
        ASSERT_EQ(OpenedPages(), std::vector<std::string>{c.page});
        EXPECT_EQ(FakePage::opened[0].hasData, c.withAddress);
        pop->ClosePopup(c.page);
    }
    // The upgrade page replaces an open tank page.
    hud->btnFishTank->Press();
    Settle();
    hud->btnUpgrade->Press();
    Settle();
    // The tank page was opened first but is gone from the list, so the two pages are never
    // stacked.
    EXPECT_EQ(pop->popList, std::vector<std::string>{paths.PageUpgrade});
}

TEST_F(HUDTest, EscapeOpensTheSettingsOnlyWithNoPopupOpen) {
    Start();
    pop->OpenPopup(paths.PageStore);
    Settle();
    engine::Input::Inject(engine::InputEvent::KeyDown(engine::KeyCode::Escape));
    Settle();
    EXPECT_EQ(pop->popList, std::vector<std::string>{paths.PageStore});
    pop->ClosePopup(paths.PageStore);
    // The key has to be released, with a frame to take that in, before the next KeyDown can count
    // as a new press.
    engine::Input::Inject(engine::InputEvent::KeyUp(engine::KeyCode::Escape));
    Frames(1);
    engine::Input::Inject(engine::InputEvent::KeyDown(engine::KeyCode::Escape));
    Settle();
    EXPECT_EQ(pop->popList, std::vector<std::string>{paths.PageSetting});
}

TEST_F(HUDTest, HidingTheInterface) {
    Start();
    hud->btnHide->Press();
    EXPECT_TRUE(hud->isHidingUI);
    EXPECT_TRUE(hud->showHideBtnArea->activeSelf());
    EXPECT_FALSE(hud->btnHide->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_EQ(ani->currentClip(), "UIHide");
    hud->btnHide->Press();
    EXPECT_FALSE(hud->showHideBtnArea->activeSelf());
    EXPECT_EQ(ani->currentClip(), "UIShow");
    // The whole recorded list is compared, so an extra event or the wrong order fails as well.
    EXPECT_EQ(EventTypes(), (std::vector<EventType>{EventType::OnHideUI, EventType::OnShowUI}));
}

TEST_F(HUDTest, TheClockShowsWithEitherClockItemAtStartButUnlocksOnlyWithTheFirst) {
    backPack().propHold.set(6010, 1);
    Start();
    EXPECT_TRUE(hud->clockAnim->gameObject()->activeSelf());
    // Item 6010 already showed the clock at startup. It is hidden by hand so that the effect of
    // each unlock event can be seen.
    hud->clockAnim->gameObject()->SetActive(false);
    Main::evtMgr()->Send(EventType::OnUnlockUI, ObjArray{6010});
    EXPECT_FALSE(hud->clockAnim->gameObject()->activeSelf());
    Main::evtMgr()->Send(EventType::OnUnlockUI, ObjArray{6008});
    EXPECT_TRUE(hud->clockAnim->gameObject()->activeSelf());
    Main::evtMgr()->Send(EventType::OnUnlockUI, ObjArray{6021});
    EXPECT_TRUE(hud->fishForecast->activeSelf());
    Main::evtMgr()->Send(EventType::OnUnlockTank);
    EXPECT_TRUE(Visible(hud->btnFishTank));
}

TEST_F(HUDTest, TheChatButtonFollowsTheMerchant) {
    // With neither a special dialog nor a reward waiting, the merchant has nothing to say and the
    // button starts hidden.
    backPack().businessmanInfo->specialDialog = 0;
    backPack().businessmanInfo->rewardToBeCollected = 0;
    Start();
    EXPECT_FALSE(Visible(hud->btnChat));
    backPack().businessmanInfo->rewardToBeCollected = 2001;
    Main::evtMgr()->Send(EventType::OnBusinussManUpgrade);
    EXPECT_TRUE(Visible(hud->btnChat));
    backPack().businessmanInfo->rewardToBeCollected = 0;
    Main::evtMgr()->Send(EventType::OnBusinussManUpgrade);
    EXPECT_TRUE(Visible(hud->btnChat));  // never hidden by an upgrade
    Main::evtMgr()->Send(EventType::OnCloseBtnChat);
    EXPECT_FALSE(Visible(hud->btnChat));
}

TEST_F(HUDTest, TheMainSceneStartsOutsideTheCampWithNoDialog) {
    // These flags are static and outlive a scene, so they are set here as a former scene might
    // leave them; startup has to clear all four.
    HUD::isInCampsite = true;
    Campsite::isInTransition = true;
    PopManager::isInMainStroyDialog = true;
    Tank::DecorModeEnabled = true;
    Start();
    EXPECT_FALSE(Tank::DecorModeEnabled);
    EXPECT_FALSE(HUD::isInCampsite);
    EXPECT_FALSE(Campsite::isInTransition);
    EXPECT_FALSE(PopManager::isInMainStroyDialog);
}

// ---- the main story ----

class HUDMainStoryTest : public HUDTest {
protected:
    // The HUD must exist before it is started and the camp entered. The closing 0.2 s cover the
    // delay of the show event, so each test begins with the camp active.
    void SetUp() override {
        HUDTest::SetUp();
        model().guideModel.completedGuides.push_back(9802);
        backPack().businessmanInfo->specialDialog = 990;
        site = MakeCamp();
        Start();
        hud->OnClickBtnCampsite();
        RunFor(0.2);
    }
    Campsite* site = nullptr;
};

TEST_F(HUDMainStoryTest, TheStoryOpensAfterTheCampWasLeftAndTheFlagEndsWithItsBox) {
    Campsite::mainStoryPending = true;
    Main::evtMgr()->Send(EventType::OnStartMainStoryDialog);
    // The delay of 0.7 s puts the box after the exit, which takes up to 0.2 s. The waits below add
    // up to 0.8 s, so the call still fires although the camp object was switched off in between.
    site->Invoke("MainStoryDialog", 0.7f, [this] { site->MainStoryDialog(); });
    EXPECT_TRUE(PopManager::isInMainStroyDialog);
    EXPECT_EQ(ani->currentClip(), "DialogFocus");
    hud->OnClickBtnCloseCampsite();
    RunFor(0.3);
    EXPECT_FALSE(site->gameObject()->activeSelf());
    EXPECT_TRUE(PopManager::isInMainStroyDialog);  // still on its way
    RunFor(0.5);
    ASSERT_NE(ShownDialogBox(), nullptr);
    EXPECT_TRUE(ShownDialogBox()->isMainStoryDialog);
    // The flag has no time limit: it holds as long as the box is open and ends when the box is
    // closed.
    RunFor(5.0);
    EXPECT_TRUE(PopManager::isInMainStroyDialog);
    ShownDialogBox()->OnClickClose();
    EXPECT_FALSE(PopManager::isInMainStroyDialog);
    EXPECT_EQ(ani->currentClip(), "DialogFocusEnd");
}

TEST_F(HUDMainStoryTest, AStoryBoxDroppedUnseenDoesNotLeaveTheFlag) {
    // An NPC's box is shown; the story box queues behind it, then both are dropped.
    auto npc = *maps().curMapInfo()->unlockNpc.find(802);
    pop->OpenTip(paths.DialogBox, ObjArray{npc, engine::Vector2{}});
    Settle();
    Campsite::mainStoryPending = true;
    Main::evtMgr()->Send(EventType::OnStartMainStoryDialog);
    site->MainStoryDialog();
    Settle();
    // Both boxes use the same address, so they share one queue: the NPC's box on show and the
    // story's box waiting.
    EXPECT_EQ(pop->tipsDic[paths.DialogBox].size(), 2u);
    EXPECT_TRUE(PopManager::isInMainStroyDialog);
    pop->CloseAllDialog();  // the real box of the story never showed: it announces nothing
    Frames(1);
    EXPECT_FALSE(PopManager::isInMainStroyDialog);
    EXPECT_FALSE(pop->IsHaveOpenPopup());
}

TEST_F(HUDMainStoryTest, AStoryWhoseBoxCannotLoadEndsTheFlag) {
    // Without its template the box cannot be made, so no box will ever close and report the end.
    // The flag and the finish event have to come from the failed load.
    engine::Templates::Unregister(paths.DialogBox);
    Campsite::mainStoryPending = true;
    Main::evtMgr()->Send(EventType::OnStartMainStoryDialog);
    site->MainStoryDialog();
    Settle();
    EXPECT_FALSE(PopManager::isInMainStroyDialog);
    EXPECT_EQ(CountOf(EventType::OnFinishMainStoryDialog), 1u);
}

}  // namespace
}  // namespace game
