#include "vehicles/pool/PoolTemplates.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/pool/CarEffects.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/ParticleHelpers.hpp"
#include "vehicles/pool/PickupTemplates.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/pool/ShadowPool.hpp"
#include "vehicles/pool/SpaceTrashGenerator.hpp"
#include "vehicles/weapons/SuperBonusTemplates.hpp"
#include "vehicles/weapons/WeaponTemplates.hpp"

namespace {

using engine::Color;
using engine::ParticleSettings;
using engine::SimulationSpace;

constexpr const char* kParticlesLayer = "Particles";

/// Starts a pooled effect afresh each time the pool switches it on: a particle system plays by
/// itself only the first time it is enabled.
class ReplayOnEnable : public engine::Component {
public:
    void OnEnable() override {
        if (auto* system = GetComponent<engine::ParticleSystem>()) {
            system->Stop(true, true);
            system->Play(true);
        }
    }
};

// ---- particle effects --------------------------------------------------------------------------
// Values are ours, tuned by eye in the test_pool scene at the race camera's zoom (half height 7):
// bursts of a few tens of particles that read at phone size and are gone within about a second,
// and two loops (the shock ball and the flame of a burn) that their callers stop.

struct Emitter {
    std::string_view collection;
    std::string_view sprite;
    ParticleSettings settings;
};

struct Effect {
    std::string_view name;
    std::vector<Emitter> emitters;
    /// Runs on real time: shown while the game is paused.
    bool realTime = false;
};

constexpr Color kFireCore{1.0f, 0.95f, 0.65f, 1.0f};
constexpr Color kFireEnd{1.0f, 0.35f, 0.08f, 0.0f};
constexpr Color kFlame{1.0f, 0.78f, 0.25f, 1.0f};
constexpr Color kFlameEnd{0.95f, 0.2f, 0.05f, 0.0f};
constexpr Color kSmoke{0.38f, 0.36f, 0.4f, 0.85f};
constexpr Color kSmokeEnd{0.7f, 0.7f, 0.72f, 0.0f};
constexpr Color kElectric{0.75f, 0.92f, 1.0f, 1.0f};
constexpr Color kElectricEnd{0.3f, 0.5f, 1.0f, 0.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

/// A burst of `count` particles at the start of a short cycle that does not repeat.
ParticleSettings Burst(int count, float duration = 0.3f) {
    ParticleSettings s;
    s.duration = duration;
    s.loop = false;
    s.rate = 0.0f;
    s.bursts = {{0.0f, count}};
    s.space = SimulationSpace::World;
    return s;
}

/// A stream of `rate` particles per second that runs until its caller stops it.
ParticleSettings Stream(float rate) {
    ParticleSettings s;
    s.duration = 1.0f;
    s.loop = true;
    s.rate = rate;
    s.space = SimulationSpace::World;
    return s;
}

ParticleSettings With(ParticleSettings s, engine::RangeF life, engine::RangeF speed, engine::RangeF size,
                      float spread, Color from, Color to) {
    s.lifetime = life;
    s.startSpeed = speed;
    s.startSize = size;
    s.spread = spread;
    s.colorStart = from;
    s.colorEnd = to;
    return s;
}

Emitter Fireball(float size) {
    ParticleSettings s = With(Burst(1), {0.3f, 0.35f}, {0.0f, 0.0f}, {size, size}, 0.0f, kFireCore, kFireEnd);
    s.sizeStart = 0.5f;
    s.sizeEnd = 1.4f;
    return {"fx", "glow", s};
}

Emitter Flames(int count, float spread, engine::RangeF speed) {
    ParticleSettings s = With(Burst(count), {0.4f, 0.7f}, speed, {0.45f, 0.8f}, spread, kFlame, kFlameEnd);
    s.startRotation = {-30.0f, 30.0f};
    s.sizeEnd = 0.4f;
    s.gravity = -0.05f;
    return {"fx", "flame", s};
}

Emitter SmokePuffs(int count, float spread, engine::RangeF speed) {
    ParticleSettings s = With(Burst(count), {1.0f, 1.6f}, speed, {0.6f, 1.0f}, spread, kSmoke, kSmokeEnd);
    s.radius = 0.3f;
    s.startRotation = {0.0f, 360.0f};
    s.angularVelocity = {-40.0f, 40.0f};
    s.sizeStart = 0.6f;
    s.sizeEnd = 1.7f;
    s.gravity = -0.03f;
    return {"fx", "smoke", s};
}

Emitter Sparks(int count, Color from, Color to, engine::RangeF speed, float gravity) {
    ParticleSettings s = With(Burst(count), {0.3f, 0.6f}, speed, {0.07f, 0.14f}, 360.0f, from, to);
    s.gravity = gravity;
    return {"fx", "spark", s};
}

Emitter Firework(Color from, Color to) {
    ParticleSettings s = With(Burst(40), {0.9f, 1.4f}, {3.0f, 5.0f}, {0.18f, 0.3f}, 360.0f, from, to);
    s.angularVelocity = {-200.0f, 200.0f};
    s.gravity = 0.35f;
    s.sizeEnd = 0.5f;
    return {"fx", "star", s};
}

std::vector<Effect> Effects() {
    std::vector<Effect> effects;
    // exp2, ball of electricity: loops on a shocked car until the shock ends.
    {
        ParticleSettings core = With(Stream(18.0f), {0.25f, 0.4f}, {0.0f, 0.0f}, {1.2f, 1.6f}, 0.0f,
                                     {0.6f, 0.85f, 1.0f, 0.85f}, kElectricEnd);
        core.sizeStart = 0.6f;
        core.sizeEnd = 1.2f;
        core.space = SimulationSpace::Local;
        ParticleSettings bolts =
            With(Stream(14.0f), {0.12f, 0.2f}, {0.5f, 1.5f}, {0.5f, 0.9f}, 360.0f, kElectric, kElectricEnd);
        bolts.startRotation = {0.0f, 360.0f};
        bolts.space = SimulationSpace::Local;
        ParticleSettings sparks =
            With(Stream(30.0f), {0.3f, 0.5f}, {2.0f, 4.0f}, {0.08f, 0.15f}, 360.0f, kWhite, kElectricEnd);
        sparks.space = SimulationSpace::Local;
        effects.push_back({Pool::Name(Pool::Explosion::exp2),
                           {{"fx", "glow", core}, {"fx", "bolt", bolts}, {"fx", "spark", sparks}}});
    }
    // exp5, smoke cloud.
    effects.push_back({Pool::Name(Pool::Explosion::exp5),
                       {SmokePuffs(10, 360.0f, {0.5f, 1.5f}), SmokePuffs(6, 360.0f, {0.2f, 0.6f})}});
    // exp7, flame: loops on a burning target until the burn ends.
    {
        ParticleSettings flames =
            With(Stream(25.0f), {0.4f, 0.7f}, {0.8f, 1.4f}, {0.35f, 0.55f}, 20.0f, kFlame, kFlameEnd);
        flames.radius = 0.15f;
        flames.sizeEnd = 0.2f;
        flames.gravity = -0.1f;
        flames.startRotation = {-15.0f, 15.0f};
        ParticleSettings smoke = With(Stream(6.0f), {0.8f, 1.2f}, {0.8f, 1.2f}, {0.3f, 0.5f}, 25.0f,
                                      {0.25f, 0.22f, 0.25f, 0.6f}, kSmokeEnd);
        smoke.sizeEnd = 2.0f;
        ParticleSettings embers = With(Stream(8.0f), {0.5f, 0.8f}, {1.0f, 2.0f}, {0.06f, 0.1f}, 40.0f,
                                       {1.0f, 0.8f, 0.3f, 1.0f}, {1.0f, 0.3f, 0.0f, 0.0f});
        effects.push_back({Pool::Name(Pool::Explosion::exp7),
                           {{"fx", "smoke", smoke}, {"fx", "flame", flames}, {"fx", "spark", embers}}});
    }
    // exp9, electric hit in the air.
    {
        ParticleSettings flash =
            With(Burst(1), {0.2f, 0.2f}, {0.0f, 0.0f}, {2.2f, 2.2f}, 0.0f, kElectric, kElectricEnd);
        ParticleSettings bolts =
            With(Burst(8), {0.2f, 0.3f}, {3.0f, 5.0f}, {0.6f, 1.0f}, 360.0f, kElectric, kElectricEnd);
        bolts.startRotation = {0.0f, 360.0f};
        effects.push_back({Pool::Name(Pool::Explosion::exp9),
                           {Sparks(24, kWhite, kElectricEnd, {4.0f, 7.0f}, 0.3f),
                            {"fx", "glow", flash},
                            {"fx", "bolt", bolts}}});
    }
    // exp25, explosion on the ground.
    effects.push_back(
        {Pool::Name(Pool::Explosion::exp25),
         {SmokePuffs(10, 140.0f, {1.0f, 2.5f}), Fireball(2.5f), Flames(14, 120.0f, {2.0f, 4.0f}),
          Sparks(16, kFlame, kFlameEnd, {4.0f, 7.0f}, 1.0f)}});
    // exp26, the same with a word: what an enemy car leaves when it blows up.
    {
        ParticleSettings word =
            With(Burst(1), {0.8f, 0.8f}, {1.5f, 1.5f}, {1.7f, 1.7f}, 0.0f, kWhite, {1.0f, 1.0f, 1.0f, 0.0f});
        word.sizeStart = 0.5f;
        word.sizeEnd = 1.1f;
        word.startRotation = {-12.0f, 12.0f};
        effects.push_back({Pool::Name(Pool::Explosion::exp26),
                           {SmokePuffs(8, 140.0f, {1.0f, 2.5f}),
                            Fireball(2.5f),
                            Flames(14, 120.0f, {2.0f, 4.0f}),
                            {"fx", "boom", word}}});
    }
    // exp27, hit on the ground: a dust puff and a few sparks where a fragment lands.
    {
        ParticleSettings dust = With(Burst(5), {0.5f, 0.8f}, {0.5f, 1.5f}, {0.3f, 0.5f}, 150.0f,
                                     {0.62f, 0.5f, 0.38f, 0.8f}, {0.75f, 0.68f, 0.6f, 0.0f});
        dust.sizeEnd = 1.8f;
        dust.startRotation = {0.0f, 360.0f};
        ParticleSettings sparks =
            With(Burst(10), {0.3f, 0.5f}, {2.0f, 4.0f}, {0.06f, 0.1f}, 100.0f, kFlame, kFlameEnd);
        sparks.gravity = 1.0f;
        effects.push_back(
            {Pool::Name(Pool::Explosion::exp27), {{"fx", "smoke", dust}, {"fx", "spark", sparks}}});
    }
    // exp28, soft-edged explosion in the air (the fire bomb).
    {
        ParticleSettings glow = With(Burst(3), {0.4f, 0.6f}, {0.2f, 0.6f}, {2.0f, 3.0f}, 360.0f,
                                     {1.0f, 0.9f, 0.5f, 0.95f}, kFireEnd);
        glow.sizeStart = 0.6f;
        glow.sizeEnd = 1.3f;
        effects.push_back(
            {Pool::Name(Pool::Explosion::exp28),
             {SmokePuffs(8, 360.0f, {0.5f, 1.2f}), {"fx", "glow", glow}, Flames(16, 360.0f, {1.5f, 3.0f})}});
    }
    // exp29, blue wave (the gravity bomb): two rings running out and a spray of blue sparks.
    {
        ParticleSettings rings = With(Burst(1, 0.4f), {0.6f, 0.6f}, {0.0f, 0.0f}, {0.6f, 0.6f}, 0.0f,
                                      {0.55f, 0.85f, 1.0f, 1.0f}, {0.2f, 0.4f, 1.0f, 0.0f});
        rings.bursts = {{0.0f, 1}, {0.15f, 1}};
        rings.sizeEnd = 12.0f;
        effects.push_back({Pool::Name(Pool::Explosion::exp29),
                           {{"fx", "ring", rings},
                            Sparks(30, {0.7f, 0.9f, 1.0f, 1.0f}, kElectricEnd, {3.0f, 6.0f}, 0.0f)}});
    }
    // exp30 and exp31, fireworks over the finish window, which stands with the game paused.
    effects.push_back({Pool::Name(Pool::Explosion::exp30),
                       {Firework({0.6f, 0.85f, 1.0f, 1.0f}, {0.25f, 0.4f, 1.0f, 0.0f}), Fireball(1.2f),
                        Sparks(20, kWhite, {0.4f, 0.6f, 1.0f, 0.0f}, {1.0f, 3.0f}, 0.2f)},
                       true});
    effects.push_back({Pool::Name(Pool::Explosion::exp31),
                       {Firework({1.0f, 0.75f, 0.3f, 1.0f}, {1.0f, 0.3f, 0.1f, 0.0f}), Fireball(1.2f),
                        Sparks(20, kWhite, {1.0f, 0.5f, 0.1f, 0.0f}, {1.0f, 3.0f}, 0.2f)},
                       true});

    return effects;
}

/// An effect template: the first emitter on the root, one child per other emitter, drawn in that
/// order; the root hands itself back to the pool when all of them are done. The root's emitter is
/// the longest-lived one (smoke under the fire): a root system whose last particle has gone leaves
/// every camera's view, and that hides the whole effect at once.
void BuildEffect(engine::SceneObject& root, const Effect& effect) {
    for (std::size_t i = 0; i < effect.emitters.size(); ++i) {
        const Emitter& e = effect.emitters[i];
        engine::SceneObject& host =
            i == 0 ? root : engine::CreateObject(std::string(e.sprite), &root.GetTransform());
        auto& system = host.AddComponent<engine::ParticleSystem>();
        system.settings = e.settings;
        system.settings.playOnAwake = false;
        system.SetSprite(e.collection, e.sprite);
        system.SetSortingLayerName(kParticlesLayer);
        system.SetSortingOrder(static_cast<int>(i));
    }
    root.AddComponent<ReplayOnEnable>();
    // It advances the root's system and its children by real time every frame.
    if (effect.realTime) root.AddComponent<ParticleIgnoreTimeScale>();
    root.AddComponent<DeactivateParticle>();
}

// ---- pickup effects -------------------------------------------------------------------------------
// They follow the player's car when a pickup is taken. Values are ours, set by eye on the car at the
// race camera's zoom: a beam a little wider than the car that takes its motes in 1.2 s, and a flip
// burst of rings about the car's length, its motes drawn in from a car length around.

/// A beam effect (BoostEffect): the beam's tint and the mote that rains into it.
struct BeamLook {
    std::string_view name;
    Color tint;
    std::string_view mote;
};

constexpr BeamLook kBeams[] = {
    {"HealthEffect", {0.4f, 1.0f, 0.5f, 0.85f}, "mote_plus"},
    {"TurboEffect", {0.4f, 0.75f, 1.0f, 0.85f}, "mote_nitro"},
    {"BombEffect", {1.0f, 0.65f, 0.25f, 0.85f}, "mote_bomb"},
};

engine::SceneObject& EffectSprite(engine::SceneObject& root, const char* name, std::string_view sprite,
                                  int order, engine::Vec3 at, engine::Vec3 scale) {
    engine::SceneObject& o = engine::CreateObject(name, &root.GetTransform());
    o.GetTransform().SetLocalPosition(at);
    o.GetTransform().SetLocalScale(scale);
    auto& r = o.AddComponent<engine::SpriteRenderer>("fx", sprite);
    r.SetSortingLayerName(kParticlesLayer);
    r.SetSortingOrder(order);
    return o;
}

void BuildBeamEffect(engine::SceneObject& root, const BeamLook& look) {
    engine::SceneObject& line =
        EffectSprite(root, "Line", "beam", 0, {0.0f, -0.6f, 0.0f}, {2.6f, 5.0f, 1.0f});
    line.GetComponent<engine::SpriteRenderer>()->color = look.tint;
    engine::SceneObject& mote =
        EffectSprite(root, "Mote", look.mote, 1, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto& effect = root.AddComponent<BoostEffect>();
    effect._Time = 1.2f;
    effect.ParticlesNumber = 6;
    effect.Speed = 1.0f;
    effect._Line = line;
    effect._Particle = mote;
}

void BuildFlipEffect(engine::SceneObject& root) {
    engine::SceneObject& ring = EffectSprite(root, "Ring", "flip_ring", 0, {}, {1.0f, 1.0f, 1.0f});
    engine::SceneObject& mote = EffectSprite(root, "Mote", "mote_star", 1, {}, {1.0f, 1.0f, 1.0f});
    auto& effect = root.AddComponent<FlipEffect>();
    effect._Time = 0.9f;
    effect.CircleSpeed = 2.5f;
    effect.CirclesNumber = 3;
    effect._Circle = ring;
    effect.ParticlesNumber = 10;
    effect.ParticleSpeed = 2.0f;
    effect._Particle = mote;
}

// ---- sprites with or without a body --------------------------------------------------------------

/// A piece of debris or a projectile: a sprite, and for physics debris and bombs a body.
struct Piece {
    std::string name;
    std::string_view collection;
    std::string sprite;
    /// Body mass in kilograms; 0 for a sprite that is moved by code or not at all.
    float mass = 0.0f;
    /// Collider: a circle of this radius, or else a box of the sprite's size times kBoxFill.
    float radius = 0.0f;
    /// Drawn at this size.
    float scale = 1.0f;
};

/// Physics debris collides with a box a little inside its picture, so it does not float on its
/// outline.
constexpr float kBoxFill = 0.8f;

void BuildPiece(engine::SceneObject& root, const Piece& p) {
    auto& sprite = root.AddComponent<engine::SpriteRenderer>(p.collection, p.sprite);
    sprite.SetSortingLayerName(kParticlesLayer);
    root.GetTransform().SetLocalScale({p.scale, p.scale, 1.0f});
    if (p.mass <= 0.0f) return;
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetMass(p.mass);
    if (p.radius > 0.0f) {
        root.AddComponent<engine::CircleCollider2D>().SetRadius(p.radius);
        return;
    }
    const engine::Sprite* picture = engine::FindSprite(p.collection, p.sprite);
    const engine::Vec2 size = picture ? picture->WorldSize() * kBoxFill : engine::Vec2{0.5f, 0.5f};
    root.AddComponent<engine::BoxCollider2D>().SetSize(size);
}

std::string Numbered(std::string_view stem, int i) {
    return std::string(stem) + std::to_string(i);
}

/// Debris pieces (Pool.Scraps). The player's car falls apart into five heavy panels that tumble on
/// the ground and five light parts that fly off; the rest are pictures in scripted flight.
std::vector<Piece> DebrisPieces() {
    std::vector<Piece> pieces;
    for (int i = 1; i <= 10; ++i)
        pieces.push_back({Numbered("Obj_", i), kDebrisCollection, Numbered("obj_", i)});
    for (int i = 1; i <= 13; ++i) {
        pieces.push_back({Numbered("trash_", i), kDebrisCollection, Numbered("trash_", i)});
    }
    pieces.push_back({"Smoke", kDebrisCollection, "smoke_puff"});
    pieces.push_back({"IceScrap", kDebrisCollection, "ice_shard"});
    for (int i = 1; i <= 5; ++i) {
        pieces.push_back({Numbered("phys_scr_car", i), kDebrisCollection, Numbered("car_panel_", i), 1.5f});
    }
    for (int i = 1; i <= 5; ++i) {
        pieces.push_back({Numbered("scr_car", i), kDebrisCollection, Numbered("car_shard_", i)});
    }
    pieces.push_back({"fire_bomb_scrap", kDebrisCollection, "fire_bomb"});
    pieces.push_back({"cluster_bomb_scrap", kDebrisCollection, "cluster_bomb"});
    // The pictures of enemy and obstacle debris are set by the pool when a piece is thrown.
    pieces.push_back({std::string(Pool::kEnemyDeco), kScrapsCollection, "sc_en_1_1"});
    pieces.push_back({std::string(Pool::kDynamicDeco), kScrapsCollection, "sc_barrel1"});
    return pieces;
}

/// Projectiles (Pool.Bombs) but the bombs, which the weapons build: turret bullets are pictures
/// that their stepper moves, drawn at the cars' scale so a shot reads at phone size. The meteors
/// and the ice are the super bonuses' (vehicles/weapons/SuperBonusTemplates).
constexpr float kBulletScale = 2.2f;

std::vector<Piece> Projectiles() {
    std::vector<Piece> pieces;
    pieces.push_back({"Bullet", "weapons", "bullet", 0.0f, 0.0f, kBulletScale});
    pieces.push_back({"Drill_Bullet", "weapons", "drill_bullet", 0.0f, 0.0f, kBulletScale});
    pieces.push_back({"TankRocket", "weapons", "tank_rocket", 0.0f, 0.0f, kBulletScale});
    pieces.push_back({"AIBullet", "weapons", "ai_bullet", 0.0f, 0.0f, kBulletScale});
    return pieces;
}

// ---- sky trash -----------------------------------------------------------------------------------

/// A sky object: a picture that floats, may turn slowly and may be shot down as an obstacle.
struct SkyObject {
    std::string_view name;
    std::string_view sprite;
    /// Degrees per frame (the Rotate component); 0 for none.
    float spin;
    bool obstacle;
    ObjectActor::enCrashSound crash;
    Pool::Scraps debris;
    /// SkyFloat: half the sway and the bob, and the seconds of one sway.
    engine::Vec2 swing;
    float period;
};

// Satellites and saucers are metal and break into bolts and sheets; the astronaut and the sheep
// tumble and only float on. The balloon bobs in the wind, the saucer hovers to and fro over the
// road, the satellite hardly moves. None drifts off: it stays where the window placed it.
constexpr SkyObject kSky[] = {
    {"Balloon",
     "balloon",
     0.0f,
     true,
     ObjectActor::enCrashSound::none,
     Pool::Scraps::trash_8,
     {0.4f, 0.6f},
     9.0f},
    {"UFO",
     "ufo",
     0.0f,
     true,
     ObjectActor::enCrashSound::crash_metal_01_sn,
     Pool::Scraps::scrap8,
     {1.5f, 0.4f},
     6.0f},
    {"Astronaut",
     "astronaut",
     0.35f,
     false,
     ObjectActor::enCrashSound::none,
     Pool::Scraps::none,
     {0.3f, 0.8f},
     10.0f},
    {"AstroSheep",
     "astro_sheep",
     -0.25f,
     false,
     ObjectActor::enCrashSound::none,
     Pool::Scraps::none,
     {0.5f, 0.6f},
     7.0f},
    {"Orbiter",
     "orbiter",
     0.15f,
     true,
     ObjectActor::enCrashSound::crash_metal_02_sn,
     Pool::Scraps::scrap1,
     {0.0f, 0.3f},
     12.0f},
};

void BuildSkyObject(engine::SceneObject& root, const SkyObject& s) {
    auto& sprite = root.AddComponent<engine::SpriteRenderer>("sky", s.sprite);
    sprite.SetSortingLayerName(kParticlesLayer);
    if (s.spin != 0.0f) root.AddComponent<Rotate>().speed = s.spin;
    auto& floater = root.AddComponent<SkyFloat>();
    floater.amplitude = s.swing;
    floater.period = s.period;
    if (!s.obstacle) return;
    root.SetLayer(GameLayers::Objects());
    root.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::BodyType2D::Kinematic);
    const engine::Sprite* picture = engine::FindSprite("sky", s.sprite);
    const engine::Vec2 size = picture ? picture->WorldSize() : engine::Vec2{1.0f, 1.0f};
    root.AddComponent<engine::CircleCollider2D>().SetRadius(0.4f * std::min(size.x, size.y));
    auto& actor = root.AddComponent<ObjectActor>();
    actor.CrashSound = s.crash;
    if (s.debris != Pool::Scraps::none) actor.scraps = {{s.debris, 3}};
}

/// The shadow pool's sprite: drawn over the ground, under everything standing on it, in the colour
/// the pool gives it (none until it is laid on the ground).
void BuildShadow(engine::SceneObject& root) {
    auto& sprite = root.AddComponent<engine::SpriteRenderer>("fx", "shadow");
    sprite.SetSortingLayerName("Ground");
    sprite.SetSortingOrder(100);
    sprite.color = {0.0f, 0.0f, 0.0f, 0.0f};
}

}  // namespace

void RegisterPoolTemplates(engine::Templates& templates) {
    RegisterWeaponTemplates(templates);
    RegisterPickupTemplates(templates);
    for (Effect& effect : Effects()) {
        templates.Register(std::string(effect.name), [effect = std::move(effect)](engine::SceneObject& root) {
            BuildEffect(root, effect);
        });
    }
    for (std::vector<Piece> pieces : {DebrisPieces(), Projectiles()}) {
        for (Piece& piece : pieces) {
            const std::string name = piece.name;
            templates.Register(
                name, [piece = std::move(piece)](engine::SceneObject& root) { BuildPiece(root, piece); });
        }
    }
    for (const BeamLook& look : kBeams) {
        templates.Register(std::string(look.name),
                           [look](engine::SceneObject& root) { BuildBeamEffect(root, look); });
    }
    templates.Register(std::string(Pool::Name(Pool::Bonus::flip)), BuildFlipEffect);
    templates.Register(ShadowPool::kTemplate, BuildShadow);
    for (const SkyObject& sky : kSky) {
        templates.Register(std::string(sky.name),
                           [sky](engine::SceneObject& root) { BuildSkyObject(root, sky); });
    }
    RegisterSuperBonusTemplates(templates);
}
