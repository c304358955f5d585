// What the in-game settings popup (PageSetting) and the title's settings panel
// (Setting) share: the language and frame-rate drop-downs, the four volume sliders
// and the exit, reset, recover and restore-purchases buttons. Every choice goes into
// the settings model at once and is applied at once (language and font, frame rate,
// mixer volumes); the settings file is written by the next save.
//
// A screen derives as `class PageSetting : public engine::ComponentT<PageSetting,
// SettingScreen<BaseScriptPopup>>` and calls BindControls when it is shown and
// hidden and FillFromModel before its first frame; it gives its own reset and
// recover actions.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/UI.h"
#include "framework/core/Object.h"
#include "screens/settings/ReportMail.h"

namespace game {

template <class Base>
class SettingScreen : public Base {
public:
    // ---- set on the object ----
    engine::Ref<engine::Dropdown> languageDropDown;  // option i: LanguageType i + 1
    engine::Ref<engine::Dropdown> fpsDropdown;       // option i: fpsValue[i]
    std::array<int, 4> fpsValue{60, 50, 40, 30};
    engine::Ref<engine::Slider> overallSlider, bgmSlider, semSlider, emmSlider;
    engine::Ref<engine::Button> btnExit, btnReSet, btnRecover, btnRestorePurchase;
    std::string targetEmail = ReportMail::kSupportAddress;
    std::string mailSubject = "游戏反馈 - 设备信息自动提交";

    // ---- handlers ----
    void OnLanguageChanged(int option);
    void OnFpsChanged(int option);
    void OnOverallVolume(float v);
    void OnBgmVolume(float v);
    void OnSemVolume(float v);
    void OnEmmVolume(float v);
    // Saves, closes every page and loads the title scene.
    void OnClickBtnExit();
    void OnClickBtnRestorePurchase();
    virtual void OnClickBtnReSet() {}
    virtual void OnClickBtnRecover() {}
    // The problem-report mail in the desktop's mail program.
    void OnClickBtnReport();
    // The confirmed reset: runs DelayReSetGame once the event's dispatch is over.
    void ReSetGame(ObjArray* data);
    // A new game (the settings kept), saved, then the title scene.
    void DelayReSetGame();

    // The message of a finished restore: none for an empty list, else the success
    // text (after the remove-ads product has removed the ads).
    static void OnRestored(const std::vector<std::string>& productIds);
    // The option of a saved frame rate; -1 for a rate the drop-down does not offer.
    int FpsOption(int fps) const;

protected:
    // Binds (unbinds) the shared controls and the reset event; the restore button is
    // shown and bound only outside the CN build.
    void BindControls(bool on);
    // The drop-downs and sliders take the model's values (through their handlers,
    // which find nothing to change).
    void FillFromModel();
    void RemapControls(engine::CloneContext& ctx);
};

}  // namespace game
