#pragma once
// Conversions between the facade and Box2D, shared by the physics sources (not for game code).

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>

#include "engine/Math.hpp"
#include "engine/Transform.hpp"
#include "engine/physics/PhysicsLimits.hpp"

namespace engine {

class Collider2D;
class Joint2D;
class Rigidbody2D;

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

/// The collider a fixture belongs to (fixtures are made only by colliders).
inline Collider2D* ColliderOf(const b2Fixture& f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(f).GetUserData().pointer);
}
/// The component behind a body; null for static bodies that colliders make for themselves.
inline Rigidbody2D* RigidbodyOf(const b2Body& b) {
    return reinterpret_cast<Rigidbody2D*>(const_cast<b2Body&>(b).GetUserData().pointer);
}
inline Joint2D* JointOf(b2Joint& j) {
    return reinterpret_cast<Joint2D*>(j.GetUserData().pointer);
}

/// A unit vector, or zero for a vector too short to have a direction.
inline Vec2 Normalized(Vec2 v) {
    const float len = v.Length();
    return len > 1e-9f ? v / len : Vec2{};
}

/// True when both components are finite numbers.
inline bool IsFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

/// True when Box2D can take the pose: coordinates within kMaxCoordinate and an angle within kMaxAngle.
inline bool SteppablePose(Vec2 position, float degrees) {
    return physics_limits::Within(position, physics_limits::kMaxCoordinate) &&
           physics_limits::Within(degrees, physics_limits::kMaxAngle);
}
inline bool SteppablePose(const Transform& t) {
    return SteppablePose(t.Position().xy(), t.Rotation());
}
/// The coordinate or angle of the transform that keeps its pose from being steppable.
inline float UnsteppableValue(const Transform& t) {
    const Vec3 p = t.Position();
    if (!physics_limits::Within(p.x, physics_limits::kMaxCoordinate)) return p.x;
    if (!physics_limits::Within(p.y, physics_limits::kMaxCoordinate)) return p.y;
    return t.Rotation();
}

}  // namespace engine
