// The title screen's controller: it installs the logger, starts the trusted-time
// sync, applies the saved settings, plays the title music, loads the configuration
// texts, the four progress files and the title images, and once all of that and the
// time sync (awaited for at most 10.5 s of real time) are done it shows the title
// buttons and restores store purchases. Start settles the offline tank income (or
// shows the network-error page) and hands over to the animation that loads the main
// scene. A failed configuration or image load shows an error text instead of waiting;
// tables that did not load whole also stop every save, so that nothing read from
// them can overwrite the player's files. A save file that was damaged is named on
// screen with what was read in its place.
//
// With the launch option --start, Start is pressed as soon as the buttons show, and
// then Cancel on the offline-reward page or Confirm on the network-error page (the
// buttons named "cancel" / "confirm", or "btnCancel" / "btnConfirm").
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Textures.h"
#include "framework/config/Enums.h"
#include "framework/core/Object.h"
#include "services/game/IAPProductstTable.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class Login : public engine::ComponentT<Login> {
public:
    // The action the Start pages run to enter the game (element of their opening data).
    using EnterAction = std::function<void()>;

    static constexpr double kTimeSyncWait = 10.5;  // seconds of real time
    static constexpr double kAutoStartPageWait = 5.0;  // --start: seconds for a Start page to show
    // The remove-ads product as the store names it in a restore.
    static constexpr const char* kRemoveAdsProduct = GameProducts::item1;

    // ---- scene references ----
    engine::Ref<engine::GameObject> btnGroup;
    engine::Ref<engine::Button> btnStart, btnExit, btnSetting, btnCredits, btnQuestionnaire, btnPedia;
    engine::Ref<engine::GameObject> openingAnim;  // shown by showing its parent
    engine::Ref<engine::GameObject> anim;
    engine::Ref<engine::Image> logo;
    engine::Ref<engine::GameObject> pageSetting, pageCredits, cadpa;
    engine::Ref<engine::Text> errorText;  // hidden until a load fails
    engine::Ref<engine::Text> noticeText;  // hidden until a save file was not read as it stood
    engine::SpriteHandle en, sc, tc, jp, ko;

    // ---- state ----
    bool isSyncNetworkTimeFinish = false;
    bool isLoadConfigFinish = false;
    bool isLoadSaveDataFinish = false;
    bool isLoadImageFinish = false;

    // ---- settings ----
    std::string targetEmail;
    std::string mailSubject = "游戏反馈 - 设备信息自动提交";
    std::string pediaUrl;

    // Whether the gate has opened on this visit.
    bool IsReady() const { return gateOpened_; }
    // The load failure shown, empty when none.
    const std::string& LoadError() const { return loadError_; }
    // The texts of key L_990941 (tables), L_990942 (a copy used) and L_990943 (started
    // anew) in the current language, or nothing when the language table cannot give them.
    static std::optional<std::string> LanguageText(const std::string& key, const std::vector<std::string>& args);

    // ---- button handlers ----
    void OnClickStart();
    void OnClickExit();
    void OnClickSetting();
    void OnClickCredits();
    void OnClickQuestionnaire();
    void OnClickPedia();

    // The enter-the-game action: the opening sequence on the first run, else the
    // transition with the music fading out.
    void EnterGame();
    // The logo of the current language (also the language-change handler).
    void SetLogo();

    static LanguageType ConvertSteamLanguage(const std::string& steamLang);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnCloned(engine::CloneContext& ctx) override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine WaitNetworkTime();
    void LoadConfig();
    void OnConfigLoaded();
    void LoadSaveData();
    void LoadImages();
    // Logs the failure and shows `shown`, or the English text of the failure.
    void ShowLoadError(const std::string& what, const std::string& error, const std::optional<std::string>& shown = {});
    // The tables that did not load whole: the error, and no save from now on.
    void ShowTableErrors(const std::vector<std::string>& errors);
    void ShowSaveNotices();
    void CheckGate();
    void SetPediaShown(bool shown);
    // Start; `automatic` (--start) also answers the page it opens.
    void StartStep(bool automatic);
    // Opens a Start page; false when it cannot be loaded at all.
    bool OpenStartPage(const std::string& path, ObjArray data);
    EnterAction MakeEnterAction();
    engine::GameObject* OpeningShown() const;
    // Claims the tank income × 1 and saves, as the offer page's cancel does, when the
    // page cannot do it.
    void ClaimInPlaceOfTheOffer();
    // Presses the first shown button of the page named one of `buttons` once it opens.
    engine::Routine AutoStartIE(std::string page, std::vector<std::string> buttons);

    bool gateOpened_ = false;
    std::string loadError_;
};

}  // namespace game
