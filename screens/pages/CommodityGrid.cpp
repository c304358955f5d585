/*
 * Builds the commodity grids for a template and later fills their rows from config and backpack
 * state. The two halves meet through child names: CommodityRow creates "fish", "name", "count" and
 * "SoldOut", and FillRow looks the same names up, so a rename must be made on both sides.
 * Ordering, prerequisites and sold-out state are read from the backpack through CommodityStock on
 * each call, and nothing is cached here.
 */
#include "screens/pages/CommodityGrid.h"

#include <algorithm>

#include "engine/ui/Layout.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "screens/dialogs/ItemTips.h"
#include "screens/dialogs/ItemTipsBtn.h"
#include "screens/widgets/CommodityStock.h"
#include "screens/widgets/RowFiller.h"
#include "screens/widgets/ScreenImages.h"
#include "screens/widgets/ScreenTexts.h"
#include "screens/widgets/TabPageKit.h"
#include "screens/widgets/UiKit.h"

namespace game {
namespace {
using engine::TextAnchor;
using engine::Vector2;

constexpr Vector2 kCell = CommodityGrid::kCell;
constexpr Vector2 kSpacing{12, 12};

// Every row of a tab points at the same `tips` popup, which must not be null because its game
// object is taken here.
engine::GameObject* CommodityRow(engine::Transform* parent, ItemTips* tips) {
    engine::Image* back = UiKit::Panel(parent, "item", {0, 0}, kCell, "panel_slot");
    engine::GameObject* row = back->gameObject();
    auto* button = row->AddComponent<engine::Button>();
    button->targetGraphic = back;
    engine::Transform* t = row->transform();
    // The close icon only holds the place until FillRow sets the real picture.
    UiKit::Picture(t, "fish", {0, 22}, {76, 76}, "Assets/Images/UI/Icons/icon_close.png");
    engine::Text* name = UiKit::Label(t, "name", {0, -28}, {kCell.x - 12, 30}, 17, TextAnchor::MiddleCenter);
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 10;
    engine::Image* plate = UiKit::Panel(t, "pricePlate", {0, -58}, {kCell.x - 24, 28}, "panel_dark");
    plate->raycastTarget = false;
    engine::Text* price = UiKit::Label(t, "price", {12, -58}, {100, 28}, 20, TextAnchor::MiddleLeft);
    price->resizeTextForBestFit = true;
    price->resizeTextMinSize = 10;
    // A child of the price label, so it is reached as "price/icon" and hides together with the
    // price.
    UiKit::Picture(price->transform(), "icon", {-66, 0}, {26, 26}, "Assets/Images/UI/Icons/icon_gold.png");
    // Works out to a centre of (42, 53), so the text ends at x = 72, 8 short of the slot's right
    // edge at 80.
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

// Five columns take 5 * 160 + 4 * 12 = 848, which fits the width of 920; a sixth would need 1020.
// The single row inside is left inactive as the pattern for real ones.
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
    // States the title's height to the layout that stacks titles and grids.
    title->gameObject()->AddComponent<engine::LayoutElement>()->preferredH = 38;
}

}  // namespace

// The order of creation is the order on screen: each title must be built just before its grid.
// Both out references are overwritten.
engine::RectTransform* CommodityGrid::TwoGridTab(engine::Transform* tabs, const std::string& name, ItemTips* tips,
                                                 const std::string& key1, const std::string& key2,
                                                 engine::Transform*& first, engine::Transform*& second) {
    engine::RectTransform* tab = UiKit::Fill(tabs, name);
    engine::RectTransform* content = TabPageKit::ScrollBody(tab, {980, 500}, true);
    Title(content, "title1", key1);
    first = Grid(content, "Layout1", tips);
    Title(content, "title2", key2);
    second = Grid(content, "Layout2", tips);
    return tab;
}

// A null row or a missing child is skipped, so callers need not check which parts a row has.
void CommodityGrid::Show(engine::Transform* row, const std::string& name, bool shown) {
    if (engine::Transform* t = row ? row->Find(name) : nullptr) t->gameObject()->SetActive(shown);
}

// With item_id 12, type 4 gives "fish_12.png" from the fish folder and any other type gives
// "item_12.png".
std::string CommodityGrid::PictureOf(const Fg_commodity& cfg) {
    return (cfg.type == 4 ? "Assets/Images/Fishs/fish_" : "Assets/Images/Items/item_") + std::to_string(cfg.item_id) +
           ".png";
}

// Each test decides only when the two rows differ in it. At level 3, a row with condition 5 comes
// after one with condition 2 even if its `function` is smaller, and a banned row comes after both.
int CommodityGrid::MerchantOrder(const Fg_commodity& a, const Fg_commodity& b, int level) {
    const BackPackModel& backPack = Main::model()->backPackModel;
    const bool aBan = CommodityStock::IsBanned(backPack, a.id), bBan = CommodityStock::IsBanned(backPack, b.id);
    if (aBan != bBan) return aBan ? 1 : -1;
    const bool aReach = a.condition <= level, bReach = b.condition <= level;
    if (aReach != bReach) return aReach ? -1 : 1;
    if (a.function != b.function) return a.function < b.function ? -1 : 1;
    return 0;
}

// A row without prerequisites passes, since all_of is true for an empty list.
bool CommodityGrid::PrerequisitesMet(const Fg_commodity& cfg) {
    const BackPackModel& backPack = Main::model()->backPackModel;
    return std::all_of(cfg.prerequisite.begin(), cfg.prerequisite.end(),
                       [&](int id) { return CommodityStock::IsBanned(backPack, id); });
}

// Missing children are tolerated, but `row` itself must not be null: its game object is used
// directly further down.
void CommodityGrid::FillRow(engine::Transform* row, const Fg_commodity& cfg, std::function<void()> onClick) {
    const BackPackModel& backPack = Main::model()->backPackModel;
    if (auto* name = Child<engine::Text>(row, "name")) name->SetText(ScreenTexts::Translate(cfg.name));
    if (auto* image = Child<engine::Image>(row, "fish")) {
        ScreenImages::Set(image, PictureOf(cfg));
        // Resets material and tint, so a reused row does not keep a look given to it earlier.
        image->material = engine::Material::Default();
        image->color = engine::Color::white();
    }
    RowFiller::SetClick(row, std::move(onClick));
    const bool soldOut = CommodityStock::SoldOut(backPack, cfg);
    if (auto* count = Child<engine::Text>(row, "count")) {
        // Only the visibility depends on the row being hourly; the number is written in either
        // case.
        count->gameObject()->SetActive(CommodityStock::IsHourly(cfg));
        count->SetText(std::to_string(CommodityStock::Remaining(backPack, cfg)));
    }
    Show(row, "SoldOut", soldOut);
    // Set both ways, so a reused row becomes clickable again once its goods are in stock.
    if (auto* button = row->gameObject()->GetComponent<engine::Button>()) button->SetInteractable(!soldOut);
    if (auto* tips = row->gameObject()->GetComponent<ItemTipsBtn>()) {
        // The other branch must also write, or a row that last held a type 2 commodity would keep
        // that one's tip.
        if (cfg.type == 2)
            tips->SetData(ScreenTexts::Translate(cfg.name), ScreenTexts::Translate(cfg.description));
        else
            tips->SetData("", "");
    }
}

}  // namespace game
