/*
 * Builds the object tree of the basket page in code: backdrop and panels, the sort bar, the
 * auto-sell pair, the fish list and the bottom action bar, under one root that the caller receives
 * and owns. BuildTemplate stores the widgets the page drives in its public fields as it goes. The
 * tips panel comes before the sort buttons because each of them points at it. Selection-dependent
 * widgets are left in their nothing-selected state.
 */
#include "engine/assets/Catalogue.h"
#include "screens/dialogs/ItemTips.h"
#include "screens/dialogs/ItemTipsBtn.h"
#include "screens/pages/FishListTemplate.h"
#include "screens/pages/PageFishBasket.h"
#include "screens/widgets/UiKit.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {
using engine::TextAnchor;
using engine::Vector2;

// Adds one button of the sort bar; only x varies, so the buttons share a row. Each gets its own
// ItemTipsBtn aimed at the shared panel, but no tip text is set here.
engine::Button* SortButton(engine::Transform* parent, const char* name, float x, const char* key, ItemTips* tips) {
    engine::Button* button = UiKit::KitButton(parent, name, {x, 238}, {150, 52}, "grey", key);
    UiKit::ButtonLabel(button)->color = engine::Color::white();
    auto* press = button->gameObject()->AddComponent<ItemTipsBtn>();
    press->showTips = tips->gameObject();
    press->tipsSide = TipsSide::Right;
    return button;
}
}  // namespace

std::unique_ptr<engine::GameObject> PageFishBasket::BuildTemplate() {
    auto root = UiKit::PopupRoot("PageFishBasket");
    auto* page = root->AddComponent<PageFishBasket>();
    page->soundName = "sfx_popup_open";
    engine::Transform* t = root->transform();
    // The backdrop keeps the HUD below from taking clicks.
    UiKit::Backdrop(t, engine::Color::clear());
    UiKit::Panel(t, "panel", {0, -6}, {1160, 668}, "panel_wood");
    UiKit::Panel(t, "paper", {0, -20}, {1110, 470}, "panel_paper")->raycastTarget = false;
    UiKit::Picture(t, "icon", {-500, 296}, {54, 54}, "Assets/Images/UI/Icons/icon_basket.png");
    UiKit::KeyLabel(t, "title", {-360, 296}, {220, 54}, TextKey("L_990201"), 34, TextAnchor::MiddleLeft);
    UiKit::CloseButton(t, {548, 296});

    ItemTips* tips = ItemTips::BuildPanel(t, 220);
    page->btnOrder = SortButton(t, "btnOrder", -470, TextKey("L_990202"), tips);
    page->btnRare = SortButton(t, "btnRare", -310, TextKey("L_990204"), tips);
    page->btnPrice = SortButton(t, "btnPrice", -150, TextKey("L_990203"), tips);
    page->btnWeight = SortButton(t, "btnWeight", 10, TextKey("L_990205"), tips);
    tips->transform()->SetAsLastSibling();

    // Auto-sell: one of the two buttons shows, the countdown beside the "on" one.
    page->autoSellingOff = UiKit::KitButton(t, "autoSellingOff", {440, 238}, {200, 52}, "grey", TextKey("L_990927"));
    // Both buttons cover the same rectangle, so the page has to keep one of them inactive.
    page->autoSellingOn = UiKit::KitButton(t, "autoSellingOn", {440, 238}, {200, 52}, "green", TextKey("L_990927"));
    // Clock and countdown are children of the "on" button and disappear with it. Their x is
    // relative to it: the clock lands at 440 - 170 = 270, left of the button's edge at 340.
    engine::Transform* on = page->autoSellingOn->transform();
    UiKit::Picture(on, "clock", {-170, 0}, {34, 34}, "Assets/Images/UI/Icons/icon_clock.png");
    page->autoSellingCountDown = UiKit::Label(on, "countDown", {-225, 0}, {80, 40}, 24, TextAnchor::MiddleRight,
                                              engine::Color::white());

    engine::GameObject* row = FishListTemplate::Row(t, {536, 96});
    engine::Transform* r = row->transform();
    // Both marks start inactive, so a row shows neither until binding turns one on.
    UiKit::Picture(r, "Unlock", {-186, 26}, {28, 28}, "Assets/Images/UI/Icons/icon_lock.png")->gameObject()->SetActive(false);
    engine::Image* fresh = UiKit::Picture(r, "New", {-186, -26}, {30, 30}, "Assets/Images/Effects/sprinkle_1.png");
    fresh->color = {1, 0.85f, 0.2f, 1};
    fresh->gameObject()->SetActive(false);
    // Two columns fit: 2 * 536 + 12 = 1084 of the 1096 width. The cell size must stay equal to the
    // row size given above.
    ScrollViewList* list = FishListTemplate::List(t, {0, -20}, {1096, 452}, {536, 96}, {12, 10}, row);
    page->svl = list;
    // Found by child name, so the list builder has to keep calling that child "content".
    page->content = list->transform()->Find("content");

    page->btnAllSelect = UiKit::KitButton(t, "btnAllSelect", {-450, -282}, {180, 60}, "blue", TextKey("L_990907"));
    page->allSelectText = UiKit::ButtonLabel(page->btnAllSelect.get());
    page->allSelectText->color = page->m_noSelectTextColor;
    page->m_btnLock = UiKit::KitButton(t, "btnLock", {-260, -282}, {180, 60}, "yellow", TextKey("L_990908"));
    page->btnPutToInventory = UiKit::KitButton(t, "btnPutToInventory", {-70, -282}, {180, 60}, "orange", TextKey("L_990909"));
    engine::Image* sum = UiKit::Panel(t, "sum", {210, -282}, {220, 58}, "panel_dark");
    sum->raycastTarget = false;
    UiKit::Picture(sum->transform(), "coin", {-80, 0}, {34, 34}, "Assets/Images/UI/Icons/icon_gold.png");
    page->priceSumText = UiKit::Label(sum->transform(), "priceSumText", {16, 0}, {150, 50}, 28, TextAnchor::MiddleLeft,
                                      engine::Color::white());
    // Nothing is selected at first: the sum stays hidden and Sell cannot be pressed.
    sum->gameObject()->SetActive(false);
    page->btnSell = UiKit::KitButton(t, "btnSell", {440, -282}, {200, 60}, "green", TextKey("L_990906"));
    page->btnSell->SetInteractable(false);

    auto* audio = root->AddComponent<engine::AudioSource>();
    engine::LoadResult clip = engine::Catalogue::LoadNow("Assets/Sounds/sfx_stamp.wav", engine::AssetKind::AudioClip);
    // A failed load leaves the source without a clip, and the page is still built.
    if (clip.ok) audio->clip = clip.asset.As<engine::AudioClip>();
    page->lockAudio = audio;
    return root;
}

}  // namespace game
