/*
 * Writes a name and up to two description lines into a tooltip and builds the panel that holds
 * them. Each SetData overload touches just the labels it has text for, and a label that is not set
 * is skipped.
 */
#include "screens/dialogs/ItemTips.h"

#include "engine/ui/UI.h"
#include "screens/widgets/UiKit.h"

namespace game {
namespace {
void Put(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}
}  // namespace

void ItemTips::SetData(const std::string& name) { Put(nameText, name); }

void ItemTips::SetData(const std::string& name, const std::string& des1) {
    Put(nameText, name);
    Put(des1Text, des1);
}

void ItemTips::SetData(const std::string& name, const std::string& des1, const std::string& des2) {
    Put(nameText, name);
    Put(des1Text, des1);
    Put(des2Text, des2);
}

ItemTips* ItemTips::BuildPanel(engine::Transform* parent, float width) {
    using engine::TextAnchor;
    engine::Image* panel = UiKit::Panel(parent, "ItemTips", {0, 0}, {width, 120}, "panel_dark");
    // The background takes no pointer hits. If it did, a panel overlapping its button could draw
    // the pointer away and end the press.
    panel->raycastTarget = false;
    engine::GameObject* g = panel->gameObject();
    auto* column = g->AddComponent<engine::VerticalLayoutGroup>();
    column->padding = {16, 16, 14, 14};
    column->spacing = 6;
    // The column gives each label its preferred height and the fitter below sizes the panel to the
    // sum. Labels of 30, 24 and 24 need 78, plus 28 of padding and two gaps of 6: 118 in place of
    // the initial 120.
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    g->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* tips = g->AddComponent<ItemTips>();
    const engine::Color light{0.93f, 0.89f, 0.80f, 1};
    tips->nameText = UiKit::Label(g->transform(), "name", {0, 0}, {width, 30}, 24, TextAnchor::UpperLeft,
                                  engine::Color::white());
    tips->des1Text = UiKit::Label(g->transform(), "des1", {0, 0}, {width, 30}, 19, TextAnchor::UpperLeft, light);
    tips->des2Text = UiKit::Label(g->transform(), "des2", {0, 0}, {width, 30}, 19, TextAnchor::UpperLeft, light);
    g->SetActive(false);
    return tips;
}

}  // namespace game
