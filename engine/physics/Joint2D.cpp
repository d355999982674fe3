/*
 * Implements joints between a body and another body or the world, with hinge, spring and slider
 * kinds. Setters store the settings; those that Box2D can change on a live joint are applied at
 * once, while the others mark the joint dirty. Build then replaces a dirty joint by calling the
 * subclass's Create, or lets Refresh adjust one that is still current. In each kind the connected
 * body is Box2D's body A and the own body is B, so angles and translations measure the own body
 * relative to the connected one. Angles are kept in degrees and converted to radians for Box2D.
 */
#include "engine/physics/Joint2D.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Box2DBridge.hpp"
#include "engine/physics/PhysicsLimits.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {
namespace limits = physics_limits;
namespace {

/// World point of a local point of a transform, by position and rotation only (a body's frame).
Vec2 BodyPointToWorld(const Transform& t, Vec2 local) {
    // The scale is left out because Box2D bodies have none: an anchor at (1,0) stays one unit from
    // the body's origin even on an object scaled by 2.
    return t.Position().xy() + Rotate(local, t.Rotation());
}

Vec2 WorldToBodyPoint(const Transform& t, Vec2 world) {
    return Rotate(world - t.Position().xy(), -t.Rotation());
}

/// Limits with min above max are taken the other way round, as Box2D needs them ordered; false
/// (logged) when one is not a number, which Box2D's ordering assertion would stop the game on.
template <class L>
bool Ordered(L& range, float reach, const std::string& owner) {
    // NaN has to be caught before the swap below, since every comparison with it is false and it
    // would pass as ordered.
    if (std::isnan(range.min) || std::isnan(range.max)) {
        limits::Report("joint limit", owner, std::isnan(range.min) ? range.min : range.max,
                       "the limits stay as they were");
        return false;
    }
    range.min = limits::Clamped(range.min, -reach, reach, 0.0f, "joint limit", owner);
    range.max = limits::Clamped(range.max, -reach, reach, 0.0f, "joint limit", owner);
    // Limits of 30 to -10 become -10 to 30.
    if (range.min > range.max) std::swap(range.min, range.max);
    return true;
}

}  // namespace

// Only settings are copied. The live state is left at its default, so the copy never shares the
// source's Box2D joint, though it refers to the same connected body.
Joint2D::Joint2D(const Joint2D& other)
    : Component(other),
      connected_(other.connected_),
      hasConnected_(other.hasConnected_),
      anchor_(other.anchor_),
      connectedAnchor_(other.connectedAnchor_),
      autoConnectedAnchor_(other.autoConnectedAnchor_),
      enableCollision_(other.enableCollision_) {}

Joint2D::~Joint2D() {
    // With no place in the world's list and no Box2D joint there is nothing to undo, and the world
    // need not be looked up.
    if (live_->index < 0 && !live_->joint) return;
    // Current gives null when there is no world, and then there is no Box2D joint left to destroy
    // or list to leave.
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        DestroyJoint();
        if (live_->index >= 0) world->RemoveJoint(*this);
    }
}

void Joint2D::OnEnable() {
    PhysicsWorld::Get().AddJoint(*this);
    // No Box2D joint is made here; the flag makes the next Build create one.
    live_->dirty = true;
}

void Joint2D::OnDisable() {
    DestroyJoint();
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && live_->index >= 0) world->RemoveJoint(*this);
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connected_ = body;
    // Remembers that a body was asked for. Once that body is gone connected_ reads null, just as
    // it does for a joint to the world, and only this flag tells the two apart in Build.
    hasConnected_ = body != nullptr;
    if (autoConnectedAnchor_) PlaceConnectedAnchor();
    MarkDirty();
}

void Joint2D::SetAnchor(Vec2 anchor) {
    anchor_ = limits::ClampedPoint(anchor, "joint anchor", Owner().Name());
    if (autoConnectedAnchor_) PlaceConnectedAnchor();
    // Box2D fixes a joint's anchors when it is created, so moving one means a rebuild.
    MarkDirty();
}

void Joint2D::SetConnectedAnchor(Vec2 anchor) {
    connectedAnchor_ = limits::ClampedPoint(anchor, "joint anchor", Owner().Name());
    // Left on, the automatic placement would overwrite this anchor at the next build.
    autoConnectedAnchor_ = false;
    MarkDirty();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool on) {
    // Switching it off keeps the anchor last placed, so the built joint stays valid and needs no
    // rebuild.
    autoConnectedAnchor_ = on;
    if (on) {
        PlaceConnectedAnchor();
        MarkDirty();
    }
}

void Joint2D::SetEnableCollision(bool on) {
    enableCollision_ = on;
    MarkDirty();
}

Vec2 Joint2D::OwnPointToWorld(Vec2 local) const {
    return BodyPointToWorld(GetTransform(), local);
}

Vec2 Joint2D::ConnectedPointToWorld(Vec2 local) const {
    const Rigidbody2D* body = connected_.Get();
    // Without a connected body the anchor is already in world coordinates.
    return body ? BodyPointToWorld(body->GetTransform(), local) : local;
}

Vec2 Joint2D::WorldAnchor() const {
    return OwnPointToWorld(anchor_);
}

Vec2 Joint2D::ConnectedWorldAnchor() const {
    return ConnectedPointToWorld(connectedAnchor_);
}

// Puts the connected anchor where the own anchor is now, in the connected body's frame, or in
// world coordinates when there is no body. The two anchors then coincide.
void Joint2D::PlaceConnectedAnchor() {
    const Vec2 world = WorldAnchor();
    const Rigidbody2D* body = connected_.Get();
    connectedAnchor_ = body ? WorldToBodyPoint(body->GetTransform(), world) : world;
}

// Brings the Box2D joint in line with the settings. Calling it again without changes is cheap: it
// goes no further than Refresh.
void Joint2D::Build() {
    Live& l = live_.value;
    if (!l.dirty) {
        if (l.joint) Refresh(*l.joint);
        return;
    }
    // Cleared before the checks, so a build that fails below is not tried again until something
    // marks the joint dirty.
    l.dirty = false;
    DestroyJoint();
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    if (!own) {
        if (!l.warned)
            Debug::LogWarning("A joint on '" + Owner().Name() + "' needs a Rigidbody2D on its object");
        l.warned = true;
        return;
    }
    Rigidbody2D* other = connected_.Get();
    if (hasConnected_ && !other) return;  // the connected body is gone: no joint until another is set
    if (other == own) {
        if (!l.warned) Debug::LogWarning("A joint on '" + Owner().Name() + "' is connected to its own body");
        l.warned = true;
        return;
    }
    // Placed again because the bodies may have moved since the anchor was last set; a stale anchor
    // would pull them together as soon as the joint exists.
    if (autoConnectedAnchor_) PlaceConnectedAnchor();
    PhysicsWorld& world = PhysicsWorld::Get();
    const Frame frame{&own->Body(), other ? &other->Body() : &world.GroundBody(), anchor_, connectedAnchor_};
    l.joint = Create(frame);
    // Leads from the Box2D joint back to this component.
    l.joint->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
}

void Joint2D::DestroyJoint() {
    if (!live_->joint) return;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->World().DestroyJoint(live_->joint);
    live_->joint = nullptr;
}

// Forgets the joint without destroying it, for when Box2D has already done so, as it does with the
// joints of a destroyed body; calling DestroyJoint then would free it twice. The dirty flag lets a
// later Build make a new one.
void Joint2D::DropJoint() {
    live_->joint = nullptr;
    live_->dirty = true;
}

// ---- hinge ---------------------------------------------------------------------------------------

void HingeJoint2D::SetUseLimits(bool on) {
    useLimits_ = on;
    // The cast holds because Create makes no other kind of joint here. With nothing built yet, the
    // stored setting is picked up by Create.
    if (auto* j = static_cast<b2RevoluteJoint*>(BuiltJoint())) j->EnableLimit(on);
}

void HingeJoint2D::SetLimits(Limits limits) {
    if (!Ordered(limits, limits::kMaxAngle, Owner().Name())) return;
    limits_ = limits;
    if (auto* j = static_cast<b2RevoluteJoint*>(BuiltJoint()))
        j->SetLimits(limits_.min * kDeg2Rad, limits_.max * kDeg2Rad);
}

void HingeJoint2D::SetUseMotor(bool on) {
    useMotor_ = on;
    if (auto* j = static_cast<b2RevoluteJoint*>(BuiltJoint())) j->EnableMotor(on);
}

void HingeJoint2D::SetMotor(Motor motor) {
    // The current value is passed as the fallback, so a speed that is not a number leaves the
    // motor as it was.
    motor.speed = limits::Clamped(motor.speed, -limits::kMaxAngularSpeed, limits::kMaxAngularSpeed,
                                  motor_.speed, "motor speed", Owner().Name());
    motor.maxTorque = limits::Clamped(motor.maxTorque, 0.0f, limits::kMaxTorque, motor_.maxTorque,
                                      "motor torque", Owner().Name());
    motor_ = motor;
    if (auto* j = static_cast<b2RevoluteJoint*>(BuiltJoint())) {
        j->SetMotorSpeed(motor_.speed * kDeg2Rad);
        j->SetMaxMotorTorque(std::max(motor_.maxTorque, 0.0f));
    }
}

// Degrees turned since the joint was built, or 0 while there is none.
float HingeJoint2D::JointAngle() const {
    const auto* j = static_cast<const b2RevoluteJoint*>(BuiltJoint());
    return j ? j->GetJointAngle() * kRad2Deg : 0.0f;
}

b2Joint* HingeJoint2D::Create(const Frame& f) {
    b2RevoluteJointDef def;
    def.bodyA = f.connected;
    def.bodyB = f.own;
    def.localAnchorA = ToB2(f.connectedAnchor);
    def.localAnchorB = ToB2(f.anchor);
    // The pose at creation becomes angle 0, from which the limits count: bodies at 30 and 10
    // degrees start at 0, not 20. A rebuild therefore sets a new zero.
    def.referenceAngle = f.own->GetAngle() - f.connected->GetAngle();
    def.enableLimit = useLimits_;
    def.lowerAngle = limits_.min * kDeg2Rad;
    def.upperAngle = limits_.max * kDeg2Rad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.speed * kDeg2Rad;
    def.maxMotorTorque = std::max(motor_.maxTorque, 0.0f);
    def.collideConnected = CollideConnected();
    return PhysicsWorld::Get().World().CreateJoint(&def);
}

// ---- spring --------------------------------------------------------------------------------------

void SpringJoint2D::SetDistance(float distance) {
    distance_ =
        limits::Clamped(distance, 0.0f, limits::kMaxCoordinate, distance_, "spring distance", Owner().Name());
    // Otherwise the next build would measure the distance again and replace this one.
    autoDistance_ = false;
    if (b2Joint* j = BuiltJoint()) ApplySpring(*j);
}

void SpringJoint2D::SetAutoConfigureDistance(bool on) {
    autoDistance_ = on;
    // The measuring happens in Create, so a rebuild is needed to take the current distance.
    if (on) MarkDirty();
}

void SpringJoint2D::SetFrequency(float hertz) {
    // Negative values become 0 without a log line, and 0 makes the spring a rigid rod. NaN fails
    // the comparison and goes on to Clamped.
    frequency_ = hertz < 0.0f ? 0.0f
                              : limits::Clamped(hertz, 0.0f, limits::kMaxFrequency, frequency_,
                                                "spring frequency", Owner().Name());
    if (b2Joint* j = BuiltJoint()) ApplySpring(*j);
}

void SpringJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = ratio < 0.0f ? 0.0f
                                 : limits::Clamped(ratio, 0.0f, limits::kMaxDampingRatio, dampingRatio_,
                                                   "spring damping ratio", Owner().Name());
    if (b2Joint* j = BuiltJoint()) ApplySpring(*j);
}

b2Joint* SpringJoint2D::Create(const Frame& f) {
    if (autoDistance_) {
        const b2Vec2 a = f.connected->GetWorldPoint(ToB2(f.connectedAnchor));
        const b2Vec2 b = f.own->GetWorldPoint(ToB2(f.anchor));
        // The measured length is stored as the setting, so it remains when automatic distance is
        // switched off later.
        distance_ = std::min(b2Distance(a, b), limits::kMaxCoordinate);
    }
    b2DistanceJointDef def;
    def.bodyA = f.connected;
    def.bodyB = f.own;
    def.localAnchorA = ToB2(f.connectedAnchor);
    def.localAnchorB = ToB2(f.anchor);
    def.length = std::max(distance_, b2_linearSlop);
    def.collideConnected = CollideConnected();
    b2Joint* joint = PhysicsWorld::Get().World().CreateJoint(&def);
    // The definition carries no stiffness, damping or length range; these are set here on the
    // finished joint, whose bodies supply the masses.
    ApplySpring(*joint);
    return joint;
}

void SpringJoint2D::ApplySpring(b2Joint& joint) {
    auto& j = static_cast<b2DistanceJoint&>(joint);
    j.SetLength(distance_);
    const bool rigid = frequency_ <= 0.0f;
    // Box2D keeps min <= length <= max; a rigid rod has all three equal. A soft spring's upper
    // bound stays finite: with both bodies kinematic (a switched-off car) Box2D multiplies its bias
    // by a zero mass, and FLT_MAX there turns every pose into NaN.
    constexpr float kSpringReach = limits::kMaxCoordinate;
    // The lower bound drops first because Box2D will not set the upper bound below it; otherwise a
    // rod being shortened would keep its old length. GetLength is used instead of distance_ since
    // Box2D raises very short lengths to its slop.
    j.SetMinLength(0.0f);
    j.SetMaxLength(rigid ? j.GetLength() : kSpringReach);
    if (rigid) j.SetMinLength(j.GetLength());
    float stiffness = 0.0f;
    float damping = 0.0f;
    // Stiffness and damping depend on the masses of both bodies. For 1 Hz and ratio 0.5, a mass of
    // 2 on static ground gives a stiffness of about 79 and a damping of about 12.6.
    if (!rigid) b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, j.GetBodyA(), j.GetBodyB());
    j.SetStiffness(stiffness);
    j.SetDamping(damping);
    // Records the mass versions the stiffness was computed from, for Refresh to compare. The
    // world's ground has no Rigidbody2D and adds nothing.
    massVersions_ = 0;
    for (b2Body* b : {j.GetBodyA(), j.GetBodyB()}) {
        if (const Rigidbody2D* rb = RigidbodyOf(*b)) massVersions_ += rb->live_->massVersion;
    }
}

// Recomputes the spring when the mass of either body has changed since; with the old stiffness a
// heavier body would swing slower than the set frequency.
void SpringJoint2D::Refresh(b2Joint& joint) {
    std::uint32_t versions = 0;
    for (b2Body* b : {joint.GetBodyA(), joint.GetBodyB()}) {
        if (const Rigidbody2D* rb = RigidbodyOf(*b)) versions += rb->live_->massVersion;
    }
    if (versions != massVersions_) ApplySpring(joint);
}

// ---- slider --------------------------------------------------------------------------------------

void SliderJoint2D::SetAngle(float degrees) {
    angle_ = limits::Clamped(degrees, -limits::kMaxAngle, limits::kMaxAngle, angle_, "slider angle",
                             Owner().Name());
    autoAngle_ = false;
    // Box2D takes the slide axis only at creation, so a new angle needs a rebuild.
    MarkDirty();
}

void SliderJoint2D::SetAutoConfigureAngle(bool on) {
    autoAngle_ = on;
    if (on) MarkDirty();
}

void SliderJoint2D::SetUseLimits(bool on) {
    useLimits_ = on;
    if (auto* j = static_cast<b2PrismaticJoint*>(BuiltJoint())) j->EnableLimit(on);
}

void SliderJoint2D::SetLimits(Limits limits) {
    if (!Ordered(limits, limits::kMaxCoordinate, Owner().Name())) return;
    limits_ = limits;
    if (auto* j = static_cast<b2PrismaticJoint*>(BuiltJoint())) j->SetLimits(limits_.min, limits_.max);
}

float SliderJoint2D::JointTranslation() const {
    const auto* j = static_cast<const b2PrismaticJoint*>(BuiltJoint());
    return j ? j->GetJointTranslation() : 0.0f;
}

b2Joint* SliderJoint2D::Create(const Frame& f) {
    if (autoAngle_) {
        const b2Vec2 a = f.connected->GetWorldPoint(ToB2(f.connectedAnchor));
        const b2Vec2 b = f.own->GetWorldPoint(ToB2(f.anchor));
        // Direction from the connected anchor to the own anchor, in the own body's frame: (0,2)
        // gives 90 degrees. Anchors closer than the slop, as after automatic anchor placement,
        // have no usable direction and leave the angle as it was.
        const b2Vec2 d = f.own->GetLocalVector(b - a);
        if (d.LengthSquared() > b2_linearSlop * b2_linearSlop) angle_ = std::atan2(d.y, d.x) * kRad2Deg;
    }
    const b2Vec2 axis = f.own->GetWorldVector(ToB2(Rotate({1.0f, 0.0f}, angle_)));
    b2PrismaticJointDef def;
    def.bodyA = f.connected;
    def.bodyB = f.own;
    def.localAnchorA = ToB2(f.connectedAnchor);
    def.localAnchorB = ToB2(f.anchor);
    // The angle is relative to the own body but Box2D wants the axis in body A's frame, so it goes
    // through world space.
    def.localAxisA = f.connected->GetLocalVector(axis);
    def.referenceAngle = f.own->GetAngle() - f.connected->GetAngle();
    def.enableLimit = useLimits_;
    // Translation is 0 where the anchors meet along the axis, not at the pose when built: an own
    // anchor 2 units along the axis starts at 2, and the limits count from the same zero.
    def.lowerTranslation = limits_.min;
    def.upperTranslation = limits_.max;
    def.collideConnected = CollideConnected();
    return PhysicsWorld::Get().World().CreateJoint(&def);
}

}  // namespace engine
