/*
 * Registers the templates from which the static and dynamic activators draw their pooled copies.
 * Both builders give the root a layer, a child picture and a set of disabled shapes; the dynamic
 * one adds the parts for physics, damage and shadow. The picture named here is only a starting
 * look, since dressing a copy for an entry sets its own.
 */
#include "race/level/StreamTemplates.hpp"

#include <initializer_list>
#include <string>

#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "race/level/ObjectsActivator.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/ShadowPool.hpp"
#include "vehicles/pool/TrackProps.hpp"

namespace stream_templates {
namespace {

/// The picture on a child, so the sprite's own scale never scales the shapes.
void Picture(engine::SceneObject& root, const char* collection, const char* sprite) {
    engine::SceneObject& look = engine::CreateObject("Sprite", &root.GetTransform());
    look.AddComponent<engine::SpriteRenderer>(collection, sprite);
}

/// The four shapes, all switched off until the streamer shapes the one an entry names.
void Shapes(engine::SceneObject& root) {
    // Colliders keeps a reference to each shape, so code holding a pooled copy can reach all four
    // through this one component.
    auto& shapes = root.AddComponent<Colliders>();
    auto& polygon = root.AddComponent<engine::PolygonCollider2D>();
    polygon.SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
    auto& circle = root.AddComponent<engine::CircleCollider2D>();
    auto& edge = root.AddComponent<engine::EdgeCollider2D>();
    auto& box = root.AddComponent<engine::BoxCollider2D>();
    // The list type is spelled out because four different pointer types would not deduce to a
    // common one.
    for (engine::Collider2D* c : std::initializer_list<engine::Collider2D*>{&polygon, &circle, &edge, &box}) {
        // Left enabled, a copy would carry all four shapes at once, whatever its entry asks for.
        c->SetEnabled(false);
    }
    shapes.polygon = polygon;
    shapes.circle = circle;
    shapes.edge = edge;
    shapes.box = box;
}

// Unlike the dynamic template this adds no Rigidbody2D.
void BuildStatic(engine::SceneObject& root) {
    root.SetLayer(GameLayers::Ground());
    Picture(root, "lvl_static_1", "00_tree_round");
    Shapes(root);
}

void BuildDynamic(engine::SceneObject& root) {
    root.SetLayer(GameLayers::Objects());
    root.SetTag("Object");
    Picture(root, "lvl_dynamic", "00_crate");
    Shapes(root);
    // Interpolation smooths the drawn motion between physics steps.
    root.AddComponent<engine::Rigidbody2D>().SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
    root.AddComponent<ObjectActor>().Damage = kObstacleDamage;
    root.AddComponent<Shadow>();
}

}  // namespace

void Register(engine::Templates& templates) {
    // The names come from the activators' own constants, so registration and lookup cannot drift
    // apart.
    templates.Register(std::string(StaticObjectsActivator::kTemplate), BuildStatic);
    templates.Register(std::string(DynamicObjectsActivator::kTemplate), BuildDynamic);
}

}  // namespace stream_templates
