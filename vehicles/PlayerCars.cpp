/*
 * Registers the templates that build the player's cars, their garage previews and the gadgets.
 * BuildCar takes a car's geometry from Shapes, creates its tree of objects and then adds the
 * components that run it. Looks change in two ways: an Animator plays short state effects, while
 * an AnimationPlayer holds skin clips used as tables, where the time in seconds is the level.
 * Clips find their targets by paths such as "Visual/Exhaust/Flame", so the object names in
 * BuildCar and the clip paths must change together. Shapes and clips are built once and shared by
 * all cars.
 */
#include "vehicles/PlayerCars.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/Clip.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/Car2DAnimatorSkiner.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DGadgetsModule.hpp"
#include "vehicles/Car2dEventListener.hpp"
#include "vehicles/CarObserver.hpp"
#include "vehicles/CarRespawner.hpp"
#include "vehicles/EatSensor.hpp"
#include "vehicles/FloaterScript.hpp"
#include "vehicles/GameConstants.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/ModuleCar.hpp"
#include "vehicles/weapons/TurelLogic.hpp"
#include "vehicles/weapons/WeaponTemplates.hpp"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimProperty;
using engine::Vec2;
using engine::Vec3;
using Skin = Car2DAnimatorSkiner;

constexpr int kCars = GameConstants::CARS_COUNT;
// Hull pictures run from level 0 to 5, and the engine clip stops at the same last picture.
constexpr int kHullLevels = 6;
/// Turbo and wheels have the premium level 6 besides the upgrade levels.
constexpr int kPartLevels = 7;

// Draw order inside the car, back to front.
constexpr int kOrderFlame = 0;
// Exhaust, mass and gun share an order below the hull, so the hull covers the ends where they join
// it.
constexpr int kOrderExhaust = 1;
constexpr int kOrderMass = 1;
constexpr int kOrderGun = 1;
constexpr int kOrderHull = 2;
constexpr int kOrderDamage = 3;
constexpr int kOrderEngine = 4;
constexpr int kOrderWheel = 5;
constexpr int kOrderTrack = 6;
constexpr int kOrderSparkles = 7;
// Puts rams and the recharger over the hull and damage but behind the wheels; the shield, at 8,
// has the highest order here.
constexpr int kOrderGadget = 4;
constexpr int kOrderShield = 8;
/// The harvester's reel, in the car's frame.
constexpr Vec2 kReel{2.75f, 0.25f};

/// The red car's numbers are those the tuning of car 0 was tried on (ModuleCarShape::Player).
const std::array<PlayerCarShape, kCars>& Shapes() {
    // Entries are indexed by car number and filled by position, so a member inserted into
    // PlayerCarShape must be inserted at the same place in every entry. Each car needs seven
    // nozzle points, one per turbo level 0 to 6. Raising CARS_COUNT without adding an entry still
    // compiles, but leaves the new car with an empty shape.
    static const std::array<PlayerCarShape, kCars> shapes = {{
        {{{-2.33f, 0.51f},
          {-0.53f, 0.68f},
          {0.0f, 1.39f},
          {1.28f, 1.39f},
          {1.94f, 0.64f},
          {2.33f, 0.51f},
          {2.46f, 0.11f},
          {2.42f, -0.24f},
          {2.2f, -0.42f},
          {-2.2f, -0.42f},
          {-2.42f, -0.24f}},
         {{{-1.41f, -0.92f}, 0.8f}, {{1.41f, -0.92f}, 0.8f}},
         {2.5f, -0.15f},
         {0.7f, 0.7f},
         {-1.3f, 1.45f},
         {0.55f, 1.39f},
         {{-2.72f, -0.23f},
          {-2.78f, -0.12f},
          {-2.92f, 0.0f},
          {-2.95f, 0.16f},
          {-3.02f, 0.16f},
          {-3.0f, 0.86f},
          {-3.18f, 0.86f}}},
        {{{-2.85f, 0.25f},
          {-2.75f, -0.15f},
          {2.6f, -0.15f},
          {2.95f, 0.3f},
          {2.7f, 0.6f},
          {1.2f, 0.6f},
          {0.95f, 1.2f},
          {-0.75f, 1.2f},
          {-0.95f, 0.6f},
          {-2.55f, 0.6f}},
         {{{-1.95f, -0.75f}, 0.6f},
          {{-0.65f, -0.75f}, 0.6f},
          {{0.65f, -0.75f}, 0.6f},
          {{1.95f, -0.75f}, 0.6f}},
         {2.95f, 0.15f},
         {0.7f, 0.7f},
         {-1.7f, 1.35f},
         {0.1f, 1.2f},
         {{-3.0f, 0.3f},
          {-3.05f, 0.36f},
          {-3.15f, 0.42f},
          {-3.15f, 0.42f},
          {-3.2f, 0.42f},
          {-3.25f, 1.0f},
          {-3.4f, 1.0f}}},
        {{{-2.35f, -0.4f},
          {2.1f, -0.4f},
          {3.05f, -0.75f},
          {3.2f, -0.5f},
          {2.35f, 0.45f},
          {2.05f, 1.2f},
          {1.1f, 1.2f},
          {1.05f, 1.6f},
          {-0.3f, 1.6f},
          {-0.35f, 1.2f},
          {-2.2f, 1.2f},
          {-2.45f, 0.6f}},
         {{{-1.6f, -1.25f}, 0.7f}, {{1.0f, -0.95f}, 1.0f}},
         {3.05f, -0.3f},
         {0.8f, 0.8f},
         {-1.4f, 2.4f},
         {0.4f, 1.7f},
         {{-2.7f, 0.2f},
          {-2.75f, 0.26f},
          {-2.85f, 0.3f},
          {-2.9f, 0.3f},
          {-2.95f, 0.3f},
          {-2.95f, 1.55f},
          {-3.1f, 1.55f}}},
    }};
    return shapes;
}

// Car 1, "hull" and level 3 give "car1_hull_3" behind the sprite folder and a slash. Look cuts at
// the first slash, so the folder itself must not contain one.
std::string Sprite(int car, const char* part, int level) {
    return std::string(kPlayerSprites) + "/car" + std::to_string(car) + "_" + part + "_" +
           std::to_string(level);
}

// Must match the names BuildCar gives: wheels hang directly under the root, not under Visual, and
// their picture is a child called Sprite.
std::string WheelPath(std::size_t i) {
    return "Wheel_" + std::to_string(i) + "/Sprite";
}

std::shared_ptr<AnimationClip> Clip(const char* name, engine::WrapMode wrap = engine::WrapMode::Once) {
    return std::make_shared<AnimationClip>(name, wrap);
}

/// Sprite keys every whole second: level t shows `part` of level min(t, last).
std::vector<engine::SpriteKey> LevelKeys(int car, const char* part, int levels, int last) {
    std::vector<engine::SpriteKey> keys;
    // With levels 7 and last 5, the keys at t = 5 and t = 6 both show picture 5, so the premium
    // level can be asked for even where no picture of its own is used.
    for (int t = 0; t < levels; ++t)
        keys.push_back({static_cast<float>(t), Sprite(car, part, std::min(t, last))});
    return keys;
}

std::vector<float> Repeat(float value, int n) {
    return std::vector<float>(static_cast<std::size_t>(n), value);
}

/// The skin clips: time t of each shows that family's level t.
std::vector<std::shared_ptr<const AnimationClip>> SkinClips(int car) {
    const PlayerCarShape& shape = PlayerCarShape::Of(car);
    std::vector<std::shared_ptr<const AnimationClip>> clips;

    auto hull = Clip(Skin::kHullClip);
    hull->AddSprites("Visual/Hull", LevelKeys(car, "hull", kHullLevels, kHullLevels - 1));
    // Holds the stars off at every level. The pre-hull clip turns the same object on, so playing
    // the hull clip afterwards also clears them.
    hull->AddCurve("Visual/Sparkles", AnimProperty::Active, AnimationCurve::Steps(Repeat(0.0f, kPartLevels)));
    clips.push_back(hull);

    // The slow form shows the hull about to change with stars round it; going back it starts one
    // level up, so it may ask for level 6.
    auto pre = Clip(Skin::kPreHullClip);
    pre->AddSprites("Visual/Hull", LevelKeys(car, "hull", kPartLevels, kHullLevels - 1));
    pre->AddCurve("Visual/Sparkles", AnimProperty::Active, AnimationCurve::Steps(Repeat(1.0f, kPartLevels)));
    clips.push_back(pre);

    auto engineClip = Clip(Skin::kEngineClip);
    // The engine has seven keys but its pictures stop at 5, so premium level 6 looks like level 5.
    engineClip->AddSprites("Visual/Engine", LevelKeys(car, "engine", kPartLevels, kHullLevels - 1));
    clips.push_back(engineClip);

    auto turbo = Clip(Skin::kTurboClip);
    // Unlike the engine, turbo and wheels have a picture of their own for level 6, so nothing is
    // clamped here.
    turbo->AddSprites("Visual/Exhaust", LevelKeys(car, "turbo", kPartLevels, kPartLevels - 1));
    std::vector<float> x;
    std::vector<float> y;
    std::vector<float> size;
    // Visual and Exhaust both sit at the car's origin, so nozzle points are plain car coordinates.
    // On car 0 the flame moves from (-2.72, -0.23) at level 0 to (-3.18, 0.86) at level 6, while
    // its size grows from 0.55 to 0.55 + 6 * 0.12 = 1.27.
    for (int level = 0; level < kPartLevels; ++level) {
        x.push_back(shape.nozzles[static_cast<std::size_t>(level)].x);
        y.push_back(shape.nozzles[static_cast<std::size_t>(level)].y);
        // A bigger turbo burns a longer flame.
        size.push_back(0.55f + 0.12f * static_cast<float>(level));
    }
    turbo->AddCurve("Visual/Exhaust/Flame", AnimProperty::PositionX, AnimationCurve::Steps(x));
    turbo->AddCurve("Visual/Exhaust/Flame", AnimProperty::PositionY, AnimationCurve::Steps(y));
    // One size drives both axes, so the flame keeps its proportions at every level.
    turbo->AddCurve("Visual/Exhaust/Flame", AnimProperty::ScaleX, AnimationCurve::Steps(size));
    turbo->AddCurve("Visual/Exhaust/Flame", AnimProperty::ScaleY, AnimationCurve::Steps(size));
    clips.push_back(turbo);

    auto wheels = Clip(Skin::kWheelsClip);
    // Each wheel has its own sprite track, so the number of tracks follows the shape: four on car
    // 1, two on the others.
    for (std::size_t i = 0; i < shape.wheels.size(); ++i)
        wheels->AddSprites(WheelPath(i), LevelKeys(car, "wheel", kPartLevels, kPartLevels - 1));
    clips.push_back(wheels);

    auto damage = Clip(Skin::kDamageClip);
    // Time 0 means undamaged and hides the overlay, so its sprite key only fills the slot; times 1
    // and 2 show damage pictures 1 and 2.
    damage->AddCurve("Visual/Damage", AnimProperty::Active, AnimationCurve::Steps({0.0f, 1.0f, 1.0f}));
    damage->AddSprites("Visual/Damage", {{0.0f, Sprite(car, "damage", 1)},
                                         {1.0f, Sprite(car, "damage", 1)},
                                         {2.0f, Sprite(car, "damage", 2)}});
    clips.push_back(damage);
    return clips;
}

const std::vector<std::shared_ptr<const AnimationClip>>& SkinClipsOf(int car) {
    // One slot per car, filled at first use; an empty vector means not built yet, which works
    // because SkinClips always returns six clips. The index is not clamped as in
    // PlayerCarShape::Of, so car must lie in 0 to kCars - 1. The caller gets a reference to the
    // cached list, not a copy.
    static std::array<std::vector<std::shared_ptr<const AnimationClip>>, kCars> clips;
    auto& mine = clips[static_cast<std::size_t>(car)];
    if (mine.empty()) mine = SkinClips(car);
    return mine;
}

/// The state animator: the flame while the turbo burns, a red flash on a hit and a pop while a part
/// changes. Idle and turbo hold the hull's tint and scale, so a flash cut short ends clean.
struct StateClips {
    std::shared_ptr<const AnimationClip> idle;
    std::shared_ptr<const AnimationClip> turbo;
    std::shared_ptr<const AnimationClip> hit;
    std::shared_ptr<const AnimationClip> change;
};

// Writes the very channels that Hit and Change animate: the hull's green and blue, and the scale
// of Visual. An effect that touches another channel needs that channel reset here too, or an
// interrupted effect would leave it halfway.
void Rest(AnimationClip& clip) {
    for (AnimProperty p : {AnimProperty::ColorG, AnimProperty::ColorB})
        clip.AddCurve("Visual/Hull", p, AnimationCurve::Constant(0.0f, 0.1f, 1.0f));
    for (AnimProperty p : {AnimProperty::ScaleX, AnimProperty::ScaleY})
        clip.AddCurve("Visual", p, AnimationCurve::Constant(0.0f, 0.1f, 1.0f));
}

const StateClips& States() {
    // The lambda runs once, at the first call. No clip here depends on the car number, because
    // every car uses the same object names, so one set serves them all.
    static const StateClips clips = [] {
        StateClips c;
        auto idle = Clip("Idle");
        idle->AddCurve("Visual/Exhaust/Flame", AnimProperty::Active,
                       AnimationCurve::Constant(0.0f, 0.1f, 0.0f));
        Rest(*idle);
        c.idle = idle;

        auto turbo = Clip("Turbo", engine::WrapMode::Loop);
        turbo->AddCurve("Visual/Exhaust/Flame", AnimProperty::Active,
                        AnimationCurve::Constant(0.0f, 0.15f, 1.0f));
        // The flicker scales Fire, the child, because the turbo skin clip already sets the scale
        // of Flame; on one object the two would overwrite each other. X stretches to 1.25 while Y
        // shrinks to 0.9, and both end at their starting value of 1, so the 0.15 second loop has
        // no jump.
        turbo->AddCurve("Visual/Exhaust/Flame/Fire", AnimProperty::ScaleX,
                        AnimationCurve({{0.0f, 1.0f}, {0.05f, 1.25f}, {0.1f, 0.9f}, {0.15f, 1.0f}}));
        turbo->AddCurve("Visual/Exhaust/Flame/Fire", AnimProperty::ScaleY,
                        AnimationCurve({{0.0f, 1.0f}, {0.05f, 0.9f}, {0.1f, 1.1f}, {0.15f, 1.0f}}));
        Rest(*turbo);
        c.turbo = turbo;

        auto hit = Clip("Hit");
        // Red is left alone: dropping green and blue to 0.35 within 0.06 seconds turns the hull
        // red, and by 0.2 seconds both are back at 1.
        for (AnimProperty p : {AnimProperty::ColorG, AnimProperty::ColorB})
            hit->AddCurve("Visual/Hull", p, AnimationCurve({{0.0f, 1.0f}, {0.06f, 0.35f}, {0.2f, 1.0f}}));
        c.hit = hit;

        auto change = Clip("Change");
        // Scales Visual and not the root, so the pop to 1.12 does not reach the wheels, the
        // colliders or the turret mounts.
        for (AnimProperty p : {AnimProperty::ScaleX, AnimProperty::ScaleY})
            change->AddCurve("Visual", p, AnimationCurve({{0.0f, 1.0f}, {0.08f, 1.12f}, {0.2f, 1.0f}}));
        c.change = change;
        return c;
    }();
    return clips;
}

void AddAnimator(engine::SceneObject& root, int car) {
    const StateClips& clips = States();
    auto& animator = root.AddComponent<engine::Animator>();
    // Real time: the garage previews its flashes over a paused race.
    animator.unscaledTime = true;
    animator.AddState({"Idle", clips.idle, 1.0f});
    animator.AddState({"Turbo", clips.turbo, 1.0f});
    animator.AddState({"Hit", clips.hit, 1.0f});
    animator.AddState({"Change", clips.change, 1.0f});
    // Each flag used in a transition below is declared here first, and all start false, so a new
    // car rests in Idle.
    for (const char* flag : {Skin::kUseTurbo, Skin::kChangeHull, Skin::kHullBack, Skin::kChangeEngine,
                             Skin::kChangeWheels, Skin::kDamaged, Skin::kShoot}) {
        animator.AddBool(flag, false);
    }
    animator.AddTransition({"Idle", "Turbo", {{Skin::kUseTurbo, true}}});
    animator.AddTransition({"Turbo", "Idle", {{Skin::kUseTurbo, false}}});
    // Hit and Change can be entered from Idle or Turbo but not from each other, and both lead back
    // only to Idle. A car hit while its turbo burns therefore goes Turbo, Hit, Idle and, with
    // kUseTurbo still true, on to Turbo again.
    for (const char* from : {"Idle", "Turbo"}) {
        animator.AddTransition({from, "Hit", {{Skin::kDamaged, true}}});
        for (const char* flag :
             {Skin::kChangeHull, Skin::kHullBack, Skin::kChangeEngine, Skin::kChangeWheels})
            animator.AddTransition({from, "Change", {{flag, true}}});
    }
    animator.AddTransition({"Hit", "Idle", {{Skin::kDamaged, false}}});
    // Each of the four change flags has its own way in, but they share this one way out, which
    // lists all of them as false.
    animator.AddTransition({"Change",
                            "Idle",
                            {{Skin::kChangeHull, false},
                             {Skin::kHullBack, false},
                             {Skin::kChangeEngine, false},
                             {Skin::kChangeWheels, false}}});
    animator.SetDefaultState("Idle");

    // Skin clips go to a separate player because they stand for a chosen level, while the animator
    // moves between its states by flags. A level can thus stay in place while an effect plays over
    // it.
    auto& skins = root.AddComponent<engine::AnimationPlayer>();
    for (const auto& clip : SkinClipsOf(car)) skins.AddClip(clip);
}

engine::SceneObject& Part(const std::string& name, engine::Transform& parent, Vec2 at, int layer) {
    engine::SceneObject& o = engine::CreateObject(name, &parent);
    o.SetLayer(layer);
    o.GetTransform().SetLocalPosition(at);
    return o;
}

engine::SpriteRenderer& Look(engine::SceneObject& o, const std::string& sprite, int order) {
    // The part before the first slash and the part after it become the renderer's two arguments.
    // Without a slash, find returns npos, which wraps to 0 when 1 is added, so both arguments
    // would be the whole string.
    const std::size_t slash = sprite.find('/');
    auto& r = o.AddComponent<engine::SpriteRenderer>(sprite.substr(0, slash), sprite.substr(slash + 1));
    r.SetSortingOrder(order);
    return r;
}

engine::SceneObject& SpritePart(const std::string& name, engine::Transform& parent, Vec2 at, int layer,
                                const std::string& sprite, int order) {
    engine::SceneObject& o = Part(name, parent, at, layer);
    Look(o, sprite, order);
    return o;
}

engine::Rigidbody2D& Body(engine::SceneObject& o, int group) {
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    body.SetCollisionGroup(group);
    body.SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
    return body;
}

/// A turret mount: hidden, no sprite of its own, dressed with a car gun whose barrel turns about the
/// gun's foot on the roof.
void TurretMount(engine::SceneObject& root, const char* name, CarGunKind kind, const PlayerCarShape& shape,
                 int layer) {
    // The mount stays at the car's origin, so shape.gun below can be given in car coordinates.
    engine::SceneObject& mount = Part(name, root.GetTransform(), {}, layer);
    TurelScript& gun = BuildCarGun(mount, kind);
    // The barrel is moved instead of the mount, so that it turns about its own foot. Barrel and
    // muzzle come from BuildCarGun, so each is tested before use and put on the car's layer here.
    if (engine::SceneObject* barrel = gun.Turel.Get()) {
        barrel->GetTransform().SetLocalPosition(shape.gun);
        barrel->SetLayer(layer);
        if (auto* look = barrel->GetComponent<engine::SpriteRenderer>()) look->SetSortingOrder(kOrderGun);
    }
    if (engine::SceneObject* muzzle = gun.Target.Get()) muzzle->SetLayer(layer);
    // Done once the gun is fully dressed; from then on the mount waits inactive until something
    // shows it.
    mount.SetActive(false);
}

/// A car; a preview (the garage's) has no wheel bodies and a kinematic body, so it stands still and
/// no module holds a wheel body at all.
void BuildCar(engine::SceneObject& root, int car, bool preview) {
    const PlayerCarShape& shape = PlayerCarShape::Of(car);
    const int layer = GameLayers::Car();
    // Chassis and wheels take this one group, and a new one is drawn for each car built, previews
    // included.
    const int group = NextCarCollisionGroup();
    root.SetTag("CarMain");
    root.SetLayer(layer);
    root.AddComponent<engine::PolygonCollider2D>().SetPoints(shape.outline);
    engine::Rigidbody2D& body = Body(root, group);
    if (preview) body.SetBodyType(engine::BodyType2D::Kinematic);
    engine::Transform& t = root.GetTransform();

    // Holds the hull, damage, engine, exhaust and stars, so the Change effect can scale them as
    // one. The wheels stay outside because they have bodies of their own.
    engine::SceneObject& visual = Part("Visual", t, {}, layer);
    engine::Transform& v = visual.GetTransform();
    SpritePart("Hull", v, {}, layer, Sprite(car, "hull", 0), kOrderHull);
    SpritePart("Damage", v, {}, layer, Sprite(car, "damage", 1), kOrderDamage).SetActive(false);
    SpritePart("Engine", v, {}, layer, Sprite(car, "engine", 0), kOrderEngine);
    engine::SceneObject& exhaust =
        SpritePart("Exhaust", v, {}, layer, Sprite(car, "turbo", 0), kOrderExhaust);
    // Starts at the level 0 nozzle with the scale 0.55 set below, the same values the turbo clip
    // gives for level 0, so the flame is in place even before a skin clip has played.
    engine::SceneObject& flame = Part("Flame", exhaust.GetTransform(), shape.nozzles.front(), layer);
    SpritePart("Fire", flame.GetTransform(), {}, layer, std::string(kPlayerSprites) + "/turbo_flame",
               kOrderFlame);
    flame.GetTransform().SetLocalScale({0.55f, 0.55f, 1.0f});
    flame.SetActive(false);
    SpritePart("Sparkles", v, {}, layer, std::string(kPlayerSprites) + "/upgrade_flash", kOrderSparkles)
        .SetActive(false);

    float drawn = 0.0f;  // the wheel sprite is drawn for the largest wheel
    for (const auto& w : shape.wheels) drawn = std::max(drawn, w.radius);
    for (std::size_t i = 0; i < shape.wheels.size(); ++i) {
        const PlayerCarShape::Wheel& w = shape.wheels[i];
        engine::SceneObject& wheel = Part("Wheel_" + std::to_string(i), t, w.at, layer);
        wheel.SetTag("CarMainChild");
        // A preview skips only the collider and body. The wheel object and its picture are still
        // made, so the wheel skin clip finds its paths there too.
        if (!preview) {
            wheel.AddComponent<engine::CircleCollider2D>().SetRadius(w.radius);
            Body(wheel, group);
        }
        engine::SceneObject& look =
            SpritePart("Sprite", wheel.GetTransform(), {}, layer, Sprite(car, "wheel", 0), kOrderWheel);
        // Smaller wheels shrink the shared picture. On car 2 the radii are 0.7 and 1.0, so drawn
        // is 1.0 and the wheels scale to 0.7 and 1.0; on car 0 both are 0.8 / 0.8 = 1. The radii
        // must be above zero for this division.
        look.GetTransform().SetLocalScale({w.radius / drawn, w.radius / drawn, 1.0f});
    }
    if (car == 1) SpritePart("Track", t, {}, layer, std::string(kPlayerSprites) + "/car1_track", kOrderTrack);

    engine::SceneObject& mouth = Part("Mouth", t, shape.mouth, layer);
    mouth.SetTag("CarMainChild");
    auto& jaw = mouth.AddComponent<engine::BoxCollider2D>();
    jaw.SetSize(shape.mouthSize);
    // A trigger reports what overlaps it without pushing it away, so the mouth can touch things
    // without shoving them.
    jaw.SetTrigger(true);
    mouth.AddComponent<EatSensor>();

    Part(Car2DController::kBombSpawner, t, shape.bombSpawner, layer);
    // The tank's super gun is its cannon; the others carry the twin gun.
    TurretMount(root, Car2DController::kTurel, car == 1 ? CarGunKind::Cannon : CarGunKind::Gun, shape, layer);
    TurretMount(root, Car2DController::kDrillTurel, CarGunKind::Drill, shape, layer);

    if (car == 2) {
        engine::SceneObject& mass =
            SpritePart("Mass", v, {}, layer, std::string(kPlayerSprites) + "/car2_mass", kOrderMass);
        auto& unload = root.AddComponent<forharwester>();
        unload.mass = engine::Ref<engine::SceneObject>(mass);
        unload.body = engine::Ref<engine::Rigidbody2D>(body);
        // The header's reel spins with the front wheel but stays on the chassis.
        engine::Transform* front = t.Find("Wheel_1");
        // The reel hangs under the front wheel, so its place is taken relative to that wheel:
        // (2.75, 0.25) less (1.0, -0.95) gives (1.75, 1.2). The pointer from Find is used
        // untested, which relies on the loop above having made Wheel_1; car 2 must keep at least
        // two wheels, with the front one second.
        engine::SceneObject& floater = Part("ReelFloat", *front, kReel - shape.wheels[1].at, layer);
        auto& spin = floater.AddComponent<FloaterScript>();
        spin.GO = engine::Ref<engine::SceneObject>(front->Object());
        SpritePart("Reel", floater.GetTransform(), {}, layer, std::string(kPlayerSprites) + "/car2_reel",
                   kOrderTrack);
    }

    // The components that act on the whole car are added once its parts exist. AddAnimator runs
    // before Car2DAnimatorSkiner is added, so the states, flags and clips bearing that class's
    // names are already there.
    root.AddComponent<Car2DController>();
    root.AddComponent<CarRespawner>();
    root.AddComponent<CarObserver>();
    root.AddComponent<Car2dEventListener>();
    AddAnimator(root, car);
    root.AddComponent<Car2DAnimatorSkiner>();
}

// ---- gadgets -------------------------------------------------------------------------------------

/// How a gadget comes out: its picture grows from the car's origin or slides out of the car.
enum class Entrance { Grow, Slide };

// The name is the one the template is registered under, while sprite is only the picture's name
// inside the player sprite folder.
struct Gadget {
    const char* name;
    const char* sprite;
    int order;
    Entrance entrance;
};

constexpr Gadget kGadgets[] = {
    {Car2DGadgetsModule::kShield, "shield", kOrderShield, Entrance::Grow},
    {Car2DGadgetsModule::kRam, "ram", kOrderGadget, Entrance::Slide},
    {Car2DGadgetsModule::kHarvesterRam, "harvester_ram", kOrderGadget, Entrance::Slide},
    {Car2DGadgetsModule::kTurboRecharger, "turbo_recharger", kOrderGadget, Entrance::Grow},
};

std::shared_ptr<const AnimationClip> EntranceClip(Entrance entrance) {
    auto show = Clip("Show");
    switch (entrance) {
        case Entrance::Grow:
            // Grows from a tenth of the size past full size to 1.08 at 0.22 seconds, then settles
            // at 1 by 0.3.
            for (AnimProperty p : {AnimProperty::ScaleX, AnimProperty::ScaleY})
                show->AddCurve("Picture", p, AnimationCurve({{0.0f, 0.1f}, {0.22f, 1.08f}, {0.3f, 1.0f}}));
            break;
        case Entrance::Slide:
            // Starts 0.45 units behind the final place and eases to 0 in 0.3 seconds. Only the
            // Picture child moves, so the root stays where its owner put it.
            show->AddCurve("Picture", AnimProperty::PositionX,
                           AnimationCurve::EaseInOut(0.0f, -0.45f, 0.3f, 0.0f));
            break;
    }
    return show;
}

void BuildGadget(engine::SceneObject& root, const Gadget& gadget) {
    const int layer = GameLayers::Car();
    root.SetLayer(layer);
    SpritePart("Picture", root.GetTransform(), {}, layer, std::string(kPlayerSprites) + "/" + gadget.sprite,
               gadget.order);
    auto& anim = root.AddComponent<engine::AnimationPlayer>();
    // Real time: gadgets come and go in the garage over a paused race.
    anim.unscaledTime = true;
    anim.AddClip(EntranceClip(gadget.entrance));
    // The string_view makes this compare the text of the names and not their addresses. Only the
    // shield gets the extra component.
    if (std::string_view(gadget.name) == Car2DGadgetsModule::kShield) root.AddComponent<CarShield>();
    // Made hidden, so that its first showing plays the entrance.
    root.SetActive(false);
}

}  // namespace

const PlayerCarShape& PlayerCarShape::Of(int id) {
    const auto& shapes = Shapes();
    // An id outside the table falls back to car 0, so -1 or 3 gives the red car's shape, not a
    // read past the end.
    return shapes[static_cast<std::size_t>(id >= 0 && id < kCars ? id : 0)];
}

std::string PreviewCarTemplate(int car) {
    // Adds the folder to the normal car's template name, so the preview and the driving car of one
    // number never share a name. Registration builds its name here too, which keeps lookups in
    // step.
    return std::string(kPreviewCarFolder) + "Car_Player_" + std::to_string(car);
}

void RegisterPlayerCarTemplates(engine::Templates& templates) {
    // Each car number gets two templates from the same builder, told apart only by the preview
    // flag. The number is captured by value because the loop variable is gone by the time a
    // template is built.
    for (int car = 0; car < kCars; ++car) {
        templates.Register("Car_Player_" + std::to_string(car),
                           [car](engine::SceneObject& root) { BuildCar(root, car, false); });
        templates.Register(PreviewCarTemplate(car),
                           [car](engine::SceneObject& root) { BuildCar(root, car, true); });
    }
    for (const Gadget& gadget : kGadgets) {
        // Capturing by reference works here because gadget refers to an element of kGadgets, which
        // lives as long as the program; a reference to a local copy would dangle.
        templates.Register(gadget.name, [&gadget](engine::SceneObject& root) { BuildGadget(root, gadget); });
    }
}
