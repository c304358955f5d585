// The commodity grids of the merchant shop and the diamond store: a row template
// (slot button, picture "fish", "name", "price" with its currency "price/icon", the
// hourly "count", the "SoldOut" mark and a long-press tip), grids of such rows under
// titles, and the parts of a row that both pages fill from the row's own state.
#pragma once
#include <functional>
#include <string>

#include "engine/ui/UI.h"
#include "framework/config/Fg_commodity.h"

namespace game {

class ItemTips;

class CommodityGrid {
public:
    static constexpr engine::Vector2 kCell{160, 150};

    // A tab of two titled grids (titles of `key1`, `key2`) in a scrolling body;
    // returns the tab and, through `first` and `second`, its two row containers.
    static engine::RectTransform* TwoGridTab(engine::Transform* tabs, const std::string& name, ItemTips* tips,
                                             const std::string& key1, const std::string& key2,
                                             engine::Transform*& first, engine::Transform*& second);

    // Name, picture, hourly count, sold-out mark, press state, the tooltip (props
    // only) and `onClick` as the row's only click listener; the price is the page's.
    static void FillRow(engine::Transform* row, const Fg_commodity& cfg, std::function<void()> onClick);
    // The picture of a commodity's goods (fish pictures for tank decorations).
    static std::string PictureOf(const Fg_commodity& cfg);

    // The merchant's order of rows before their prices: not on the ban list first,
    // then those the merchant's level reaches, then smaller `function` first. Below 0
    // when `a` comes first, above 0 when `b` does, 0 when the prices decide.
    static int MerchantOrder(const Fg_commodity& a, const Fg_commodity& b, int level);
    // Whether every prerequisite of the row has been bought (is on the ban list).
    static bool PrerequisitesMet(const Fg_commodity& cfg);

    template <class T>
    static T* Child(engine::Transform* row, const std::string& name) {
        engine::Transform* t = row ? row->Find(name) : nullptr;
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    static void Show(engine::Transform* row, const std::string& name, bool shown);
};

}  // namespace game
