/*
 * Runs one conversation in a bubble. Init picks the speaker and the dialog's sentences into
 * textContent, and the ShowText routine types the one at textIndex; in a manual dialog
 * OnClickNextDialog finishes or advances the sentence, while an automatic one loops on by itself
 * and closes. Init can run while the box is still inactive, so typeWhenShown_ carries the start of
 * the typing over to OnShow. Gifts are booked on the click after the last sentence, but the
 * finishing events and the merchant's story progress wait for OnHide.
 */
#include "screens/dialogs/DialogBox.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/util/Random.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/config/Consts.h"
#include "framework/core/EventManager.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/model/BusinessmanInfo.h"
#include "framework/model/Model.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/dialogs/DialogCommon.h"
#include "screens/widgets/ScreenTexts.h"
#include "world/rules/Common.h"

namespace game {
namespace {
// A reward id that names no spot: MerchantDialogText passes an empty argument for it instead of
// looking up a spot name.
constexpr int kTreasureReward = 2000;

// Two decimals are kept even for whole numbers: 50 becomes "50.00".
std::string F2(double value) { return fmt::format("{:.2f}", value); }
}  // namespace

// Each Ref that BuildTemplate fills needs its line here, so that a clone works on its own parts
// and not on the template's.
void DialogBox::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(mainRoot);
    ctx.Remap(targetName);
    ctx.Remap(text);
    ctx.Remap(sign);
    ctx.Remap(btnNextDialog);
    ctx.Remap(favorabilityContent);
}

void DialogBox::OnShow() {
    BaseScriptPopup::OnShow();
    if (btnNextDialog) btnNextDialog->onClick.AddListener(this, &DialogBox::OnClickNextDialog);
    if (typeWhenShown_) StartTyping();
}

void DialogBox::OnHide() {
    BaseScriptPopup::OnHide();
    if (btnNextDialog) btnNextDialog->onClick.RemoveListener(this, &DialogBox::OnClickNextDialog);
    StopTyping();
    // A box whose Init found no NPC is closed as well; it has nothing to report.
    if (!npcInfo) return;
    if (dialogType == DialogType::Manual) Main::evtMgr()->Send(EventType::OnFinishManualDialog, ObjArray{npcInfo});
    if (isMainStoryDialog) {
        // Cleared before the upgrade and the event, so one story dialog is not finished twice.
        isMainStoryDialog = false;
        if (auto merchant = std::dynamic_pointer_cast<BusinessmanInfo>(npcInfo)) {
            merchant->specialDialogFinished = true;
            merchant->Upgrade(false);
        }
        Main::evtMgr()->Send(EventType::OnFinishMainStoryDialog);
    }
}

// The box is pooled, so whatever the last dialog left behind is set anew. The order matters:
// dialogType must be known before GetDialogText, because the merchant's choice of dialog depends
// on it, and the sentences must be loaded before typing starts.
void DialogBox::Init(ObjArray* data) {
    isMainStoryDialog = false;
    textIntervalNum = textInterval = DialogCommon::CurrentTypingInterval();
    npcInfo = DialogCommon::NpcAt(data, 0);
    if (!npcInfo) {
        Log::Error("对话框没有收到NPC数据");
        Main::popMgr()->CloseTip(Main::prefabPaths()->DialogBox, gameObject());
        return;
    }
    const engine::Vector2 pos = ArgOr<engine::Vector2>(data, 1);
    npcInfo->isDialoging = true;
    // The third argument counts for the merchant alone; any other NPC talks manually whatever was
    // passed.
    dialogType = npcInfo->id == Consts::MERCHANT_NPC ? ArgOr<DialogType>(data, 2, DialogType::Manual) : DialogType::Manual;
    const bool manual = dialogType == DialogType::Manual;

    if (btnNextDialog) btnNextDialog->gameObject()->SetActive(manual);
    if (mainRoot) mainRoot->SetLocalPosition({pos.x, pos.y, 0});
    // Must follow the line that places mainRoot, since the shift is worked out from that position.
    DialogCommon::KeepBubbleInside(mainRoot.get());
    if (targetName) targetName->SetText(ScreenTexts::Translate(npcInfo->name.value_or(std::string())));
    DialogCommon::SetFavorability(favorabilityContent.get(), *npcInfo);
    GetDialogText();

    textIndex = 0;
    // Ends a routine left from an earlier dialog; two of them would write into the same text.
    StopTyping();
    StartTyping();

    if (btnNextDialog) btnNextDialog->SetInteractable(manual);
    if (manual) Main::evtMgr()->Send(EventType::OnStartManualDialog, ObjArray{npcInfo});
}

// With no table row the list stays empty: a manual box then shows a blank bubble, and the first
// click ends the dialog.
void DialogBox::GetDialogText() {
    if (npcInfo->id == Consts::MERCHANT_NPC) {
        MerchantDialogText();
        return;
    }
    const int dialogId = npcInfo->GetCurDialog();
    Log::Info("对话：" + std::to_string(dialogId));
    auto row = DialogCommon::DialogRow(dialogId);
    textContent = row ? DialogCommon::TranslateAll(*row) : std::vector<std::string>{};
}

// Sorts the merchant's dialog into three kinds: not unique (the main story when manual), unique
// with a reward (the spot's name goes into every sentence), and unique without one (the progress
// report). GetCurDialog reports the kind through isUnique and rewardId.
void DialogBox::MerchantDialogText() {
    auto merchant = std::dynamic_pointer_cast<BusinessmanInfo>(npcInfo);
    bool isUnique = false;
    int rewardId = 0;
    const int dialogId = merchant ? merchant->GetCurDialog(dialogType, isUnique, rewardId) : npcInfo->GetCurDialog();
    Log::Info("对话：" + std::to_string(dialogId));
    auto row = DialogCommon::DialogRow(dialogId);
    // The sentences of the box's previous dialog must not come back.
    textContent.clear();
    if (!row) return;
    if (!isUnique) {
        textContent = DialogCommon::TranslateAll(*row);
        // Read in OnHide, which marks the story dialog finished and upgrades the merchant.
        if (dialogType == DialogType::Manual) isMainStoryDialog = true;
        return;
    }
    if (rewardId != 0) {
        const std::string spot = rewardId == kTreasureReward ? std::string() : ScreenTexts::Translate("L_" + std::to_string(rewardId));
        textContent = DialogCommon::TranslateAll(*row, {spot});
        return;
    }
    // The merchant's report: the spot it watches (the last spot from level 10 on)
    // and the overall catalogue against what the next level needs, then the favour.
    const int level = npcInfo->level();
    // The spot moves on every second level: levels 0 and 1 give FIRST_MAP, levels 4 and 5 give
    // FIRST_MAP + 2.
    const int spotId = std::min(level / 2 + Consts::FIRST_MAP, Consts::LAST_MAP);
    const Consts& consts = *Consts::Instance();
    // The two levels that share a spot differ in the completion they ask for: even levels use the
    // first condition, odd ones the second.
    const int spotNeed = level % 2 == 0 ? consts.SHOP_UPGRADE_COMPLETION_CONDITION_1 : consts.SHOP_UPGRADE_COMPLETION_CONDITION_2;
    const int allNeed = consts.SHOP_UPGRADE_ALL_COMPLETION_CONTITION[static_cast<size_t>(std::clamp(level, 0, 9))];
    Common& common = *Common::Instance();
    // The rates are fractions and are scaled by 100 (0.5 gives "50.00"); the needs are printed as
    // they come, so the constants have to be in percent.
    const std::vector<std::string> report = {F2(common.GetSpotCompletionRate(spotId) * 100.f), F2(spotNeed),
                                             F2(common.GetAllCompletionRate() * 100.f), F2(allNeed)};
    const std::vector<std::string> favour = {std::to_string(npcInfo->favorabilityLevel()),
                                             std::to_string(npcInfo->condition())};
    // Arguments go by position: the second sentence takes the report and the third the favour, so
    // the order of sentences in the dialog table matters.
    for (size_t i = 0; i < row->dialog_sentences.size(); ++i) {
        const std::string& key = row->dialog_sentences[i];
        textContent.push_back(ScreenTexts::Translate(key, i == 1 ? report : i == 2 ? favour : std::vector<std::string>{}));
    }
}

const std::string& DialogBox::CurrentSentence() const {
    // The function returns a reference, so the out-of-range case needs a string that outlives the
    // call.
    static const std::string none;
    return textIndex >= 0 && textIndex < static_cast<int>(textContent.size()) ? textContent[textIndex] : none;
}

void DialogBox::StartTyping() {
    // A box waiting in the queue starts typing when it comes to the front.
    typeWhenShown_ = !isActiveAndEnabled();
    if (!typeWhenShown_) showTextIE = StartRoutine(ShowText());
}

// Also cancels a start still waiting for OnShow. The sound is stopped here because a routine ended
// in the middle of a wait never reaches its own StopDialogSound.
void DialogBox::StopTyping() {
    typeWhenShown_ = false;
    if (showTextIE.valid()) StopRoutine(showTextIE);
    showTextIE = {};
    DialogCommon::StopDialogSound();
}

// Each pass of the loop types one sentence. A manual dialog leaves after one pass and is started
// again by the next click; an automatic one goes round until the sentences run out.
engine::Routine DialogBox::ShowText() {
    while (true) {
        if (sign) sign->SetActive(false);
        DialogCommon::PlayDialogSound();
        textString.clear();
        const std::vector<std::string> characters = DialogCommon::Characters(CurrentSentence());
        bool inTag = false;
        for (size_t i = 0; i < characters.size(); ++i) {
            textString += characters[i];
            // From the first "<" on, the rest of the sentence appears in one step, so half a tag
            // is never on screen: "Hi <b>you</b>" types "Hi " and then shows everything.
            if (characters[i] == "<") inTag = true;
            if (inTag) {
                if (i + 1 == characters.size() && text) text->SetText(textString);
                continue;
            }
            if (text) text->SetText(textString);
            co_await engine::Seconds{textInterval};
        }
        // With no characters the loop above set nothing, and the previous sentence would stay.
        if (characters.empty() && text) text->SetText(std::string());
        DialogCommon::StopDialogSound();
        if (dialogType == DialogType::Manual) {
            if (sign) sign->SetActive(true);
            co_return;
        }
        if (textIndex + 1 < static_cast<int>(textContent.size())) {
            ++textIndex;
            co_await engine::Seconds{waitAutoDialogInterval};
            continue;
        }
        if (sign) sign->SetActive(false);
        co_await engine::Seconds{waitCloseInterval};
        if (sign) sign->SetActive(true);
        // Has to be the last step: once the box is hidden, StopTyping ends this very routine.
        CloseBox();
        co_return;
    }
}

// A click during typing completes the sentence, a later one moves on, and one after the last
// sentence hands out the gifts and closes. Three sentences thus take three clicks if each is left
// to finish, six if each is cut short.
void DialogBox::OnClickNextDialog() {
    if (dialogType == DialogType::Auto || !npcInfo) return;
    if (typing()) {
        // Stopped first, or the routine would overwrite the full sentence with its partial one.
        StopTyping();
        if (text) text->SetText(CurrentSentence());
        if (sign) sign->SetActive(true);
        return;
    }
    if (textIndex + 1 < static_cast<int>(textContent.size())) {
        ++textIndex;
        StartTyping();
        return;
    }
    GiveGifts();
    CloseBox();
}

void DialogBox::GiveGifts() {
    BackPackModel& backPack = Main::model()->backPackModel;
    const bool merchant = npcInfo->id == Consts::MERCHANT_NPC;
    if (npcInfo->gift != 0) {
        const int gift = npcInfo->gift;
        // The id alone tells the kind of gift: below CAT_DECORATION_FIRST an item, then cat
        // decorations, and tank decorations from TANK_DECORATION_FIRST up. The order of the tests
        // relies on that order of the ranges.
        if (gift < Consts::CAT_DECORATION_FIRST) backPack.AddItem(gift, 1);
        else if (gift < Consts::TANK_DECORATION_FIRST) backPack.AddCatDec(gift);
        else backPack.ChangeTankDecorHold(gift, 1);
        ShowAward(gift);
        npcInfo->gift = 0;
    } else if (!merchant) {
        // The chance rises with the level: 0.30 at level 1, 0.54 at level 5.
        const float chance = static_cast<float>(npcInfo->level()) * 0.06f + 0.24f;
        if (engine::Random::Value() < chance) {
            // The row id is the NPC's id followed by the level digit: NPC 12 at level 3 reads row
            // 123.
            auto row = Main::config()->Fg_friends()->GetValue(npcInfo->id * 10 + npcInfo->level());
            if (row && !row->daily_gift.empty()) {
                const int item = row->daily_gift[engine::Random::Range(0, static_cast<int>(row->daily_gift.size()))];
                backPack.AddItem(item, 1);
                ShowAward(item);
            }
        }
    }
    // No favour is added at full level or while a special task is set. The upgrade task is checked
    // after the rise, so that the new value counts.
    if (!merchant && !npcInfo->isFullLevel() && npcInfo->specialTask == 0) {
        npcInfo->SetFavorabilityLevel(npcInfo->favorabilityLevel() + Consts::DIALOG_ADD_FAVORABLE);
        npcInfo->UnlockUpgradeTask();
    }
}

void DialogBox::ShowAward(int itemId) {
    const engine::Vector3 at = mainRoot ? mainRoot->localPosition() : engine::Vector3{};
    Main::popMgr()->OpenTip(Main::prefabPaths()->AwardAni, ObjArray{std::vector<int>{itemId, 1}, at});
}

void DialogBox::CloseBox() {
    if (npcInfo) npcInfo->isDialoging = false;
    Main::popMgr()->CloseTip(Main::prefabPaths()->DialogBox, gameObject());
}

}  // namespace game
