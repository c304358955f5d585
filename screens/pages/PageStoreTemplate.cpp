// The diamond store's template: the merchant shop's paper panel with the store's
// title, three tabs on its right edge (purchases, items, decorations), the purchase
// tab a scrolling grid of product rows and the other two the shop's titled grids.
#include "framework/config/TextKeys.h"
#include "engine/ui/Layout.h"
#include "screens/dialogs/ItemTips.h"
#include "screens/pages/CommodityGrid.h"
#include "screens/pages/PageStore.h"
#include "screens/widgets/TabGroup.h"
#include "screens/widgets/TabPageKit.h"
#include "screens/widgets/UiKit.h"

namespace game {
namespace {
using engine::TextAnchor;
using engine::Vector2;

// The grid's cell size and the row's own size. Label and plate widths are derived from it, so a
// change here carries through, while the vertical offsets are fixed numbers and must be adjusted
// by hand.
constexpr Vector2 kProductCell{220, 220};

// One product row: the slot (its button), picture "fish", "name", the first-purchase
// note "textinfo", and "price" with its currency "price/icon".
void ProductRow(engine::Transform* parent) {
    // The slot image fills the whole cell and is the button's target graphic, so the entire cell
    // is clickable and it is the image that shows the button's states.
    engine::Image* back = UiKit::Panel(parent, "product", {0, 0}, kProductCell, "panel_slot");
    engine::GameObject* row = back->gameObject();
    row->AddComponent<engine::Button>()->targetGraphic = back;
    engine::Transform* t = row->transform();
    UiKit::Picture(t, "fish", {0, 46}, {96, 96});
    engine::Text* name = UiKit::Label(t, "name", {0, -16}, {kProductCell.x - 16, 32}, 20, TextAnchor::MiddleCenter);
    // Best fit shrinks long translations, down to size 10, instead of letting them run out of the
    // 204 wide label.
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 10;
    engine::Text* info = UiKit::Label(t, "textinfo", {0, -46}, {kProductCell.x - 16, 26}, 15, TextAnchor::MiddleCenter,
                                      {0.8f, 0.25f, 0.1f, 1});
    info->resizeTextForBestFit = true;
    info->resizeTextMinSize = 9;
    // Takes no pointer hits, so a press on the price area reaches the slot image behind it.
    UiKit::Panel(t, "pricePlate", {0, -84}, {kProductCell.x - 30, 34}, "panel_dark")->raycastTarget = false;
    engine::Text* price = UiKit::Label(t, "price", {0, -84}, {120, 32}, 20, TextAnchor::MiddleCenter, engine::Color::white());
    price->resizeTextForBestFit = true;
    price->resizeTextMinSize = 10;
    // A child of the price label, which gives it the path "price/icon" that PageStore looks up. It
    // spans -90 to -62 from the centre, left of the 120 wide text that starts at -60 and inside
    // the plate that starts at -95.
    UiKit::Picture(price->transform(), "icon", {-76, 0}, {28, 28});
    // Starts hidden, so an unfilled tab shows no blank product.
    row->SetActive(false);
}

// Returns the tab body to switch on and off, and hands back through content the grid that directly
// holds the rows.
engine::RectTransform* ProductTab(engine::Transform* tabs, engine::Transform*& content) {
    engine::RectTransform* tab = UiKit::Fill(tabs, "diamond");
    engine::RectTransform* body = TabPageKit::ScrollBody(tab, {980, 500}, true);
    engine::RectTransform* group = UiKit::Rect(body, "Layout", {0, 0}, {920, kProductCell.y});
    auto* grid = group->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kProductCell;
    grid->spacing = {12, 12};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Four columns take 4 * 220 + 3 * 12 = 916, which fits the group's width of 920. A wider cell
    // or gap needs a wider group or fewer columns.
    grid->constraintCount = 4;
    ProductRow(group);
    content = group;
    return tab;
}

}  // namespace

// Builds the tree and stores the references that OnCloned later moves to each copy. The title
// label gets its text in OnShow, not here.
std::unique_ptr<engine::GameObject> PageStore::BuildTemplate() {
    auto root = UiKit::PopupRoot("PageStore");
    auto* page = root->AddComponent<PageStore>();
    page->selectBG = UiKit::KitSprite("Assets/Images/UI/Buttons/tab_selected.png");
    page->noSelectBg = UiKit::KitSprite("Assets/Images/UI/Buttons/tab.png");
    engine::Transform* panel = UiKit::Panel(root->transform(), "panel", {-30, -10}, {1040, 600}, "panel_paper")->transform();
    // The buttons stand 106 apart, leaving 10 between their heights of 96. They start at the
    // resting x that TabGroup also uses, and the selected one moves 15 further out.
    page->btnDiamond = TabGroup::TabButton(panel, "btnDiamond", {kTabRestX, 200}, {120, 96}, TextKey("L_991125"), page->noSelectBg);
    page->btnItem = TabGroup::TabButton(panel, "btnItem", {kTabRestX, 94}, {120, 96}, TextKey("L_990916"), page->noSelectBg);
    page->btnDec = TabGroup::TabButton(panel, "btnDec", {kTabRestX, -12}, {120, 96}, TextKey("L_990917"), page->noSelectBg);
    UiKit::Picture(panel, "diamondIcon", {-460, 262}, {40, 40}, kDiamondPicture);
    page->textDiamond = UiKit::Label(panel, "textDiamond", {-260, 262}, {360, 56}, 30, TextAnchor::MiddleLeft);

    engine::RectTransform* body = UiKit::Rect(panel, "tabs", {0, -30}, {980, 500});
    // One tips panel serves both commodity tabs.
    ItemTips* tips = ItemTips::BuildPanel(root->transform(), 380);
    engine::Transform *products = nullptr, *bait = nullptr, *prop = nullptr, *cat = nullptr, *tank = nullptr;
    page->diamondObject = ProductTab(body, products)->gameObject();
    page->itemObject = CommodityGrid::TwoGridTab(body, "items", tips, TextKey("L_990106"), TextKey("L_990919"), bait, prop)->gameObject();
    page->decorObject = CommodityGrid::TwoGridTab(body, "decor", tips, TextKey("L_991162"), TextKey("L_991163"), cat, tank)->gameObject();
    // Matches the purchase tab that OnShow opens first.
    page->itemObject->SetActive(false);
    page->decorObject->SetActive(false);
    page->diamondContent = products;
    page->baitContent = bait;
    page->propContent = prop;
    page->catDecContent = cat;
    page->tankDecContent = tank;
    UiKit::CloseButton(panel, {500, 280});
    // The tab buttons reach in to x 468 while the tab bodies reach out to 490. Moving them last
    // draws them above the bodies, so the overlapping strip stays visible and clickable.
    for (engine::Button* b : {page->btnDiamond.get(), page->btnItem.get(), page->btnDec.get()})
        b->transform()->SetAsLastSibling();
    return root;
}

}  // namespace game
