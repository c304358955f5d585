// The tutorial popup: the pictures of one guide row, each with its positioned
// captions, stepped through with Next; after the last picture the guide is
// recorded as completed and the popup closes. The single pooled guide popup at
// PrefabPaths::PageGuide, opened with PopManager::OpenGuidePopup and [int guide id].
//
// Captions change together with their picture: they are shown when the picture
// of their step has arrived (or failed to load); a picture that arrives for a
// step the player has already clicked past is dropped.
#pragma once
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/ui/UI.h"
#include "framework/config/Fg_guide.h"
#include "framework/ui/BaseScriptPopup.h"

namespace game {

class PageGuide : public engine::ComponentT<PageGuide, BaseScriptPopup> {
public:
    // Set on the template.
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Text> BaseText;          // the caption template (inactive)
    engine::Ref<engine::Transform> textContent;  // the captions' parent

    std::shared_ptr<const Fg_guide> guideCfg;
    int guideId = 0;
    int index = 0;
    std::vector<engine::Asset> sprites;  // pictures loaded while shown
    std::vector<engine::Ref<engine::Text>> useTexts, idleTexts;

    void Init(ObjArray* data) override;
    void OnShow() override;
    void OnHide() override;
    void OnClickBtnNext();
    void ShowImage();
    // Loads a picture for the current step onto `target`; then shows the step's captions.
    void SetImage(engine::Image* target, const std::string& url, bool isNativeSize);
    void ShowText();
    void ClearTexts();
    int pictureCount() const;

    static std::unique_ptr<engine::GameObject> BuildTemplate();
    void OnCloned(engine::CloneContext& ctx) override;

private:
    void ReleaseSprites();
    // Which opening and step a picture load belongs to.
    uint64_t opening_ = 0;
};

}  // namespace game
