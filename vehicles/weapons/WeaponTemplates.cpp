#include "vehicles/weapons/WeaponTemplates.hpp"

#include <array>
#include <memory>
#include <string>

#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Clip.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/ParticleHelpers.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/weapons/BombLogic.hpp"
#include "vehicles/weapons/MarkerDeathEnemies.hpp"
#include "vehicles/weapons/TurelLogic.hpp"

namespace {

using Kind = BombLogic::types;
using S = Pool::Scraps;

constexpr const char* kWeapons = "weapons";
constexpr const char* kParticlesLayer = "Particles";

// ---- bombs ---------------------------------------------------------------------------------------
// Values are ours, one bomb per garage bomb level, each stronger than the last (the blast's damage
// grows from 50 to 220 and its reach from 5 to 8 units, so raising the bombs from level 2 to 4 saves
// the test driver about one death in seven on pack 3, see data/CarSettings_0.xml), tuned in
// the WeaponTest scene against its crates (health 30, 2 kg) and the enemy cars of the tuning files
// (health 30 to 615, about 10 kg): a blast of 1800 at the centre throws a crate some 18 units a
// second, a plain bomb breaks the crates within 2 units of it and a first-pack biter near it; the
// later ones throw fragments (nuts, embers, bolts, bomblets, rocks) that fly 5 to 10 units and land
// within a second. The launcher throws them at 8 units a second back and up (400 for one step on
// 1 kg), so they come down some 1.5 seconds later behind the car, on what chases it. None of the
// player's own bombs hurts the player's car.

struct BombKind {
    const char* sprite;
    BombItem::Object settings;
};

BombItem::Object Settings(Kind type, float radius, float impulse, float maxDamage, float lifeTime,
                          bool onContact) {
    BombItem::Object o;
    o.type = type;
    o.radius = radius;
    o.impulse = impulse;
    o.maxDamage = maxDamage;
    o.lifeTime = lifeTime;
    o.onCollisionEnter = onContact;
    o.mainCarCollision = false;
    return o;
}

BombItem::Object WithFragments(BombItem::Object o, int count, S sprite, int speed, float gravity, float width,
                               int lifeTime, int damage, float effectDamage = 0.0f,
                               float effectDuration = 0.0f) {
    o.fragmentCount = count;
    o.fragmentSprite = static_cast<std::int32_t>(sprite);
    o.fragmentSpeed = speed;
    o.fragmentGravityScale = gravity;
    o.fragmentCloudWidth = width;
    o.fragmentLifeTime = lifeTime;
    o.fragmentDamage = damage;
    o.efectDamage = effectDamage;
    o.efectDuration = effectDuration;
    return o;
}

std::array<BombKind, 6> BombKinds() {
    return {{
        // A plain bomb: blast only.
        {"bomb_0", WithFragments(Settings(Kind::DEFAULT, 5.0f, 1800.0f, 50.0f, 3.0f, true), 0, S::none, 0,
                                 0.05f, 1.0f, 0, 0)},
        // Shrapnel: six nuts.
        {"bomb_1", WithFragments(Settings(Kind::FRAGMENT, 5.5f, 2000.0f, 65.0f, 3.0f, true), 6, S::scrap2, 14,
                                 0.05f, 1.0f, 2, 14)},
        // Fire: five embers; what one strikes burns for 40 over 4 seconds.
        {"bomb_2", WithFragments(Settings(Kind::FRAGMENT_FIRE, 6.0f, 2200.0f, 80.0f, 3.0f, true), 5,
                                 S::scr_fire_bomb, 13, 0.05f, 1.2f, 2, 12, 40.0f, 4.0f)},
        // Electric: five charged bolts; an enemy car one strikes stalls for 3 seconds and loses 50.
        {"bomb_3", WithFragments(Settings(Kind::FRAGMENT_ELECTRO, 6.5f, 2400.0f, 120.0f, 3.0f, true), 5,
                                 S::scrap1, 14, 0.05f, 1.0f, 2, 18, 50.0f, 3.0f)},
        // Cluster: seven bomblets that burst where they land.
        {"bomb_4", WithFragments(Settings(Kind::CLUSTER, 7.5f, 2800.0f, 180.0f, 3.0f, true), 7,
                                 S::scr_cluster_bomb, 15, 0.06f, 1.3f, 2, 35)},
        // Gravity: bursts in the air on its fuse and drops eight heavy rocks on what is below.
        {"bomb_5", WithFragments(Settings(Kind::GRAVITY, 8.0f, 3000.0f, 220.0f, 1.2f, false), 8, S::scrap7,
                                 10, 0.3f, 1.5f, 2, 45)},
    }};
}

/// Mass of a bomb (the launcher's force of 400 for one step throws it at 8 units a second), the
/// radius of its ball before the launcher doubles its size, and the fuse's place on the picture.
constexpr float kBombMass = 1.0f;
constexpr float kBombRadius = 0.3f;
constexpr engine::Vec2 kFuseTip{0.3f, 0.47f};

/// The fuse: a stream of sparks from its lit end while the bomb flies.
engine::ParticleSettings FuseSparks() {
    engine::ParticleSettings s;
    s.loop = true;
    s.rate = 30.0f;
    s.lifetime = {0.15f, 0.3f};
    s.startSpeed = {0.5f, 1.5f};
    s.startSize = {0.06f, 0.12f};
    s.spread = 120.0f;
    s.colorStart = {1.0f, 0.85f, 0.3f, 1.0f};
    s.colorEnd = {1.0f, 0.35f, 0.05f, 0.0f};
    s.space = engine::SimulationSpace::World;
    return s;
}

void BuildBomb(engine::SceneObject& root, const BombKind& kind) {
    root.AddComponent<engine::SpriteRenderer>(kWeapons, kind.sprite).SetSortingLayerName(kParticlesLayer);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetMass(kBombMass);
    auto& ball = root.AddComponent<engine::CircleCollider2D>();
    ball.SetRadius(kBombRadius);
    ball.SetMaterial({"Bomb", 0.6f, 0.3f});
    root.AddComponent<BombItem>().parameters = kind.settings;
    engine::SceneObject& fuse = engine::CreateObject("Fuse", &root.GetTransform());
    fuse.GetTransform().SetLocalPosition(kFuseTip);
    auto& sparks = fuse.AddComponent<engine::ParticleSystem>();
    sparks.settings = FuseSparks();
    sparks.SetSprite("fx", "spark");
    sparks.SetSortingOrder(1);
    fuse.AddComponent<ParticlesLayer>();  // the sparks go on the particles' layer when the bomb first shows
}

// ---- turrets -------------------------------------------------------------------------------------

/// A kick of the barrel along its length: squashed to `squash` of its length and back.
std::shared_ptr<engine::AnimationClip> Recoil(const std::string& name, const std::string& path, float squash,
                                              float seconds) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->AddCurve(path, engine::AnimProperty::ScaleX,
                   engine::AnimationCurve({{0.0f, 1.0f}, {seconds * 0.25f, squash}, {seconds, 1.0f}}));
    return clip;
}

engine::SceneObject& Part(const char* name, engine::SceneObject& parent, engine::Vec2 at, const char* sprite,
                          int order) {
    engine::SceneObject& part = engine::CreateObject(name, &parent.GetTransform());
    part.GetTransform().SetLocalPosition(at);
    if (sprite) part.AddComponent<engine::SpriteRenderer>(kWeapons, sprite).SetSortingOrder(order);
    return part;
}

// The level turret's values are ours: the default 100 a hit would end a first-level car in one
// shot, so a turret takes 8 a hit, fires every 0.6 seconds at 40 units a second and reaches the
// default 15 units; a bomb or a few bites break it (health 80).
constexpr float kTurretDamage = 8.0f;
constexpr float kTurretFireTime = 0.6f;
constexpr float kTurretForce = 40.0f;
constexpr int kTurretHealth = 80;

/// A bunker on the ground with a barrel that points left, at the car coming along the road.
void BuildTurret(engine::SceneObject& root) {
    root.SetLayer(GameLayers::Objects());
    root.SetTag("Object");
    root.AddComponent<engine::SpriteRenderer>(kWeapons, "turret_base");
    root.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::BodyType2D::Static);
    auto& shape = root.AddComponent<engine::BoxCollider2D>();
    shape.SetSize({kTurretWidth, kTurretHeight - 0.04f});
    shape.SetOffset({0.0f, 0.04f + 0.5f * (kTurretHeight - 0.04f)});
    auto& actor = root.AddComponent<ObjectActor>();
    actor.Health = kTurretHealth;
    actor.CrashSound = ObjectActor::enCrashSound::crash_metal_02_sn;
    actor.scraps = {{S::scrap1, 3}, {S::scrap8, 2}};

    engine::SceneObject& pivot = Part("Turel", root, {0.0f, 1.44f}, "turret_barrel", -1);
    pivot.GetTransform().SetLocalRotation(180.0f);
    pivot.GetTransform().SetLocalScale({1.0f, -1.0f, 1.0f});
    engine::SceneObject& muzzle = Part("Target", pivot, {2.44f, 0.0f}, nullptr, 0);

    auto& anim = root.AddComponent<engine::AnimationPlayer>();
    anim.AddClip(Recoil("turret_recoil", "Turel", 0.8f, 0.2f));
    anim.SetDefaultClip("turret_recoil");

    auto& turret = root.AddComponent<TurelAIScript>();
    turret.Turel = pivot;
    turret.Target = muzzle;
    turret.Wheezbang = Pool::Bombs::aibullet;
    turret.soundShoot = "gfx_gun_shot_01_sn";
    turret.Damage = kTurretDamage;
    turret.FireTime = kTurretFireTime;
    turret.Force = kTurretForce;
}

// ---- death marker --------------------------------------------------------------------------------

/// The floor of a chasm: whatever falls in ends there. Bosses die too, and an enemy lost in it pays
/// its reward, since the player led it over the edge.
void BuildDeathMarker(engine::SceneObject& root) {
    auto& zone = root.AddComponent<engine::BoxCollider2D>();
    zone.SetSize({kDeathMarkerWidth, kDeathMarkerHeight});
    zone.SetOffset({0.0f, 0.5f * kDeathMarkerHeight});
    zone.SetTrigger(true);
    auto& marker = root.AddComponent<MarkerDeathEnemies>();
    marker.KillBosses = true;
    marker.GiveReward = true;
}

/// One gun of a car: its picture, muzzle, bullets and numbers (ours: the premium guns trade rate
/// for weight of shot; even the quickest needs several hits on a first-pack monster).
struct GunKind {
    const char* sprite;
    float muzzle;
    Pool::Bombs bullet;
    float damage;
    float fireTime;
    float force;
};

constexpr GunKind kGuns[] = {
    {"car_gun", 1.8f, Pool::Bombs::bullet, 25.0f, 0.3f, 45.0f},
    {"car_drill", 2.0f, Pool::Bombs::drill, 40.0f, 0.6f, 35.0f},
    {"tank_cannon", 2.35f, Pool::Bombs::tankrocket, 60.0f, 1.0f, 30.0f},
};
/// The guns do not point straight up or down: 120 degrees ahead and 120 behind.
constexpr float kGunAngles = 120.0f;

}  // namespace

TurelScript& BuildCarGun(engine::SceneObject& mount, CarGunKind kind) {
    const GunKind& gun = kGuns[static_cast<int>(kind)];
    engine::SceneObject& pivot = Part("Turel", mount, {0.0f, 0.0f}, gun.sprite, 2);
    engine::SceneObject& muzzle = Part("Target", pivot, {gun.muzzle, 0.0f}, nullptr, 0);
    auto& anim = pivot.AddComponent<engine::AnimationPlayer>();
    anim.AddClip(Recoil("gun_shoot", "", 0.75f, 0.08f));
    anim.AddClip(Recoil("gun_reload", "", 0.95f, 0.15f));
    auto& script = mount.AddComponent<TurelScript>();
    script.Turel = pivot;
    script.Target = muzzle;
    script.Wheezbang = gun.bullet;
    script.soundShoot = "gfx_gun_shot_02_sn";
    script.Damage = gun.damage;
    script.FireTime = gun.fireTime;
    script.Force = gun.force;
    script.ForvardAngle = kGunAngles;
    script.BackAngle = kGunAngles;
    script.Shoot2Anim = anim;
    return script;
}

void RegisterWeaponTemplates(engine::Templates& templates) {
    const std::array<BombKind, 6> bombs = BombKinds();
    for (std::size_t i = 0; i < bombs.size(); ++i) {
        templates.Register("Bomb_" + std::to_string(i),
                           [kind = bombs[i]](engine::SceneObject& root) { BuildBomb(root, kind); });
    }
    templates.Register("Turret", BuildTurret);
    templates.Register("DeathMarker", BuildDeathMarker);
    templates.Register("CarGun", [](engine::SceneObject& root) { BuildCarGun(root, CarGunKind::Gun); });
    templates.Register("CarDrill", [](engine::SceneObject& root) { BuildCarGun(root, CarGunKind::Drill); });
    templates.Register("TankCannon",
                       [](engine::SceneObject& root) { BuildCarGun(root, CarGunKind::Cannon); });
}
