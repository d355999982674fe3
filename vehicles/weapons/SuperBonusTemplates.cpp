/*
 * Builds in code the objects the super bonuses put into the race and registers each builder under
 * the name its object is instantiated by. A builder receives the root, hangs pictures and particle
 * streams on it through the small helpers at the top, and adds the script that drives it. The
 * three bonus roots end up hidden because the manager shows them when a bonus begins; the rocks
 * and the ice block are not hidden here. Everything is drawn on one sorting layer, so the order
 * numbers decide what covers what.
 */
#include "vehicles/weapons/SuperBonusTemplates.hpp"

#include <string>

#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/weapons/SuperBonusesManager.hpp"

namespace {

// Values are ours, set by eye at the race camera's zoom (half height 7): the cloud a little wider
// than an enemy car, its bolt reaching the 13 units down to the car it hovers over; snow and embers
// filling the view around the camera; meteors that fall twice as fast as a dropped stone, so a
// shower reads as a bombardment.

using engine::Color;
using engine::ParticleSettings;
using engine::SimulationSpace;
using engine::Vec3;

constexpr const char* kParticles = "Particles";
/// Meteors are drawn (and collide) at this size of their pictures: rocks about the size of a wheel.
constexpr float kMeteorScale = 1.8f;

// The position and scale are local, so they count from the parent: a child at y = -1.2 moves and
// hides with its root.
engine::SceneObject& Child(engine::SceneObject& parent, const char* name, Vec3 at, Vec3 scale = {1, 1, 1}) {
    engine::SceneObject& o = engine::CreateObject(name, &parent.GetTransform());
    o.GetTransform().SetLocalPosition(at);
    o.GetTransform().SetLocalScale(scale);
    return o;
}

engine::SpriteRenderer& Picture(engine::SceneObject& o, const char* collection, const char* sprite,
                                int order) {
    auto& r = o.AddComponent<engine::SpriteRenderer>(collection, sprite);
    r.SetSortingLayerName(kParticles);
    r.SetSortingOrder(order);
    return r;
}

// Replaces the whole settings block, so a caller must finish its changes to the settings before
// passing them in. The picture is taken from the "fx" collection.
engine::ParticleSystem& Emitter(engine::SceneObject& o, const char* sprite, const ParticleSettings& s,
                                int order) {
    auto& system = o.AddComponent<engine::ParticleSystem>();
    system.settings = s;
    system.SetSprite("fx", sprite);
    system.SetSortingLayerName(kParticles);
    system.SetSortingOrder(order);
    return system;
}

/// A stream that runs while its object is shown, its particles left where they were made.
ParticleSettings Stream(float rate, engine::RangeF life, engine::RangeF speed, engine::RangeF size,
                        float radius, Color from, Color to) {
    ParticleSettings s;
    s.loop = true;
    s.rate = rate;
    s.lifetime = life;
    s.startSpeed = speed;
    s.startSize = size;
    s.radius = radius;
    s.colorStart = from;
    s.colorEnd = to;
    // World space keeps particles already made from being dragged along when the cloud moves or
    // the root follows the camera.
    s.space = SimulationSpace::World;
    return s;
}

void BuildCloud(engine::SceneObject& root) {
    Picture(Child(root, "Body", {}, {2.4f, 2.4f, 1.0f}), "bonus", "storm_cloud", 6);
    ParticleSettings rain = Stream(45.0f, {0.9f, 1.2f}, {9.0f, 11.0f}, {0.12f, 0.18f}, 2.6f,
                                   {0.75f, 0.82f, 1.0f, 0.8f}, {0.75f, 0.82f, 1.0f, 0.2f});
    rain.direction = -90.0f;
    rain.spread = 4.0f;
    rain.sizeEnd = 0.6f;
    // At 45 a second living up to 1.2 seconds, about 54 drops exist at once, so the cap of 80 does
    // not thin the rain.
    rain.maxParticles = 80;
    Emitter(Child(root, "Rain", {0.0f, -1.0f, 0.0f}), "spark", rain, 4);
    engine::SceneObject& lightning = Child(root, "Lightning", {0.0f, -1.2f, 0.0f});
    Picture(Child(lightning, "Bolt", {}, {1.6f, 3.0f, 1.0f}), "bonus", "lightning", 5);
    // The flash lies 1.2 + 11.8 = 13 units below the cloud's origin, at the foot of the bolt;
    // moving the cloud's hover height means moving it too.
    Picture(Child(lightning, "Flash", {0.0f, -11.8f, 0.0f}, {3.2f, 3.2f, 1.0f}), "fx", "glow", 5).color = {
        1.0f, 0.95f, 0.55f, 0.9f};
    lightning.AddComponent<FlashOnce>();
    // Hidden until a strike shows it; FlashOnce then hides it again, which makes it ready for the
    // next strike.
    lightning.SetActive(false);
    // The script reaches the lightning only through this reference; without it a strike still does
    // its damage but shows nothing.
    root.AddComponent<CloudScript>().Lightning = lightning;
    root.SetActive(false);
}

void BuildMeteorShower(engine::SceneObject& root) {
    root.AddComponent<MeteorShowerScript>();
    root.AddComponent<FollowMainCamera>();
    ParticleSettings embers = Stream(25.0f, {2.0f, 3.0f}, {1.0f, 2.5f}, {0.08f, 0.16f}, 14.0f,
                                     {1.0f, 0.6f, 0.2f, 1.0f}, {0.9f, 0.2f, 0.05f, 0.0f});
    embers.direction = -100.0f;
    embers.spread = 25.0f;
    embers.gravity = 0.05f;
    // Placed 8 units above the root, which follows the camera: one unit over the top edge of a
    // view with half height 7.
    Emitter(Child(root, "Embers", {0.0f, 8.0f, 0.0f}), "spark", embers, 3);
    root.SetActive(false);
}

void BuildFreezeStorm(engine::SceneObject& root) {
    root.AddComponent<IceEffecrScript>();
    root.AddComponent<FollowMainCamera>();
    ParticleSettings snow = Stream(70.0f, {4.0f, 5.5f}, {2.0f, 4.0f}, {0.3f, 0.6f}, 16.0f,
                                   {1.0f, 1.0f, 1.0f, 0.95f}, {1.0f, 1.0f, 1.0f, 0.3f});
    snow.direction = -100.0f;
    snow.spread = 15.0f;
    snow.startRotation = {0.0f, 360.0f};
    snow.angularVelocity = {-90.0f, 90.0f};
    // 70 flakes a second living up to 5.5 seconds make 385 at once, just under this cap; raising
    // the rate or lifetime needs a higher cap.
    snow.maxParticles = 400;
    auto& flakes = Emitter(Child(root, "Snow", {0.0f, 9.0f, 0.0f}), "glow", snow, 3);
    // Emitter can name only an "fx" picture, so the glow it was given is replaced here by the
    // snowflake of the "bonus" collection.
    flakes.SetSprite("bonus", "snowflake");
    root.SetActive(false);
}

// The size, 0 to 2, picks the image and grows the rest: mass 3, 4 or 5 and collider radius 0.33,
// 0.43 or 0.53 before the root's scale. At scale 1.8 the largest rock has a radius of about 0.95.
void BuildMeteor(engine::SceneObject& root, int size) {
    const auto grow = static_cast<float>(size);
    root.GetTransform().SetLocalScale({kMeteorScale, kMeteorScale, 1.0f});
    Picture(root, "weapons", ("meteor_" + std::to_string(size)).c_str(), 2);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetMass(3.0f + grow);
    body.SetGravityScale(2.0f);
    root.AddComponent<engine::CircleCollider2D>().SetRadius(0.33f + 0.1f * grow);
    ParticleSettings trail =
        Stream(40.0f, {0.3f, 0.5f}, {0.5f, 1.0f}, {0.8f + 0.3f * grow, 1.3f + 0.4f * grow}, 0.3f,
               {1.0f, 0.78f, 0.25f, 1.0f}, {0.95f, 0.2f, 0.05f, 0.0f});
    trail.spread = 20.0f;
    trail.sizeEnd = 0.3f;
    // Order 1 puts the flames behind the rock, which is drawn at order 2.
    Emitter(Child(root, "Trail", {}), "flame", trail, 1);
    auto& meteor = root.AddComponent<MeteorScript>();
    // Blasts of our own: a meteor lands with about a third of a bomb's push.
    meteor.Power = 1000.0f;
}

void BuildIce(engine::SceneObject& root) {
    auto& picture = Picture(root, "weapons", "ice_block", 7);
    picture.color = {1.0f, 1.0f, 1.0f, 0.85f};
    auto& trigger = root.AddComponent<engine::BoxCollider2D>();
    trigger.SetSize({2.8f, 1.5f});
    trigger.SetOffset({0.0f, 0.3f});
    // A trigger does not push cars away; it reports the touch to GlacierScript, which breaks the
    // ice when the player's car enters.
    trigger.SetTrigger(true);
    root.AddComponent<GlacierScript>();
}

}  // namespace

void RegisterSuperBonusTemplates(engine::Templates& templates) {
    templates.Register(SuperBonusesManager::kCloudTemplate, BuildCloud);
    templates.Register(SuperBonusesManager::kMeteorTemplate, BuildMeteorShower);
    templates.Register(SuperBonusesManager::kFreezeTemplate, BuildFreezeStorm);
    for (int i = 0; i <= 2; ++i) {
        templates.Register("Meteor_" + std::to_string(i),
                           [i](engine::SceneObject& root) { BuildMeteor(root, i); });
    }
    templates.Register("Ice", BuildIce);
}
