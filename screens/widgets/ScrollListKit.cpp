/*
 * Builds the list from the outside in: a clipped view, a content rectangle with the grid inside
 * it, a scroll rect bound to that content, and last the list component with its row template. The
 * view object carries the mask, the scroll rect and the list together. The caller's row object is
 * taken over as the template: it is reparented, resized and switched off.
 */
#include "screens/widgets/ScrollListKit.h"

#include "screens/widgets/UiKit.h"

namespace game {

ScrollViewList* ScrollListKit::List(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                                    engine::Vector2 view, engine::Vector2 cell, engine::Vector2 spacing,
                                    engine::GameObject* row, bool vertical) {
    engine::RectTransform* area = UiKit::Rect(parent, name, pos, view);
    engine::GameObject* g = area->gameObject();
    // The view takes drags and wheel turns anywhere inside it, and clips its rows.
    g->AddComponent<engine::Image>()->color = engine::Color::clear();
    g->AddComponent<engine::RectMask2D>();
    auto* content =
        static_cast<engine::RectTransform*>(engine::GameObject::CreateWith<engine::RectTransform>("content", area)->transform());
    // Anchors and pivot share the top-left corner, so position 0, 0 puts the content's corner on
    // the view's.
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    // Only the side across the scroll direction is sized here: a vertical list in a 600 by 400
    // view starts with content of 600 by 0.
    content->SetSizeDelta({vertical ? view.x : 0, vertical ? 0 : view.y});
    content->SetAnchoredPosition({0, 0});
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = spacing;
    auto* scroll = g->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->vertical = vertical;
    scroll->horizontal = !vertical;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    scroll->scrollSensitivity = 40;  // reference units a wheel step
    auto* list = g->AddComponent<ScrollViewList>();
    // The row goes under the view and not under the content, where the grid would lay it out as a
    // cell.
    row->transform()->SetParent(area);
    static_cast<engine::RectTransform*>(row->transform())->SetSizeDelta(cell);
    row->SetActive(false);
    list->Item = row;
    return list;
}

}  // namespace game
