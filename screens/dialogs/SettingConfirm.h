// The confirmation popups that answer with an event of the event hub, so that the
// screen that asked acts on it while it listens: SettingConfirm (a message and
// Confirm, which closes the popup and then sends its event), SettingConfirmCustom
// (Confirm sends its event, if it has one, then closes; it may be opened without
// data) and SettingConfirmWait (a keep-or-revert question: its cancel button, or a
// 15-second countdown, sends the event and closes). Declining is a close-tagged
// button of each popup, which sends nothing.
//
// Opening data: SettingConfirm [EventType, message already translated];
// SettingConfirmCustom [EventType] or none; SettingConfirmWait [EventType]. An
// element 0 that is not an EventType is logged as an error and the popup then
// sends nothing.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/ui/UI.h"
#include "framework/core/EventType.h"
#include "framework/ui/BaseScriptPopup.h"

namespace game {

// The addresses of the two popups that have no PrefabPaths field.
inline constexpr const char* kSettingConfirmCustom = "Assets/Prefabs/Pages/SettingConfirmCustom.prefab";
inline constexpr const char* kSettingConfirmWait = "Assets/Prefabs/Pages/SettingConfirmWait.prefab";

class SettingConfirm : public engine::ComponentT<SettingConfirm, BaseScriptPopup> {
public:
    engine::Ref<engine::Button> btnConfirm;
    engine::Ref<engine::Text> infoText;
    EventType eventType = EventType::OnMoneyChange;
    bool hasEvent = false;

    void Init(ObjArray* data) override;
    void OnShow() override;
    void OnHide() override;
    // Closes the popup first, so that the event's listeners no longer find it open.
    void OnClickBtnConfirm();
    void OnCloned(engine::CloneContext& ctx) override;

    static std::unique_ptr<engine::GameObject> BuildTemplate();
};

class SettingConfirmCustom : public engine::ComponentT<SettingConfirmCustom, BaseScriptPopup> {
public:
    engine::Ref<engine::Button> btnConfirm;
    EventType eventType = EventType::OnMoneyChange;  // OnMoneyChange (0): no event

    void Init(ObjArray* data) override;
    void OnShow() override;
    void OnHide() override;
    void OnClickBtnConfirm();
    void OnCloned(engine::CloneContext& ctx) override { ctx.Remap(btnConfirm); }

    // A popup showing the text of `messageKey`.
    static std::unique_ptr<engine::GameObject> BuildTemplate(const std::string& name, const std::string& messageKey);
};

class SettingConfirmWait : public engine::ComponentT<SettingConfirmWait, BaseScriptPopup> {
public:
    static constexpr int kWaitSeconds = 15;

    engine::Ref<engine::Button> btnCancel;
    engine::Ref<engine::Text> confirmText;
    EventType eventType = EventType::OnMoneyChange;
    bool hasEvent = false;
    int waitTime = kWaitSeconds;  // seconds left; one countdown per popup

    // Takes the event and starts the countdown.
    void Init(ObjArray* data) override;
    void OnShow() override;
    void OnHide() override;
    // Sends the event, then closes.
    void OnClickBtnCancel();
    void OnCloned(engine::CloneContext& ctx) override;

    static std::unique_ptr<engine::GameObject> BuildTemplate();

private:
    engine::Routine Countdown();
    void ShowWaitText();
};

}  // namespace game
