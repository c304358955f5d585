// The yes/no panels of the title's settings: LoginSettingConfirm sends its event on
// confirm (the reset of the game), LoginSettingConfirmWait keeps a change on confirm
// and undoes it (sending its event) on cancel or when its 15 s countdown runs out.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/core/EventType.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class LoginSettingConfirm : public engine::ComponentT<LoginSettingConfirm> {
public:
    engine::Ref<engine::Button> btnConfirm;  // may be absent
    engine::Ref<engine::Button> btnCancel;
    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::Text> infoText;
    // Sent on confirm; 0 sends nothing.
    EventType eventType = EventType::OnMoneyChange;

    // The event to send and, unless empty, the message.
    void Init(EventType _eventType, const std::string& _infoText);
    void OnClickConfirm();
    void Hide();

    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(engine::CloneContext& ctx) override;
    bool WantsUpdate() const override { return false; }
};

class LoginSettingConfirmWait : public engine::ComponentT<LoginSettingConfirmWait> {
public:
    static constexpr int kWaitSeconds = 15;

    engine::Ref<engine::Button> btnConfirm;
    engine::Ref<engine::Button> btnCancel;
    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::Text> confirmText;
    EventType eventType = EventType::OnMoneyChange;
    int waitTime = kWaitSeconds;  // seconds left

    // Guards the windowed-mode change: starts the countdown.
    void Init();
    // Sends the event (the change is undone) and hides the panel.
    void OnClickCancel();
    void Hide();

    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(engine::CloneContext& ctx) override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine Countdown();
    void ShowWaitText();
};

}  // namespace game
