/*
 * Shows the tank decorations the player owns in five tabs and applies the clicked one to the tank.
 * Select records the tab, and SetUI gathers and sorts its ids and hands them to the scroll list,
 * which calls SetOneItem for each row. Filling and clicking both branch on curSelectTab, so it has
 * to be set before the list is filled. The page changes nothing itself: clicks and leaving go to
 * the current Tank instance and do nothing when there is none.
 */
#include "screens/pages/PageTankDecoration.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "screens/widgets/RowFiller.h"
#include "screens/widgets/ScreenImages.h"
#include "screens/widgets/ScreenTexts.h"
#include "world/tank/Tank.h"

namespace game {
namespace {
// Exclusive: 17001 counts as above, 17000 does not.
constexpr int kTreasuresAbove = 17000;
// Inclusive: 7310 is still in the first group, 7311 is not.
constexpr int kLastPlainLight = 7310;

// Gives null for a null parent, a missing child or a missing component, so one test at the caller
// covers all three.
template <class T>
T* Get(engine::Transform* t, const char* path) {
    engine::Transform* c = t ? t->Find(path) : nullptr;
    return c ? c->gameObject()->GetComponent<T>() : nullptr;
}

std::vector<int> IdsOfSet(const engine::OrderedSet<int>& set) {
    std::vector<int> ids;
    for (int id : set) ids.push_back(id);
    return ids;
}
}  // namespace

// Ids above the threshold come first, then each group ascends: 120, 17002, 17001 becomes 17001,
// 17002, 120. It orders the frame, sand and wall tabs too.
bool PageTankDecoration::SortDecor(int a, int b) {
    const bool ta = a > kTreasuresAbove, tb = b > kTreasuresAbove;
    if (ta != tb) return ta;
    return a < b;
}

// Ids up to 7310 come first, odd before even, and the rest follow in plain ascending order. 7302,
// 7311, 7303, 7301 becomes 7301, 7303, 7302, 7311. Each test decides only when the two sides
// differ, which keeps this a valid strict ordering for the sort.
bool PageTankDecoration::SortLight(int a, int b) {
    const bool pa = a <= kLastPlainLight, pb = b <= kLastPlainLight;
    if (pa != pb) return pa;
    if (pa) {
        const bool oa = a % 2 != 0, ob = b % 2 != 0;
        if (oa != ob) return oa;
    }
    return a < b;
}

std::vector<int> PageTankDecoration::IdsOf(Tab tab) {
    std::vector<int> ids;
    const TankDecorationStoragePtr& hold = Main::model()->backPackModel.tankDecHold;
    // With no decoration storage the tab is simply empty.
    if (!hold) return ids;
    switch (tab) {
        case Tab::Items:
            // Each kind of item gives one row however many are owned; SetOneItem looks the count
            // up again.
            for (const auto& [id, count] : hold->itemHold) ids.push_back(id);
            break;
        case Tab::Frame: ids = IdsOfSet(hold->frameHold); break;
        case Tab::Light: ids = IdsOfSet(hold->lightHold); break;
        case Tab::Sand: ids = IdsOfSet(hold->sandHold); break;
        case Tab::Wall: ids = IdsOfSet(hold->wallHold); break;
    }
    std::stable_sort(ids.begin(), ids.end(), tab == Tab::Light ? &SortLight : &SortDecor);
    return ids;
}

engine::Button* PageTankDecoration::TabButton(Tab tab) const {
    switch (tab) {
        case Tab::Items: return btnItems.get();
        case Tab::Frame: return btnFrame.get();
        case Tab::Light: return btnLight.get();
        case Tab::Sand: return btnSand.get();
        case Tab::Wall: return btnWall.get();
    }
    return nullptr;
}

void PageTankDecoration::OnShow() {
    BaseScriptPopup::OnShow();
    if (btnItems) btnItems->onClick.AddListener(this, &PageTankDecoration::OnClickBtnItems);
    if (btnFrame) btnFrame->onClick.AddListener(this, &PageTankDecoration::OnClickBtnFrame);
    if (btnLight) btnLight->onClick.AddListener(this, &PageTankDecoration::OnClickBtnLight);
    if (btnSand) btnSand->onClick.AddListener(this, &PageTankDecoration::OnClickBtnSand);
    if (btnWall) btnWall->onClick.AddListener(this, &PageTankDecoration::OnClickBtnWall);
    if (exit) exit->onClick.AddListener(this, &PageTankDecoration::OnClickExit);
    tabs_ = TabGroup(selectBG, noSelectBg, 0, 0);
    // Goes to the tab group directly, so these four calls fill no list. Items comes last and
    // through Select, so it ends up as the chosen tab and is the only one whose rows are built.
    for (Tab t : {Tab::Frame, Tab::Light, Tab::Sand, Tab::Wall}) tabs_.Select(TabButton(t));
    Select(Tab::Items);
}

// Undoes each listener added in OnShow, so that showing the page again does not make one click act
// twice.
void PageTankDecoration::OnHide() {
    BaseScriptPopup::OnHide();
    if (btnItems) btnItems->onClick.RemoveListener(this, &PageTankDecoration::OnClickBtnItems);
    if (btnFrame) btnFrame->onClick.RemoveListener(this, &PageTankDecoration::OnClickBtnFrame);
    if (btnLight) btnLight->onClick.RemoveListener(this, &PageTankDecoration::OnClickBtnLight);
    if (btnSand) btnSand->onClick.RemoveListener(this, &PageTankDecoration::OnClickBtnSand);
    if (btnWall) btnWall->onClick.RemoveListener(this, &PageTankDecoration::OnClickBtnWall);
    if (exit) exit->onClick.RemoveListener(this, &PageTankDecoration::OnClickExit);
}

// The mode flag is tested first, so Escape is ignored here once decoration mode has ended.
void PageTankDecoration::OnFrame() {
    // Escape leaves decoration mode as Exit does.
    if (Tank::DecorModeEnabled && engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnClickExit();
}

void PageTankDecoration::Select(Tab tab) {
    // Set before SetUI, which reads it to choose the ids and, through SetOneItem, the look of each
    // row.
    curSelectTab = tab;
    tabs_.Select(TabButton(tab));
    SetUI();
}

void PageTankDecoration::SetUI() {
    showDatas = IdsOf(curSelectTab);
    if (svl)
        svl->SetData<int>([this](engine::Transform* item, const int& id, int index) { SetOneItem(item, id, index); },
                          showDatas);
}

void PageTankDecoration::SetOneItem(engine::Transform* item, const int& id, int) {
    ScreenImages::Set(Get<engine::Image>(item, "fish"), "Assets/Images/Fishs/fish_" + std::to_string(id) + ".png");
    engine::Text* number = Get<engine::Text>(item, "number");
    engine::Text* name = Get<engine::Text>(item, "name");
    bool marked = false;
    if (curSelectTab == Tab::Items) {
        const TankDecorationStoragePtr& hold = Main::model()->backPackModel.tankDecHold;
        const int* count = hold ? hold->itemHold.find(id) : nullptr;
        // A missing count is shown as 1. The other tabs hold sets without counts and clear the
        // number instead.
        if (number) number->SetText(std::to_string(count ? *count : 1));
        if (name) name->SetText(ScreenTexts::Translate("L_" + std::to_string(id)));
    } else {
        if (number) number->SetText("");
        // Id 1 has no name shown on these four tabs; other ids use their own number as the
        // language key.
        if (name) name->SetText(id == 1 ? std::string() : ScreenTexts::Translate("L_" + std::to_string(id)));
        // Marks the piece now in the tank. Without tank data, and on the Items tab, nothing is
        // marked.
        if (const FishTankInfo* tank = Tank::fishTankInfo.get()) {
            switch (curSelectTab) {
                case Tab::Frame: marked = tank->currentFrame == id; break;
                case Tab::Light: marked = tank->currentLight == id; break;
                case Tab::Sand: marked = tank->currentSand == id; break;
                case Tab::Wall: marked = tank->currentWall == id; break;
                case Tab::Items: break;
            }
        }
    }
    // Mark and tint are written in both states, so a row reused for another id does not keep the
    // old mark.
    if (engine::Transform* mark = item->Find("earnings")) mark->gameObject()->SetActive(marked);
    if (auto* rarity = Get<engine::Image>(item, "Rarity")) rarity->color = marked ? kMarkedTint : engine::Color::white();
    // The id is captured by value because the reference belongs to the list's data, which is
    // replaced on each tab change.
    RowFiller::SetClick(item, [this, id] { OnClickItem(id); });
}

// Acts on the tab selected at the time of the click. Items adds one more piece to the tank, while
// the other tabs replace the current one.
void PageTankDecoration::OnClickItem(int id) {
    Tank* tank = Tank::Instance();
    if (!tank) return;
    switch (curSelectTab) {
        case Tab::Items: tank->AddNewDecor(id); break;
        case Tab::Frame: tank->ChangeTankFrame(id); break;
        case Tab::Light: tank->ChangeTankLight(id); break;
        case Tab::Sand: tank->ChangeTankSand(id); break;
        case Tab::Wall: tank->ChangeTankWall(id); break;
    }
}

// Only asks the tank to leave the mode; the page does not close itself here.
void PageTankDecoration::OnClickExit() {
    if (Tank* tank = Tank::Instance()) tank->ExitDecorMode();
}

// Moves the template's references to the clone's own buttons and list. A reference field added
// later needs its line here too, or the clone would go on using the template's object.
void PageTankDecoration::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(btnItems);
    ctx.Remap(btnFrame);
    ctx.Remap(btnLight);
    ctx.Remap(btnSand);
    ctx.Remap(btnWall);
    ctx.Remap(exit);
    ctx.Remap(svl);
}

}  // namespace game
