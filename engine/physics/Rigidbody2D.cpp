/*
 * Keeps a Box2D body in step with its object's transform. The body exists between OnEnable and
 * OnDisable; without it, settings are kept in fields and velocities in the pending ones until a
 * body is made. Around a world step, SyncFromTransform carries outside transform changes into the
 * body, PreStep prepares the frozen axes, and PostStep restores those axes and writes the result
 * back. The synced values remember the transform as last exchanged, so the body's own writes are
 * not taken for outside moves. Lengths are scaled by Ppm() and angles turned between degrees and
 * radians at this border.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}
// The root itself counts as part of its tree; a null g gives false.
bool IsInTree(const GameObject* g, const GameObject* root) {
    for (; g; g = g->parentObject())
        if (g == root) return true;
    return false;
}
constexpr float kRadToDeg = 180.f / 3.14159265358979f;
}  // namespace

// body_ stays null in the copy, which gets a body of its own in OnEnable; two components sharing
// one would both destroy it.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : ComponentT<Rigidbody2D>(o), type_(o.type_), mass_(o.mass_), gravityScale_(o.gravityScale_), drag_(o.drag_),
      angularDrag_(o.angularDrag_), constraints_(o.constraints_) {}

Rigidbody2D::~Rigidbody2D() {
    if (body_) OnDisable();
}

void Rigidbody2D::OnEnable() {
    b2BodyDef def;
    def.type = ToB2(type_);
    // Taken as already synced, so the first SyncFromTransform does not see the starting pose as an
    // outside change.
    syncedPos_ = transform()->position().xy();
    syncedRot_ = transform()->rotationZ();
    def.position = physics::ToB2(syncedPos_);
    def.angle = syncedRot_ * physics::kDegToRad;
    def.gravityScale = gravityScale_;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.fixedRotation = (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0;
    def.linearVelocity = physics::ToB2(pendingVelocity_);
    def.angularVelocity = pendingAngular_ * physics::kDegToRad;
    // Leads from the Box2D body back to this component.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics::World().CreateBody(&def);
    TouchHierarchy();  // colliders below look for their host again
    physics::Register(this);
    RehostColliders();
    // Comes after the colliders are rebuilt, because centre and inertia are worked out from the
    // fixtures then on the body.
    ApplyMass();
}

void Rigidbody2D::OnDisable() {
    if (!body_) return;
    // Read while the body still exists, so enabling again resumes with the same motion.
    pendingVelocity_ = velocity();
    pendingAngular_ = angularVelocity();
    // Loops over a copy, so changes to the registry during the loop cannot upset it. Box2D frees a
    // body's fixtures along with it, so the colliders give theirs up before DestroyBody.
    for (Collider2D* c : std::vector(physics::Colliders()))
        if (c->attachedRigidbody() == this) c->DestroyFixtures();
    physics::World().DestroyBody(body_);
    body_ = nullptr;
    TouchHierarchy();
    physics::Unregister(this);
    // body_ is null by now, so the colliders being rebuilt no longer find a body here.
    RehostColliders();
}

// Takes in the colliders already attached and all those at or below this object, since either
// group may change host when the body comes or goes.
void Rigidbody2D::RehostColliders() {
    for (Collider2D* c : std::vector(physics::Colliders()))
        if (c->attachedRigidbody() == this || IsInTree(c->gameObject(), gameObject())) c->Rebuild();
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    // Recomputes mass, centre and inertia from the fixtures' densities, discarding values set
    // earlier, so repeated calls do not scale twice.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    if (md.mass > 0) {
        // Inertia is proportional to mass for a fixed shape: fixtures of mass 4 and inertia 2 with
        // mass_ 1 give 0.5.
        md.I *= mass_ / md.mass;
    } else {
        // With no fixture mass there is no shape to scale; a small inertia above zero still lets
        // torque turn the body.
        md.center.SetZero();
        md.I = mass_ * 0.01f;
    }
    md.mass = mass_;
    body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    type_ = t;
    if (!body_) return;
    body_->SetType(ToB2(t));
    // Box2D recomputes the mass from the fixtures when the type changes, so mass_ has to be
    // applied again.
    ApplyMass();
}
void Rigidbody2D::SetMass(float kg) {
    // The mass stays above zero because AddForce divides by it.
    mass_ = kg > 0 ? kg : 0.0001f;
    ApplyMass();
}
void Rigidbody2D::SetGravityScale(float s) {
    gravityScale_ = s;
    if (body_) body_->SetGravityScale(s);
}
void Rigidbody2D::SetDrag(float d) {
    drag_ = d;
    if (body_) body_->SetLinearDamping(d);
}
void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag_ = d;
    if (body_) body_->SetAngularDamping(d);
}
void Rigidbody2D::SetConstraints(int flags) {
    constraints_ = flags;
    if (body_) body_->SetFixedRotation((flags & RigidbodyConstraints2D::FreezeRotation) != 0);
}

Vector2 Rigidbody2D::velocity() const { return body_ ? physics::FromB2(body_->GetLinearVelocity()) : pendingVelocity_; }
void Rigidbody2D::SetVelocity(Vector2 v) {
    if (body_) body_->SetLinearVelocity(physics::ToB2(v));
    else pendingVelocity_ = v;
}
float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRadToDeg : pendingAngular_; }
void Rigidbody2D::SetAngularVelocity(float degPerSec) {
    if (body_) body_->SetAngularVelocity(degPerSec * physics::kDegToRad);
    else pendingAngular_ = degPerSec;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_) {
        // An impulse changes velocity by impulse / mass, so 6 on mass 2 adds 3 even before the
        // body exists. A plain force needs a step to act over and is dropped.
        if (mode == ForceMode2D::Impulse) pendingVelocity_ += force / mass_;
        return;
    }
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(physics::ToB2(force), true);
    else body_->ApplyForceToCenter(physics::ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    // Torque holds length squared, so it is divided by Ppm() twice, where a force is divided once.
    // At 100 per metre, 10000 becomes 1.
    float t = torque / (physics::Ppm() * physics::Ppm());
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(t, true);
    else body_->ApplyTorque(t, true);
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
// Without a body this is false, so IsAwake() is true for a disabled component.
bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

Vector2 Rigidbody2D::position() const {
    return body_ ? physics::FromB2(body_->GetPosition()) : transform()->position().xy();
}
float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : transform()->rotationZ(); }

// Only stored here; the next SyncFromTransform with a body carries it out. A second call before
// then replaces the first.
void Rigidbody2D::MovePosition(Vector2 world) {
    hasMove_ = true;
    move_ = world;
}

void Rigidbody2D::SyncFromTransform() {
    if (!body_) return;
    Transform* t = transform();
    // The move goes through the transform, keeping z, so the comparison below picks it up like any
    // outside change.
    if (hasMove_) {
        hasMove_ = false;
        Vector3 p = t->position();
        t->SetPosition({move_.x, move_.y, p.z});
    }
    Vector2 p = t->position().xy();
    float r = t->rotationZ();
    // Exact comparison works because the synced values were read from the transform itself.
    // Without this return the body would be woken on every call and could not stay asleep.
    if (p == syncedPos_ && r == syncedRot_) return;
    body_->SetTransform(physics::ToB2(p), r * physics::kDegToRad);
    body_->SetAwake(true);
    syncedPos_ = p;
    syncedRot_ = r;
}

void Rigidbody2D::PreStep() {
    if (!body_) return;
    // Must run after SyncFromTransform: PostStep returns the frozen axes to this position, and an
    // earlier reading would undo a move made from outside.
    frozenPos_ = physics::FromB2(body_->GetPosition());
    b2Vec2 v = body_->GetLinearVelocity();
    if (constraints_ & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
    if (constraints_ & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
    if (constraints_ & (RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezePositionY))
        body_->SetLinearVelocity(v);
}

void Rigidbody2D::PostStep() {
    if (!body_ || type_ == RigidbodyType2D::Static) return;
    int freeze = constraints_ & (RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezePositionY);
    if (freeze) {
        Vector2 p = physics::FromB2(body_->GetPosition());
        b2Vec2 v = body_->GetLinearVelocity();
        // Contacts can still push a frozen axis during the step. If x was 5 and the solver left it
        // at 5.2, it returns to 5 and loses its speed.
        if (freeze & RigidbodyConstraints2D::FreezePositionX) p.x = frozenPos_.x, v.x = 0;
        if (freeze & RigidbodyConstraints2D::FreezePositionY) p.y = frozenPos_.y, v.y = 0;
        body_->SetTransform(physics::ToB2(p), body_->GetAngle());
        body_->SetLinearVelocity(v);
    }
    // A sleeping body has not moved, so the transform is left alone, unless a frozen axis was just
    // corrected.
    if (!body_->IsAwake() && !freeze) return;
    Transform* t = transform();
    Vector2 p = physics::FromB2(body_->GetPosition());
    t->SetPosition({p.x, p.y, t->position().z});
    if (!(constraints_ & RigidbodyConstraints2D::FreezeRotation)) t->SetRotationZ(body_->GetAngle() * kRadToDeg);
    // Read back from the transform rather than taken from p, so rounding inside it cannot look
    // like an outside change at the next sync.
    syncedPos_ = t->position().xy();
    syncedRot_ = t->rotationZ();
}

}  // namespace engine
