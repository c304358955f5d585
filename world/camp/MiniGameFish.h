// One falling fish of the catch mini-game: caught when it touches the bar's trigger,
// lost when it reaches the fail line (with item 6023, one touch is forgiven), turned
// along its flight when it bounces off a wall. Its two clips "FishSuccess" and
// "FishFail" end by calling SelfDestroy, which hides it.
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsListener.h"

namespace engine {
class Animation;
class Image;
class Rigidbody2D;
}  // namespace engine

namespace game {

class MiniGameFish : public engine::ComponentT<MiniGameFish>, public engine::PhysicsListener {
public:
    engine::Ref<engine::Animation> animation;
    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Ref<engine::Image> image;
    int failNum = 0;
    int maxFailNum = 0;

    void SelfDestroy();

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCloned(engine::CloneContext& ctx) override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Collider2D* OwnCollider() const;
    void PlayUnlessPlaying(const char* clip);
};

}  // namespace game
