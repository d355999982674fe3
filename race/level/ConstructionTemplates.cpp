/*
 * Builds each construction from its row in kAll: Register stores a builder per row, and Build
 * picks the shape function by the row's name. The shape functions hang sprites under the root as
 * children through Picture and put the collider on the root itself, through Solid for a closed
 * outline or Surface for an open line. The lengths and heights in kAll repeat numbers used in
 * these functions, so both have to be changed together.
 */
#include "race/level/ConstructionTemplates.hpp"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/GameLayers.hpp"

namespace construction_templates {
namespace {

using engine::Vec2;

constexpr const char* kSprites = "lvl_constructions";

// Sizes follow the sprites (40 SVG units per world unit): a kicker's slope, a bridge deck's top,
// the tower's platform and the pipes' top lines are the colliders.
constexpr std::array<Info, 7> kAll = {{
    {"ramp_small", 8.0f, 2.2f, Footing::Flat},
    {"ramp_big", 12.0f, 4.2f, Footing::Flat},
    {"bridge_short", 20.0f, 0.0f, Footing::Span},
    {"bridge_long", 40.0f, 0.0f, Footing::Span},
    {"tower", 3.5f, 8.0f, Footing::Centred},
    {"pipe_ramp", 12.0f, 4.4f, Footing::Flat},
    {"pipe_tunnel", 7.0f, 7.5f, Footing::Centred},
}};

engine::SceneObject& Picture(engine::SceneObject& root, const char* name, Vec2 at, const char* layer,
                             int order) {
    engine::SceneObject& obj = engine::CreateObject(name, &root.GetTransform());
    obj.GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
    auto& sprite = obj.AddComponent<engine::SpriteRenderer>(kSprites, name);
    sprite.SetSortingLayerName(layer);
    sprite.SetSortingOrder(order);
    return obj;
}

void Solid(engine::SceneObject& root, std::vector<Vec2> outline) {
    root.AddComponent<engine::PolygonCollider2D>().SetPoints(std::move(outline));
}

void Surface(engine::SceneObject& root, std::vector<Vec2> line) {
    root.AddComponent<engine::EdgeCollider2D>().SetPoints(std::move(line));
}

void Kicker(engine::SceneObject& root, const char* sprite, Vec2 top) {
    Picture(root, sprite, {0.0f, 0.0f}, "Ground", 3);
    // A right triangle with its steep side at the far end: ramp_small climbs from (0.1, 0) to
    // (7.9, 2.2) and drops straight down.
    Solid(root, {{0.1f, 0.0f}, top, {top.x, 0.0f}});
}

void Bridge(engine::SceneObject& root, int decks) {
    // Each deck is 10 units; its top is 0.5 above the sprite's pivot, so it sits at the root's y.
    for (int i = 0; i < decks; ++i) {
        engine::SceneObject& deck =
            Picture(root, "02_bridge_deck", {10.0f * static_cast<float>(i), -0.5f}, "Ground", 3);
        deck.SetName("Deck " + std::to_string(i));
    }
    for (int i = 0; i <= decks; ++i) {
        Picture(root, "03_bridge_post", {10.0f * static_cast<float>(i), -1.0f}, "Ground", -3);
    }
    // One edge crosses all decks, so wheels meet no joint between them: 2 decks give a line from x
    // 0 to 20, over posts at 0, 10 and 20.
    Surface(root, {{0.0f, 0.0f}, {10.0f * static_cast<float>(decks), 0.0f}});
}

void Tower(engine::SceneObject& root) {
    Picture(root, "04_tower", {0.0f, 0.0f}, "Ground", -3);
    // Only the platform collides; the tower below it is just a picture.
    Surface(root, {{-3.5f, 8.0f}, {3.5f, 8.0f}});
}

void PipeRamp(engine::SceneObject& root) {
    Picture(root, "05_pipe_ramp", {0.0f, 0.0f}, "Ground", 3);
    // The pipe's top: a quadratic curve from its foot through (6, 0.1) to its mouth.
    std::vector<Vec2> top;
    const Vec2 a{0.1f, 0.1f}, c{6.0f, 0.1f}, b{11.9f, 4.4f};
    for (int i = 0; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12.0f;
        // The middle control point c only bends the curve: at i = 6, t is 0.5 and the point is (6,
        // 1.175). As a and c share y 0.1, the ramp starts level.
        top.push_back(a * ((1 - t) * (1 - t)) + c * (2 * (1 - t) * t) + b * (t * t));
    }
    Surface(root, std::move(top));
}

void PipeTunnel(engine::SceneObject& root) {
    Picture(root, "06_pipe_tunnel", {0.0f, 0.0f}, "Default", 10);
    // Only the arch's crown carries a car: under it the way stays open.
    std::vector<Vec2> crown;
    const Vec2 centre{0.0f, 0.68f};
    constexpr float kRadius = 6.8f;
    // Falling angles give points from left to right: 11 of them, from about (-5.2, 5.05) over the
    // crown at (0, 7.48) to (5.2, 5.05).
    for (int deg = 140; deg >= 40; deg -= 10) {
        const float r = static_cast<float>(deg) * engine::kDeg2Rad;
        crown.push_back(centre + Vec2{std::cos(r), std::sin(r)} * kRadius);
    }
    Surface(root, std::move(crown));
}

void Build(engine::SceneObject& root, const Info& info) {
    root.SetLayer(GameLayers::Ground());
    const std::string_view n = info.name;
    // A row added to kAll without a line here yields a root with no picture and no collider.
    if (n == "ramp_small") Kicker(root, "00_ramp_small", {7.9f, 2.2f});
    if (n == "ramp_big") Kicker(root, "01_ramp_big", {11.9f, 4.2f});
    if (n == "bridge_short") Bridge(root, 2);
    if (n == "bridge_long") Bridge(root, 4);
    if (n == "tower") Tower(root);
    if (n == "pipe_ramp") PipeRamp(root);
    if (n == "pipe_tunnel") PipeTunnel(root);
}

}  // namespace

std::span<const Info> All() {
    return kAll;
}

const Info* Find(std::string_view name) {
    for (const Info& i : kAll) {
        if (i.name == name) return &i;
    }
    return nullptr;
}

void Register(engine::Templates& templates) {
    for (const Info& info : kAll) {
        // The builder keeps a reference to the row and may run after this loop has ended; that
        // holds because kAll has static storage.
        templates.Register(std::string(kPath) + std::string(info.name),
                           [&info](engine::SceneObject& root) { Build(root, info); });
    }
}

}  // namespace construction_templates
