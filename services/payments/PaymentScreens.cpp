// Registers the templates of the payment layer: the purchase wait overlay and the
// desktop store dialog.
#include "engine/core/Templates.h"
#include "screens/ScreenRegistry.h"
#include "services/payments/FakeStoreDialog.h"
#include "services/payments/TesselPaymentMgr.h"

namespace game {

void RegisterPaymentScreens() {
    engine::Templates::Register(TesselPaymentMgr::kWaitTemplate, &PaymentWaitOverlay::BuildTemplate);
    engine::Templates::Register(FakeStoreDialog::kTemplate, &FakeStoreDialog::BuildTemplate);
}

}  // namespace game
