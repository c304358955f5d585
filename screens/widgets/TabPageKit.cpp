/*
 * Assembles the scrolling area of a tab and the title lines stacked in it. ScrollBody nests a
 * content rectangle in a clipping mask and ties the two with a vertical scroll rect on the mask.
 * Title gives its label a preferred height, which the column built with fitContent reads when it
 * sizes its children.
 */
#include "screens/widgets/TabPageKit.h"

#include "engine/ui/Layout.h"
#include "screens/widgets/UiKit.h"

namespace game {

using engine::TextAnchor;
using engine::Vector2;

engine::RectTransform* TabPageKit::ScrollBody(engine::Transform* tab, Vector2 size, bool fitContent) {
    engine::RectTransform* mask = UiKit::Rect(tab, "mask", {0, 0}, size);
    // The clear picture draws nothing but gives the pointer a surface to hit, so empty space in
    // the body can still be dragged.
    mask->gameObject()->AddComponent<engine::Image>()->color = engine::Color::clear();
    mask->gameObject()->AddComponent<engine::RectMask2D>();
    auto* content =
        static_cast<engine::RectTransform*>(engine::GameObject::CreateWith<engine::RectTransform>("Content", mask)->transform());
    // Anchored along the mask's top edge with its pivot at the top, the content takes the mask's
    // full width (size delta x is 0) and grows downward when its height changes.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, size.y});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = mask->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->vertical = true;
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    scroll->scrollSensitivity = 40;  // reference units a wheel step
    if (fitContent) {
        auto* column = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
        column->spacing = 8;
        column->padding = {20, 20, 10, 10};
        column->childControlWidth = true;
        column->childControlHeight = true;
        column->childForceExpandWidth = true;
        column->childForceExpandHeight = false;
        auto* fitter = content->gameObject()->AddComponent<engine::ContentSizeFitter>();
        // From here the column's preferred height decides the content's height, replacing the
        // size.y set above.
        fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    }
    return content;
}

engine::Text* TabPageKit::Title(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
    engine::Text* title = UiKit::Label(parent, name, pos, size, 24, TextAnchor::MiddleLeft);
    auto* element = title->gameObject()->AddComponent<engine::LayoutElement>();
    // The column controls child heights, so the height given to the label's rectangle would not
    // last there; the layout element carries it instead.
    element->preferredH = size.y;
    return title;
}

}  // namespace game
