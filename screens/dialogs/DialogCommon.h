// What the NPC speech box and the task dialog share: the typing pace of the
// current language, the favour pips, the typing sound, the NPC of the opening
// data, translated dialog sentences and the characters of a sentence.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "framework/config/Enums.h"
#include "framework/config/Fg_dialog.h"
#include "framework/core/Object.h"
#include "framework/model/NpcInfo.h"

namespace game {

class DialogCommon {
public:
    // The speech bubble of both dialogs' templates, under `root`.
    struct Bubble {
        engine::RectTransform* mainRoot = nullptr;
        engine::Text* name = nullptr;
        engine::Text* text = nullptr;
        engine::GameObject* sign = nullptr;
        engine::Button* next = nullptr;          // the click area over the bubble
        engine::Transform* favorability = nullptr;  // five pips
    };
    static Bubble BuildBubble(engine::Transform* root);
    // Keeps the bubble of a placed `mainRoot` inside its layer's width: the bubble and
    // what lies on it move sideways (as far as the tail can still meet it), the tail
    // stays over the NPC.
    static void KeepBubbleInside(engine::Transform* mainRoot);
    // The frame of both dialogs' templates: the box component on `root` with the speech
    // bubble bound to its fields (the name label, text and next button go by the box's
    // own names).
    template <class Box, class Name, class Text, class Next>
    static Box* BuildFrame(engine::GameObject& root, Name Box::*name, Text Box::*text, Next Box::*next) {
        auto* box = root.AddComponent<Box>();
        const Bubble bubble = BuildBubble(root.transform());
        box->mainRoot = bubble.mainRoot;
        box->*name = bubble.name;
        box->*text = bubble.text;
        box->sign = bubble.sign;
        box->*next = bubble.next;
        box->favorabilityContent = bubble.favorability;
        return box;
    }

    static constexpr const char* kDialogSound = "sfx_dialog";

    // Seconds per typed character: 0.04 for Chinese, Traditional Chinese,
    // Japanese and Korean, 0.018 for every other language.
    static float TypingInterval(LanguageType language);
    static float CurrentTypingInterval();

    // The pips of `content` (one child per level, its first child a filled image):
    // hidden for the merchant; below the NPC's level full, at its level filled by
    // favour / condition (full at the top level, where the condition is 0), above
    // it hidden.
    static void SetFavorability(engine::Transform* content, const NpcInfo& npc);

    static void PlayDialogSound();
    static void StopDialogSound();

    // Element i of the opening data as an NPC (an NpcInfo or the merchant).
    static NpcInfoPtr NpcAt(const ObjArray* data, size_t i);

    // The dialog row of an id; null (with the error "id为{id}的对话在对话表中没找到！！！")
    // when the table has none.
    static std::shared_ptr<const Fg_dialog> DialogRow(int dialogId);
    // Every sentence of a dialog row translated with the same arguments.
    static std::vector<std::string> TranslateAll(const Fg_dialog& row, const std::vector<std::string>& args = {});

    // The characters (code points, as UTF-8 pieces) of a text.
    static std::vector<std::string> Characters(const std::string& text);
};

}  // namespace game
