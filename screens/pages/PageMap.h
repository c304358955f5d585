// The map: the spots the player has unlocked, each with its catch totals in a
// long-press tip; a click travels there (the car marker jumps beside the spot and
// drives off, the world changes spot) and the page closes itself 1.4 s later.
// A page at PrefabPaths::PageMap, opened without data by the camp's easel.
//
// Travelling is taken once per opening: after the first spot click every spot
// button stops taking clicks, so a second click during the close cannot send the
// spot change again.
#pragma once
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/ui/UI.h"
#include "framework/ui/BaseScriptPopup.h"

namespace game {

class PageMap : public engine::ComponentT<PageMap, BaseScriptPopup> {
public:
    static constexpr float kCloseDelay = 1.4f;
    static constexpr engine::Vector2 kCarOffset{20, 48};

    // Set on the template: one child per spot named "<anything>_<map id>".
    engine::Ref<engine::Transform> spotContent;
    engine::Ref<engine::RectTransform> car;

    void OnFirstFrame() override;
    void OnShow() override;
    void OnHide() override;
    void OnCloned(engine::CloneContext& ctx) override;

    void SetUI();
    void OnClickBtnSpot(engine::Transform* spot);
    void ChangeSpot();

    // The map id of a spot child: the text after the first underscore of its name (0 when none).
    static int MapIdOf(const engine::Transform* spot);
    // The tip's second line: fish and trash caught there.
    static std::string TotalsText(int fishes, int trash);

    static std::unique_ptr<engine::GameObject> BuildTemplate();

private:
    void PlaceCar(engine::Transform* spot);
    bool travelling_ = false;
};

}  // namespace game
