/*
 * Leads a task talk through two stages: the first dialog, which ends by showing two buttons, and
 * the NPC's reply, after which a click closes the box. SetDialog chooses the task and its opening
 * sentences, and ShowTextIE types them one at a time. FillDialog then puts the reply in their
 * place, after a button or after the result from the submission page. The flags steer this:
 * isFirstDialog lets the buttons appear once, canExit permits closing, and taskAccepted_ decides
 * between the texts for an offer and those for a running task.
 */
#include "screens/dialogs/DialogBoxChoice.h"

#include "framework/config/ConfigDataMan.h"
#include "framework/core/EventManager.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/dialogs/DialogCommon.h"
#include "screens/widgets/ScreenTexts.h"
#include "screens/widgets/UiKit.h"
#include "framework/config/TextKeys.h"

namespace game {

void DialogBoxChoice::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(mainRoot);
    ctx.Remap(npcName);
    ctx.Remap(dialogText);
    ctx.Remap(sign);
    ctx.Remap(btnNext);
    ctx.Remap(btnSubmit);
    ctx.Remap(btnNotSubmit);
    ctx.Remap(favorabilityContent);
}

void DialogBoxChoice::OnCreate() { textIntervalNum = textInterval = DialogCommon::CurrentTypingInterval(); }

void DialogBoxChoice::OnShow() {
    BaseScriptPopup::OnShow();
    if (btnNext) btnNext->onClick.AddListener(this, &DialogBoxChoice::OnClickBtnNext);
    if (btnSubmit) btnSubmit->onClick.AddListener(this, &DialogBoxChoice::OnClickBtnSubmit);
    if (btnNotSubmit) btnNotSubmit->onClick.AddListener(this, &DialogBoxChoice::OnClickBtnNotSubmit);
    // The handler captures this box, and OnHide takes it off again with the same owner key; a
    // hidden box must not react to results.
    Main::evtMgr()->On(EventType::OnSubmitTask, [this](ObjArray* data) { OnRecvTaskSubmit(data); }, this);
    if (typeWhenShown_) StartTyping();
}

void DialogBoxChoice::OnHide() {
    BaseScriptPopup::OnHide();
    StopTyping();
    if (btnNext) btnNext->onClick.RemoveListener(this, &DialogBoxChoice::OnClickBtnNext);
    if (btnSubmit) btnSubmit->onClick.RemoveListener(this, &DialogBoxChoice::OnClickBtnSubmit);
    if (btnNotSubmit) btnNotSubmit->onClick.RemoveListener(this, &DialogBoxChoice::OnClickBtnNotSubmit);
    Main::evtMgr()->Off(EventType::OnSubmitTask, this);
    // Sent however the talk ended, even with no task found; without an NPC there is nobody to
    // report.
    if (npcInfo) Main::evtMgr()->Send(EventType::OnFinishTaskDialog, ObjArray{npcInfo});
}

void DialogBoxChoice::OnLateFrame() {
    // The hand-in result arrives before the submission books the favour: the
    // pips are drawn once the frame's handlers are done.
    if (!favourDirty_ || !npcInfo) return;
    favourDirty_ = false;
    DialogCommon::SetFavorability(favorabilityContent.get(), *npcInfo);
}

// Brings a pooled box back to the first stage before the NPC is checked, undoing the buttons and
// the locked click area that ShowButton may have left. The start event comes last, when the task
// is chosen and the typing is started or waiting for OnShow.
void DialogBoxChoice::Init(ObjArray* data) {
    npcInfo = DialogCommon::NpcAt(data, 0);
    dialogList.clear();
    taskCfg = nullptr;
    taskAccepted_ = false;
    favourDirty_ = false;
    curDialogIndex = 0;
    HideButtons();
    SetNextClickable(true);
    canExit = false;
    isFirstDialog = true;
    if (!npcInfo) {
        Log::Error("任务对话框没有收到NPC数据");
        Main::popMgr()->CloseTip(Main::prefabPaths()->DialogBoxChoice, gameObject());
        return;
    }
    const engine::Vector2 pos = ArgOr<engine::Vector2>(data, 1);
    if (mainRoot) mainRoot->SetLocalPosition({pos.x, pos.y, 0});
    DialogCommon::KeepBubbleInside(mainRoot.get());
    if (npcName) npcName->SetText(ScreenTexts::Translate(npcInfo->name.value_or(std::string())));
    npcInfo->isDialoging = true;
    DialogCommon::SetFavorability(favorabilityContent.get(), *npcInfo);
    SetDialog();
    Main::evtMgr()->Send(EventType::OnStartTaskDialog, ObjArray{npcInfo});
}

// Takes the first that applies: the special task, unless a special dialog is still set; the daily
// task already running; or a newly drawn daily task. The last is merely an offer, so taskAccepted_
// stays false and the NPC takes it as received when the player agrees, in OnClickBtnSubmit.
void DialogBoxChoice::GetTaskInfo() {
    int taskId = 0;
    if (npcInfo->specialTask != 0 && npcInfo->specialDialog == 0) {
        taskId = npcInfo->specialTask;
        taskType = NpcTaskType::Special;
        taskAccepted_ = true;
        Log::Info("特殊任务：" + std::to_string(taskId));
    } else if (npcInfo->curDailyTask != 0) {
        taskId = npcInfo->curDailyTask;
        taskType = NpcTaskType::Daily;
        taskAccepted_ = true;
        Log::Info("进行中任务：" + std::to_string(taskId));
    } else {
        taskId = npcInfo->RandomDailyTask();
        taskType = NpcTaskType::Daily;
        taskAccepted_ = false;
        Log::Info("任务刷新：" + std::to_string(taskId));
    }
    taskCfg = Main::config()->Fg_task()->GetValue(taskId);
}

void DialogBoxChoice::SetDialog() {
    GetTaskInfo();
    if (!taskCfg) {
        // Nothing to offer: the box can only be left.
        Log::Error("任务对话框找不到任务配置");
        // With this flag off the end of typing brings up no buttons, and canExit lets the next
        // click close the blank bubble.
        isFirstDialog = false;
        canExit = true;
    } else {
        std::string taskText;
        // The parameters are text keys themselves: they are translated first, then put into the
        // inquiry text, and the finished text becomes the argument of each sentence in the dialog.
        if (taskType == NpcTaskType::Daily) {
            std::vector<std::string> params;
            for (const std::string& key : taskCfg->inquiry_text_param) params.push_back(ScreenTexts::Translate(key));
            taskText = ScreenTexts::Translate(taskCfg->inquiry_text, params);
        }
        const int dialogId = taskAccepted_ ? taskCfg->inquiry_dialog : taskCfg->proposed_dialog;
        if (auto row = DialogCommon::DialogRow(dialogId)) {
            dialogList = DialogCommon::TranslateAll(*row, taskText.empty() ? std::vector<std::string>{}
                                                                           : std::vector<std::string>{taskText});
        }
    }
    // Reached with or without a task, so that a sentence from the box's last use is cleared from
    // the bubble.
    StopTyping();
    StartTyping();
}

const std::string& DialogBoxChoice::CurrentSentence() const {
    static const std::string none;
    return curDialogIndex >= 0 && curDialogIndex < static_cast<int>(dialogList.size()) ? dialogList[curDialogIndex]
                                                                                       : none;
}

void DialogBoxChoice::StartTyping() {
    // A box waiting in the queue starts typing when it comes to the front.
    typeWhenShown_ = !isActiveAndEnabled();
    if (!typeWhenShown_) showTextIE = StartRoutine(ShowTextIE(CurrentSentence()));
}

// Drops a start waiting for OnShow too, and silences the sound, which an interrupted routine would
// leave playing.
void DialogBoxChoice::StopTyping() {
    typeWhenShown_ = false;
    if (showTextIE.valid()) StopRoutine(showTextIE);
    showTextIE = {};
    DialogCommon::StopDialogSound();
}

// The sentence is taken by value: the routine lives on across its waits while dialogList may be
// refilled, so a reference into the list could dangle.
engine::Routine DialogBoxChoice::ShowTextIE(std::string sentence) {
    if (sign) sign->SetActive(false);
    DialogCommon::PlayDialogSound();
    dialogBuilder.clear();
    const std::vector<std::string> characters = DialogCommon::Characters(sentence);
    // A step is one character, or a whole tagged span: from a "<" up to the
    // ">" that makes two since the count was last reset.
    int closes = 0;
    size_t i = 0;
    while (i < characters.size()) {
        bool jump = false;
        // One round gathers one step. "a<b>x</b>c" gives three: "a", then "<b>x</b>", then "c". A
        // span that never gets its second ">" runs to the end of the sentence and appears whole.
        while (i < characters.size()) {
            const std::string& c = characters[i++];
            dialogBuilder += c;
            if (c == "<") {
                jump = true;
            } else if (c == ">" && ++closes == 2) {
                closes = 0;
                jump = false;
            }
            if (!jump) break;
        }
        if (dialogText) dialogText->SetText(dialogBuilder);
        co_await engine::Seconds{textInterval};
    }
    if (characters.empty() && dialogText) dialogText->SetText(std::string());
    DialogCommon::StopDialogSound();
    if (sign) sign->SetActive(true);
    // After the last sentence the list is emptied, so the next click finds nothing to advance to
    // and falls through to the canExit test. An empty list also ends up here, so the buttons come
    // even when the dialog row was not found.
    if (curDialogIndex + 1 >= static_cast<int>(dialogList.size())) {
        curDialogIndex = 0;
        dialogList.clear();
        if (isFirstDialog) {
            isFirstDialog = false;
            ShowButton();
        }
    }
}

void DialogBoxChoice::OnClickBtnNext() {
    if (!npcInfo) return;
    if (typing()) {
        StopTyping();
        if (dialogText) dialogText->SetText(CurrentSentence());
        if (sign) sign->SetActive(true);
        // The routine was stopped before its own ending, so the step that brings up the buttons is
        // done here as well; isFirstDialog keeps it from happening twice.
        if (curDialogIndex + 1 >= static_cast<int>(dialogList.size()) && isFirstDialog) {
            isFirstDialog = false;
            ShowButton();
        }
        return;
    }
    if (curDialogIndex + 1 < static_cast<int>(dialogList.size())) {
        ++curDialogIndex;
        StartTyping();
        return;
    }
    // False during the first dialog, which therefore can't be clicked away: one of the two buttons
    // has to be chosen.
    if (canExit) {
        Main::popMgr()->CloseTip(Main::prefabPaths()->DialogBoxChoice, gameObject());
        npcInfo->isDialoging = false;
    }
}

void DialogBoxChoice::OnClickBtnSubmit() {
    if (!npcInfo || !taskCfg) return;
    // A running task is handed in on the submission page. The bubble stays open behind it and goes
    // on in OnRecvTaskSubmit.
    if (taskAccepted_) {
        Main::popMgr()->OpenPopup(Main::prefabPaths()->PageCommit, ObjArray{npcInfo});
        return;
    }
    ShowSubmitDialog(true, false);
    npcInfo->ReceivingDailyTask(taskCfg->id);
}

// Refusing to hand in leaves the running task as it is; declining an offer also sets the NPC's
// arrivalNum back to 0.
void DialogBoxChoice::OnClickBtnNotSubmit() {
    if (!npcInfo || !taskCfg) return;
    FillDialog(taskAccepted_ ? taskCfg->inquiry_cancel : taskCfg->proposed_reject);
    if (!taskAccepted_) npcInfo->arrivalNum = 0;
}

// Expects the submitted task and whether it was satisfied. A result with no task, or for a task
// other than this box's, is logged and dropped, so the bubble keeps its state.
void DialogBoxChoice::OnRecvTaskSubmit(ObjArray* data) {
    const auto* task = ArgPtr<std::shared_ptr<const Fg_task>>(data, 0);
    if (!task || !*task || !taskCfg || (*task)->id != taskCfg->id) {
        Log::Error("提交的任务与当前的任务不一致！！！！");
        return;
    }
    const bool satisfied = ArgOr<bool>(data, 1, false);
    if (!taskCfg->items.empty() && !taskCfg->items.front().empty()) {
        const std::vector<int>& first = taskCfg->items.front();
        // The first entry is read as an item id and a count: with {501, 3} a satisfied hand-in
        // shows 3 of item 501, an unsatisfied one shows 1. An entry without a count shows 1 too.
        const int count = satisfied && first.size() > 1 ? first[1] : 1;
        const engine::Vector3 at = mainRoot ? mainRoot->localPosition() : engine::Vector3{};
        Main::popMgr()->OpenTip(Main::prefabPaths()->AwardAni, ObjArray{std::vector<int>{first[0], count}, at});
    }
    favourDirty_ = true;
    ShowSubmitDialog(false, satisfied);
}

// noTask outranks satisfied: it picks the answer to an accepted offer, and satisfied then matters
// only for a hand-in.
void DialogBoxChoice::ShowSubmitDialog(bool noTask, bool satisfied) {
    FillDialog(noTask ? taskCfg->proposed_confirm : satisfied ? taskCfg->inquiry_complete : taskCfg->inquiry_unsatisfied);
}

// Starts the closing stage with the NPC's reply. The list and the index are replaced before typing
// starts, because StartTyping reads the current sentence at once. A missing row gives a blank
// reply that can still be clicked away.
void DialogBoxChoice::FillDialog(int dialogId) {
    curDialogIndex = 0;
    auto row = DialogCommon::DialogRow(dialogId);
    dialogList = row ? DialogCommon::TranslateAll(*row) : std::vector<std::string>{};
    StopTyping();
    StartTyping();
    canExit = true;
    HideButtons();
    SetNextClickable(true);
}

void DialogBoxChoice::ShowButton() {
    const bool offer = !taskAccepted_;
    if (auto* label = UiKit::ButtonLabel(btnSubmit.get()))
        label->SetText(ScreenTexts::Translate(offer ? TextKey("L_991001") : TextKey("L_991002")));
    if (auto* label = UiKit::ButtonLabel(btnNotSubmit.get()))
        label->SetText(ScreenTexts::Translate(offer ? TextKey("L_991005") : TextKey("L_991003")));
    if (btnSubmit) btnSubmit->gameObject()->SetActive(true);
    if (btnNotSubmit) btnNotSubmit->gameObject()->SetActive(true);
    // The click area is locked so that the talk goes on through the two buttons alone; FillDialog
    // unlocks it.
    SetNextClickable(false);
    if (sign) sign->SetActive(false);
}

void DialogBoxChoice::HideButtons() {
    if (btnSubmit) btnSubmit->gameObject()->SetActive(false);
    if (btnNotSubmit) btnNotSubmit->gameObject()->SetActive(false);
}

void DialogBoxChoice::SetNextClickable(bool on) {
    if (!btnNext) return;
    btnNext->SetInteractable(on);
    // Switched together with the button, so that a locked area stops catching the pointer as well.
    if (auto* image = btnNext->GetComponent<engine::Image>()) image->raycastTarget = on;
}

}  // namespace game
