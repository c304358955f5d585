/*
 * Puts the fishing cat on screen and turns its animation clips into game progress. Callers choose
 * the catch with a SetFishImage overload and start a clip with SetAction; animation events then
 * call back by name to move Game::curFishingState, send fish flying and handle landings. The
 * overload used sets multiple, which decides how FishIntoBasketAni picks the glitter sound, so the
 * catch must be set before the landing. While enabled, the component also follows basket and
 * decoration events, and on enabling it redraws both from the backpack.
 */
#include "world/fishing/CatAnimatorCtrl.h"

#include <algorithm>

#include "engine/util/Random.h"
#include "framework/config/Consts.h"
#include "world/fishing/FishingModel.h"
#include "framework/model/ModelSounds.h"
#include "world/fishing/Game.h"
#include "world/fishing/SpriteView.h"

namespace game {
using namespace fishing;

namespace {
constexpr float kNextFishDelay = 0.166f;
constexpr int kEmptyBasket = 7000;  // the cat decoration shown while no basket is chosen

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

void RegisterEvents() {
    using C = CatAnimatorCtrl;
    // The strings are the names the clips call, so a method can be renamed freely but its string
    // must stay in step with the animation data.
    engine::Methods::Add<C>("ThrowAni", &C::ThrowAni);
    engine::Methods::Add<C>("LiftAniStart", &C::LiftAniStart);
    engine::Methods::Add<C>("FishIntoBasketAni", &C::FishIntoBasketAni);
    engine::Methods::Add<C>("SlackOffAni", &C::SlackOffAni);
    engine::Methods::Add<C>("PlaySingleFishAni", &C::PlaySingleFishAni);
    engine::Methods::Add<C>("PlayMultipleFishesAni", &C::PlayMultipleFishesAni);
    engine::Methods::Add<C>("PlayThrowSfx", &C::PlayThrowSfx);
    engine::Methods::Add<C>("PlayLiftRepeatSfx", &C::PlayLiftRepeatSfx);
    engine::Methods::Add<C>("PlayLiftEndSfx", &C::PlayLiftEndSfx);
}
}  // namespace

CatAnimatorCtrl::CatAnimatorCtrl() {
    // A function-local static is initialised once, so the first instance registers the events and
    // later ones skip it.
    static const bool registered = (RegisterEvents(), true);
    (void)registered;
}

void CatAnimatorCtrl::Awake() {
    Instance = this;
    if (fishImage) {
        // The base size is taken here, before a fish is set, because SetFishImage writes fishSize
        // times tank_size back to the same transform; reading it later would compound the scale.
        fishSize = fishImage->transform()->localScale();
        fishContainer = fishImage->transform()->parent();
    }
}

void CatAnimatorCtrl::OnEnable() {
    auto* events = Main::evtMgr();
    events->On(EventType::OnShowBtnAid, [this](ObjArray*) { SetActive(exclamation, true); }, this);
    events->On(EventType::OnHideBtnAid, [this](ObjArray*) { SetActive(exclamation, false); }, this);
    events->On(EventType::OnFishCountChange, [this](ObjArray*) { ShowBasketEffect(); }, this);
    events->On(EventType::OnCatDecChange, [this](ObjArray* data) {
        if (const auto* row = ArgPtr<std::shared_ptr<const Fg_catdec>>(data, 0); row && *row) ApplyDecoration((*row)->type);
    }, this);
    // Changes made while disabled did not reach this component, so both displays are rebuilt in
    // full.
    ShowBasketEffect();
    ApplyAllDecorations();
}

void CatAnimatorCtrl::OnDisable() {
    auto* events = Main::evtMgr();
    // Has to name the same events as OnEnable, or a handler would outlast the enabled state.
    for (EventType t : {EventType::OnShowBtnAid, EventType::OnHideBtnAid, EventType::OnFishCountChange, EventType::OnCatDecChange}) {
        events->Off(t, this);
    }
}

void CatAnimatorCtrl::OnDestroy() {
    // If another instance has already taken over in Awake, its entry is kept.
    if (Instance == this) Instance = nullptr;
}

void CatAnimatorCtrl::SetAction(const std::string& trigger) {
    if (anim) anim->SetTrigger(trigger);
    if (actionObserver) actionObserver(trigger);
}

void CatAnimatorCtrl::SetShineColor(int rarity) {
    if (!Shine) return;
    auto* t = Shine->transform();
    for (int i = 0; i < std::min(6, t->childCount()); ++i) t->GetChild(i)->gameObject()->SetActive(false);
    // Rarity 1 lights child 0 and rarity 6 child 5; a value outside 1 to 6, or beyond the children
    // present, leaves them all dark.
    if (rarity >= 1 && rarity <= std::min(6, t->childCount())) t->GetChild(rarity - 1)->gameObject()->SetActive(true);
}

std::string CatAnimatorCtrl::FishAddress(int fishId, bool glitterFish) {
    // The glitter picture has a 1 right after the id: 10001 gives fish_10001.png or
    // fish_100011.png.
    return "Assets/Images/Fishs/fish_" + std::to_string(fishId) + (glitterFish ? "1.png" : ".png");
}

std::string CatAnimatorCtrl::DecorationAddress(int decId) {
    return "Assets/Images/Decorations/dec_" + std::to_string(decId) + ".png";
}

void CatAnimatorCtrl::SetFishImage(std::shared_ptr<const Fg_fish> row, bool isRatity) {
    fishCfg = std::move(row);
    isRarity = isRatity;
    multiple = false;
    if (!fishImage) return;
    if (fishCfg) {
        fishImage->SetSprite(FishAddress(fishCfg->id, isRatity));
        SetActive(glitter, isRatity);
        fishImage->transform()->SetLocalScale(fishSize * fishCfg->tank_size);
    } else {
        fishImage->ClearSprite();
    }
}

void CatAnimatorCtrl::SetFishChild(engine::Transform* child, int fishId, bool glitterFish, float tankSize) {
    if (auto* sprite = child->gameObject()->GetComponent<SpriteView>()) sprite->SetSprite(FishAddress(fishId, glitterFish));
    if (child->childCount() > 0) child->GetChild(0)->gameObject()->SetActive(glitterFish);
    child->SetLocalScale(fishSize * tankSize);
}

void CatAnimatorCtrl::SetFishImage(const FishList& list) {
    fishList = list;
    multiple = true;
    index = 0;
    if (!fishContainer || !fishImage) return;
    auto* container = fishContainer.get();
    // The container only grows: when a catch of two follows one of five, the spare copies stay,
    // and PlayMultipleFishesAni does not show them because it counts fishList.
    while (container->childCount() < static_cast<int>(list.size())) {
        engine::GameObject::Instantiate(*fishImage->gameObject(), container, false);
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& fish = list[i];
        if (!fish) continue;
        auto row = fish->fishCfg();
        SetFishChild(container->GetChild(static_cast<int>(i)), fish->fishCfgId, fish->fishVersion == FishVersion::Glitter,
                     row ? row->tank_size : 1.0f);
    }
}

void CatAnimatorCtrl::PlayBasketFullAni(bool on) {
    if (basket) basket->Play(on ? "BasketFull" : "BasketDefault");
}

void CatAnimatorCtrl::ResetToCast() {
    if (anim) anim->Rebind();
    // A fish still waiting its turn in the routine would otherwise be shown again after the reset.
    StopRoutine(showFishesIE_);
    if (fishContainer) {
        for (int i = 0; i < fishContainer->childCount(); ++i) fishContainer->GetChild(i)->gameObject()->SetActive(false);
    }
}

// ---- animation events ----

void CatAnimatorCtrl::ThrowAni() { Game::curFishingState = FishingState::Throwing; }
void CatAnimatorCtrl::LiftAniStart() { Game::curFishingState = FishingState::Lifting; }
void CatAnimatorCtrl::SlackOffAni() { Game::curFishingState = FishingState::SlackingOff; }

void CatAnimatorCtrl::FishIntoBasketAni() {
    Game::curFishingState = FishingState::Successing;
    if (basket) basket->SetTrigger("Full");
    ModelSounds::Play("sfx_enter_basket");
    if (multiple) {
        // A landing beyond the caught fish (a stray copy) counts nothing.
        if (index < 0 || index >= static_cast<int>(fishList.size())) return;
        const auto& fish = fishList[static_cast<size_t>(index)];
        if (fish && fish->fishVersion == FishVersion::Glitter) ModelSounds::Play("sfx_glitter");
        // Landings are matched to fish by order alone, so three fish use index 0 to 2. The next
        // SetFishImage with a list starts again at 0.
        index += 1;
    } else if (isRarity) {
        ModelSounds::Play("sfx_glitter");
    }
}

void CatAnimatorCtrl::PlaySingleFishAni() {
    if (!fishContainer || fishContainer->childCount() == 0) return;
    auto* fish = fishContainer->GetChild(0)->gameObject();
    fish->SetActive(false);  // a shown fish starts its flight again
    fish->SetActive(true);
}

void CatAnimatorCtrl::PlayMultipleFishesAni() {
    // A second event would otherwise leave two routines restarting the same fish.
    StopRoutine(showFishesIE_);
    showFishesIE_ = StartRoutine(ShowFishesOneByOne(static_cast<int>(fishList.size())));
}

engine::Routine CatAnimatorCtrl::ShowFishesOneByOne(int count) {
    for (int i = 0; i < count; ++i) {
        // The first fish starts at once, so three fish start at about 0, 0.166 and 0.332 seconds.
        // The container is checked again after the wait, since it may be gone by then.
        if (i > 0) co_await engine::Seconds{kNextFishDelay};
        if (!fishContainer || i >= fishContainer->childCount()) co_return;
        auto* fish = fishContainer->GetChild(i)->gameObject();
        fish->SetActive(false);
        fish->SetActive(true);
    }
}

void CatAnimatorCtrl::PlayThrowSfx() { ModelSounds::Play("sfx_throw"); }
void CatAnimatorCtrl::PlayLiftRepeatSfx() {
    ModelSounds::Play(engine::Random::Value() > 0.5f ? "sfx_lift_repeat_1" : "sfx_lift_repeat_2");
}
void CatAnimatorCtrl::PlayLiftEndSfx() { ModelSounds::Play("sfx_lift_end"); }

// ---- display ----

void CatAnimatorCtrl::ShowBasketEffect() {
    // Starting at 2 means that an empty basket, or rarities up to 2, switches all four effects
    // off. A best rarity of 3 to 6 lights exactly one, so a 3 and a 5 together show basketFx3.
    int best = 2;
    for (const auto& fish : BackPack().fishBasket) {
        if (!fish) continue;
        if (auto row = fish->fishCfg()) best = std::max(best, row->rare);
    }
    SetActive(basketFx1, best == 3);
    SetActive(basketFx2, best == 4);
    SetActive(basketFx3, best == 5);
    SetActive(basketFx4, best == 6);
}

void CatAnimatorCtrl::ApplySideDecoration(SpriteView* slot, int decId, bool atShow) {
    if (!slot) return;
    auto* animator = slot->gameObject()->GetComponent<engine::Animator>();
    auto row = decId != 0 ? ModelConfig::Row<Fg_catdec>(decId) : nullptr;
    // An animated decoration is shown by its own clip, so no sprite is set for it.
    if (row && row->animation == 1) {
        if (animator) {
            animator->SetEnabled(true);
            animator->Play("dec_" + std::to_string(decId));
        }
        return;
    }
    // On a change, the previous decoration's clip may still be running and could overwrite the new
    // sprite, so the animator is reset and disabled first. In the pass on enabling it is left as
    // it is.
    if (!atShow && animator) {
        animator->Rebind();
        animator->SetEnabled(false);
    }
    if (decId != 0) {
        slot->SetSprite(DecorationAddress(decId));
    } else {
        slot->ClearSprite();
    }
}

void CatAnimatorCtrl::ApplyDecoration(int type) {
    auto set = BackPack().curCatDec;
    if (!set) return;
    switch (type) {
        case 1: ApplySideDecoration(decBack.get(), set->catDecBack, false); break;
        case 2: ApplySideDecoration(decFront.get(), set->catDecFront, false); break;
        case 3:
            if (!decMiddle) break;
            if (set->catDecMiddle != 0) decMiddle->SetSprite(DecorationAddress(set->catDecMiddle));
            else decMiddle->ClearSprite();
            break;
        case 4:
            if (decBasket) decBasket->SetSprite(DecorationAddress(set->catDecBasket != 0 ? set->catDecBasket : kEmptyBasket));
            break;
        case 5: {
            const int i = set->catDecHat() - Consts::FIRST_HAT;
            // FIRST_HAT maps to material 0 and the next id to 1; an id outside the list keeps the
            // current material.
            if (i < 0 || i >= static_cast<int>(hatMaterials.size())) break;
            if (auto* own = GetComponent<SpriteView>()) own->material = hatMaterials[static_cast<size_t>(i)];
            // This child has a SpriteView of its own, so the material is set on both to keep them
            // matching.
            if (auto* child = transform()->Find("CatTransition")) {
                if (auto* sprite = child->gameObject()->GetComponent<SpriteView>()) sprite->material = hatMaterials[static_cast<size_t>(i)];
            }
            break;
        }
        default: break;
    }
}

void CatAnimatorCtrl::ApplyAllDecorations() {
    auto set = BackPack().curCatDec;
    if (!set) return;
    ApplySideDecoration(decBack.get(), set->catDecBack, true);
    ApplySideDecoration(decFront.get(), set->catDecFront, true);
    // Types 1 and 2 are handled above because ApplyDecoration would pass atShow as false for them.
    for (int type : {3, 4, 5}) ApplyDecoration(type);
}

}  // namespace game
