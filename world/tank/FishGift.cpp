/*
 * Runs a coin gift from one stay in the pool to the next: OnEnable resets it, SetNum and Launch
 * set it going, TryCollect pays it and SelfRecycle puts it back.
 */
#include "world/tank/FishGift.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/ui/PoolManager.h"
#include "world/tank/TankLinks.h"

namespace game {

void FishGift::Awake() {
    rb.reset(GetComponent<engine::Rigidbody2D>());
    ani.reset(gameObject()->GetComponentInChildren<engine::Animation>(true));
    text.reset(gameObject()->GetComponentInChildren<engine::Text>(true));
    image.reset(gameObject()->GetComponentInChildren<engine::Image>(true));
}

void FishGift::OnEnable() {
    recycling = false;
    if (image) image->raycastTarget = true;
    // A gift taken from its pool starts at rest, whatever it did in its former drop.
    if (rb) rb->SetVelocity({0, 0});
}

void FishGift::SetNum(int _num) {
    num = _num;
    if (text) text->SetText("+" + std::to_string(num));
}

void FishGift::Launch(engine::Vector2 impulse) {
    if (!rb) return;
    const engine::Transform* area = transform()->parent();
    const float scale = area ? std::fabs(area->lossyScale().y) : 1.f;
    // At a drawn scale of 0.5 gravity is halved and an impulse of 30 becomes 15, which keeps the
    // arc's shape.
    rb->SetGravityScale(scale);
    rb->AddForce(impulse * scale, engine::ForceMode2D::Impulse);
}

void FishGift::TryCollect() {
    if (recycling) return;
    if (image) image->raycastTarget = false;
    // Blocks a second payment, and tells Tank::ClearAllGift to leave this gift out of its sum.
    recycling = true;
    if (rb) rb->Sleep();
    if (ani) ani->Play("GetFishGift");
    // Paid at the start of the clip, so hiding the tank before the clip ends costs the player
    // nothing.
    Main::model()->backPackModel.AddCoin(num, true);
    Invoke("SelfRecycle", 0.85f, [this] { SelfRecycle(); });
}

void FishGift::SelfRecycle() { Main::poolMgr()->Put(gameObject()); }

}  // namespace game
