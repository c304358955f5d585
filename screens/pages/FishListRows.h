// What the fish-listing pages (basket, task hand-in, offline catches) share when
// they fill their rows: the basket membership of an entry, marks shown by child
// name, the row look of the hand-in and offline lists, binding the shown rows
// again, and a row click that reaches the entry it was bound to.
#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "framework/model/FishInfo.h"
#include "framework/ui/ScrollViewList.h"
#include "screens/widgets/FishRowBinder.h"

namespace game {

class FishListRows {
public:
    // Whether the entry itself (not an equal one) is in the basket now.
    static bool InBasket(const FishInfo* fish);
    static bool Contains(const FishList& list, const FishInfo* fish);
    // Shows or hides the row's child at `path` (a missing one is skipped).
    static void Show(engine::Transform* row, const char* path, bool on);
    // The rows of the hand-in and offline lists: the rarity's own background, the
    // name in its rarity's dark colour, only task items without weight and grade.
    static FishRowStyle CatchListStyle();
    // Calls `bind` again for every row the list shows.
    static void RebindShown(const ScrollViewList* svl, const FishList& listed,
                            const std::function<void(engine::Transform*, const FishInfoPtr&, int)>& bind);
    // The row's button gets one listener calling `onClick` with the entry while it lives.
    static void SetClick(engine::Transform* row, const FishInfoPtr& fish, std::function<void(const FishInfoPtr&)> onClick);
};

}  // namespace game
