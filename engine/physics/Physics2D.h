// The 2D physics world (Box2D) in the game's units: settings, stepping in
// Phase::Fixed, and overlap queries. Box2D works in metres and moves a body at
// most 2 m a step, so positions are divided by unitsPerMetre (100 by default:
// a screen of a few hundred units spans a few metres).
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static float unitsPerMetre();
    // Set before bodies exist (bodies made earlier keep the old scale).
    static void SetUnitsPerMetre(float units);
    // Units per second²; default (0, -9.81 m/s² × unitsPerMetre).
    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    // Whether the queries below see trigger colliders (true by default).
    static bool queriesHitTriggers;

    // The layer collision matrix: colliders on two layers (their objects' layers, 0 to 31)
    // touch unless that pair is ignored; every pair touches until told otherwise. The
    // matrix lasts for the process, like the units. Queries ignore it.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static Collider2D* OverlapPoint(Vector2 world);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 world);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angleDeg = 0);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius);

    // One step of `dt` seconds (the fixed-step hook calls it with Time::fixedDeltaTime()).
    static void Simulate(float dt);
    static int bodyCount();
};

}  // namespace engine
