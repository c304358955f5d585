// The speech bubble in which an NPC friend offers or asks about a task: it types
// the task's proposal or inquiry, offers two buttons (accept or decline a new
// daily task; hand in or not an accepted or special task), types the NPC's answer
// and closes on a click after it. A pooled tip at PrefabPaths::DialogBoxChoice,
// opened with [NpcInfo, Vector2 local position].
//
// Handing in opens the task submission page (PrefabPaths::PageCommit with
// [npc]); its result comes back as OnSubmitTask [shared_ptr<const Fg_task>, bool
// satisfied], sent before the submission books the task, so the favour pips are
// drawn from the model at the end of that frame. Events: OnStartTaskDialog [npc]
// at the end of Init, OnFinishTaskDialog [npc] when hidden.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/UI.h"
#include "framework/config/Fg_task.h"
#include "framework/model/NpcInfo.h"
#include "framework/ui/BaseScriptPopup.h"

namespace game {

enum class NpcTaskType { Daily = 0, Special = 1 };

class DialogBoxChoice : public engine::ComponentT<DialogBoxChoice, BaseScriptPopup> {
public:
    NpcInfoPtr npcInfo;
    std::shared_ptr<const Fg_task> taskCfg;
    NpcTaskType taskType = NpcTaskType::Daily;
    std::vector<std::string> dialogList;
    int curDialogIndex = 0;
    std::string dialogBuilder;
    float textIntervalNum = 0.04f;
    float textInterval = 0.04f;
    bool canExit = false;
    bool isFirstDialog = true;
    engine::RoutineHandle showTextIE;

    // Set on the template.
    engine::Ref<engine::RectTransform> mainRoot;
    engine::Ref<engine::Text> npcName, dialogText;
    engine::Ref<engine::GameObject> sign;
    engine::Ref<engine::Button> btnNext, btnSubmit, btnNotSubmit;
    engine::Ref<engine::Transform> favorabilityContent;

    void OnCreate() override;
    void Init(ObjArray* data) override;
    void OnShow() override;
    void OnHide() override;
    void OnLateFrame() override;

    void OnClickBtnNext();
    void OnClickBtnSubmit();
    void OnClickBtnNotSubmit();
    void OnRecvTaskSubmit(ObjArray* data);
    // A task taken over from the NPC's accepted ones (special, or daily already accepted).
    bool taskAccepted() const { return taskAccepted_; }
    bool typing() const { return showTextIE.IsRunning(); }

    static std::unique_ptr<engine::GameObject> BuildTemplate();
    void OnCloned(engine::CloneContext& ctx) override;

private:
    void GetTaskInfo();
    void SetDialog();
    void ShowSubmitDialog(bool noTask, bool satisfied);
    void ShowButton();
    void HideButtons();
    void SetNextClickable(bool on);
    void StartTyping();
    void StopTyping();
    engine::Routine ShowTextIE(std::string sentence);
    void FillDialog(int dialogId);
    const std::string& CurrentSentence() const;

    bool taskAccepted_ = false;
    bool favourDirty_ = false;
    bool typeWhenShown_ = false;
};

}  // namespace game
