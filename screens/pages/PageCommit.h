// The task hand-in page: the basket fish that meet an NPC's task first, marked,
// then (for a daily task) the other ordinary fish; the player selects up to the
// required number and Submit books the hand-in with the NPC and then announces it
// (OnSubmitTask [shared_ptr<const Fg_task>, bool satisfied], then
// OnFishCountChange), so listeners see the model after the hand-in. A page at
// PrefabPaths::PageCommit opened by the task dialog with [NpcInfoPtr].
//
// A hand-in is satisfied only when every handed fish meets the task. Fish that
// left the basket while the page was open (the world keeps fishing and selling)
// are dropped from the selection at Submit; a hand-in without fish is refused.
#pragma once
#include <memory>

#include "engine/ui/UI.h"
#include "framework/config/Fg_task.h"
#include "framework/model/FishInfo.h"
#include "framework/model/NpcInfo.h"
#include "framework/ui/BaseScriptPopup.h"
#include "framework/ui/ScrollViewList.h"

namespace game {

class PageCommit : public engine::ComponentT<PageCommit, BaseScriptPopup> {
public:
    NpcInfoPtr npcInfo;
    std::shared_ptr<const Fg_task> taskCfg;
    bool specialTask = false;
    FishList taskFish;    // listed fish that meet the task
    FishList selectFish;  // in the order of selection
    FishList listed;      // the list as handed to svl
    engine::Ref<engine::GameObject> currentSelectObject;

    engine::Color dailyTaskColor{0.289854f, 0.720095f, 0.8679245f, 1};
    engine::Color specialTaskColor{1, 0.6124402f, 0, 1};

    // Set on the template.
    engine::Ref<engine::Text> tips;
    engine::Ref<engine::Image> taskSign;
    engine::Ref<ScrollViewList> svl;
    engine::Ref<engine::Button> btnSubmit;

    void Init(ObjArray* data) override;
    void OnShow() override;
    void OnHide() override;
    void OnCloned(engine::CloneContext& ctx) override;

    void OnClickBtnSubmit();
    void OnClickItem(const FishInfoPtr& fish);

    // Whether the fish meets the task: a required kind, the grade at least the
    // required one, glittering when the task asks for it.
    static bool MeetsTask(const Fg_task& task, const FishInfo& fish);
    // The listing order: meeting fish first (reverse basket order), then for a
    // daily task the other fish of id up to 16999 in basket order.
    static FishList ListFish(const Fg_task& task, bool daily, const FishList& basket, FishList* meeting);

    static std::unique_ptr<engine::GameObject> BuildTemplate();

private:
    void SetTips();
    void SetFishs();
    void ShowOneFishInfo(engine::Transform* row, const FishInfoPtr& fish, int position);
    void RefreshShownRows();
    void UpdateSubmit();
    bool IsSelected(const FishInfo* fish) const;
};

}  // namespace game
