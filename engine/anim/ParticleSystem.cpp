/*
 * Simulates an emitter's particles and decides when new ones appear. PlaySelf starts a cycle,
 * AnimateStep ages and moves the particles and then emits by rate and burst, and Emit creates them
 * with angles drawn from Uniform. Emission and particle life end separately: emitting_ may be
 * false while particles_ still holds live ones.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Without a game object there is no tree to search, so the call falls back to this emitter alone.
template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn fn) {
    if (!withChildren || !gameObject()) {
        fn(*this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

float ParticleSystem::Uniform() {
    // xorshift32: small, seeded per emitter, reproducible.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The upper 24 bits fit a float exactly, so the result lies in [0, 1) and can't round up to 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::PlaySelf() {
    // Playing an emitter that is still emitting changes nothing; otherwise the cycle restarts and
    // particles still alive stay.
    if (!playing_ || !emitting_) {
        // Xorshift never leaves state 0, so a seed of 0 is replaced by 1.
        rng_ = seed ? seed : 1;
        cycleTime_ = 0;
        emitCarry_ = 0;
        if (burst > 0) Emit(burst);
    }
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForTree(withChildren, [clear](ParticleSystem& p) {
        p.emitting_ = false;
        p.playing_ = false;
        if (clear) p.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren || !gameObject()) return AliveSelf();
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (p->AliveSelf()) return true;
    return false;
}

void ParticleSystem::SetStartColor(const Color& c, bool withChildren) {
    ForTree(withChildren, [c](ParticleSystem& p) { p.startColor = c; });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // With direction 90 and spread 360, a draw of 0.25 gives 90 - 90 = 0 degrees, which is
        // along +x.
        float angle = (direction + (Uniform() - 0.5f) * spread) * 3.14159265f / 180.f;
        Particle p;
        p.velocity = Vector3(std::cos(angle), std::sin(angle), 0) * startSpeed;
        p.color = startColor;
        p.size = startSize;
        p.lifetime = startLifetime;
        particles_.push_back(p);
    }
}

void ParticleSystem::OnAnimEnable() {
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::AnimateStep(float dt) {
    // Existing particles move before new ones are emitted, so a new particle is first drawn at age
    // 0 and at the origin.
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (emitting_) {
        double before = cycleTime_;
        cycleTime_ += dt;
        double emitUntil = cycleTime_;
        if (!looping && cycleTime_ >= duration) {
            // Only the part of the step inside the duration emits: from 0.75 with a step of 0.5
            // and duration 1, that is 0.25 s.
            emitUntil = duration;
            emitting_ = false;
        }
        // The fraction is carried over: at 10 per second, a step of 0.25 s gives 2.5, so 2 now and
        // 3 in the next step.
        emitCarry_ += std::max(0.0, emitUntil - before) * rateOverTime;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= n;
        Emit(n);
        if (looping && duration > 0 && cycleTime_ >= duration) {
            // The overshoot counts towards the new cycle. A step spanning several cycles still
            // gives one burst.
            cycleTime_ = std::fmod(cycleTime_, static_cast<double>(duration));
            if (burst > 0) Emit(burst);
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
