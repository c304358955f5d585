/*
 * Builds both settings screens in code from one set of measures. BuildSharedControls fills the
 * fields of SettingScreen for either screen; PageSetting::BuildTemplate then adds the popup's
 * toggles and extra buttons, while BuildTitleSetting adds the window-mode buttons and adopts parts
 * that already exist. Controls get only neutral starting values here: handlers are bound when a
 * screen is shown, and the real values come from FillFromModel.
 */
#include "screens/settings/SettingLayout.h"

#include <string>

#include "framework/config/TextKeys.h"
#include "framework/save/RecoveryBackupFileView.h"
#include "screens/settings/PageSetting.h"
#include "screens/settings/Setting.h"
#include "screens/widgets/SliderKit.h"
#include "screens/widgets/ToggleKit.h"
#include "screens/widgets/UiKit.h"
#include "world/title/LoginSettingConfirm.h"

namespace game {

// The order is part of the meaning: OnLanguageChanged turns option 2, "English", into LanguageType
// 3, so moving a name would select another language. Each name is written in its own language, so
// players can find theirs whatever the current one is.
const char* const kLanguageOptionNames[11] = {
    "简体中文", "繁體中文", "English", "日本語", "한국어", "Deutsch", "Русский", "Français", "Español (Latinoamérica)",
    "Português (Brasil)", "Türkçe"};

namespace {
using engine::TextAnchor;
using engine::Vector2;

// Positions are offsets from the panel's centre, so its edges lie at x = ±550 and y = ±320; the
// close button at (520, 290) sits in the upper right corner.
constexpr Vector2 kPanelSize{1100, 640};
// A label 220 wide around -400 ends at -290, and a control 300 wide around -130 begins at -280,
// which leaves a gap of 10. Widening either one means moving a column.
constexpr float kLabelX = -400, kControlX = -130, kFirstRow = 170, kRowStep = 70;
// With buttons 200 wide the columns span 110 to 310 and 330 to 530: 20 apart, and 20 inside the
// panel's right edge.
constexpr float kButtonLeft = 210, kButtonRight = 430;
constexpr Vector2 kButtonSize{200, 60};

engine::Dropdown* DropDown(engine::Transform* panel, const std::string& name, float y,
                           const std::vector<std::string>& options) {
    engine::Image* box = UiKit::Panel(panel, name, {kControlX, y}, {300, 52}, "panel_slot");
    auto* dropdown = box->gameObject()->AddComponent<engine::Dropdown>();
    dropdown->captionText = UiKit::Label(box->transform(), "Label", {0, 0}, {270, 52}, 24, TextAnchor::MiddleCenter);
    dropdown->itemHeight = 40;
    dropdown->itemTextColor = UiKit::kInk;
    dropdown->AddOptions(options);
    // Selects the first option without raising onValueChanged, since this is a placeholder and not
    // a player's choice.
    dropdown->SetValueWithoutNotify(0);
    return dropdown;
}

// The label object is named after its control, so "fps" gives "fpsLabel"; both share the same y
// and so line up.
void RowLabel(engine::Transform* panel, const std::string& name, float y, const std::string& key) {
    UiKit::KeyLabel(panel, name + "Label", {kLabelX, y}, {220, 52}, key, 26, TextAnchor::MiddleLeft);
}

engine::Slider* VolumeRow(engine::Transform* panel, const std::string& name, float y, const std::string& key) {
    RowLabel(panel, name, y, key);
    engine::Slider* slider = SliderKit::Slider(panel, name, {kControlX, y}, {300, 28});
    // Set silently, for the same reason as the drop-downs' first option; the stored volume
    // replaces it later.
    slider->SetValueWithoutNotify(1.f);
    return slider;
}

engine::Button* Button(engine::Transform* panel, const std::string& name, Vector2 pos, const std::string& colour,
                       const std::string& key) {
    return UiKit::KitButton(panel, name, pos, kButtonSize, colour, key);
}

// Rows count downwards from 0: Row(0) is 170, Row(2) is 30 and Row(5), the last one used, is -180.
float Row(int i) { return kFirstRow - kRowStep * static_cast<float>(i); }

// The controls both screens share: the two drop-downs and four sliders on the
// left, the restore, recover, reset and exit buttons on the right. A screen that
// holds its recover button already passes it in `recover`.
template <class Base>
void BuildSharedControls(engine::Transform* panel, SettingScreen<Base>& screen, engine::Button* recover = nullptr) {
    std::vector<std::string> languages(std::begin(kLanguageOptionNames), std::end(kLanguageOptionNames));
    RowLabel(panel, "language", Row(0), TextKey("L_990922"));
    screen.languageDropDown = DropDown(panel, "languageDropDown", Row(0), languages);
    std::vector<std::string> rates;
    // The texts come from fpsValue itself, so option i and fpsValue[i] agree even if the list of
    // rates is changed.
    for (int fps : screen.fpsValue) rates.push_back(std::to_string(fps));
    RowLabel(panel, "fps", Row(1), TextKey("L_990950"));
    screen.fpsDropdown = DropDown(panel, "fpsDropdown", Row(1), rates);
    screen.overallSlider = VolumeRow(panel, "overallSlider", Row(2), TextKey("L_990926"));
    screen.bgmSlider = VolumeRow(panel, "bgmSlider", Row(3), TextKey("L_990923"));
    screen.semSlider = VolumeRow(panel, "semSlider", Row(4), TextKey("L_990924"));
    screen.emmSlider = VolumeRow(panel, "emmSlider", Row(5), TextKey("L_990925"));

    screen.btnRestorePurchase = Button(panel, "btnRestorePurchase", {kButtonLeft, 10}, "blue", TextKey("L_990954"));
    // An existing recover button is moved into the slot a new one would take, so the panel does
    // not end up with two.
    if (recover) {
        auto* rt = static_cast<engine::RectTransform*>(recover->transform());
        rt->SetAnchoredPosition({kButtonRight, 10});
        rt->SetSizeDelta(kButtonSize);
        // Its label shrinks to the kit buttons' size.
        if (engine::Transform* label = recover->transform()->Find("Text"))
            if (auto* text = label->gameObject()->GetComponent<engine::Text>()) {
                text->fontSize = 26;
                // Best fit lets long translations shrink from 26 down to 14 to stay inside the
                // smaller button.
                text->resizeTextForBestFit = true;
                text->resizeTextMinSize = 14;
                text->resizeTextMaxSize = 26;
            }
        screen.btnRecover = recover;
    } else {
        screen.btnRecover = Button(panel, "btnRecover", {kButtonRight, 10}, "blue", TextKey("L_990957"));
    }
    // 80 below the row above; with buttons 60 high that leaves a gap of 20.
    screen.btnReSet = Button(panel, "btnReSet", {kButtonLeft, -70}, "orange", TextKey("L_990953"));
    screen.btnExit = Button(panel, "btnExit", {kButtonRight, -70}, "grey", TextKey("L_990930"));
}

void Title(engine::Transform* panel) {
    UiKit::KeyLabel(panel, "title", {0, 270}, {600, 60}, TextKey("L_990903"), 36, TextAnchor::MiddleCenter);
}

}  // namespace

// The caller owns the returned tree. The component pointer `page` belongs to that tree and is
// valid only as long as it is.
std::unique_ptr<engine::GameObject> PageSetting::BuildTemplate() {
    auto root = UiKit::PopupRoot("PageSetting");
    auto* page = root->AddComponent<PageSetting>();
    page->soundName = "sfx_popup_open";
    engine::Transform* t = root->transform();
    // Created before the panel so that it lies behind it; the colour is fully transparent.
    UiKit::Fill(t, "backdrop")->gameObject()->AddComponent<engine::Image>()->color = engine::Color::clear();
    engine::Transform* panel = UiKit::Panel(t, "panel", {0, 0}, kPanelSize, "panel_wood")->transform();
    Title(panel);
    UiKit::CloseButton(panel, {520, 290});
    BuildSharedControls(panel, *page);
    // The toggles take the space above the right-hand buttons, which the title's panel uses for
    // its window-mode buttons.
    page->closeTipsToggle = ToggleKit::Check(panel, "closeTipsToggle", {kButtonLeft - 60, 170}, TextKey("L_990951"));
    page->backgroundMute = ToggleKit::Check(panel, "backgroundMute", {kButtonLeft - 60, 100}, TextKey("L_990952"));
    page->bugReport = Button(panel, "bugReport", {kButtonLeft, -150}, "yellow", TextKey("L_990955"));
    page->Discord = Button(panel, "Discord", {kButtonRight, -150}, "yellow", TextKey("L_990956"));
    return root;
}

// The page and the back and recover buttons must have a RectTransform, because the casts are
// unchecked. Any part may be null: its placement is then skipped, and without a recover button a
// new one is built.
Setting* BuildTitleSetting(engine::Transform* page, const TitleSettingParts& parts) {
    static_cast<engine::RectTransform*>(page)->SetSizeDelta(kPanelSize);
    if (parts.back) static_cast<engine::RectTransform*>(parts.back->transform())->SetAnchoredPosition({520, 290});
    if (engine::Transform* title = page->Find("title"))
        static_cast<engine::RectTransform*>(title)->SetAnchoredPosition({0, 270});
    // The page has to be inactive still: OnEnable binds only the controls it finds, so running it
    // now would miss all those assigned below.
    auto* setting = page->gameObject()->AddComponent<Setting>();
    BuildSharedControls(page, *setting, parts.recover);
    // The group is centred at x = 320, so its children at -110 and 110 fall on 210 and 430, the
    // same columns as the buttons below.
    engine::RectTransform* group = UiKit::Rect(page, "windowBtnGroup", {(kButtonLeft + kButtonRight) / 2, 150}, {440, 60});
    setting->btnFullScreen = Button(group, "btnFullScreen", {-110, 0}, "green", TextKey("L_990959"));
    setting->btnWindowed = Button(group, "btnWindowed", {110, 0}, "green", TextKey("L_990960"));
    setting->windowBtnGroupObj = group->gameObject();
    setting->btnBack = parts.back;
    setting->resetSettingConfirm = parts.resetConfirm;
    setting->m_recoveryBackupFileView = parts.recovery;
    // The panels the buttons show lie above the controls.
    for (engine::Component* above : {static_cast<engine::Component*>(parts.resetConfirm),
                                     static_cast<engine::Component*>(parts.recovery)})
        if (above) above->transform()->SetAsLastSibling();
    return setting;
}

}  // namespace game
