// The desktop stand-in's purchase dialog: "Buy <product id> ?" with OK, which succeeds,
// and Cancel, which fails; either closes the dialog. It draws on a canvas of its own
// above the purchase wait overlay, so that it can be clicked while the overlay blocks
// the rest of the screen. Template "UI/_Tessel_FakeStoreDialog" with the children
// "DialogPanel/DialogTitle", "DialogPanel/DialogMessage", "DialogPanel/ButtonOK" and
// "DialogPanel/ButtonCancel".
#pragma once
#include <memory>
#include <string>

#include "engine/ui/UI.h"
#include "services/payments/GameStoreProduct.h"
#include "services/payments/PaymentWaitOverlay.h"

namespace game {

class FakeStoreDialog : public engine::ComponentT<FakeStoreDialog> {
public:
    static constexpr const char* kTemplate = "UI/_Tessel_FakeStoreDialog";
    static constexpr const char* mDefaultMsg = "Buy {@@purchase_id} ?";
    // Drawing order of the dialog's canvas: above the wait overlay.
    static constexpr int kSortingOrder = 32100;

    engine::Ref<engine::Text> mDialogTitle, mDialogMessage;
    engine::Ref<engine::Button> mButtonOK, mButtonCancel;
    PaymentCallback t_successCallback, t_failCallback;

    void SetTitle(const std::string& title);
    void ButItem(const std::string& productId, PaymentCallback success, PaymentCallback fail);

    void Start() override;
    bool WantsUpdate() const override { return false; }
    void OnCloned(engine::CloneContext& ctx) override {
        ctx.Remap(mDialogTitle);
        ctx.Remap(mDialogMessage);
        ctx.Remap(mButtonOK);
        ctx.Remap(mButtonCancel);
    }

    static std::unique_ptr<engine::GameObject> BuildTemplate();

private:
    void FindParts();
    void OnOK();
    void OnCancel();
};

}  // namespace game
