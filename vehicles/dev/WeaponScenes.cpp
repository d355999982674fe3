/*
 * Builds two weapon scenes: a fixed gun that fires by itself, and a road where a car tries bombs,
 * magnet and roof gun. In the second, BuildWeaponTest wires a race object and a button panel to
 * the same car. Pickups and hits reach the race object, which counts rubies and passes damage on
 * to the car. The panel turns button presses into throws and toggles, and on each Update drives
 * the car, releases the enemy once and logs progress. Both scenes call Pool::Init in Start, before
 * they take anything from the pool.
 */
#include "vehicles/dev/WeaponScenes.hpp"

#include <imgui.h>

#include <cmath>
#include <string>

#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DConstructor.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"
#include "vehicles/CarsValues.hpp"
#include "vehicles/EnemyTemplates.hpp"
#include "vehicles/FollowSystem.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/dev/TestRoad.hpp"
#include "vehicles/pool/CollectibleItem.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/weapons/BombLogic.hpp"
#include "vehicles/weapons/CannonballLogic.hpp"
#include "vehicles/weapons/TurelLogic.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

// The position is local to the parent, and with no parent it is the world position. The result is
// null when the template gives no object, so callers that go on to use it must check.
engine::SceneObject* Place(std::string_view name, Vec2 at, engine::Transform* parent = nullptr) {
    engine::SceneObject* o = engine::Engine::Get().GetTemplates().Instantiate(name, parent, true);
    if (o) o->GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
    return o;
}

// ---- TestGun -------------------------------------------------------------------------------------

void BuildTestGun() {
    TestRoad::Camera({2.0f, 3.0f, -10.0f}, 7.0f);
    TestRoad::Ground({{-20.0f, 0.0f}, {20.0f, 0.0f}});
    engine::SceneObject& gun = engine::CreateObject("Gun");
    gun.GetTransform().SetPosition({-8.0f, 0.6f, 0.0f});
    gun.GetTransform().SetRotation(40.0f);
    gun.AddComponent<engine::SpriteRenderer>("weapons", "tank_cannon");
    engine::SceneObject& muzzle = engine::CreateObject("Muzzle", &gun.GetTransform());
    // The muzzle sits on the gun's local x axis, so the line from gun to muzzle is the firing
    // direction. Turned by 40 degrees, it lies near (-7.0, 1.44) in the world.
    muzzle.GetTransform().SetLocalPosition({1.3f, 0.0f});
    gun.AddComponent<TestGun>().muzzlePoint = muzzle;
}

// ---- WeaponTest ----------------------------------------------------------------------------------
// The road: the car stands at x 0 facing right with a pyramid of crates behind it, where thrown
// bombs come down; rubies float over the road ahead, too high to drive through; then a cage, an
// enemy car coming the other way for the gun, another cage, the finish sign and a level turret.

constexpr float kRoadFrom = -40.0f;
constexpr float kRoadTo = 260.0f;
constexpr Vec2 kCarStart{0.0f, 1.8f};
/// The player car's bomb spawner: behind the car's tail, at the height of its boot.
constexpr Vec2 kBombSpawner{-2.9f, 0.6f};
/// The magnet hangs at the front bumper, so the rubies it pulls touch the front wheel.
constexpr Vec2 kMagnetMount{2.0f, -0.4f};
/// The gun on the roof.
constexpr Vec2 kGunMount{0.4f, 1.4f};
constexpr float kCrateSize = 1.1f;
constexpr float kCrateMass = 2.0f;
constexpr int kCrateHealth = 30;
constexpr int kRubies = 8;
constexpr float kRubyHeight = 7.0f;
/// Where the enemy car appears, and how near the car comes first.
constexpr float kEnemyStart = 125.0f;
constexpr float kEnemyWakeDistance = 60.0f;
/// Bombs the car carries here: enough for every kind a few times.
constexpr float kBombs = 30.0f;

engine::SceneObject& MakeCrate(Vec2 at) {
    engine::SceneObject& crate = engine::CreateObject("Crate");
    crate.SetLayer(GameLayers::Objects());
    crate.SetTag("Object");
    crate.GetTransform().SetPosition(at);
    crate.GetTransform().SetLocalScale({kCrateSize / 1.16f, kCrateSize / 1.16f, 1.0f});
    crate.AddComponent<engine::SpriteRenderer>("obstacles", "crate_wood");
    crate.AddComponent<engine::Rigidbody2D>().SetMass(kCrateMass);
    crate.AddComponent<engine::BoxCollider2D>().SetSize({1.1f, 1.1f});
    auto& actor = crate.AddComponent<ObjectActor>();
    actor.Health = kCrateHealth;
    actor.CrashSound = ObjectActor::enCrashSound::crash_wood_01_sn;
    actor.scrapsDynamicObject = {{Pool::ScrapDynamic::sc_boxes1, 1},
                                 {Pool::ScrapDynamic::sc_boxes3, 1},
                                 {Pool::ScrapDynamic::sc_boxes5, 1}};
    return crate;
}

void BuildWeaponTest() {
    // The follow component is merely attached here; the panel's Start finds it and gives it the
    // car.
    TestRoad::Camera({0.0f, 4.0f, -10.0f}, 12.0f).Owner().AddComponent<CarFollow>();
    TestRoad::Ground({{kRoadFrom, 0.0f}, {kRoadTo, 0.0f}});

    auto& race = engine::CreateObject("WeaponTestRace").AddComponent<WeaponTestRace>();
    auto& panel = engine::CreateObject("WeaponTest").AddComponent<WeaponTestPanel>();
    panel.race = race;

    // Missing settings fall back to default values, so this scene builds its car either way.
    const CarsValues::StartData tuning =
        CarsValues::StartData::GetCarSettings(false, 0).value_or(CarsValues::StartData{});
    panel.car = BuildModuleCar({&tuning, 1}, kCarStart, ModuleCarRole::Player, ModuleCarShape::Player());
    engine::SceneObject& car = *panel.car.root;
    race.car = car;
    engine::SceneObject& spawner = engine::CreateObject("BombSpawner", &car.GetTransform());
    spawner.GetTransform().SetLocalPosition(kBombSpawner);
    panel.bombSpawner = spawner;
    if (engine::SceneObject* magnet = Place("Magnet", kMagnetMount, &car.GetTransform())) {
        // Magnet and gun start hidden until their buttons show them. If a template is missing, the
        // panel's reference stays empty and the button does nothing.
        magnet->SetActive(false);
        panel.magnet = magnet;
    }
    if (engine::SceneObject* gun = Place("CarGun", kGunMount, &car.GetTransform())) {
        gun->SetActive(false);
        panel.gun = gun;
    }

    // Three, two and one crates, 14 to 17 units behind the car, where the bombs come down.
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 3 - row; ++i) {
            // Each row shifts by half a crate, so a crate rests across the two below it. Row 0
            // starts at x -17 and y 0.55, row 1 at x -16.45 and y 1.65, and row 2 is a single
            // crate at x -15.9 and y 2.75.
            const float x = -17.0f + kCrateSize * (static_cast<float>(i) + 0.5f * static_cast<float>(row));
            panel.crates.emplace_back(MakeCrate({x, kCrateSize * (static_cast<float>(row) + 0.5f)}));
        }
    }
    // The eight rubies hang from x 25 to x 60, five units apart.
    for (int i = 0; i < kRubies; ++i)
        Place("Pickup_Rubin", {25.0f + 5.0f * static_cast<float>(i), kRubyHeight});
    panel.rubyCount = kRubies;
    Place("start_sign", {-5.0f, 6.0f});
    Place("Cage_1", {80.0f, 0.0f});
    Place("Cage_2", {118.0f, 0.0f});
    Place("finish_sign", {143.0f, 6.0f});
    Place("Turret", {150.0f, 0.0f});
    // The first-pack biter comes the other way when the car nears (see ReleaseEnemies).
}

}  // namespace

// ---- TestGun -------------------------------------------------------------------------------------

void TestGun::Start() {
    Pool::Init();
    StartCoroutine(shoting(), "shoting");
}

engine::Routine TestGun::shoting() {
    for (;;) {
        // The wait stands first so that every pass suspends, even one that skips the shot. At the
        // end of the loop it would be jumped over by the continue below, and a missing muzzle
        // would spin forever.
        co_await engine::WaitSeconds{kInterval};
        const engine::SceneObject* muzzle = muzzlePoint.Get();
        if (!muzzle) continue;
        const Vec3 from = muzzle->GetTransform().Position();
        const Vec3 line = from - GetTransform().Position();
        const float length = line.Length();
        // Dividing by the length gives a unit direction, about (0.77, 0.64) for a gun at 40
        // degrees. If muzzle and gun share one position there is no direction to take, so the shot
        // goes right instead of dividing by zero.
        const Vec2 direction = length > 0.0f ? line.xy() / length : Vec2{1.0f, 0.0f};
        engine::SceneObject* flame = Pool::instance().GetObject(Pool::Name(Pool::Explosion::exp7));
        CannonballLogic::instance().fireBullets(
            [](engine::SceneObject* hit, Vec2 point) {
                // A shot that ends without hitting an object reports null and leaves no explosion.
                if (hit) Pool::Animate(Pool::Explosion::exp22, {point.x, point.y, 0.0f});
            },
            flame, from.xy(), direction, force, life, grav);
    }
}

// ---- WeaponTestRace ------------------------------------------------------------------------------

void WeaponTestRace::Awake() {
    Install(*this);
}

void WeaponTestRace::OnDestroy() {
    // Another race may have been installed since; then that one must stay, so this object
    // withdraws itself only while it is the current one.
    if (Get() == this) Uninstall();
}

void WeaponTestRace::HitMainCar(float damage) {
    if (const engine::SceneObject* c = car.Get()) {
        // The sign of the damage does not matter: 5 and -5 both take 5 health away.
        if (auto* health = c->GetComponent<Car2DHealthModuleBase>()) health->ChangeHealth(-std::abs(damage));
    }
}

void WeaponTestRace::Collect(enItem item, int amount) {
    // Rubies alone add to the count that the panel shows; other pickups just leave a line in the
    // log.
    if (item != enItem::Rubin) {
        engine::Debug::Log("WeaponTest: took a pickup of kind " + std::to_string(static_cast<int>(item)));
        return;
    }
    Audio::PlayAsync("bns_rubi_pickup_sn");
    rubies += amount;
}

void WeaponTestRace::CollectTicket(int x) {
    engine::Debug::Log("WeaponTest: a ticket at " + std::to_string(x));
}

// ---- WeaponTestPanel -----------------------------------------------------------------------------

void WeaponTestPanel::Start() {
    Pool::Init();
    if (Car2DWeaponModuleBase* weapon = car.weapon.Get()) {
        // Maximum and current value are both set, so the car starts with a full load of 30.
        weapon->_Barrel().MaxValue = kBombs;
        weapon->_Barrel().Value(kBombs);
        // What the player car's throw callback does: the bomb is armed, its fuse hisses.
        weapon->ShootCallback = [](engine::SceneObject& shot) {
            BombLogic::instance().bomb(shot);
            Audio::PlayAsync("gfx_bomb_01_sn", Audio::soundVolume(), true);
            Audio::PlayAsync("gfx_bomb_02_sn");
        };
    }
    if (auto* follow = engine::FindObjectOfType<CarFollow>()) {
        if (engine::SceneObject* root = car.root.Get()) follow->StartFollow(*root);
    }
}

void WeaponTestPanel::Update() {
    if (driving) {
        // The throttle is given anew each frame while driving is on; the brake, by contrast, is
        // switched once in Drive.
        if (Car2DEngineModuleBase* e = car.engine.Get()) e->Move(1.0f);
    }
    ReleaseEnemies();
    Report();
}

void WeaponTestPanel::ReleaseEnemies() {
    engine::SceneObject* c = car.root.Get();
    // The enemy comes when the car reaches x 65, which is 125 less 60. Until then this returns
    // early on every frame, and afterwards enemyCame_ keeps it from running again.
    if (enemyCame_ || !c || c->GetTransform().Position().x < kEnemyStart - kEnemyWakeDistance) return;
    // The flag is set before the enemy is made, so a missing template is not tried again each
    // frame.
    enemyCame_ = true;
    // As the race sets an enemy up: shown, its kind chosen, aimed at the car, and registered with
    // every weapon module under the car (the gun's among them).
    engine::SceneObject* e = engine::Engine::Get().GetTemplates().Instantiate(
        EnemyTemplateName(1), {kEnemyStart, 2.0f, 0.0f}, 0.0f);
    auto* ai = e ? e->GetComponent<Car2DAIController>() : nullptr;
    if (!ai) return;
    ai->constructor().location = 1;
    ai->constructor().SetCar(1);
    ai->Init(&c->GetTransform());
    std::vector<Car2DWeaponModuleBase*> modules;
    c->GetComponentsInChildren(modules);
    for (Car2DWeaponModuleBase* m : modules) m->AddTarget(*e);
    ai->OnDie.Add(*this, [] { engine::Debug::Log("WeaponTest: the enemy car is blown up"); });
}

void WeaponTestPanel::OnGUI() {
    static constexpr const char* kBombLabels[] = {"Bomb 0", "Bomb 1", "Bomb 2", "Bomb 3", "Bomb 4", "Bomb 5"};
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    // The window covers the whole display from its top-left corner, so the cursor positions set
    // below are screen pixels.
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    if (ImGui::Begin("WeaponTest", nullptr, TestRoad::kPanelFlags)) {
        const auto button = [](const char* label, int column, int row) {
            ImGui::SetCursorPos(
                {10.0f + kColumn * static_cast<float>(column), 10.0f + kRow * static_cast<float>(row)});
            return ImGui::Button(label, {kButtonWidth, kButtonHeight});
        };
        // The label names what a press will do, not the present state.
        if (button(driving ? "Stop" : "Drive", 0, 0)) Drive(!driving);
        const engine::SceneObject* m = magnet.Get();
        if (button(m && m->ActiveSelf() ? "Magnet off" : "Magnet on", 1, 0)) ToggleMagnet();
        const engine::SceneObject* g = gun.Get();
        if (button(g && g->ActiveSelf() ? "Gun off" : "Gun on", 2, 0)) ToggleGun();
        // The loop bound, the label array and the cast to Pool::Bombs in Throw all rely on the
        // same six kinds, numbered from 0; a new kind has to be added to each.
        for (int kind = 0; kind < 6; ++kind) {
            if (button(kBombLabels[kind], kind, 1)) Throw(kind);
        }
        ImGui::SetCursorPos({10.0f, 10.0f + kRow * 2.0f});
        ImGui::Text("Rubies %d of %d   crates broken %d of %d", race ? race->rubies : 0, rubyCount,
                    CratesBroken(), static_cast<int>(crates.size()));
    }
    ImGui::End();
}

void WeaponTestPanel::Throw(int kind) {
    Car2DWeaponModuleBase* weapon = car.weapon.Get();
    const engine::SceneObject* spawner = bombSpawner.Get();
    // Weapon and spawner are checked before the pool is asked, so a throw that cannot happen takes
    // no bomb out of it.
    if (!weapon || !spawner) return;
    engine::SceneObject* bomb = Pool::instance().GetObject(Pool::Name(static_cast<Pool::Bombs>(kind)));
    auto* body = bomb ? bomb->GetComponent<engine::Rigidbody2D>() : nullptr;
    if (!body) return;
    bomb->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // The direction points back and up at 45 degrees, over the tail towards the crates. Arming and
    // sound are not done here but in the ShootCallback set in Start.
    weapon->Fire(*body, spawner->GetTransform().Position().xy(), {-1.0f, 1.0f});
}

void WeaponTestPanel::Drive(bool on) {
    driving = on;
    // Stopping locks the wheels, so the car halts where it is told to.
    if (Car2DEngineModuleBase* e = car.engine.Get()) e->Break(!on);
}

void WeaponTestPanel::ToggleMagnet() {
    engine::SceneObject* m = magnet.Get();
    if (!m) return;
    if (!m->ActiveSelf()) {
        m->SetActive(true);
    } else if (auto* script = m->GetComponent<MagnetScript>()) {
        // Switching off goes through the magnet's own script, not SetActive, so the script decides
        // how it ends. The button's label follows ActiveSelf and changes when the object is really
        // hidden.
        script->Disable();
    }
}

void WeaponTestPanel::ToggleGun() {
    engine::SceneObject* g = gun.Get();
    if (!g) return;
    // The state is read again after this line, so the module is asked for just when the gun has
    // been shown, not when it has been hidden.
    g->SetActive(!g->ActiveSelf());
    // The gun's weapon module exists from its first showing, so enemies set up later know it.
    if (auto* script = g->ActiveSelf() ? g->GetComponent<TurelScript>() : nullptr) script->TurelModule();
}

int WeaponTestPanel::CratesBroken() const {
    int broken = 0;
    for (const engine::Ref<engine::SceneObject>& crate : crates) {
        const engine::SceneObject* c = crate.Get();
        // A crate counts as broken when its object is gone or merely inactive, so both ways of
        // removing it give the same total. Nothing is stored: the panel's text and Report each
        // count afresh.
        broken += !c || !c->ActiveSelf() ? 1 : 0;
    }
    return broken;
}

void WeaponTestPanel::Report() {
    const int rubies = race ? race->rubies : 0;
    const int broken = CratesBroken();
    // Update calls this every frame, so it compares with the last reported numbers and writes a
    // line just when one of them has changed.
    if (rubies == reportedRubies_ && broken == reportedCrates_) return;
    reportedRubies_ = rubies;
    reportedCrates_ = broken;
    engine::Debug::Log("WeaponTest: " + std::to_string(rubies) + " of " + std::to_string(rubyCount) +
                       " rubies, " + std::to_string(broken) + " of " + std::to_string(crates.size()) +
                       " crates broken");
}

// This registers the builders alone. The pickup, cage, sign, magnet, gun and turret templates that
// BuildWeaponTest names must be in the engine's registry before the scene is built, or those
// pieces are left out.
void RegisterVehicleWeaponScenes(engine::SceneManager& scenes) {
    scenes.Register("TestGun", BuildTestGun);
    scenes.Register("WeaponTest", BuildWeaponTest);
}
