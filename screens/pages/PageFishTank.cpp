/*
 * Moves fish between the basket, the income tank and the display tanks by editing the model's own
 * lists, reached through pointers that BuildTanks collects on the first frame. The two pane
 * indices decide what is shown, and SetUI redraws everything from them. A row click ends in Move,
 * which changes two lists, redraws and then tells the rest of the game by events. The arrows
 * change an index and redraw, while sorting only refills the lists. Container indices are one
 * higher than the tank indices used in the page argument and in the events.
 */
#include "screens/pages/PageFishTank.h"

#include <algorithm>
#include <cmath>

#include "engine/util/OrderedMap.h"
#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/dialogs/ItemTipsBtn.h"
#include "screens/widgets/FishRowBinder.h"
#include "screens/widgets/RowFiller.h"
#include "screens/widgets/ScreenTexts.h"
#include "world/rules/Common.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {
constexpr int kGuide = 9806;

// Entries failing this are only hidden from the rows. They still count in SetCount and against
// capacity: 10 entries with 2 pieces of trash give 8 rows and a count of 10.
bool Listable(const FishInfo& f) { return !f.isTrash && !f.isTaskItem() && !f.isDecorItem(); }

// Without a config row the capacity is 0, so Move then refuses every tank as a target, though the
// basket still accepts fish.
int TankCapacity() {
    auto row = Main::model()->playerModel.tankCfg();
    return row ? row->value : 0;
}

void Colour(engine::Button* button, engine::Color c) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->color = c;
}

void PlayCountAnim(engine::Text* label) {
    if (!label) return;
    if (auto* anim = label->GetComponent<engine::Animation>()) anim->Play();
}

// Falls back to the id stored on the fish, so sorting still separates kinds whose config row is
// missing.
int CfgId(const FishInfo& f) {
    auto cfg = f.fishCfg();
    return cfg ? cfg->id : f.fishCfgId;
}
int Rare(const FishInfo& f) {
    auto cfg = f.fishCfg();
    return cfg ? cfg->rare : 0;
}
}  // namespace

// ---- orders and containers ----

bool PageFishTank::PriceBefore(const FishInfoPtr& a, const FishInfoPtr& b) {
    // Higher values go first at each level, and full ties return false, as std::sort requires. Two
    // fish priced 50 with config ids 7 and 9 are listed 9 first, whatever they weigh.
    if (a->price() != b->price()) return a->price() > b->price();
    if (CfgId(*a) != CfgId(*b)) return CfgId(*a) > CfgId(*b);
    return a->weight > b->weight;
}

// Compares down to the catch time, larger first, so equal fish of one kind still get a fixed
// order.
bool PageFishTank::RarityBefore(const FishInfoPtr& a, const FishInfoPtr& b) {
    if (Rare(*a) != Rare(*b)) return Rare(*a) > Rare(*b);
    if (CfgId(*a) != CfgId(*b)) return CfgId(*a) > CfgId(*b);
    if (a->price() != b->price()) return a->price() > b->price();
    if (a->weight != b->weight) return a->weight > b->weight;
    return a->getTime > b->getTime;
}

// Sorts a copy of the pointers and leaves the container's own order alone. A row's position
// therefore says nothing about the fish's place in the container, which is why Move searches for
// it.
FishList PageFishTank::Listed(const FishList& container, bool byRarity) {
    FishList shown;
    for (const FishInfoPtr& f : container)
        if (f && Listable(*f)) shown.push_back(f);
    std::sort(shown.begin(), shown.end(), byRarity ? &RarityBefore : &PriceBefore);
    return shown;
}

// The income tank and the display tanks share one limit; only the basket has its own.
int PageFishTank::Capacity(int k) { return k == 0 ? Main::model()->playerModel.basketCapacity : TankCapacity(); }

// Display tanks are numbered from 1 for the player: container 2 is shown as number 1.
std::string PageFishTank::Title(int k) {
    if (k == 0) return ScreenTexts::Translate(TextKey("L_990201"));
    if (k == 1) return ScreenTexts::Translate(TextKey("L_990707"));
    return ScreenTexts::Translate(TextKey("L_990708")) + std::to_string(k - 1);
}

// Adding n before the second remainder keeps the result in range when stepping back: with 3
// containers, from 0 by -1 gives (-1 + 3) % 3 = 2. Landing on `other` steps once more, so with
// just 2 containers the pane stays where it is.
int PageFishTank::Step(int index, int dir, int other) const {
    const int n = static_cast<int>(tanks.size());
    if (n == 0) return index;
    auto next = [&](int i) { return ((i + dir) % n + n) % n; };
    int k = next(index);
    if (k == other) k = next(k);
    return k;
}

// Borrows the model's lists without owning them, so the tank objects must live as long as these
// pointers are used. A missing income tank is created, which guarantees that index 1 exists for
// the default pane and for SetTankInfo.
void PageFishTank::BuildTanks() {
    BackPackModel& bag = Main::model()->backPackModel;
    tanks.clear();
    tanks.push_back(&bag.fishBasket);
    if (!bag.incomeTank) bag.incomeTank = std::make_shared<FishTankInfo>();
    tanks.push_back(&bag.incomeTank->fishInfos);
    for (const FishTankInfoPtr& t : bag.appreciateTanks)
        if (t) tanks.push_back(&t->fishInfos);
}

// ---- lifecycle ----

void PageFishTank::Init(ObjArray* data) { leftIndex = ArgOr<int>(data, 0, 0) + 1; }

void PageFishTank::OnShow() {
    BaseScriptPopup::OnShow();
    if (btnPutInLeft) btnPutInLeft->onClick.AddListener(this, &PageFishTank::OnClickBtnPutInLeft);
    if (btnPubInRight) btnPubInRight->onClick.AddListener(this, &PageFishTank::OnClickBtnPutInRight);
    if (btnTakeUpLeft) btnTakeUpLeft->onClick.AddListener(this, &PageFishTank::OnClickBtnTakeOutLeft);
    if (btnTakeUpRight) btnTakeUpRight->onClick.AddListener(this, &PageFishTank::OnClickBtnTakeOutRight);
    if (btnPrice) btnPrice->onClick.AddListener(this, &PageFishTank::OnClickBtnPrice);
    if (btnRare) btnRare->onClick.AddListener(this, &PageFishTank::OnClickBtnRare);
}

// Mirrors OnShow listener by listener; a new button needs a line in both.
void PageFishTank::OnHide() {
    BaseScriptPopup::OnHide();
    if (btnPutInLeft) btnPutInLeft->onClick.RemoveListener(this, &PageFishTank::OnClickBtnPutInLeft);
    if (btnPubInRight) btnPubInRight->onClick.RemoveListener(this, &PageFishTank::OnClickBtnPutInRight);
    if (btnTakeUpLeft) btnTakeUpLeft->onClick.RemoveListener(this, &PageFishTank::OnClickBtnTakeOutLeft);
    if (btnTakeUpRight) btnTakeUpRight->onClick.RemoveListener(this, &PageFishTank::OnClickBtnTakeOutRight);
    if (btnPrice) btnPrice->onClick.RemoveListener(this, &PageFishTank::OnClickBtnPrice);
    if (btnRare) btnRare->onClick.RemoveListener(this, &PageFishTank::OnClickBtnRare);
}

void PageFishTank::OnFirstFrame() {
    BuildTanks();
    // Checked here because Init runs before the containers are known. With 2 display tanks there
    // are 4 containers, so an argument of 5 becomes index 6 and falls back to the income tank.
    if (leftIndex < 0 || leftIndex >= static_cast<int>(tanks.size())) leftIndex = 1;
    // Must precede SetUI, since FillPane takes the sort order from this button. The template
    // already colours it as chosen.
    curSelectBtn = btnRare;
    SetUI();
    // Opens on each visit until the guide counts as completed.
    if (!Main::model()->guideModel.IsCompletedGuid(kGuide))
        Main::popMgr()->OpenGuidePopup(Main::prefabPaths()->PageGuide, ObjArray{kGuide});
}

// ---- panes ----

void PageFishTank::SetUI() {
    if (leftTankTitle) leftTankTitle->SetText(Title(leftIndex));
    if (rightTankTitle) rightTankTitle->SetText(Title(rightIndex));
    SetBasket();
    SetTank();
    SetTankInfo();
    if (btnPrice)
        if (auto* tip = btnPrice->GetComponent<ItemTipsBtn>()) tip->SetData(ScreenTexts::Translate(TextKey("L_990203")), "");
    if (btnRare)
        if (auto* tip = btnRare->GetComponent<ItemTipsBtn>()) tip->SetData(ScreenTexts::Translate(TextKey("L_990204")), "");
}

void PageFishTank::FillPane(ScrollViewList* list, const FishList& container, bool left) {
    if (!list) return;
    const bool byRarity = curSelectBtn.get() == btnRare.get();
    list->SetData<FishInfoPtr>(
        [this, left](engine::Transform* row, const FishInfoPtr& fish, int) {
            FishRowStyle style;
            // The row's price slot shows what the fish earns in a tank, not its selling price: an
            // income of 12 reads "12/h".
            style.priceText = std::to_string(fish->tankIncome()) + "/h";
            FishRowBinder::Bind(row, *fish, style);
            // The click keeps the fish itself, not its row position, so it still means the same
            // fish after the list has changed. The side decides the direction: left rows go to the
            // right pane's container and the reverse, whichever containers are shown.
            RowFiller::SetClick(row, [this, left, fish] { left ? OnClickTankItem(fish) : OnClickBasketItem(fish); });
        },
        Listed(container, byRarity));
}

void PageFishTank::SetBasket() {
    if (rightIndex < static_cast<int>(tanks.size())) FillPane(basketSvl.get(), *tanks[rightIndex], false);
}

void PageFishTank::SetTank() {
    if (leftIndex < static_cast<int>(tanks.size())) FillPane(tankSvl.get(), *tanks[leftIndex], true);
}

// The full colour starts at equality: 19/20 is normal, 20/20 and anything above is full.
void PageFishTank::SetCount(engine::Text* label, int k) {
    if (!label || k >= static_cast<int>(tanks.size())) return;
    const int count = static_cast<int>(tanks[k]->size()), capacity = Capacity(k);
    label->SetText(std::to_string(count) + "/" + std::to_string(capacity));
    label->color = count < capacity ? kCountColor : kFullColor;
}

void PageFishTank::SetTankInfo() {
    SetCount(basketNum.get(), rightIndex);
    SetCount(tankNum.get(), leftIndex);
    // Either pane may be showing the income tank. Otherwise the panel is hidden and the bonus is
    // not computed.
    const bool income = leftIndex == 1 || rightIndex == 1;
    if (incomeInfo) incomeInfo->SetActive(income);
    if (!income) return;

    engine::OrderedMap<int, int> counts, bonusPerKind;
    int treasure = 0;
    // Besides the total percentage, the call supplies the counts, the bonus per kind and the
    // treasure count used below.
    const int bonus = Common::Instance()->GetFishAdd(counts, bonusPerKind, treasure);
    if (fishAdd) fishAdd->SetText("(+" + std::to_string(bonus) + "%)");
    std::string details = ScreenTexts::Translate(TextKey("L_990706"));
    for (const auto& [kind, count] : counts) {
        const int* add = bonusPerKind.find(kind);
        // Kinds that add nothing are left out of the tip.
        if (!add || *add == 0) continue;
        details += ScreenTexts::Translate("L_" + std::to_string(kind)) + " X " + std::to_string(count) +
                   " <color=\"#E0A16F\">(+" + std::to_string(*add) + "%)</color>\n";
    }
    // The treasure count serves as its own percentage: 4 treasures read "X 4" and "+4%", followed
    // by the first attached value of the tank's config row, or 0 without a row.
    if (treasure > 0) {
        auto row = Main::model()->playerModel.tankCfg();
        details += ScreenTexts::Translate(TextKey("L_990122")) + " X " + std::to_string(treasure) + " <color=\"#E0A16F\">(+" +
                   std::to_string(treasure) + "%/+" + std::to_string(row ? row->AttachedValueAt(0) : 0) +
                   "%)</color>\n";
    }
    if (fishAddTips)
        fishAddTips->SetData(ScreenTexts::Translate(TextKey("L_990704")), ScreenTexts::Translate(TextKey("L_990705")), details);
    int sum = 0;
    for (const FishInfoPtr& f : *tanks[1])
        if (f) sum += f->tankIncome();
    // The bonus applies to the whole sum and the result is rounded up once: a sum of 101 with 25%
    // gives 126.25, shown as 127.
    const float hourly = std::ceil((static_cast<float>(bonus) / 100.f + 1.f) * static_cast<float>(sum));
    if (earnings) earnings->SetText(std::to_string(static_cast<int>(hourly)) + " / h");
}

// ---- moves ----

void PageFishTank::Move(const FishInfoPtr& fish, int from, int to, engine::Text* targetCount) {
    const int n = static_cast<int>(tanks.size());
    if (!fish || from >= n || to >= n) return;
    FishList& source = *tanks[from];
    auto at = std::find(source.begin(), source.end(), fish);
    // Sold, caught into a tank or moved since the row was drawn: nothing to move.
    if (at == source.end()) {
        SetUI();
        return;
    }
    FishList& target = *tanks[to];
    // Only tanks are checked for room; a move into the basket goes through even when it is full. A
    // refused move leaves both lists as they were and animates the target's count.
    if (to != 0 && static_cast<int>(target.size()) >= TankCapacity()) {
        PlayCountAnim(targetCount);
        return;
    }
    EventManager& events = *Main::evtMgr();
    // Sent while the fish is still in its source list. The position found above is used right
    // after it, so handlers must not change that list. The index sent is -1 for the basket and 0
    // for the income tank.
    events.Send(EventType::OnRemoveFishInTank, ObjArray{fish, from - 1});
    source.erase(at);
    target.push_back(fish);
    // The panes are redrawn before the remaining events, which go out once both lists are final.
    SetUI();
    events.Send(EventType::OnFishCountChange);
    events.Send(EventType::OnPutFishIntoTank, ObjArray{fish, to - 1});
    events.Send(EventType::OnHourlyEarningsChange);
}

void PageFishTank::OnClickBasketItem(const FishInfoPtr& fish) { Move(fish, rightIndex, leftIndex, tankNum.get()); }

void PageFishTank::OnClickTankItem(const FishInfoPtr& fish) { Move(fish, leftIndex, rightIndex, basketNum.get()); }

// ---- arrows and sorting ----

void PageFishTank::OnClickBtnPutInLeft() {
    // Passing the other pane's index keeps both panes from showing the same container.
    leftIndex = Step(leftIndex, -1, rightIndex);
    SetUI();
    // 1 is the top of the list; the offset from the previous container would mean nothing in the
    // new one.
    if (leftScrollRect) leftScrollRect->SetVerticalNormalizedPosition(1);
}

void PageFishTank::OnClickBtnPutInRight() {
    leftIndex = Step(leftIndex, +1, rightIndex);
    SetUI();
    if (leftScrollRect) leftScrollRect->SetVerticalNormalizedPosition(1);
}

// The TakeUp buttons step the right pane, as the PutIn buttons step the left one.
void PageFishTank::OnClickBtnTakeOutLeft() {
    rightIndex = Step(rightIndex, -1, leftIndex);
    SetUI();
    if (rightScrollRect) rightScrollRect->SetVerticalNormalizedPosition(1);
}

void PageFishTank::OnClickBtnTakeOutRight() {
    rightIndex = Step(rightIndex, +1, leftIndex);
    SetUI();
    if (rightScrollRect) rightScrollRect->SetVerticalNormalizedPosition(1);
}

// Pressing the chosen order again does nothing. The new button has to be stored before the refill,
// which reads it to pick the comparison. Counts and income do not depend on the order and are not
// redrawn.
void PageFishTank::Sort(engine::Button* pressed) {
    if (curSelectBtn.get() == pressed) return;
    Colour(curSelectBtn.get(), noSelectColor);
    curSelectBtn = pressed;
    Colour(pressed, selectColor);
    SetBasket();
    SetTank();
}

void PageFishTank::OnClickBtnPrice() { Sort(btnPrice.get()); }
void PageFishTank::OnClickBtnRare() { Sort(btnRare.get()); }

// Points the copied fields at the clone's own widgets, so a new widget field needs a line here.
// The containers and the chosen sort button are set on the first frame instead.
void PageFishTank::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(basketSvl);
    ctx.Remap(tankSvl);
    ctx.Remap(rightScrollRect);
    ctx.Remap(leftScrollRect);
    ctx.Remap(basketNum);
    ctx.Remap(tankNum);
    ctx.Remap(rightTankTitle);
    ctx.Remap(leftTankTitle);
    ctx.Remap(btnPutInLeft);
    ctx.Remap(btnPubInRight);
    ctx.Remap(btnTakeUpLeft);
    ctx.Remap(btnTakeUpRight);
    ctx.Remap(btnPrice);
    ctx.Remap(btnRare);
    ctx.Remap(incomeInfo);
    ctx.Remap(fishAdd);
    ctx.Remap(earnings);
    ctx.Remap(fishAddTips);
}

}  // namespace game
