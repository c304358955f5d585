// The game's purchase glue over the payment manager: registers the store's products
// with their built-in prices, refreshes the prices from the store, buys a product by
// id or by kind with text callbacks, restores purchases and formats price labels.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "services/game/IAPProductstTable.h"

namespace game {

class GameIAPManager {
public:
    using RestoreCallback = std::function<void(const std::vector<std::string>& productIds)>;
    using SuccessCallback = std::function<void(const std::string& productId)>;
    using FailCallback = std::function<void(const std::string& message)>;

    static inline bool IsInitialized = false;

    // Once: starts the payment side.
    static void Init();
    // Starts the payment manager, registers every row with its built-in price and
    // sets the environment (which asks the store for its prices).
    static void InitAllProducts();
    // Asks the store for its price table; the rows take the answer, then `onDone` runs.
    static void RequestNetworkPrice(std::function<void()> onDone);
    static void UpdateItems() {}
    // Buys the row whose id matches, ignoring letter case: the overlay, 0.2 s of real
    // time, then the store. `onSuccess` receives the id as the caller wrote it; `onFail`
    // the store's message. One purchase at a time: while one waits, another fails.
    static void BuyItem(const std::string& productId, SuccessCallback onSuccess, FailCallback onFail);
    // Buys the first row of the kind.
    static void BuyItem(E_ITEMIAPType kind, SuccessCallback onSuccess, FailCallback onFail);
    // Asks the store to restore the purchases; `onDone` later receives, on the main
    // thread, the ids of the owned products as the store names them. Nothing happens
    // when the payment side was never started.
    static void RestorePurchase(RestoreCallback onDone);
    static std::string GetCurrencyTag(const std::string& code);
    // "<symbol><price> <currency>" of the row at `index` (0 to 7); empty text for
    // another index.
    static std::string GetPriceLabelByIndex(int index);

    static void ResetForTests() { IsInitialized = false; }
};

}  // namespace game
