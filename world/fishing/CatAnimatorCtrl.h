// The cat at the fishing spot: the fishing loop's handle on the cat's animation
// (triggers, and the animation events that advance the loop), and everything the
// cat shows: the caught fish in its paws, the rarity shine of the hooked fish,
// the basket's states and effect, the aid mark and the worn decorations.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/config/Fg_catdec.h"
#include "framework/config/Fg_fish.h"
#include "framework/core/Object.h"
#include "framework/model/FishInfo.h"

namespace game {

class SpriteView;

class CatAnimatorCtrl : public engine::ComponentT<CatAnimatorCtrl> {
public:
    static inline CatAnimatorCtrl* Instance = nullptr;

    // ---- scene objects ----
    engine::Ref<engine::Animator> anim;    // the cat
    engine::Ref<engine::Animator> basket;  // states "BasketFull", "BasketDefault", trigger "Full"
    engine::Ref<SpriteView> fishImage;     // the fish in the paws; its parent is the fish container
    engine::Ref<engine::GameObject> glitter;
    engine::Ref<engine::GameObject> basketFx1, basketFx2, basketFx3, basketFx4;  // rarities 3..6
    engine::Ref<engine::GameObject> exclamation;  // the aid mark
    engine::Ref<engine::GameObject> Shine;        // children 0..5: rarities 1..6
    engine::Ref<SpriteView> decBack, decFront;    // each with its own animator
    engine::Ref<SpriteView> decMiddle, decBasket;
    std::vector<std::string> hatMaterials;  // index = hat id - 7150

    // ---- runtime ----
    engine::Vector3 fishSize{1, 1, 1};
    engine::Ref<engine::Transform> fishContainer;
    FishList fishList;
    std::shared_ptr<const Fg_fish> fishCfg;
    bool multiple = false;
    int index = 0;
    bool isRarity = false;
    // Sees every trigger set on the cat (tools and tests).
    std::function<void(const std::string& trigger)> actionObserver;

    CatAnimatorCtrl();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

    void SetAction(const std::string& trigger);
    void SetShineColor(int rarity);
    void SetFishImage(std::shared_ptr<const Fg_fish> row, bool isRatity);
    void SetFishImage(const FishList& list);
    void PlayBasketFullAni(bool on);
    // Back to the cast with nothing in the paws (a new spot).
    void ResetToCast();

    // ---- animation events ----
    void ThrowAni();
    void LiftAniStart();
    void FishIntoBasketAni();
    void SlackOffAni();
    void PlaySingleFishAni();
    void PlayMultipleFishesAni();
    void PlayThrowSfx();
    void PlayLiftRepeatSfx();
    void PlayLiftEndSfx();

    // ---- display ----
    void ShowBasketEffect();
    void ApplyAllDecorations();
    // One slot, with the decoration now worn there.
    void ApplyDecoration(int type);

    static std::string FishAddress(int fishId, bool glitter);
    static std::string DecorationAddress(int decId);

private:
    engine::Routine ShowFishesOneByOne(int count);
    void ApplySideDecoration(SpriteView* slot, int decId, bool atShow);
    void SetFishChild(engine::Transform* child, int fishId, bool glitterFish, float tankSize);
    engine::RoutineHandle showFishesIE_;
};

}  // namespace game
