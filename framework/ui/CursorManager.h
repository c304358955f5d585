// Touch feedback: plays a short particle effect where a single finger touches the
// screen, recycling the effect objects; also the pointer-look operations the scenes
// call over interactive things, which do nothing on this platform.
// Sits on a camera's object; the effect template is scene data.
#pragma once
#include <deque>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"

namespace game {

class CursorManager : public engine::ComponentT<CursorManager> {
public:
    // The most recently created manager.
    static CursorManager* Instance();

    engine::Ref<engine::ParticleSystem> m_touchEffect;  // the effect template
    int m_touchPoolSize = 8;
    float m_overrideScale = 1;
    std::deque<engine::Ref<engine::ParticleSystem>> m_touchPool;  // idle effects, first in, first out
    engine::Ref<engine::Camera> m_cam;

    void PlayTouchAtCursor(engine::Vector2 screenPos);
    // An idle effect object, or a new one (not queued until it has played).
    engine::ParticleSystem* GetTouchInstance();
    void RecycleTouchInstance(engine::ParticleSystem* ps);

    void ShowDefaultTexture() {}
    void ShowInteractTexture() {}
    void ShowNullTexture() {}

    void Awake() override;
    void Update() override;
    void OnCloned(engine::CloneContext& ctx) override { ctx.Remap(m_touchEffect); }

private:
    void FillPool();
    engine::Routine RecycleWhenDone(engine::Ref<engine::ParticleSystem> ps);
};

}  // namespace game
