#pragma once
// Colliders: the shapes of bodies (circle, box, polygon, edges), their materials and triggers, and
// the collision notice handed to the physics hooks.

#include <span>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Unshared.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class SceneObject;
class Transform;

/// Surface settings of colliders, made at run time.
struct PhysicsMaterial2D {
    std::string name;
    float friction = 0.4f;
    /// Restitution: 0 does not bounce, 1 bounces back at full speed.
    float bounciness = 0.0f;
};

/// One point where two colliders touch.
struct ContactPoint2D {
    Vec2 point;
    /// Unit normal pointing from the other collider toward the receiving one.
    Vec2 normal;
};

/// A collision notice as the receiving side sees it. The pointers are valid during the hook only.
struct Collision2D {
    /// The collider that was hit.
    Collider2D* collider = nullptr;
    /// The receiving side's own collider.
    Collider2D* ownCollider = nullptr;
    /// The body of the collider that was hit; null for static ground without a body.
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* ownRigidbody = nullptr;
    /// Own velocity minus the other's at the first touch, before the solver reacted.
    Vec2 relativeVelocity;
    int contactCount = 0;
    ContactPoint2D contacts[2];

    /// The object of the collider that was hit.
    SceneObject& Object() const;
    Transform& GetTransform() const;
};

/// Receives the pieces of a collider in the collider's local space: the offset applied, not yet
/// its scale, rotation or position.
class ShapeSink {
public:
    /// A circle (scaled by the larger of the two axis scales).
    virtual void Circle(Vec2 centre, float radius) = 0;
    /// A convex piece of 3 to 8 points.
    virtual void Polygon(std::span<const Vec2> points) = 0;
    /// A two-sided segment.
    virtual void Edge(Vec2 a, Vec2 b) = 0;

protected:
    ~ShapeSink() = default;
};

/// The base of all colliders. Its shapes join the body on its own object or, without one, on the
/// nearest ancestor that has a body, with its own transform baked in (rebuilt when it moves, scales
/// or is shown again); with no body above it, it is static. Its layer is its object's layer. Sizes,
/// offsets, densities and materials are held within physics_limits (clamped, or kept when not a
/// number, with a log line); points beyond kMaxCoordinate or not a number give no shape.
class Collider2D : public Component {
public:
    Collider2D() = default;
    /// Copies the settings; the copy makes shapes of its own.
    Collider2D(const Collider2D& other);
    Collider2D& operator=(const Collider2D&) = delete;
    ~Collider2D() override;

    void OnEnable() override;
    void OnDisable() override;

    /// Where the shape sits in its object's local space.
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    /// A trigger (sensor) reports overlaps but pushes nothing.
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    /// Friction and bounciness of its surface.
    const PhysicsMaterial2D& Material() const { return material_; }
    /// Takes a material; contacts that already touch use it from the next step on.
    void SetMaterial(PhysicsMaterial2D material);
    /// Mass per unit area for the body's computed mass (1 by default).
    float Density() const { return density_; }
    void SetDensity(float density);
    /// Layers it makes no contact with, whatever the layer table says (none by default): a trigger
    /// that only one kind of object can set off leaves the rest out of the contact lists.
    LayerMask ExcludedLayers() const { return excluded_; }
    void SetExcludedLayers(LayerMask layers);

    /// The body its shapes belong to; null when it is static or switched off.
    Rigidbody2D* AttachedRigidbody() const;
    /// Number of Box2D shapes it is made of (0 while switched off or degenerate).
    int ShapeCount() const { return static_cast<int>(live_->fixtures.size()); }

protected:
    /// Hands each piece to `sink`.
    virtual void EmitShapes(ShapeSink& sink) const = 0;
    /// Builds the shapes again after a setting of the subclass changed.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    struct Live {
        b2Body* body = nullptr;  // the Box2D body the fixtures are on
        bool ownsBody = false;   // a static body of its own (no Rigidbody2D above)
        Ref<Rigidbody2D> rigidbody;
        std::vector<b2Fixture*> fixtures;
        int index = -1;                  // place in the world's collider list
        unsigned long long version = 0;  // own version less the body's (or its own when static)
        ObjectId parent;                 // parent object when built
        Vec3 scale{1.0f, 1.0f, 1.0f};    // world scale when built
        bool attached = false;
        bool unsteppable = false;  // built without shapes at a pose Box2D cannot take
    };

    void Attach();
    void Detach();
    void Reattach();
    /// Rebuilds after a move or re-parenting seen before a step.
    void Sync();
    /// Forgets fixtures destroyed together with their body.
    void DropFixtures();
    Rigidbody2D* FindBody() const;

    Vec2 offset_{};
    bool trigger_ = false;
    float density_ = 1.0f;
    LayerMask excluded_ = 0;
    PhysicsMaterial2D material_;
    Unshared<Live> live_;
};

/// A circle around the offset.
class CircleCollider2D : public Collider2D {
public:
    /// Radius before the object's scale.
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void EmitShapes(ShapeSink& sink) const override;

private:
    float radius_ = 0.5f;
};

/// A rectangle centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    /// Width and height before the object's scale.
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void EmitShapes(ShapeSink& sink) const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

/// Any simple polygon (either winding), split into convex pieces of at most 8 points.
class PolygonCollider2D : public Collider2D {
public:
    /// The outline in the object's local space.
    const std::vector<Vec2>& Points() const { return points_; }
    /// Sets the outline; one that cannot be split is logged and gives no shape.
    void SetPoints(std::vector<Vec2> points);

protected:
    void EmitShapes(ShapeSink& sink) const override;

private:
    std::vector<Vec2> points_;
    std::vector<std::vector<Vec2>> pieces_;
};

/// A line of two-sided segments through its points (solid from both sides).
class EdgeCollider2D : public Collider2D {
public:
    /// A unit segment along x, until points are set.
    EdgeCollider2D();
    /// The points in the object's local space.
    const std::vector<Vec2>& Points() const { return points_; }
    /// Sets the points; points nearer than Box2D's slop to the previous one are dropped.
    void SetPoints(std::vector<Vec2> points);
    /// The same from a view, reusing the collider's own buffer (terrain reshaped while streaming).
    void SetPoints(std::span<const Vec2> points);

protected:
    void EmitShapes(ShapeSink& sink) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace engine
