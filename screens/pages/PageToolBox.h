// The tool box: the page where the player picks the bait the cat fishes with, uses
// chum and other props (through the use-item popup) and dresses the cat. Three tabs:
// gear (baits, then chum), props (a recycling list) and cat decorations (five slot
// groups). A page at PrefabPaths::PageToolBox, opened by the HUD with no data.
#pragma once
#include <memory>

#include "engine/ui/UI.h"
#include "framework/config/ConfigRecords.h"
#include "framework/ui/BaseScriptPopup.h"
#include "framework/ui/ScrollViewList.h"
#include "screens/widgets/TabGroup.h"

namespace game {

class PageToolBox : public engine::ComponentT<PageToolBox, BaseScriptPopup> {
public:
    // The tint of the row in use (the bait fished with, the decorations worn).
    static constexpr engine::Color kSelectedTint{0.7867925f, 1.f, 0.9247918f, 1.f};
    static constexpr float kTabSelectedX = 543, kTabRestX = 528;

    // Set on the template.
    engine::Ref<engine::Button> btnBait, btnProp, btnDec;
    engine::SpriteHandle selectBG, noSelectBg;
    engine::Ref<engine::GameObject> gearContent;  // "mask/Content/Layout1" baits, ".../Layout2" chum
    engine::Ref<ScrollViewList> propSvl;          // its parent object is the props tab
    engine::Ref<engine::GameObject> decContent;   // "mask/Content/title1..5" and "mask/Content/Layout1..5"
    engine::Ref<engine::Button> curSelectBtn;

    void OnFirstFrame() override;
    void OnShow() override;
    void OnHide() override;

    void OnClickBtnBait();
    void OnClickBtnProp();
    void OnClickBtnDec();
    void SetUI();
    void SetGear();
    void SetProp();
    void SetDec();
    void SetBaitItem(engine::Transform* row, const std::shared_ptr<const Fg_bait>& bait);
    void SetChumItem(engine::Transform* row, const std::shared_ptr<const Fg_item>& item);
    void SetPropItem(engine::Transform* row, const std::shared_ptr<const Fg_item>& item, int index);
    void SetDecItem(engine::Transform* row, const std::shared_ptr<const Fg_catdec>& dec, bool selected);
    // Usable baits first, then by id.
    static bool SortBait(const Fg_bait& a, const Fg_bait& b);
    // By the item's order.
    static bool SortItem(const Fg_item& a, const Fg_item& b);
    static bool IsBaitUsable(const Fg_bait& bait);

    void OnClickBaitItem(const std::shared_ptr<const Fg_bait>& bait);
    void OnClickItem(const std::shared_ptr<const Fg_item>& item);
    void OnClickDecItem(const std::shared_ptr<const Fg_catdec>& dec);

    static std::unique_ptr<engine::GameObject> BuildTemplate();
    void OnCloned(engine::CloneContext& ctx) override;

private:
    void SelectTab(engine::Button* tab);
    void OnRefresh(ObjArray*);
    TabGroup tabs_;
};

}  // namespace game
