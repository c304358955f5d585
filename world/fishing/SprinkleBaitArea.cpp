/*
 * Turns clicks and one-finger holds into sprinkled bait. Both go through one attempt that checks
 * popups, the running animation, stock and the spot's dialog, then spends a unit and extends the
 * map's sprinkle time. The effect stays on until the time-over event, and enabling restores it if
 * time remains.
 */
#include "world/fishing/SprinkleBaitArea.h"

#include "engine/core/Time.h"
#include "framework/config/Consts.h"
#include "framework/core/Log.h"
#include "world/fishing/FishingModel.h"
#include "world/fishing/Spot.h"
#include "engine/input/Input.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "world/camp/HUD.h"

namespace game {
using namespace fishing;

void SprinkleBaitArea::Awake() {
    // Searches this object first, then its parents, so the nearest spot wins. If none is found,
    // the dialog check is passed over.
    for (engine::GameObject* g = gameObject(); g; g = g->parentObject()) {
        for (const auto& c : g->components()) {
            if (dynamic_cast<ISpot*>(c.get())) {
                m_spot = c.get();
                return;
            }
        }
    }
}

ISpot* SprinkleBaitArea::spot() const { return m_spot ? dynamic_cast<ISpot*>(m_spot.get()) : nullptr; }

void SprinkleBaitArea::OnEnable() {
    Main::evtMgr()->On(EventType::OnSprinkleBaitTimeOver, [this](ObjArray*) {
        if (m_sprinkleFX) m_sprinkleFX->SetActive(false);
        Log::Info("打窝时间结束！");
    }, this);
    if (MapInfo* map = CurMap(); map && map->sprinkleBaitRemainTime > 0 && m_sprinkleFX) m_sprinkleFX->SetActive(true);
}

void SprinkleBaitArea::OnDisable() { Main::evtMgr()->Off(EventType::OnSprinkleBaitTimeOver, this); }

engine::Vector2 SprinkleBaitArea::FxUiPosition() const {
    return WorldToUiRoot(m_sprinkleFX ? m_sprinkleFX->transform()->position() : transform()->position());
}

void SprinkleBaitArea::TryStartSprink() {
    PopManager* popups = Main::popMgr();
    if (popups->IsHaveOpenPopup() || popups->IsTipOpen(Main::prefabPaths()->DialogBoxChoice) || IsShowSprinkleAnim) return;
    MapInfo* map = CurMap();
    if (!map) return;
    auto& player = Player();
    if (player.curRemainSprinkleBateNum <= 0 && map->regionalSprinkleBait <= 0) return;
    if (ISpot* owner = spot(); owner && owner->IsInManualDialog()) return;

    // The map's own stock goes first; the player's is touched only when that is used up. The check
    // above ensures that one of them is positive.
    if (map->regionalSprinkleBait > 0) map->regionalSprinkleBait -= 1;
    else player.curRemainSprinkleBateNum -= 1;
    // Added, not set, so sprinkling again extends the time still running.
    map->sprinkleBaitRemainTime += static_cast<float>(Consts::Instance()->BAIT_ONE_LAYER_HOLD_TIME);

    if (m_sprinkleAnim) {
        engine::Vector3 at = PointerWorldPosition();
        at.z = 0;
        m_sprinkleAnim->transform()->SetPosition(at);
        m_sprinkleAnim->gameObject()->SetActive(true);
        // Blocks further attempts until the delayed call clears it after one clip length, so the
        // animation is not moved or restarted midway.
        IsShowSprinkleAnim = true;
        Invoke("HideSprinkleAnim", m_sprinkleAnim->GetCurrentClipLength(0), [this] {
            if (m_sprinkleAnim) m_sprinkleAnim->gameObject()->SetActive(false);
            IsShowSprinkleAnim = false;
        });
    }
    if (m_sprinkleFX) m_sprinkleFX->SetActive(true);
    Send(EventType::OnSprinkleBait, ObjArray{FxUiPosition()});
    Log::Info("打窝！剩余时间：" + ToText(map->sprinkleBaitRemainTime));
    player.timesOfSprinkleBait += 1;
    m_lastSprinkleTime = engine::Time::time();
}

void SprinkleBaitArea::OnPointerClick(const FishingPointer&) {
    if (HUD::isInCampsite) return;
    TryStartSprink();
}

void SprinkleBaitArea::OnPointerEnter(const FishingPointer&) {
    if (HUD::isInCampsite) return;
    m_isPressing = true;
    Send(EventType::OnShowSprinkleBaitInfo, ObjArray{FxUiPosition()});
}

void SprinkleBaitArea::OnPointerExit(const FishingPointer&) {
    if (HUD::isInCampsite) return;
    m_isPressing = false;
    Send(EventType::OnHideSprinkleBaitInfo);
}

void SprinkleBaitArea::Update() {
    if (HUD::isInCampsite || !m_isPressing || engine::Input::touchCount() != 1) return;
    // The time is stamped only by a successful sprinkle, clicks included, so a refused attempt is
    // tried again on the next update, while a success starts the cooldown. Clicks do not wait for
    // it.
    if (engine::Time::time() - m_lastSprinkleTime > m_coolDownTime) TryStartSprink();
}

}  // namespace game
