#pragma once
// The range of every value the physics facade hands to Box2D, with its unit. Box2D asserts on a
// pose that is not a number, and its solvers turn an infinite mass, force or spring into NaN poses
// that its time-of-impact loop never leaves. The facade clamps a finite value that lies outside
// these limits and refuses one that is not a number, with a log line either way; game data is
// checked against tighter limits of its own where it is read.

#include <cmath>
#include <string_view>

#include "engine/Math.hpp"

namespace engine::physics_limits {

/// Largest distance from the origin of a body, a collider point or a joint anchor, in world units.
/// Float steps stay below Box2D's linear slop (0.005) out to about 6e4; the game's levels and
/// runs stay within a few thousand.
inline constexpr float kMaxCoordinate = 1.0e5f;
/// Largest rotation of a body in degrees either way; sines of larger angles lose all precision.
inline constexpr float kMaxAngle = 1.0e7f;
/// Mass of a body, in kilograms (the game's cars weigh 6 to 30, its crates about 1).
inline constexpr float kMinMass = 1.0e-3f;
inline constexpr float kMaxMass = 1.0e6f;
/// Rotational inertia about the centre of mass, in kilogram square metres.
inline constexpr float kMinInertia = 1.0e-7f;
inline constexpr float kMaxInertia = 1.0e9f;
/// Collider density, in kilograms per square metre.
inline constexpr float kMaxDensity = 1.0e5f;
/// Force (newtons) and torque (newton metres) added to a body, and the same as an impulse
/// (newton seconds): far above anything the game pushes with.
inline constexpr float kMaxForce = 1.0e9f;
inline constexpr float kMaxTorque = 1.0e9f;
/// Velocity set on a body, in units and degrees per second (Box2D moves at most 2 units and 90
/// degrees per step anyway).
inline constexpr float kMaxSpeed = 1.0e4f;
inline constexpr float kMaxAngularSpeed = 1.0e6f;
/// Gravity scale of a body.
inline constexpr float kMaxGravityScale = 1.0e3f;
/// Spring frequency in hertz and its damping ratio; Box2D's soft springs stay stable up to any
/// stiffness, but an infinite one is NaN.
inline constexpr float kMaxFrequency = 1.0e3f;
inline constexpr float kMaxDampingRatio = 1.0e3f;
/// Friction and bounciness of a collider's material.
inline constexpr float kMaxFriction = 100.0f;
inline constexpr float kMaxBounciness = 10.0f;

/// True when `v` is a number within +-limit.
inline bool Within(float v, float limit) {
    return std::fabs(v) <= limit;
}
inline bool Within(Vec2 v, float limit) {
    return Within(v.x, limit) && Within(v.y, limit);
}

/// Logs that `what` of the object `owner` ("mass of 'crate'") had `value` and `outcome` was done
/// instead. A world logs at most kReportLines such lines, so a value broken every frame does not
/// flood the log.
void Report(std::string_view what, std::string_view owner, float value, std::string_view outcome);
inline constexpr int kReportLines = 32;
/// Lets a new world log its own lines.
void ResetReports();

/// `value` within lo to hi: a finite value outside is clamped and one that is not a number gives
/// `fallback`, either with a Report.
float Clamped(float value, float lo, float hi, float fallback, std::string_view what, std::string_view owner);
/// Each coordinate of `p` within +-kMaxCoordinate, as Clamped does with fallback 0.
Vec2 ClampedPoint(Vec2 p, std::string_view what, std::string_view owner);

}  // namespace engine::physics_limits
