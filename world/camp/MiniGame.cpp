/*
 * Runs one round of catching fish on a popup page, from the hover that starts it to the event that
 * reports the catch. Init turns the fish rows into fishList and widens the bar, the first frame
 * fits the colliders to that width, and OnFrame waits for the hover before MiniGameStart releases
 * the fish. Steering is split in two: OnFrame smooths a wanted speed and OnFixedStep turns it into
 * force. Catches and losses arrive through static events and add entries to endFishList; the round
 * ends when that list is as long as fishList.
 */
#include "world/camp/MiniGame.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/config/Fg_fish.h"
#include "framework/core/EventManager.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "world/camp/CampImages.h"
#include "framework/config/TextKeys.h"

namespace game {

namespace {

constexpr int kGuideMiniGame = 9805;
constexpr float kReferenceWidth = 2560, kReferenceHeight = 1440;
constexpr float kStartWait = 0.1f;
constexpr float kResultSeconds = 2.f;

bool GuideDone() { return Main::model()->guideModel.IsCompletedGuid(kGuideMiniGame); }

}  // namespace

void TurnAlong(engine::GameObject* fishObject, engine::Vector2 direction) {
    if (!fishObject || fishObject->transform()->childCount() == 0) return;
    // A zero vector has no angle, so the fish keeps the turn it already had.
    if (direction.x == 0 && direction.y == 0) return;
    // The child's left (-x) goes along the direction.
    const float degrees = std::atan2(direction.y, direction.x) * 180.f / 3.14159265f + 180.f;
    // Straight down (0, -1) gives -90 from atan2, hence 90 degrees, which swings the child's left
    // side round to point down.
    engine::Transform* body = fishObject->transform()->GetChild(0);
    engine::Vector3 e = body->localEulerAngles();
    body->SetLocalEulerAngles({e.x, e.y, degrees});
}

engine::Vector2 SmoothDamp(engine::Vector2 current, engine::Vector2 target, engine::Vector2& velocity, float smoothTime,
                           float deltaTime) {
    // The floor keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vector2 change{current.x - target.x, current.y - target.y};
    const engine::Vector2 temp{(velocity.x + omega * change.x) * deltaTime, (velocity.y + omega * change.y) * deltaTime};
    velocity = {(velocity.x - omega * temp.x) * decay, (velocity.y - omega * temp.y) * decay};
    engine::Vector2 out{target.x + (change.x + temp.x) * decay, target.y + (change.y + temp.y) * decay};
    // No overshoot past the target.
    const engine::Vector2 toTarget{target.x - current.x, target.y - current.y};
    const engine::Vector2 past{out.x - target.x, out.y - target.y};
    // A positive dot product means the result lies beyond the target as seen from the start; the
    // velocity is cleared too, or the next step would carry on past it.
    if (toTarget.x * past.x + toTarget.y * past.y > 0) {
        out = target;
        velocity = {0, 0};
    }
    return out;
}

// ---- lifecycle ----

void MiniGame::OnShow() {
    BaseScriptPopup::OnShow();
    // The events are static and outlive the page, so OnHide has to remove what is added here.
    OnFishSucess.AddListener(this, &MiniGame::HandleSuccess);
    OnFishFail.AddListener(this, &MiniGame::HandleFail);
    // Init and OnFirstFrame skip their bar sizing while this is unset, so it has to be found
    // before they run.
    if (slideBar) barRectTransform.reset(slideBar->GetComponent<engine::RectTransform>());
}

void MiniGame::OnHide() {
    BaseScriptPopup::OnHide();
    OnFishSucess.RemoveListener(this, &MiniGame::HandleSuccess);
    OnFishFail.RemoveListener(this, &MiniGame::HandleFail);
}

void MiniGame::Init(ObjArray* data) {
    Log::Info("打开小游戏！");
    successFishList.clear();
    endFishList.clear();
    fishList.clear();
    const auto* rows = ArgPtr<MiniGameFishList>(data, 0);
    if (rows && fish && fishesContainer) {
        for (size_t i = 0; i < rows->size(); ++i) {
            const auto& row = (*rows)[i];
            if (!row) continue;
            engine::Rigidbody2D* body = fish.get();
            // The first row uses the scene's own fish and later rows use copies of it, made under
            // the same container.
            if (i > 0) {
                engine::GameObject* copy = engine::GameObject::Instantiate(*fish->gameObject(), fishesContainer.get(), false);
                body = copy->GetComponent<engine::Rigidbody2D>();
            }
            // OpenEntryOf uses a fish's sibling index as its index in this list, so the
            // container's children must keep the order of these entries.
            fishList.push_back({body, row});
            if (engine::Transform* img = body->transform()->Find(kFishImagePath)) {
                auto* image = img->gameObject()->GetComponent<engine::Image>();
                CampImages::Set(image, "Assets/Images/Fishs/fish_" + std::to_string(row->id) + ".png", false);
                // Rarity counts from 1, so rare 3 takes colors[2]; a rarity outside the table
                // leaves the colour alone.
                if (image && row->rare >= 1 && row->rare <= static_cast<int>(colors.size())) image->color = colors[row->rare - 1];
            }
        }
    }
    const Model& model = *Main::model();
    auto strength = model.playerModel.strengthCfg();
    const MapInfoPtr& map = model.mapModel.curMapInfo();
    auto spot = map ? map->mapCfg() : nullptr;
    // A missing strength or spot config counts as 0.
    relativeDiff = (strength ? strength->value : 0) - (spot ? spot->difficulty : 0);
    if (barRectTransform) {
        // A stronger line than the spot asks for widens the bar, up to twice.
        const float widen = 1.f + static_cast<float>(std::clamp(relativeDiff, 0, 200)) / 200.f;
        engine::Vector2 size = barRectTransform->sizeDelta();
        barRectTransform->SetSizeDelta({size.x * widen, size.y});
    }
}

void MiniGame::OnFirstFrame() {
    canvas.reset(gameObject()->GetComponentInParent<engine::Canvas>());
    horizontalLimit = 800;
    if (slideBar && barRectTransform) {
        // Read after Init has widened the bar, so that the solid box and the trigger both match
        // the width on screen.
        const float width = barRectTransform->rect().width;
        auto* barBox = slideBar->GetComponent<engine::BoxCollider2D>();
        const float height = barBox ? barBox->size().y : barRectTransform->rect().height;
        if (barBox) barBox->SetSize({width, height});
        if (slideBarTrigger) slideBarTrigger->SetSize({width, height});
        engine::Vector3 p = slideBar->transform()->localPosition();
        slideBar->transform()->SetLocalPosition({0, p.y, 0});
    }
    if (!GuideDone()) {
        Main::popMgr()->OpenGuidePopup(Main::prefabPaths()->PageGuide, ObjArray{kGuideMiniGame});
    }
    if (waitStartGame.IsRunning()) StopRoutine(waitStartGame);
    waitStartGame = StartRoutine(WaitStartGame());
}

void MiniGame::OnCloned(engine::CloneContext& ctx) {
    // These references point inside the page, so a clone must be redirected to its own objects.
    // The canvas is absent because OnFirstFrame looks it up.
    ctx.Remap(fishesContainer);
    ctx.Remap(fish);
    ctx.Remap(slideBar);
    ctx.Remap(slideBarTrigger);
    ctx.Remap(result);
    ctx.Remap(startStress);
    ctx.Remap(splash);
    ctx.Remap(startCountDownBar);
    ctx.Remap(audioSource);
    ctx.Remap(barRectTransform);
}

// ---- start ----

engine::Routine MiniGame::WaitStartGame() {
    // MiniGameStart stops this routine; if it gets this far, no fish has been released and the
    // list it sends is empty.
    co_await engine::Seconds{kStartTimeout};
    Main::evtMgr()->Send(EventType::OnAidFinish, ObjArray{successFishList});
    OnClickClose();
    waitStartGame = {};
}

bool MiniGame::PointerOnBar() const {
    if (!slideBar || !barRectTransform) return false;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const engine::Vector3 pointer = engine::Input::mousePosition();
    const engine::Vector3 bar = slideBar->transform()->localPosition();
    const engine::Rect r = barRectTransform->rect();
    // Screen pixels count from a corner while the bar's position counts from the centre, hence the
    // half-screen shift. On a 1280 wide screen, bar edges at -150 and 150 become -75 and 75
    // pixels. The bar's position is relative to its parent field, so this relies on the field
    // being centred on the page.
    const float px = pointer.x - w / 2, py = pointer.y - h / 2;
    return px > (bar.x + r.x) / kReferenceWidth * w && px < (bar.x + r.x + r.width) / kReferenceWidth * w &&
           py > (bar.y + r.y) / kReferenceHeight * h && py < (bar.y + r.y + r.height) / kReferenceHeight * h;
}

void MiniGame::OnFrame() {
    // Hovering does not count until the guide is completed.
    if (!started && GuideDone()) {
        if (PointerOnBar()) {
            startCountDown -= engine::Time::deltaTime();
            if (startStress) startStress->gameObject()->SetActive(false);
            if (startCountDown <= 0) {
                // Set before the routine starts, so this branch cannot launch it a second time.
                started = true;
                StartRoutine(MiniGameStart());
            }
        } else {
            // Leaving the bar restarts the full hover time; partial hovers do not add up.
            startCountDown = kStartHover;
            if (startStress) startStress->gameObject()->SetActive(true);
        }
        if (startCountDownBar) startCountDownBar->SetLocalScale({1, startCountDown / kStartHover, 1});
    }
    // finished starts out true and MiniGameStart clears it after its short wait, so the bar stays
    // still until then.
    if (started && !finished) SteerBar();
}

float MiniGame::FieldUnit() const {
    const engine::Transform* field = slideBar ? slideBar->transform()->parent() : nullptr;
    // A field scaled to 0.5 gives 50 world units per tuned unit; without a parent the scale counts
    // as 1.
    return kFieldUnit * (field ? field->lossyScale().x : 1.f);
}

engine::Routine MiniGame::MiniGameStart() {
    co_await engine::Seconds{kStartWait};
    // The timeout must end here, or it would close the page in the middle of the round.
    if (waitStartGame.IsRunning()) StopRoutine(waitStartGame);
    waitStartGame = {};
    finished = false;
    if (splash) splash->SetActive(true);
    const float unit = FieldUnit();
    // The loop is suspended between fish, so fishList must not grow or be cleared while it runs.
    for (const FishObject& entry : fishList) {
        if (!entry.rigidbody) continue;
        engine::GameObject* obj = entry.rigidbody->gameObject();
        obj->SetActive(true);
        // The same fall in canvas units whatever the canvas's scale.
        entry.rigidbody->SetGravityScale(fishGravityScale * unit / kFieldUnit);
        const int x = engine::Random::Range(-470, 470);
        const int y = engine::Random::Range(200, 310);
        obj->transform()->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
        const float u = engine::Random::Value();
        // The sideways part is at least 3 either way and the downward part is 3 to 6, so each push
        // points about 27 to 63 degrees below the horizontal, never straight down.
        const float px = u >= 0.5f ? engine::Random::Range(3.f, 6.f) : engine::Random::Range(-6.f, -3.f);
        const float py = engine::Random::Range(-6.f, -3.f);
        const engine::Vector2 direction = engine::Vector2{px, py}.Normalized();
        // Rare 3 gives 0.00455; on the template's mass of 0.001 that impulse is 4.55 tuned units
        // per second, so rarer fish start faster.
        const float strength = static_cast<float>(entry.fishCfg->rare) * 0.00035f + 0.0035f;
        entry.rigidbody->AddForce(direction * (strength * unit), engine::ForceMode2D::Impulse);
        engine::Vector2 v = entry.rigidbody->velocity();
        // If the velocity still reads zero right after the push, the push direction is used, since
        // TurnAlong ignores a zero vector.
        TurnAlong(obj, v.x == 0 && v.y == 0 ? direction : v);
        co_await engine::Seconds{engine::Random::Range(0.9f, 1.5f)};
    }
}

// ---- steering ----

void MiniGame::SteerBar() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect || !slideBar) return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    engine::Vector2 local{};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *rect, {pointer.x, pointer.y}, canvas ? canvas->eventCamera() : nullptr, local);
    const float barX = slideBar->transform()->localPosition().x;
    // The wanted speed shrinks with the distance left: pointer at 600 and bar at 200 give 0.5, a
    // goal of 5 at maxSpeed 10. From one edge to the other the ratio reaches 2, hence the second
    // clamp.
    const float a = (std::clamp(local.x, -horizontalLimit, horizontalLimit) - barX) / horizontalLimit;
    const engine::Vector2 goal{maxSpeed * std::clamp(a, -1.f, 1.f), 0};
    // currentVelocity is the smoother's own memory and must survive between frames. The result
    // stays in tuned units; OnFixedStep scales it.
    targetVelocity = SmoothDamp(targetVelocity, goal, currentVelocity, movementSmoothing, engine::Time::deltaTime());
}

void MiniGame::OnFixedStep() {
    if (!started || finished || !slideBar) return;
    const float unit = FieldUnit();
    const engine::Vector2 v = slideBar->velocity();
    // The force is proportional to the speed error, so it brakes as well as drives and fades as
    // the bar reaches the wanted speed.
    slideBar->AddForce({(targetVelocity.x * unit - v.x) * acceleration, 0}, engine::ForceMode2D::Force);
    const float limit = maxSpeed * unit;
    const engine::Vector2 now = slideBar->velocity();
    slideBar->SetVelocity({std::clamp(now.x, -limit, limit), now.y});
}

// ---- catches ----

int MiniGame::OpenEntryOf(engine::Collider2D* fishCollider) const {
    if (!fishCollider) return -1;
    // Works because the collider sits on the fish's own object, a direct child of the container.
    const int i = fishCollider->transform()->GetSiblingIndex();
    if (i < 0 || i >= static_cast<int>(fishList.size())) return -1;
    // An ended fish can still report touches; refusing it here keeps it from being counted twice
    // or being both caught and lost.
    for (const FishObject& ended : endFishList)
        if (ended.rigidbody == fishList[i].rigidbody) return -1;
    return i;
}

void MiniGame::HandleSuccess(engine::Collider2D* fishCollider) {
    const int i = OpenEntryOf(fishCollider);
    if (i < 0) return;
    if (audioSource) {
        // A whole tone higher with each catch.
        const float n = static_cast<float>(successFishList.size());
        audioSource->SetPitch(std::pow(2.f, (n - 2.f) / 6.f));
        audioSource->Play();
    }
    // Both lists are filled before CheckEnd, which shows the number caught.
    successFishList.push_back(fishList[i].fishCfg);
    endFishList.push_back(fishList[i]);
    CheckEnd();
}

void MiniGame::HandleFail(engine::Collider2D* fishCollider) {
    const int i = OpenEntryOf(fishCollider);
    if (i < 0) return;
    endFishList.push_back(fishList[i]);
    CheckEnd();
}

void MiniGame::CheckEnd() {
    // Fish not yet released are in fishList too, so the round cannot end between drops. Entries
    // end only once, so the sizes match for a single call.
    if (endFishList.size() != fishList.size()) return;
    if (result) {
        result->gameObject()->SetActive(true);
        const int caught = static_cast<int>(successFishList.size());
        result->SetText(Main::config()->Fg_language()->GetLanguageText(TextKey("L_991104"), caught).value_or(""));
    }
    StartRoutine(CloseMiniGame());
}

engine::Routine MiniGame::CloseMiniGame() {
    // Leaves the count readable before the catch is reported and the page closes.
    co_await engine::Seconds{kResultSeconds};
    Main::evtMgr()->Send(EventType::OnAidFinish, ObjArray{successFishList});
    OnClickClose();
}

}  // namespace game
