/*
 * Carries out the behaviour both settings screens share. BindControls ties widgets to handlers
 * while a screen is shown, FillFromModel copies the model into the widgets, and each handler
 * writes the player's choice back to the model and applies it. Exit and the confirmed reset both
 * save, close the popups and load the title scene, in that order. The screens hold no settings of
 * their own; Main's model is the one shared state.
 */
#include "screens/settings/SettingScreen.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/config/TextKeys.h"
#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/ui/BaseScriptPopup.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/settings/FontManager.h"
#include "screens/settings/ReportMail.h"
#include "screens/widgets/ScreenTexts.h"
#include "services/framework/TXCoreUtils.h"
#include "services/game/GameAdManager.h"
#include "services/game/GameIAPManager.h"
#include "services/game/IAPProductstTable.h"
#include "world/rules/Common.h"
#include "world/title/GameSave.h"

namespace game {
namespace {

SettingModel& Settings() { return Main::model()->settingModel; }

// Adds or removes an object's member handler on a widget event.
template <class Event, class T, class M>
void Bind(Event& event, T* owner, M method, bool on) {
    // One call serves both directions, so BindControls needs a single list and the handlers added
    // are the same ones removed.
    if (on) {
        event.AddListener(owner, method);
    } else {
        event.RemoveListener(owner, method);
    }
}

// `field` is a reference into the settings model, so the stored value and the mixer group change
// together.
void SetVolume(float& field, const char* group, float v) {
    field = v;
    Common::Instance()->SetVolume(group, v);
}

void LeaveForTheTitle() {
    Main::popMgr()->CloseAll();
    engine::SceneManager::LoadScene("Login");
}

}  // namespace

template <class Base>
void SettingScreen<Base>::BindControls(bool on) {
    using S = SettingScreen<Base>;
    if (languageDropDown) Bind(languageDropDown->onValueChanged, this, &S::OnLanguageChanged, on);
    if (fpsDropdown) Bind(fpsDropdown->onValueChanged, this, &S::OnFpsChanged, on);
    if (overallSlider) Bind(overallSlider->onValueChanged, this, &S::OnOverallVolume, on);
    if (bgmSlider) Bind(bgmSlider->onValueChanged, this, &S::OnBgmVolume, on);
    if (semSlider) Bind(semSlider->onValueChanged, this, &S::OnSemVolume, on);
    if (emmSlider) Bind(emmSlider->onValueChanged, this, &S::OnEmmVolume, on);
    if (btnExit) Bind(btnExit->onClick, this, &S::OnClickBtnExit, on);
    if (btnReSet) Bind(btnReSet->onClick, this, &S::OnClickBtnReSet, on);
    if (btnRecover) Bind(btnRecover->onClick, this, &S::OnClickBtnRecover, on);
    if (btnRestorePurchase) {
        // In the CN build the button is hidden and left unbound. Unbinding skips that test, so a
        // handler is removed whatever the configuration says by then.
        const bool shown = !TXCoreUtils::GetGameConf().IsCn;
        if (on) btnRestorePurchase->gameObject()->SetActive(shown);
        if (shown || !on) Bind(btnRestorePurchase->onClick, this, &S::OnClickBtnRestorePurchase, on);
    }
    if (on) {
        // `this` is passed as the owner so that Off can find the handler again. The lambda
        // captures the screen, so Off has to run before the screen is destroyed.
        Main::evtMgr()->On(EventType::OnSecondaryConfirmReSetGame, [this](ObjArray* data) { ReSetGame(data); }, this);
    } else {
        Main::evtMgr()->Off(EventType::OnSecondaryConfirmReSetGame, this);
    }
}

template <class Base>
void SettingScreen<Base>::FillFromModel() {
    SettingModel& s = Settings();
    if (languageDropDown) languageDropDown->SetValue(static_cast<int>(s.languageType) - 1);
    // Without stored settings the rate counts as 0, which is not offered, so FpsOption gives -1
    // and the drop-down keeps its option. A stored 40 gives option 2.
    const int fps = FpsOption(s.otherSetting ? s.otherSetting->fps : 0);
    if (fpsDropdown && fps >= 0) fpsDropdown->SetValue(fps);
    if (overallSlider) overallSlider->SetValue(s.overallVolume);
    if (bgmSlider) bgmSlider->SetValue(s.bgmVolume);
    if (semSlider) semSlider->SetValue(s.semVolume);
    if (emmSlider) emmSlider->SetValue(s.emmVolume);
}

template <class Base>
int SettingScreen<Base>::FpsOption(int fps) const {
    for (size_t i = 0; i < fpsValue.size(); ++i)
        if (fpsValue[i] == fps) return static_cast<int>(i);
    return -1;
}

template <class Base>
void SettingScreen<Base>::OnLanguageChanged(int option) {
    const auto language = static_cast<LanguageType>(option + 1);
    // Stops the echo from FillFromModel: setting the drop-down to the current language comes back
    // here and must not reload language and font.
    if (Settings().languageType == language) return;
    Settings().SetLanguage(language);
    if (FontManager* fonts = FontManager::Instance()) fonts->ApplyLanguageFont(language);
}

template <class Base>
void SettingScreen<Base>::OnFpsChanged(int option) {
    // The array access below is unchecked, so an option outside 0 to 3 has to be turned away
    // first.
    if (option < 0 || option >= static_cast<int>(fpsValue.size())) return;
    SettingModel& s = Settings();
    // The model may have no such object yet; it is created on the first choice so the rate has
    // somewhere to be stored.
    if (!s.otherSetting) s.otherSetting = std::make_shared<OtherSetting>();
    s.otherSetting->fps = fpsValue[option];
    engine::Time::SetTargetFrameRate(s.otherSetting->fps);
}

template <class Base>
void SettingScreen<Base>::OnOverallVolume(float v) { SetVolume(Settings().overallVolume, "Master", v); }
template <class Base>
void SettingScreen<Base>::OnBgmVolume(float v) { SetVolume(Settings().bgmVolume, "BGM", v); }
template <class Base>
void SettingScreen<Base>::OnSemVolume(float v) { SetVolume(Settings().semVolume, "SEM", v); }
template <class Base>
void SettingScreen<Base>::OnEmmVolume(float v) { SetVolume(Settings().emmVolume, "EMM", v); }

template <class Base>
void SettingScreen<Base>::OnClickBtnExit() {
    GameSave::SaveAllData(false, {});
    LeaveForTheTitle();
}

template <class Base>
void SettingScreen<Base>::ReSetGame(ObjArray*) {
    // Leaving for the title closes the pages, and a closing screen takes its handler off this very
    // event. A delay of 0 puts that off until the handlers have been called. `this->` is needed
    // because Invoke comes from the template's base.
    this->Invoke("DelayReSetGame", 0.f, [this] { DelayReSetGame(); });
}

template <class Base>
void SettingScreen<Base>::DelayReSetGame() {
    // The order matters: saving before the model is reset would write the old game back, and
    // leaving comes last because it tears down the screen.
    Main::model()->ReSet();
    GameSave::SaveAllData(false, {});
    LeaveForTheTitle();
}

template <class Base>
void SettingScreen<Base>::OnClickBtnRestorePurchase() {
    // The callback is a static method, so it needs no living screen if the player closes the
    // settings before the restore finishes.
    GameIAPManager::RestorePurchase(&SettingScreen<Base>::OnRestored);
}

template <class Base>
void SettingScreen<Base>::OnRestored(const std::vector<std::string>& productIds) {
    if (productIds.empty()) return;
    const IAPProdcutItem* removeAds = IAPProductstTable::GetItem(E_ITEMIAPType::item1);
    for (const std::string& id : productIds) {
        // Products other than remove-ads need no action here. If the table has no such item, every
        // id is skipped and the message still appears.
        if (!removeAds || id != removeAds->PurchaseID) continue;
        if (GameAdManager* ads = GameAdManager::Instance()) {
            ads->SetAdRemove(true);
            ads->RemoveBanner();
        }
    }
    // One message for the whole list: everything in it was restored.
    const std::string& page = Main::prefabPaths()->PageAdError;
    // The path is used twice: as the popup to open and as the first entry of its data.
    Main::popMgr()->OpenPopup(page, ObjArray{page, ScreenTexts::Translate(TextKey("L_991112"))});
}

template <class Base>
void SettingScreen<Base>::OnClickBtnReport() {
    // BindControls does not bind this handler; a screen with a report button has to do so itself.
    ReportMail::Open(targetEmail, mailSubject, Settings().languageType);
}

template <class Base>
void SettingScreen<Base>::RemapControls(engine::CloneContext& ctx) {
    ctx.Remap(languageDropDown);
    ctx.Remap(fpsDropdown);
    for (auto* s : {&overallSlider, &bgmSlider, &semSlider, &emmSlider}) ctx.Remap(*s);
    for (auto* b : {&btnExit, &btnReSet, &btnRecover, &btnRestorePurchase}) ctx.Remap(*b);
}

// The member definitions live in this source file, so each base needs its instantiation here; a
// screen on another base would fail to link.
template class SettingScreen<engine::Component>;
template class SettingScreen<BaseScriptPopup>;

}  // namespace game
