/*
 * Plays a picture tutorial step by step. Init looks up the guide and starts the first picture;
 * when a load ends, the captions of that step are put up, and Next moves on until the guide is
 * recorded as completed and the page closes. Loads finish later than they are asked for, so the
 * opening counter and the step index together decide whether a result is still wanted. Captions
 * are reused, moving between a list in use and an idle one.
 */
#include "screens/pages/PageGuide.h"

#include "framework/config/ConfigDataMan.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/ui/AssetManager.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/widgets/ScreenTexts.h"

namespace game {
namespace {
// 1 and 2 select the first and second choice on each axis, and any other value the last: lr 2 with
// ud 1 gives UpperCenter, while 0 and 0 give LowerRight.
engine::TextAnchor Alignment(int lr, int ud) {
    using A = engine::TextAnchor;
    const int column = lr == 1 ? 0 : lr == 2 ? 1 : 2;
    static constexpr A upper[] = {A::UpperLeft, A::UpperCenter, A::UpperRight};
    static constexpr A middle[] = {A::MiddleLeft, A::MiddleCenter, A::MiddleRight};
    static constexpr A lower[] = {A::LowerLeft, A::LowerCenter, A::LowerRight};
    return ud == 1 ? upper[column] : ud == 2 ? middle[column] : lower[column];
}
}  // namespace

void PageGuide::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(image);
    ctx.Remap(btnNext);
    ctx.Remap(BaseText);
    ctx.Remap(textContent);
    ctx.Remap(useTexts);
    ctx.Remap(idleTexts);
}

void PageGuide::OnShow() {
    BaseScriptPopup::OnShow();
    if (btnNext) btnNext->onClick.AddListener(this, &PageGuide::OnClickBtnNext);
}

void PageGuide::OnHide() {
    BaseScriptPopup::OnHide();
    if (btnNext) btnNext->onClick.RemoveListener(this, &PageGuide::OnClickBtnNext);
    ReleaseSprites();
    ++opening_;  // pictures still loading belong to nothing now
}

void PageGuide::ReleaseSprites() {
    for (const engine::Asset& sprite : sprites) AssetManager::Instance()->Release(sprite);
    sprites.clear();
}

int PageGuide::pictureCount() const { return guideCfg ? static_cast<int>(guideCfg->images.size()) : 0; }

void PageGuide::Init(ObjArray* data) {
    // Makes loads begun in an earlier opening stale before this one starts its own.
    ++opening_;
    if (image) image->gameObject()->SetActive(false);
    sprites.clear();
    index = 0;
    ClearTexts();
    guideId = ArgOr<int>(data, 0);
    guideCfg = Main::config()->Fg_guide()->GetValue(guideId);
    if (!guideCfg) {
        Log::Error("引导配置不存在：" + std::to_string(guideId));
        return;
    }
    ShowImage();
}

void PageGuide::ShowImage() {
    // Also covers a missing guide, whose picture count is 0.
    if (index >= pictureCount()) return;
    SetImage(image.get(), "Assets/Images/Tutorial/Tutorial_" + std::to_string(guideCfg->images[index]) + ".png", false);
}

void PageGuide::SetImage(engine::Image* target, const std::string& url, bool isNativeSize) {
    // A Ref instead of the raw pointer, so the callbacks can tell whether the image still exists.
    engine::Ref<engine::Image> picture(target);
    const uint64_t opening = opening_;
    const int step = index;
    // Compares the values captured at the request with the present ones. If Next is pressed while
    // picture 0 is loading, step 0 no longer equals index 1 and the late picture is released.
    auto current = [this, opening, step] { return opening == opening_ && step == index; };
    AssetManager::Instance()->LoadAssetAsync<engine::Sprite>(
        url,
        [this, picture, isNativeSize, current](const engine::Asset& asset, const std::string&, ObjArray*) {
            if (!current() || !picture) {
                AssetManager::Instance()->Release(asset);  // a step the player has left
                return;
            }
            picture->sprite = asset.As<engine::Sprite>();
            if (isNativeSize) picture->SetNativeSize();
            picture->gameObject()->SetActive(true);
            // Kept so that ReleaseSprites can give it back when the page hides; earlier steps'
            // pictures stay held until then.
            sprites.push_back(asset);
            // The previous captions stay up until now, so text and picture change together.
            ClearTexts();
            ShowText();
        },
        std::nullopt,
        [this, picture, current](const std::string&, const std::string&) {
            // Without its picture the step still gets its captions.
            if (!current()) return;
            if (picture) picture->gameObject()->SetActive(false);
            ClearTexts();
            ShowText();
        });
}

void PageGuide::ShowText() {
    if (!guideCfg || !BaseText || !textContent) return;
    auto texts = Main::config()->Fg_guide_text();
    for (int id : guideCfg->TextsAt(static_cast<size_t>(index))) {
        auto row = texts->GetValue(id);
        if (!row) continue;
        engine::Text* caption = nullptr;
        // Idle captions may have been destroyed meanwhile, so empty references are dropped until a
        // live one turns up. A copy is made only when none is left.
        while (!caption && !idleTexts.empty()) {
            caption = idleTexts.back().get();
            idleTexts.pop_back();
        }
        if (!caption) {
            engine::GameObject* copy = engine::GameObject::Instantiate(*BaseText->gameObject(), textContent.get(), false);
            caption = copy->GetComponent<engine::Text>();
        }
        useTexts.emplace_back(caption);
        caption->gameObject()->SetActive(true);
        caption->transform()->SetLocalPosition({row->PosAt(0), row->PosAt(1), 0});
        caption->SetText(ScreenTexts::Translate(row->text));
        caption->alignment = Alignment(row->alignment_LR, row->alignment_UD);
    }
}

void PageGuide::ClearTexts() {
    // Runs backwards because ShowText takes from the back: A, B, C go idle as C, B, A, and A is
    // reused first.
    for (auto it = useTexts.rbegin(); it != useTexts.rend(); ++it) {
        if (!*it) continue;
        (*it)->gameObject()->SetActive(false);
        idleTexts.push_back(*it);
    }
    useTexts.clear();
}

void PageGuide::OnClickBtnNext() {
    const int count = pictureCount();
    // With 3 pictures the third press sets the index to 3 and completes the guide; later presses
    // stop here, so it is recorded once. Without a guide row the test lets the press through, and
    // the page can still be closed.
    if (index >= count && guideCfg) return;  // already completed
    ++index;
    if (index < count) {
        ShowImage();
        return;
    }
    Main::model()->guideModel.completedGuides.push_back(guideId);
    Main::popMgr()->CloseGuidePopup(Main::prefabPaths()->PageGuide, gameObject());
}

}  // namespace game
