// The invisible hit areas over the fishing scene's pictures (the aid mark, the
// basket, the cat, the NPC visitors) and the aid button's pointer look. All of
// them ignore the pointer while the camp is shown.
#pragma once
#include "engine/core/Object.h"
#include "world/fishing/FishingPointer.h"

namespace game {

// The aid mark over the cat: a click starts the mini-game.
class AidArea : public engine::ComponentT<AidArea> {
public:
    void OnPointerClick(const FishingPointer& pointer);
    bool WantsUpdate() const override { return false; }
};

// The basket: a click opens the basket page.
class BasketArea : public engine::ComponentT<BasketArea> {
public:
    void OnPointerClick(const FishingPointer& pointer);
    bool WantsUpdate() const override { return false; }
};

// The cat: a click startles it out of a slack-off, or pets it while the bait is in the water.
class CatArea : public engine::ComponentT<CatArea> {
public:
    bool m_canInterruptCat = false;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(const FishingPointer& pointer);
    bool WantsUpdate() const override { return false; }
};

// An NPC visitor: the outline lights up under the pointer; a click opens its chat or task box.
class NpcArea : public engine::ComponentT<NpcArea> {
public:
    int m_npcId = 0;
    engine::Ref<engine::Transform> m_chatSign;
    engine::Ref<engine::Transform> m_outline;
    void Awake() override;
    void OnPointerEnter(const FishingPointer& pointer);
    void OnPointerExit(const FishingPointer& pointer);
    void OnPointerClick(const FishingPointer& pointer);
    bool WantsUpdate() const override { return false; }
};

// The HUD's aid button: the interactive pointer look while the pointer is over it.
class BtnAid : public engine::ComponentT<BtnAid> {
public:
    bool isInBtnArea = false;
    void Update() override;
    void OnDisable() override;
    void OnPointerEnter(const FishingPointer& pointer);
    void OnPointerExit(const FishingPointer& pointer);
};

}  // namespace game
