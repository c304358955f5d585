/*
 * Owns the process-wide Box2D world, the lists of registered bodies and colliders, and the layer
 * matrix, and advances them one fixed step at a time. A step first takes in changes made to the
 * objects, then runs Box2D, lets the bodies take the result, and last hands out the contacts.
 * Box2D's callbacks only record events, because its world is locked while it steps and listeners
 * may want to create or destroy things. The world is made on first use. Overlap queries do not ask
 * it: they test the registered colliders' shapes at their current transforms.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cmath>
#include <memory>

#include "engine/anim/PhaseHook.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
// Holds references instead of raw pointers because a collider may be destroyed between the contact
// and its delivery; Dispatch checks both ends.
struct ContactEvent {
    bool begin;
    bool trigger;
    Ref<Collider2D> a, b;
    std::vector<Vector2> points;
};

class ContactBuffer : public b2ContactListener {
public:
    std::vector<ContactEvent> events;
    void BeginContact(b2Contact* c) override { Push(c, true); }
    void EndContact(b2Contact* c) override { Push(c, false); }

private:
    void Push(b2Contact* c, bool begin) {
        auto* a = reinterpret_cast<Collider2D*>(c->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider2D*>(c->GetFixtureB()->GetUserData().pointer);
        if (!a || !b) return;
        ContactEvent e{begin, c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(), Ref<Collider2D>(a),
                       Ref<Collider2D>(b), {}};
        // Only the start of a solid contact carries points. They are copied now, in game units,
        // since Box2D reuses the contact's manifold afterwards. Sensors have no manifold, and an
        // end event keeps an empty list.
        if (begin && !e.trigger) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            for (int i = 0; i < c->GetManifold()->pointCount; ++i) e.points.push_back(physics::FromB2(wm.points[i]));
        }
        events.push_back(std::move(e));
    }
};

// Lets two fixtures meet only when the layer collision matrix allows their layers.
class LayerFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        auto* ca = reinterpret_cast<Collider2D*>(a->GetUserData().pointer);
        auto* cb = reinterpret_cast<Collider2D*>(b->GetUserData().pointer);
        // The matrix can only forbid a pair. One it allows, or one with a fixture that has no
        // collider, still goes through Box2D's own category and group rules.
        if (ca && cb && !physics::LayersTouch(ca->builtLayer(), cb->builtLayer())) return false;
        return b2ContactFilter::ShouldCollide(a, b);
    }
};

constexpr int kLayers = 32;

struct State {
    float ppm = 100;
    // Kept symmetric: bit j of entry i equals bit i of entry j, so LayersTouch needs to read just
    // one of them.
    uint32_t touches[kLayers];  // bit j of entry i: layers i and j touch
    LayerFilter filter;
    Vector2 gravity{0, -9.81f * 100};
    std::unique_ptr<b2World> world;
    ContactBuffer contacts;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    State() { std::fill(std::begin(touches), std::end(touches), ~0u); }
};
State& S() {
    // Never deleted, so a collider destroyed while the program exits can still take itself off the
    // lists.
    static auto* s = new State();
    return *s;
}
LazyPhaseHook& Hook() {
    static auto* h = new LazyPhaseHook(Phase::Fixed, [] { Physics2D::Simulate(Time::fixedDeltaTime()); });
    return *h;
}

template <class T>
void Erase(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

Vector2 VelocityOf(Collider2D* c) {
    Rigidbody2D* rb = c->attachedRigidbody();
    return rb ? rb->velocity() : Vector2{};
}

// Tells the listeners on `self`'s object (and its body's object) about a contact with `other`.
void Notify(const ContactEvent& e, Collider2D* self, Collider2D* other) {
    // Both the collider's own object and its body's object hear of the contact, once if they are
    // the same.
    std::vector<GameObject*> objects{self->gameObject()};
    Rigidbody2D* rb = self->attachedRigidbody();
    if (rb && rb->gameObject() != self->gameObject()) objects.push_back(rb->gameObject());
    Collision2D col;
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = other->attachedRigidbody();
    col.gameObject = other->gameObject();
    // Velocities are read at delivery, so they are those after the step. With self moving at 3 and
    // other at -2 along x, the result is -5.
    col.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    col.contacts = e.points;
    Ref<Collider2D> otherRef(other);
    for (GameObject* g : objects) {
        if (!g || !g->activeInHierarchy()) continue;
        // Works on a copy of the component list, since a callback may add or remove components. A
        // listener that has gone, or any left once `other` is destroyed, is skipped.
        std::vector<Ref<Component>> comps;
        for (auto& c : g->components()) comps.emplace_back(c.get());
        for (auto& r : comps) {
            auto* l = dynamic_cast<PhysicsListener*>(r.get());
            if (!l || !otherRef) continue;
            detail::Guard("physics callback", [&] {
                if (e.trigger) e.begin ? l->OnTriggerEnter2D(other) : l->OnTriggerExit2D(other);
                else e.begin ? l->OnCollisionEnter2D(col) : l->OnCollisionExit2D(col);
            });
        }
    }
}

void Dispatch() {
    // The list is taken out first. Events that callbacks cause, for example by disabling a
    // touching collider, collect in the emptied buffer and wait for the next step.
    auto events = std::move(S().contacts.events);
    S().contacts.events.clear();
    for (auto& e : events) {
        if (Collider2D* a = e.a.get(); a && e.b) Notify(e, a, e.b.get());
        // Both references are looked up again, because the first Notify may have destroyed either
        // collider.
        if (Collider2D* b = e.b.get(); b && e.a) Notify(e, b, e.a.get());
    }
}

// Shapes of a collider in world metres, for overlap queries.
std::vector<std::unique_ptr<b2Shape>> QueryShapes(const Collider2D& c) {
    std::vector<std::unique_ptr<b2Shape>> out;
    Vector2 center;
    float radius = 0;
    if (c.LocalCircle(center, radius)) {
        Affine2D m = c.transform()->localToWorld();
        Vector3 wc = m.Apply(center);
        // Takes the larger axis scale, as Rebuild does for the fixture, so a query sees a circle
        // of the same size as the simulation.
        float s = std::max(Vector2(m.a, m.b).Magnitude(), Vector2(m.c, m.d).Magnitude());
        auto circle = std::make_unique<b2CircleShape>();
        circle->m_p = physics::ToB2(wc.xy());
        circle->m_radius = radius * s / physics::Ppm();
        out.push_back(std::move(circle));
        return out;
    }
    for (auto& piece : c.WorldPieces()) {
        Polygon2D metres;
        for (Vector2 p : piece) metres.push_back(p / physics::Ppm());
        auto poly = std::make_unique<b2PolygonShape>();
        if (physics::MakePolygon(metres, *poly)) out.push_back(std::move(poly));
    }
    return out;
}

std::vector<Collider2D*> Overlapping(const b2Shape& query) {
    std::vector<Collider2D*> out;
    b2Transform id;
    id.SetIdentity();
    // The shapes already hold world coordinates in metres, so both sides are tested with the
    // identity transform. A collider of several pieces is listed once, at its first hit.
    for (Collider2D* c : std::vector(S().colliders)) {
        if (c->isTrigger() && !Physics2D::queriesHitTriggers) continue;
        for (auto& s : QueryShapes(*c))
            if (b2TestOverlap(s.get(), 0, &query, 0, id, id)) {
                out.push_back(c);
                break;
            }
    }
    return out;
}
}  // namespace

bool Physics2D::queriesHitTriggers = true;

namespace {
// The first use in a new engine run installs the stepping hook and, with no body left
// over, starts a new world: nothing of the previous run's simulation carries over.
void EnsureRunning() {
    auto& s = S();
    // A world that still has bodies is kept, because components hold raw pointers to them.
    if (Hook().Ensure() && s.world && s.world->GetBodyCount() == 0) {
        s.world.reset();
        s.contacts.events.clear();
    }
}
}  // namespace

namespace physics {
// The world keeps plain pointers to the listener and the filter; both live in the same State and
// so outlast it.
b2World& World() {
    auto& s = S();
    EnsureRunning();
    if (!s.world) {
        s.world = std::make_unique<b2World>(ToB2(s.gravity));
        s.world->SetContactListener(&s.contacts);
        s.world->SetContactFilter(&s.filter);
    }
    return *s.world;
}
float Ppm() { return S().ppm; }

// Registering twice has no effect, so a body is not synced or stepped twice.
void Register(Rigidbody2D* rb) {
    EnsureRunning();
    if (std::find(S().bodies.begin(), S().bodies.end(), rb) == S().bodies.end()) S().bodies.push_back(rb);
}
void Unregister(Rigidbody2D* rb) { Erase(S().bodies, rb); }
void Register(Collider2D* c) {
    EnsureRunning();
    if (std::find(S().colliders.begin(), S().colliders.end(), c) == S().colliders.end()) S().colliders.push_back(c);
}
void Unregister(Collider2D* c) { Erase(S().colliders, c); }
const std::vector<Collider2D*>& Colliders() { return S().colliders; }
bool LayersTouch(int layer1, int layer2) {
    // A layer outside 0 to 31 has no entry and touches everything; the test also keeps the array
    // index and the shift in range.
    if (layer1 < 0 || layer1 >= kLayers || layer2 < 0 || layer2 >= kLayers) return true;
    return (S().touches[layer1] >> layer2) & 1u;
}

// Tests the points before Set, which needs at least three distinct ones that are not in a line. On
// false, `out` is left untouched.
bool MakePolygon(const Polygon2D& metres, b2PolygonShape& out) {
    // Slightly wider than the distance at which Set itself merges points, so those kept here
    // survive there. With the usual slop of 0.005 m it is 0.002525 m, about a quarter unit at 100
    // units per metre. A 0.2 unit box has corners 0.002 m apart, keeps only two opposite ones and
    // is refused.
    const float weld = 0.5f * b2_linearSlop * 1.01f;
    b2Vec2 pts[b2_maxPolygonVertices];
    size_t n = 0;
    for (Vector2 p : metres) {
        b2Vec2 v{p.x, p.y};
        bool near = false;
        for (size_t i = 0; i < n; ++i) near = near || b2DistanceSquared(v, pts[i]) < weld * weld;
        // Points beyond Box2D's maximum are dropped, so callers split larger outlines first.
        if (!near && n < b2_maxPolygonVertices) pts[n++] = v;
    }
    if (n < 3) return false;
    // Twice the signed area of the welded points, summed as SignedArea2 sums it.
    float area2 = 0;
    for (size_t i = 0; i < n; ++i) {
        b2Vec2 a = pts[i], b = pts[(i + 1) % n];
        area2 += a.x * b.y - b.x * a.y;
    }
    // Catches points in a line: (0, 0), (1, 0), (2, 0) are far enough apart but sum to 0.
    if (std::fabs(area2) < 1e-7f) return false;
    out.Set(pts, static_cast<int32>(n));
    return true;
}
}  // namespace physics

float Physics2D::unitsPerMetre() { return S().ppm; }
void Physics2D::SetUnitsPerMetre(float units) {
    if (!S().bodies.empty() || !S().colliders.empty())
        Debug::LogWarning("Physics2D: units per metre changed while bodies exist; they keep the old scale");
    // Divided by the old scale before it changes, so gravity stays the same in metres. Going from
    // 100 to 50 units turns -981 into -9.81 and then -490.5. The lower limit keeps later divisions
    // by the scale away from zero.
    Vector2 g = S().gravity / S().ppm;
    S().ppm = std::max(units, 1e-3f);
    SetGravity(g * S().ppm);
}
Vector2 Physics2D::gravity() { return S().gravity; }
void Physics2D::SetGravity(Vector2 g) {
    // Stored even without a world; World() reads it when it makes one.
    S().gravity = g;
    if (S().world) S().world->SetGravity(physics::ToB2(g));
}
void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 >= kLayers || layer2 < 0 || layer2 >= kLayers) return;
    // An unchanged pair returns early and spares the refiltering.
    if (GetIgnoreLayerCollision(layer1, layer2) == ignore) return;
    auto& s = S();
    // For layers 3 and 5, bit 5 of entry 3 and bit 3 of entry 5 change together.
    const uint32_t b1 = 1u << layer1, b2 = 1u << layer2;
    if (ignore) {
        s.touches[layer1] &= ~b2;
        s.touches[layer2] &= ~b1;
    } else {
        s.touches[layer1] |= b2;
        s.touches[layer2] |= b1;
    }
    // Contacts already made between those layers are looked at again.
    for (Collider2D* c : s.colliders)
        if (c->builtLayer() == layer1 || c->builtLayer() == layer2) c->Refilter();
}
bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) { return !physics::LayersTouch(layer1, layer2); }
int Physics2D::bodyCount() { return S().world ? S().world->GetBodyCount() : 0; }

void Physics2D::Simulate(float dt) {
    auto& s = S();
    // Waiting events count as work: destroying a touching fixture reports its end outside a step,
    // and that must be delivered even when the lists are empty by now.
    if (s.bodies.empty() && s.colliders.empty() && s.contacts.events.empty()) return;
    // Loops over a copy, so a body that registers or unregisters meanwhile does not break the
    // iteration.
    for (Rigidbody2D* rb : std::vector(s.bodies)) rb->SyncFromTransform();
    for (Collider2D* c : std::vector(s.colliders)) c->SyncIfMoved();
    for (Rigidbody2D* rb : s.bodies) rb->PreStep();
    // 8 velocity and 3 position iterations; more would make stacks and joints stiffer at a higher
    // cost.
    physics::World().Step(dt, 8, 3);
    for (Rigidbody2D* rb : std::vector(s.bodies)) rb->PostStep();
    // Comes after every PostStep and outside Step, so listeners may create and destroy bodies.
    Dispatch();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 world) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : S().colliders)
        if ((!c->isTrigger() || queriesHitTriggers) && c->OverlapPoint(world)) out.push_back(c);
    return out;
}

// Returns the first hit in registration order, not the nearest. Disabling and enabling a collider
// moves it to the end of that order.
Collider2D* Physics2D::OverlapPoint(Vector2 world) {
    for (Collider2D* c : S().colliders)
        if ((!c->isTrigger() || queriesHitTriggers) && c->OverlapPoint(world)) return c;
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angleDeg) {
    b2PolygonShape box;
    // SetAsBox takes half sizes: a width of 200 at 100 units per metre becomes 1 m to each side of
    // the centre.
    box.SetAsBox(size.x / 2 / physics::Ppm(), size.y / 2 / physics::Ppm(), physics::ToB2(center),
                 angleDeg * physics::kDegToRad);
    return Overlapping(box);
}

// The centre and radius are turned into metres to match the shapes that Overlapping builds.
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius) {
    b2CircleShape circle;
    circle.m_p = physics::ToB2(center);
    circle.m_radius = radius / physics::Ppm();
    return Overlapping(circle);
}

}  // namespace engine
