// The tank popup's decorations: the fixed frame, sand, wall and light of the shown
// tank, the free decorations with their selection, placing and removal, and
// decoration mode.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"
#include "framework/config/Consts.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "world/tank/DecorItem.h"
#include "world/tank/Tank.h"
#include "world/tank/TankLinks.h"

namespace game {

using engine::GameObject;

namespace {
// Where a new decoration is put (tank units, 2560 x 1440): x in [-200, 200), y in [-470, -450).
constexpr int kNewDecorLeft = -200, kNewDecorRight = 200, kNewDecorBottom = -470, kNewDecorTop = -450;

// Points into the tank's own list, so changes through it change the tank. Null covers both no tank
// and a tank whose list was never created; callers treat either as no decorations.
TankDecItemList* RecordsOf(FishTankInfo* tank) { return tank && tank->tankDecItems ? &*tank->tankDecItems : nullptr; }

// Matches the instance id, not the decoration id, because one tank can hold several copies of the
// same decoration. Null entries are passed over.
TankDecItemList::iterator FindRecord(TankDecItemList& list, const std::string& instanceId) {
    return std::find_if(list.begin(), list.end(), [&](const TankDecItemPtr& r) { return r && r->instanceId == instanceId; });
}

// The record of a placed decoration in `tank`'s list; false (logged) when it has none.
bool FindPlacedRecord(FishTankInfo* tank, const std::string& instanceId, TankDecItemList*& records,
                      TankDecItemList::iterator& at) {
    records = RecordsOf(tank);
    if (records) at = FindRecord(*records, instanceId);
    // The iterator is set only when there is a list, so the list is tested first, and callers may
    // use the iterator only after true.
    if (records && at != records->end()) return true;
    engine::Debug::LogError("找不到装饰物实例: " + instanceId);
    return false;
}

float AnchoredY(const DecorItem* d) { return d->rectTransform ? d->rectTransform->anchoredPosition().y : 0.f; }

void SetAnchored(GameObject* obj, float x, float y) {
    if (auto* rt = dynamic_cast<engine::RectTransform*>(obj->transform())) rt->SetAnchoredPosition({x, y});
}
}  // namespace

// ---- fixed decorations ----

void Tank::SetFixedPicture(engine::Image* image, const std::string& kind, int id) {
    TankLinks::SetImage(image, "Assets/Images/Tank/Decorations/" + kind + std::to_string(id) + ".png", false);
}

void Tank::LoadFixedDecororations() {
    if (!fishTankInfo) return;
    SetFixedPicture(tankFrame.get(), "tankFrame_", fishTankInfo->currentFrame);
    SetFixedPicture(tankSand.get(), "Sand_", fishTankInfo->currentSand);
    SetFixedPicture(tankWall.get(), "tankWall_", fishTankInfo->currentWall);
    ShowLight();
}

void Tank::ShowLight() {
    if (!lightAnimator || !fishTankInfo) return;
    int id = fishTankInfo->currentLight;
    if (id == 1) {
        TankLinks::GameClockTime c = TankLinks::GameClock();
        // The fraction of the day that has passed: 18:30:00 gives (0.5 + 18 + 0) / 24 = 0.771,
        // which is 18.5 s into the 24 s day clip.
        float t = (static_cast<float>(c.minute) / 60.f + static_cast<float>(c.hour) +
                   static_cast<float>(c.second) / 3600.f) /
                  24.f;
        lightAnimator->Play("Light_1", 0, t);
        // The clip lasts 24 s at speed 1, so this stretches one pass over a whole game day: a day
        // length of 1440 gives 1/60, and the pass takes 1440 s.
        lightAnimator->SetSpeed(24.f / Consts::Instance()->LENGTH_OF_THE_DAY);
    } else {
        lightAnimator->Play("Light_" + std::to_string(id), 0, 0.f);
        // The animator would otherwise keep the day's speed and pulse the lamp at that rate.
        lightAnimator->SetSpeed(1);
    }
}

void Tank::ChangeFixedPicture(int FishTankInfo::*current, engine::Image* image, const std::string& kind,
                              int decorId) {
    // The member pointer picks which of the tank's fields to compare and set. Choosing the current
    // id again does nothing; unlike free decorations, a change here leaves the backpack's count
    // alone.
    if (!fishTankInfo || (*fishTankInfo).*current == decorId) return;
    (*fishTankInfo).*current = decorId;
    SetFixedPicture(image, kind, decorId);
    RefreshDecorationPage();
}

void Tank::ChangeTankFrame(int decorId) {
    ChangeFixedPicture(&FishTankInfo::currentFrame, tankFrame.get(), "tankFrame_", decorId);
}

void Tank::ChangeTankSand(int decorId) { ChangeFixedPicture(&FishTankInfo::currentSand, tankSand.get(), "Sand_", decorId); }

void Tank::ChangeTankWall(int decorId) {
    ChangeFixedPicture(&FishTankInfo::currentWall, tankWall.get(), "tankWall_", decorId);
}

void Tank::ChangeTankLight(int decorId) {
    if (!fishTankInfo || fishTankInfo->currentLight == decorId) return;
    fishTankInfo->currentLight = decorId;
    ShowLight();
    RefreshDecorationPage();
}

void Tank::RefreshDecorationPage() { TankLinks::RefreshDecorationPage(pageTankDecoration.get()); }

// ---- free decorations ----

GameObject* Tank::MakeDecoration(const GameObject& tmpl, const TankDecItem& record) {
    GameObject* obj = GameObject::Instantiate(tmpl, decorContainer.get(), false);
    obj->SetActive(true);
    // The instance id ties the object to its record; SaveDecorPosition and RemoveDecor find the
    // record by it.
    if (auto* item = obj->GetComponent<DecorItem>()) {
        item->id = record.id;
        item->instanceId = record.instanceId;
    }
    SetAnchored(obj, record.posX, record.posY);
    if (record.flip)
        if (engine::Transform* picture = obj->transform()->Find("Image")) {
            engine::Vector3 s = picture->localScale();
            picture->SetLocalScale({-s.x, s.y, 1});
        }
    return obj;
}

void Tank::LoadAllDecororations() {
    if (!decorContainer) return;
    // Counting down keeps the remaining indexes right if a child leaves the container as it is
    // destroyed.
    for (int i = decorContainer->childCount() - 1; i >= 0; --i) GameObject::Destroy(decorContainer->GetChild(i)->gameObject());
    // The selection goes with the decorations; their positions were saved when they were left.
    selectedDecor.reset();
    decorStack.clear();
    // Raised before the check for records, so switching to a tank without decorations also drops
    // loads under way. If load 5 is waiting when load 6 starts, its callbacks find 6, not 5, and
    // stop.
    uint64_t loads = ++decorLoads_;
    TankDecItemList* records = RecordsOf(fishTankInfo.get());
    if (!records) return;
    engine::Ref<Tank> self(this);
    for (const TankDecItemPtr& record : *records) {
        if (!record) continue;
        TankLinks::LoadTemplate(TankLinks::DecorTemplateAddress(record->id), [self, loads, record](const GameObject* tmpl) {
            Tank* tank = self.get();
            // Decorations of a tank no longer shown stay in their records only.
            if (!tmpl || !tank || tank->decorLoads_ != loads || !tank->decorContainer) return;
            tank->MakeDecoration(*tmpl, *record);
            // Sorted after each arrival because templates can arrive in another order than the
            // records.
            tank->SortDecorationsByYPosition();
        });
    }
}

int Tank::PendingDecorations(const FishTankInfo* tank) {
    auto it = pendingDecor_.find(tank);
    return it == pendingDecor_.end() ? 0 : it->second;
}

// Checks the limit and counts the request; FinishNewDecor does the placing. With 98 placed and 2
// loading, 98 + 2 >= 100 and the request is dropped.
void Tank::AddNewDecor(int decorId) {
    FishTankInfoPtr tank = fishTankInfo;
    if (!tank) return;
    TankDecItemList* records = RecordsOf(tank.get());
    size_t placed = records ? records->size() : 0;
    // Placements still loading count as well, so quick requests cannot pass the limit together.
    if (placed + static_cast<size_t>(PendingDecorations(tank.get())) >= kMaxDecorations) return;
    // Counted before the load starts, so a template that is delivered at once finds its request to
    // take off.
    ++pendingDecor_[tank.get()];
    TankLinks::LoadTemplate(TankLinks::DecorTemplateAddress(decorId),
                            [tank, decorId](const GameObject* tmpl) { FinishNewDecor(tank, decorId, tmpl); });
}

void Tank::FinishNewDecor(const FishTankInfoPtr& tank, int decorId, const GameObject* tmpl) {
    // Comes before the template check, so a failed load also frees its place under the limit; it
    // adds no record and takes nothing from the backpack.
    if (auto it = pendingDecor_.find(tank.get()); it != pendingDecor_.end() && --it->second <= 0) pendingDecor_.erase(it);
    if (!tmpl) return;
    // The record goes to the tank shown when the placing was asked for; the object
    // only appears while that tank is still shown.
    Tank* popup = Instance();
    bool shown = popup && popup->isActiveAndEnabled() && fishTankInfo == tank && popup->decorContainer;
    int posX = engine::Random::Range(kNewDecorLeft, kNewDecorRight);
    int posY = engine::Random::Range(kNewDecorBottom, kNewDecorTop);
    auto record = std::make_shared<TankDecItem>(decorId, static_cast<float>(posX), static_cast<float>(posY));
    DecorItem* item = nullptr;
    if (shown) {
        GameObject* obj = GameObject::Instantiate(*tmpl, popup->decorContainer.get(), false);
        obj->SetActive(true);
        SetAnchored(obj, record->posX, record->posY);
        // Must run while selectedDecor is still the old decoration, whose position it saves. The
        // new object already has its place, so the sort inside takes it into account.
        popup->LeaveSelection();
        item = obj->GetComponent<DecorItem>();
        if (item) {
            item->SetSelected(true);
            popup->selectedDecor.reset(item);
            item->instanceId = record->instanceId;
            item->id = decorId;
        }
    }
    // From here on the record and the backpack count change even when the popup is closed or shows
    // another tank; only the display updates below depend on it.
    if (!tank->tankDecItems) tank->tankDecItems.emplace();
    tank->tankDecItems->push_back(record);
    Main::model()->backPackModel.ChangeTankDecorHold(decorId, -1);
    if (shown) {
        popup->RefreshDecorationPage();
        popup->ShowTankIncome();
    }
}

void Tank::RemoveDecor(DecorItem* decor) {
    TankDecItemList* records = nullptr;
    TankDecItemList::iterator it;
    // Without a record nothing happens, so the backpack gains an item only for a decoration the
    // tank's list held.
    if (!decor || !FindPlacedRecord(fishTankInfo.get(), decor->instanceId, records, it)) return;
    Main::model()->backPackModel.ChangeTankDecorHold(decor->id, 1);
    records->erase(it);
    GameObject::Destroy(decor->gameObject());
    if (selectedDecor == decor) selectedDecor.reset();
    RefreshDecorationPage();
    ShowTankIncome();
}

// Copies place and mirroring from the object back to its record. Until this runs, a move exists
// only on the object and would be lost when LoadAllDecororations rebuilds it.
void Tank::SaveDecorPosition(DecorItem* decor) {
    TankDecItemList* records = nullptr;
    TankDecItemList::iterator it;
    if (!decor || !FindPlacedRecord(fishTankInfo.get(), decor->instanceId, records, it)) return;
    engine::Vector2 p = decor->rectTransform ? decor->rectTransform->anchoredPosition() : engine::Vector2{};
    (*it)->posX = p.x;
    (*it)->posY = p.y;
    (*it)->flip = decor->IsFlipped();
}

// Orders siblings from high to low, so the lowest decoration comes last and is drawn in front: y
// of -100, -300 and -200 get indexes 0, 2 and 1. Equal heights keep their order.
void Tank::SortDecorationsByYPosition() {
    if (!decorContainer) return;
    std::vector<DecorItem*> items;
    // Collected before any is moved, because SetSiblingIndex changes the indexes this loop walks.
    for (int i = 0; i < decorContainer->childCount(); ++i)
        if (auto* item = decorContainer->GetChild(i)->GetComponent<DecorItem>()) items.push_back(item);
    std::stable_sort(items.begin(), items.end(),
                     [](const DecorItem* a, const DecorItem* b) { return AnchoredY(a) > AnchoredY(b); });
    for (size_t k = 0; k < items.size(); ++k) items[k]->transform()->SetSiblingIndex(static_cast<int>(k));
}

std::vector<DecorItem*> Tank::GetDecorStackAtPosition(engine::Vector2 position) {
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::RaycastAll(position, hits);
    std::vector<DecorItem*> stack;
    for (const auto& hit : hits)
        if (auto* item = hit.gameObject ? hit.gameObject->GetComponent<DecorItem>() : nullptr)
            if (std::find(stack.begin(), stack.end(), item) == stack.end()) stack.push_back(item);
    // Lowest first, the reverse of the sibling order, so the front decoration under the pointer is
    // element 0.
    std::stable_sort(stack.begin(), stack.end(),
                     [](const DecorItem* a, const DecorItem* b) { return AnchoredY(a) < AnchoredY(b); });
    return stack;
}

// ---- selection ----

DecorItem* Tank::selectedDecoration() const { return selectedDecor.get(); }

// Saves and unmarks the selected decoration but leaves selectedDecor set, for the caller to
// replace. DeselectAllDecor is the variant that clears it.
void Tank::LeaveSelection() {
    DecorItem* current = selectedDecor.get();
    if (!current) return;
    SaveDecorPosition(current);
    current->SetSelected(false);
    SortDecorationsByYPosition();
}

void Tank::OnDecorClicked(DecorItem* decor, engine::Vector2 clickPosition) {
    if (!decor) return;
    std::vector<DecorItem*> stack = GetDecorStackAtPosition(clickPosition);
    // The clicked decoration is always a candidate, also when no ray reached it.
    if (stack.empty()) stack.push_back(decor);
    decorStack.assign(stack.begin(), stack.end());
    int size = static_cast<int>(stack.size());
    // Clicking the selected decoration moves on to the next in the stack, wrapping at the end:
    // with 3 in the stack, index 2 gives 3 % 3 = 0. The index comes from the last click, and the
    // remainder keeps it in range if the stack is now smaller.
    if (decor == selectedDecor.get() && size > 1) {
        currentStackIndex = ((currentStackIndex + 1) % size + size) % size;
    } else {
        currentStackIndex = 0;
    }
    // Runs before the new mark is set, since the next decoration can be the current one again, as
    // in a stack of one, and would end up unmarked.
    LeaveSelection();
    DecorItem* next = stack[static_cast<size_t>(currentStackIndex)];
    selectedDecor.reset(next);
    next->SetSelected(true);
}

void Tank::DeselectAllDecor() {
    DecorItem* current = selectedDecor.get();
    if (!current) return;
    SaveDecorPosition(current);
    current->SetSelected(false);
    selectedDecor.reset();
    SortDecorationsByYPosition();
}

// ---- decoration mode ----

namespace {
// Callers set DecorModeEnabled first, so that the decorations are updated under the new mode.
void UpdateAllDecorations(engine::Transform* container) {
    if (!container) return;
    for (int i = 0; i < container->childCount(); ++i)
        if (auto* item = container->GetChild(i)->GetComponent<DecorItem>()) item->UpdateInteractionState();
}
}  // namespace

void Tank::OnClickBtnDecor() {
    DecorModeEnabled = true;
    if (animator) animator->SetTrigger("DecorMode");
    UpdateAllDecorations(decorContainer.get());
}

void Tank::ExitDecorMode() {
    if (animator) animator->SetTrigger("NormalMode");
    DecorModeEnabled = false;
    UpdateAllDecorations(decorContainer.get());
    // Deselecting also saves, so a decoration still selected on leaving keeps its last move.
    DeselectAllDecor();
}

}  // namespace game
