// The tank popup: showing, feeding, switching tanks, swimmers and gifts.
#include "world/tank/Tank.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "engine/util/Random.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/ui/CursorManager.h"
#include "framework/ui/PoolManager.h"
#include "framework/ui/PopManager.h"
#include "world/rules/Common.h"
#include "world/tank/DecorItem.h"
#include "world/tank/Fish.h"
#include "world/tank/FishGift.h"
#include "framework/ui/AssetManager.h"
#include "framework/ui/PrefabPaths.h"
#include "framework/config/TextKeys.h"

namespace game {

using engine::GameObject;
using engine::Random;

namespace {
constexpr int kTankGuide = 9804;

// The water of the tank in the bait layer's units (2560 x 1440 canvas): a pellet is dropped only
// where the pointer is strictly inside it.
constexpr float kWaterLeft = -1050, kWaterRight = 1050, kWaterBottom = -450, kWaterTop = 550;
// Where a fish is put when it enters the tank: x in [-1000, 1000); the swimmers of the middle
// water (animation type 2) in [-450, 450), above -150 when the tank is loaded whole; bottom
// dwellers (types 3 and 4) on the floor; type 1 at its row's depth, give or take 60.
constexpr int kSwimLeft = -1000, kSwimRight = 1000;
constexpr int kMidWaterBottom = -450, kMidWaterTop = 450, kMidWaterLoadedBottom = -150;
constexpr int kDepthSpread = 60;
constexpr float kFloorY = -500;

BackPackModel& BackPack() { return Main::model()->backPackModel; }

std::string LanguageText(const std::string& key) {
    // A key without a text gives an empty label instead of an error.
    return Main::config()->Fg_language()->GetLanguageText(key).value_or("");
}

engine::Text* FirstText(engine::Transform* t) {
    // Inactive children are searched too, so a hidden label can still be given its text.
    return t ? t->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void BindClick(const engine::Ref<engine::Button>& button, Tank* tank, void (Tank::*handler)()) {
    if (button) button->onClick.AddListener(tank, handler);
}
void UnbindClick(const engine::Ref<engine::Button>& button, Tank* tank, void (Tank::*handler)()) {
    // The listener is found by the same pair of tank and handler that BindClick registered, so the
    // two calls must match.
    if (button) button->onClick.RemoveListener(tank, handler);
}

// Every child of `content`, from the last to the first, back to its pool.
void ReturnChildren(engine::Transform* content) {
    if (!content) return;
    // Goes backward because Put may take the child out of the content, which would shift the
    // indices of the children after it.
    for (int i = content->childCount() - 1; i >= 0; --i) Main::poolMgr()->Put(content->GetChild(i)->gameObject());
}
}  // namespace

void Tank::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(fishContent);
    ctx.Remap(baitContent);
    ctx.Remap(giftContent);
    for (auto* b : {&btnFishTank, &btnDecor, &decorModeBg, &btnMaximize, &btnShrink, &switchL, &switchR}) ctx.Remap(*b);
    ctx.Remap(tankName);
    ctx.Remap(audioSource);
    ctx.Remap(lightAnimator);
    ctx.Remap(decorContainer);
    ctx.Remap(pageTankDecoration);
    ctx.Remap(tankFrame);
    ctx.Remap(tankSand);
    ctx.Remap(tankWall);
}

void Tank::LoadTemplate(const std::string& address, std::function<void(const GameObject*)> done) {
    Main::assetMgr()->LoadAssetAsync<GameObject>(
        address,
        [done](const engine::Asset& asset, const std::string&, ObjArray*) {
            // The template is handed over before the release below, so the callback has to finish
            // its use of the asset within the call. A failed load calls it with null, which leaves
            // callers one pointer to test.
            if (done) done(asset.As<GameObject>().get());
            // Templates stay built for good; pools keep theirs.
            Main::assetMgr()->Release(asset);
        },
        std::nullopt, [done](const std::string&, const std::string&) {
            if (done) done(nullptr);
        });
}

FishTankInfoPtr Tank::GetFishTankInfoByIndex(int index) {
    BackPackModel& backPack = BackPack();
    // Index 0 is the income tank and the others are shifted by one: with three appreciate tanks,
    // index 3 gives element 2 and index 4 gives null.
    if (index == 0) return backPack.incomeTank;
    if (index < 1 || index > static_cast<int>(backPack.appreciateTanks.size())) return nullptr;
    return backPack.appreciateTanks[static_cast<size_t>(index - 1)];
}

// ---- lifecycle ----

void Tank::OnCreate() { instance_.reset(this); }

void Tank::OnShow() {
    BaseScriptPopup::OnShow();
    // Gives this opening its own number. Loads keep the number they started under, and a different
    // one on arrival marks them as outdated.
    ++showing_;
    if (CursorManager* cursor = CursorManager::Instance()) cursor->ShowDefaultTexture();
    animator.reset(GetComponent<engine::Animator>());
    BindClick(btnFishTank, this, &Tank::OnClickBtnFishTank);
    BindClick(btnDecor, this, &Tank::OnClickBtnDecor);
    BindClick(btnMaximize, this, &Tank::OnClickBtnMaximize);
    BindClick(btnShrink, this, &Tank::OnClickBtnShrink);
    BindClick(decorModeBg, this, &Tank::DeselectAllDecor);
    EventManager* events = Main::evtMgr();
    // The last argument names the owner, by which OnHide takes these handlers off again.
    events->On(EventType::OnPutFishIntoTank, [this](ObjArray* d) { OnPutFishIntoTank(d); }, this);
    events->On(EventType::OnRemoveFishInTank, [this](ObjArray* d) { OnRemoveFishInTank(d); }, this);
    // This list is shared with the swimmers, which look for neighbours in it, so entries of an
    // earlier opening must not stay.
    fishs.clear();
    engine::Ref<Tank> self(this);
    uint64_t showing = showing_;
    auto poolOf = [self, showing](const std::string& address) {
        return [self, showing, address](const GameObject* tmpl) {
            // A load that arrives after the popup was hidden makes no pool.
            if (!tmpl || !self || self->showing_ != showing || !self->isActiveAndEnabled()) return;
            Main::poolMgr()->InitPool(tmpl, address, 5);
        };
    };
    // Pellets and gifts come from pools made once these loads arrive. The code that takes them
    // tests TryGet and drops nothing when it fails.
    LoadTemplate(BaitReference, poolOf(Main::prefabPaths()->Bait));
    LoadTemplate(GiftReference, poolOf(Main::prefabPaths()->FishGift));
}

void Tank::OnFirstFrame() {
    BaseScriptPopup::OnFirstFrame();
    ShowTankBtn();
    engine::Ref<Tank> self(this);
    uint64_t showing = showing_;
    LoadTemplate(FishReference, [self, showing](const GameObject* tmpl) {
        if (self) self->OnFishTemplateLoaded(tmpl, showing);
    });
    fishTankInfo = GetFishTankInfoByIndex(selectTankIndex);
    GameObject* cam = GameObject::Find("UICamera");
    uiCamera.reset(cam ? cam->GetComponent<engine::Camera>() : nullptr);
    // The guide opens over the tank until the player has completed it. GenerateBait then drops
    // nothing, as the tank is not the top popup.
    if (!Main::model()->guideModel.IsCompletedGuid(kTankGuide))
        Main::popMgr()->OpenGuidePopup(Main::prefabPaths()->PageGuide, ObjArray{kTankGuide});
    LoadAllDecororations();
    LoadFixedDecororations();
}

void Tank::OnFishTemplateLoaded(const GameObject* tmpl, uint64_t showing) {
    // If the popup was closed and opened again during the load, the older result is dropped here,
    // so the fish are not loaded twice.
    if (!tmpl || showing != showing_ || !isActiveAndEnabled()) return;
    Main::poolMgr()->InitPool(tmpl, Main::prefabPaths()->Fish, 5);
    // The tank shown by now: the player may have switched before the swimmers arrived.
    if (fishTankInfo) LoadAllFish(fishTankInfo->fishInfos);
}

void Tank::OnFrame() {
    BaseScriptPopup::OnFrame();
    // In decoration mode the pointer selects and drags decorations, so a press must not drop food
    // as well.
    if (DecorModeEnabled) return;
    if (!engine::Input::GetMouseButton(0)) {
        isPress = false;
        // Reset on release, so time held in one press does not bring the next press's second
        // pellet forward.
        pressTime = 0;
        return;
    }
    // The first frame of a press drops a pellet at once; holding the button then drops one per
    // kPelletInterval.
    if (!isPress) {
        isPress = true;
        GenerateBait();
        return;
    }
    pressTime += engine::Time::deltaTime();
    if (pressTime >= kPelletInterval) {
        GenerateBait();
        // The interval is subtracted and not set to zero, so the time left over counts toward the
        // next pellet and uneven frames do not slow the rate. After a long frame the surplus is
        // worked off at one pellet per frame.
        pressTime -= kPelletInterval;
    }
}

void Tank::OnHide() {
    BaseScriptPopup::OnHide();
    // Decoration mode ends with the popup, so the next opening feeds again.
    if (DecorModeEnabled) ExitDecorMode();
    // OnShow binds these handlers again, so leaving them on would make one click run its handler
    // twice after reopening.
    UnbindClick(btnFishTank, this, &Tank::OnClickBtnFishTank);
    UnbindClick(btnDecor, this, &Tank::OnClickBtnDecor);
    UnbindClick(btnMaximize, this, &Tank::OnClickBtnMaximize);
    UnbindClick(btnShrink, this, &Tank::OnClickBtnShrink);
    UnbindClick(decorModeBg, this, &Tank::DeselectAllDecor);
    EventManager* events = Main::evtMgr();
    events->Off(EventType::OnPutFishIntoTank, this);
    events->Off(EventType::OnRemoveFishInTank, this);
    ClearBaitPool();
    Main::poolMgr()->Clear(Main::prefabPaths()->Fish);
    // Must run before the gift pool is cleared, because it adds up the coins of the gifts still
    // lying in the tank.
    ClearAllGift();
    Main::poolMgr()->Clear(Main::prefabPaths()->FishGift);
}

// ---- feeding ----

void Tank::GenerateBait() {
    // A press on a page lying over the tank must not feed the fish below it.
    if (!Main::popMgr()->IsTopPopop(Main::prefabPaths()->Tank) || !baitContent) return;
    // Limits the pellets in the water at one time; dropping goes on once fish have eaten some.
    if (baitContent->childCount() >= kMaxPellets) return;
    engine::Vector3 mouse = engine::Input::mousePosition();
    engine::Vector2 local;
    // Converts the pointer from screen pixels to the bait layer's own units, in which the water
    // limits are given and the pellet is placed.
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*baitContent, {mouse.x, mouse.y},
                                                                          uiCamera.get(), local))
        return;
    if (!(local.x > kWaterLeft && local.x < kWaterRight && local.y > kWaterBottom && local.y < kWaterTop)) return;
    GameObject* pellet = nullptr;
    if (!Main::poolMgr()->TryGet(Main::prefabPaths()->Bait, pellet)) return;
    pellet->SetActive(true);
    // Without keeping the world position the pellet takes on the layer's scale, and its place is
    // then set in layer units.
    pellet->transform()->SetParent(baitContent.get(), false);
    pellet->transform()->SetLocalPosition({local.x, local.y, 0});
    if (audioSource) {
        // The pitch varies between 0.7 and 1.1, so a run of pellets does not sound like one
        // repeated sample.
        audioSource->SetPitch(1 + Random::Range(-0.3f, 0.1f));
        audioSource->Play();
    }
}

// ---- labels ----

void Tank::ShowTankIncome() {
    float sum = 0;
    if (BackPack().incomeTank)
        for (const auto& fish : BackPack().incomeTank->fishInfos)
            if (fish) sum += static_cast<float>(fish->tankIncome());
    int bonus = Common::Instance()->GetFishAdd();
    // The bonus is a percentage and the result is rounded up: a sum of 101 with a bonus of 15
    // gives 116.15, shown as 117. Without an income tank the sum stays 0.
    int income = static_cast<int>(std::ceil(sum * (static_cast<float>(bonus) / 100.f + 1.f)));
    engine::Transform* label = tankName ? tankName->GetChild(1) : nullptr;
    if (engine::Text* text = FirstText(label)) text->SetText(engine::FormatGeneral(static_cast<float>(income)) + " / h");
}

void Tank::ShowTankInfo() {
    // The name is the first text found under tankName, while the income label sits under its
    // second child. That layout of the template must be kept.
    engine::Text* name = FirstText(tankName.get());
    engine::Transform* income = tankName ? tankName->GetChild(1) : nullptr;
    if (selectTankIndex == 0) {
        if (name) name->SetText(LanguageText(TextKey("L_990707")));
        if (income) income->gameObject()->SetActive(true);
        ShowTankIncome();
    } else {
        // Appreciate tanks show their index after the name and hide the income label, as income is
        // counted for tank 0 alone.
        if (name) name->SetText(LanguageText(TextKey("L_990708")) + std::to_string(selectTankIndex));
        if (income) income->gameObject()->SetActive(false);
    }
}

void Tank::ShowTankBtn() {
    if (engine::Text* name = FirstText(tankName.get())) name->SetText(LanguageText(TextKey("L_990707")));
    ShowTankInfo();
    BindClick(switchL, this, &Tank::OnClickBtnSwitchL);
    BindClick(switchR, this, &Tank::OnClickBtnSwitchR);
}

// ---- switching ----

void Tank::OnClickBtnSwitchL() {
    int n = static_cast<int>(BackPack().appreciateTanks.size());
    if (n == 0) return;
    // The tanks form a ring with the income tank at 0: with three others, going left from 0 leads
    // to 3, and going right from 3 leads back to 0.
    OnChangeTank(selectTankIndex == 0 ? n : selectTankIndex - 1);
}

void Tank::OnClickBtnSwitchR() {
    int n = static_cast<int>(BackPack().appreciateTanks.size());
    if (n == 0) return;
    OnChangeTank(selectTankIndex == n ? 0 : selectTankIndex + 1);
}

void Tank::OnChangeTank(int index) {
    if (index == selectTankIndex) return;
    fishTankInfo = GetFishTankInfoByIndex(index);
    // The old swimmers go back first, so the pool can hand the same objects out again for the new
    // tank.
    ClearAllFish();
    if (fishTankInfo) LoadAllFish(fishTankInfo->fishInfos);
    ClearAllBait();
    // Gifts still lying in the old tank are paid out here, so switching does not lose them.
    ClearAllGift();
    LoadAllDecororations();
    LoadFixedDecororations();
    // ShowTankInfo chooses the name and the income label by this index, so it has to be set first.
    selectTankIndex = index;
    ShowTankInfo();
}

// ---- swimmers ----

void Tank::PlaceSwimmer(GameObject* swimmer, const FishInfoPtr& record, bool loadedWithTank) {
    auto row = record->fishCfg();
    int type = row ? row->animation_type : 0;
    float x = static_cast<float>(Random::Range(kSwimLeft, kSwimRight));
    float y = 0;
    switch (type) {
        case 1: y = static_cast<float>((row ? row->tank_depth : 0) + Random::Range(-kDepthSpread, kDepthSpread)); break;
        case 2:
            y = static_cast<float>(Random::Range(loadedWithTank ? kMidWaterLoadedBottom : kMidWaterBottom, kMidWaterTop));
            break;
        case 3:
        case 4: y = kFloorY; break;
        default: break;
    }
    fishs.emplace_back(swimmer->transform());
    // Remembers which swimmer shows the record, so OnRemoveFishInTank can find it later.
    swimmerOf_[record].reset(swimmer);
    engine::Transform* picture = swimmer->transform()->GetChild(0);
    if (picture) {
        float w0 = row ? row->MinWeight() : 0, w1 = row ? row->MaxWeight() : 0;
        // A row whose weights are equal draws every fish at the row's size.
        float factor = w1 != w0 ? (record->weight - w0) / (w1 - w0) * 0.3f + 1.f : 1.f;
        // The weight adds up to 30% to the row's size. With weights from 2 to 6 a fish of 5 gets
        // 0.75 * 0.3 + 1 = 1.225, so a tank_size of 0.8 becomes 0.98.
        float size = (row ? row->tank_size : 0.f) * factor;
        picture->SetLocalScale(engine::Vector3::one() * size);
    }
    // The picture must have its size by now, since the space kept from the walls depends on its
    // scale.
    engine::Vector2 at = InsideFishArea({x, y}, picture);
    swimmer->transform()->SetLocalPosition({at.x, at.y, 0});
    // Comes last because SetData reads the swimmer's parent and stores the picture's scale.
    if (Fish* fish = swimmer->GetComponent<Fish>()) fish->SetData(record);
}

engine::Vector2 Tank::InsideFishArea(engine::Vector2 at, const engine::Transform* picture) const {
    auto* area = dynamic_cast<engine::RectTransform*>(fishContent.get());
    auto* rect = dynamic_cast<const engine::RectTransform*>(picture);
    if (!area || !rect) return at;
    // The picture's own rectangle at its size, kept a unit inside the area's walls so a
    // swimmer placed against one does not count as touching it.
    const engine::Rect r = rect->rect();
    const engine::Vector3 s = rect->localScale();
    const float ax = std::fabs(s.x), ay = std::fabs(s.y);
    const engine::Rect t = area->rect();
    // A picture larger than the area makes lo greater than hi, for which std::clamp is undefined,
    // so it is centred instead. For an area from -1000 to 1000 and a picture from -100 to 100 at
    // scale 1, x is kept in -899..899.
    auto keep = [](float v, float lo, float hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi); };
    return {keep(at.x, t.x - r.x * ax + 1, t.x + t.width - (r.x + r.width) * ax - 1),
            keep(at.y, t.y - r.y * ay + 1, t.y + t.height - (r.y + r.height) * ay - 1)};
}

void Tank::LoadAllFish(const FishList& fishInfos) {
    for (const auto& record : fishInfos) {
        if (!record) continue;
        GameObject* swimmer = nullptr;
        // A fish for which the pool gives no swimmer is left out, and the rest still load.
        if (!Main::poolMgr()->TryGet(Main::prefabPaths()->Fish, swimmer)) continue;
        // Activated before PlaceSwimmer, because SetData may start a routine and the swim loop
        // starts only on an active object.
        swimmer->SetActive(true);
        swimmer->transform()->SetParent(fishContent.get(), false);
        PlaceSwimmer(swimmer, record, true);
    }
}

void Tank::ClearAllFish() {
    ReturnChildren(fishContent.get());
    // Pooled swimmers may soon show other fish, so the old records must no longer lead to them.
    swimmerOf_.clear();
}

void Tank::ClearAllBait() { ReturnChildren(baitContent.get()); }

// Clears the pool itself when the popup hides, whereas ClearAllBait returns the pellets to it for
// use in the next tank.
void Tank::ClearBaitPool() { Main::poolMgr()->Clear(Main::prefabPaths()->Bait); }

void Tank::ClearAllGift() {
    if (!giftContent) return;
    int sum = 0;
    for (int i = giftContent->childCount() - 1; i >= 0; --i) {
        GameObject* obj = giftContent->GetChild(i)->gameObject();
        FishGift* gift = obj->GetComponent<FishGift>();
        // A gift being collected has already paid its coins and returns to the pool on its own
        // timer; counting it would pay twice.
        if (!gift || gift->recycling) continue;
        sum += gift->num;
        Main::poolMgr()->Put(obj);
    }
    // The coins are added in one call for the whole tank, and no call is made when there is
    // nothing to pay.
    if (sum != 0) BackPack().AddCoin(sum, true);
}

void Tank::OnPutFishIntoTank(ObjArray* data) {
    FishInfoPtr record = ArgOr<FishInfoPtr>(data, 0);
    // A missing tank argument becomes -2, which GetFishTankInfoByIndex takes as no tank, so such
    // an event is ignored.
    if (ArgOr<int>(data, 1, -2) != selectTankIndex) return;
    GameObject* swimmer = nullptr;
    if (record && Main::poolMgr()->TryGet(Main::prefabPaths()->Fish, swimmer)) {
        swimmer->SetActive(true);
        swimmer->transform()->SetParent(fishContent.get(), false);
        PlaceSwimmer(swimmer, record, false);
    }
    // Brought up to date even if no swimmer could be taken from the pool, because the sum comes
    // from the records and not from the swimmers shown.
    if (selectTankIndex == 0) ShowTankIncome();
}

void Tank::OnRemoveFishInTank(ObjArray* data) {
    FishInfoPtr record = ArgOr<FishInfoPtr>(data, 0);
    if (ArgOr<int>(data, 1, -2) != selectTankIndex) return;
    // By record, not by child position: type-2 swimmers reorder themselves.
    if (auto it = swimmerOf_.find(record); record && it != swimmerOf_.end()) {
        if (GameObject* swimmer = it->second.get()) Main::poolMgr()->Put(swimmer);
        // Erased so that a repeated event for the same record cannot return the swimmer to the
        // pool again, perhaps while it shows another fish.
        swimmerOf_.erase(it);
    }
    // The page takes the record out of the list right after this event.
    if (selectTankIndex == 0) Invoke("ShowTankIncome", 0, [this] { ShowTankIncome(); });
}

// ---- buttons ----

void Tank::OnClickBtnFishTank() { Main::popMgr()->OpenPopup(Main::prefabPaths()->PagefishTank, ObjArray{selectTankIndex}); }

namespace {
void PlayHud(const std::string& clip) {
    // The HUD lies outside this popup and is looked up by its path; if it or its animation is
    // absent, nothing is played.
    if (GameObject* hud = GameObject::Find("UI/HUD/ani"))
        if (auto* ani = hud->GetComponent<engine::Animation>()) ani->Play(clip);
}
}  // namespace

void Tank::OnClickBtnMaximize() {
    // The tank's own animation and the HUD's are started together, so the HUD gives way as the
    // tank grows; OnClickBtnShrink plays the opposite pair.
    if (animator) animator->SetTrigger("Maximize");
    PlayHud("UIHide");
}

void Tank::OnClickBtnShrink() {
    if (animator) animator->SetTrigger("NormalMode");
    PlayHud("UIShow");
}

void Tank::OnClickClose() { CloseTank(); }

// The popup is closed by its object's name, so renaming that object at run time would break the
// closing.
void Tank::CloseTank() { Main::popMgr()->ClosePopup(gameObject()->name()); }

}  // namespace game
