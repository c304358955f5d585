/*
 * Builds a drop-down's open list on demand and tears it down again, and keeps the caption in step
 * with the selected option. A left click leads to Show, which creates a full-canvas blocker under
 * the root canvas and a list under the dropdown, with one button per option. Choosing an item goes
 * through SetValue and then Hide, while pressing the blocker only hides. The list_ reference is
 * what tells whether the list is open, so Show and Hide must keep it in step with the objects.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {
// The list takes this order and the blocker one less, so hits on the list sort ahead of hits on
// the blocker.
constexpr int kListOrder = 30000;

RectTransform* R(GameObject* g) { return dynamic_cast<RectTransform*>(g->transform()); }

// Overriding the sorting lifts the object out of its parents' drawing order, and also stops
// Graphic::Raycast from applying masks found further up.
void SortOnTop(GameObject* g, int order) {
    auto* c = g->AddComponent<Canvas>();
    c->overrideSorting = true;
    c->order = order;
    g->AddComponent<GraphicRaycaster>();
}
}  // namespace

// onValueChanged is left out as well, so a copy starts without the source's listeners.
Dropdown::Dropdown(const Dropdown& o)
    : ComponentT<Dropdown, Selectable>(o),
      IPointerClickHandler(),
      options(o.options),
      captionText(o.captionText),
      captionImage(o.captionImage),
      itemHeight(o.itemHeight),
      maxListHeight(o.maxListHeight),
      listColor(o.listColor),
      itemTextColor(o.itemTextColor),
      value_(o.value_) {}

void Dropdown::OnCloned(CloneContext& ctx) {
    Selectable::OnCloned(ctx);
    ctx.Remap(captionText);
    ctx.Remap(captionImage);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

// Resets the selection without telling the listeners.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

// With no options the text becomes empty. The image is disabled when the option has no sprite, as
// an Image without one still draws a plain coloured rectangle.
void Dropdown::RefreshShownValue() {
    const OptionData* o = value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[value_] : nullptr;
    if (Text* t = captionText.get()) t->SetText(o ? o->text : std::string());
    if (Image* img = captionImage.get()) {
        img->sprite = o ? o->image : nullptr;
        img->SetEnabled(img->sprite != nullptr);
    }
}

void Dropdown::Set(int v, bool notify) {
    int n = static_cast<int>(options.size());
    // With 5 options, 9 becomes 4 and -2 becomes 0. The empty case is split off because std::clamp
    // needs its upper bound, here -1, not to be below the lower one.
    v = n == 0 ? 0 : std::clamp(v, 0, n - 1);
    if (v == value_ && n > 0) {
        RefreshShownValue();
        return;
    }
    // Stored before the listeners run, so they read the new index from value().
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled() || !IsInteractable()) return;
    Canvas* own = gameObject()->GetComponentInParent<Canvas>();
    Canvas* root = own ? own->rootCanvas() : nullptr;
    if (!root) return;
    // The blocker covers the whole canvas just under the list: a press anywhere else closes it.
    GameObject* blocker = GameObject::CreateWith<RectTransform>("Blocker", root->transform());
    R(blocker)->StretchToParent();
    SortOnTop(blocker, kListOrder - 1);
    auto* bi = blocker->AddComponent<Image>();
    bi->color = Color::clear();
    blocker->AddComponent<Button>()->onClick.AddListener([this] { Hide(); });
    // The blocker hangs under the root canvas, not under the dropdown, so this reference is how
    // Hide finds it.
    blocker_ = blocker;

    // Ten options of 40 make a total of 400; with maxListHeight 200 the list shows 200 and the
    // content scrolls.
    float total = itemHeight * static_cast<float>(options.size());
    float shown = maxListHeight > 0 ? std::min(total, maxListHeight) : total;
    GameObject* list = GameObject::CreateWith<RectTransform>("Dropdown List", transform());
    RectTransform* lr = R(list);
    // Anchored to the dropdown's bottom edge with the pivot at the list's top, so the list hangs
    // below at the dropdown's width.
    lr->SetAnchors({0, 0}, {1, 0});
    lr->SetPivot({0.5f, 1});
    lr->SetAnchoredPosition({0, 0});
    lr->SetSizeDelta({0, shown});
    SortOnTop(list, kListOrder);
    list->AddComponent<Image>()->color = listColor;
    list_ = list;
    // The items hang from the top of a content rectangle; when they overflow the list,
    // the list clips them and scrolls the content, the selected item at its top (or as
    // near as the end allows).
    GameObject* content = GameObject::CreateWith<RectTransform>("Content", list->transform());
    RectTransform* cr = R(content);
    cr->SetAnchors({0, 1}, {1, 1});
    cr->SetPivot({0.5f, 1});
    cr->SetSizeDelta({0, total});
    if (shown < total) {
        list->AddComponent<RectMask2D>();
        auto* scroll = list->AddComponent<ScrollRect>();
        scroll->content = cr;
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;  // the list stays where the pointer left it
        scroll->scrollSensitivity = itemHeight;
        // With item height 40, total 400 and shown 200, index 2 scrolls to 80, while index 7 asks
        // for 280 and is held at 200.
        cr->SetAnchoredPosition({0, std::clamp(itemHeight * static_cast<float>(value_), 0.f, total - shown)});
    }
    items_.clear();
    Text* caption = captionText.get();
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::CreateWith<RectTransform>("Item " + std::to_string(i) + ": " + options[i].text, content->transform());
        RectTransform* ir = R(item);
        ir->SetAnchors({0, 1}, {1, 1});
        ir->SetPivot({0.5f, 1});
        ir->SetSizeDelta({0, itemHeight});
        ir->SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        auto* bg = item->AddComponent<Image>();
        bg->color = static_cast<int>(i) == value_ ? Color{0.85f, 0.9f, 1, 1} : listColor;
        // Copied for the lambda, which runs long after the loop ends. Picking the option already
        // selected closes the list without a notification.
        int index = static_cast<int>(i);
        item->AddComponent<Button>()->onClick.AddListener([this, index] {
            SetValue(index);
            Hide();
        });
        GameObject* label = GameObject::CreateWith<RectTransform>("Item Label", item->transform());
        RectTransform* tr = R(label);
        tr->StretchToParent();
        tr->SetOffsetMin({10, 0});
        tr->SetOffsetMax({-10, 0});
        auto* t = label->AddComponent<Text>();
        t->SetText(options[i].text);
        t->font = caption ? caption->font : nullptr;
        t->fontSize = caption ? caption->fontSize : 14;
        t->color = itemTextColor;
        t->alignment = TextAnchor::MiddleLeft;
        t->raycastTarget = false;
        items_.emplace_back(item);
    }
}

// May be called when nothing is open: the references are then null and nothing is destroyed.
void Dropdown::Hide() {
    if (GameObject* l = list_.get()) GameObject::Destroy(l);
    if (GameObject* b = blocker_.get()) GameObject::Destroy(b);
    list_ = nullptr;
    blocker_ = nullptr;
    items_.clear();
}

std::vector<GameObject*> Dropdown::ShownItems() const {
    std::vector<GameObject*> out;
    for (auto& r : items_)
        if (GameObject* g = r.get()) out.push_back(g);
    return out;
}

// Disabling the dropdown must remove the blocker too, or it would go on covering the canvas.
void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

}  // namespace engine
