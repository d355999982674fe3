#pragma once
// A physics body: the object it sits on is moved by the physics world.

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/physics/Unshared.hpp"

class b2Body;

namespace engine {

/// How a body moves: pushed by forces (dynamic), only by its velocity (kinematic), or not at all.
enum class BodyType2D { Dynamic, Kinematic, Static };

/// A force applied over the next physics step, or an impulse that changes velocity at once.
enum class ForceMode2D { Force, Impulse };

/// Whether the drawn pose follows the physics steps directly or is placed between the last two.
enum class RigidbodyInterpolation2D { None, Interpolate };

/// A rotation about z as a unit quaternion (x and y stay 0, w is never negative).
struct Quaternion2D {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

/// A rigid body. Colliders on its object and on descendants without a body of their own are its
/// shapes. After each physics step the body's pose is written to its object's transform; moving
/// the transform (or an ancestor) teleports the body before the next step, keeping its velocity.
/// Angles are degrees, counter-clockwise positive. The body is switched off with its object; switched
/// on again (a copy taken from a pool) it starts at rest, with no velocity and no pending force.
///
/// Forces (ForceMode2D::Force) added between steps carry to the next step, so a force added every
/// frame acts at every step; forces and torques added while the time scale is 0 are dropped, so a
/// pause does not pile them up.
///
/// Every value handed on to Box2D is held within physics_limits (PhysicsLimits.hpp): a finite one
/// outside is clamped and one that is not a number is refused, with a log line; a pose the physics
/// cannot take (moved to NaN, or beyond kMaxCoordinate) leaves the body where it was and puts its
/// object back there.
class Rigidbody2D : public Component {
public:
    /// Radius of the disc that gives a body without colliders its rotational inertia, so such a
    /// body (a wheel hub) can turn and does not lock what it is jointed to.
    static constexpr float kBareInertiaRadius = 0.25f;

    Rigidbody2D() = default;
    /// Copies the settings; the copy makes a body of its own.
    Rigidbody2D(const Rigidbody2D& other);
    Rigidbody2D& operator=(const Rigidbody2D&) = delete;
    ~Rigidbody2D() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    BodyType2D BodyType() const { return type_; }
    /// Changes the type; the mass is kept and a switch to kinematic or static stops the body.
    void SetBodyType(BodyType2D type);
    bool IsKinematic() const { return type_ == BodyType2D::Kinematic; }
    /// Kinematic when true, dynamic when false.
    void SetKinematic(bool kinematic) {
        SetBodyType(kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic);
    }

    /// The mass: the one set, or else the colliders' areas times their densities; 1 without colliders.
    float Mass() const;
    /// Sets an explicit mass, kept across type, rotation-lock and collider changes. At most 0 goes
    /// back to the colliders' mass.
    void SetMass(float mass);
    /// Rotational inertia about the centre of mass: the one set, or else the colliders' scaled to
    /// the mass (a disc of kBareInertiaRadius without colliders).
    float Inertia() const;
    /// Sets an explicit inertia; at most 0 goes back to the computed one.
    void SetInertia(float inertia);

    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// True while the body may not turn (a locked wheel).
    bool FreezeRotation() const { return freezeRotation_; }
    /// Locks or frees rotation; locking also stops the turning at once.
    void SetFreezeRotation(bool freeze);

    /// Bodies sharing a non-zero group never collide with each other: give all parts of one car
    /// the same group. 0 (the default) collides with everything the layers allow.
    int CollisionGroup() const { return group_; }
    void SetCollisionGroup(int group);
    /// Off by default. An interpolated body's transform is drawn between its last two step poses
    /// each frame, so motion is smooth at 60 frames per second over 50 steps; Position() and
    /// Rotation() keep giving the physics pose.
    RigidbodyInterpolation2D Interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation2D mode);
    bool Interpolated() const { return interpolation_ == RigidbodyInterpolation2D::Interpolate; }
    /// Whether the body may fall asleep at rest (on by default).
    bool SleepingAllowed() const { return sleepingAllowed_; }
    void SetSleepingAllowed(bool allowed);
    /// A fast body (a bullet) is kept from passing through other moving bodies (off by default).
    bool IsBullet() const { return bullet_; }
    void SetBullet(bool bullet);
    /// True while the body is awake (moving or not yet settled).
    bool IsAwake() const;
    void WakeUp();

    /// Linear velocity in units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Angular velocity in degrees per second, counter-clockwise positive.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// A force at the centre of mass: kept until the next step (Force) or applied now (Impulse).
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// A force at a world point, which also turns the body.
    void AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode = ForceMode2D::Force);
    /// A torque in newton metres (counter-clockwise positive), or an angular impulse.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    /// World position of the body's origin (its object's position).
    Vec2 Position() const;
    /// World rotation in degrees, 0 to 360.
    float Rotation() const;
    /// World rotation as a quaternion about z; z is above 0 for counter-clockwise tilts up to 180.
    Quaternion2D RotationQuaternion() const;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class Joint2D;
    friend class SpringJoint2D;

    struct Pose {
        Vec2 position;
        float angle = 0.0f;  // radians, not wrapped
    };
    struct Live {
        b2Body* body = nullptr;
        int index = -1;                  // place in the world's body list
        unsigned long long version = 0;  // transform version after the last sync
        Vec3 scale{1.0f, 1.0f, 1.0f};    // world scale the shapes were built for
        int depth = 0;                   // hierarchy depth, parents are written back first
        std::uint32_t massVersion = 0;   // counts mass changes, so springs recompute stiffness
        Pose previous;                   // the poses of the last two steps, when interpolated
        Pose current;
    };

    /// The Box2D body, made on first use at the transform's pose.
    b2Body& Body();

    /// Re-applies the explicit mass and inertia over what Box2D computed from the fixtures.
    void ApplyMass();
    void ComputeMass(float& mass, Vec2& centre, float& inertia) const;
    b2Body* BodyIfAny() const { return live_->body; }
    /// Both interpolation poses at the body's pose now (after a teleport or a switch-on).
    void ResetInterpolation();
    /// False while the time scale is 0: forces added then are dropped.
    static bool ForcesCount();
    /// False (logged) for a force that is not a number; else true with it clamped to kMaxForce.
    bool UsableForce(Vec2& force) const;

    BodyType2D type_ = BodyType2D::Dynamic;
    float mass_ = 0.0f;
    float inertia_ = 0.0f;
    float gravityScale_ = 1.0f;
    bool freezeRotation_ = false;
    int group_ = 0;
    RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
    bool sleepingAllowed_ = true;
    bool bullet_ = false;
    Unshared<Live> live_;
};

}  // namespace engine
