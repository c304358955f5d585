// The HUD's lifecycle, buttons and events, the camp's enter and leave sequences,
// hiding the interface and the main-story focus. Counters, the chum timer and the
// clock are in HUDCounters.cpp.
#include "world/camp/HUD.h"

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/config/Consts.h"
#include "framework/model/Model.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/desktop/DesktopPet.h"
#include "screens/settings/FontManager.h"
#include "world/camp/CampEvents.h"
#include "world/camp/Campsite.h"
#include "world/tank/Tank.h"
#include "framework/config/TextKeys.h"

namespace game {

namespace {

// Seconds between a camp button's click and the delayed EnterCampsite or CloseCampsite. The sound
// and the transition start at the click itself; the camp is switched this much later.
constexpr float kCampDelay = 0.15f;
// Start keeps the clock visible when either of the two clock props is held; OnRecvUnlockUI brings
// it up for this one.
constexpr int kPropClock = 6008;
constexpr int kPropClockToo = 6010;
constexpr int kPropForecast = 6021;

PopManager& Pop() { return *Main::popMgr(); }
const PrefabPaths& Paths() { return *Main::prefabPaths(); }

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(name, false, false);
}

// For references to components: switches the game object the component sits on. An empty reference
// is skipped, so a control that the scene leaves unset needs no check at the call.
template <class T>
void SetVisible(const engine::Ref<T>& ref, bool on) {
    if (ref) ref->gameObject()->SetActive(on);
}
// References to game objects need their own overload, because the template above goes through
// gameObject() first. As an exact non-template match it wins the overload choice.
void SetVisible(const engine::Ref<engine::GameObject>& ref, bool on) {
    if (ref) ref->SetActive(on);
}

void PlayDefault(const engine::Ref<engine::Animation>& anim) {
    if (anim) anim->Play();
}

using ButtonRef = engine::Ref<engine::Button> HUD::*;
// Pairs a button field with its click handler by member pointers, so that one table serves
// binding, unbinding and cloning.
struct ButtonEntry {
    ButtonRef button;
    void (HUD::*handler)();
};
// BindButtons and OnCloned both walk this table. A button left out of it would get no click
// handler and would not be remapped in a clone.
constexpr ButtonEntry kButtons[] = {
    {&HUD::btnStore, &HUD::OnClickBtnStore},          {&HUD::btnAddBat, &HUD::OnClickBtnAddBat},
    {&HUD::btnCollection, &HUD::OnClickBtnCollection}, {&HUD::btnFishBasket, &HUD::OnClickBtnBasket},
    {&HUD::btnToolbox, &HUD::OnClickBtnToolbox},      {&HUD::btnHide, &HUD::OnClickBtnHide},
    {&HUD::btnCampsite, &HUD::OnClickBtnCampsite},    {&HUD::btnCloseCampsite, &HUD::OnClickBtnCloseCampsite},
    {&HUD::btnClock, &HUD::OnClickBtnClock},          {&HUD::btnFishTank, &HUD::OnClickBtnFishTank},
    {&HUD::btnDesktopPet, &HUD::OnClickBtnDesktopPet}, {&HUD::btnSetting, &HUD::OnClickBtnSetting},
    {&HUD::btnUpgrade, &HUD::OnClickBtnUpgrade},      {&HUD::btnChat, &HUD::OnClickBtnChat},
};

}  // namespace

// Registered in OnEnable and removed in OnDisable. Some of these events are sent by the HUD
// itself: OnClickTank by the tank button, OnDayChange by SetTimeShow and OnFinishMainStoryDialog
// by GuardMainStoryFlag. They come back through this table like those of other senders.
constexpr EventEntry<HUD> kHudEvents[] = {
    {EventType::OnMoneyChange, &HUD::OnMoneyChange},
    {EventType::OnDiamondChange, &HUD::OnDiamondChange},
    {EventType::OnBaitNumChange, &HUD::OnBaitNumChange},
    {EventType::OnLanguageChange, &HUD::OnLanguageChange},
    {EventType::OnUnlockFish, &HUD::OnUnlockFish},
    {EventType::OnFishCountChange, &HUD::ShowFishCount},
    {EventType::OnBasketCapacityChange, &HUD::ShowFishCount},
    {EventType::OnDayChange, &HUD::OnRecvWeatherChange},
    {EventType::OnSpotChange, &HUD::OnRecvSpotChange},
    {EventType::OnSprinkleBateNumChange, &HUD::SetCanUseSprinkleBaitNum},
    {EventType::OnSprinkleBait, &HUD::OnClickBtnSprinkleBait},
    {EventType::OnClickSpot, &HUD::PlayCarTransition},
    {EventType::OnClickTank, &HUD::OnClickTank},
    {EventType::OnWindowStateChange, &HUD::OnWindowStateChange},
    {EventType::OnBusinussManUpgrade, &HUD::OnRecvOnBusinussManUpgrade},
    {EventType::OnCloseBtnChat, &HUD::OnRecvCloseBtnChat},
    {EventType::OnUnlockUI, &HUD::OnRecvUnlockUI},
    {EventType::OnUnlockTank, &HUD::OnRecvUnlockTank},
    {EventType::OnStartMainStoryDialog, &HUD::OnRecvStartMainStoryDialog},
    {EventType::OnFinishMainStoryDialog, &HUD::OnRecvFinishMainStoryDialog},
};

// ---- lifecycle ----

void HUD::Awake() {
    // The main scene starts outside the camp with no dialog, whatever a former visit
    // of this scene left behind before the return to the title.
    isInCampsite = false;
    // Static members keep their values when the scene's objects go. A left-over isInTransition
    // would make the camp ignore the pointer, and a left-over mainStoryPending would stop
    // GuardMainStoryFlag from ending a stuck story.
    Campsite::isInTransition = false;
    Campsite::mainStoryPending = false;
    PopManager::isInMainStroyDialog = false;
    Tank::DecorModeEnabled = false;
}

void HUD::OnEnable() {
    BindButtons(true);
    Listen<HUD>(this, kHudEvents, true);
    ShowStoreText();
    const MapInfoPtr& map = Main::model()->mapModel.curMapInfo();
    // The chum timer is shown only while the current map still has chum time; having no current
    // map counts as no time left.
    SetVisible(m_spinkleTimeRoot, map && map->sprinkleBaitRemainTime > 0);
}

void HUD::ShowStoreText() {
    if (storeText) storeText->SetText(Main::config()->Fg_language()->GetLanguageText(TextKey("L_991122")).value_or(""));
}

// The bait text is redone too, because the free bait is shown as a word from the language table
// and not as a number.
void HUD::OnLanguageChange(ObjArray* data) {
    ShowStoreText();
    OnBaitNumChange(data);
}

// Mirrors OnEnable. Both calls must stay paired with it, or a HUD that is switched off would keep
// reacting to clicks and events.
void HUD::OnDisable() {
    BindButtons(false);
    Listen<HUD>(this, kHudEvents, false);
}

void HUD::BindButtons(bool on) {
    for (const ButtonEntry& entry : kButtons) {
        engine::Ref<engine::Button>& button = this->*entry.button;
        if (!button) continue;
        if (on) {
            // The handler runs on this object; the removal below must name the same object and
            // handler as this call.
            button->onClick.AddListener(this, entry.handler);
        } else {
            button->onClick.RemoveListener(this, entry.handler);
        }
    }
}

// Brings every counter up to date once and hides the controls whose props or tank the player does
// not have yet. The unlock events show those controls later.
void HUD::Start() {
    Model& model = *Main::model();
    const auto& props = model.backPackModel.propHold;
    if (clockAnim && !props.contains(kPropClock) && !props.contains(kPropClockToo)) SetVisible(clockAnim, false);
    if (!props.contains(kPropForecast)) SetVisible(fishForecast, false);
    if (model.playerModel.tankLevel == Consts::NO_INCOME_TANK) SetVisible(btnFishTank, false);
    // StartFishing
    ShowFishCount();
    ShowMoney();
    CheckUpgradeable();
    ShowDiamond();
    StartRoutine(ShowTimeAndWeather());
    // This and the next three handlers do not read their event data, so they can be called
    // directly with null.
    OnRecvWeatherChange(nullptr);
    OnBaitNumChange(nullptr);
    OnUnlockFish(nullptr);
    SetCanUseSprinkleBaitNum(nullptr);
    const MapInfoPtr& map = model.mapModel.curMapInfo();
    // Picks up a chum time that was already running on the current map. Later ones are started by
    // OnClickBtnSprinkleBait and OnRecvSpotChange.
    if (map && map->sprinkleBaitRemainTime > 0) StartSprinkleBaitIE();
    const BusinessmanInfoPtr& merchant = model.backPackModel.businessmanInfo;
    // The chat button stands for something waiting at the merchant: a special dialog or a reward
    // not yet collected. OnRecvOnBusinussManUpgrade applies the same test later.
    SetVisible(btnChat, merchant && (merchant->specialDialog != 0 || merchant->rewardToBeCollected != 0));
    if (version) version->SetText(engine::Platform::Version());
    SetSprinkleTime();
    // Every label of the HUD shows the language's font, now and after each language change.
    if (FontManager* fonts = FontManager::Instance()) {
        gameObject()->ForEachInTree([fonts](engine::GameObject& g) {
            if (auto* text = g.GetComponent<engine::Text>()) fonts->RegisterText(text);
        });
    }
}

void HUD::Update() {
    // Escape opens the settings only when no popup is open.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !Pop().IsHaveOpenPopup()) OnClickBtnSetting();
    GuardMainStoryFlag();
}

// Passes each scene reference of the HUD through the clone context. A new reference field in the
// class needs its own line here, unless it is a button listed in kButtons.
void HUD::OnCloned(engine::CloneContext& ctx) {
    for (const ButtonEntry& entry : kButtons) ctx.Remap(this->*entry.button);
    for (auto* t : {&storeText, &showText, &fishCountText, &moneyText, &diamondText, &baitText, &catalogText, &version,
                    &spinkleTime, &remainSpinkle})
        ctx.Remap(*t);
    ctx.Remap(showHideBtnArea);
    ctx.Remap(weatherImage);
    ctx.Remap(clockAnim);
    ctx.Remap(fishForecast);
    ctx.Remap(transitionCar);
    ctx.Remap(transitionFast);
    ctx.Remap(sprinkleBaitInfo);
    ctx.Remap(m_spinkleTimeRoot);
}

// ---- pages ----

void HUD::OnClickBtnStore() { Pop().OpenPopup(Paths().PageStore); }
void HUD::OnClickBtnAddBat() { Pop().OpenPopup(Paths().PageConfirmAdAddBait, ObjArray{Paths().PageConfirmAdAddBait}); }
void HUD::OnClickBtnCollection() { Pop().OpenPopup(Paths().PageCataLog); }
void HUD::OnClickBtnBasket() { Pop().OpenPopup(Paths().PageFishBasket); }
void HUD::OnClickBtnToolbox() { Pop().OpenPopup(Paths().PageToolBox); }
void HUD::OnClickBtnClock() { PlayDefault(clockAnim); }
// The click goes out as an event and returns through OnClickTank, so a tank click sent from
// elsewhere takes the same path to OpenTank.
void HUD::OnClickBtnFishTank() { Main::evtMgr()->Send(EventType::OnClickTank); }
void HUD::OnClickBtnSetting() { Pop().OpenPopup(Paths().PageSetting); }
void HUD::OnClickBtnDesktopPet() { DestopPet::Toggle(); }
void HUD::OnClickBtnUpgrade() { OpenUpgradePage(); }
void HUD::OnClickBtnAid() { Main::evtMgr()->Send(EventType::OnAid); }
void HUD::OnClickBtnNote() { Pop().OpenPopup(Paths().PageNote); }
void HUD::CloseTank() { Pop().ClosePopup(Paths().Tank); }

void HUD::OnClickBtnChat() {
    // isInCampsite is set at the click on the camp button, so a chat click during the 0.15 s delay
    // does not start a second entry.
    if (!isInCampsite) OnClickBtnCampsite();
}

void HUD::OpenUpgradePage() {
    // The test is true for any open popup, but the close request names the tank page alone.
    if (Pop().IsHaveOpenPopup()) Pop().ClosePopup(Paths().Tank);
    Pop().OpenPopup(Paths().PageUpgrade);
}

void HUD::OpenTank() {
    Pop().OpenPopup(Paths().Tank);
    // Gives the pointer back to the camp if the tank is opened during the leave sequence, when
    // isInTransition is set and isInCampsite is still true.
    if (isInCampsite) Campsite::isInTransition = false;
}

void HUD::ShowTip(ObjArray* data) {
    if (!showText) return;
    const std::string* text = ArgPtr<std::string>(data, 0);
    // Missing or null text clears the label instead of leaving the former tip in place.
    showText->SetText(text ? *text : std::string());
}

void HUD::OnClickTank(ObjArray*) { OpenTank(); }

// ---- camp ----

void HUD::OnClickBtnCampsite() {
    if (!Pop().IsHaveOpenPopup()) PlayDefault(transitionFast);
    Pop().CloseAllDialog();
    // Set before the delay, not in EnterCampsite, so that other code already counts the player as
    // being in the camp while the transition runs.
    isInCampsite = true;
    PlaySound("sfx_enter_room");
    if (AudioManager* audio = AudioManager::Instance()) audio->SwitchIndoors();
    Invoke("EnterCampsite", kCampDelay, [this] { EnterCampsite(); });
}

void HUD::EnterCampsite() {
    Main::evtMgr()->Send(EventType::OnShowCampsite);
    SetVisible(btnCampsite, false);
    SetVisible(btnCloseCampsite, true);
    PlayerModel& player = Main::model()->playerModel;
    // The count returns to 0 only when the offer is made. If the limit is reached during the main
    // story, the count stays at or above it, and the next entry outside the story makes the offer.
    player.rvEntryCount += 1;
    // Every third entry offers a free bait supply, but never over the main story.
    if (player.rvEntryCount >= Consts::RV_SUPPLY_TRIGGER_COUNT && !PopManager::isInMainStroyDialog) {
        player.rvEntryCount = 0;
        Pop().OpenPopup(Paths().PageConfirmAdRVSupply, ObjArray{Paths().PageConfirmAdRVSupply});
    }
}

void HUD::OnClickBtnCloseCampsite() {
    PlayDefault(transitionFast);
    // Blocks the camp's pointer input for the length of the delay. CloseCampsite clears the flag,
    // so each setting of it here relies on that delayed call.
    Campsite::isInTransition = true;
    PlaySound("sfx_enter_room");
    if (AudioManager* audio = AudioManager::Instance()) audio->SwitchOutdoors();
    Invoke("CloseCampsite", kCampDelay, [this] { CloseCampsite(); });
}

void HUD::CloseCampsite() {
    Main::evtMgr()->Send(EventType::OnHideCampsite);
    SetVisible(btnCampsite, true);
    SetVisible(btnCloseCampsite, false);
    // Cleared only now, after OnHideCampsite has been sent: until this point the player still
    // counts as being in the camp.
    isInCampsite = false;
    Pop().CloseAllDialog();
    Campsite::isInTransition = false;
}

void HUD::PlayCarTransition(ObjArray*) {
    if (!transitionCar) return;
    // The clip player on the first child is optional; the particle system is played with or
    // without it.
    if (transitionCar->transform()->childCount() > 0) {
        engine::GameObject* first = transitionCar->transform()->GetChild(0)->gameObject();
        if (auto* anim = first->GetComponent<engine::Animation>()) anim->Play();
    }
    transitionCar->Play();
}

// ---- the interface ----

void HUD::PlayAni(const char* clip) {
    // The child is looked up by name at each call. Without the child or its clip player the call
    // does nothing.
    if (engine::Transform* ani = transform()->Find("ani")) {
        if (auto* anim = ani->gameObject()->GetComponent<engine::Animation>()) anim->Play(clip);
    }
}

void HUD::OnClickBtnHide() {
    // One button does both directions: the new state is the opposite of the stored one, and
    // everything below follows from it.
    const bool hide = !isHidingUI;
    PlayAni(hide ? "UIHide" : "UIShow");
    isHidingUI = hide;
    SetVisible(showHideBtnArea, hide);
    // The button's first child shows the opposite of showHideBtnArea: visible with the interface,
    // hidden without it.
    if (btnHide && btnHide->transform()->childCount() > 0) btnHide->transform()->GetChild(0)->gameObject()->SetActive(!hide);
    Main::evtMgr()->Send(hide ? EventType::OnHideUI : EventType::OnShowUI);
    engine::Debug::Log(hide ? "1111111111" : "22222222");
}

void HUD::OnRecvOnBusinussManUpgrade(ObjArray*) {
    const BusinessmanInfoPtr& merchant = Main::model()->backPackModel.businessmanInfo;
    // Only ever switches the button on; taking it away is left to OnRecvCloseBtnChat.
    if (merchant && (merchant->specialDialog != 0 || merchant->rewardToBeCollected != 0)) SetVisible(btnChat, true);
}

void HUD::OnRecvCloseBtnChat(ObjArray*) { SetVisible(btnChat, false); }

// Shows what Start hid for lack of its prop: 6008 brings the clock and 6021 the forecast. Other
// ids change nothing here.
void HUD::OnRecvUnlockUI(ObjArray* data) {
    const int id = ArgOr<int>(data, 0);
    if (id == kPropClock) ShowClock();
    if (id == kPropForecast) SetVisible(fishForecast, true);
}

void HUD::OnRecvUnlockTank(ObjArray*) { SetVisible(btnFishTank, true); }

// ---- main story ----

void HUD::OnRecvStartMainStoryDialog(ObjArray*) {
    // While this is set, EnterCampsite holds back the supply offer and GuardMainStoryFlag checks
    // each frame that a dialog box still exists.
    PopManager::isInMainStroyDialog = true;
    PlayAni("DialogFocus");
}

void HUD::OnRecvFinishMainStoryDialog(ObjArray*) {
    // Reached both by the dialog's regular end and by the guard's event, so the flag and the focus
    // clip are undone together in either case.
    PopManager::isInMainStroyDialog = false;
    PlayAni("DialogFocusEnd");
}

void HUD::GuardMainStoryFlag() {
    // The speech box opens 0.7 s after the merchant's click. Without the mainStoryPending test,
    // the guard would find no box during that wait and end the story before it began.
    if (!PopManager::isInMainStroyDialog || Campsite::mainStoryPending) return;
    if (Pop().IsTipOpen(Paths().DialogBox)) return;
    // Every player input waits while the flag is set: with no box left it ends here.
    Main::evtMgr()->Send(EventType::OnFinishMainStoryDialog);
}

}  // namespace game
