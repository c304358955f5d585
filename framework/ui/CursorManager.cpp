/*
 * Plays a particle effect where a lone touch begins and reuses the effect objects. Awake makes the
 * component the current instance and fills a queue of inactive clones; a touch takes one from the
 * front, places and plays it, and a routine puts it back at the end once its particles have died.
 * An effect that is playing is therefore not in the queue, and a burst of touches that empties it
 * adds new clones, which join the queue when they finish.
 */
#include "framework/ui/CursorManager.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace game {

namespace {
engine::Ref<CursorManager>& Latest() {
    static auto* ref = new engine::Ref<CursorManager>();
    return *ref;
}
}  // namespace

CursorManager* CursorManager::Instance() { return Latest().get(); }

void CursorManager::Awake() {
    Latest().reset(this);
    FillPool();
    m_cam.reset(GetComponent<engine::Camera>());
}

void CursorManager::FillPool() {
    if (!m_touchEffect || !m_touchPool.empty()) return;
    // A pool size of zero or less still yields one clone.
    for (int i = 0, n = std::max(m_touchPoolSize, 1); i < n; ++i) {
        engine::GameObject* g = engine::GameObject::Instantiate(*m_touchEffect->gameObject(), transform(), false);
        g->transform()->SetLocalScale(engine::Vector3(1, 1, 1) * m_overrideScale);
        g->SetActive(false);
        m_touchPool.emplace_back(g->GetComponent<engine::ParticleSystem>());
    }
}

void CursorManager::Update() {
    if (engine::Input::touchCount() != 1) return;
    engine::Touch t = engine::Input::GetTouch(0);
    if (t.phase == engine::TouchPhase::Began) PlayTouchAtCursor(t.position);
}

engine::ParticleSystem* CursorManager::GetTouchInstance() {
    while (!m_touchPool.empty()) {
        engine::Ref<engine::ParticleSystem> ps = m_touchPool.front();
        m_touchPool.pop_front();
        // A queued effect may have been destroyed meanwhile; its entry is dropped and the next one
        // tried.
        if (ps) return ps.get();
    }
    if (!m_touchEffect) return nullptr;
    engine::GameObject* g = engine::GameObject::Instantiate(*m_touchEffect->gameObject(), transform(), false);
    return g->GetComponent<engine::ParticleSystem>();
}

void CursorManager::RecycleTouchInstance(engine::ParticleSystem* ps) {
    if (!ps) return;
    ps->gameObject()->SetActive(false);
    m_touchPool.emplace_back(ps);
}

void CursorManager::PlayTouchAtCursor(engine::Vector2 screenPos) {
    if (!m_cam) return;
    // Distance from the camera to the plane z = 0: a camera at z = -10 gives a depth of 10.
    float depth = -m_cam->transform()->position().z;
    engine::Vector3 world = m_cam->ScreenToWorldPoint({screenPos.x, screenPos.y, depth});
    engine::ParticleSystem* ps = GetTouchInstance();
    if (!ps) return;
    ps->transform()->SetPosition({world.x, world.y, 0});
    ps->gameObject()->SetActive(true);
    // A reused effect may still hold its previous state, so it is emptied before it plays again.
    ps->Clear(true);
    ps->Play(true);
    StartRoutine(RecycleWhenDone(ps));
}

engine::Routine CursorManager::RecycleWhenDone(engine::Ref<engine::ParticleSystem> ps) {
    while (ps && ps->IsAlive(true)) co_await engine::NextFrame{};
    // If the effect was destroyed while playing, the loop ends on the null reference and this call
    // does nothing.
    RecycleTouchInstance(ps.get());
}

}  // namespace game
