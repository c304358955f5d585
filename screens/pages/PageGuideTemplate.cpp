/*
 * Builds the inactive parts a guide popup is cloned from: a dimming backdrop, one picture, a dark
 * strip, the Next button and a hidden caption label that the running page uses as its pattern.
 */
#include "screens/pages/PageGuide.h"
#include "screens/widgets/UiKit.h"
#include "framework/config/TextKeys.h"

namespace game {

std::unique_ptr<engine::GameObject> PageGuide::BuildTemplate() {
    auto root = UiKit::PopupRoot("PageGuide");
    auto* page = root->AddComponent<PageGuide>();
    // The backdrop keeps the game below from taking clicks.
    UiKit::Backdrop(root->transform(), {0, 0, 0, 0.6f});
    page->image = UiKit::Picture(root->transform(), "image", {0, 70}, {864, 540});
    UiKit::Panel(root->transform(), "captionStrip", {0, -320}, {860, 76}, "panel_dark")->raycastTarget = false;
    // Captions are placed from the picture's centre.
    page->textContent = UiKit::Rect(root->transform(), "textContent", {0, 70}, {864, 540});
    engine::Text* caption = UiKit::Label(page->textContent.get(), "BaseText", {0, 0}, {840, 66}, 26,
                                         engine::TextAnchor::MiddleCenter, engine::Color::white());
    // Long captions shrink from size 26, but not below 16, to stay inside the 840 by 66 box.
    caption->resizeTextForBestFit = true;
    caption->resizeTextMinSize = 16;
    caption->resizeTextMaxSize = 26;
    caption->gameObject()->SetActive(false);
    page->BaseText = caption;
    page->btnNext = UiKit::KitButton(root->transform(), "btnNext", {532, -320}, {170, 64}, "green", TextKey("L_990914"));
    return root;
}

}  // namespace game
