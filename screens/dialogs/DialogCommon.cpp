/*
 * Holds what the two speech bubbles have in common: building the bubble, keeping it on screen,
 * drawing the favour pips, playing the typing sound, and turning dialog rows into translated
 * sentences and single characters. The functions keep no state of their own. Several of them
 * depend on the tree BuildBubble makes: KeepBubbleInside looks up "bubble" and "tail" by name, and
 * SetFavorability takes each pip's first child as its fill, so names and child order must stay in
 * step.
 */
#include "screens/dialogs/DialogCommon.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/ui/Graphic.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/config/Consts.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/model/BusinessmanInfo.h"
#include "framework/model/Model.h"
#include "framework/ui/AudioManager.h"
#include "screens/widgets/ScreenTexts.h"
#include "screens/widgets/UiKit.h"

namespace game {

DialogCommon::Bubble DialogCommon::BuildBubble(engine::Transform* root) {
    using engine::TextAnchor;
    Bubble b;
    b.mainRoot = UiKit::Rect(root, "mainRoot", {0, 0}, {540, 210});
    engine::Transform* box = b.mainRoot;
    UiKit::Panel(box, "bubble", {0, 16}, {540, 178}, "panel_bubble");
    UiKit::Picture(box, "tail", {0, -84}, {48, 32}, "Assets/Images/UI/Panels/bubble_tail.png");
    b.name = UiKit::Label(box, "name", {-80, 78}, {340, 44}, 24, TextAnchor::MiddleLeft);
    b.favorability = UiKit::Rect(box, "favorability", {166, 78}, {196, 16});
    auto* row = b.favorability->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 4;
    // The pips keep their own size: five of 36 with four gaps of 4 make 196, the width of the row.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    for (int i = 0; i < 5; ++i) {
        engine::Image* pip = UiKit::Panel(b.favorability, "pip" + std::to_string(i), {0, 0}, {36, 16}, "bar_frame");
        pip->raycastTarget = false;
        pip->pixelsPerUnitMultiplier = 2;  // the bar's ends at half size
        engine::Image* fill = UiKit::Panel(pip->transform(), "fill", {0, 0}, {36, 16}, "bar_fill");
        static_cast<engine::RectTransform*>(fill->transform())->StretchToParent();
        // Filled horizontally, so that SetFavorability can show part of a level through
        // fillAmount.
        fill->type = engine::Image::Type::Filled;
        fill->fillMethod = engine::Image::FillMethod::Horizontal;
        fill->fillOrigin = 0;
        fill->raycastTarget = false;
    }
    b.text = UiKit::Label(box, "text", {0, -2}, {496, 110}, 22, TextAnchor::UpperLeft);
    engine::Image* sign = UiKit::Picture(box, "sign", {240, -48}, {26, 26}, "Assets/Images/UI/Icons/icon_back.png");
    sign->transform()->SetLocalEulerAngles({0, 0, 90});
    b.sign = sign->gameObject();
    // Covers the same rectangle as the bubble panel, so a click anywhere on it counts.
    b.next = UiKit::ClickArea(box, "btnNext", {0, 16}, {540, 178});
    return b;
}

// Slides the bubble sideways until it fits into the parent with a margin, while the tail stays at
// the root's position. In a parent 720 wide (half 360) with the root at x 200, the right edge with
// margin would reach 478, so the shift is -118.
void DialogCommon::KeepBubbleInside(engine::Transform* mainRoot) {
    constexpr float kHalfBubble = 270, kMargin = 8;
    constexpr float kTailReach = kHalfBubble - 24 - 28;  // the tail clear of the bubble's rounded corners
    auto* parent = mainRoot ? dynamic_cast<engine::RectTransform*>(mainRoot->parent()) : nullptr;
    engine::Transform* bubble = mainRoot ? mainRoot->Find("bubble") : nullptr;
    if (!parent || !bubble) return;
    const float half = parent->rect().width / 2;
    const float x = mainRoot->localPosition().x;
    float shift = 0;
    if (x - kHalfBubble - kMargin < -half) shift = -half + kHalfBubble + kMargin - x;
    else if (x + kHalfBubble + kMargin > half) shift = half - kHalfBubble - kMargin - x;
    // The tail must stay under the straight part of the bubble, so the shift ends at 218 either
    // way; a root too close to the edge leaves the bubble partly outside.
    shift = std::clamp(shift, -kTailReach, kTailReach);
    // Works from where the bubble is now, which lets a pooled box be placed again: a bubble left
    // at -118 that needs no shift moves back by 118.
    const float by = shift - bubble->localPosition().x;  // the bubble lies at x 0 when not moved
    if (by == 0) return;
    for (int i = 0; i < mainRoot->childCount(); ++i) {
        engine::Transform* child = mainRoot->GetChild(i);
        if (child->gameObject()->name() == "tail") continue;
        engine::Vector3 at = child->localPosition();
        at.x += by;
        child->SetLocalPosition(at);
    }
}

// Seconds per character: about 25 characters a second for the four East Asian languages, about 55
// for the others.
float DialogCommon::TypingInterval(LanguageType language) {
    switch (language) {
        case LanguageType::Chinese:
        case LanguageType::TraditionalChinese:
        case LanguageType::Japanese:
        case LanguageType::Korean: return 0.04f;
        default: return 0.018f;
    }
}

float DialogCommon::CurrentTypingInterval() { return TypingInterval(Main::model()->settingModel.languageType); }

// One pip per level reached: those below the current level are full, the current one shows favour
// against the condition, the rest are hidden. At level 3 with 30 of 120, two pips are full, the
// third is a quarter full and two are hidden. The merchant has no pips at all.
void DialogCommon::SetFavorability(engine::Transform* content, const NpcInfo& npc) {
    if (!content) return;
    const bool merchant = npc.id == Consts::MERCHANT_NPC;
    content->gameObject()->SetActive(!merchant);
    if (merchant) return;
    const int level = npc.level();
    for (int i = 0; i < content->childCount(); ++i) {
        engine::Transform* pip = content->GetChild(i);
        pip->gameObject()->SetActive(i < level);
        if (i >= level || pip->childCount() == 0) continue;
        auto* fill = pip->GetChild(0)->gameObject()->GetComponent<engine::Image>();
        if (!fill) continue;
        if (i < level - 1) {
            fill->fillAmount = 1.f;
        } else {
            const int condition = npc.condition();
            // A condition of 0 counts as fulfilled, which also avoids dividing by zero.
            const float part = condition > 0 ? static_cast<float>(npc.favorabilityLevel()) / static_cast<float>(condition)
                                             : 1.f;
            fill->fillAmount = std::clamp(part, 0.f, 1.f);
        }
    }
}

void DialogCommon::PlayDialogSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(kDialogSound, false, false);
}

void DialogCommon::StopDialogSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->StopAudio(kDialogSound);
}

// The argument may have been packed as either pointer type, so both are tried; null means neither
// was there, and callers must check for it.
NpcInfoPtr DialogCommon::NpcAt(const ObjArray* data, size_t i) {
    if (const auto* npc = ArgPtr<NpcInfoPtr>(data, i)) return *npc;
    if (const auto* merchant = ArgPtr<BusinessmanInfoPtr>(data, i)) return *merchant;
    return nullptr;
}

// A missing row is logged here but still returned as null, so callers need no message of their
// own, just the check.
std::shared_ptr<const Fg_dialog> DialogCommon::DialogRow(int dialogId) {
    auto row = Main::config()->Fg_dialog()->GetValue(dialogId);
    if (!row) Log::Error(fmt::format("id为{0}的对话在对话表中没找到！！！", dialogId));
    return row;
}

// Every sentence gets the same arguments; the merchant's report needs different ones per sentence
// and therefore has its own loop.
std::vector<std::string> DialogCommon::TranslateAll(const Fg_dialog& row, const std::vector<std::string>& args) {
    std::vector<std::string> out;
    for (const std::string& key : row.dialog_sentences) out.push_back(ScreenTexts::Translate(key, args));
    return out;
}

// Splits UTF-8 text by the lead byte of each character, so that typing never shows half of one:
// "aé" gives "a" (one byte) and "é" (lead 0xC3, two bytes).
std::vector<std::string> DialogCommon::Characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Text cut off inside a character yields the bytes that are left, and i never passes the
        // end.
        n = std::min(n, text.size() - i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace game
