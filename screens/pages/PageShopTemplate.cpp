// The merchant shop's template: a paper panel with the level, the refill countdown
// and the auto-purchase switch along its top, two tabs on its right edge (items,
// decorations), and each tab a scrolling column of two titled row grids.
#include "screens/dialogs/ItemTips.h"
#include "screens/pages/CommodityGrid.h"
#include "screens/pages/PageShop.h"
#include "screens/widgets/TabGroup.h"
#include "screens/widgets/UiKit.h"
#include "framework/config/TextKeys.h"

namespace game {
using engine::TextAnchor;

// Assembles the page and stores the references that OnShow and the row filling use. Each Ref set
// here also needs a Remap line in OnCloned, or a clone would not have it redirected to its own
// objects.
std::unique_ptr<engine::GameObject> PageShop::BuildTemplate() {
    auto root = UiKit::PopupRoot("PageShop");
    auto* page = root->AddComponent<PageShop>();
    page->selectBG = UiKit::KitSprite("Assets/Images/UI/Buttons/tab_selected.png");
    page->noSelectBg = UiKit::KitSprite("Assets/Images/UI/Buttons/tab.png");
    engine::Transform* panel = UiKit::Panel(root->transform(), "panel", {-30, -10}, {1040, 600}, "panel_paper")->transform();
    // Both tabs start at the resting position with the unselected sprite; the selected look is
    // applied when OnShow picks the items tab.
    page->btnItem = TabGroup::TabButton(panel, "btnItem", {kTabRestX, 200}, {120, 96}, TextKey("L_990916"), page->noSelectBg);
    page->btnDec = TabGroup::TabButton(panel, "btnDec", {kTabRestX, 94}, {120, 96}, TextKey("L_990917"), page->noSelectBg);

    // The top line: title, level, countdown and the auto-purchase switch.
    UiKit::KeyLabel(panel, "title", {-390, 262}, {200, 56}, TextKey("L_990929"), 30, TextAnchor::MiddleLeft);
    UiKit::KeyLabel(panel, "lvTitle", {-220, 262}, {110, 50}, TextKey("L_990108"), 24, TextAnchor::MiddleRight);
    page->lv = UiKit::Label(panel, "lv", {-130, 262}, {60, 50}, 26, TextAnchor::MiddleLeft);
    UiKit::Picture(panel, "clock", {-50, 262}, {34, 34}, "Assets/Images/UI/Icons/icon_clock.png");
    page->refreshCountDown = UiKit::Label(panel, "refreshCountDown", {40, 262}, {130, 50}, 26, TextAnchor::MiddleLeft);
    // The two switch buttons share one place and one caption and differ in colour, so ShowSwitch
    // makes them look like a single button changing state. Both start hidden because a player
    // without the prop sees neither.
    page->autoPurchasingOn = UiKit::KitButton(panel, "autoPurchasingOn", {250, 262}, {220, 48}, "green", TextKey("L_990928"));
    page->autoPurchasingOff = UiKit::KitButton(panel, "autoPurchasingOff", {250, 262}, {220, 48}, "blue", TextKey("L_990928"));
    page->autoPurchasingOn->gameObject()->SetActive(false);
    page->autoPurchasingOff->gameObject()->SetActive(false);

    engine::RectTransform* body = UiKit::Rect(panel, "tabs", {0, -30}, {980, 500});
    ItemTips* tips = ItemTips::BuildPanel(root->transform(), 380);
    // TwoGridTab hands back the tab and sets the last two arguments to the parents of its grids,
    // which are stored on the page below.
    engine::Transform *bait = nullptr, *prop = nullptr, *cat = nullptr, *tank = nullptr;
    page->itemObject = CommodityGrid::TwoGridTab(body, "items", tips, TextKey("L_990106"), TextKey("L_990919"), bait, prop)->gameObject();
    page->decorObject = CommodityGrid::TwoGridTab(body, "decor", tips, TextKey("L_991162"), TextKey("L_991163"), cat, tank)->gameObject();
    // Matches the items tab that OnShow selects first.
    page->decorObject->SetActive(false);
    page->baitContent = bait;
    page->propContent = prop;
    page->catDecContent = cat;
    page->tankDecContent = tank;
    UiKit::CloseButton(panel, {500, 280});
    // The tabs are 120 wide around x 528 and so begin at 468, while the body reaches 490. Being
    // last among the siblings keeps that overlap drawn and clickable as part of the tab.
    for (engine::Button* b : {page->btnItem.get(), page->btnDec.get()}) b->transform()->SetAsLastSibling();
    return root;
}

}  // namespace game
