/*
 * Builds the template of the upgrades page: backdrop, panel, title, close button, four property
 * cards, one tips panel shared by the cards, and the level-up sound. BuildTemplate registers the
 * animation callback and creates the tips panel first, then has Row assemble each card around that
 * panel. No player data is written here; the cards only get named children and clips, with the
 * parts that appear later switched off.
 */
#include "engine/assets/Catalogue.h"
#include "screens/dialogs/ItemTips.h"
#include "screens/dialogs/ItemTipsBtn.h"
#include "screens/pages/PageClips.h"
#include "screens/pages/PageUpgrade.h"
#include "screens/widgets/UiKit.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {
using engine::TextAnchor;

// One property card: picture, level badge, name, pips or the extra label, price.
engine::Transform* Row(engine::Transform* parent, int i, float x, ItemTips* tips) {
    engine::Image* card = UiKit::Panel(parent, "row_" + std::to_string(i), {x, 0}, {252, 470}, "panel_paper");
    engine::Transform* r = card->transform();
    card->gameObject()->AddComponent<engine::Button>()->targetGraphic = card;

    engine::Image* picture = UiKit::Picture(r, "Image", {0, 100}, {190, 190});
    auto* ctrl = picture->gameObject()->AddComponent<PageUpgradeAnimCtrl>();
    ctrl->image = picture;
    // The clip carries the name of the method to call as a string, so it must stay equal to the
    // name registered in BuildTemplate.
    ctrl->anim = PageClips::Pulse(picture->gameObject(), "UpgradeImage", 1.2f, 0.5f, "ListenerChangeImage", 0.25f);
    // The picture, badge, pips and price parts give up raycasts so that a press on them reaches
    // the card, which holds the button and the tips trigger.
    picture->raycastTarget = false;

    engine::Image* badge = UiKit::Panel(r, "badge", {-92, 198}, {60, 60}, "panel_dark");
    badge->raycastTarget = false;
    engine::Text* level = UiKit::Label(r, "level", {-92, 198}, {60, 56}, 32, TextAnchor::MiddleCenter,
                                       engine::Color::white());
    PageClips::Pulse(level->gameObject(), "LevelUp", 1.5f);
    engine::Text* name = UiKit::Label(r, "name", {0, -26}, {236, 48}, 26, TextAnchor::MiddleCenter);
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 16;
    name->resizeTextMaxSize = 26;

    engine::Transform* pips = UiKit::Rect(r, "SecondaryLv", {0, -82}, {220, 34});
    for (int p = 0; p < 5; ++p) {
        // Five pips 36 wide at a step of 42 leave gaps of 6: p = 0 lands at -84, p = 2 at 0, p = 4
        // at 84.
        engine::Image* pip = UiKit::Panel(pips, "pip_" + std::to_string(p), {-84.f + 42.f * p, 0}, {36, 26}, "panel_slot");
        pip->raycastTarget = false;
        PageClips::Pulse(pip->gameObject(), "LevelUpanim", 1.6f);
    }
    engine::Text* extra = UiKit::Label(r, "extra", {0, -82}, {220, 40}, 30, TextAnchor::MiddleCenter,
                                       {1, 0.8f, 0, 1});
    PageClips::Pulse(extra->gameObject(), "Extra", 1.5f);
    // This label occupies the same spot as the pips, so it starts hidden and only one of the two
    // should be visible at a time.
    extra->gameObject()->SetActive(false);

    engine::Image* priceBack = UiKit::Panel(r, "price", {0, -176}, {200, 62}, "panel_dark");
    priceBack->raycastTarget = false;
    UiKit::Picture(priceBack->transform(), "icon", {-66, 0}, {38, 38}, "Assets/Images/UI/Icons/icon_gold.png")
        ->raycastTarget = false;
    UiKit::Label(priceBack->transform(), "price", {18, 0}, {130, 54}, 30, TextAnchor::MiddleCenter);

    engine::Transform* fx = UiKit::Rect(r, "FXlevelUp", {0, 100}, {200, 200});
    PageClips::Pulse(fx->gameObject(), "FX", 1.25f);
    engine::Text* caption = UiKit::Label(fx, "font", {0, -10}, {200, 50}, 34, TextAnchor::MiddleCenter, {1, 0.85f, 0.2f, 1});
    caption->SetText("+1");
    caption->gameObject()->SetActive(false);

    auto* press = card->gameObject()->AddComponent<ItemTipsBtn>();
    press->showTips = tips->gameObject();
    // Tips open towards the middle of the page: the cards at -408 and -136 show them on the right,
    // those at 136 and 408 on the left.
    press->tipsSide = x > 0 ? TipsSide::Left : TipsSide::Right;
    return r;
}
}  // namespace

std::unique_ptr<engine::GameObject> PageUpgrade::BuildTemplate() {
    engine::Methods::Add<PageUpgradeAnimCtrl>("ListenerChangeImage", &PageUpgradeAnimCtrl::ListenerChangeImage);
    auto root = UiKit::PopupRoot("PageUpgrade");
    auto* page = root->AddComponent<PageUpgrade>();
    page->soundName = "sfx_popup_open";
    engine::Transform* t = root->transform();
    // The backdrop keeps the camp and the HUD below from taking clicks.
    UiKit::Backdrop(t, {0, 0, 0, 0.35f});
    UiKit::Panel(t, "panel", {0, -10}, {1160, 620}, "panel_wood");
    UiKit::Picture(t, "icon", {-500, 262}, {54, 54}, "Assets/Images/UI/Icons/icon_upgrade.png");
    UiKit::KeyLabel(t, "title", {-300, 262}, {300, 54}, TextKey("L_990915"), 34, TextAnchor::MiddleLeft);
    UiKit::CloseButton(t, {548, 262});

    ItemTips* tips = ItemTips::BuildPanel(t, 300);
    engine::Transform* content = UiKit::Rect(t, "levelUpContent", {0, -40}, {1100, 470});
    // Cards 252 wide at a step of 272 span -534 to 534, inside the 1100 wide content. RowOfChild
    // finds the player's row by child index, so the order of the cards matters.
    for (int i = 0; i < 4; ++i) Row(content, i, -408.f + 272.f * i, tips);
    // The tips panel had to exist before the cards that point to it; moving it last puts it in
    // front of them.
    tips->transform()->SetAsLastSibling();
    page->levelUpContent = content;

    auto* audio = root->AddComponent<engine::AudioSource>();
    engine::LoadResult clip = engine::Catalogue::LoadNow("Assets/Sounds/sfx_level_up.wav", engine::AssetKind::AudioClip);
    // If the sound fails to load, the source stays without a clip and the page is still built.
    if (clip.ok) audio->clip = clip.asset.As<engine::AudioClip>();
    page->audioSource = audio;
    return root;
}

}  // namespace game
