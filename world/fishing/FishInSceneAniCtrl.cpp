/*
 * Makes the landing handler callable by name and passes each landing to the cat.
 */
#include "world/fishing/FishInSceneAniCtrl.h"

#include "world/fishing/CatAnimatorCtrl.h"

namespace game {

FishInSceneAniCtrl::FishInSceneAniCtrl() {
    // A function-local static, so later instances do not register again.
    static const bool registered =
        (engine::Methods::Add<FishInSceneAniCtrl>("FishIntoBasket", &FishInSceneAniCtrl::FishIntoBasket), true);
    (void)registered;
}

void FishInSceneAniCtrl::FishIntoBasket() {
    if (CatAnimatorCtrl::Instance) CatAnimatorCtrl::Instance->FishIntoBasketAni();
    gameObject()->SetActive(false);
}

}  // namespace game
