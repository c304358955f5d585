/*
 * Each frame converts the rectangle's x and y from reference units to pixels, tests the mouse
 * against the zone they mark off at the screen's maximum x and y, and plays a clip only when the
 * result differs from BtnShow.
 */
#include "screens/widgets/ShowHideBtn.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace game {
namespace {
constexpr float kReferenceWidth = 2560, kReferenceHeight = 1440;
}

void ShowHideBtn::Awake() {
    // On an object without a RectTransform the cast gives null, and Update then leaves xMin and
    // yMin as they were set.
    if (!rect) rect.reset(dynamic_cast<engine::RectTransform*>(transform()));
}

bool ShowHideBtn::Inside(engine::Vector3 p, int w, int h) const {
    // The minimums are offsets from the far edges, so they must be negative to give the zone any
    // width: r.x = -200 on a 1920-pixel-wide screen gives xMin = -150, and x from 1770 to 1920 is
    // inside.
    return w + xMin <= p.x && p.x <= w && h + yMin <= p.y && p.y <= h;
}

void ShowHideBtn::Update() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (rect) {
        const engine::Rect r = rect->rect();
        xMin = static_cast<int>(r.x / kReferenceWidth * w);
        yMin = static_cast<int>(r.y / kReferenceHeight * h);
    }
    mousePos = engine::Input::mousePosition();
    if (!UIAni || UIAni->isPlaying()) return;
    const bool inside = Inside(mousePos, w, h);
    if (inside && !BtnShow) {
        UIAni->Play("HideBtnShow");
        BtnShow = true;
    } else if (!inside && BtnShow) {
        UIAni->Play("HideBtnHide");
        BtnShow = false;
    }
}

void ShowHideBtn::OnDisable() {
    if (UIAni) UIAni->Play("HideBtnHide");
    BtnShow = false;
}

}  // namespace game
