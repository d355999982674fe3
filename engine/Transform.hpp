#pragma once
// Position, rotation and scale of a scene object, local to its parent, with the world forms derived.

#include <string_view>
#include <vector>

#include "engine/Math.hpp"

namespace engine {

class SceneObject;

/// The placement of a scene object in the hierarchy. Rotation is degrees about z, counter-clockwise.
/// World values are derived from the parent chain and cached: a change marks this transform and its
/// subtree stale, and the next read brings them up to date from the parent down, so reads are always
/// current and cost a walk of the chain only after something moved.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *owner_; }

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    /// World position (z is added along the chain, not rotated).
    Vec3 Position() const;
    void SetPosition(Vec3 p);
    /// World rotation in degrees, not wrapped.
    float Rotation() const;
    void SetRotation(float degrees);
    /// World scale as the product of the chain's scales (no skew).
    Vec3 LossyScale() const;

    /// Sets position and rotation in world space at once.
    void SetPositionAndRotation(Vec3 p, float degrees);
    void Translate(Vec3 delta) { SetPosition(Position() + delta); }

    /// Maps a point from this transform's local space to world space and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// Maps a direction (rotation only).
    Vec2 TransformDirection(Vec2 local) const;

    Transform* Parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform& Child(int i) const { return *children_[static_cast<std::size_t>(i)]; }
    const std::vector<Transform*>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// A direct child by name, or a path "a/b/c" of children; inactive children are found too.
    Transform* Find(std::string_view path) const;
    /// True when `other` is this transform or one of its ancestors.
    bool IsChildOf(const Transform& other) const;
    Transform& Root();

    /// Bumped whenever this transform or an ancestor is moved, rotated, scaled or re-parented.
    /// Systems that bake poses (colliders on children) compare it instead of polling values.
    unsigned long long Version() const;

    /// Counts moves of transforms that carry physics (a body or collider on them or below them).
    /// The physics world compares it to skip syncing poses when nothing physical moved.
    static unsigned long long PhysicsMoves() { return physicsMoves_; }
    /// Physics components register on their transform (+1) and leave (-1); the count is kept for
    /// every ancestor too, since moving an ancestor moves them.
    void AddPhysicsUser(int delta);

private:
    friend class SceneObject;
    friend class Engine;
    /// The pose in world space, with the cosine and sine of its rotation for mapping points (worked
    /// out at the first mapping, as most transforms are only read for their position).
    struct World {
        Vec3 position;
        float rotation = 0.0f;
        Vec3 scale;
        unsigned long long version = 0;
        float cos = 1.0f;
        float sin = 0.0f;
        bool trig = false;
    };

    void Touch() {
        ++version_;
        if (physicsUsers_ > 0) ++physicsMoves_;
        MarkWorldStale();
    }
    /// Marks this transform and everything below it for a new world pose. A stale transform's
    /// subtree is stale too, so the walk stops at the first one already marked.
    void MarkWorldStale();
    /// The cached world pose, brought up to date (its parent first) when stale.
    const World& WorldPose() const {
        if (worldStale_) UpdateWorldPose();
        return world_;
    }
    void UpdateWorldPose() const;
    /// The cached world pose with its cosine and sine.
    const World& WorldTrig() const;
    /// Takes this subtree's physics users off the parent chain (before a re-parent or a detach).
    void LeaveParentChain();
    void JoinParentChain();

    static inline unsigned long long physicsMoves_ = 0;

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0.0f;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    unsigned long long version_ = 0;
    int physicsUsers_ = 0;  // bodies and colliders on this transform and below
    mutable World world_;
    mutable bool worldStale_ = true;
};

}  // namespace engine
