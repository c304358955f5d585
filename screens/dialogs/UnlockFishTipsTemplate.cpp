/*
 * Builds the object tree that first-catch cards are cloned from: a dark panel with name, picture,
 * two sparkle emitters and close buttons, plus a facts panel for the long press. It fixes layout
 * and wiring only; SetUI later supplies the name, picture and colours.
 */
#include "framework/config/Consts.h"
#include "screens/dialogs/ItemTips.h"
#include "screens/dialogs/UnlockFishTips.h"
#include "screens/widgets/UiKit.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {
engine::ParticleSystem* Sparkles(engine::Transform* parent, const std::string& name, engine::Vector2 pos, uint32_t seed) {
    auto* particles = UiKit::Rect(parent, name, pos, {10, 10})->gameObject()->AddComponent<engine::ParticleSystem>();
    particles->looping = true;
    particles->duration = 2;
    // At 6 particles a second living 1.2 seconds each, about 7 are alive at a time, and each
    // travels some 48 units (40 x 1.2).
    particles->rateOverTime = 6;
    particles->startLifetime = 1.2f;
    particles->startSpeed = 40;
    particles->startSize = 8;
    particles->seed = seed;
    return particles;
}
}  // namespace

std::unique_ptr<engine::GameObject> UnlockFishTips::BuildTemplate() {
    using engine::TextAnchor;
    auto root = UiKit::PopupRoot("UnlockFishTips");
    auto* card = root->AddComponent<UnlockFishTips>();
    engine::Transform* panel = UiKit::Panel(root->transform(), "card", {0, 0}, {560, 440}, "panel_dark")->transform();
    card->fishName = UiKit::Label(panel, "name", {0, 146}, {440, 60}, 34, TextAnchor::MiddleCenter);
    card->particle1 = Sparkles(panel, "particle1", {-190, 40}, 11);
    card->particle2 = Sparkles(panel, "particle2", {190, 40}, 23);
    engine::Image* fish = UiKit::Picture(panel, "fish", {0, 30}, {320, 160});
    // The picture has to receive pointer input, because the long press is detected on it.
    fish->raycastTarget = true;
    card->fishImage = fish;
    UiKit::CloseButton(panel, {250, 190});
    UiKit::KitButton(panel, "ok", {0, -150}, {200, 60}, "green", TextKey("L_990912"))->gameObject()->SetTag(Consts::Instance()->TAG_BTN_CLOSE);

    // The facts panel beside the picture; its parent is the full-screen root.
    ItemTips* facts = ItemTips::BuildPanel(root->transform(), 380);
    // Must sit on the same object as the picture: SetUI finds it through fishImage's GetComponent.
    auto* press = fish->gameObject()->AddComponent<ItemTipsBtn>();
    press->showTips = facts->gameObject();
    press->tipsSide = TipsSide::Right;
    return root;
}

}  // namespace game
