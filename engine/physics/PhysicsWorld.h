// Engine-internal: the Box2D world behind Physics2D, unit conversion and the
// registries of live bodies and colliders. Only engine/physics includes it.
#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PolygonSplit.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}

namespace engine::physics {

b2World& World();
float Ppm();
inline b2Vec2 ToB2(Vector2 v) { return {v.x / Ppm(), v.y / Ppm()}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x * Ppm(), v.y * Ppm()}; }
constexpr float kDegToRad = 3.14159265358979f / 180.f;

void Register(Rigidbody2D* rb);
void Unregister(Rigidbody2D* rb);
void Register(Collider2D* c);
void Unregister(Collider2D* c);
const std::vector<Collider2D*>& Colliders();
// Whether colliders on these layers may touch (the layer collision matrix).
bool LayersTouch(int layer1, int layer2);

// A Box2D polygon from points in metres (welds near points; false when degenerate).
bool MakePolygon(const Polygon2D& metres, b2PolygonShape& out);

}  // namespace engine::physics
