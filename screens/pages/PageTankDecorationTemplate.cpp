#include "screens/pages/PageTankDecoration.h"
#include "screens/widgets/ScrollListKit.h"
#include "screens/widgets/UiKit.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {
using engine::TextAnchor;

// The panel is laid out in the tank popup's units (2560 x 1440 for the screen).
constexpr float kTab = 150;

// A tab: a kit tab picture holding a sample piece of its kind, in a holder of its
// own so that the tab group keeps it in place (its x in the holder is 0).
engine::Button* MakeTab(engine::Transform* parent, const std::string& name, float x, int sampleId) {
    engine::Transform* holder = UiKit::Rect(parent, name + "Holder", {x, 0}, {kTab, kTab});
    engine::Image* back = UiKit::Panel(holder, name, {0, 0}, {kTab, kTab}, "panel_slot");
    back->sprite = UiKit::KitSprite("Assets/Images/UI/Buttons/btn_grey.png");
    back->type = engine::Image::Type::Simple;  // the button picture stretched whole
    auto* button = back->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = back;
    // The selected tab cannot be pressed; it keeps its colours.
    button->transition = engine::Selectable::Transition::Scale;
    UiKit::Picture(back->transform(), "icon", {0, 0}, {kTab - 24, kTab - 24},
                   "Assets/Images/Fishs/fish_" + std::to_string(sampleId) + ".png")
        ->raycastTarget = false;
    return button;
}

engine::GameObject* Row(engine::Transform* parent) {
    auto* row = UiKit::Rect(parent, "row", {0, 0}, {200, 272})->gameObject();
    engine::Transform* r = row->transform();
    engine::Image* rarity = UiKit::Panel(r, "Rarity", {0, 0}, {200, 272}, "panel_paper");
    static_cast<engine::RectTransform*>(rarity->transform())->StretchToParent();
    row->AddComponent<engine::Button>()->targetGraphic = rarity;
    UiKit::Picture(r, "fish", {0, 30}, {184, 150})->raycastTarget = false;
    engine::Image* mark = UiKit::Picture(r, "earnings", {-70, 104}, {48, 48}, "Assets/Images/Effects/sprinkle_1.png");
    mark->color = {0.3f, 0.75f, 0.4f, 1};
    mark->raycastTarget = false;
    mark->gameObject()->SetActive(false);
    engine::Text* number = UiKit::Label(r, "number", {50, 104}, {90, 50}, 36, TextAnchor::MiddleRight);
    number->raycastTarget = false;
    engine::Text* name = UiKit::Label(r, "name", {0, -96}, {190, 64}, 30, TextAnchor::MiddleCenter);
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 16;
    name->resizeTextMaxSize = 30;
    name->raycastTarget = false;
    return row;
}
}  // namespace

void PageTankDecoration::Build(engine::GameObject& panel) {
    auto* page = panel.AddComponent<PageTankDecoration>();
    engine::Transform* t = panel.transform();
    // Tabs: free decorations, frames, lights, sands, walls (each shows one of its kind).
    engine::Transform* tabs = UiKit::Rect(t, "tabs", {-800, 0}, {5 * (kTab + 8), kTab});
    const int samples[] = {7501, 7401, 7301, 7801, 7201};
    const char* names[] = {"btnItems", "btnFrame", "btnLight", "btnSand", "btnWall"};
    engine::Button* buttons[5];
    for (int i = 0; i < 5; ++i) buttons[i] = MakeTab(tabs, names[i], (i - 2) * (kTab + 8), samples[i]);
    page->btnItems = buttons[0];
    page->btnFrame = buttons[1];
    page->btnLight = buttons[2];
    page->btnSand = buttons[3];
    page->btnWall = buttons[4];
    page->selectBG = UiKit::KitSprite("Assets/Images/UI/Buttons/btn_green.png");
    page->noSelectBg = UiKit::KitSprite("Assets/Images/UI/Buttons/btn_grey.png");

    page->svl = ScrollListKit::List(t, "svl", {330, 0}, {1280, 276}, {200, 272}, {14, 0}, Row(t), false);
    page->exit = UiKit::KitButton(t, "exit", {1090, 0}, {190, 120}, "red", TextKey("L_990902"));
    if (engine::Text* label = UiKit::ButtonLabel(page->exit.get())) label->fontSize = 44;
}

}  // namespace game
