// The decoration panel of the tank popup: five tabs (free decorations, frames,
// lights, sands, walls) over the decorations the player owns; a click adds a free
// decoration to the shown tank or puts the frame, light, sand or wall in place,
// through the tank popup's own operations. The tank calls SetUI after every
// decoration change, so counts and the mark of the piece in use follow.
//
// The panel lives inside the tank popup (its child "PageTankDecoration"), shown
// by the popup's decoration mode; Exit and the Escape key leave the mode.
#pragma once
#include <memory>
#include <vector>

#include "engine/ui/UI.h"
#include "framework/ui/BaseScriptPopup.h"
#include "framework/ui/ScrollViewList.h"
#include "screens/widgets/TabGroup.h"
#include "world/tank/Tank.h"

namespace game {

class PageTankDecoration : public engine::ComponentT<PageTankDecoration, BaseScriptPopup>, public ITankDecorationPage {
public:
    enum class Tab { Items, Frame, Light, Sand, Wall };

    // Set on the template.
    engine::Ref<engine::Button> btnItems, btnFrame, btnLight, btnSand, btnWall, exit;
    engine::Ref<ScrollViewList> svl;
    engine::SpriteHandle selectBG, noSelectBg;

    Tab curSelectTab = Tab::Items;
    std::vector<int> showDatas;

    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;
    void OnCloned(engine::CloneContext& ctx) override;

    void SetUI() override;
    void OnClickBtnItems() { Select(Tab::Items); }
    void OnClickBtnFrame() { Select(Tab::Frame); }
    void OnClickBtnLight() { Select(Tab::Light); }
    void OnClickBtnSand() { Select(Tab::Sand); }
    void OnClickBtnWall() { Select(Tab::Wall); }
    void OnClickExit();
    void SetOneItem(engine::Transform* item, const int& id, int index);
    void OnClickItem(int id);

    // The listing orders: treasures (above 17000) first, then the rest, each
    // ascending; lights up to 7310 first, odd before even, then the rest ascending.
    static bool SortDecor(int a, int b);
    static bool SortLight(int a, int b);
    // The ids a tab lists, in its order.
    static std::vector<int> IdsOf(Tab tab);

    engine::Button* TabButton(Tab tab) const;

    static constexpr engine::Color kMarkedTint{0.7867925f, 1, 0.9247918f, 1};

    // Fills the tank popup's panel object (the tank template's page builder).
    static void Build(engine::GameObject& panel);

private:
    void Select(Tab tab);
    TabGroup tabs_;
};

}  // namespace game
