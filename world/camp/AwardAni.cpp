/*
 * Fills the pop-up from its arguments and closes it by timer: Init sets place, picture and count,
 * OnShow starts the timer, OnHide cancels it, and AnimationFinish closes the tip.
 */
#include "world/camp/AwardAni.h"

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "world/camp/CampImages.h"

namespace game {

void AwardAni::Init(ObjArray* data) {
    const auto* award = ArgPtr<std::vector<int>>(data, 0);
    const auto* at = ArgPtr<engine::Vector3>(data, 1);
    // Incomplete data changes nothing: place, picture and count stay as they were.
    if (!award || award->size() < 2 || !at) {
        Log::Error("奖励弹窗的数据不完整");
        return;
    }
    transform()->SetLocalPosition(*at);
    // The award {12, 3} loads item_12.png and shows "3"; {12, 1} sets an empty text, which also
    // clears a count left from an earlier award.
    CampImages::Set(itemImage.get(), "Assets/Images/Items/item_" + std::to_string((*award)[0]) + ".png", false);
    if (number) number->SetText((*award)[1] == 1 ? std::string() : std::to_string((*award)[1]));
}

void AwardAni::OnShow() {
    BaseScriptPopup::OnShow();
    Invoke("AnimationFinish", kShowSeconds, [this] { AnimationFinish(); });
}

void AwardAni::OnHide() {
    BaseScriptPopup::OnHide();
    // Pooled: a later award shown by this object gets its own 4 s.
    CancelInvoke("AnimationFinish");
}

void AwardAni::AnimationFinish() { Main::popMgr()->CloseTip(Main::prefabPaths()->AwardAni, gameObject()); }

void AwardAni::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(itemImage);
    ctx.Remap(number);
}

}  // namespace game
