/*
 * Row i is child i + 1 throughout, because child 0 is the template. Fill gets each row from Row,
 * passes it to the callback and then hides the surplus, which stays in the container for a longer
 * list later.
 */
#include "screens/widgets/RowFiller.h"

#include "engine/ui/UI.h"

namespace game {

engine::Transform* RowFiller::Row(engine::Transform* container, int i) {
    if (!container || container->childCount() == 0) return nullptr;
    // Row 2 needs four children, the template and three rows; a container with two gets two
    // clones.
    while (container->childCount() <= i + 1)
        engine::GameObject::Instantiate(*container->GetChild(0)->gameObject(), container, false);
    engine::Transform* row = container->GetChild(i + 1);
    // A row may be inactive because HideFrom hid it earlier or because its template was inactive
    // when cloned.
    row->gameObject()->SetActive(true);
    return row;
}

void RowFiller::HideFrom(engine::Transform* container, int count) {
    if (!container) return;
    for (int c = count + 1; c < container->childCount(); ++c) container->GetChild(c)->gameObject()->SetActive(false);
}

bool RowFiller::Fill(engine::Transform* container, int count, const std::function<void(engine::Transform*, int)>& fill) {
    if (!container || container->childCount() == 0) return false;
    for (int i = 0; i < count; ++i) fill(Row(container, i), i);
    HideFrom(container, count);
    return true;
}

void RowFiller::SetClick(engine::Transform* row, std::function<void()> onClick) {
    auto* button = row ? row->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    // Rows are reused, so without this a click would also run the callbacks of earlier fills.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(onClick));
}

}  // namespace game
