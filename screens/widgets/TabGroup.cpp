#include "screens/widgets/TabGroup.h"

namespace game {

void TabGroup::Look(engine::Button* tab, bool selected) const {
    if (!tab) return;
    engine::Graphic* g = tab->targetGraphic ? tab->targetGraphic.get() : tab->GetComponent<engine::Graphic>();
    if (auto* image = dynamic_cast<engine::Image*>(g)) image->sprite = selected ? selectedSprite_ : plainSprite_;
    auto* rt = static_cast<engine::RectTransform*>(tab->transform());
    rt->SetAnchoredPosition({selected ? selectedX_ : restX_, rt->anchoredPosition().y});
    tab->SetInteractable(!selected);
}

void TabGroup::Select(engine::Button* tab) {
    if (current_ && current_.get() != tab) Look(current_.get(), false);
    Look(tab, true);
    current_ = tab;
}

}  // namespace game
