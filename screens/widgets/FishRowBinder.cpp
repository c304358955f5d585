/*
 * Looks up the fish's config and grade once, then writes the row's children from top to bottom:
 * background, picture and glitter marks, name, price, and last weight and grade. Every lookup goes
 * through helpers that tolerate a missing child, so one binder serves differently built rows.
 * Entries without a grade leave early, which is why the weight and score come last.
 */
#include "screens/widgets/FishRowBinder.h"

#include <fmt/format.h>

#include "engine/ui/UI.h"
#include "screens/widgets/ScreenImages.h"
#include "screens/widgets/ScreenTexts.h"
#include "screens/widgets/WidgetColours.h"
#include "world/rules/Common.h"

namespace game {
namespace {
// Gives null both when the path is absent and when the child lacks the component; callers test the
// result or pass it to ScreenImages::Set, which ignores null.
template <class T>
T* Child(engine::Transform* row, const char* path) {
    engine::Transform* t = row->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
void Show(engine::Transform* row, const char* path, bool on) {
    if (engine::Transform* t = row->Find(path)) t->gameObject()->SetActive(on);
}
bool HidesGrade(const FishInfo& fish, FishRowStyle::NoGrade rule) {
    switch (rule) {
        case FishRowStyle::NoGrade::TrashTaskAndTreasure: return fish.isTrash || fish.isTaskItem() || fish.isDecorItem();
        case FishRowStyle::NoGrade::TaskOnly: return fish.isTaskItem();
        case FishRowStyle::NoGrade::None: return false;
    }
    return false;
}
}  // namespace

std::string FishRowBinder::FishPicture(int fishId, bool glitter) {
    return "Assets/Images/Fishs/fish_" + std::to_string(fishId) + (glitter ? "1.png" : ".png");
}
std::string FishRowBinder::RarityPicture(int rarity) { return "Assets/Images/Quality/bgQuality_" + std::to_string(rarity) + ".png"; }
std::string FishRowBinder::GradePicture(FishScore grade) {
    // The enum counts from 0 and the pictures from 1, so the grade with value 0 uses
    // iconScore01.png.
    return "Assets/Images/Score/iconScore0" + std::to_string(static_cast<int>(grade) + 1) + ".png";
}
std::string FishRowBinder::WeightText(float weight) { return fmt::format("{:.2f}KG", weight); }

void FishRowBinder::Bind(engine::Transform* row, const FishInfo& fish, const FishRowStyle& style) {
    if (!row) return;
    Common& common = *Common::Instance();
    const auto cfg = fish.fishCfg();
    const int rarity = cfg ? cfg->rare : 0;
    const FishScore grade = common.GetFishScore(fish);

    // A fish without a config also has rarity 0, so it gets bgQuality_1.png, or bgQuality_0.png
    // when rarityZeroAsOne is off.
    ScreenImages::Set(Child<engine::Image>(row, "Rarity"), RarityPicture(rarity == 0 && style.rarityZeroAsOne ? 1 : rarity));

    const bool glitter = fish.fishVersion == FishVersion::Glitter;
    ScreenImages::Set(Child<engine::Image>(row, "fish"), FishPicture(fish.fishCfgId, glitter));
    // Both marks are written on each bind, so a row used before for another fish keeps no stale
    // one. At most one is on: rainbowGlitter for grade S, glitter for the other grades.
    Show(row, "fish/rainbowGlitter", glitter && grade == FishScore::S);
    Show(row, "fish/glitter", glitter && grade != FishScore::S);

    if (auto* name = Child<engine::Text>(row, "name")) {
        name->SetText(cfg ? ScreenTexts::Translate(cfg->fish_name) : std::string());
        // Without darkNameColour the text keeps the colour it already has, which may come from an
        // earlier bind.
        if (style.darkNameColour) name->color = WidgetColours::Of(common.GetDarkTextColorByFisnInfo(fish));
    }
    if (auto* price = Child<engine::Text>(row, "price/price"))
        price->SetText(style.priceText ? *style.priceText : std::to_string(fish.price()));

    auto* weight = Child<engine::Text>(row, "weight");
    if (HidesGrade(fish, style.noGrade)) {
        if (weight) weight->SetText("");
        Show(row, "score", false);
        return;
    }
    if (weight) {
        weight->SetText(WeightText(fish.weight));
        weight->color = WidgetColours::Of(common.GetQualityTextColorByFishScore(grade));
    }
    // Needed when the same row last held an entry without a grade, whose bind switched the score
    // off.
    Show(row, "score", true);
    ScreenImages::Set(Child<engine::Image>(row, "score"), GradePicture(grade));
}

}  // namespace game
