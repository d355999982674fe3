/*
 * Ties a Box2D body to a component's settings: the plain fields hold what was asked for, while
 * live_ holds the body and what the physics world tracks about it. Body() builds the body on first
 * use from those fields, so settings made before or after that moment end up the same. Calls that
 * make Box2D recompute the mass are followed by ApplyMass(), which puts the result of
 * ComputeMass() over Box2D's own. Plain reads such as Velocity() and Position() create no body and
 * fall back to zero or the transform.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Box2DBridge.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsLimits.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {
namespace limits = physics_limits;
namespace {

// Dynamic leaves the switch and shares the last return, so a value outside the enum becomes a
// dynamic body too.
b2BodyType BodyTypeToB2(BodyType2D type) {
    switch (type) {
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            return b2_staticBody;
        case BodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

// live_ is left out of the list on purpose of ownership: it starts at its defaults, with no body
// and index -1. A new setting must be added here, or copies silently get its default.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      type_(other.type_),
      mass_(other.mass_),
      inertia_(other.inertia_),
      gravityScale_(other.gravityScale_),
      freezeRotation_(other.freezeRotation_),
      group_(other.group_),
      interpolation_(other.interpolation_),
      sleepingAllowed_(other.sleepingAllowed_),
      bullet_(other.bullet_) {}

Rigidbody2D::~Rigidbody2D() {
    // Only a body made before its component ever woke up gets here; OnDestroy handles the rest.
    if (live_->body) {
        if (PhysicsWorld* world = PhysicsWorld::Current()) world->DestroyBody(*this);
    }
}

// Once the body exists this is a plain lookup. The first call places the object within limits,
// creates the body, registers it with the world and then applies the mass, which needs live_->body
// to be set already.
b2Body& Rigidbody2D::Body() {
    if (live_->body) return *live_->body;
    PhysicsWorld& world = PhysicsWorld::Get();
    Transform& t = GetTransform();
    if (!SteppablePose(t)) {
        // Made where the physics can step it, and its object put there too.
        const Vec2 at = limits::ClampedPoint(t.Position().xy(), "position", Owner().Name());
        const float degrees = limits::Clamped(t.Rotation(), -limits::kMaxAngle, limits::kMaxAngle, 0.0f,
                                              "rotation", Owner().Name());
        t.SetPositionAndRotation({at.x, at.y, t.Position().z}, degrees);
    }
    b2BodyDef def;
    def.type = BodyTypeToB2(type_);
    def.position = ToB2(t.Position().xy());
    def.angle = t.Rotation() * kDeg2Rad;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.allowSleep = sleepingAllowed_;
    def.bullet = bullet_;
    // A body made while its component is inactive starts disabled; OnEnable() switches it on
    // later.
    def.enabled = IsActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    live_->body = world.World().CreateBody(&def);
    // Recorded after any correction of the pose above, so that write is not taken for a later move
    // of the transform.
    live_->version = t.Version();
    live_->scale = t.LossyScale();
    world.AddBody(*this);
    ApplyMass();
    ResetInterpolation();
    return *live_->body;
}

void Rigidbody2D::Awake() {
    Body();
    // Colliders below that are already live belonged to a body further up, or were static.
    std::vector<Collider2D*> colliders;
    Owner().GetComponentsInChildren(colliders);
    for (Collider2D* c : colliders) {
        // Colliders that are not attached yet are skipped, and one already on the right body keeps
        // its shapes.
        if (c->live_->attached && c->FindBody() != c->AttachedRigidbody()) c->Reattach();
    }
}

void Rigidbody2D::OnEnable() {
    b2Body& body = Body();
    Transform& t = GetTransform();
    if (SteppablePose(t)) {
        // The object may have been moved while the body was off, so the transform wins here; only
        // an unusable pose is replaced by the body's own.
        body.SetTransform(ToB2(t.Position().xy()), t.Rotation() * kDeg2Rad);
    } else {
        limits::Report("pose", Owner().Name(), UnsteppableValue(t), "it stays where it was switched off");
        t.SetPositionAndRotation({body.GetPosition().x, body.GetPosition().y, t.Position().z},
                                 body.GetAngle() * kRad2Deg);
    }
    live_->version = t.Version();
    PhysicsWorld::Get().UpdateDepth(*this);  // it may have been moved in the hierarchy meanwhile
    // Switched on again, it starts at rest: putting a body to sleep clears its velocities and forces.
    body.SetAwake(false);
    // Enabling sits between the two calls: the sleep before it has cleared the motion, and the
    // wake after it is needed because Box2D does not simulate a sleeping body.
    body.SetEnabled(true);
    body.SetAwake(true);
    // Without this an interpolated body would be drawn sliding in from its pose before the
    // switch-off.
    ResetInterpolation();
}

void Rigidbody2D::OnDisable() {
    // The body is disabled, not destroyed, so its shapes and last pose survive for OnEnable() to
    // use.
    if (live_->body) live_->body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    if (live_->body) PhysicsWorld::Get().DestroyBody(*this);
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
    // With no body yet the call goes on even for an unchanged type, so that one gets made.
    if (type == type_ && live_->body) return;
    // Stored before Body() runs, so a body created by this call already has the new type.
    type_ = type;
    b2Body& body = Body();
    body.SetType(BodyTypeToB2(type));
    ApplyMass();
    // Static needs no such step, since Box2D's SetType() clears the velocities itself in that
    // case.
    if (type == BodyType2D::Kinematic) {
        // Box2D keeps a kinematic body moving at its last velocity; a switched car must stop.
        body.SetLinearVelocity(b2Vec2_zero);
        body.SetAngularVelocity(0.0f);
    }
}

// Sums the fixtures' mass, centre and inertia, then lets explicit settings override mass and
// inertia. It works without a body too, giving mass 1 unless one is set. Example: two fixtures of
// mass 2 at x = 1 and x = 3, with inertias 3 and 19 about the origin, give mass 4, centre 2 and
// inertia 22 - 4 * 4 = 6.
void Rigidbody2D::ComputeMass(float& mass, Vec2& centre, float& inertia) const {
    float m0 = 0.0f;
    b2Vec2 c0 = b2Vec2_zero;
    float originInertia = 0.0f;
    if (const b2Body* body = live_->body) {
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            // Shapes without density add nothing; a body with no others is treated like one
            // without colliders.
            if (f->GetDensity() <= 0.0f) continue;
            b2MassData md;
            f->GetMassData(&md);
            m0 += md.mass;
            c0 += md.mass * md.center;
            originInertia += md.I;
        }
    }
    float centreInertia = 0.0f;
    if (m0 > 0.0f) {
        c0 = (1.0f / m0) * c0;
        // The fixtures' inertias are about the body origin, so the parallel axis theorem takes off
        // the centre's share.
        centreInertia = originInertia - m0 * b2Dot(c0, c0);
    }
    // Shapes far out or dense beyond reason are held to what the solver can step.
    mass = std::clamp(mass_ > 0.0f ? mass_ : (m0 > 0.0f ? m0 : 1.0f), limits::kMinMass, limits::kMaxMass);
    centre = m0 > 0.0f ? FromB2(c0) : Vec2{};
    if (inertia_ > 0.0f) {
        inertia = inertia_;
    } else if (m0 > 0.0f && centreInertia > 0.0f) {
        // Scales the inertia with the mass, keeping the shape's distribution: 6 at a fixture mass
        // of 4 becomes 12 for an explicit mass of 8.
        inertia = centreInertia * mass / m0;
    } else {
        // A uniform disc, half the mass times the radius squared: mass 1 gives 0.5 * 0.25 * 0.25 =
        // 0.03125 before the clamp.
        inertia = 0.5f * mass * kBareInertiaRadius * kBareInertiaRadius;
    }
    // Overflowing sums can end in infinity or NaN, and std::clamp would let NaN through, so both
    // take the upper limit.
    inertia = std::isfinite(inertia) ? std::clamp(inertia, limits::kMinInertia, limits::kMaxInertia)
                                     : limits::kMaxInertia;
}

void Rigidbody2D::ApplyMass() {
    b2Body* body = live_->body;
    if (!body) return;
    // Counted before the type test, so changes on kinematic and static bodies are noticed as well.
    ++live_->massVersion;
    if (type_ != BodyType2D::Dynamic) return;  // Box2D keeps kinematic and static bodies massless
    float mass = 1.0f;
    Vec2 centre;
    float inertia = 0.0f;
    ComputeMass(mass, centre, inertia);
    b2MassData md;
    md.mass = mass;
    md.center = ToB2(centre);
    // Box2D takes it about the body origin and takes the centre's share off again, asserting that
    // something is left: far from the origin a small inertia rounds away, so it is raised until
    // Box2D's own sum keeps it.
    const float shift = mass * b2Dot(md.center, md.center);
    // With mass 2, centre (3, 4) and inertia 1 the shift is 50, so 51 is passed and Box2D is left
    // with 1.
    md.I = inertia + shift;
    // An inertia of 0.001 beside a shift of 1000000 vanishes in a float; the next value up,
    // 1000000.0625, leaves something above zero. The negated test also catches NaN.
    if (!(md.I - shift > 0.0f))
        md.I = std::nextafter(std::max(md.I, shift), std::numeric_limits<float>::infinity());
    body->SetMassData(&md);
}

// Worked out afresh on each call instead of read from Box2D, which reports no mass for kinematic
// and static bodies.
float Rigidbody2D::Mass() const {
    float mass = 1.0f;
    Vec2 centre;
    float inertia = 0.0f;
    ComputeMass(mass, centre, inertia);
    return mass;
}

void Rigidbody2D::SetMass(float mass) {
    // Tested first because NaN > 0 is false, which would quietly drop the explicit mass.
    if (std::isnan(mass)) {
        limits::Report("mass", Owner().Name(), mass, "the mass stays as it was");
        return;
    }
    // A stored 0 means that no mass is set, which is how ComputeMass() reads it.
    mass_ = mass > 0.0f
                ? limits::Clamped(mass, limits::kMinMass, limits::kMaxMass, 0.0f, "mass", Owner().Name())
                : 0.0f;
    Body();
    ApplyMass();
}

// Ignores the rotation lock, so a locked body still reports the inertia it would turn with.
float Rigidbody2D::Inertia() const {
    float mass = 1.0f;
    Vec2 centre;
    float inertia = 0.0f;
    ComputeMass(mass, centre, inertia);
    return inertia;
}

void Rigidbody2D::SetInertia(float inertia) {
    if (std::isnan(inertia)) {
        limits::Report("inertia", Owner().Name(), inertia, "the inertia stays as it was");
        return;
    }
    inertia_ = inertia > 0.0f ? limits::Clamped(inertia, limits::kMinInertia, limits::kMaxInertia, 0.0f,
                                                "inertia", Owner().Name())
                              : 0.0f;
    Body();
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    // The present scale is the fallback, so a value that is not a number changes nothing.
    gravityScale_ = limits::Clamped(scale, -limits::kMaxGravityScale, limits::kMaxGravityScale, gravityScale_,
                                    "gravity scale", Owner().Name());
    Body().SetGravityScale(gravityScale_);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    Body().SetFixedRotation(freeze);  // resets the mass data and stops the turning
    ApplyMass();
}

void Rigidbody2D::SetCollisionGroup(int group) {
    if (group == group_) return;
    group_ = group;
    if (b2Body* body = live_->body) {
        // The group is not written into the fixtures; Refilter() makes Box2D test existing
        // contacts again, which would otherwise keep their old answer.
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
}

void Rigidbody2D::SetInterpolation(RigidbodyInterpolation2D mode) {
    if (mode == interpolation_) return;
    const bool registered = live_->index >= 0;
    // Interpolated() reads interpolation_, so the old mode is counted out before the assignment
    // and the new one in after it. Bodies outside the world's list are not counted.
    if (registered && Interpolated()) PhysicsWorld::Get().CountInterpolated(-1);
    interpolation_ = mode;
    if (registered && Interpolated()) PhysicsWorld::Get().CountInterpolated(1);
    ResetInterpolation();
}

void Rigidbody2D::ResetInterpolation() {
    const b2Body* body = live_->body;
    if (!body) return;
    live_->current = {FromB2(body->GetPosition()), body->GetAngle()};
    // With both poses equal, blending gives the same pose at any fraction.
    live_->previous = live_->current;
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    Body().SetSleepingAllowed(allowed);
}

void Rigidbody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
    Body().SetBullet(bullet);
}

bool Rigidbody2D::IsAwake() const {
    return live_->body && live_->body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    Body().SetAwake(true);
}

// Asked only for ForceMode2D::Force; impulses still act while time stands still.
bool Rigidbody2D::ForcesCount() {
    return Time::TimeScale() > 0.0f;
}

Vec2 Rigidbody2D::Velocity() const {
    return live_->body ? FromB2(live_->body->GetLinearVelocity()) : Vec2{};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    b2Body& body = Body();
    // Each axis falls back to its own present speed, so a bad x does not stop a good y from being
    // set.
    const b2Vec2 now = body.GetLinearVelocity();
    velocity = {
        limits::Clamped(velocity.x, -limits::kMaxSpeed, limits::kMaxSpeed, now.x, "velocity", Owner().Name()),
        limits::Clamped(velocity.y, -limits::kMaxSpeed, limits::kMaxSpeed, now.y, "velocity",
                        Owner().Name())};
    body.SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const {
    return live_->body ? live_->body->GetAngularVelocity() * kRad2Deg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    b2Body& body = Body();
    // The limits and the fallback are in degrees, so Box2D's radians are converted before the
    // clamp and back after it.
    degreesPerSecond =
        limits::Clamped(degreesPerSecond, -limits::kMaxAngularSpeed, limits::kMaxAngularSpeed,
                        body.GetAngularVelocity() * kRad2Deg, "angular velocity", Owner().Name());
    body.SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

bool Rigidbody2D::UsableForce(Vec2& force) const {
    if (!IsFinite(force)) {
        // Reports the component at fault: if x is finite, it must be y.
        limits::Report("force", Owner().Name(), std::isfinite(force.x) ? force.y : force.x,
                       "it is not applied");
        return false;
    }
    force = {limits::Clamped(force.x, -limits::kMaxForce, limits::kMaxForce, 0.0f, "force", Owner().Name()),
             limits::Clamped(force.y, -limits::kMaxForce, limits::kMaxForce, 0.0f, "force", Owner().Name())};
    return true;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (mode == ForceMode2D::Force && !ForcesCount()) return;
    // Refused forces return before Body(), so they never create a body.
    if (!UsableForce(force)) return;
    b2Body& body = Body();
    if (mode == ForceMode2D::Force) {
        body.ApplyForceToCenter(ToB2(force), true);
    } else {
        body.ApplyLinearImpulseToCenter(ToB2(force), true);
    }
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode) {
    if (mode == ForceMode2D::Force && !ForcesCount()) return;
    if (!UsableForce(force)) return;
    // A bad point is refused, not clamped, since moving it would change the lever arm and so the
    // turning effect.
    if (!limits::Within(point, limits::kMaxCoordinate)) {
        limits::Report("point of a force", Owner().Name(), point.x, "it is not applied");
        return;
    }
    b2Body& body = Body();
    if (mode == ForceMode2D::Force) {
        body.ApplyForce(ToB2(force), ToB2(point), true);
    } else {
        body.ApplyLinearImpulse(ToB2(force), ToB2(point), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (mode == ForceMode2D::Force && !ForcesCount()) return;
    if (std::isnan(torque)) {
        limits::Report("torque", Owner().Name(), torque, "it is not applied");
        return;
    }
    torque = limits::Clamped(torque, -limits::kMaxTorque, limits::kMaxTorque, 0.0f, "torque", Owner().Name());
    b2Body& body = Body();
    if (mode == ForceMode2D::Force) {
        body.ApplyTorque(torque, true);
    } else {
        body.ApplyAngularImpulse(torque, true);
    }
}

Vec2 Rigidbody2D::Position() const {
    return live_->body ? FromB2(live_->body->GetPosition()) : GetTransform().Position().xy();
}

float Rigidbody2D::Rotation() const {
    // Box2D's angle keeps counting full turns, so 7 radians, about 401 degrees, comes out as about
    // 41.
    return WrapDegrees(live_->body ? live_->body->GetAngle() * kRad2Deg : GetTransform().Rotation());
}

Quaternion2D Rigidbody2D::RotationQuaternion() const {
    float degrees = Rotation();
    // Brings the half angle within 90 degrees of zero, where the cosine is not negative: 270
    // becomes -90, giving z of about -0.707 and w of about 0.707.
    if (degrees > 180.0f) degrees -= 360.0f;
    const float half = 0.5f * degrees * kDeg2Rad;
    return {0.0f, 0.0f, std::sin(half), std::cos(half)};
}

}  // namespace engine
