// The speech bubble in which an NPC friend or the merchant talks: it types the
// sentences of one dialog letter by letter, shows the NPC's name and favour, and
// at the end of a manual dialog hands out the NPC's gift (or by chance a daily
// gift) and a point of favour. A pooled tip at PrefabPaths::DialogBox, opened with
// [NpcInfo (or the merchant), Vector2 local position, DialogType (merchant only)].
//
// A manual dialog advances on clicks; an automatic one (the merchant's, every
// 30 s) types on its own, pauses 5 s between sentences and closes 5 s after the
// last. Events: OnStartManualDialog [npc] when a manual dialog starts,
// OnFinishManualDialog [npc] when its box is hidden, OnFinishMainStoryDialog
// after the merchant's main-story dialog.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/UI.h"
#include "framework/config/Enums.h"
#include "framework/model/NpcInfo.h"
#include "framework/ui/BaseScriptPopup.h"

namespace game {

class DialogBox : public engine::ComponentT<DialogBox, BaseScriptPopup> {
public:
    NpcInfoPtr npcInfo;
    DialogType dialogType = DialogType::Manual;
    std::vector<std::string> textContent;  // the translated sentences
    int textIndex = 0;
    std::string textString;  // typed so far
    float textIntervalNum = 0.04f;
    float textInterval = 0.04f;
    float waitAutoDialogInterval = 5.f;
    float waitCloseInterval = 5.f;
    bool isMainStoryDialog = false;
    engine::RoutineHandle showTextIE;

    // Set on the template.
    engine::Ref<engine::RectTransform> mainRoot;
    engine::Ref<engine::Text> targetName, text;
    engine::Ref<engine::GameObject> sign;
    engine::Ref<engine::Button> btnNextDialog;
    engine::Ref<engine::Transform> favorabilityContent;

    void Init(ObjArray* data) override;
    void OnShow() override;
    void OnHide() override;
    void OnClickNextDialog();
    void CloseBox();
    bool typing() const { return showTextIE.IsRunning(); }

    static std::unique_ptr<engine::GameObject> BuildTemplate();
    void OnCloned(engine::CloneContext& ctx) override;

private:
    void GetDialogText();
    void MerchantDialogText();
    engine::Routine ShowText();
    void StopTyping();
    void StartTyping();
    void GiveGifts();
    void ShowAward(int itemId);
    const std::string& CurrentSentence() const;

    bool typeWhenShown_ = false;
};

}  // namespace game
