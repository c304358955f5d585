/*
 * Moves one tank fish by short pushes followed by glides, and lets it eat pellets and drop gifts.
 * SetData resets the state and asks for the picture; its arrival starts the Swim loop, which sets
 * an acceleration that WaitAccelFinishIE takes away again. Update looks for food, then integrates
 * the motion in Move, then tests the walls. Two fields link these parts: foodDir carries a
 * pellet's direction from FindBaitTarget to Swim, and isCollision holds off the wall test while a
 * push away from a wall lasts. The swimmer must be parented and its picture sized before SetData
 * is called.
 */
#include "world/tank/Fish.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"
#include "framework/config/Consts.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/core/DateManager.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/PoolManager.h"
#include "world/rules/Common.h"
#include "world/tank/FishGift.h"
#include "world/tank/Tank.h"
#include "world/tank/TankLinks.h"

namespace game {

using engine::Random;
using engine::Vector3;

namespace {
constexpr float kPi = 3.14159274f;
// How far (tank units) a fish sees its neighbours when it picks a heading, and bait pellets.
constexpr int kSightDistance = 600;

float SqrLength(Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
// The direction of v; zero when its length is at most 1e-5.
Vector3 Direction(Vector3 v) {
    float m = v.Magnitude();
    return m > 1e-5f ? v / m : Vector3{};
}
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void Fish::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(image);
    ctx.Remap(anim);
    ctx.Remap(glitter);
    ctx.Remap(rainbowGlitter);
    ctx.Remap(miracle);
}

int Fish::TankDepth() const {
    auto row = fishInfo ? fishInfo->fishCfg() : nullptr;
    return row ? row->tank_depth : 0;
}

// ---- set-up ----

void Fish::SetData(FishInfoPtr _fishInfo) {
    fishInfo = std::move(_fishInfo);
    auto row = fishInfo ? fishInfo->fishCfg() : nullptr;
    isGroupLiving = row && row->tank_cluster == 1;
    // The parent is the fish area, and the area's parent holds BaitRange and GiftRange. Where
    // either is not found its reference stays empty, and eating or gift dropping is skipped.
    engine::Transform* area = transform()->parent();
    engine::Transform* view = area ? area->parent() : nullptr;
    baitContent.reset(view ? view->Find("BaitRange") : nullptr);
    giftContent.reset(view ? view->Find("GiftRange") : nullptr);
    horizontalBias = isGroupLiving ? 3.f : 2.f;
    animationType = row ? row->animation_type : 0;
    if (animationType == 4) {
        accelSpeed = 100;
        meanSwimTme = 10;
    } else {
        accelSpeed = 250;
        meanSwimTme = 4;
        if (animationType == 2) StartRoutine(SetHierarchy());
    }
    fishNearMe.clear();
    isCollision = false;
    isHungry = false;
    velocity = {};
    if (anim) anim->Rebind();
    foodDir.reset();
    // OnDisable cancels a pending EattingOver, so a fish pooled in the middle of a meal would
    // never eat again if this were not cleared here.
    isEatting = false;
    acceleration = {};
    InitProp();
    SetImage();
    // The level's last two digits plus one: tank level 205 gives 6.
    giftLevel = Main::model()->playerModel.tankLevel % 100 + 1;
}

void Fish::InitProp() {
    // Move rebuilds the picture's scale from this value in each frame, so a size set on the
    // picture later would be overwritten.
    if (image) defaultScale = image->transform()->localScale();
}

void Fish::SetImage() {
    if (!fishInfo) return;
    std::string id = std::to_string(fishInfo->fishCfgId);
    std::string path;
    if (fishInfo->fishVersion == FishVersion::Glitter) {
        path = "Assets/Images/Fishs/fish_" + id + "1.png";
        if (Common::Instance()->GetFishScore(*fishInfo) == FishScore::S) {
            Show(rainbowGlitter, true);
            Show(glitter, false);
            Show(miracle, false);
        } else {
            Show(rainbowGlitter, false);
            Show(glitter, true);
        }
    } else {
        path = "Assets/Images/Fishs/fish_" + id + ".png";
        Show(rainbowGlitter, false);
        Show(glitter, false);
    }
    // A swimmer reused for another fish ignores the picture of its former fish.
    uint64_t serial = ++imageSerial_;
    engine::Ref<Fish> self(this);
    TankLinks::LoadSprite(path, [self, serial, path](engine::SpriteHandle sprite) {
        if (Fish* f = self.get(); f && f->imageSerial_ == serial) f->LoadImageFinish(std::move(sprite), path);
    });
}

void Fish::LoadImageFinish(engine::SpriteHandle sprite, const std::string&) {
    if (!sprite) return;
    if (image) image->sprite = std::move(sprite);
    // An older loop is stopped first, or two loops would set the acceleration in turn. The zero
    // vector passed below makes Swim choose the first heading itself.
    swimIE.Stop();
    if (animationType != 2 && animationType != 3 && gameObject()->activeInHierarchy())
        swimIE = StartRoutine(Swim(Vector3{}));
}

engine::Routine Fish::SetHierarchy() {
    // Swimmers loaded in the same pass are parented within one frame, so after this wait the fish
    // goes behind them in the sibling order and is drawn over them.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    transform()->SetAsLastSibling();
}

void Fish::OnDisable() {
    // A swimmer back in its pool drops no late gift into whatever tank is shown next.
    CancelInvoke();
}

// ---- each frame ----

void Fish::Update() {
    // Types 2 and 3 stay where they were placed. Type 4 swims but takes no notice of food.
    if (!fishInfo || animationType == 2 || animationType == 3) return;
    if (animationType != 4) {
        FindBaitTarget();
        CheckEatFood();
    }
    Move();
    CheckIsArrivalEdge();
}

void Fish::Move() {
    float dt = engine::Time::deltaTime();
    velocity += acceleration * dt;
    engine::Transform* t = transform();
    t->SetLocalPosition(t->localPosition() + velocity * dt);
    // The picture is mirrored for movement to the right and keeps its own orientation for movement
    // to the left or none.
    if (image)
        image->transform()->SetLocalScale(
            {velocity.x > 0 ? -defaultScale.x : defaultScale.x, defaultScale.y, 1});
    float s = velocity.Magnitude();
    float slowest = minSpeed * 1.4f;
    if (s > maxSpeed) {
        velocity = Direction(velocity) * static_cast<float>(maxSpeed);
    } else if (s < slowest) {
        // The whole acceleration is added, without the frame time, to give a resting fish a
        // heading; the next line then cuts the speed to the floor, 14 for a minSpeed of 10. With
        // no velocity and no acceleration the fish stays at rest.
        if (acceleration.Magnitude() > 0) velocity += acceleration;
        velocity = Direction(velocity) * slowest;
    }
    // Applied twice below. At a frame time of 0.02 s and friction 0.2 one pass is 1 / 1.004, so
    // about 0.8% of the speed goes per frame.
    float damping = 1.f / (friction * dt + 1.f);
    velocity = velocity * damping;
    velocity = velocity * damping;
    if (animationType == 4) velocity.y = 0;
}

void Fish::CheckIsArrivalEdge() {
    // While the push away from a wall lasts the fish may still overlap it; testing again would
    // restart the swim in each frame.
    if (isCollision || !image) return;
    auto* area = dynamic_cast<engine::RectTransform*>(transform()->parent());
    auto* picture = dynamic_cast<engine::RectTransform*>(image->transform());
    if (!area || !picture) return;
    Vector3 p = transform()->localPosition();
    engine::Rect r = picture->rect();
    Vector3 scale = picture->localScale();
    // The x scale is negative while the picture is mirrored, so the absolute value is used: a rect
    // from -100 to 100 at scale -0.5 reaches from -50 to 50.
    float ax = std::fabs(scale.x), ay = std::fabs(scale.y);
    float rxMin = r.x * ax, rxMax = (r.x + r.width) * ax;
    float ryMin = r.y * ay, ryMax = (r.y + r.height) * ay;
    engine::Rect tr = area->rect();
    float txMin = tr.x, txMax = tr.x + tr.width, tyMin = tr.y, tyMax = tr.y + tr.height;
    float d = static_cast<float>(TankDepth());
    Vector3 target;
    if (p.x + rxMin < txMin || p.x + rxMax > txMax) {
        // From a side wall the fish turns to the middle of the area; from the top or bottom it
        // goes on to the side it was heading for. Both aim at the height of its row's depth.
        target = {0, d, 0};
    } else if (p.y + ryMax > tyMax || p.y + ryMin < tyMin) {
        target = {velocity.x > 0 ? txMax : txMin, d, 0};
    } else {
        return;
    }
    StartSwim(target - p);
}

// ---- swimming ----

void Fish::StartSwim(Vector3 dir) {
    // The wall takes precedence over food. A direction left here would make Swim skip the
    // accelerate animation for this push.
    foodDir.reset();
    isCollision = true;
    velocity = {};
    RestartSwim(Direction(dir));
}

void Fish::RestartSwim(Vector3 dirVec) {
    swimIE.Stop();
    swimIE = StartRoutine(Swim(dirVec));
}

engine::Routine Fish::Swim(Vector3 dirVec) {
    while (true) {
        // The timer of an earlier push is stopped, or it would end the new push too soon.
        waitAccelFinishIE.Stop();
        waitAccelFinishIE = StartRoutine(WaitAccelFinishIE());
        // A heading given by the caller serves for the first pass alone. Toward food the factor 60
        // makes an acceleration of 15000 at accelSpeed 250, so one frame of 0.02 s already reaches
        // the top speed of 300.
        if (SqrLength(dirVec) < 1e-10f) dirVec = foodDir ? Direction(*foodDir) * 60.f : GenerateSwimDirVec();
        // With the defaults a draw of 0 waits 2.5 s and a draw of 1 waits 5.5 s, longer than the
        // 0.7 s push, so the fish glides in between.
        float waitTime = meanSwimTme + varSwimTime * (Random::Value() - 0.5f);
        acceleration = dirVec * static_cast<float>(accelSpeed);
        if (foodDir) {
            foodDir.reset();
        } else if (anim) {
            anim->SetTrigger(animFishAccelerate);
        }
        dirVec = {};
        co_await engine::Seconds{waitTime};
    }
}

engine::Routine Fish::WaitAccelFinishIE() {
    co_await engine::Seconds{accelDuration};
    // The handle is emptied so that the next Stop in Swim does not act on this finished routine.
    waitAccelFinishIE = {};
    acceleration = {};
    isCollision = false;
}

Vector3 Fish::GenerateSwimDirVec() {
    GetFishNearMe(kSightDistance);
    float m = Random::Value();  // the mean of three draws, taken in order
    m += Random::Value();
    m += Random::Value();
    m /= 3.f;
    float q = Random::Value();
    // The mean of the draws gathers around 0.5, which gives an angle of pi (left) or 0 (right).
    // Values near 0 or 1 point straight up or down, so steep headings are rare.
    float alpha = q - 0.5f >= 0 ? kPi / 2 + m * kPi : kPi / 2 - m * kPi;
    Vector3 random = Direction({horizontalBias * std::cos(alpha), std::sin(alpha), 0});

    Vector3 cohesion, alignment;
    Vector3 posSum, velSum;
    int n = 0;
    for (auto& near : fishNearMe) {
        engine::Transform* t = near.get();
        if (!t) continue;
        posSum += t->localPosition();
        if (Fish* other = t->GetComponent<Fish>()) velSum += other->velocity;
        ++n;
    }
    if (n > 0) {
        Vector3 own = transform()->localPosition();
        cohesion = Direction(posSum / static_cast<float>(n) - own);
        alignment = Direction(velSum / static_cast<float>(n));
    }
    int depth = TankDepth();
    // The pull grows with the distance from the depth: at y -100 with depth 100 it is 200 / 20 =
    // 10, close to the random part's weight of 12.
    Vector3 pull = depth != 0 ? Vector3{0, (depth - transform()->localPosition().y) / 20.f, 0} : Vector3{};
    // A fish that lives in groups gives chance a weight of 2, less than the 4 of its neighbours'
    // heading; others mostly follow chance.
    float g = isGroupLiving && !isHungry ? 2.f : 12.f;
    Vector3 sum = random * g + cohesion * 2.f + alignment * 4.f + pull;
    sum.x *= horizontalBias;
    return Direction(sum);
}

void Fish::GetFishNearMe(int maxDis) {
    fishNearMe.clear();
    if (!fishInfo) return;
    Vector3 own = transform()->localPosition();
    for (auto& ref : Tank::fishs) {
        engine::Transform* t = ref.get();
        if (!t) continue;
        Fish* other = t->GetComponent<Fish>();
        if (!other || !other->fishInfo || other->fishInfo->fishCfgId != fishInfo->fishCfgId) continue;
        if (Vector3::Distance(t->localPosition(), own) <= static_cast<float>(maxDis)) fishNearMe.push_back(ref);
    }
}

// ---- food ----

void Fish::FindBaitTarget() {
    // A pellet is looked for only between pushes and while no earlier target is waiting for Swim
    // to use it.
    if (isEatting || SqrLength(acceleration) >= 1e-10f || foodDir || !baitContent) return;
    // Positions local to two different parents are compared, which needs the fish area and
    // BaitRange to share origin and scale.
    Vector3 own = transform()->localPosition();
    engine::Transform* nearest = nullptr;
    float nearestDistance = kSightDistance;
    for (int i = 0; i < baitContent->childCount(); ++i) {
        engine::Transform* pellet = baitContent->GetChild(i);
        float d = Vector3::Distance(pellet->localPosition(), own);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = pellet;
        }
    }
    if (!nearest) return;
    foodDir = nearest->localPosition() - own;
    // The zero vector sends Swim to its foodDir branch at once, without waiting for the current
    // glide to end.
    RestartSwim(Vector3{});
}

void Fish::CheckEatFood() {
    if (isEatting || !baitContent) return;
    Vector3 own = transform()->localPosition();
    for (int i = 0; i < baitContent->childCount(); ++i) {
        engine::Transform* pellet = baitContent->GetChild(i);
        if (Vector3::Distance(pellet->localPosition(), own) >= 80) continue;
        if (anim) anim->Play("anim_fish_feed", 0);
        Main::poolMgr()->Put(pellet->gameObject());
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio("sfx_eat", false, true);
        // About 13 meals in 100 drop a gift. With more than 30 gifts lying in the tank the first
        // child is collected to make room.
        if (Random::Value() > 0.87f) {
            Invoke("GiftGenerate", 0.2f, [this] { GiftGenerate(); });
            if (giftContent && giftContent->childCount() > 30)
                if (auto* oldest = giftContent->GetChild(0)->GetComponent<FishGift>()) oldest->TryCollect();
        }
        isEatting = true;
        Invoke("EattingOver", 1.5f, [this] { EattingOver(); });
        // One pellet makes a meal. Leaving here also avoids walking on through a child list that
        // Put may have changed.
        return;
    }
}

void Fish::EattingOver() { isEatting = false; }

void Fish::GiftGenerate() {
    if (!giftContent) return;
    engine::GameObject* obj = nullptr;
    if (!Main::poolMgr()->TryGet(TankLinks::paths().FishGift, obj)) return;
    float v = Random::Value();
    // At giftLevel 6 the usual gift is 7 / 2 + 1 = 4 coins, and about one in ten pays 3 * 6 + 3 =
    // 21.
    int coins = v > 0.1f ? (giftLevel + 1) / 2 + 1 : 3 * giftLevel + 3;
    auto* gift = obj->GetComponent<FishGift>();
    if (gift) gift->SetNum(coins);
    // Activation and parenting must come before Launch: OnEnable sets the velocity to zero, and
    // Launch reads the parent's scale.
    obj->SetActive(true);
    obj->transform()->SetParent(giftContent.get(), false);
    obj->transform()->SetPosition(transform()->position());
    // With y fixed at 1 the gift flies upward, at most 45 degrees off the vertical.
    engine::Vector2 dir = engine::Vector2{Random::Range(-1.f, 1.f), 1}.Normalized();
    if (gift) gift->Launch(dir * 30.f);
}

void Fish::CheckIsHungry() {
    if (isHungry || !fishInfo) return;
    // Widened before the multiplication, since a 32-bit product would overflow for settings above
    // 35791.
    int64_t hungryAfter = static_cast<int64_t>(Consts::Instance()->FISH_HUNGRY_TIME) * 60000;
    if (fishInfo->lastEatTime + hungryAfter < DateManager::Instance()->SafeNow()) {
        isHungry = true;
        if (anim) anim->SetTrigger(animFishNoFeed);
    }
}

}  // namespace game
