// The catalogue's template: a paper panel with four tabs on its right edge, a title
// with its completion bar per tab, the entry grids (fish of a spot, treasures,
// miracle fish), the two friend cards and the page buttons.
#include "engine/ui/Layout.h"
#include "screens/dialogs/ItemTips.h"
#include "screens/dialogs/ItemTipsBtn.h"
#include "screens/pages/PageCataLog.h"
#include "screens/widgets/UiKit.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {
using engine::TextAnchor;
using engine::Vector2;

// Nine columns take 9 * 110 + 8 * 6 = 1038, just inside the 1040 wide grids. A larger cell or gap
// needs wider grids or fewer columns.
constexpr Vector2 kCell{110, 112};
constexpr Vector2 kSpacing{6, 6};

// Returns the image it hides, so that a part can be created, hidden and adjusted in one
// expression.
engine::Image* Hidden(engine::Image* image) {
    image->gameObject()->SetActive(false);
    return image;
}

// One entry: its slot (button, tooltip), "Rarity", "fish", "fish_glitter", "name",
// "btnReversal", "badge" and "New".
engine::GameObject* EntryTemplate(engine::Transform* parent, ItemTips* tips) {
    engine::Image* back = UiKit::Panel(parent, "entry", {0, 0}, kCell, "panel_slot");
    engine::GameObject* entry = back->gameObject();
    auto* button = entry->AddComponent<engine::Button>();
    button->targetGraphic = back;
    auto* press = entry->AddComponent<ItemTipsBtn>();
    // All entries point at the one tooltip panel of the page; none has a panel of its own.
    press->showTips = tips->gameObject();
    engine::Transform* t = entry->transform();
    // The pictures cover much of the slot. They take no raycasts, so that a press on them reaches
    // the slot's button and tooltip. The child names are the paths SetFishItem looks up; a renamed
    // part would silently stop being updated.
    UiKit::Picture(t, "Rarity", {0, 12}, {84, 84})->raycastTarget = false;
    UiKit::Picture(t, "fish", {0, 12}, {76, 60})->raycastTarget = false;
    // Same place and size as "fish", so the swap in the middle of a flip does not shift the
    // picture.
    Hidden(UiKit::Picture(t, "fish_glitter", {0, 12}, {76, 60}))->raycastTarget = false;
    engine::Text* name = UiKit::Label(t, "name", {0, -40}, {kCell.x - 8, 30}, 16, TextAnchor::MiddleCenter);
    // Names vary in length with the language; a long one shrinks, down to size 9, to stay in the
    // cell.
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 9;
    Hidden(UiKit::Picture(t, "btnReversal", {-38, 40}, {26, 26}, "Assets/Images/Effects/sprinkle_2.png"));
    Hidden(UiKit::Picture(t, "badge", {36, 38}, {34, 34}));
    engine::Image* fresh = Hidden(UiKit::Panel(t, "New", {-30, -14}, {44, 24}, "panel_bubble"));
    fresh->color = {0.95f, 0.35f, 0.3f, 1};
    UiKit::Label(fresh->transform(), "Text", {0, 0}, {44, 24}, 14, TextAnchor::MiddleCenter, engine::Color::white())->SetText("NEW");
    // This entry is the pattern for the grid's rows and stays hidden itself.
    entry->SetActive(false);
    return entry;
}

engine::RectTransform* Grid(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size, ItemTips* tips) {
    engine::RectTransform* group = UiKit::Rect(parent, name, pos, size);
    auto* grid = group->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kCell;
    grid->spacing = kSpacing;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Treasures come 18 a page, which makes two full rows of nine.
    grid->constraintCount = 9;
    EntryTemplate(group, tips);
    return group;
}

// A tab's title: the label (child 0) and the completion bar "slideBg/slide" with its
// percentage "slideBg/percentage".
engine::RectTransform* TitleBar(engine::Transform* parent, const std::string& name, const std::string& key) {
    engine::RectTransform* title = UiKit::Rect(parent, name, {0, 262}, {1040, 44});
    // The label must be created before the bar, because SetFishPage reaches it as child 0. Without
    // a key it stays blank until a page writes the text, as for the spot name, which changes with
    // the page.
    if (key.empty()) UiKit::Label(title, "name", {-330, 0}, {360, 44}, 26, TextAnchor::MiddleLeft);
    else UiKit::KeyLabel(title, "name", {-330, 0}, {360, 44}, key, 26, TextAnchor::MiddleLeft);
    engine::Image* bar = UiKit::Panel(title, "slideBg", {220, 0}, {420, 30}, "bar_frame");
    engine::Image* fill = UiKit::Picture(bar->transform(), "slide", {0, 0}, {408, 20}, "Assets/Images/UI/Panels/bar_fill.png");
    // The fill is stretched to the frame, so its picture must not keep its own proportions. SetBar
    // then shows part of it through fillAmount, starting from empty.
    fill->preserveAspect = false;
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->fillAmount = 0;
    UiKit::Label(bar->transform(), "percentage", {0, 0}, {400, 34}, 20, TextAnchor::MiddleCenter, engine::Color::white());
    return title;
}

engine::Button* Tab(engine::Transform* panel, const std::string& name, float y, const std::string& key,
                    const engine::SpriteHandle& plain) {
    // Starts at the resting position; the page's TabGroup is given this and the selected position.
    return TabGroup::TabButton(panel, name, {PageCataLog::kTabRestX, y}, {110, 92}, key, plain);
}

// A friend card: "npc" (picture, name, favour pips, wish, brief, three keepsake
// slots) and "questionMark" for an empty card.
void FriendCard(engine::Transform* parent, const std::string& name, float x) {
    // Everything a met friend shows sits under "npc", so SetFriendCard can swap the whole card for
    // the question mark with two switches.
    engine::Image* card = UiKit::Panel(parent, name, {x, -20}, {500, 440}, "panel_slot");
    engine::Transform* npc = UiKit::Rect(card->transform(), "npc", {0, 0}, {500, 440});
    UiKit::Picture(npc, "Image", {-150, 110}, {160, 160});
    UiKit::Label(npc, "name", {90, 160}, {280, 44}, 28, TextAnchor::MiddleLeft);
    engine::RectTransform* pips = UiKit::Rect(npc, "favorability", {90, 110}, {280, 30});
    for (int i = 0; i < 5; ++i) {
        // Spaced 55 apart around the centre: -110, -55, 0, 55, 110. At 48 wide, that leaves gaps
        // of 7.
        engine::Image* pip = UiKit::Panel(pips, "pip" + std::to_string(i), {-110.f + i * 55.f, 0}, {48, 20}, "bar_frame");
        engine::Image* fill = UiKit::Picture(pip->transform(), "fill", {0, 0}, {40, 12}, "Assets/Images/UI/Panels/bar_fill.png");
        fill->preserveAspect = false;
        fill->type = engine::Image::Type::Filled;
        // Filled horizontally, so a pip can also be shown partly full.
        fill->fillMethod = engine::Image::FillMethod::Horizontal;
    }
    engine::RectTransform* wish = UiKit::Rect(npc, "wish", {0, 10}, {460, 60});
    UiKit::Label(wish, "curWish", {0, 0}, {460, 60}, 20, TextAnchor::MiddleCenter)->resizeTextForBestFit = true;
    UiKit::Label(npc, "brief", {0, -70}, {460, 100}, 18, TextAnchor::UpperLeft)->resizeTextForBestFit = true;
    engine::RectTransform* group = UiKit::Rect(npc, "treasureGroup", {0, -170}, {400, 80});
    // The slots are addressed by child index, in the order of the three keepsakes, so nothing else
    // may be added to this group before them.
    for (int i = 0; i < 3; ++i) {
        engine::Image* slot = UiKit::Panel(group, "slot" + std::to_string(i), {-130.f + i * 130.f, 0}, {80, 80}, "panel_dark");
        UiKit::Label(slot->transform(), "QuestionMark", {0, 0}, {80, 80}, 40, TextAnchor::MiddleCenter, engine::Color::white())
            ->SetText("?");
        // SetFriendCard turns on either the icon or the question mark; hidden at first, the icon
        // leaves the slot looking locked.
        Hidden(UiKit::Picture(slot->transform(), "icon", {0, 0}, {64, 64}));
    }
    engine::Text* unknown = UiKit::Label(card->transform(), "questionMark", {0, 0}, {200, 200}, 120, TextAnchor::MiddleCenter);
    unknown->SetText("?");
    unknown->gameObject()->SetActive(false);
}

}  // namespace

// Assembles the hierarchy and stores references to the parts the page changes later. OnCloned has
// to remap each object reference set here, so a new one must be added in both places.
std::unique_ptr<engine::GameObject> PageCataLog::BuildTemplate() {
    auto root = UiKit::PopupRoot("PageCataLog");
    auto* page = root->AddComponent<PageCataLog>();
    page->selectBG = UiKit::KitSprite("Assets/Images/UI/Buttons/tab_selected.png");
    page->noSelectBg = UiKit::KitSprite("Assets/Images/UI/Buttons/tab.png");
    engine::Transform* panel = UiKit::Panel(root->transform(), "panel", {-70, -10}, {1100, 630}, "panel_paper")->transform();
    // Built before the bodies, since the entry patterns and the help button need its object.
    ItemTips* tips = ItemTips::BuildPanel(root->transform(), 420);
    engine::RectTransform* bodies = UiKit::Fill(panel, "bodies");

    engine::RectTransform* fish = UiKit::Fill(bodies, "fishCatalog");
    page->fishCatalogObject = fish->gameObject();
    // No key: the title is the spot's name, written by SetFishPage.
    page->spotTitle = TitleBar(fish, "spotTitle", "");
    // Holds four rows: 4 * 112 + 3 * 6 = 466 of the 472 height.
    page->spotContent = Grid(fish, "spotContent", {0, -8}, {1040, 472}, tips);

    engine::RectTransform* treasure = UiKit::Fill(bodies, "treasureCatalog");
    page->treasureCatalogObject = treasure->gameObject();
    page->treasureTitle = TitleBar(treasure, "treasureTitle", TextKey("L_990122"));
    // Two rows need 2 * 112 + 6 = 230, which fits the 236 height.
    page->treasureContent = Grid(treasure, "treasureContent", {0, 60}, {1040, 236}, tips);

    engine::RectTransform* miracle = UiKit::Fill(bodies, "miracleCatalog");
    page->miracleCatalogObject = miracle->gameObject();
    page->miracleTitle = TitleBar(miracle, "miracleTitle", TextKey("L_990128"));
    page->miracleContent = Grid(miracle, "miracleContent", {0, 60}, {1040, 236}, tips);

    engine::RectTransform* friends = UiKit::Fill(bodies, "friendCatalog");
    page->friendCatalogObject = friends->gameObject();
    page->friendTitle = TitleBar(friends, "friendTitle", TextKey("L_990921"));
    engine::RectTransform* cards = UiKit::Rect(friends, "friendContent", {0, 0}, {1040, 460});
    // The card order is fixed: child 0 takes the map's initial friend and child 1 the secondary
    // one. At 500 wide and 262 off centre, they stand 24 apart.
    FriendCard(cards, "card0", -262);
    FriendCard(cards, "card1", 262);
    page->friendContent = cards;
    // Leaves the fish body on, matching the tab that OnFirstFrame opens.
    for (auto* body : {treasure, miracle, friends}) body->gameObject()->SetActive(false);

    // The tabs are 92 high and set 100 apart, which leaves a gap of 8 between them.
    page->btnFishCatalog = Tab(panel, "btnFishCatalog", 220, TextKey("L_990920"), page->noSelectBg);
    page->btnTreasureCatalog = Tab(panel, "btnTreasureCatalog", 120, TextKey("L_990122"), page->noSelectBg);
    page->btnMiracleCatalog = Tab(panel, "btnMiracleCatalog", 20, TextKey("L_990128"), page->noSelectBg);
    page->btnFriendCatalog = Tab(panel, "btnFriendCatalog", -80, TextKey("L_990921"), page->noSelectBg);

    page->btnLeftPage = UiKit::KitButton(panel, "btnLeftPage", {-120, -282}, {70, 46}, "blue", "");
    UiKit::ButtonLabel(page->btnLeftPage.get())->SetText("<");
    page->pageText = UiKit::Label(panel, "pageText", {0, -282}, {160, 40}, 24, TextAnchor::MiddleCenter);
    page->btnRightPage = UiKit::KitButton(panel, "btnRightPage", {120, -282}, {70, 46}, "blue", "");
    UiKit::ButtonLabel(page->btnRightPage.get())->SetText(">");

    engine::Button* help = UiKit::KitButton(panel, "help", {470, -282}, {50, 46}, "yellow", "");
    UiKit::ButtonLabel(help)->SetText("?");
    auto* helpTips = help->gameObject()->AddComponent<ItemTipsBtn>();
    helpTips->showTips = tips->gameObject();
    // The button sits near the right edge of the panel, so its tooltip opens towards the middle.
    // Its text is set by the fish and miracle tabs, and the other two hide it.
    helpTips->tipsSide = TipsSide::Left;
    page->help = helpTips;
    UiKit::CloseButton(panel, {530, 295});
    // Keeps the tooltip last among the root's children, so that it is drawn over the panel and its
    // entries.
    tips->transform()->SetAsLastSibling();
    return root;
}

}  // namespace game
