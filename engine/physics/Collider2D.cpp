/*
 * Keeps a collider component's Box2D fixtures in line with its shape, settings and place in the
 * object tree. Enabling a collider registers it and builds its fixtures on the nearest body at or
 * above its object, or on a static body of its own when there is none. The build stores the layer,
 * host and relative matrix it used, and the per-step sync compares the present state with those to
 * choose between doing nothing, refiltering, moving the static body and rebuilding. Bounds and
 * point tests skip the fixtures and work from the shape and the current transform.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
// The translation may differ by 0.01 units, the other entries by 0.0001, so rounding in the matrix
// product does not force a rebuild on each step.
bool Near(const Affine2D& x, const Affine2D& y) {
    const float e = 1e-4f;
    return std::fabs(x.a - y.a) < e && std::fabs(x.b - y.b) < e && std::fabs(x.c - y.c) < e &&
           std::fabs(x.d - y.d) < e && std::fabs(x.tx - y.tx) < e * 100 && std::fabs(x.ty - y.ty) < e * 100;
}
Polygon2D Mapped(const Polygon2D& piece, const Affine2D& m) {
    Polygon2D out;
    for (Vector2 p : piece) out.push_back(m.Apply(p).xy());
    if (SignedArea2(out) < 0) std::reverse(out.begin(), out.end());  // a mirroring scale
    return out;
}
Polygon2D Box(Vector2 center, Vector2 size) {
    Vector2 h = size / 2;
    return {{center.x - h.x, center.y - h.y}, {center.x + h.x, center.y - h.y},
            {center.x + h.x, center.y + h.y}, {center.x - h.x, center.y + h.y}};
}
}  // namespace

Collider2D::Collider2D(const Collider2D& o)
    : Component(o), friction(o.friction), bounciness(o.bounciness), isTrigger_(o.isTrigger_), offset_(o.offset_) {}

// After OnDisable registered_ is already false. Otherwise the fixtures must go here, as their user
// data points at this object.
Collider2D::~Collider2D() {
    DestroyFixtures();
    if (registered_) physics::Unregister(this);
}

void Collider2D::SetTrigger(bool on) {
    isTrigger_ = on;
    for (b2Fixture* f : fixtures_) f->SetSensor(on);
}

void Collider2D::SetOffset(Vector2 o) {
    offset_ = o;
    ShapeChanged();
}

// Before registration there is nothing to replace; OnEnable builds with whatever settings stand by
// then.
void Collider2D::ShapeChanged() {
    if (registered_) Rebuild();
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return host_; }

Rigidbody2D* Collider2D::FindHost() const {
    // Bodies come and go with the trees' shape: the last answer holds while it stays the same.
    if (foundHost_.valid()) return foundHost_.value;
    // Climbs from the collider's own object and takes the first Rigidbody2D that has a Box2D body;
    // one without a body is passed over. A null result is cached too.
    Rigidbody2D* found = nullptr;
    for (GameObject* g = gameObject(); g && !found; g = g->parentObject())
        if (auto* rb = g->GetComponent<Rigidbody2D>(); rb && rb->body()) found = rb;
    foundHost_.Set(found);
    return found;
}

// The scale is left at 1 because a Box2D body has only position and angle. Any scale therefore
// lands in the relative matrix: a unit box on a host scaled by 2 is built 2 units wide.
Affine2D Collider2D::HostFrame(Rigidbody2D* host) const {
    Transform* t = host ? host->transform() : transform();
    return Affine2D::FromTRS(t->position(), t->rotationZ(), {1, 1, 1});
}

void Collider2D::OnEnable() {
    // Must be set before Rebuild, which builds nothing for an unregistered collider.
    registered_ = true;
    physics::Register(this);
    Rebuild();
}

void Collider2D::OnDisable() {
    DestroyFixtures();
    registered_ = false;
    physics::Unregister(this);
}

void Collider2D::DestroyFixtures() {
    Rigidbody2D* host = host_;
    // Fixtures go before the own body, since DestroyBody frees its fixtures and would leave these
    // pointers dangling.
    for (b2Fixture* f : fixtures_) f->GetBody()->DestroyFixture(f);
    fixtures_.clear();
    if (ownBody_) physics::World().DestroyBody(ownBody_);
    ownBody_ = nullptr;
    host_ = nullptr;
    // Runs once the fixtures are gone, so the host's mass is worked out again without them.
    if (host) host->ApplyMass();
}

void Collider2D::Rebuild() {
    DestroyFixtures();
    // A disabled or inactive collider ends here with its old fixtures removed and no new ones.
    if (!registered_ || !enabled() || !gameObject() || !gameObject()->activeInHierarchy()) return;
    host_ = FindHost();
    b2Body* body = host_ ? host_->body() : nullptr;
    if (!host_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        ownPos_ = transform()->position().xy();
        ownRot_ = transform()->rotationZ();
        def.position = physics::ToB2(ownPos_);
        def.angle = ownRot_ * physics::kDegToRad;
        body = ownBody_ = physics::World().CreateBody(&def);
    }
    builtRelative_ = HostFrame(host_).Inverse() * transform()->localToWorld();
    builtLayer_ = gameObject()->layer;
    b2FixtureDef fd;
    fd.density = 1;
    fd.friction = friction;
    fd.restitution = bounciness;
    fd.isSensor = isTrigger_;
    // The contact listener and the layer filter get from a fixture back to its collider through
    // this pointer.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    const float ppm = physics::Ppm();
    Vector2 center;
    float radius = 0;
    if (LocalCircle(center, radius)) {
        const Affine2D& m = builtRelative_;
        b2CircleShape circle;
        circle.m_p = physics::ToB2(m.Apply(center).xy());
        // A circle cannot be stretched, so the larger axis scale counts: radius 0.5 at scale (2,
        // 3) and 100 units per metre gives 0.5 * 3 / 100 = 0.015 m.
        circle.m_radius = radius * std::max(Vector2(m.a, m.b).Magnitude(), Vector2(m.c, m.d).Magnitude()) / ppm;
        fd.shape = &circle;
        fixtures_.push_back(body->CreateFixture(&fd));
    } else {
        Polygon2D metres;
        for (auto& piece : LocalPieces()) {
            metres = Mapped(piece, builtRelative_);
            for (Vector2& p : metres) p = p / ppm;
            b2PolygonShape poly;
            // A piece too small or too thin for Box2D is left out; the others are still built.
            if (!physics::MakePolygon(metres, poly)) continue;
            fd.shape = &poly;
            fixtures_.push_back(body->CreateFixture(&fd));
        }
    }
    if (host_) host_->ApplyMass();
}

void Collider2D::Refilter() {
    for (b2Fixture* f : fixtures_) f->Refilter();
}

void Collider2D::SyncIfMoved() {
    if (!registered_) return;
    // A layer change needs no new fixtures. The filter reads builtLayer_, so it is updated before
    // the refilter.
    if (gameObject() && gameObject()->layer != builtLayer_) {
        builtLayer_ = gameObject()->layer;
        Refilter();
    }
    Rigidbody2D* host = FindHost();
    if (host != host_ || !Near(HostFrame(host).Inverse() * transform()->localToWorld(), builtRelative_)) {
        Rebuild();
        return;
    }
    // Without a host the relative matrix holds no position or rotation of the object, so moving or
    // turning it passes the test above and only the static body has to follow.
    if (ownBody_) {
        Vector2 p = transform()->position().xy();
        float r = transform()->rotationZ();
        if (p != ownPos_ || r != ownRot_) {
            ownPos_ = p;
            ownRot_ = r;
            ownBody_->SetTransform(physics::ToB2(p), r * physics::kDegToRad);
        }
    }
}

std::vector<Polygon2D> Collider2D::WorldPieces() const {
    std::vector<Polygon2D> out;
    if (!gameObject()) return out;
    Affine2D m = transform()->localToWorld();
    for (auto& piece : LocalPieces()) out.push_back(Mapped(piece, m));
    return out;
}

Bounds2D Collider2D::bounds() const {
    auto pieces = WorldPieces();
    // A shape without pieces gives a box of zero size at the object's position.
    if (pieces.empty()) return {transform() ? transform()->position().xy() : Vector2{}, {}};
    Vector2 lo = pieces[0][0], hi = lo;
    for (auto& piece : pieces)
        for (Vector2 p : piece) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    return {(lo + hi) / 2, (hi - lo) / 2};
}

bool Collider2D::OverlapPoint(Vector2 world) const {
    if (!gameObject()) return false;
    // The point is brought into local units once instead of mapping each piece to the world. A
    // point on the circle's edge counts as inside.
    Vector2 local = transform()->InverseTransformPoint(world).xy();
    Vector2 center;
    float radius = 0;
    if (LocalCircle(center, radius)) return (local - center).SqrMagnitude() <= radius * radius;
    for (auto& piece : LocalPieces())
        if (PointInConvex(piece, local)) return true;
    return false;
}

void BoxCollider2D::SetSize(Vector2 s) {
    size_ = s;
    ShapeChanged();
}

std::vector<Polygon2D> BoxCollider2D::LocalPieces() const { return {Box(offset(), size_)}; }

const std::vector<Vector2>& PolygonCollider2D::GetPath(int i) const {
    // Static, so the reference returned for a bad index stays valid.
    static const std::vector<Vector2> none;
    return i >= 0 && i < pathCount() ? paths_[static_cast<size_t>(i)] : none;
}

void PolygonCollider2D::SetPathCount(int n) {
    paths_.resize(static_cast<size_t>(std::max(0, n)));
    ShapeChanged();
}

void PolygonCollider2D::SetPath(int i, std::vector<Vector2> points) {
    if (i < 0) return;
    // Growing leaves empty paths in between: SetPath(3, ...) on a single path makes four, with 1
    // and 2 empty.
    if (i >= pathCount()) paths_.resize(static_cast<size_t>(i) + 1);
    paths_[static_cast<size_t>(i)] = std::move(points);
    ShapeChanged();
}

std::vector<Polygon2D> PolygonCollider2D::LocalPieces() const {
    std::vector<Polygon2D> out;
    for (auto& path : paths_) {
        Polygon2D shifted;
        for (Vector2 p : path) shifted.push_back(p + offset());
        for (auto& piece : SplitConvex(shifted, b2_maxPolygonVertices)) out.push_back(std::move(piece));
    }
    return out;
}

void CircleCollider2D::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

// Answering true makes Rebuild create a real circle instead of using the 16-gon.
bool CircleCollider2D::LocalCircle(Vector2& center, float& radius) const {
    center = offset();
    radius = radius_;
    return true;
}

std::vector<Polygon2D> CircleCollider2D::LocalPieces() const {
    Polygon2D p;
    for (int i = 0; i < 16; ++i) {
        // Steps of pi / 8, or 22.5 degrees, run counter-clockwise and close after 16 points.
        float a = static_cast<float>(i) * 3.14159265f / 8;
        p.push_back(offset() + Vector2(std::cos(a), std::sin(a)) * radius_);
    }
    return {p};
}

}  // namespace engine
