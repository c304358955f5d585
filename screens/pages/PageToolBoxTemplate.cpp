// The tool box's template: a paper panel with three tabs on its right edge (gear,
// props, decorations), the gear tab's bait and chum grids, the props list and the
// decoration groups with their titles.
#include "engine/ui/Layout.h"
#include "screens/dialogs/ItemTips.h"
#include "screens/dialogs/ItemTipsBtn.h"
#include "screens/pages/PageToolBox.h"
#include "screens/widgets/ScrollListKit.h"
#include "screens/widgets/TabPageKit.h"
#include "screens/widgets/UiKit.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {
using engine::TextAnchor;
using engine::Vector2;

constexpr Vector2 kCell{160, 128};
constexpr Vector2 kDecCell{124, 112};
constexpr Vector2 kSpacing{12, 12};

// One item row: the slot panel (its button and tint), picture "fish", "name",
// "count", the in-use mark "earnings" and, when `tips` is given, a long-press tip.
engine::GameObject* ItemRow(engine::Transform* parent, ItemTips* tips, Vector2 cell = kCell) {
    engine::Image* back = UiKit::Panel(parent, "item", {0, 0}, cell, "panel_slot");
    engine::GameObject* row = back->gameObject();
    auto* button = row->AddComponent<engine::Button>();
    button->targetGraphic = back;
    engine::Transform* t = row->transform();
    // The in-use mark lies under the picture and the texts.
    engine::Image* mark = UiKit::Panel(t, "earnings", {0, 0}, cell, "panel_bubble");
    mark->color = {0.45f, 0.85f, 0.35f, 0.45f};
    mark->raycastTarget = false;
    mark->gameObject()->SetActive(false);
    const float icon = cell.y * 0.56f;
    UiKit::Picture(t, "fish", {0, cell.y / 2 - 10 - icon / 2}, {icon, icon}, "Assets/Images/UI/Icons/icon_close.png");
    engine::Text* name = UiKit::Label(t, "name", {0, -cell.y / 2 + 20}, {cell.x - 12, 32}, 18, TextAnchor::MiddleCenter);
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 10;
    UiKit::Label(t, "count", {cell.x / 2 - 36, cell.y / 2 - 18}, {60, 32}, 20, TextAnchor::MiddleRight);
    if (tips) {
        auto* press = row->AddComponent<ItemTipsBtn>();
        press->showTips = tips->gameObject();
    }
    return row;
}

// A group of rows laid out in a grid of `columns`, its template row as child 0.
engine::RectTransform* Grid(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size, int columns,
                            ItemTips* tips, Vector2 cell = kCell) {
    engine::RectTransform* group = UiKit::Rect(parent, name, pos, size);
    auto* grid = group->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = kSpacing;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    ItemRow(group, tips, cell)->SetActive(false);
    return group;
}

}  // namespace

std::unique_ptr<engine::GameObject> PageToolBox::BuildTemplate() {
    auto root = UiKit::PopupRoot("PageToolBox");
    auto* page = root->AddComponent<PageToolBox>();
    page->selectBG = UiKit::KitSprite("Assets/Images/UI/Buttons/tab_selected.png");
    page->noSelectBg = UiKit::KitSprite("Assets/Images/UI/Buttons/tab.png");
    engine::Transform* panel = UiKit::Panel(root->transform(), "panel", {-30, -10}, {1040, 600}, "panel_paper")->transform();
    page->btnBait = TabGroup::TabButton(panel, "btnBait", {kTabRestX, 200}, {120, 96}, TextKey("L_990918"), page->noSelectBg);
    page->btnProp = TabGroup::TabButton(panel, "btnProp", {kTabRestX, 94}, {120, 96}, TextKey("L_990919"), page->noSelectBg);
    page->btnDec = TabGroup::TabButton(panel, "btnDec", {kTabRestX, -12}, {120, 96}, TextKey("L_990917"), page->noSelectBg);
    // Tips of chum and prop rows, above every tab.
    engine::RectTransform* tabs = UiKit::Fill(panel, "tabs");
    ItemTips* tips = ItemTips::BuildPanel(root->transform(), 380);

    const Vector2 body{980, 540};
    // Gear: baits, then chum.
    engine::RectTransform* gear = UiKit::Fill(tabs, "gear");
    page->gearContent = gear->gameObject();
    engine::RectTransform* gearContent = TabPageKit::ScrollBody(gear, body, false);
    UiKit::KeyLabel(gearContent, "baitTitle", {0, 246}, {920, 36}, TextKey("L_990918"), 24, TextAnchor::MiddleLeft);
    Grid(gearContent, "Layout1", {0, 84}, {920, 276}, 5, nullptr);
    UiKit::KeyLabel(gearContent, "chumTitle", {0, -76}, {920, 36}, TextKey("L_990916"), 24, TextAnchor::MiddleLeft);
    Grid(gearContent, "Layout2", {0, -180}, {920, 140}, 5, tips);

    // Props: a recycling list.
    engine::RectTransform* props = UiKit::Fill(tabs, "props");
    engine::GameObject* propRow = ItemRow(props, tips);
    page->propSvl = ScrollListKit::List(props, "propSvl", {0, 0}, body, kCell, kSpacing, propRow);

    // Decorations: five titled groups.
    engine::RectTransform* dec = UiKit::Fill(tabs, "dec");
    page->decContent = dec->gameObject();
    engine::RectTransform* decContent = TabPageKit::ScrollBody(dec, body, true);
    for (int type = 1; type <= 5; ++type) {
        TabPageKit::Title(decContent, "title" + std::to_string(type), {0, 0}, {920, 38});
        engine::RectTransform* group =
            Grid(decContent, "Layout" + std::to_string(type), {0, 0}, {920, kDecCell.y}, 7, nullptr, kDecCell);
        group->GetChild(0)->gameObject()->SetActive(true);  // the "none" entry (hats: the first hat)
    }
    // Props and decorations start hidden; the first frame selects the gear tab.
    props->gameObject()->SetActive(false);
    dec->gameObject()->SetActive(false);
    UiKit::CloseButton(panel, {500, 280});
    // Keep the tab buttons above the bodies.
    for (engine::Button* b : {page->btnBait.get(), page->btnProp.get(), page->btnDec.get()}) b->transform()->SetAsLastSibling();
    return root;
}

}  // namespace game
