/*
 * Builds the slider as a root with three layers added in drawing order: background, fill area,
 * handle area. The fill and the handle each sit in an area of their own, whose insets bound their
 * travel. The slider component is added early but gets its fill, handle and target graphic only
 * once they exist.
 */
#include "screens/widgets/SliderKit.h"

#include "screens/widgets/UiKit.h"

namespace game {
namespace {
engine::RectTransform* Stretch(engine::Transform* parent, const std::string& name, float insetX, float insetY) {
    engine::RectTransform* rt = UiKit::Fill(parent, name);
    rt->SetOffsetMin({insetX, insetY});
    // The maximum offset is measured from the upper right anchor, so it is negated to make a
    // positive inset pull that corner inwards.
    rt->SetOffsetMax({-insetX, -insetY});
    return rt;
}
}  // namespace

engine::Slider* SliderKit::Slider(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                                  engine::Vector2 size) {
    engine::RectTransform* root = UiKit::Rect(parent, name, pos, size);
    engine::Image* back = UiKit::Panel(root, "Background", {0, 0}, size, "bar_frame");
    auto* slider = root->gameObject()->AddComponent<engine::Slider>();
    engine::RectTransform* fillArea = Stretch(root, "Fill Area", 6, 6);
    engine::Image* fill = UiKit::Panel(fillArea, "Fill", {0, 0}, {0, 0}, "bar_fill");
    auto* fillRect = static_cast<engine::RectTransform*>(fill->transform());
    // The size delta is added to the span of the anchors, so 0 makes the fill exactly as large as
    // that span.
    fillRect->SetSizeDelta({0, 0});
    fill->raycastTarget = false;
    // A bar 40 high insets the area by 20 at each end, so the handle's travel stops short of the
    // bar's ends.
    engine::RectTransform* handleArea = Stretch(root, "Handle Slide Area", size.y / 2, 0);
    engine::Image* handle = UiKit::Picture(handleArea, "Handle", {0, 0}, {size.y + 12, size.y + 12},
                                           "Assets/Images/UI/Buttons/btn_yellow.png");
    auto* handleRect = static_cast<engine::RectTransform*>(handle->transform());
    // The area is size.y high, so once the handle's anchors span that height, 12 more makes it
    // size.y + 12, equal to its width, and the handle stays round.
    handleRect->SetSizeDelta({size.y + 12, 12});
    slider->fillRect = fillRect;
    slider->handleRect = handleRect;
    slider->targetGraphic = handle;
    (void)back;
    return slider;
}

}  // namespace game
