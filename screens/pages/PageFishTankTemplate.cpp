/*
 * Builds the object tree of the tank transfer page in code: the header with the sort buttons and
 * income panel, and two panes of the same make below it. MakePane returns the parts of a pane, and
 * BuildTemplate copies them into the page's fields, the left pane into the tank fields and the
 * right one into the basket fields. The tips panel is created before the widgets that point at it
 * and moved to the end once all of them exist. The root returned to the caller owns everything.
 */
#include "screens/dialogs/ItemTips.h"
#include "screens/dialogs/ItemTipsBtn.h"
#include "screens/pages/PageClips.h"
#include "screens/pages/PageFishTank.h"
#include "screens/widgets/ScrollListKit.h"
#include "screens/widgets/UiKit.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {
using engine::TextAnchor;
using engine::Vector2;

// Serves as both the row size and the list's cell size, so they cannot drift apart. Two columns
// fit a pane: 2 * 250 + 12 = 512 of the 524 width.
constexpr Vector2 kCell{250, 92};

// A fish row: quality background, picture with its glitter marks, name, weight,
// hourly income and grade.
engine::GameObject* Row(engine::Transform* parent) {
    auto* row = UiKit::Rect(parent, "row", {0, 0}, kCell)->gameObject();
    engine::Transform* r = row->transform();
    engine::Image* rarity = UiKit::Picture(r, "Rarity", {0, 0}, kCell);
    // The picture stretches to the whole cell, so the click area leaves no gaps at the sides.
    rarity->preserveAspect = false;
    rarity->raycastTarget = true;  // the row's click area
    row->AddComponent<engine::Button>()->targetGraphic = rarity;
    engine::Image* fish = UiKit::Picture(r, "fish", {-78, 4}, {86, 64});
    fish->raycastTarget = false;
    for (const char* mark : {"glitter", "rainbowGlitter"}) {
        engine::Image* m = UiKit::Picture(fish->transform(), mark, {30, 20}, {28, 28}, "Assets/Images/Effects/sprinkle_1.png");
        // Both marks use one picture in one place and differ only by tint. Wrapping the name in
        // std::string compares the text; comparing the bare pointers would compare addresses.
        m->color = std::string(mark) == "glitter" ? engine::Color{1, 0.9f, 0.5f, 1} : engine::Color{0.8f, 0.6f, 1, 1};
        m->raycastTarget = false;
        m->gameObject()->SetActive(false);
    }
    engine::Text* name = UiKit::Label(r, "name", {38, 22}, {160, 32}, 20, TextAnchor::MiddleLeft);
    // Long names shrink from size 20 down to 12 to stay within their 160 units.
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 12;
    name->resizeTextMaxSize = 20;
    UiKit::Label(r, "weight", {10, -8}, {104, 30}, 18, TextAnchor::MiddleLeft);
    engine::Transform* price = UiKit::Rect(r, "price", {38, -32}, {160, 30});
    UiKit::Picture(price, "coin", {-70, 0}, {22, 22}, "Assets/Images/UI/Icons/icon_gold.png")->raycastTarget = false;
    UiKit::Label(price, "price", {10, 0}, {130, 30}, 18, TextAnchor::MiddleLeft);
    UiKit::Picture(r, "score", {96, -4}, {40, 40})->raycastTarget = false;
    // Captions would otherwise catch the pointer in front of the row's click area. Passing true
    // includes inactive children.
    for (engine::Text* t : row->GetComponentsInChildren<engine::Text>(true)) t->raycastTarget = false;
    return row;
}

// Carries a pane's widgets from MakePane to BuildTemplate; the pointers are not owning, since the
// objects belong to the page's tree.
struct Pane {
    ScrollViewList* list;
    engine::Text* title;
    engine::Text* count;
    engine::Button* back;
    engine::Button* next;
};

// Everything is placed relative to x, so both panes match: for the left one at -284 the title sits
// at -344, the count at -114 and the arrows at -520 and -184.
Pane MakePane(engine::Transform* t, const std::string& side, float x) {
    Pane p{};
    UiKit::Panel(t, side + "Paper", {x, -40}, {544, 520}, "panel_paper")->raycastTarget = false;
    p.title = UiKit::Label(t, side + "TankTitle", {x - 60, 190}, {260, 44}, 28, TextAnchor::MiddleCenter);
    p.count = UiKit::Label(t, side + "Num", {x + 170, 190}, {120, 40}, 26, TextAnchor::MiddleCenter);
    // Prepares the animation that PageFishTank plays on this label when a move meets a full tank.
    PageClips::Pulse(p.count->gameObject(), "Full", 1.4f, 0.35f);
    p.back = UiKit::KitButton(t, side + "Back", {x - 236, 190}, {52, 48}, "orange", "");
    p.next = UiKit::KitButton(t, side + "Next", {x + 100, 190}, {52, 48}, "orange", "");
    UiKit::Picture(p.back->transform(), "arrow", {0, 0}, {30, 30}, "Assets/Images/UI/Icons/icon_back.png")->raycastTarget = false;
    engine::Image* arrow = UiKit::Picture(p.next->transform(), "arrow", {0, 0}, {30, 30}, "Assets/Images/UI/Icons/icon_back.png");
    arrow->raycastTarget = false;
    // The negative x scale mirrors the back arrow into a forward one.
    arrow->transform()->SetLocalScale({-1, 1, 1});
    p.list = ScrollListKit::List(t, side + "List", {x, -66}, {524, 450}, kCell, {12, 8}, Row(t));
    return p;
}

// Tints the button's own Image, the same component the page recolours when the order changes. The
// colours passed in must therefore agree with the order the page starts with.
engine::Button* SortButton(engine::Transform* parent, const char* name, float x, const char* key, ItemTips* tips,
                           engine::Color colour) {
    engine::Button* button = UiKit::KitButton(parent, name, {x, 262}, {150, 50}, "grey", key);
    UiKit::ButtonLabel(button)->color = engine::Color::white();
    if (auto* image = button->GetComponent<engine::Image>()) image->color = colour;
    auto* press = button->gameObject()->AddComponent<ItemTipsBtn>();
    press->showTips = tips->gameObject();
    press->tipsSide = TipsSide::Right;
    return button;
}
}  // namespace

std::unique_ptr<engine::GameObject> PageFishTank::BuildTemplate() {
    auto root = UiKit::PopupRoot("PagefishTank");
    auto* page = root->AddComponent<PageFishTank>();
    page->soundName = "sfx_popup_open";
    engine::Transform* t = root->transform();
    UiKit::Backdrop(t, {0, 0, 0, 0.35f});
    UiKit::Panel(t, "panel", {0, -6}, {1200, 676}, "panel_wood");
    UiKit::Picture(t, "icon", {-540, 262}, {54, 54}, "Assets/Images/UI/Icons/icon_tank.png")->raycastTarget = false;
    UiKit::CloseButton(t, {568, 296});

    ItemTips* tips = ItemTips::BuildPanel(t, 360);
    // The rarity order is chosen at first.
    page->btnPrice = SortButton(t, "btnPrice", -360, TextKey("L_990203"), tips, page->noSelectColor);
    page->btnRare = SortButton(t, "btnRare", -200, TextKey("L_990204"), tips, page->selectColor);

    const Pane left = MakePane(t, "left", -284);
    const Pane right = MakePane(t, "right", 284);
    page->tankSvl = left.list;
    page->leftScrollRect = left.list->GetComponent<engine::ScrollRect>();
    page->leftTankTitle = left.title;
    page->tankNum = left.count;
    // The page's names do not say "back" and "next": PutInLeft and PubInRight are the left pane's
    // arrows, TakeUpLeft and TakeUpRight the right pane's.
    page->btnPutInLeft = left.back;
    page->btnPubInRight = left.next;
    page->basketSvl = right.list;
    page->rightScrollRect = right.list->GetComponent<engine::ScrollRect>();
    page->rightTankTitle = right.title;
    page->basketNum = right.count;
    page->btnTakeUpLeft = right.back;
    page->btnTakeUpRight = right.next;

    engine::Image* income = UiKit::Panel(t, "incomeInfo", {240, 262}, {440, 54}, "panel_dark");
    UiKit::Picture(income->transform(), "coin", {-190, 0}, {34, 34}, "Assets/Images/UI/Icons/icon_gold.png")
        ->raycastTarget = false;
    page->earnings = UiKit::Label(income->transform(), "earnings", {-60, 0}, {200, 46}, 26, TextAnchor::MiddleLeft,
                                  engine::Color::white());
    page->fishAdd = UiKit::Label(income->transform(), "fishAdd", {130, 0}, {160, 46}, 26, TextAnchor::MiddleCenter,
                                 {0.88f, 0.63f, 0.44f, 1});
    // Leaves the panel itself to receive the press that its ItemTipsBtn needs.
    page->earnings->raycastTarget = page->fishAdd->raycastTarget = false;
    auto* incomeTips = income->gameObject()->AddComponent<ItemTipsBtn>();
    incomeTips->showTips = tips->gameObject();
    incomeTips->tipsSide = TipsSide::Left;
    page->incomeInfo = income->gameObject();
    page->fishAddTips = incomeTips;
    // Later siblings draw on top, so this has to stay after the last widget added to the root, or
    // the tips would open underneath it.
    tips->transform()->SetAsLastSibling();
    return root;
}

}  // namespace game
