// Contact callbacks: a component that implements PhysicsListener hears the
// collisions and trigger contacts of the colliders on its object (and, for a
// rigid body, of every collider attached to it). They arrive after the physics
// step, in Phase::Fixed, also on disabled components of active objects.
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // ours
    Rigidbody2D* rigidbody = nullptr;     // the other's body, if any
    GameObject* gameObject = nullptr;     // the other's object
    Vector2 relativeVelocity;             // other minus ours, units per second
    std::vector<Vector2> contacts;        // world points (enter only)
};

class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

}  // namespace engine
