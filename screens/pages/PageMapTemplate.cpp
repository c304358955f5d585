/*
 * Lays out the map page: one card per entry of kSpots, a car marker and a single tip panel shared
 * by the cards. The object names and the nesting built here are what the page's run-time code
 * relies on to find ids, buttons and positions.
 */
#include "screens/dialogs/ItemTips.h"
#include "screens/dialogs/ItemTipsBtn.h"
#include "screens/pages/PageClips.h"
#include "screens/pages/PageMap.h"
#include "screens/widgets/UiKit.h"

namespace game {
namespace {
using engine::TextAnchor;

// One map card: its map id, which also selects its picture and name text, and its position within
// spotContent.
struct SpotPlace {
    int id;
    engine::Vector2 at;
};
// The spots along the road from the pond to the coast.
constexpr SpotPlace kSpots[] = {{2001, {-380, 110}}, {2002, {-90, -110}}, {2003, {170, 130}},
                                {2004, {380, -100}}, {2005, {-360, -170}}};
}  // namespace

std::unique_ptr<engine::GameObject> PageMap::BuildTemplate() {
    auto root = UiKit::PopupRoot("PageMap");
    auto* page = root->AddComponent<PageMap>();
    page->soundName = "sfx_popup_open";
    engine::Transform* t = root->transform();
    UiKit::Backdrop(t, {0, 0, 0, 0.35f});
    UiKit::Panel(t, "panel", {0, -10}, {1100, 640}, "panel_wood");
    UiKit::Panel(t, "paper", {0, -34}, {1040, 540}, "panel_paper")->raycastTarget = false;
    UiKit::Picture(t, "icon", {-470, 262}, {54, 54}, "Assets/Images/UI/Icons/icon_map.png")->raycastTarget = false;
    UiKit::CloseButton(t, {518, 262});

    ItemTips* tips = ItemTips::BuildPanel(t, 320);
    engine::Transform* map = UiKit::Rect(t, "map", {0, -34}, {1040, 540});
    // Same size and centre as its parent, so that the car, a child of map, can use the spots'
    // coordinates directly.
    engine::Transform* spots = UiKit::Rect(map, "spotContent", {0, 0}, {1040, 540});
    for (const SpotPlace& s : kSpots) {
        const std::string id = std::to_string(s.id);
        // MapIdOf reads the id back from this name, and the button goes on the card itself because
        // the page looks for it on the spot's own object.
        engine::Image* card = UiKit::Panel(spots, "spot_" + id, s.at, {220, 170}, "panel_slot");
        auto* button = card->gameObject()->AddComponent<engine::Button>();
        button->targetGraphic = card;
        UiKit::Picture(card->transform(), "picture", {0, 14}, {200, 112}, "Assets/Images/Scenes/" + id + "/spot_" + id + "_noon.png")
            ->raycastTarget = false;
        engine::Text* name = UiKit::KeyLabel(card->transform(), "name", {0, -62}, {210, 40}, "L_" + id, 24,
                                             TextAnchor::MiddleCenter);
        name->resizeTextForBestFit = true;
        name->resizeTextMinSize = 14;
        name->resizeTextMaxSize = 24;
        auto* press = card->gameObject()->AddComponent<ItemTipsBtn>();
        press->showTips = tips->gameObject();
        // The tip opens towards the middle of the map: the card at x 170 shows it on its left, the
        // one at x -90 on its right. An x of exactly 0 would count as right.
        press->tipsSide = s.at.x > 0 ? TipsSide::Left : TipsSide::Right;
    }
    engine::Image* car = UiKit::Picture(map, "car", {0, 0}, {64, 64}, "Assets/Images/UI/Icons/icon_camp.png");
    car->raycastTarget = false;
    PageClips::Hop(car->gameObject(), "Drive", 30, 0.6f);
    // Moved behind the map in sibling order, so that the tip is drawn over the cards and the car.
    tips->transform()->SetAsLastSibling();
    page->spotContent = spots;
    page->car = static_cast<engine::RectTransform*>(car->transform());
    return root;
}

}  // namespace game
