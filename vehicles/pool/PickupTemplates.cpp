#include "vehicles/pool/PickupTemplates.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Clip.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/pool/CarEffects.hpp"
#include "vehicles/pool/CollectibleItem.hpp"
#include "vehicles/pool/TrackProps.hpp"

namespace {

using Item = RaceCalls::enItem;

constexpr const char* kItems = "items";
constexpr const char* kProps = "props";

/// The dressed pickups: template, sprite and the amount a level usually gives (rubies 1, health
/// and turbo 30 to 35 percent of the gauge, one bomb, a flip's turbo; super bonuses and tickets 1).
struct PickupKind {
    Item kind;
    std::string_view name;
    std::string_view sprite;
    int amount;
};

constexpr std::array<PickupKind, 10> kPickups = {{
    {Item::Rubin, "Pickup_Rubin", "ruby", 1},
    {Item::Health, "Pickup_Health", "health", 30},
    {Item::Nitro, "Pickup_Nitro", "nitro", 35},
    {Item::Rocket, "Pickup_Rocket", "bomb", 1},
    {Item::Flip, "Pickup_Flip", "flip", 30},
    {Item::Cloud, "Pickup_Cloud", "cloud", 1},
    {Item::Metor, "Pickup_Metor", "meteor", 1},
    {Item::Freeze, "Pickup_Freeze", "freeze", 1},
    {Item::Enigma, "Pickup_Enigma", "enigma", 1},
    {Item::Ticket, "Pickup_Ticket", "ticket", 1},
}};

const PickupKind* Find(Item kind) {
    for (const PickupKind& p : kPickups) {
        if (p.kind == kind) return &p;
    }
    return nullptr;
}

/// Pickups are drawn at 1.6 times their pictures' size, about a fifth of a car's length; the
/// trigger lies a little inside the picture.
constexpr float kPickupScale = 1.6f;
constexpr float kPickupRadius = 0.7f;
constexpr float kPickupBox = 1.2f;

/// A slow bob up and down, so pickups catch the eye.
std::shared_ptr<engine::AnimationClip> Bob() {
    auto clip = std::make_shared<engine::AnimationClip>("Bob", engine::WrapMode::Loop);
    clip->AddCurve("Look", engine::AnimProperty::PositionY,
                   engine::AnimationCurve({{0.0f, 0.0f}, {0.6f, 0.12f}, {1.2f, 0.0f}}));
    return clip;
}

/// A pickup's shapes and its component: the four shapes as triggers on the layer "Boost" (the
/// circle on, as the streamer leaves most pickups) and the kind and amount.
void BuildShapes(engine::SceneObject& root, Item kind, int amount) {
    root.SetLayer(GameLayers::Boost());
    auto& shapes = root.AddComponent<Colliders>();
    auto& polygon = root.AddComponent<engine::PolygonCollider2D>();
    constexpr float h = kPickupBox * 0.5f;
    polygon.SetPoints({{-h, -h}, {h, -h}, {h, h}, {-h, h}});
    auto& circle = root.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(kPickupRadius);
    auto& edge = root.AddComponent<engine::EdgeCollider2D>();
    auto& box = root.AddComponent<engine::BoxCollider2D>();
    box.SetSize({kPickupBox, kPickupBox});
    for (engine::Collider2D* c : std::initializer_list<engine::Collider2D*>{&polygon, &circle, &edge, &box}) {
        c->SetTrigger(true);
        c->SetEnabled(c == &circle);
    }
    shapes.polygon = polygon;
    shapes.circle = circle;
    shapes.edge = edge;
    shapes.box = box;
    auto& item = root.AddComponent<CollectibleItem>();
    item.itemType = kind;
    item.amount = amount;
}

/// One look of the streamer's pickup: an object with a sprite that cycles `frames` of `collection`
/// every `cycle` seconds, tinted per listed kind.
BoostAnimator::Boost Look(engine::Transform& parent, const std::string& name, std::vector<Item> kinds,
                          std::string_view collection, std::vector<std::string> frames, float scale,
                          int order, float cycle, std::vector<engine::Color> colours) {
    engine::SceneObject& o = engine::CreateObject(name, &parent);
    o.GetTransform().SetLocalScale({scale, scale, 1.0f});
    auto& sprite = o.AddComponent<engine::SpriteRenderer>(collection, frames.front());
    sprite.SetSortingOrder(order);
    o.SetActive(false);
    BoostAnimator::Boost look;
    look.Types = std::move(kinds);
    look.BoostObject = o;
    BoostAnimator::Boost::_Animation a;
    a._Sprite = sprite;
    a._Colors = std::move(colours);
    a.anim = std::move(frames);
    a.collection = std::string(collection);
    a.time = cycle;
    look._Animations.push_back(std::move(a));
    return look;
}

/// The streamer's pickup, dressed from the level record: the look of its kind is chosen each time
/// it is shown. Every kind has its picture; rubies and tickets twinkle, and the super bonuses glow
/// in their own colours.
void BuildCollectible(engine::SceneObject& root) {
    // The animator comes first, so it is switched on when the pickup tells it its kind on enabling.
    auto& animator = root.AddComponent<BoostAnimator>();
    BuildShapes(root, Item::Rubin, 1);
    engine::SceneObject& looks = engine::CreateObject("Look", &root.GetTransform());
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    animator._Boosts.push_back(Look(looks.GetTransform(), "Glow",
                                    {Item::Cloud, Item::Metor, Item::Freeze, Item::Enigma}, "fx",
                                    {"glow", "ring", "glow"}, 2.2f, 4, 0.6f,
                                    {{0.7f, 0.8f, 1.0f, 0.8f},
                                     {1.0f, 0.55f, 0.2f, 0.8f},
                                     {0.5f, 0.95f, 1.0f, 0.8f},
                                     {0.8f, 0.5f, 1.0f, 0.8f}}));
    for (const PickupKind& p : kPickups) {
        animator._Boosts.push_back(Look(looks.GetTransform(), "Look_" + std::string(p.sprite), {p.kind},
                                        kItems, {std::string(p.sprite)}, kPickupScale, 5, 1.0f, {white}));
    }
    animator._Boosts.push_back(Look(looks.GetTransform(), "Twinkle", {Item::Rubin, Item::Ticket}, "fx",
                                    {"star", "spark", "dot", "spark"}, 0.6f, 6, 0.8f,
                                    {{1.0f, 0.4f, 0.5f, 1.0f}, {1.0f, 0.9f, 0.4f, 1.0f}}));
    root.GetComponent<CollectibleItem>()->_BoostAnimator = root;
}

/// A dressed pickup: its look on a bobbing child, so the trigger stays put.
void BuildPickup(engine::SceneObject& root, const PickupKind& p) {
    BuildShapes(root, p.kind, p.amount);
    engine::SceneObject& look = engine::CreateObject("Look", &root.GetTransform());
    look.GetTransform().SetLocalScale({kPickupScale, kPickupScale, 1.0f});
    look.AddComponent<engine::SpriteRenderer>(kItems, p.sprite).SetSortingOrder(5);
    auto& anim = root.AddComponent<engine::AnimationPlayer>();
    anim.AddClip(Bob());
    anim.SetDefaultClip("Bob");
}

// ---- the magnet ------------------------------------------------------------------------------------

/// The pull field: faint rings closing in on the magnet.
engine::ParticleSettings Field() {
    engine::ParticleSettings s;
    s.loop = true;
    s.rate = 1.5f;
    s.lifetime = {1.2f, 1.2f};
    s.startSpeed = {0.0f, 0.0f};
    s.startSize = {9.0f, 9.0f};
    s.spread = 0.0f;
    s.sizeStart = 1.0f;
    s.sizeEnd = 0.05f;
    s.colorStart = {0.55f, 0.85f, 1.0f, 0.0f};
    s.colorEnd = {0.55f, 0.85f, 1.0f, 0.45f};
    s.space = engine::SimulationSpace::Local;
    return s;
}

/// Sparks at the poles.
engine::ParticleSettings PoleSparks() {
    engine::ParticleSettings s;
    s.loop = true;
    s.rate = 12.0f;
    s.lifetime = {0.2f, 0.35f};
    s.startSpeed = {0.3f, 0.8f};
    s.startSize = {0.05f, 0.1f};
    s.direction = 270.0f;
    s.spread = 60.0f;
    s.radius = 0.25f;
    s.colorStart = {0.8f, 0.95f, 1.0f, 1.0f};
    s.colorEnd = {0.4f, 0.6f, 1.0f, 0.0f};
    s.space = engine::SimulationSpace::Local;
    return s;
}

/// The magnet grows in when shown and shrinks away when hidden (the same clip backwards). It starts
/// from a speck rather than nothing, so its catch keeps a shape physics can hold.
std::shared_ptr<engine::AnimationClip> ShowMagnet() {
    auto clip = std::make_shared<engine::AnimationClip>("MagnetShow");
    for (const auto axis : {engine::AnimProperty::ScaleX, engine::AnimProperty::ScaleY}) {
        clip->AddCurve("", axis, engine::AnimationCurve({{0.0f, 0.05f}, {0.2f, 1.15f}, {0.3f, 1.0f}}));
    }
    return clip;
}

/// Radius of the magnet's catch: a ruby pulled onto the magnet touches it and is collected.
constexpr float kCatchRadius = 0.5f;

void BuildMagnet(engine::SceneObject& root) {
    root.SetLayer(GameLayers::Car());
    // A part of the car where the pulled rubies arrive: pickups are collected by the car's parts,
    // and the magnet hangs where no wheel may reach them (at a player's car's centre).
    engine::SceneObject& catcher = engine::CreateObject("Catch", &root.GetTransform());
    catcher.SetLayer(GameLayers::Car());
    catcher.SetTag("CarMainChild");
    auto& catchShape = catcher.AddComponent<engine::CircleCollider2D>();
    catchShape.SetRadius(kCatchRadius);
    catchShape.SetTrigger(true);
    catchShape.SetDensity(0.0f);  // it weighs nothing on the car it hangs from
    engine::SceneObject& look = engine::CreateObject("Look", &root.GetTransform());
    look.AddComponent<engine::SpriteRenderer>(kItems, "magnet").SetSortingOrder(3);
    for (const auto& [name, settings, sprite] :
         {std::tuple{"Field", Field(), "ring"}, std::tuple{"Sparks", PoleSparks(), "spark"}}) {
        engine::SceneObject& host = engine::CreateObject(name, &root.GetTransform());
        auto& particles = host.AddComponent<engine::ParticleSystem>();
        particles.settings = settings;
        particles.SetSprite("fx", sprite);
    }
    auto& anim = root.AddComponent<engine::AnimationPlayer>();
    anim.AddClip(ShowMagnet());
    anim.SetDefaultClip("MagnetShow");
    root.AddComponent<MagnetScript>();
}

// ---- cages and signs -----------------------------------------------------------------------------

/// A cage on the ground: the floor plate, the prisoner, and the bars the car smashes away. The root's
/// name holds "Cage", so the prisoner cries while the bars stand.
void BuildCage(engine::SceneObject& root, engine::Color prisoner) {
    root.AddComponent<engine::SpriteRenderer>(kProps, "cage_floor").SetSortingOrder(-2);
    engine::SceneObject& critter = engine::CreateObject("Critter", &root.GetTransform());
    critter.GetTransform().SetLocalPosition({0.0f, 0.35f});
    auto& look = critter.AddComponent<engine::SpriteRenderer>(kProps, "critter");
    look.color = prisoner;
    look.SetSortingOrder(-1);
    engine::SceneObject& bars = engine::CreateObject("Bars", &root.GetTransform());
    constexpr float kBarsFoot = 0.28f;
    bars.GetTransform().SetLocalPosition({0.0f, kBarsFoot});
    bars.AddComponent<engine::SpriteRenderer>(kProps, "cage_bars");
    auto& trigger = bars.AddComponent<engine::BoxCollider2D>();
    trigger.SetSize({kCageWidth, kCageHeight - kBarsFoot});
    trigger.SetOffset({0.0f, 0.5f * (kCageHeight - kBarsFoot)});
    trigger.SetTrigger(true);
    bars.AddComponent<DestroyIfCar>();
}

/// A sign on the ground behind the cars; its post sinks a little into the ground.
void BuildSign(engine::SceneObject& root, const char* sprite) {
    auto& look = root.AddComponent<engine::SpriteRenderer>(kProps, sprite);
    look.SetSortingLayerName("Ground");
    look.SetSortingOrder(-1);
    root.AddComponent<StartFinishSigns>().offset = {0.0f, -0.15f};
}

}  // namespace

std::string_view PickupSprite(Item kind) {
    const PickupKind* p = Find(kind);
    return p ? p->sprite : kPickups.front().sprite;
}

std::string_view PickupTemplate(Item kind) {
    const PickupKind* p = Find(kind);
    return p ? p->name : std::string_view{};
}

void RegisterPickupTemplates(engine::Templates& templates) {
    templates.Register("Collectible_Object", BuildCollectible);
    for (const PickupKind& p : kPickups) {
        templates.Register(std::string(p.name), [&p](engine::SceneObject& root) { BuildPickup(root, p); });
    }
    templates.Register("Magnet", BuildMagnet);
    templates.Register("Cage_1", [](engine::SceneObject& root) {
        BuildCage(root, {1.0f, 1.0f, 1.0f, 1.0f});
    });
    templates.Register("Cage_2", [](engine::SceneObject& root) {
        BuildCage(root, {0.55f, 0.8f, 1.0f, 1.0f});
    });
    templates.Register("start_sign", [](engine::SceneObject& root) { BuildSign(root, "start_sign"); });
    templates.Register("finish_sign", [](engine::SceneObject& root) { BuildSign(root, "finish_sign"); });
}
