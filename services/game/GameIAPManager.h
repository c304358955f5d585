// The game's purchase glue over the payment manager: start-up of the payment side and
// restoring purchases.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace game {

class GameIAPManager {
public:
    using RestoreCallback = std::function<void(const std::vector<std::string>& productIds)>;

    static inline bool IsInitialized = false;

    // Once: starts the payment side.
    static void Init();
    static void InitAllProducts();
    // Asks the store to restore the purchases; `onDone` later receives, on the main
    // thread, the ids of the owned products as the store names them. Nothing happens
    // when the payment side was never started.
    static void RestorePurchase(RestoreCallback onDone);

    static void ResetForTests() { IsInitialized = false; }
};

}  // namespace game
