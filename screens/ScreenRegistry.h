// Every screen template of the game, registered under its PrefabPaths address.
// Each group of pages registers its own templates in a file of its own, so that
// the groups grow side by side without sharing one list.
#pragma once

namespace game {

// Registers every group below, in this order.
void RegisterAllScreens();

void RegisterFirstScreens();     // FirstScreens.cpp: tutorial, toasts, NPC dialogs, first messages
void RegisterKitScreens();       // dialogs/KitScreens.cpp: clock tips, ad error, gold exchange
void RegisterBasketScreens();    // pages/BasketScreens.cpp: basket, auto-sell, hand-in, offline catches
void RegisterTankScreens();      // pages/TankScreens.cpp: tank transfer, decoration editor, upgrades, map
void RegisterShopScreens();      // pages/ShopScreens.cpp: merchant shop, buy popup, auto-purchase, store
void RegisterToolBoxScreens();   // pages/ToolBoxScreens.cpp: tool box, use-item popup, catalogue
void RegisterSettingsScreens();  // settings/SettingsScreens.cpp: settings pages and confirmations
void RegisterAdScreens();        // dialogs/AdScreens.cpp: the ad offers
void RegisterPaymentScreens();   // services/payments/PaymentScreens.cpp: the desktop store dialog

}  // namespace game
