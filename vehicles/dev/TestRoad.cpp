/*
 * Builds the ground, camera and marker objects that the developer scenes share. Strip turns one
 * line of points into textured quads, and Ground calls it three times with different top and
 * bottom rules to layer grass, dirt and a plain backing. The same points then become the edge
 * collider, so picture and collision follow one line. The objects are handed back by reference for
 * the scene to add to.
 */
#include "vehicles/dev/TestRoad.hpp"

#include "engine/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/GameLayers.hpp"

namespace TestRoad {
namespace {

/// The grass strip's texture covers 2.56 units (256 pixels at 100 per unit) each way.
constexpr float kTile = 2.56f;
constexpr float kDepth = 40.0f;

/// Quads under each segment from `top(x, y)` down to `bottom(x, y)`, textured in tiles.
template <class Top, class Bottom>
engine::MeshData Strip(const std::vector<engine::Vec2>& line, Top top, Bottom bottom, bool tileDown) {
    // Each segment gets its own four vertices, in the order left top, left bottom, right top,
    // right bottom, so the indices 0 1 2 and 1 3 2 cover one quad. Neighbouring segments repeat
    // their shared point. With fewer than two points the mesh stays empty.
    engine::MeshData mesh;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const int base = static_cast<int>(mesh.vertices.size());
        for (const engine::Vec2 p : {line[i], line[i + 1]}) {
            const engine::Vec2 a = top(p);
            const engine::Vec2 b = bottom(p);
            mesh.vertices.push_back(a);
            mesh.vertices.push_back(b);
            // U comes from the world x, so the texture runs on across segment borders: x 5.12
            // gives u 2. Without tileDown one picture is stretched from v 1 at the top to v 0 at
            // the bottom.
            mesh.uvs.push_back({a.x / kTile, tileDown ? a.y / kTile : 1.0f});
            mesh.uvs.push_back({b.x / kTile, tileDown ? b.y / kTile : 0.0f});
        }
        for (const int t : {0, 1, 2, 1, 3, 2}) mesh.triangles.push_back(base + t);
    }
    return mesh;
}

}  // namespace

engine::Camera& Camera(engine::Vec3 at, float halfHeight, engine::Color background) {
    auto& camera = engine::Camera::CreateMain(at, halfHeight);
    camera.clearViewport = true;
    camera.background = background;
    return camera;
}

engine::SceneObject& Ground(std::vector<engine::Vec2> points) {
    engine::SceneObject& ground = engine::CreateObject("Ground");
    ground.SetLayer(GameLayers::Ground());
    engine::SceneObject& grass = engine::CreateObject("Grass", &ground.GetTransform());
    auto& top = grass.AddComponent<engine::MeshRenderer>();
    top.SetTexture("world", "ground");
    top.SetSortingLayerName("Ground");
    top.SetMesh(Strip(
        points, [](engine::Vec2 p) { return p; },
        [](engine::Vec2 p) {
            return p - engine::Vec2{0.0f, kTile};
        },
        false));
    engine::SceneObject& dirt = engine::CreateObject("Dirt", &ground.GetTransform());
    auto& below = dirt.AddComponent<engine::MeshRenderer>();
    below.SetTexture("world", "dirt");
    below.SetSortingLayerName("Ground");
    below.SetSortingOrder(-1);
    below.SetMesh(Strip(
        points,
        [](engine::Vec2 p) {
            // The dirt begins exactly where the grass strip ends, so both offsets must change
            // together.
            return p - engine::Vec2{0.0f, kTile};
        },
        [](engine::Vec2 p) {
            return engine::Vec2{p.x, p.y - kDepth};
        },
        true));
    // Plain dirt behind both, whole quads without seams: it fills the hairline gaps the software
    // renderer leaves where a tiled triangle was cut.
    engine::SceneObject& backing = engine::CreateObject("Backing", &ground.GetTransform());
    auto& fill = backing.AddComponent<engine::MeshRenderer>();
    fill.color = {0.56f, 0.38f, 0.22f, 1.0f};
    fill.SetSortingLayerName("Ground");
    fill.SetSortingOrder(-2);
    fill.SetMesh(Strip(
        points,
        [](engine::Vec2 p) {
            return p - engine::Vec2{0.0f, 0.5f};
        },
        [](engine::Vec2 p) {
            return engine::Vec2{p.x, p.y - kDepth};
        },
        false));
    // The move comes last because the three strips above still read the points.
    ground.AddComponent<engine::EdgeCollider2D>().SetPoints(std::move(points));
    return ground;
}

engine::SceneObject& Post(const char* name, engine::Vec2 foot) {
    engine::SceneObject& post = engine::CreateObject(name);
    // The lift of 2 units sets the post's centre above its foot and belongs to the scale of 2
    // below; change one and the other must follow.
    post.GetTransform().SetPosition({foot.x, foot.y + 2.0f, 0.5f});
    post.GetTransform().SetRotation(90.0f);
    post.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    post.AddComponent<engine::SpriteRenderer>("obstacles", "beam_steel");
    return post;
}

}  // namespace TestRoad
