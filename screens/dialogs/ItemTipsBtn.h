// The long press of a row or icon: held for longPressThreshold seconds of game
// time, it fills its tip panel with a name and one or two description lines,
// places the panel beside itself (its top edge level with the button's, pushed up
// off the bottom of the panel's parent) and shows it; the release hides it and
// does not count as a click. A short press is an ordinary click. Pages fill the
// texts with SetData whenever they build the row.
#pragma once
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"

namespace game {

enum class TipsSide { Left = 0, Right = 1 };

class ItemTipsBtn : public engine::ComponentT<ItemTipsBtn>,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler,
                    public engine::IPointerClickHandler,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
public:
    std::optional<std::string> nameStr, des1Str, des2Str;
    engine::Ref<engine::GameObject> showTips;  // the panel (with an ItemTips)
    bool positionStay = false;                 // the panel keeps its own position
    TipsSide tipsSide = TipsSide::Left;
    float longPressThreshold = 0.5f;
    bool isPressing = false, longPressed = false;

    void SetData(const std::string& nameStr, const std::string& des1Str);
    void SetData(const std::string& nameStr, const std::string& des1Str, const std::string& des2Str);

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    engine::Routine LongPressRoutine();

    void OnCloned(engine::CloneContext& ctx) override { ctx.Remap(showTips); }
    bool WantsUpdate() const override { return false; }

protected:
    // Fills the panel's labels from the stored texts.
    void FillTips();
    // Beside the button in the panel parent's space (see the class comment).
    void PlaceTips();
    void StopWait();

    engine::RoutineHandle longPressIE;
};

}  // namespace game
