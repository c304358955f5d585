/*
 * Copies the catches handed over at opening and feeds them to a scrolling list that binds one row
 * per fish. Data runs from Init through SetFishes to SetUI, and the list then calls
 * ShowOneFishInfo for its rows.
 */
#include "screens/pages/PageOfflineFishing.h"

#include "screens/pages/FishListTemplate.h"
#include "screens/pages/FishListRows.h"
#include "screens/widgets/UiKit.h"
#include "framework/config/TextKeys.h"

namespace game {

void PageOfflineFishing::Init(ObjArray* data) {
    const FishList* list = ArgPtr<FishList>(data, 0);
    SetFishes(list ? *list : FishList{});
}

// Drops null entries, so the list has no blank rows. The old content is cleared first, so the
// argument must not be fishInfos itself.
void PageOfflineFishing::SetFishes(const FishList& list) {
    fishInfos.clear();
    for (const FishInfoPtr& f : list)
        if (f) fishInfos.push_back(f);
    SetUI();
}

void PageOfflineFishing::SetUI() {
    if (svl) svl->SetData<FishInfoPtr>(&PageOfflineFishing::ShowOneFishInfo, fishInfos);
}

// Static, so a row depends only on the fish passed in; the position is ignored.
void PageOfflineFishing::ShowOneFishInfo(engine::Transform* row, const FishInfoPtr& fish, int) {
    if (!row || !fish) return;
    FishRowBinder::Bind(row, *fish, FishListRows::CatchListStyle());
}

std::unique_ptr<engine::GameObject> PageOfflineFishing::BuildTemplate() {
    auto root = UiKit::PopupRoot("PageOfflineFishing");
    auto* page = root->AddComponent<PageOfflineFishing>();
    page->soundName = "sfx_popup_open";
    engine::Transform* t = root->transform();
    UiKit::Backdrop(t, engine::Color::clear());
    UiKit::Panel(t, "panel", {0, 0}, {1160, 620}, "panel_wood");
    UiKit::Panel(t, "paper", {0, -30}, {1110, 500}, "panel_paper")->raycastTarget = false;
    UiKit::Picture(t, "icon", {-500, 262}, {54, 54}, "Assets/Images/UI/Icons/icon_clock.png");
    UiKit::KeyLabel(t, "title", {-160, 262}, {620, 54}, TextKey("L_991907"), 32, engine::TextAnchor::MiddleLeft);
    UiKit::CloseButton(t, {548, 262});
    // The row size must match the cell size given to the list below, 536 by 96 in both.
    engine::GameObject* row = FishListTemplate::Row(t, {536, 96});
    page->svl = FishListTemplate::List(t, {0, -30}, {1096, 480}, {536, 96}, {12, 10}, row);
    return root;
}

}  // namespace game
