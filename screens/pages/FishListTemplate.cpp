/*
 * Builds the list and the row that the fish pages clone, with positions derived from the row's
 * size so that each page can choose its own. Row creates all children up front and hides the
 * optional marks; binders then find them by name and switch them on.
 */
#include "screens/pages/FishListTemplate.h"

#include "screens/widgets/ScrollListKit.h"
#include "screens/widgets/UiKit.h"

namespace game {
namespace {
using engine::Vector2;

// A small picture mark that starts hidden.
void Mark(engine::Transform* parent, const char* name, Vector2 pos, Vector2 size, const std::string& address,
          engine::Color tint = engine::Color::white()) {
    engine::Image* image = UiKit::Picture(parent, name, pos, size, address);
    image->color = tint;
    image->gameObject()->SetActive(false);
}
}  // namespace

ScrollViewList* FishListTemplate::List(engine::Transform* parent, Vector2 pos, Vector2 view, Vector2 cell, Vector2 spacing,
                                       engine::GameObject* row) {
    return ScrollListKit::List(parent, "svl", pos, view, cell, spacing, row);
}

engine::GameObject* FishListTemplate::Row(engine::Transform* parent, Vector2 size) {
    engine::Image* back = UiKit::Panel(parent, "row", {0, 0}, size, "panel_slot");
    engine::GameObject* row = back->gameObject();
    auto* button = row->AddComponent<engine::Button>();
    button->targetGraphic = back;
    engine::Transform* t = row->transform();
    // Positions count from the row's centre. For a 400 by 100 row, `left` is -200 and `icon` is
    // 84, so the picture is centred at -200 + 8 + 42 = -150.
    const float left = -size.x / 2, h = size.y;
    const float icon = h - 16;
    UiKit::Picture(t, "Rarity", {left + 8 + icon / 2, 0}, {icon, icon});
    engine::Image* fish = UiKit::Picture(t, "fish", {left + 8 + icon / 2, 0}, {icon - 8, icon - 8});
    // Both glitter marks hang on the fish picture at the same corner, so they hide and move with
    // it.
    Mark(fish->transform(), "glitter", {icon / 2 - 14, icon / 2 - 14}, {26, 26}, "Assets/Images/Effects/sprinkle_2.png");
    Mark(fish->transform(), "rainbowGlitter", {icon / 2 - 14, icon / 2 - 14}, {30, 30},
         "Assets/Images/Effects/sprinkle_4.png");
    // For the same 400 by 100 row the text starts at -100 and is 186 wide. At any size it ends 114
    // short of the right edge, which leaves room for the grade; the width must exceed `icon` +
    // 130.
    const float textX = left + 16 + icon;
    const float textW = size.x - icon - 130;
    UiKit::Label(t, "name", {textX + textW / 2, h / 4 - 2}, {textW, h / 2 - 6}, 22, engine::TextAnchor::MiddleLeft)
        ->resizeTextForBestFit = true;
    UiKit::Label(t, "weight", {textX + textW / 2, -h / 4 + 2}, {textW, h / 2 - 8}, 20, engine::TextAnchor::MiddleLeft);
    // An empty holder around coin and number, so one SetActive on "price" hides both.
    engine::RectTransform* price = UiKit::Rect(t, "price", {size.x / 2 - 62, -h / 4 + 2}, {110, h / 2 - 8});
    UiKit::Picture(price, "coin", {-44, 0}, {24, 24}, "Assets/Images/UI/Icons/icon_gold.png");
    UiKit::Label(price, "price", {12, 0}, {84, h / 2 - 8}, 20, engine::TextAnchor::MiddleLeft);
    UiKit::Picture(t, "score", {size.x / 2 - 40, h / 4 - 2}, {40, 40});
    Mark(t, "task", {left + 22, h / 2 - 16}, {26, 26}, "Assets/Images/UI/Icons/icon_collection.png");
    // The selection look: the row's paper turns green beneath its contents.
    engine::Image* select = UiKit::Panel(t, "select", {0, 0}, size, "panel_slot");
    select->color = {0.62f, 0.9f, 0.45f, 1};
    select->raycastTarget = false;
    // Siblings draw in order and this one is made last, so it must move to the front of the order
    // or it would cover the picture and texts.
    select->transform()->SetAsFirstSibling();
    select->gameObject()->SetActive(false);
    row->SetActive(false);
    return row;
}

}  // namespace game
