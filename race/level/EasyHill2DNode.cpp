/*
 * Turns four control points into a strip of ground: calculateMesh samples the cubic curve into
 * physicsVertices, BottomEdge derives groundVertices from them, and UpdateMesh weaves both into
 * mesh_ and, if wanted, an edge collider. The two vertex lists are in world space and of equal
 * length, while mesh and collider are relative to the object's origin. The fields are read afresh
 * on each calculateMesh, so a changed point, style or position shows after the next call.
 * SnapChildren passes a node's curve on to the children that follow it.
 */
#include "race/level/EasyHill2DNode.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsLimits.hpp"
#include "race/level/LevelLimits.hpp"

using engine::Vec2;

namespace {

/// Differences shorter than this give a pipe point no normal.
constexpr float kNormalEpsilon = 1e-5f;

Vec2 Normalised(Vec2 v) {
    const float len = v.Length();
    // The first two points of a sampled curve are equal, so a zero length does occur; returning
    // the zero vector avoids dividing by it.
    return len < kNormalEpsilon ? Vec2{} : v / len;
}

Vec2 TurnLeft(Vec2 v) {
    return {-v.y, v.x};
}
Vec2 TurnRight(Vec2 v) {
    return {v.y, -v.x};
}

}  // namespace

void EasyHill2DNode::Awake() {
    calculateMesh();
}

void EasyHill2DNode::Start() {
    if (auto* r = GetComponent<engine::MeshRenderer>()) {
        r->SetSortingLayerName(sortingLayer);
        r->SetSortingOrder(sortingOrder);
    }
}

bool EasyHill2DNode::HasCurve() const {
    // The step count is the divisor in calculatePhysicVertices, so it has to be at least 1.
    return elementNumber >= 1 && std::isfinite(p4.x - p1.x) && p4.x != p1.x;
}

bool EasyHill2DNode::Buildable() {
    if (elementNumber > level_limits::kMaxElementNumber) {
        // Every step is a point of the mesh and the collider: a count from broken data would
        // grow them without end.
        engine::Debug::LogWarning("Ground segment '" + Owner().Name() + "': elementNumber " +
                                  std::to_string(elementNumber) + " is more than " +
                                  std::to_string(level_limits::kMaxElementNumber) +
                                  "; that many steps are used");
        // Written back to the field, so SnapToParent hands children the capped count as well.
        elementNumber = level_limits::kMaxElementNumber;
    }
    using engine::physics_limits::Within;
    const float reach = engine::physics_limits::kMaxCoordinate;
    const Vec2 origin = GetTransform().Position().xy();
    const bool placed = Within(origin, reach) && Within(p1, reach) && Within(p2, reach) &&
                        Within(p3, reach) && Within(p4, reach) &&
                        Within(segmentHeight, level_limits::kMaxSegmentHeight);
    if (placed) return true;
    engine::Debug::LogWarning(
        "Ground segment '" + Owner().Name() +
        "' has a point or a height that is not a number or lies too far out; it is left empty");
    return false;
}

Vec2 EasyHill2DNode::getBezierCoordinates(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
    const float u = 1.0f - t;
    // The weights add up to 1. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, so heights 0, 4, 4, 0
    // give 3.
    return a * (u * u * u) + b * (3.0f * u * u * t) + c * (3.0f * u * t * t) + d * (t * t * t);
}

Vec2 EasyHill2DNode::getBezierCoordinates(float ax, float ay, float bx, float by, float cx, float cy,
                                          float dx, float dy, float t) {
    return getBezierCoordinates({ax, ay}, {bx, by}, {cx, cy}, {dx, dy}, t);
}

void EasyHill2DNode::calculatePhysicVertices(Vec2 w1, Vec2 w2, Vec2 w3, Vec2 w4, int n,
                                             std::vector<Vec2>& out) {
    out.clear();
    // w1 goes in here and again at t = 0, so n steps give n + 2 points: 4 steps make 6.
    out.push_back(w1);
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        out.push_back(getBezierCoordinates(w1, w2, w3, w4, t));
    }
}

std::vector<Vec2> EasyHill2DNode::CombineVector2Arrays(std::span<const Vec2> a, std::span<const Vec2> b) {
    std::vector<Vec2> out;
    out.reserve(a.size() + b.size());
    out.insert(out.end(), a.begin(), a.end());
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

void EasyHill2DNode::calculateMesh() {
    if (!GetComponent<engine::MeshRenderer>()) Owner().AddComponent<engine::MeshRenderer>();
    mesh_.Clear();
    physicsVertices.clear();
    groundVertices.clear();
    // Buildable runs first because it also caps elementNumber. An empty node still goes through
    // UpdateMesh, so that a mesh from an earlier call does not stay on the renderer.
    if (!Buildable() || !HasCurve()) {
        UpdateMesh();
        return;
    }
    const Vec2 origin = GetTransform().Position().xy();
    calculatePhysicVertices(p1 + origin, p2 + origin, p3 + origin, p4 + origin, elementNumber,
                            physicsVertices);
    BottomEdge();
    UpdateMesh();
}

void EasyHill2DNode::BottomEdge() {
    const std::size_t count = physicsVertices.size();
    groundVertices.resize(count);
    switch (groundStyle) {
        case GroundStyle::STRAIGHT: {
            const float line = GetTransform().Position().y + segmentHeight;
            for (std::size_t i = 0; i < count; ++i) {
                Vec2& top = physicsVertices[i];
                groundVertices[i] = {top.x, std::min(top.y, line)};
                // The top points change too, and the collider with them. With the line at 3, a
                // point at 5 keeps top 5 over bottom 3, and a point at 2 gets top 3 over bottom 2.
                top.y = std::max(top.y, line);
            }
            break;
        }
        case GroundStyle::BEZIER:
            for (std::size_t i = 0; i < count; ++i) {
                groundVertices[i] = physicsVertices[i] - Vec2{0.0f, segmentHeight};
            }
            break;
        case GroundStyle::PIPE:
            for (std::size_t i = 0; i < count; ++i) {
                // For a curve running right both cases point down: (-1, 0) turned left and (1, 0)
                // turned right are each (0, -1). The last point has no successor, so it measures
                // from the one before.
                const Vec2 d = i + 1 < count
                                   ? TurnLeft(Normalised(physicsVertices[i] - physicsVertices[i + 1]))
                                   : TurnRight(Normalised(physicsVertices[i] - physicsVertices[i - 1]));
                groundVertices[i] = physicsVertices[i] + d * segmentHeight;
            }
            break;
    }
}

void EasyHill2DNode::UpdateMesh() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = &Owner().AddComponent<engine::MeshRenderer>();
    const Vec2 origin = GetTransform().Position().xy();
    mesh_.Clear();
    for (std::size_t i = 0; i < physicsVertices.size() && i < groundVertices.size(); ++i) {
        // Top and bottom alternate, top on the even indices; the triangles below and
        // TextureCoordinates rely on that.
        mesh_.vertices.push_back(physicsVertices[i] - origin);
        mesh_.vertices.push_back(groundVertices[i] - origin);
    }
    const int vertexCount = static_cast<int>(mesh_.vertices.size());
    // Three indices per vertex are 6 more than the quads need: 12 vertices get 36 slots, of which
    // 5 quads fill 30. The rest stay 0 and form triangles without area.
    mesh_.triangles.assign(static_cast<std::size_t>(3 * vertexCount), 0);
    std::size_t k = 0;
    for (int v = 0; v < vertexCount - 2; v += 2) {
        for (const int index : {v, v + 3, v + 1, v, v + 2, v + 3}) mesh_.triangles[k++] = index;
    }
    TextureCoordinates(origin);
    renderer->SetMesh(mesh_);
    if (groundCollider) Collider(origin);
}

void EasyHill2DNode::TextureCoordinates(Vec2 origin) {
    const Vec2 size = GetComponent<engine::MeshRenderer>()->TextureSize();
    // Without a texture the band is laid as a square one, so no coordinate becomes NaN.
    const float w = size.x > 0.0f ? size.x : 1.0f;
    const float h = size.y > 0.0f ? size.y : 1.0f;
    const float width = std::fabs(p4.x - p1.x);
    for (std::size_t i = 0; i < mesh_.vertices.size(); ++i) {
        const Vec2 v = mesh_.vertices[i];
        const bool top = i % 2 == 0;
        switch (textureStyle) {
            case TextureStyle::FIXED_WIDTH:
                textureRepeatHeight = 1.0f;
                textureRepeatWidth = w / h * segmentHeight;
                // World x is used, so the texture runs on across neighbouring segments of equal
                // height. A 2:1 texture on a height of 2 repeats every 4 units: x 8 gives u 2.
                mesh_.uvs.push_back({(v.x + origin.x) * (h / w) / segmentHeight, top ? 0.0f : -1.0f});
                break;
            case TextureStyle::STRETCH:
                mesh_.uvs.push_back({width > 0.0f ? textureRepeatWidth * (v.x - p1.x) / width : 0.0f,
                                     top ? 0.0f : -textureRepeatHeight});
                break;
            case TextureStyle::CONSTANT:
                textureRepeatWidth = w / h * textureRepeatHeight;
                // Both axes count in world units: a 2:1 texture with a repeat height of 3 is 6
                // units wide, so the point (12, 6) gives (2, 2).
                mesh_.uvs.push_back(
                    {(v.x + origin.x) / textureRepeatWidth, (v.y + origin.y) / textureRepeatHeight});
                break;
        }
    }
}

void EasyHill2DNode::Collider(Vec2 origin) {
    auto* edge = GetComponent<engine::EdgeCollider2D>();
    if (!edge) edge = &Owner().AddComponent<engine::EdgeCollider2D>();
    // The mesh's top vertices are the top points less the origin: every other vertex.
    static std::vector<Vec2> points;
    points.clear();
    for (const Vec2 p : physicsVertices) points.push_back(p - origin);
    edge->SetPoints(std::span<const Vec2>(points));
}

void EasyHill2DNode::SnapToParent() {
    const engine::Transform* parent = GetTransform().Parent();
    const EasyHill2DNode* source = parent ? parent->Object().GetComponent<EasyHill2DNode>() : nullptr;
    if (!source) return;
    engine::Vec3 local = GetTransform().LocalPosition();
    local.x = 0.0f;
    GetTransform().SetLocalPosition(local);
    p1 = source->p1;
    p2 = source->p2;
    p3 = source->p3;
    p4 = source->p4;
    elementNumber = source->elementNumber;
    // The rebuild comes last, as it reads the position and points set above. Height, styles and
    // local y stay the child's own.
    calculateMesh();
}

void EasyHill2DNode::SnapChildren() {
    if (snapToParent) return;
    static std::vector<EasyHill2DNode*> nodes;
    nodes.clear();
    Owner().GetComponentsInChildren<EasyHill2DNode>(nodes);
    for (EasyHill2DNode* n : nodes) {
        // Each node copies its direct parent, so in a chain a parent has to come before its child
        // in nodes.
        if (n->snapToParent) n->SnapToParent();
    }
}
