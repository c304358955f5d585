/*
 * Turns one FishInfo into a short toast. Init takes the fish from the opening data and fills the
 * widgets through SetUI, OnShow starts the clip, and the clip's end event calls AnimationFinish,
 * which hands the toast back to the pop manager. When no fish arrives, Init closes the toast
 * itself and SetUI is not reached.
 */
#include "screens/dialogs/FishTips.h"

#include <fmt/format.h>

#include "framework/config/ConfigDataMan.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/widgets/ScreenImages.h"
#include "screens/widgets/ScreenTexts.h"
#include "world/rules/Common.h"

namespace game {
namespace {
engine::Color ToColor(const ColorRGBA& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

// The template's references point at the template's own widgets; remapping makes a clone write to
// its own picture and labels instead.
void FishTips::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(fishImage);
    ctx.Remap(scoreImage);
    ctx.Remap(fishName);
    ctx.Remap(weight);
    ctx.Remap(glitter);
}

std::string FishTips::FishPicture(const FishInfo& fishInfo) {
    // Id 7 gives fish_7.png, or fish_71.png for a glitter fish: the 1 follows the id without a
    // separator.
    return "Assets/Images/Fishs/fish_" + std::to_string(fishInfo.fishCfgId) +
           (fishInfo.fishVersion == FishVersion::Glitter ? "1.png" : ".png");
}

void FishTips::Init(ObjArray* data) {
    const FishInfoPtr* fish = ArgPtr<FishInfoPtr>(data, 0);
    // Either the element itself can be missing or the shared pointer in it can be empty; both end
    // here.
    if (!fish || !*fish) {
        Log::Error("鱼提示没有收到鱼的数据");
        Main::popMgr()->CloseTip(Main::prefabPaths()->FishTips, gameObject());
        return;
    }
    SetUI(**fish);
}

void FishTips::OnShow() {
    BaseScriptPopup::OnShow();
    // The template turns automatic playing off, so the clip and its closing event depend on this
    // call.
    if (auto* clip = GetComponent<engine::Animation>()) clip->Play(kClip);
}

void FishTips::SetUI(const FishInfo& fishInfo) {
    ScreenImages::Set(fishImage.get(), FishPicture(fishInfo));
    if (glitter) glitter->SetActive(fishInfo.fishVersion == FishVersion::Glitter);
    Common& common = *Common::Instance();
    if (weight) weight->SetText(fmt::format("{:.2f}KG", fishInfo.weight));
    if (fishName) {
        auto row = fishInfo.fishCfg();
        fishName->SetText(row ? ScreenTexts::Translate(row->fish_name) : std::string());
        fishName->color = ToColor(common.GetLightTextColorByFisnInfo(fishInfo));
    }
    const FishScore score = common.GetFishScore(fishInfo);
    if (weight) weight->color = ToColor(common.GetQualityTextColorByFishScore(score));
    // File numbers start at one while scores start at zero: a score of value 2 loads
    // iconScore03.png.
    ScreenImages::Set(scoreImage.get(),
                      "Assets/Images/Score/iconScore0" + std::to_string(static_cast<int>(score) + 1) + ".png");
}

void FishTips::AnimationFinish() { Main::popMgr()->CloseTip(Main::prefabPaths()->FishTips, gameObject()); }

}  // namespace game
