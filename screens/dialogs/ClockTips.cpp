/*
 * Fills two hover or panel texts: the clock's tip with its weather forecast, and the list of fish
 * now biting. Each has an Attach that builds the objects and adds the component. The clock's
 * forecast section is built hidden with a single row, and OnPointerEnter shows it only to a player
 * holding the forecast prop, cloning that row for further spots. The fish list is written when its
 * object is enabled.
 */
#include "screens/dialogs/ClockTips.h"

#include "framework/core/Main.h"
#include "framework/core/Utils.h"
#include "framework/model/Model.h"
#include "screens/dialogs/ItemTips.h"
#include "screens/widgets/ScreenTexts.h"
#include "screens/widgets/TipLists.h"
#include "screens/widgets/UiKit.h"

namespace game {
namespace {
// Attach names the section with this and OnPointerEnter finds it by the same name.
constexpr const char* kSection = "weatherForecast";
constexpr int kDays = 4;
constexpr float kTipWidth = 340;
constexpr float kRowHeight = 44;

// A forecast row: the spot name (child 0) and four weather pictures (child 1).
void BuildRow(engine::Transform* section) {
    using engine::TextAnchor;
    engine::RectTransform* row = UiKit::Rect(section, "row", {0, 0}, {kTipWidth - 32, kRowHeight});
    auto* size = row->gameObject()->AddComponent<engine::LayoutElement>();
    size->preferredH = kRowHeight;
    UiKit::Label(row, "name", {-82, 0}, {140, kRowHeight}, 19, TextAnchor::MiddleLeft, engine::Color::white());
    engine::RectTransform* days = UiKit::Rect(row, "days", {72, 0}, {168, kRowHeight});
    // The centres fall at -63, -21, 21 and 63, so four 38-wide pictures sit centred with gaps of
    // 4. OnPointerEnter looks them up by these names.
    for (int i = 0; i < kDays; ++i)
        UiKit::Picture(days, "weather" + std::to_string(i), {-63.f + 42.f * i, 0}, {38, 38});
}

// Returns row j, cloning row 0 when it does not exist yet. The caller counts up from 0, so one
// clone per call is enough, and rows made on an earlier hover are used again.
engine::Transform* RowAt(engine::Transform* section, int j) {
    if (j < section->childCount()) return section->GetChild(j);
    engine::GameObject* made = engine::GameObject::Instantiate(*section->GetChild(0)->gameObject(), section, false);
    made->SetActive(true);
    return made->transform();
}
}  // namespace

void ClockTips::OnPointerEnter(engine::PointerEventData& e) {
    ItemTipsBtn::OnPointerEnter(e);
    nameStr = TipLists::ClockLine();
    des1Str.reset();
    engine::Transform* section = showTips ? showTips->transform()->Find(kSection) : nullptr;
    if (!section) return;
    // The prop is checked on each hover, so gaining or losing it takes effect the next time the
    // pointer enters.
    if (!Main::model()->backPackModel.propHold.contains(kForecastProp)) {
        section->gameObject()->SetActive(false);
        return;
    }
    section->gameObject()->SetActive(true);
    // RowAt clones child 0, so an empty section has to stop here.
    if (section->childCount() == 0) return;
    const std::vector<TipLists::ForecastRow> rows = TipLists::WeatherForecast();
    for (int j = 0; j < static_cast<int>(rows.size()); ++j) {
        engine::Transform* row = RowAt(section, j);
        if (auto* name = row->GetChild(0)->gameObject()->GetComponent<engine::Text>())
            name->SetText(ScreenTexts::Translate("L_" + std::to_string(rows[j].mapId)));
        if (row->childCount() < 2) continue;
        engine::Transform* days = row->GetChild(1);
        // Stops at the shorter of the four pictures and the forecast's length, so a short forecast
        // is not read past its end.
        for (int i = 0; i < kDays && i < static_cast<int>(rows[j].weathers.size()); ++i) {
            engine::Transform* picture = days->Find("weather" + std::to_string(i));
            auto* image = picture ? picture->gameObject()->GetComponent<engine::Image>() : nullptr;
            if (image) Main::utils()->SetImage(image, TipLists::WeatherPicture(rows[j].weathers[i]), false);
        }
    }
}

ClockTips* ClockTips::Attach(engine::Button& clock, engine::Transform* tipParent) {
    ItemTips* panel = ItemTips::BuildPanel(tipParent, kTipWidth);
    panel->des1Text->gameObject()->SetActive(false);  // the clock tip has a name line only
    panel->des2Text->gameObject()->SetActive(false);
    engine::RectTransform* section = UiKit::Rect(panel->transform(), kSection, {0, 0}, {kTipWidth - 32, kRowHeight});
    auto* column = section->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 2;
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandHeight = false;
    // This one row is the pattern that RowAt copies, so it must stay the section's first child.
    BuildRow(section);
    // Hidden until OnPointerEnter has checked for the prop.
    section->gameObject()->SetActive(false);
    auto* tips = clock.gameObject()->AddComponent<ClockTips>();
    tips->showTips.reset(panel->gameObject());
    tips->tipsSide = TipsSide::Left;
    return tips;
}

void FishForecastTips::Awake() { text.reset(GetComponent<engine::Text>()); }

// The text is a snapshot taken on enabling; while the label stays enabled it is not refreshed
// here.
void FishForecastTips::OnEnable() {
    if (text) text->SetText(TipLists::BitingText(TipLists::BitingFish()));
}

FishForecastTips* FishForecastTips::Attach(engine::GameObject& panel) {
    engine::Text* label = UiKit::Label(panel.transform(), "Text", {0, 0}, {134, 134}, 16, engine::TextAnchor::UpperLeft);
    // Keeps the label from catching pointer events meant for what lies behind it.
    label->raycastTarget = false;
    auto* tips = label->gameObject()->AddComponent<FishForecastTips>();
    tips->text.reset(label);
    return tips;
}

}  // namespace game
