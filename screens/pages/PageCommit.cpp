/*
 * Lets the player choose basket fish for one NPC task and hand them in. Init picks the task, then
 * fills the text and the list; a click on a row changes selectFish, which redraws the shown rows
 * and re-evaluates the submit button. The selection points at the basket's own fish, and since a
 * fish can leave the basket in the meantime, submitting checks the basket once more before the NPC
 * is told.
 */
#include "screens/pages/PageCommit.h"

#include <algorithm>
#include <fmt/format.h>

#include "framework/config/ConfigDataMan.h"
#include "framework/core/EventManager.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/dialogs/DialogCommon.h"
#include "screens/pages/FishListRows.h"
#include "screens/widgets/ScreenTexts.h"
#include "world/debug/Cheat.h"
#include "world/rules/Common.h"

namespace game {
namespace {

// Inclusive, and applied only to fish that miss the task: a required fish with a higher id is
// still listed.
constexpr int kLastListedFishId = 16999;

using Rows = FishListRows;

}  // namespace

bool PageCommit::MeetsTask(const Fg_task& task, const FishInfo& fish) {
    if (std::find(task.requirements.begin(), task.requirements.end(), fish.fishCfgId) == task.requirements.end())
        return false;
    if (static_cast<int>(Common::Instance()->GetFishScore(fish)) > task.require_quality) return false;
    return task.require_glitter != 1 || fish.fishVersion == FishVersion::Glitter;
}

// Splits the basket in one pass and joins the halves at the end. For a daily task, a basket of A
// (meets), B, C (meets), D gives C, A, B, D; for a special task it gives C, A. Null entries are
// skipped, and meeting may be null.
FishList PageCommit::ListFish(const Fg_task& task, bool daily, const FishList& basket, FishList* meeting) {
    FishList front, back;
    for (const FishInfoPtr& fish : basket) {
        if (!fish) continue;
        if (MeetsTask(task, *fish)) {
            front.insert(front.begin(), fish);
        } else if (daily && fish->fishCfgId <= kLastListedFishId) {
            back.push_back(fish);
        }
    }
    // Copied before the other fish are appended, so the caller gets the meeting fish alone.
    if (meeting) *meeting = front;
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

// Covers the four widget references that BuildTemplate fills, plus the selected mark. A reference
// added to the template needs a line here as well.
void PageCommit::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(tips);
    ctx.Remap(taskSign);
    ctx.Remap(svl);
    ctx.Remap(btnSubmit);
    ctx.Remap(currentSelectObject);
}

void PageCommit::OnShow() {
    BaseScriptPopup::OnShow();
    if (btnSubmit) btnSubmit->onClick.AddListener(this, &PageCommit::OnClickBtnSubmit);
    UpdateSubmit();
}

// Undoes the AddListener of OnShow, so showing the page again does not make one click submit
// twice.
void PageCommit::OnHide() {
    BaseScriptPopup::OnHide();
    if (btnSubmit) btnSubmit->onClick.RemoveListener(this, &PageCommit::OnClickBtnSubmit);
}

void PageCommit::Init(ObjArray* data) {
    npcInfo = DialogCommon::NpcAt(data, 0);
    taskCfg = nullptr;
    specialTask = false;
    selectFish.clear();
    if (!npcInfo) return;
    int taskId = npcInfo->curDailyTask;
    // A special task takes precedence over the daily one, but only while specialDialog is 0;
    // otherwise the daily task is used.
    if (npcInfo->specialTask != 0 && npcInfo->specialDialog == 0) {
        taskId = npcInfo->specialTask;
        specialTask = true;
    }
    taskCfg = Main::config()->Fg_task()->GetValue(taskId);
    if (!taskCfg) {
        Log::Error(fmt::format("npcId为{0}的npc在等级为{1}时没有任务但是打开了提交任务的界面,任务id为{2}", npcInfo->id,
                               npcInfo->level(), taskId));
        // With taskCfg null this disables the button, and the click handlers return early on the
        // same null.
        UpdateSubmit();
        return;
    }
    SetTips();
    SetFishs();
    UpdateSubmit();
}

void PageCommit::SetTips() {
    std::vector<std::string> params;
    for (const std::string& key : taskCfg->inquiry_text_param) params.push_back(ScreenTexts::Translate(key));
    std::string text = ScreenTexts::Translate(taskCfg->inquiry_text, params);
    // Tests the hundreds digit of the id: 12437 / 100 is 124, and 124 % 10 is 4, so the translated
    // text for the current map is added in brackets.
    if ((taskCfg->id / 100) % 10 == 4)
        text += "(" + ScreenTexts::Translate("L_" + std::to_string(Main::model()->mapModel.curMapId())) + ")";
    const engine::Color colour = specialTask ? specialTaskColor : dailyTaskColor;
    if (tips) {
        tips->SetText(text);
        tips->color = colour;
    }
    if (taskSign) taskSign->color = colour;
}

void PageCommit::SetFishs() {
    taskFish.clear();
    // One call yields both the display order and the subset that ShowOneFishInfo marks. The result
    // is a separate list, so later changes to the basket do not shift the shown rows.
    listed = ListFish(*taskCfg, !specialTask, Main::model()->backPackModel.fishBasket, &taskFish);
    if (svl)
        svl->SetData<FishInfoPtr>(
            [this](engine::Transform* row, const FishInfoPtr& fish, int i) { ShowOneFishInfo(row, fish, i); }, listed);
}

void PageCommit::ShowOneFishInfo(engine::Transform* row, const FishInfoPtr& fish, int position) {
    (void)position;
    if (!row || !fish) return;
    FishRowBinder::Bind(row, *fish, Rows::CatchListStyle());
    const bool meets = Rows::Contains(taskFish, fish.get());
    // Set in both directions because RefreshShownRows binds the same rows again, and a mark from
    // an earlier binding must not stay.
    Rows::Show(row, "task", meets);
    if (engine::Transform* mark = row->Find("task"); mark && meets)
        if (auto* image = mark->gameObject()->GetComponent<engine::Image>())
            image->color = specialTask ? specialTaskColor : dailyTaskColor;
    Rows::Show(row, "select", IsSelected(fish.get()));
    Rows::SetClick(row, fish, [this](const FishInfoPtr& f) { OnClickItem(f); });
}

bool PageCommit::IsSelected(const FishInfo* fish) const { return Rows::Contains(selectFish, fish); }

void PageCommit::OnClickItem(const FishInfoPtr& fish) {
    if (!fish || !taskCfg) return;
    if (IsSelected(fish.get())) {
        std::erase(selectFish, fish);
    } else {
        // A click beyond the required number starts a new selection: with 2 required and A, B
        // chosen, clicking C leaves only C. With 1 required, a click simply moves the choice.
        if (static_cast<int>(selectFish.size()) >= taskCfg->require_number) selectFish.clear();
        selectFish.push_back(fish);
    }
    RefreshShownRows();
    UpdateSubmit();
}

void PageCommit::RefreshShownRows() {
    Rows::RebindShown(svl.get(), listed, [this](engine::Transform* row, const FishInfoPtr& fish, int i) {
        ShowOneFishInfo(row, fish, i);
        if (!selectFish.empty() && fish == selectFish.back())
            if (engine::Transform* mark = row->Find("select")) currentSelectObject = mark->gameObject();
    });
}

void PageCommit::UpdateSubmit() {
    if (!btnSubmit) return;
    const int need = taskCfg ? taskCfg->require_number : 0;
    // The cheat waives the count, even for an empty selection; OnClickBtnSubmit still refuses to
    // hand in nothing.
    btnSubmit->SetInteractable(taskCfg && (Cheat::fastCommit || static_cast<int>(selectFish.size()) >= need));
}

void PageCommit::OnClickBtnSubmit() {
    if (!npcInfo || !taskCfg) return;
    // Fish sold or moved while the page was open cannot be handed in.
    std::erase_if(selectFish, [](const FishInfoPtr& f) { return !Rows::InBasket(f.get()); });
    // Dropping lost fish may have left too few, so the page stays open and shows what remains
    // selected.
    if (selectFish.empty() || (!Cheat::fastCommit && static_cast<int>(selectFish.size()) < taskCfg->require_number)) {
        RefreshShownRows();
        UpdateSubmit();
        return;
    }
    // Needs the non-empty selection ensured above, since all_of is true for an empty list.
    const bool satisfied = std::all_of(selectFish.begin(), selectFish.end(),
                                       [this](const FishInfoPtr& f) { return MeetsTask(*taskCfg, *f); });
    // Local copies keep the task, the NPC and the fish valid through the calls below, even if one
    // of them leads back into this page and changes its fields.
    const std::shared_ptr<const Fg_task> task = taskCfg;
    const NpcInfoPtr npc = npcInfo;
    const FishList handed = selectFish;
    npc->SubmitTask(task.get(), handed, satisfied);
    Main::evtMgr()->Send(EventType::OnSubmitTask, ObjArray{task, satisfied});
    Main::evtMgr()->Send(EventType::OnFishCountChange);
    Main::popMgr()->ClosePopup(Main::prefabPaths()->PageCommit);
}

}  // namespace game
