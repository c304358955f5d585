// Fills a fish row of the basket, tank panes, task hand-in and offline-catch list
// from one caught entry. The row's children are found by name: "Rarity", "fish"
// with the marks "fish/rainbowGlitter" and "fish/glitter", "name", "weight",
// "price/price" and "score"; a missing child is skipped. Each page picks the
// switches it needs.
#pragma once
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "framework/model/FishInfo.h"

namespace game {

struct FishRowStyle {
    // Which entries show no weight and no grade picture.
    enum class NoGrade { TrashTaskAndTreasure, TaskOnly, None };

    bool rarityZeroAsOne = true;   // rarity 0 uses the background of rarity 1
    bool darkNameColour = false;   // the name in the dark colour of its rarity
    NoGrade noGrade = NoGrade::TrashTaskAndTreasure;
    std::optional<std::string> priceText;  // in place of the sale price
};

class FishRowBinder {
public:
    static void Bind(engine::Transform* row, const FishInfo& fish, const FishRowStyle& style = {});

    static std::string FishPicture(int fishId, bool glitter);
    static std::string RarityPicture(int rarity);
    static std::string GradePicture(FishScore grade);
    // The weight as shown: two decimals and "KG".
    static std::string WeightText(float weight);
};

}  // namespace game
