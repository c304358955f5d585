// The catch mini-game page (PrefabPaths::MiniGameZone), opened by the fishing
// controller with [std::vector<std::shared_ptr<const Fg_fish>>: the 3 to 6 fish].
// The player holds the pointer over the slide bar for 0.35 s to start; the fish then
// drop one after another with a random push and bounce off the walls, the bar follows
// the pointer, every fish touching the bar is caught and a fish reaching the fail line
// is lost (item 6023 forgives one touch per fish). When every fish has ended the count
// shows, and 2 s later OnAidFinish carries the caught rows and the page closes. A page
// not started within 30 s reports an empty list.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiEvent.h"
#include "framework/ui/BaseScriptPopup.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
class Canvas;
class Collider2D;
class Image;
class RectTransform;
class Rigidbody2D;
class Text;
}  // namespace engine

namespace game {

struct Fg_fish;

using MiniGameFishList = std::vector<std::shared_ptr<const Fg_fish>>;

struct FishObject {
    engine::Ref<engine::Rigidbody2D> rigidbody;
    std::shared_ptr<const Fg_fish> fishCfg;
};

class MiniGame : public engine::ComponentT<MiniGame, BaseScriptPopup> {
public:
    // The fish's child path to its picture.
    static constexpr const char* kFishImagePath = "Body/Image";
    // Canvas units of the play field per unit of the tuned speeds and pushes below.
    static constexpr float kFieldUnit = 100.f;
    static constexpr float kStartHover = 0.35f;
    static constexpr float kStartTimeout = 30.f;

    // A fish caught or lost, by its collider (heard by the open page).
    static inline engine::UiEvent<engine::Collider2D*> OnFishSucess;
    static inline engine::UiEvent<engine::Collider2D*> OnFishFail;
    static void TriggerFishSucess(engine::Collider2D* fish) { OnFishSucess.Invoke(fish); }
    static void TriggerFishFail(engine::Collider2D* fish) { OnFishFail.Invoke(fish); }

    // ---- scene data ----
    engine::Ref<engine::Transform> fishesContainer;
    engine::Ref<engine::Rigidbody2D> fish;  // the first fish; the others are its copies
    engine::Ref<engine::Rigidbody2D> slideBar;
    engine::Ref<engine::BoxCollider2D> slideBarTrigger;  // on an object named "SlideBarTrigger"
    engine::Ref<engine::Text> result;
    engine::Ref<engine::Image> startStress;
    engine::Ref<engine::GameObject> splash;
    engine::Ref<engine::RectTransform> startCountDownBar;
    std::vector<engine::Color> colors;  // by rarity: entry rare - 1
    float fishGravityScale = 0.25f;     // of a fish at the field's reference scale
    engine::Ref<engine::AudioSource> audioSource;

    // ---- state ----
    std::vector<FishObject> fishList;
    MiniGameFishList successFishList;
    std::vector<FishObject> endFishList;
    engine::Ref<engine::RectTransform> barRectTransform;
    bool started = false;
    bool finished = true;
    int relativeDiff = 0;
    float startCountDown = kStartHover;
    engine::Ref<engine::Canvas> canvas;
    float horizontalLimit = 800;
    engine::Vector2 targetVelocity{}, currentVelocity{};
    float maxSpeed = 10;
    float acceleration = 25;
    float movementSmoothing = 0.02f;
    engine::RoutineHandle waitStartGame;

    void OnShow() override;
    void Init(ObjArray* data) override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnHide() override;
    void OnCloned(engine::CloneContext& ctx) override;

    void HandleSuccess(engine::Collider2D* fishCollider);
    void HandleFail(engine::Collider2D* fishCollider);
    // Whether the pointer is over the bar, in the 2560 x 1440 reference of the design.
    bool PointerOnBar() const;
    // Canvas units per unit of the tuned speeds, at the field's current scale.
    float FieldUnit() const;

private:
    engine::Routine WaitStartGame();
    engine::Routine MiniGameStart();
    engine::Routine CloseMiniGame();
    // The entry of fishList whose object is the collider's (by sibling order); -1 when
    // none or already ended.
    int OpenEntryOf(engine::Collider2D* fishCollider) const;
    void CheckEnd();
    void SteerBar();
};

// Turns a fish's first child so that its left side points along `direction`.
void TurnAlong(engine::GameObject* fish, engine::Vector2 direction);

// Critically damped smoothing of `current` towards `target` (no speed cap).
engine::Vector2 SmoothDamp(engine::Vector2 current, engine::Vector2 target, engine::Vector2& velocity, float smoothTime,
                           float deltaTime);

}  // namespace game
