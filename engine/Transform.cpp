/*
 * Stores a local pose and derives the world pose lazily: each setter writes a local value and
 * calls Touch, which bumps the version and marks the subtree stale. The next world read climbs to
 * the parent first, then fills the cache in world_. World setters work the other way, turning the
 * value into the parent's space before storing it. Alongside the pose, each transform keeps a
 * count of physics users at or below it, which re-parenting has to carry from the old ancestors to
 * the new ones.
 */
#include "engine/Transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.hpp"

namespace engine {

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Touch();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
}

// Scales first, then rotates, then moves; InverseTransformPoint undoes the steps in reverse order.
// With position (10, 0), rotation 90 and scale 2, the local point (2, 0) scales to (4, 0), turns
// to (0, 4) and lands at (10, 4).
Vec3 Transform::TransformPoint(Vec3 local) const {
    const World& w = WorldTrig();
    const Vec2 v{local.x * w.scale.x, local.y * w.scale.y};
    return {w.position.x + (v.x * w.cos - v.y * w.sin), w.position.y + (v.x * w.sin + v.y * w.cos),
            w.position.z + local.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // The inverse rotation by the cached cosine and sine (the sine of -a is minus the sine of a).
    const World& w = WorldTrig();
    const Vec2 d{world.x - w.position.x, world.y - w.position.y};
    const Vec2 p{d.x * w.cos + d.y * w.sin, -d.x * w.sin + d.y * w.cos};
    const Vec3 s = w.scale;
    // An axis scaled to zero has no inverse, so it gives 0 instead of a division by zero.
    return {s.x != 0.0f ? p.x / s.x : 0.0f, s.y != 0.0f ? p.y / s.y : 0.0f, world.z - w.position.z};
}

Vec2 Transform::TransformDirection(Vec2 local) const {
    const World& w = WorldTrig();
    return {local.x * w.cos - local.y * w.sin, local.x * w.sin + local.y * w.cos};
}

// Without a parent the local values are the world values, so a root answers directly and its cache
// may stay stale.
Vec3 Transform::Position() const {
    return parent_ ? WorldPose().position : localPosition_;
}

void Transform::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

float Transform::Rotation() const {
    return parent_ ? WorldPose().rotation : localRotation_;
}

void Transform::SetRotation(float degrees) {
    // World rotations add up along the chain, so the parent's share is taken off: 90 asked for
    // under a parent at 30 stores 60.
    localRotation_ = parent_ ? degrees - parent_->Rotation() : degrees;
    Touch();
}

Vec3 Transform::LossyScale() const {
    return parent_ ? WorldPose().scale : localScale_;
}

void Transform::SetPositionAndRotation(Vec3 p, float degrees) {
    SetPosition(p);
    SetRotation(degrees);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so parenting a transform to itself is refused as
    // well.
    for (const Transform* t = parent; t; t = t->parent_) {
        if (t == this) return;  // would make a cycle
    }
    // The world values are read while the old parent is still linked; after the switch the getters
    // would answer for the new one.
    const Vec3 worldPos = Position();
    const float worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    const bool wasActive = owner_->ActiveInHierarchy();
    // Walks up through parent_, so it has to run before parent_ changes, just as JoinParentChain
    // has to run after.
    LeaveParentChain();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    MarkWorldStale();
    JoinParentChain();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A world scale of 6 under a parent scaled by 2 becomes a local 3; an axis the parent
        // scales to zero gets 0.
        const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3{1, 1, 1};
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    // Covers the scale written directly above, and is the only version bump when the local pose is
    // kept.
    Touch();
    owner_->OnParentChanged(wasActive);
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Counted without this transform, so the index is the final place: moving A to 2 in A, B, C
    // leaves B, C, then gives B, C, A. An index out of range means last, which SetAsLastSibling
    // uses with -1.
    const int n = static_cast<int>(s.size());
    if (index < 0 || index > n) index = n;
    s.insert(s.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_->Name() == head) {
            if (slash == std::string_view::npos) return c;
            // A failed branch does not end the search: with two children named "a", the path "a/b"
            // tries the second when the first has no "b".
            if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::AddPhysicsUser(int delta) {
    for (Transform* t = this; t; t = t->parent_) t->physicsUsers_ += delta;
}

void Transform::LeaveParentChain() {
    if (physicsUsers_ == 0) return;
    // Starts at the parent because this transform's own count moves with it: a subtree with 3
    // users takes 3 off each old ancestor.
    for (Transform* t = parent_; t; t = t->parent_) t->physicsUsers_ -= physicsUsers_;
}

void Transform::JoinParentChain() {
    if (physicsUsers_ == 0) return;
    for (Transform* t = parent_; t; t = t->parent_) t->physicsUsers_ += physicsUsers_;
    ++physicsMoves_;
}

unsigned long long Transform::Version() const {
    return parent_ ? WorldPose().version : version_;
}

void Transform::MarkWorldStale() {
    if (worldStale_) return;
    // Marked before the children. The early return above relies on a child never being fresh under
    // a stale parent, which holds because UpdateWorldPose refreshes the parent first.
    worldStale_ = true;
    for (Transform* c : children_) c->MarkWorldStale();
}

void Transform::UpdateWorldPose() const {
    World& w = world_;
    if (!parent_) {
        w.position = localPosition_;
        w.rotation = localRotation_;
        w.scale = localScale_;
        w.version = version_;
    } else {
        const World& p = parent_->WorldTrig();
        const Vec2 v{localPosition_.x * p.scale.x, localPosition_.y * p.scale.y};
        w.position = {p.position.x + (v.x * p.cos - v.y * p.sin), p.position.y + (v.x * p.sin + v.y * p.cos),
                      p.position.z + localPosition_.z};
        w.rotation = localRotation_ + p.rotation;
        w.scale = {localScale_.x * p.scale.x, localScale_.y * p.scale.y, localScale_.z * p.scale.z};
        // Adding the parent's version makes a move of an ancestor show here too: own 4 and parent
        // 7 give 11, then 12 after the parent moves once.
        w.version = version_ + p.version;
    }
    // The cached cosine and sine belong to the previous rotation, so WorldTrig must work them out
    // again.
    w.trig = false;
    worldStale_ = false;
}

const Transform::World& Transform::WorldTrig() const {
    const World& w = WorldPose();
    if (!w.trig) {
        world_.cos = std::cos(w.rotation * kDeg2Rad);
        world_.sin = std::sin(w.rotation * kDeg2Rad);
        world_.trig = true;
    }
    return w;
}

}  // namespace engine
