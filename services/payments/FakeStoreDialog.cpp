/*
 * Asks the player to confirm a purchase and turns the pressed button into the success or the fail
 * callback. BuildTemplate makes the object tree; on a live dialog, ButItem finds the parts, writes
 * the question, stores both callbacks and hooks up the buttons. A press then runs OnOK or
 * OnCancel, which closes the dialog first and answers with an empty message afterwards.
 */
#include "services/payments/FakeStoreDialog.h"

#include "screens/widgets/UiKit.h"

namespace game {
namespace {
// Gives null when no child lies at the path, which is why each use of a part is guarded.
engine::Text* TextAt(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}
engine::Button* ButtonAt(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
}
}  // namespace

// The paths must match the names given in BuildTemplate; a renamed child leaves its reference
// empty, and its text or button is then silently skipped.
void FakeStoreDialog::FindParts() {
    engine::Transform* root = transform();
    mDialogTitle.reset(TextAt(root, "DialogPanel/DialogTitle"));
    mDialogMessage.reset(TextAt(root, "DialogPanel/DialogMessage"));
    mButtonOK.reset(ButtonAt(root, "DialogPanel/ButtonOK"));
    mButtonCancel.reset(ButtonAt(root, "DialogPanel/ButtonCancel"));
}

void FakeStoreDialog::Start() { FindParts(); }

// Works only once FindParts has run, through Start or ButItem; a title set earlier is dropped.
void FakeStoreDialog::SetTitle(const std::string& title) {
    if (mDialogTitle) mDialogTitle->SetText(title);
}

void FakeStoreDialog::ButItem(const std::string& productId, PaymentCallback success, PaymentCallback fail) {
    // Looked up here as well, so that an order placed before Start has run still reaches the texts
    // and buttons.
    FindParts();
    std::string message = mDefaultMsg;
    const std::string mark = "{@@purchase_id}";
    // For "diamond_iap_60" the text becomes "Buy diamond_iap_60 ?". mDefaultMsg must contain the
    // mark, since replace throws std::out_of_range when find gives npos.
    message.replace(message.find(mark), mark.size(), productId);
    if (mDialogMessage) mDialogMessage->SetText(message);
    t_successCallback = std::move(success);
    t_failCallback = std::move(fail);
    if (mButtonOK) mButtonOK->onClick.AddListener(this, &FakeStoreDialog::OnOK);
    if (mButtonCancel) mButtonCancel->onClick.AddListener(this, &FakeStoreDialog::OnCancel);
}

void FakeStoreDialog::OnOK() {
    // The local copy keeps the callback usable whatever happens to the dialog's members; nothing
    // of the dialog is touched after Destroy.
    PaymentCallback success = t_successCallback;
    engine::GameObject::Destroy(gameObject());
    if (success) success(PaymentCallbackMsg());
}

void FakeStoreDialog::OnCancel() {
    PaymentCallback fail = t_failCallback;
    engine::GameObject::Destroy(gameObject());
    if (fail) fail(PaymentCallbackMsg());
}

std::unique_ptr<engine::GameObject> FakeStoreDialog::BuildTemplate() {
    using engine::TextAnchor;
    auto root = engine::GameObject::CreateDetachedWith<engine::RectTransform>("_Tessel_FakeStoreDialog");
    MakeOverlayCanvas(*root, kSortingOrder);
    root->AddComponent<FakeStoreDialog>();
    engine::Transform* panel =
        UiKit::Panel(root->transform(), "DialogPanel", {0, 0}, {600, 320}, "panel_paper")->transform();
    UiKit::Label(panel, "DialogTitle", {0, 110}, {540, 50}, 30, TextAnchor::MiddleCenter);
    UiKit::Label(panel, "DialogMessage", {0, 20}, {540, 110}, 26, TextAnchor::MiddleCenter);
    engine::Button* ok = UiKit::KitButton(panel, "ButtonOK", {-120, -100}, {200, 64}, "green", "");
    UiKit::ButtonLabel(ok)->SetText("OK");
    engine::Button* cancel = UiKit::KitButton(panel, "ButtonCancel", {120, -100}, {200, 64}, "grey", "");
    UiKit::ButtonLabel(cancel)->SetText("Cancel");
    return root;
}

}  // namespace game
