// The use-item popup: how many of a held chum or prop to use, with a quantity slider,
// Min and Max, and Confirm (which uses them and tells the tool box to refresh).
// A page at PrefabPaths::PageUseItem, opened with [the item's row].
#pragma once
#include <memory>

#include "engine/ui/UI.h"
#include "framework/config/ConfigRecords.h"
#include "framework/ui/BaseScriptPopup.h"

namespace game {

class PageUseItem : public engine::ComponentT<PageUseItem, BaseScriptPopup> {
public:
    // Set on the template.
    engine::Ref<engine::Text> nameText, num;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Button> btnMin, btnMax, btnConfirm;
    engine::Ref<engine::Image> itemImage;

    std::shared_ptr<const Fg_item> itemCfg;
    int curNum = 1;
    int maxNum = 0;

    void Init(ObjArray* data) override;
    void OnShow() override;
    void OnHide() override;
    void OnSliderChanged(float value);
    void OnClickMin();
    void OnClickMax();
    void OnClickConfirm();

    static std::unique_ptr<engine::GameObject> BuildTemplate();
    void OnCloned(engine::CloneContext& ctx) override;

private:
    void ShowNum();
};

}  // namespace game
