/*
 * Turns pointer events on the scene's hit areas into events, popups, cat triggers and cursor
 * looks. The click handlers return at once in the camp, while BtnAid still keeps its hover flag
 * current there. The cat area and the fishing loop meet through shared state: events from the
 * loop's rest routines tell the area when a rest can be broken, and a click answers by raising
 * Game::startled, which the rest countdown polls.
 */
#include "world/fishing/ClickAreas.h"

#include <charconv>

#include "engine/util/Random.h"
#include "world/fishing/CatAnimatorCtrl.h"
#include "world/fishing/FishingModel.h"
#include "world/fishing/Game.h"
#include "framework/ui/CursorManager.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "world/camp/HUD.h"

namespace game {
using namespace fishing;

namespace {
bool InCamp() { return HUD::isInCampsite; }
bool PageOpen() { return Main::popMgr()->IsHaveOpenPopup(); }
void ShowDefaultLook() {
    if (CursorManager* looks = CursorManager::Instance()) looks->ShowDefaultTexture();
}
void ShowInteractLook() {
    if (CursorManager* looks = CursorManager::Instance()) looks->ShowInteractTexture();
}
void SetShown(const engine::Ref<engine::Transform>& t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
}  // namespace

void AidArea::OnPointerClick(const FishingPointer&) {
    if (InCamp()) return;
    Send(EventType::OnAid);
}

void BasketArea::OnPointerClick(const FishingPointer&) {
    if (InCamp()) return;
    Main::popMgr()->OpenPopup(Main::prefabPaths()->PageFishBasket);
}

void CatArea::OnEnable() {
    // Both handlers capture this and are registered under it, so OnDisable must remove the same
    // two events.
    Main::evtMgr()->On(EventType::OnStartSlackingOff, [this](ObjArray*) { m_canInterruptCat = true; }, this);
    Main::evtMgr()->On(EventType::OnStopSlackingOff, [this](ObjArray*) { m_canInterruptCat = false; }, this);
}

void CatArea::OnDisable() {
    Main::evtMgr()->Off(EventType::OnStartSlackingOff, this);
    Main::evtMgr()->Off(EventType::OnStopSlackingOff, this);
}

void CatArea::OnPointerClick(const FishingPointer&) {
    if (InCamp()) return;
    // A resting cat is not triggered from here: the flag lets SlackOffCountDownIE end the rest and
    // play the startle itself.
    if (m_canInterruptCat) {
        Game::startled = true;
    } else if (Game::pettable) {
        if (auto* cat = CatAnimatorCtrl::Instance) cat->SetAction(engine::Random::Value() > 0.5f ? "Pet" : "PatHead");
    }
}

void NpcArea::Awake() {
    if (!m_outline) m_outline = transform()->Find("outline");
    if (!m_chatSign) m_chatSign = transform()->Find("ChatSign");
    const std::string& name = gameObject()->name();
    int id = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    // The whole object name must parse as an int: "12" gives 12, while "12a" or an empty name
    // gives 0.
    m_npcId = (error == std::errc() && end == name.data() + name.size()) ? id : 0;
}

void NpcArea::OnPointerEnter(const FishingPointer&) {
    if (InCamp()) return;
    SetShown(m_outline, true);
}

void NpcArea::OnPointerExit(const FishingPointer&) {
    if (InCamp()) return;
    SetShown(m_outline, false);
}

void NpcArea::OnPointerClick(const FishingPointer& pointer) {
    if (InCamp()) return;
    ShowDefaultLook();
    MapInfo* map = CurMap();
    const auto* found = map ? map->unlockNpc.find(m_npcId) : nullptr;
    if (!found || !*found) return;
    const NpcInfoPtr& npc = *found;
    std::string box;
    if (npc->canDialog) {
        // Each flag is cleared before its box opens, so one offer opens one box. With both set,
        // the first click opens the dialog and the next one the task choice.
        npc->canDialog = false;
        box = Main::prefabPaths()->DialogBox;
    } else if (npc->canShowTask) {
        npc->canShowTask = false;
        box = Main::prefabPaths()->DialogBoxChoice;
    } else {
        return;
    }
    const engine::Vector3 sign = m_chatSign ? m_chatSign->position() : transform()->position();
    Main::popMgr()->OpenTip(box, ObjArray{npc, WorldToLowTipLayer(sign, pointer.pressCamera)});
    SetShown(m_outline, false);
}

void BtnAid::Update() {
    // Repeated every frame, so the look comes back when a popup closes over a hovered button.
    if (isInBtnArea && !PageOpen() && !InCamp()) ShowInteractLook();
}

void BtnAid::OnPointerEnter(const FishingPointer&) {
    if (!InCamp() && !PageOpen()) ShowInteractLook();
    isInBtnArea = true;
}

void BtnAid::OnPointerExit(const FishingPointer&) {
    if (!InCamp() && !PageOpen()) ShowDefaultLook();
    isInBtnArea = false;
}

void BtnAid::OnDisable() {
    // Hiding the button under the pointer must also drop the hover state.
    if (isInBtnArea && !InCamp() && !PageOpen()) ShowDefaultLook();
    isInBtnArea = false;
}

}  // namespace game
