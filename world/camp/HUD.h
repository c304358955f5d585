// The heads-up display of the main scene: gold, diamonds, basket fill, current bait,
// catalogue completion, chum charges with the running chum timer, the game clock and
// weather; the page buttons; entering and leaving the camp (the camp events go out
// 0.15 s after the click); the day change at game time 04:00; hiding and showing the
// whole interface; Escape opening the settings page. It owns HUD::isInCampsite.
//
// Its own child "ani" carries a legacy clip player with the clips "UIHide", "UIShow",
// "DialogFocus" and "DialogFocusEnd"; every other control is set on the component.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/core/Object.h"

namespace engine {
class Animation;
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game {

class HUD : public engine::ComponentT<HUD> {
public:
    // True from a camp button's click until the camp has been left.
    static inline bool isInCampsite = false;

    // ---- scene data ----
    engine::Ref<engine::Button> btnCollection, btnFishBasket, btnToolbox;
    engine::Ref<engine::Button> btnCampsite, btnCloseCampsite;  // exactly one of the two is visible
    engine::Ref<engine::Button> btnFishTank, btnClock, btnHide;
    engine::Ref<engine::GameObject> showHideBtnArea;
    engine::Ref<engine::Button> btnSetting, btnDesktopPet;
    engine::Ref<engine::Button> btnUpgrade, btnChat, btnStore, btnAddBat;
    engine::Ref<engine::Text> storeText, showText, fishCountText, moneyText, diamondText;
    engine::Ref<engine::Image> weatherImage;
    engine::Ref<engine::Text> baitText, catalogText;
    engine::Ref<engine::Animation> clockAnim;  // its children hold an animator with the state "ClockTime"
    engine::Ref<engine::GameObject> fishForecast;
    engine::Ref<engine::ParticleSystem> transitionCar;  // its first child has a legacy clip player
    engine::Ref<engine::Animation> transitionFast;
    engine::Ref<engine::Text> version;
    engine::Ref<engine::Transform> sprinkleBaitInfo;  // kept hidden
    engine::Ref<engine::Transform> m_spinkleTimeRoot;
    engine::Ref<engine::Text> spinkleTime, remainSpinkle;

    // ---- state ----
    bool isHidingUI = false;
    bool isChangeWeather = false;  // the day-change latch
    engine::RoutineHandle sprinkleBaitIE;

    // ---- buttons ----
    void OnClickBtnStore();
    void OnClickBtnAddBat();
    void OnClickBtnCollection();
    void OnClickBtnBasket();
    void OnClickBtnToolbox();
    void OnClickBtnHide();
    void OnClickBtnCampsite();
    void OnClickBtnCloseCampsite();
    void OnClickBtnClock();
    void OnClickBtnFishTank();
    // Switches the desktop-pet mode (the button is hidden in the shipped layout).
    void OnClickBtnDesktopPet();
    void OnClickBtnSetting();
    void OnClickBtnUpgrade();
    void OnClickBtnChat();
    // Not bound by the HUD; scene controls may bind them.
    void OnClickBtnAid();
    void OnClickBtnNote();
    void ShowTip(ObjArray* data);
    void CloseTank();
    void OpenUpgradePage();
    void OpenTank();

    // ---- events ----
    void OnMoneyChange(ObjArray* data);
    void OnDiamondChange(ObjArray* data);
    void OnBaitNumChange(ObjArray* data);
    // The labels the HUD fills from the language table, again in the new language.
    void OnLanguageChange(ObjArray* data);
    void OnUnlockFish(ObjArray* data);
    void ShowFishCount(ObjArray* data = nullptr);
    void OnRecvWeatherChange(ObjArray* data);
    void OnRecvSpotChange(ObjArray* data);
    void SetCanUseSprinkleBaitNum(ObjArray* data);
    void OnClickBtnSprinkleBait(ObjArray* data);
    void PlayCarTransition(ObjArray* data);
    void OnClickTank(ObjArray* data);
    void OnWindowStateChange(ObjArray*) {}
    void OnRecvOnBusinussManUpgrade(ObjArray* data);
    void OnRecvCloseBtnChat(ObjArray* data);
    void OnRecvUnlockUI(ObjArray* data);
    void OnRecvUnlockTank(ObjArray* data);
    void OnRecvStartMainStoryDialog(ObjArray* data);
    void OnRecvFinishMainStoryDialog(ObjArray* data);

    // ---- counters ----
    void ShowMoney();
    void ShowDiamond();
    void CheckUpgradeable();
    void ShowMoneyAni(int n);
    void ShowDiamondAni(int n);
    void SetSprinkleTime();
    void SetTimeShow();
    // "mm:ss" of a chum time rounded up to a whole second.
    static std::string SprinkleTimeText(float seconds);

    // Delayed calls of the camp buttons (0.15 s after the click).
    void EnterCampsite();
    void CloseCampsite();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnCloned(engine::CloneContext& ctx) override;

private:
    void BindButtons(bool on);
    void ShowStoreText();
    void StartSprinkleBaitIE();
    engine::Routine SprinkleBaitIE();
    engine::Routine ShowTimeAndWeather();
    engine::Routine ClosePopupLabel(engine::Ref<engine::GameObject> label);
    void ShowAddedLabel(const std::string& poolPath, const engine::Ref<engine::Text>& anchor, int n);
    void PlaceAddedLabel(engine::GameObject* label, const engine::Ref<engine::Text>& anchor, const std::string& text);
    void ShowClock();
    void PlayAni(const char* clip);
    // The main story flag must not outlive its dialog (a box dropped unseen, a load
    // that failed): cleared when no main-story box is queued or on its way.
    void GuardMainStoryFlag();
};

}  // namespace game
