#include "engine/Transform.hpp"

#include <algorithm>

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

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec3 s = LossyScale();
    const Vec2 p = Rotate({local.x * s.x, local.y * s.y}, Rotation());
    const Vec3 o = Position();
    return {o.x + p.x, o.y + p.y, o.z + local.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec3 o = Position();
    const Vec3 s = LossyScale();
    const Vec2 p = Rotate({world.x - o.x, world.y - o.y}, -Rotation());
    return {s.x != 0.0f ? p.x / s.x : 0.0f, s.y != 0.0f ? p.y / s.y : 0.0f, world.z - o.z};
}

Vec3 Transform::Position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

float Transform::Rotation() const {
    float r = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) r += t->localRotation_;
    return r;
}

void Transform::SetRotation(float degrees) {
    localRotation_ = parent_ ? degrees - parent_->Rotation() : degrees;
    Touch();
}

Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        s.x *= t->localScale_.x;
        s.y *= t->localScale_.y;
        s.z *= t->localScale_.z;
    }
    return s;
}

void Transform::SetPositionAndRotation(Vec3 p, float degrees) {
    SetPosition(p);
    SetRotation(degrees);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (const Transform* t = parent; t; t = t->parent_) {
        if (t == this) return;  // would make a cycle
    }
    const Vec3 worldPos = Position();
    const float worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    const bool wasActive = owner_->ActiveInHierarchy();
    LeaveParentChain();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    JoinParentChain();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3{1, 1, 1};
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
    }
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
    for (Transform* t = parent_; t; t = t->parent_) t->physicsUsers_ -= physicsUsers_;
}

void Transform::JoinParentChain() {
    if (physicsUsers_ == 0) return;
    for (Transform* t = parent_; t; t = t->parent_) t->physicsUsers_ += physicsUsers_;
    ++physicsMoves_;
}

unsigned long long Transform::Version() const {
    unsigned long long v = 0;
    for (const Transform* t = this; t; t = t->parent_) v += t->version_;
    return v;
}

}  // namespace engine
