// The camp scene's controller: a scene object of the main scene that the fishing
// controller shows on OnShowCampsite and hides on OnHideCampsite. It reacts to the
// clicked camp objects by name ("tank", "shop", "map", "upgrade", "merchant",
// "campfire", "newspaper"), runs the merchant's dialogs (on a click, for the main
// story, and a chatter every 30 s), and shows the bought camp decorations, the
// display tank and the medal board. Most of its set-up happens each time it is shown.
#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/config/Enums.h"
#include "framework/core/Object.h"

namespace game {

class Campsite : public engine::ComponentT<Campsite> {
public:
    // While set (the HUD's leave sequence) the camp ignores the pointer.
    static inline bool isInTransition = false;
    // From a merchant click that starts the main story until its speech box is queued
    // (or could not be opened); the HUD's guard of the main-story flag reads it.
    static inline bool mainStoryPending = false;

    // Scene data. clickItemContent's children are the clickable objects, each with a
    // polygon collider and an "outline" child (the campfire also a "fire" child).
    // decorations[0] is the display tank, decorations[i] the camp decoration of prop
    // 6500 + i; the medal lists hold spots 2001..2005 at 0..4 and the treasures at 5.
    engine::Ref<engine::Transform> clickItemContent;
    engine::Ref<engine::GameObject> chatSign;
    engine::Ref<engine::GameObject> levelUpFx;
    std::vector<engine::Ref<engine::GameObject>> decorations;
    std::vector<engine::Ref<engine::GameObject>> silverMedals;
    std::vector<engine::Ref<engine::GameObject>> goldMedals;

    bool isMousePress = false;
    engine::Ref<engine::Transform> selectTransform;
    bool interactble = false;
    engine::Ref<engine::Transform> itemSelected;
    bool isInManualDialog = false;
    engine::RoutineHandle merchantAutoDialogIE;

    // The merchant's main-story dialog, 0.7 s after the click that started it (a
    // delayed call: it still opens when the camp was left meanwhile).
    void MainStoryDialog();
    void CheckMedalShow();

    // ---- event handlers ----
    void OnRecvStartDialog(ObjArray* data);
    void OnRecvFinishDialog(ObjArray* data);
    void OnRecvCloseBtnChat(ObjArray* data);
    void OnRecvUnlockDecoration(ObjArray* data);
    void OnRecvUnlockTank(ObjArray* data);
    void OnRecvBusinussManUpgrade(ObjArray* data);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnCloned(engine::CloneContext& ctx) override;

private:
    engine::Transform* HitTest() const;
    void HoverCheck();
    void OnClickItem(engine::Transform* item);
    void OnClickMerchant();
    // Opens the merchant's speech box at the chat sign.
    void OpenMerchantDialog(DialogType type);
    ObjArray MerchantDialogData(DialogType type) const;
    engine::Routine MerchantAutoDialog();
    void ShowDecorationsAndTank();
    void ShowTankItem(bool visible);
    engine::GameObject* ClickItem(const char* name) const;
};

}  // namespace game
