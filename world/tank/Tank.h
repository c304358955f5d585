// The fish-tank popup: shows the income tank (index 0) or display tank i, its
// swimmers, the pellets the player drops by holding the pointer over the water,
// the coin gifts of fed fish (paid when touched, or on a tank switch or close),
// the income tank's hourly income, and the decoration mode that edits the shown
// tank's frame, sand, wall, light and free decorations.
//
// File map: Tank.cpp (popup, feeding, switching, swimmers, gifts),
// TankDecor.cpp (fixed and free decorations, decoration mode).
#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "framework/model/FishTankInfo.h"
#include "framework/ui/BaseScriptPopup.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class Camera;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class DecorItem;

class Tank : public engine::ComponentT<Tank, BaseScriptPopup> {
public:
    static constexpr int kMaxPellets = 40;
    static constexpr int kMaxDecorations = 100;
    static constexpr float kPelletInterval = 0.25f;

    // The tank popup while it exists.
    static Tank* Instance() { return instance_.get(); }
    // The tank shown (the income tank or a display tank); kept after the popup closed.
    static inline FishTankInfoPtr fishTankInfo;
    // Every swimmer placed since the popup was last shown, in placement order.
    static inline std::vector<engine::Ref<engine::Transform>> fishs;
    // Decoration mode is on: no feeding; decorations take the pointer.
    static inline bool DecorModeEnabled = false;

    // Set on the template.
    std::string FishReference, BaitReference, GiftReference;  // template addresses
    engine::Ref<engine::RectTransform> fishContent, baitContent, giftContent;
    engine::Ref<engine::Button> btnFishTank, btnDecor, decorModeBg, btnMaximize, btnShrink, switchL, switchR;
    engine::Ref<engine::Transform> tankName;  // first text: the name; child 1: the income label
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Animator> lightAnimator;
    engine::Ref<engine::RectTransform> decorContainer;
    engine::Ref<engine::GameObject> pageTankDecoration;
    engine::Ref<engine::Image> tankFrame, tankSand, tankWall;

    // Index 0: the income tank; i >= 1: display tank i (null when there is none).
    static FishTankInfoPtr GetFishTankInfoByIndex(int index);
    int selectedTankIndex() const { return selectTankIndex; }

    // Events OnPutFishIntoTank and OnRemoveFishInTank: [FishInfoPtr, int tank index].
    void OnPutFishIntoTank(ObjArray* data);
    void OnRemoveFishInTank(ObjArray* data);

    void LoadAllFish(const FishList& fishInfos);
    void ClearAllFish();
    void ClearAllBait();
    void ClearAllGift();
    void ClearBaitPool();
    void ShowTankIncome();
    void ShowTankInfo();
    void ShowTankBtn();
    // One pellet at the pointer, when the tank is the top page and the pointer is over the water.
    void GenerateBait();

    void OnClickBtnSwitchL();
    void OnClickBtnSwitchR();
    void OnChangeTank(int index);
    void OnClickBtnFishTank();
    void OnClickBtnMaximize();
    void OnClickBtnShrink();
    void OnClickClose() override;
    void CloseTank();

    // Decorations (TankDecor.cpp).
    void OnClickBtnDecor();
    void ExitDecorMode();
    void AddNewDecor(int decorId);
    void ChangeTankFrame(int decorId);
    void ChangeTankSand(int decorId);
    void ChangeTankWall(int decorId);
    void ChangeTankLight(int decorId);
    void OnDecorClicked(DecorItem* decor, engine::Vector2 clickPosition);
    std::vector<DecorItem*> GetDecorStackAtPosition(engine::Vector2 position);
    void SaveDecorPosition(DecorItem* decor);
    void RemoveDecor(DecorItem* decor);
    void DeselectAllDecor();
    void SortDecorationsByYPosition();
    void LoadAllDecororations();
    void LoadFixedDecororations();
    void ShowLight();
    DecorItem* selectedDecoration() const;
    // Placements requested for a tank whose templates have not arrived yet.
    static int PendingDecorations(const FishTankInfo* tank);

    void OnCreate() override;
    void OnShow() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnHide() override;
    void OnCloned(engine::CloneContext& ctx) override;

private:
    // Places, registers and sets up a swimmer taken from the pool for a record.
    void PlaceSwimmer(engine::GameObject* swimmer, const FishInfoPtr& record, bool loadedWithTank);
    // The drawn position nearest `at` where the swimmer's picture lies wholly in the fish area.
    engine::Vector2 InsideFishArea(engine::Vector2 at, const engine::Transform* picture) const;
    void OnFishTemplateLoaded(const engine::GameObject* tmpl, uint64_t showing);
    void RefreshDecorationPage();
    void SetFixedPicture(engine::Image* image, const std::string& kind, int id);
    void ChangeFixedPicture(int FishTankInfo::*current, engine::Image* image, const std::string& kind, int decorId);
    void LeaveSelection();
    static void FinishNewDecor(const FishTankInfoPtr& tank, int decorId, const engine::GameObject* tmpl);
    engine::GameObject* MakeDecoration(const engine::GameObject& tmpl, const TankDecItem& record);

    static inline engine::Ref<Tank> instance_;
    static inline std::map<const FishTankInfo*, int> pendingDecor_;

    int selectTankIndex = 0;
    bool isPress = false;
    float pressTime = 0;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<DecorItem> selectedDecor;
    std::vector<engine::Ref<DecorItem>> decorStack;
    int currentStackIndex = -1;
    // The swimmer of each record of the shown tank.
    std::unordered_map<FishInfoPtr, engine::Ref<engine::GameObject>> swimmerOf_;
    uint64_t decorLoads_ = 0;  // counts the decoration loads; completions of an earlier one are dropped
    uint64_t showing_ = 0;  // counts the showings; loads of an earlier one are dropped
};

}  // namespace game
