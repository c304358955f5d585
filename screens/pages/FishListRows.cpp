/*
 * Gives the fish pages their shared row handling: membership by object identity, marks, restyling
 * and clicks. RebindShown passes the rows a list currently holds back to the page's own `bind`,
 * without rebuilding the list.
 */
#include "screens/pages/FishListRows.h"

#include <algorithm>

#include "engine/ui/UI.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"

namespace game {

bool FishListRows::Contains(const FishList& list, const FishInfo* fish) {
    return std::any_of(list.begin(), list.end(), [fish](const FishInfoPtr& f) { return f.get() == fish; });
}

bool FishListRows::InBasket(const FishInfo* fish) { return Contains(Main::model()->backPackModel.fishBasket, fish); }

void FishListRows::Show(engine::Transform* row, const char* path, bool on) {
    if (engine::Transform* t = row ? row->Find(path) : nullptr) t->gameObject()->SetActive(on);
}

FishRowStyle FishListRows::CatchListStyle() {
    FishRowStyle style;
    style.rarityZeroAsOne = false;
    style.darkNameColour = true;
    style.noGrade = FishRowStyle::NoGrade::TaskOnly;
    return style;
}

void FishListRows::RebindShown(const ScrollViewList* svl, const FishList& listed,
                               const std::function<void(engine::Transform*, const FishInfoPtr&, int)>& bind) {
    if (!svl) return;
    // The listed entries may have shrunk since the rows were placed: with 3 entries left, a row at
    // index 3 is skipped instead of reading past the end.
    for (const auto& [index, item] : svl->itemDic) {
        if (!item || index < 0 || index >= static_cast<int>(listed.size())) continue;
        bind(item->transform(), listed[static_cast<size_t>(index)], index);
    }
}

void FishListRows::SetClick(engine::Transform* row, const FishInfoPtr& fish, std::function<void(const FishInfoPtr&)> onClick) {
    auto* button = row ? row->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    // Without this, a row bound again would also call the listener for its earlier fish.
    button->onClick.RemoveAllListeners();
    // Held weakly, so a row's listener does not keep a removed fish alive.
    std::weak_ptr<FishInfo> weak = fish;
    button->onClick.AddListener([weak, onClick = std::move(onClick)] {
        if (auto f = weak.lock()) onClick(f);
    });
}

}  // namespace game
