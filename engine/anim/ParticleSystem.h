// A small particle emitter: state only (particles with position, velocity, colour,
// size and age in the emitter's local space); the render side draws particles().
// Its random numbers come from its own seeded generator, never the game's shared one.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Math.h"

namespace engine {

struct Particle {
    Vector3 position;   // local to the emitter's object
    Vector3 velocity;   // units per second
    Color color;
    float size = 1;
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public ComponentT<ParticleSystem, AnimatedComponent> {
public:
    // Settings (copied by clones).
    float duration = 1;        // seconds of emission per cycle
    bool looping = false;
    bool playOnAwake = true;   // plays each time the component is enabled
    float startLifetime = 1;
    float startSpeed = 100;    // units per second
    float startSize = 10;
    Color startColor;
    float gravity = 0;         // units per second², pulling towards -y
    float rateOverTime = 10;   // particles per second while emitting
    int burst = 0;             // particles emitted at the start of each cycle
    float direction = 90;      // degrees (90 = up)
    float spread = 360;        // full angle of the emission cone, degrees
    int maxParticles = 1000;
    uint32_t seed = 1;

    // Each of these acts on this emitter and, with `withChildren`, every emitter below it.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);  // stops emitting; particles live on
    void Clear(bool withChildren = true);                     // removes live particles
    bool IsAlive(bool withChildren = true) const;             // emitting or any particle alive
    void SetStartColor(const Color& c, bool withChildren = false);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    void Emit(int count);

    void AnimateStep(float dt) override;

protected:
    void OnAnimEnable() override;

private:
    template <class Fn>
    void ForTree(bool withChildren, Fn fn);
    float Uniform();
    void PlaySelf();
    bool AliveSelf() const { return emitting_ || !particles_.empty(); }

    std::vector<Particle> particles_;
    bool playing_ = false;   // playing until emission ended and every particle died
    bool emitting_ = false;
    double cycleTime_ = 0;
    double emitCarry_ = 0;
    uint32_t rng_ = 1;
};

}  // namespace engine
