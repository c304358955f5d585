/*
 * Builds the object tree of the hand-in page and stores the widgets that the page logic drives:
 * the task sign, the text, the list and the submit button. The returned root owns the tree, and
 * the page component lives on it.
 */
#include "screens/pages/FishListTemplate.h"
#include "screens/pages/PageCommit.h"
#include "screens/widgets/UiKit.h"
#include "framework/config/TextKeys.h"

namespace game {

std::unique_ptr<engine::GameObject> PageCommit::BuildTemplate() {
    auto root = UiKit::PopupRoot("PageCommit");
    auto* page = root->AddComponent<PageCommit>();
    page->soundName = "sfx_popup_open";
    engine::Transform* t = root->transform();
    UiKit::Backdrop(t, engine::Color::clear());
    UiKit::Panel(t, "panel", {0, -6}, {1160, 668}, "panel_wood");
    UiKit::KeyLabel(t, "title", {-330, 296}, {300, 54}, TextKey("L_991002"), 34, engine::TextAnchor::MiddleLeft);
    UiKit::CloseButton(t, {548, 296});
    engine::Image* strip = UiKit::Panel(t, "taskStrip", {0, 226}, {1110, 70}, "panel_dark");
    // The strip is decoration, so it is kept from taking pointer input; the paper behind the list
    // is treated likewise.
    strip->raycastTarget = false;
    page->taskSign = UiKit::Picture(strip->transform(), "taskSign", {-515, 0}, {46, 46}, "Assets/Images/UI/Icons/icon_collection.png");
    page->tips = UiKit::Label(strip->transform(), "tips", {30, 0}, {1020, 62}, 24, engine::TextAnchor::MiddleLeft);
    page->tips->resizeTextForBestFit = true;
    page->tips->resizeTextMinSize = 14;
    page->tips->resizeTextMaxSize = 24;
    UiKit::Panel(t, "paper", {0, -40}, {1110, 430}, "panel_paper")->raycastTarget = false;
    // The row size must match the one given to List. Two rows of 536 plus 12 make 1084, which fits
    // the list width of 1096.
    engine::GameObject* row = FishListTemplate::Row(t, {536, 96});
    page->svl = FishListTemplate::List(t, {0, -40}, {1096, 412}, {536, 96}, {12, 10}, row);
    page->btnSubmit = UiKit::KitButton(t, "btnSubmit", {0, -292}, {240, 62}, "green", TextKey("L_991002"));
    // Stays off until UpdateSubmit finds a task and enough chosen fish.
    page->btnSubmit->SetInteractable(false);
    return root;
}

}  // namespace game
