/*
 * Builds the auto-sell popup's widget tree in code and stores its toggles and buttons in the
 * component's fields. BuildTemplate lays a wood panel with a paper sheet on it, then fills the
 * sheet with a row each for rarity, grade and version and a last row of two labelled toggles. The
 * small helpers above it give every toggle the same box and lock. The order in which toggles are
 * pushed into a list fixes their index, so it must not change alone.
 */
#include "screens/pages/AutoSellingSetting.h"
#include "screens/widgets/FishRowBinder.h"
#include "screens/widgets/UiKit.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {
using engine::TextAnchor;
using engine::Vector2;

// A square toggle showing a picture; the lock over it shows while it keeps back.
engine::Toggle* PictureToggle(engine::Transform* parent, const std::string& name, Vector2 pos, const std::string& picture) {
    engine::Image* box = UiKit::Panel(parent, name, pos, {84, 84}, "panel_slot");
    if (!picture.empty()) UiKit::Picture(box->transform(), "picture", {0, 0}, {68, 68}, picture);
    engine::Image* lock = UiKit::Picture(box->transform(), "keep", {26, -26}, {34, 34}, "Assets/Images/UI/Icons/icon_lock.png");
    auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic = box;
    toggle->graphic = lock;
    // Sets the starting state silently, so building the template raises no change event.
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

// A toggle with a label to its right.
engine::Toggle* LabelToggle(engine::Transform* parent, const std::string& name, Vector2 pos, const std::string& key) {
    // The empty picture leaves just the box and its lock. The label hangs on the 84-wide box:
    // centred at 220 and 340 wide, it starts at 50, which is 8 past the box's edge at 42.
    engine::Toggle* toggle = PictureToggle(parent, name, pos, "");
    UiKit::KeyLabel(toggle->transform(), "label", {220, 0}, {340, 60}, key, 24, TextAnchor::MiddleLeft);
    return toggle;
}

void RowLabel(engine::Transform* parent, const char* name, float y, const std::string& key) {
    UiKit::KeyLabel(parent, name, {-250, y}, {200, 60}, key, 26, TextAnchor::MiddleLeft);
}
}  // namespace

std::unique_ptr<engine::GameObject> AutoSellingSetting::BuildTemplate() {
    auto root = UiKit::PopupRoot("AutoSellingSetting");
    auto* popup = root->AddComponent<AutoSellingSetting>();
    popup->soundName = "sfx_popup_open";
    engine::Transform* t = root->transform();
    UiKit::Backdrop(t, engine::Color::clear());
    UiKit::Panel(t, "panel", {0, 0}, {900, 640}, "panel_wood");
    engine::Image* paper = UiKit::Panel(t, "paper", {0, -10}, {840, 500}, "panel_paper");
    paper->raycastTarget = false;
    UiKit::KeyLabel(t, "title", {-120, 282}, {560, 54}, TextKey("L_990927"), 32, TextAnchor::MiddleLeft);
    UiKit::CloseButton(t, {412, 282});
    engine::Transform* p = paper->transform();
    UiKit::KeyLabel(p, "hint", {0, 214}, {800, 44}, TextKey("L_991901"), 22, TextAnchor::MiddleCenter);

    RowLabel(p, "rarityLabel", 140, TextKey("L_990204"));
    // Columns step by 94, an 84 box and a gap of 10. The sixth sits at -150 + 470 = 320 and ends
    // at 362, inside the sheet's half width of 420.
    for (int r = 1; r <= 6; ++r)
        popup->rarityList.push_back(
            PictureToggle(p, "rarity" + std::to_string(r), {-150.f + 94.f * (r - 1), 140}, FishRowBinder::RarityPicture(r)));
    RowLabel(p, "gradeLabel", 40, TextKey("L_991902"));
    for (int g = 0; g < 4; ++g)
        popup->qualityList.push_back(PictureToggle(p, "quality" + std::to_string(g), {-150.f + 94.f * g, 40},
                                                   FishRowBinder::GradePicture(static_cast<FishScore>(g))));
    RowLabel(p, "versionLabel", -60, TextKey("L_991903"));
    popup->versionList.push_back(PictureToggle(p, "versionNormal", {-150, -60}, FishRowBinder::FishPicture(10001, false)));
    engine::Toggle* glitter = PictureToggle(p, "versionGlitter", {-56, -60}, FishRowBinder::FishPicture(10001, true));
    // Added after the lock and in the opposite corner, so neither mark hides the other.
    UiKit::Picture(glitter->transform(), "glitter", {-24, 24}, {30, 30}, "Assets/Images/Effects/sprinkle_2.png");
    popup->versionList.push_back(glitter);
    popup->treasures = LabelToggle(p, "treasures", {-330, -170}, TextKey("L_990122"));
    popup->applyToSelectAll = LabelToggle(p, "applyToSelectAll", {80, -170}, TextKey("L_991904"));

    // Both buttons share one place, so only one may be active at a time. They span -323 to -261,
    // just under the sheet's lower edge at -260.
    popup->btnTurnOff = UiKit::KitButton(t, "btnTurnOff", {0, -292}, {240, 62}, "grey", TextKey("L_991906"));
    popup->btnTurnOn = UiKit::KitButton(t, "btnTurnOn", {0, -292}, {240, 62}, "green", TextKey("L_991905"));
    return root;
}

}  // namespace game
