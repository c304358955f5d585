// 2D colliders: a shape on an object, attached to the nearest enabled
// Rigidbody2D on it or above it, else standing still as a static collider at
// the object's transform. Shapes follow the object's world scale and rotation.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/PolygonSplit.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

// An axis-aligned box in world units.
struct Bounds2D {
    Vector2 center;
    Vector2 extents;  // half the size
    Vector2 size() const { return extents * 2; }
    Vector2 min() const { return center - extents; }
    Vector2 max() const { return center + extents; }
    bool Contains(Vector2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 o);
    float friction = 0.4f;   // read when the shape is (re)built
    float bounciness = 0;

    // The rigid body this collider moves with (null for a static collider).
    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the shape, from the object's current transform.
    Bounds2D bounds() const;
    // Whether a world point lies inside the shape (current transform).
    bool OverlapPoint(Vector2 world) const;

    // The shape as convex pieces in the object's local units (offset included).
    virtual std::vector<Polygon2D> LocalPieces() const = 0;
    // Circles answer true with their local centre and radius.
    virtual bool LocalCircle(Vector2& /*center*/, float& /*radius*/) const { return false; }

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

    // Physics side: rebuild the fixtures on the right body now / when needed.
    void Rebuild();
    void SyncIfMoved();
    void DestroyFixtures();
    // Has the world look again at which contacts this collider's fixtures may have.
    void Refilter();
    // The object's layer when the fixtures were built (followed on each step).
    int builtLayer() const { return builtLayer_; }
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    // World-space convex pieces (for queries).
    std::vector<Polygon2D> WorldPieces() const;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& o);  // settings only: the Box2D fixtures and the registration are per object
    void ShapeChanged();  // call after a shape setting changed

private:
    Rigidbody2D* FindHost() const;
    Affine2D HostFrame(Rigidbody2D* host) const;

    bool isTrigger_ = false;
    Vector2 offset_;
    std::vector<b2Fixture*> fixtures_;
    b2Body* ownBody_ = nullptr;          // a static collider's own body
    Rigidbody2D* host_ = nullptr;        // body the fixtures are on
    Affine2D builtRelative_;             // collider-to-body matrix the fixtures were made with
    Vector2 ownPos_;
    float ownRot_ = 0;
    int builtLayer_ = 0;
    bool registered_ = false;
    mutable HierarchyCache<Rigidbody2D*> foundHost_;
};

class BoxCollider2D : public ComponentT<BoxCollider2D, Collider2D> {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s);
    std::vector<Polygon2D> LocalPieces() const override;

private:
    Vector2 size_{1, 1};
};

// A polygon collider; its paths stay readable as data (hit shapes test points against them).
class PolygonCollider2D : public ComponentT<PolygonCollider2D, Collider2D> {
public:
    int pathCount() const { return static_cast<int>(paths_.size()); }
    const std::vector<Vector2>& GetPath(int i) const;
    const std::vector<Vector2>& points() const { return GetPath(0); }
    void SetPath(int i, std::vector<Vector2> points);
    void SetPoints(std::vector<Vector2> points) { SetPath(0, std::move(points)); }
    void SetPathCount(int n);
    // Concave paths and paths of more than 8 points are split into convex pieces.
    std::vector<Polygon2D> LocalPieces() const override;

private:
    std::vector<std::vector<Vector2>> paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

class CircleCollider2D : public ComponentT<CircleCollider2D, Collider2D> {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    std::vector<Polygon2D> LocalPieces() const override;  // a 16-gon, for bounds and queries
    bool LocalCircle(Vector2& center, float& radius) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
