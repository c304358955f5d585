#include "services/game/GameIAPManager.h"

#include "services/payments/TesselPaymentMgr.h"

namespace game {

void GameIAPManager::Init() {
    if (IsInitialized) return;
    IsInitialized = true;
    InitAllProducts();
}

void GameIAPManager::InitAllProducts() {
    // The product table and its prices are not registered with the store yet.
    TesselPaymentMgr::Instance()->Init(nullptr);
}

void GameIAPManager::RestorePurchase(RestoreCallback onDone) {
    TesselPaymentMgr::Instance()->RestorePurchases(std::move(onDone));
}

}  // namespace game
