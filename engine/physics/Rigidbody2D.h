// A 2D rigid body: moves its object by the physics world (dynamic), by its
// velocity only (kinematic) or not at all (static). Its transform's world
// position and rotation are read before each step when changed from outside,
// and written after each step.
#pragma once
#include "engine/core/Object.h"

class b2Body;

namespace engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// Bit flags for Rigidbody2D::SetConstraints.
struct RigidbodyConstraints2D {
    static constexpr int None = 0, FreezePositionX = 1, FreezePositionY = 2, FreezeRotation = 4;
};

class Rigidbody2D : public ComponentT<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& o);  // settings and velocity; a new body
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D t);
    float mass() const { return mass_; }
    void SetMass(float kg);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    int constraints() const { return constraints_; }
    void SetConstraints(int flags);

    Vector2 velocity() const;              // units per second
    void SetVelocity(Vector2 v);
    float angularVelocity() const;         // degrees per second
    void SetAngularVelocity(float degPerSec);
    // Force: units·kg/s², applied over the next step. Impulse: units·kg/s, at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    Vector2 position() const;  // world units
    float rotation() const;    // degrees
    // Moves the body to a world position at the next step (kinematic bodies).
    void MovePosition(Vector2 world);

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

    // Physics side.
    b2Body* body() const { return body_; }
    void ApplyMass();
    void SyncFromTransform();  // before a step
    void PreStep();
    void PostStep();           // after a step: constraints, then the transform

private:
    void RehostColliders();
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1, gravityScale_ = 1, drag_ = 0, angularDrag_ = 0.05f;
    int constraints_ = 0;
    Vector2 pendingVelocity_;
    float pendingAngular_ = 0;
    b2Body* body_ = nullptr;
    Vector2 syncedPos_;
    float syncedRot_ = 0;
    Vector2 frozenPos_;
    bool hasMove_ = false;
    Vector2 move_;
};

}  // namespace engine
