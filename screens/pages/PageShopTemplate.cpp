// The merchant shop's template: a paper panel with the level, the refill countdown
// and the auto-purchase switch along its top, two tabs on its right edge (items,
// decorations), and each tab a scrolling column of two titled row grids.
#include "engine/ui/Layout.h"
#include "screens/dialogs/ItemTips.h"
#include "screens/dialogs/ItemTipsBtn.h"
#include "screens/pages/PageShop.h"
#include "screens/widgets/TabGroup.h"
#include "screens/widgets/TabPageKit.h"
#include "screens/widgets/UiKit.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {
using engine::TextAnchor;
using engine::Vector2;

constexpr Vector2 kCell{160, 150};
constexpr Vector2 kSpacing{12, 12};

// One commodity row: the slot (its button), picture "fish", "name", "price" with
// its currency "price/icon", the hourly "count", the "SoldOut" mark and a long-press tip.
engine::GameObject* CommodityRow(engine::Transform* parent, ItemTips* tips) {
    engine::Image* back = UiKit::Panel(parent, "item", {0, 0}, kCell, "panel_slot");
    engine::GameObject* row = back->gameObject();
    auto* button = row->AddComponent<engine::Button>();
    button->targetGraphic = back;
    engine::Transform* t = row->transform();
    UiKit::Picture(t, "fish", {0, 22}, {76, 76}, "Assets/Images/UI/Icons/icon_close.png");
    engine::Text* name = UiKit::Label(t, "name", {0, -28}, {kCell.x - 12, 30}, 17, TextAnchor::MiddleCenter);
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 10;
    engine::Image* plate = UiKit::Panel(t, "pricePlate", {0, -58}, {kCell.x - 24, 28}, "panel_dark");
    plate->raycastTarget = false;
    engine::Text* price = UiKit::Label(t, "price", {12, -58}, {100, 28}, 20, TextAnchor::MiddleLeft);
    price->resizeTextForBestFit = true;
    price->resizeTextMinSize = 10;
    UiKit::Picture(price->transform(), "icon", {-66, 0}, {26, 26}, "Assets/Images/UI/Icons/icon_gold.png");
    UiKit::Label(t, "count", {kCell.x / 2 - 38, kCell.y / 2 - 22}, {60, 36}, 20, TextAnchor::MiddleRight);
    engine::Text* soldOut = UiKit::Label(t, "SoldOut", {0, 22}, {kCell.x - 8, 40}, 26, TextAnchor::MiddleCenter,
                                         {0.85f, 0.2f, 0.15f, 1});
    soldOut->SetText("SOLD OUT");
    soldOut->raycastTarget = false;
    soldOut->gameObject()->SetActive(false);
    auto* press = row->AddComponent<ItemTipsBtn>();
    press->showTips = tips->gameObject();
    return row;
}

engine::RectTransform* Grid(engine::Transform* parent, const std::string& name, ItemTips* tips) {
    engine::RectTransform* group = UiKit::Rect(parent, name, {0, 0}, {920, kCell.y});
    auto* grid = group->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kCell;
    grid->spacing = kSpacing;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 5;
    CommodityRow(group, tips)->SetActive(false);
    return group;
}

void Title(engine::Transform* parent, const std::string& name, const std::string& key) {
    engine::Text* title = UiKit::KeyLabel(parent, name, {0, 0}, {920, 38}, key, 24, TextAnchor::MiddleLeft);
    title->gameObject()->AddComponent<engine::LayoutElement>()->preferredH = 38;
}

// A tab of two titled grids; returns the tab and its two row containers.
engine::RectTransform* TwoGridTab(engine::Transform* tabs, const std::string& name, ItemTips* tips,
                                  const std::string& key1, const std::string& key2, engine::Transform*& first,
                                  engine::Transform*& second) {
    engine::RectTransform* tab = UiKit::Fill(tabs, name);
    engine::RectTransform* content = TabPageKit::ScrollBody(tab, {980, 500}, true);
    Title(content, "title1", key1);
    first = Grid(content, "Layout1", tips);
    Title(content, "title2", key2);
    second = Grid(content, "Layout2", tips);
    return tab;
}

}  // namespace

std::unique_ptr<engine::GameObject> PageShop::BuildTemplate() {
    auto root = UiKit::PopupRoot("PageShop");
    auto* page = root->AddComponent<PageShop>();
    page->selectBG = UiKit::KitSprite("Assets/Images/UI/Buttons/tab_selected.png");
    page->noSelectBg = UiKit::KitSprite("Assets/Images/UI/Buttons/tab.png");
    engine::Transform* panel = UiKit::Panel(root->transform(), "panel", {-30, -10}, {1040, 600}, "panel_paper")->transform();
    page->btnItem = TabGroup::TabButton(panel, "btnItem", {kTabRestX, 200}, {120, 96}, TextKey("L_990916"), page->noSelectBg);
    page->btnDec = TabGroup::TabButton(panel, "btnDec", {kTabRestX, 94}, {120, 96}, TextKey("L_990917"), page->noSelectBg);

    // The top line: title, level, countdown and the auto-purchase switch.
    UiKit::KeyLabel(panel, "title", {-390, 262}, {200, 56}, TextKey("L_990929"), 30, TextAnchor::MiddleLeft);
    UiKit::KeyLabel(panel, "lvTitle", {-220, 262}, {110, 50}, TextKey("L_990108"), 24, TextAnchor::MiddleRight);
    page->lv = UiKit::Label(panel, "lv", {-130, 262}, {60, 50}, 26, TextAnchor::MiddleLeft);
    UiKit::Picture(panel, "clock", {-50, 262}, {34, 34}, "Assets/Images/UI/Icons/icon_clock.png");
    page->refreshCountDown = UiKit::Label(panel, "refreshCountDown", {40, 262}, {130, 50}, 26, TextAnchor::MiddleLeft);
    page->autoPurchasingOn = UiKit::KitButton(panel, "autoPurchasingOn", {250, 262}, {220, 48}, "green", TextKey("L_990928"));
    page->autoPurchasingOff = UiKit::KitButton(panel, "autoPurchasingOff", {250, 262}, {220, 48}, "blue", TextKey("L_990928"));
    page->autoPurchasingOn->gameObject()->SetActive(false);
    page->autoPurchasingOff->gameObject()->SetActive(false);

    engine::RectTransform* body = UiKit::Rect(panel, "tabs", {0, -30}, {980, 500});
    ItemTips* tips = ItemTips::BuildPanel(root->transform(), 380);
    engine::Transform *bait = nullptr, *prop = nullptr, *cat = nullptr, *tank = nullptr;
    page->itemObject = TwoGridTab(body, "items", tips, TextKey("L_990106"), TextKey("L_990919"), bait, prop)->gameObject();
    page->decorObject = TwoGridTab(body, "decor", tips, TextKey("L_990917"), TextKey("L_990511"), cat, tank)->gameObject();
    page->decorObject->SetActive(false);
    page->baitContent = bait;
    page->propContent = prop;
    page->catDecContent = cat;
    page->tankDecContent = tank;
    UiKit::CloseButton(panel, {500, 280});
    for (engine::Button* b : {page->btnItem.get(), page->btnDec.get()}) b->transform()->SetAsLastSibling();
    return root;
}

}  // namespace game
