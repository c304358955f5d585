/*
 * Builds tab buttons and switches which one of them is selected. Select puts the tab it remembers
 * back to rest through Look, then gives the new tab the selected look and remembers it. TabButton
 * is static and adds nothing to a group, so a new tab keeps its built look until it goes through
 * Select.
 */
#include "screens/widgets/TabGroup.h"

#include "screens/widgets/UiKit.h"

namespace game {

engine::Button* TabGroup::TabButton(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                                    engine::Vector2 size, const std::string& key, const engine::SpriteHandle& plain) {
    engine::Image* back = UiKit::Picture(parent, name, pos, size);
    back->sprite = plain;
    back->type = engine::Image::Type::Simple;
    back->preserveAspect = false;
    // UiKit::Picture turns raycasts off, so without this line the button would get no clicks.
    back->raycastTarget = true;
    auto* button = back->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = back;
    engine::Text* label =
        UiKit::KeyLabel(back->transform(), "Text", {6, 0}, {size.x - 12, size.y - 16}, key, 16, engine::TextAnchor::MiddleCenter);
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 10;
    return button;
}

void TabGroup::Look(engine::Button* tab, bool selected) const {
    if (!tab) return;
    engine::Graphic* g = tab->targetGraphic ? tab->targetGraphic.get() : tab->GetComponent<engine::Graphic>();
    if (auto* image = dynamic_cast<engine::Image*>(g)) image->sprite = selected ? selectedSprite_ : plainSprite_;
    auto* rt = static_cast<engine::RectTransform*>(tab->transform());
    rt->SetAnchoredPosition({selected ? selectedX_ : restX_, rt->anchoredPosition().y});
    tab->SetInteractable(!selected);
}

void TabGroup::Select(engine::Button* tab) {
    // Selecting the current tab again skips the reset and only reapplies the selected look. A null
    // tab resets the current one and leaves none selected.
    if (current_ && current_.get() != tab) Look(current_.get(), false);
    Look(tab, true);
    current_ = tab;
}

}  // namespace game
