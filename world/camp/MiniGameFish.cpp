/*
 * Turns physics contacts of a single fish into the page's static catch and loss events. Each
 * ending puts the body to sleep, reports the collider and plays a clip whose final event hides the
 * fish; wall hits only turn it.
 */
#include "world/camp/MiniGameFish.h"

#include "engine/anim/Animation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Graphic.h"
#include "framework/config/Consts.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "world/camp/MiniGame.h"

namespace game {

namespace {
// The clips call their event by name, so the method is registered during static initialisation,
// under the string the clips use.
const bool kEventsRegistered = [] {
    engine::Methods::Add<MiniGameFish>("SelfDestroy", &MiniGameFish::SelfDestroy);
    return true;
}();
}  // namespace

void MiniGameFish::Awake() {
    (void)kEventsRegistered;
    if (!rigidbody) rigidbody = GetComponent<engine::Rigidbody2D>();
    if (!animation) animation = GetComponent<engine::Animation>();
    if (!image) image = gameObject()->GetComponentInChildren<engine::Image>(true);
}

void MiniGameFish::Start() {
    // Read when the fish is released.
    maxFailNum = Main::model()->backPackModel.propHold.contains(Consts::ITEM_MINIGAME_ONE_MISS) ? 1 : 0;
}

void MiniGameFish::SelfDestroy() { gameObject()->SetActive(false); }

engine::Collider2D* MiniGameFish::OwnCollider() const { return GetComponent<engine::Collider2D>(); }

// The clip that started first runs to its end, so a later touch cannot restart or replace it.
void MiniGameFish::PlayUnlessPlaying(const char* clip) {
    if (animation && !animation->isPlaying()) animation->Play(clip);
}

void MiniGameFish::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || other->gameObject()->name() != "SlideBarTrigger") return;
    if (rigidbody) rigidbody->Sleep();
    MiniGame::TriggerFishSucess(OwnCollider());
    PlayUnlessPlaying("FishSuccess");
}

void MiniGameFish::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->name() == "FailLine") {
        failNum += 1;
        // With maxFailNum 1 the first touch gives 1 > 1, false, and the second loses the fish;
        // with 0 the first touch does.
        if (failNum > maxFailNum) {
            if (rigidbody) rigidbody->Sleep();
            MiniGame::TriggerFishFail(OwnCollider());
            PlayUnlessPlaying("FishFail");
        }
    } else if (other->CompareTag("Wall") && rigidbody) {
        TurnAlong(gameObject(), rigidbody->velocity());
    }
}

void MiniGameFish::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(animation);
    ctx.Remap(rigidbody);
    ctx.Remap(image);
}

}  // namespace game
