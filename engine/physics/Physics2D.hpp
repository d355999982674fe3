#pragma once
// Queries of the physics world: ray, line and circle casts and circle overlaps, by layer mask.

#include <limits>
#include <span>

#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"

namespace engine {

class Rigidbody2D;
class SceneObject;
class Transform;

/// One hit of a cast. Reads false when nothing was hit.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    /// Where the cast touched the collider.
    Vec2 point;
    /// The surface normal there, pointing back toward the cast.
    Vec2 normal;
    /// Distance travelled along the cast, and the same as a part of its length.
    float distance = 0.0f;
    float fraction = 0.0f;

    explicit operator bool() const { return static_cast<bool>(collider); }
    Collider2D* Collider() const { return collider.Get(); }
    Rigidbody2D* Rigidbody() const;
    SceneObject* Object() const;
    Transform* GetTransform() const;
};

/// Colliders whose object's world z lies within [min, max] (all of them by default).
struct DepthRange {
    float min = -std::numeric_limits<float>::infinity();
    float max = std::numeric_limits<float>::infinity();
};

/// What a query looks at: the layers (by default every layer but the ones the game's layer table
/// marks as ignoring casts), a depth range, and whether triggers count (only when asked).
struct QueryFilter {
    LayerMask mask;
    DepthRange depth;
    bool triggers = false;

    QueryFilter() : mask(Layers::DefaultCastMask()) {}
    QueryFilter(LayerMask m) : mask(m) {}  // NOLINT: a mask reads as a filter
    QueryFilter(LayerMask m, DepthRange d) : mask(m), depth(d) {}
    /// The same filter, with triggers reported too.
    QueryFilter WithTriggers() const {
        QueryFilter f = *this;
        f.triggers = true;
        return f;
    }
};

/// The queries. A collider counts when its object's layer is in the mask, its depth in range and,
/// for a trigger, when the filter asks for triggers. Every collider is reported once, at its nearest
/// hit, even when it is made of many pieces. Ray and line casts that start inside a collider do not
/// hit it. Queries see this frame's moves: transforms moved since the last step are synced first.
class Physics2D {
public:
    /// An infinite distance means "without length limit"; such casts stop after this many units.
    static constexpr float kUnlimitedDistance = 100000.0f;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// The closest hit along a ray; none for a zero direction or a distance of 0 or less.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                QueryFilter filter = {});
    /// All hits along a ray, nearest first, at most as many as `results` holds; returns the count.
    static int RaycastAll(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results,
                          float distance = kInfinity, QueryFilter filter = {});
    /// The closest hit between two points; none when they are the same point.
    static RaycastHit2D Linecast(Vec2 start, Vec2 end, QueryFilter filter = {});
    static int LinecastAll(Vec2 start, Vec2 end, std::span<RaycastHit2D> results, QueryFilter filter = {});
    /// The closest hit of a circle moved along a direction. A cast of distance 0 reports what
    /// overlaps the circle where it starts (fraction 0, the normal pointing from the collider toward
    /// the centre).
    static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kInfinity,
                                   QueryFilter filter = {});
    static int CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                             std::span<RaycastHit2D> results, QueryFilter filter = {});
    /// A collider overlapping the circle, or null.
    static Collider2D* OverlapCircle(Vec2 centre, float radius, QueryFilter filter = {});
    /// Colliders overlapping the circle; the search stops when `results` is full. Returns the count.
    static int OverlapCircleAll(Vec2 centre, float radius, std::span<Ref<Collider2D>> results,
                                QueryFilter filter = {});

    static Vec2 Gravity();
    static void SetGravity(Vec2 gravity);
    /// Layer collision settings of the world (see PhysicsWorld).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace engine
