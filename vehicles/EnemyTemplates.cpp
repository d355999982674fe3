#include "vehicles/EnemyTemplates.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "core/GameRules.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DConstructor.hpp"
#include "vehicles/EatSensor.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/pool/CarEffects.hpp"

namespace {

using engine::Vec2;

constexpr const char* kCollection = "enemies";
constexpr const char* kTag = "CarEnemy";
using game_rules::kEnemyKinds;
using game_rules::kPacks;

/// Everything of one kind's body that the art fixes, in the sprite's units (its pixels / 100) as
/// drawn, facing left: traced from the kinds of tools/scrapart/monsters.py (the body path sampled at
/// three points per curve, the wheel arches and the mouth), which draws every family with the same
/// four shapes.
struct KindShape {
    std::span<const Vec2> outline;
    /// Wheel centres, the front wheel (under the mouth) first, and their radius.
    Vec2 front;
    Vec2 rear;
    float wheelRadius;
    /// The jaw: a box over the front half of the mouth that reaches a little past the snout.
    Vec2 jawCentre;
    Vec2 jawSize;
};

constexpr Vec2 kBiter[] = {{-0.86f, 0.06f},  {-0.85f, 0.18f},  {-0.78f, 0.26f}, {-0.66f, 0.30f},
                           {-0.22f, 0.36f},  {-0.06f, 0.50f},  {0.14f, 0.58f},  {0.38f, 0.60f},
                           {0.62f, 0.55f},   {0.79f, 0.43f},   {0.88f, 0.22f},  {0.90f, -0.10f},
                           {0.89f, -0.15f},  {0.86f, -0.18f},  {0.80f, -0.20f}, {-0.76f, -0.20f},
                           {-0.83f, -0.18f}, {-0.87f, -0.15f}, {-0.88f, -0.10f}};
constexpr Vec2 kChomper[] = {
    {-1.08f, 0.24f},  {-1.07f, 0.38f},  {-1.00f, 0.46f},  {-0.88f, 0.50f}, {-0.40f, 0.52f}, {-0.26f, 0.74f},
    {0.58f, 0.74f},   {0.70f, 0.70f},   {0.78f, 0.62f},   {0.82f, 0.48f},  {1.06f, 0.40f},  {1.10f, 0.36f},
    {1.12f, 0.30f},   {1.12f, 0.22f},   {1.10f, -0.14f},  {1.08f, -0.18f}, {1.05f, -0.21f}, {1.00f, -0.22f},
    {-0.98f, -0.22f}, {-1.04f, -0.21f}, {-1.07f, -0.18f}, {-1.08f, -0.12f}};
constexpr Vec2 kGulper[] = {
    {-0.99f, 0.00f},  {-0.99f, 0.21f},  {-0.91f, 0.36f}, {-0.75f, 0.46f}, {-0.57f, 0.66f}, {-0.31f, 0.79f},
    {0.03f, 0.84f},   {0.44f, 0.79f},   {0.74f, 0.63f},  {0.93f, 0.36f},  {1.00f, 0.22f},  {1.04f, 0.06f},
    {1.03f, -0.12f},  {1.01f, -0.26f},  {0.99f, -0.29f}, {0.96f, -0.31f}, {0.91f, -0.32f}, {-0.89f, -0.32f},
    {-0.96f, -0.31f}, {-1.00f, -0.28f}, {-1.01f, -0.22f}};
constexpr Vec2 kBoss[] = {
    {-1.44f, 0.21f}, {-1.43f, 0.40f}, {-1.34f, 0.53f},  {-1.18f, 0.61f},  {-0.68f, 0.69f},  {-0.50f, 0.91f},
    {-0.24f, 1.05f}, {0.12f, 1.11f},  {0.80f, 1.11f},   {1.08f, 1.04f},   {1.27f, 0.88f},   {1.38f, 0.63f},
    {1.48f, 0.53f},  {1.52f, 0.47f},  {1.54f, 0.39f},   {1.54f, 0.29f},   {1.52f, -0.27f},  {1.50f, -0.33f},
    {1.45f, -0.37f}, {1.38f, -0.39f}, {-1.30f, -0.39f}, {-1.38f, -0.37f}, {-1.42f, -0.33f}, {-1.44f, -0.27f}};

/// Kinds 1 to 4. The wheels fill their arches with a third of the arch's radius to spare below.
constexpr std::array<KindShape, kEnemyKinds> kKinds = {{
    {kBiter, {-0.50f, -0.20f}, {0.58f, -0.20f}, 0.27f, {-0.79f, 0.04f}, {0.41f, 0.36f}},
    {kChomper, {-0.64f, -0.22f}, {0.72f, -0.22f}, 0.29f, {-0.98f, 0.10f}, {0.44f, 0.48f}},
    {kGulper, {-0.57f, -0.32f}, {0.67f, -0.32f}, 0.29f, {-0.80f, 0.04f}, {0.59f, 0.40f}},
    {kBoss, {-0.86f, -0.39f}, {0.96f, -0.39f}, 0.39f, {-1.21f, 0.14f}, {0.70f, 0.74f}},
}};

/// World units per sprite unit: a kind-1 monster is about 4.3 units long, a boss 7.1, beside the
/// player's 4.9.
constexpr float kScale = 2.4f;
/// The tyre's radius in the wheel sprites (pixels / 100): 44 px, the boss's 40 px inside its spikes.
constexpr float kTyre = 0.44f;
constexpr float kBossTyre = 0.40f;

constexpr int kFlameOrder = -1;
constexpr int kBodyOrder = 0;
/// The flame, in the body's units: a little behind the tail, just above the wheels' axles.
constexpr float kFlameOut = 0.12f;
constexpr float kFlameHeight = 0.02f;
constexpr float kFlameScale = 0.85f;
constexpr int kWheelOrder = 1;
constexpr int kBarOrder = 5;

engine::SceneObject& Part(std::string name, engine::SceneObject& parent) {
    engine::SceneObject& part = engine::CreateObject(std::move(name), &parent.GetTransform());
    part.SetTag(kTag);
    part.SetLayer(GameLayers::EnemyCar());
    return part;
}

engine::Rigidbody2D& Body(engine::SceneObject& obj) {
    auto& body = obj.AddComponent<engine::Rigidbody2D>();
    body.SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
    return body;
}

/// x negated when the part faces right: the art faces left.
Vec2 Facing(Vec2 v, bool right) {
    return {right ? -v.x : v.x, v.y};
}

/// The wheels of a kind, placed for the body facing right, as the constructor records them.
void MakeWheels(engine::SceneObject& root, int kind, int pack) {
    const KindShape& shape = kKinds[static_cast<std::size_t>(kind - 1)];
    const bool boss = kind == 4;
    const std::string sprite = "enemy_wheel_" + std::to_string(pack) + (boss ? "_boss" : "");
    const float radius = shape.wheelRadius * kScale;
    for (const auto& [end, at] : {std::pair{"Front", shape.front}, {"Rear", shape.rear}}) {
        engine::SceneObject& wheel = Part("Wheel" + std::to_string(kind) + end, root);
        wheel.GetTransform().SetLocalPosition(Facing(at, true) * kScale);
        wheel.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
        Body(wheel);
        engine::SceneObject& rim = Part("Rim", wheel);
        const float s = radius / (boss ? kBossTyre : kTyre);
        rim.GetTransform().SetLocalScale({s, s, 1.0f});
        rim.AddComponent<engine::SpriteRenderer>(kCollection, sprite).SetSortingOrder(kWheelOrder);
    }
}

/// The exhaust flame behind a body, shown while the enemy spends its turbo: at the tail, pointing
/// back, behind the body's picture.
void MakeFlame(engine::SceneObject& body, const KindShape& shape, bool right) {
    float tail = 0.0f;
    for (const Vec2 p : shape.outline) tail = std::max(tail, p.x);
    engine::SceneObject& flame = Part("Flame", body);
    flame.GetTransform().SetLocalPosition(Facing({tail + kFlameOut, kFlameHeight}, right));
    flame.GetTransform().SetLocalRotation(right ? 90.0f : -90.0f);
    flame.GetTransform().SetLocalScale({kFlameScale, kFlameScale, 1.0f});
    auto& fire = flame.AddComponent<engine::SpriteRenderer>("fx", "flame");
    fire.color = {1.0f, 0.75f, 0.3f, 1.0f};
    fire.SetSortingOrder(kFlameOrder);
    fire.SetEnabled(false);
    flame.AddComponent<TurboEffect>();
}

/// Body `slot` (1 to 8): kind slot for 1 to 4 facing right, kind slot - 4 for 5 to 8 facing left.
void MakeBody(engine::SceneObject& root, int slot, int pack) {
    const int kind = slot > kEnemyKinds ? slot - kEnemyKinds : slot;
    const bool right = slot <= kEnemyKinds;
    const KindShape& shape = kKinds[static_cast<std::size_t>(kind - 1)];
    engine::SceneObject& body = Part("Body" + std::to_string(slot), root);
    body.GetTransform().SetLocalScale({kScale, kScale, 1.0f});
    std::vector<Vec2> outline;
    for (const Vec2 p : shape.outline) outline.push_back(Facing(p, right));
    body.AddComponent<engine::PolygonCollider2D>().SetPoints(std::move(outline));
    const int enemy = game_rules::EnemyNumber(kind, pack);
    auto& look =
        body.AddComponent<engine::SpriteRenderer>(kCollection, "enemy_" + std::to_string(enemy) + "_0");
    look.flipX = right;
    look.SetSortingOrder(kBodyOrder);

    engine::SceneObject& jaw = Part("Jaw", body);
    jaw.GetTransform().SetLocalPosition(Facing(shape.jawCentre, right));
    auto& trigger = jaw.AddComponent<engine::BoxCollider2D>();
    trigger.SetSize(shape.jawSize);
    trigger.SetTrigger(true);
    trigger.SetDensity(0.0f);
    // The jaw bites only the player's car: the other enemies' parts, the ground and the obstacles
    // never set it off, and leaving them out spares the physics their contacts.
    trigger.SetExcludedLayers(engine::Layers::Bit(GameLayers::EnemyCar()) |
                              engine::Layers::Bit(GameLayers::Ground()) |
                              engine::Layers::Bit(GameLayers::Objects()));
    jaw.AddComponent<EatSensor>();
    MakeFlame(body, shape, right);
}

/// One pack's enemy: wheels first, then bodies, so that a body is the last object named with its
/// number (the constructor finds parts by the digits in their names). Kind 1 facing right shows
/// until the race picks a kind.
void BuildEnemy(engine::SceneObject& root, int pack) {
    root.SetTag(kTag);
    root.SetLayer(GameLayers::EnemyCar());
    Body(root);
    for (int kind = 1; kind <= kEnemyKinds; ++kind) MakeWheels(root, kind, pack);
    for (int slot = 1; slot <= 2 * kEnemyKinds; ++slot) MakeBody(root, slot, pack);
    for (engine::Transform* child : root.GetTransform().Children()) {
        const std::string& name = child->Object().Name();
        const bool kindOne = name == "Body1" || name.rfind("Wheel1", 0) == 0;
        child->Object().SetActive(kindOne);
    }
    root.AddComponent<Car2DConstructor>();
    root.AddComponent<Car2DAIController>();
}

/// The health bar: a dark tray with the red fill as its first child, pinned at the tray's left.
void BuildHealthBar(engine::SceneObject& root) {
    constexpr float kBarScale = 2.0f;
    constexpr float kFillLeft = -0.55f;  // the fill sprite is 1.1 units wide in a 1.24 tray
    root.GetTransform().SetLocalScale({kBarScale, kBarScale, 1.0f});
    engine::SceneObject& fill = engine::CreateObject("Fill", &root.GetTransform());
    fill.GetTransform().SetLocalPosition({kFillLeft, 0.0f});
    fill.AddComponent<engine::SpriteRenderer>(kCollection, "enemy_bar_fill").SetSortingOrder(kBarOrder + 1);
    root.AddComponent<engine::SpriteRenderer>(kCollection, "enemy_bar_back").SetSortingOrder(kBarOrder);
}

}  // namespace

std::string EnemyTemplateName(int pack) {
    return "Enemy " + std::to_string(pack);
}

void RegisterEnemyTemplates(engine::Templates& templates) {
    for (int pack = 1; pack <= kPacks; ++pack) {
        templates.Register(EnemyTemplateName(pack),
                           [pack](engine::SceneObject& root) { BuildEnemy(root, pack); });
    }
    templates.Register(std::string(Car2DAIController::kHealthBar), BuildHealthBar);
}
