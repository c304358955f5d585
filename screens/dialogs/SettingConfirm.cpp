/*
 * Three popups that turn a button press into an event. In each, Init unpacks the event from the
 * opening data, OnShow and OnHide bind and unbind the answering button, and the click handler
 * sends and closes, in an order that differs by class. All three templates take their panel from
 * ConfirmPanel, whose decline button gets a close tag and no handler here. The waiting popup also
 * runs a routine that ends in the same handler as its button.
 */
#include "screens/dialogs/SettingConfirm.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "framework/config/Consts.h"
#include "framework/config/TextKeys.h"
#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/widgets/ScreenTexts.h"
#include "screens/widgets/UiKit.h"
#include "world/title/ButtonBinding.h"

namespace game {
namespace {
using engine::TextAnchor;

// Element 0 of the opening data as the event to send; false (logged) when it is not one.
bool TakeEvent(ObjArray* data, EventType& out, const char* popup) {
    // On failure `out` keeps its earlier value, so callers must go by the result: two of them
    // store it in hasEvent, the third falls back to its no-event value.
    if (const EventType* e = ArgPtr<EventType>(data, 0)) {
        out = *e;
        return true;
    }
    engine::Debug::LogError(std::string(popup) + ": 打开数据的第 0 项不是 EventType");
    return false;
}

// The paper panel of a confirmation: its label "panel/content", the button
// "panel/<actionName>" and a decline button "panel/decline" tagged to close, and
// the round close button.
struct ConfirmParts {
    engine::Text* content;
    engine::Button* action;
};
ConfirmParts ConfirmPanel(engine::GameObject& root, const std::string& messageKey, const std::string& actionName,
                          const std::string& actionKey, const std::string& declineKey) {
    engine::Transform* panel = UiKit::Panel(root.transform(), "panel", {0, 0}, {640, 340}, "panel_paper")->transform();
    // An empty messageKey gives a plain label, whose text the popup sets itself once it is open;
    // otherwise the label is tied to its language key.
    engine::Text* content =
        messageKey.empty() ? UiKit::Label(panel, "content", {0, 40}, {560, 180}, 26, TextAnchor::MiddleCenter)
                           : UiKit::KeyLabel(panel, "content", {0, 40}, {560, 180}, messageKey, 26, TextAnchor::MiddleCenter);
    // Both buttons are 220 wide and stand 260 apart, which leaves a gap of 40 between them.
    engine::Button* action = UiKit::KitButton(panel, actionName, {-130, -112}, {220, 64}, "green", actionKey);
    engine::Button* decline = UiKit::KitButton(panel, "decline", {130, -112}, {220, 64}, "grey", declineKey);
    // No listener is added to this button; without the tag, nothing here would tie a press of it
    // to closing.
    decline->gameObject()->SetTag(Consts::Instance()->TAG_BTN_CLOSE);
    UiKit::CloseButton(panel, {290, 140});
    return {content, action};
}

}  // namespace

// ---- SettingConfirm ----

void SettingConfirm::Init(ObjArray* data) {
    hasEvent = TakeEvent(data, eventType, "SettingConfirm");
    if (infoText) infoText->SetText(ArgOr<std::string>(data, 1));
}

void SettingConfirm::OnShow() {
    BaseScriptPopup::OnShow();
    BindClick(btnConfirm, this, &SettingConfirm::OnClickBtnConfirm);
}

void SettingConfirm::OnHide() {
    BaseScriptPopup::OnHide();
    UnbindClick(btnConfirm, this, &SettingConfirm::OnClickBtnConfirm);
}

void SettingConfirm::OnClickBtnConfirm() {
    Main::popMgr()->ClosePopup(Main::prefabPaths()->SettingConfirm);
    if (hasEvent) Main::evtMgr()->Send(eventType);
}

// The references copied from the template name the template's own objects; remapping points them
// at the clone's button and label. A new Ref field needs a line here too.
void SettingConfirm::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(btnConfirm);
    ctx.Remap(infoText);
}

std::unique_ptr<engine::GameObject> SettingConfirm::BuildTemplate() {
    auto root = UiKit::PopupRoot("SettingConfirm");
    auto* page = root->AddComponent<SettingConfirm>();
    ConfirmParts parts = ConfirmPanel(*root, "", "btnConfirm", TextKey("L_990912"), TextKey("L_990913"));
    page->infoText = parts.content;
    page->btnConfirm = parts.action;
    return root;
}

// ---- SettingConfirmCustom ----

void SettingConfirmCustom::Init(ObjArray* data) {
    // Opening without data is allowed and leaves eventType as it is, by default OnMoneyChange.
    // That value doubles as the mark for "no event", so this popup cannot be used to send
    // OnMoneyChange itself.
    if (!data) return;
    if (!TakeEvent(data, eventType, "SettingConfirmCustom")) eventType = EventType::OnMoneyChange;
}

void SettingConfirmCustom::OnShow() {
    BaseScriptPopup::OnShow();
    BindClick(btnConfirm, this, &SettingConfirmCustom::OnClickBtnConfirm);
}

void SettingConfirmCustom::OnHide() {
    BaseScriptPopup::OnHide();
    UnbindClick(btnConfirm, this, &SettingConfirmCustom::OnClickBtnConfirm);
}

// Sends before closing, the reverse of SettingConfirm, so the event goes out before the popup is
// asked to close.
void SettingConfirmCustom::OnClickBtnConfirm() {
    if (eventType != EventType::OnMoneyChange) Main::evtMgr()->Send(eventType);
    OnClickClose();
}

std::unique_ptr<engine::GameObject> SettingConfirmCustom::BuildTemplate(const std::string& name,
                                                                        const std::string& messageKey) {
    auto root = UiKit::PopupRoot(name);
    auto* page = root->AddComponent<SettingConfirmCustom>();
    page->btnConfirm = ConfirmPanel(*root, messageKey, "btnConfirm", TextKey("L_990912"), TextKey("L_990913")).action;
    return root;
}

// ---- SettingConfirmWait ----

void SettingConfirmWait::Init(ObjArray* data) {
    // The event is taken before the routine starts, because the end of the countdown relies on it.
    hasEvent = TakeEvent(data, eventType, "SettingConfirmWait");
    StartRoutine(Countdown());
}

void SettingConfirmWait::OnShow() {
    BaseScriptPopup::OnShow();
    BindClick(btnCancel, this, &SettingConfirmWait::OnClickBtnCancel);
}

void SettingConfirmWait::OnHide() {
    BaseScriptPopup::OnHide();
    UnbindClick(btnCancel, this, &SettingConfirmWait::OnClickBtnCancel);
}

// The count drops after each wait: 15 is shown at once, 14 after the first second, and the
// fifteenth wait brings it to 0, which takes the same path as a press of the button.
engine::Routine SettingConfirmWait::Countdown() {
    ShowWaitText();
    while (true) {
        co_await engine::Seconds{1.0f};
        waitTime -= 1;
        if (waitTime <= 0) OnClickBtnCancel();
        ShowWaitText();
    }
}

void SettingConfirmWait::ShowWaitText() {
    // The whole text is rebuilt at each tick; with 9 seconds left the translated text is followed
    // by "( 9 )".
    if (confirmText) confirmText->SetText(ScreenTexts::Translate(TextKey("L_990404")) + fmt::format("( {0} )", waitTime));
}

void SettingConfirmWait::OnClickBtnCancel() {
    if (hasEvent) Main::evtMgr()->Send(eventType);
    OnClickClose();
}

void SettingConfirmWait::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(btnCancel);
    ctx.Remap(confirmText);
}

std::unique_ptr<engine::GameObject> SettingConfirmWait::BuildTemplate() {
    auto root = UiKit::PopupRoot("SettingConfirmWait");
    auto* page = root->AddComponent<SettingConfirmWait>();
    // Keeping is the close-tagged button; the other one undoes the change.
    ConfirmParts parts = ConfirmPanel(*root, "", "btnCancel", TextKey("L_990913"), TextKey("L_990912"));
    page->confirmText = parts.content;
    page->btnCancel = parts.action;
    return root;
}

}  // namespace game
