#pragma once
// Joints between two bodies: hinge (revolute), spring (distance) and slider (prismatic).

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/physics/Unshared.hpp"

class b2Body;
class b2Joint;

namespace engine {

class Rigidbody2D;

/// The base of all joints. A joint sits on an object with a Rigidbody2D and ties that body to the
/// connected body, or to a fixed world point when there is none. Box2D joints cannot change their
/// anchors or bodies, so the component keeps the settings and builds its Box2D joint again before
/// the next physics step whenever one of them changes. Anchors, limits, motors and springs are held within
/// physics_limits: a finite value outside is clamped, one that is not a number keeps the setting
/// as it was, with a log line either way.
class Joint2D : public Component {
public:
    Joint2D() = default;
    /// Copies the settings; the copy builds a joint of its own.
    Joint2D(const Joint2D& other);
    Joint2D& operator=(const Joint2D&) = delete;
    ~Joint2D() override;

    void OnEnable() override;
    void OnDisable() override;

    /// The other body; null ties the joint to the world.
    Rigidbody2D* ConnectedBody() const { return connected_.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    /// The anchor in this body's local space (position and rotation, not scale).
    Vec2 Anchor() const { return anchor_; }
    void SetAnchor(Vec2 anchor);
    /// The anchor in the connected body's local space, or a world point without one.
    Vec2 ConnectedAnchor() const { return connectedAnchor_; }
    /// Sets the connected anchor and so switches its automatic placement off.
    void SetConnectedAnchor(Vec2 anchor);
    /// While on, the connected anchor is put where the anchor is whenever the joint is built or
    /// its body or anchor changes.
    bool AutoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    /// Whether the two bodies may still collide with each other.
    bool EnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);

    /// The anchor in world space, where this body holds it now.
    Vec2 WorldAnchor() const;
    /// The connected anchor in world space, where the connected body holds it now.
    Vec2 ConnectedWorldAnchor() const;
    /// True while a Box2D joint exists (built before the first step after a change).
    bool IsBuilt() const { return live_->joint != nullptr; }

protected:
    /// What a subclass contributes to a build.
    struct Frame {
        b2Body* own;
        b2Body* connected;  // the world's ground body when there is no connected body
        Vec2 anchor;
        Vec2 connectedAnchor;
    };
    /// Makes the Box2D joint for the given bodies and anchors.
    virtual b2Joint* Create(const Frame& frame) = 0;
    /// Brings the live joint up to date with the masses (springs); called before each step.
    virtual void Refresh(b2Joint& /*joint*/) {}
    /// Asks for a build before the next step.
    void MarkDirty() { live_->dirty = true; }
    b2Joint* BuiltJoint() const { return live_->joint; }
    bool CollideConnected() const { return enableCollision_; }
    /// This body's pose in world space: where a local point of it is now.
    Vec2 OwnPointToWorld(Vec2 local) const;
    Vec2 ConnectedPointToWorld(Vec2 local) const;

private:
    friend class PhysicsWorld;

    struct Live {
        b2Joint* joint = nullptr;
        int index = -1;  // place in the world's joint list
        bool dirty = true;
        bool warned = false;
    };

    /// Builds the Box2D joint when it is missing or out of date; called before each step.
    void Build();
    void DestroyJoint();
    /// Forgets a joint Box2D destroyed together with one of its bodies.
    void DropJoint();
    void PlaceConnectedAnchor();

    Ref<Rigidbody2D> connected_;
    bool hasConnected_ = false;
    Vec2 anchor_{};
    Vec2 connectedAnchor_{};
    bool autoConnectedAnchor_ = true;
    bool enableCollision_ = false;
    Unshared<Live> live_;
};

/// A pivot: the bodies keep the anchors together and turn freely about them, within limits and
/// driven by a motor if asked. Angles in degrees, counter-clockwise positive.
class HingeJoint2D : public Joint2D {
public:
    /// Lowest and highest joint angle in degrees.
    struct Limits {
        float min = 0.0f;
        float max = 0.0f;
    };
    /// Target speed of this body relative to the connected one in degrees per second, and the
    /// largest torque the motor may use.
    struct Motor {
        float speed = 0.0f;
        float maxTorque = 10000.0f;
    };

    bool UseLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    Limits GetLimits() const { return limits_; }
    void SetLimits(Limits limits);
    bool UseMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    Motor GetMotor() const { return motor_; }
    void SetMotor(Motor motor);
    /// This body's angle relative to the connected body since the joint was built, in degrees.
    float JointAngle() const;

protected:
    b2Joint* Create(const Frame& frame) override;

private:
    bool useLimits_ = false;
    Limits limits_;
    bool useMotor_ = false;
    Motor motor_;
};

/// A spring between the anchors, with a rest distance, a frequency in hertz and a damping ratio.
/// Frequency 0 makes it a rigid rod. The stiffness follows the bodies' masses.
class SpringJoint2D : public Joint2D {
public:
    /// Rest distance between the anchors.
    float Distance() const { return distance_; }
    /// Sets the distance and so switches its automatic measuring off.
    void SetDistance(float distance);
    /// While on, the distance is measured between the anchors whenever the joint is built.
    bool AutoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool on);
    float Frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float DampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

protected:
    b2Joint* Create(const Frame& frame) override;
    void Refresh(b2Joint& joint) override;

private:
    void ApplySpring(b2Joint& joint);

    float distance_ = 1.0f;
    bool autoDistance_ = true;
    float frequency_ = 1.0f;
    float dampingRatio_ = 0.0f;
    std::uint32_t massVersions_ = 0;
};

/// A rail: this body slides along a line through the connected anchor and keeps its angle to the
/// connected body. Translation is measured along the line from the connected anchor.
class SliderJoint2D : public Joint2D {
public:
    /// Lowest and highest translation along the line.
    struct Limits {
        float min = 0.0f;
        float max = 0.0f;
    };

    /// Direction of the line in degrees in this body's local space.
    float Angle() const { return angle_; }
    /// Sets the angle and so switches its automatic choice off.
    void SetAngle(float degrees);
    /// While on, the line is laid from the connected anchor to the anchor when the joint is built.
    bool AutoConfigureAngle() const { return autoAngle_; }
    void SetAutoConfigureAngle(bool on);
    bool UseLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    Limits GetLimits() const { return limits_; }
    void SetLimits(Limits limits);
    /// Current translation along the line.
    float JointTranslation() const;

protected:
    b2Joint* Create(const Frame& frame) override;

private:
    float angle_ = 0.0f;
    bool autoAngle_ = true;
    bool useLimits_ = false;
    Limits limits_;
};

}  // namespace engine
