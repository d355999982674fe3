/*
 * Builds two hand-driven scenes for trying out vehicle weapons and runs the components that drive
 * them. One scene holds a fixed gun firing on a timer; the other a long road with a car, crates,
 * rubies, cages, an enemy and a turret. The road's builder fills a panel with references to what
 * it placed, and the panel's buttons then throw bombs, drive, and switch the magnet and gun. A
 * separate race component is installed as the current race, taking damage meant for the car and
 * counting rubies, which the panel reads back. References may be empty, so handlers check them
 * before use.
 */
#include "vehicles/weapons/WeaponScenes.hpp"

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
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"
#include "vehicles/CarsValues.hpp"
#include "vehicles/FollowSystem.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/pool/CollectibleItem.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/weapons/BombLogic.hpp"
#include "vehicles/weapons/CannonballLogic.hpp"
#include "vehicles/weapons/TurelLogic.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

// The panel window covers the whole display, so it has to be invisible, immovable and kept behind
// other windows; without saved settings, ImGui does not restore an old layout over it.
constexpr ImGuiWindowFlags kPanelFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                         ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                         ImGuiWindowFlags_NoBringToFrontOnFocus;

// `halfHeight` is half of what the view shows from top to bottom: 7 gives 14 units. The depth in
// `at` puts the camera at z -10, away from the scene's objects at z 0.
engine::SceneObject& MakeCamera(Vec3 at, float halfHeight) {
    engine::SceneObject& o = engine::CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.GetTransform().SetPosition(at);
    auto& camera = o.AddComponent<engine::Camera>();
    camera.orthographicSize = halfHeight;
    camera.clearViewport = true;
    camera.background = {0.55f, 0.78f, 0.93f, 1.0f};
    return o;
}

/// Flat ground from `from` to `to` at y 0: a two-sided edge under tiles of grass and dirt.
void MakeRoad(float from, float to) {
    engine::SceneObject& ground = engine::CreateObject("Ground");
    ground.SetLayer(GameLayers::Ground());
    ground.AddComponent<engine::EdgeCollider2D>().SetPoints({{from, 0.0f}, {to, 0.0f}});
    // Tiles a little wider than their step, so no seam shows between them.
    constexpr float kTile = 2.56f;
    constexpr float kOverlap = 1.02f;
    constexpr int kDirtRows = 4;
    // Rounded up so the tiles reach the end of the collider: 300 units / 2.56 is 117.2, so 118
    // columns are laid and the last one ends about 2 units past `to`.
    const int columns = static_cast<int>(std::ceil((to - from) / kTile));
    for (int column = 0; column < columns; ++column) {
        const float x = from + kTile * (static_cast<float>(column) + 0.5f);
        for (int row = 0; row <= kDirtRows; ++row) {
            engine::SceneObject& tile = engine::CreateObject("Tile", &ground.GetTransform());
            // The half step places tile centres so that row 0 is centred at y -1.28 and its top
            // edge meets the collider at y 0. Depth 1 keeps the tiles apart from the objects at z
            // 0.
            tile.GetTransform().SetPosition({x, -kTile * (static_cast<float>(row) + 0.5f), 1.0f});
            tile.GetTransform().SetLocalScale({kOverlap, kOverlap, 1.0f});
            auto& look = tile.AddComponent<engine::SpriteRenderer>("world", row == 0 ? "ground" : "dirt");
            look.SetSortingLayerName("Ground");
            // The grass row sorts above the dirt, so where the enlarged tiles overlap the grass
            // edge stays in front.
            look.SetSortingOrder(row == 0 ? 1 : 0);
        }
    }
}

// Instantiates a template and positions it relative to `parent`, or in the world when there is
// none. Returns null when no object could be made, so callers that keep the result test it first.
engine::SceneObject* Place(std::string_view name, Vec2 at, engine::Transform* parent = nullptr) {
    engine::SceneObject* o = engine::Engine::Get().GetTemplates().Instantiate(name, parent, true);
    if (o) o->GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
    return o;
}

// ---- TestGun -------------------------------------------------------------------------------------

void BuildTestGun() {
    MakeCamera({2.0f, 3.0f, -10.0f}, 7.0f);
    MakeRoad(-20.0f, 20.0f);
    engine::SceneObject& gun = engine::CreateObject("Gun");
    gun.GetTransform().SetPosition({-8.0f, 0.6f, 0.0f});
    gun.GetTransform().SetRotation(40.0f);
    gun.AddComponent<engine::SpriteRenderer>("weapons", "tank_cannon");
    engine::SceneObject& muzzle = engine::CreateObject("Muzzle", &gun.GetTransform());
    // Only the line from the gun to this point sets the shot's direction; since the muzzle is a
    // child, turning the gun by 40 degrees turns the shots with it.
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
// Both the step between crates in the pyramid and the base of their scale, so changing it resizes
// and respaces them together.
constexpr float kCrateSize = 1.1f;
constexpr float kCrateMass = 2.0f;
constexpr int kCrateHealth = 30;
constexpr int kRubies = 8;
constexpr float kRubyHeight = 7.0f;
// Used twice: as the enemy's starting x, and as the point from which the distance that wakes it is
// measured.
constexpr float kEnemyStart = 125.0f;
/// Bombs the car carries here: enough for every kind a few times.
constexpr float kBombs = 30.0f;

// A crate that breaks once its 30 health is spent and leaves one scrap of each of three kinds.
// `at` is its centre, so a crate resting on the ground needs half a crate size as its y.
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
    engine::SceneObject& camera = MakeCamera({0.0f, 4.0f, -10.0f}, 12.0f);
    camera.AddComponent<CarFollow>();
    MakeRoad(kRoadFrom, kRoadTo);

    // The race and the panel come first so that the steps below can hand them each object as it is
    // built.
    auto& race = engine::CreateObject("WeaponTestRace").AddComponent<WeaponTestRace>();
    auto& panel = engine::CreateObject("WeaponTest").AddComponent<WeaponTestPanel>();
    panel.race = race;

    // Falls back to default tuning when the player's record cannot be had, so the scene still gets
    // a car. The car builder receives a pointer to this local, which therefore has to stay alive
    // through the call.
    const CarsValues::StartData tuning =
        CarsValues::StartData::GetCarSettings(false, 0).value_or(CarsValues::StartData{});
    panel.car = BuildModuleCar({&tuning, 1}, kCarStart, ModuleCarRole::Player, ModuleCarShape::Player());
    engine::SceneObject& car = *panel.car.root;
    race.car = car;
    engine::SceneObject& spawner = engine::CreateObject("BombSpawner", &car.GetTransform());
    spawner.GetTransform().SetLocalPosition(kBombSpawner);
    panel.bombSpawner = spawner;
    // The magnet and the gun start hidden and are switched on from the panel. If the template
    // yields nothing, the panel's reference stays empty and the button does nothing.
    if (engine::SceneObject* magnet = Place("Magnet", kMagnetMount, &car.GetTransform())) {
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
            // Each row starts half a crate further right, so a crate rests across the two below
            // it. Row 0 stands at x -17, -15.9 and -14.8 with centres at y 0.55; row 1 at -16.45
            // and -15.35 with y 1.65; the top one at -15.9 with y 2.75.
            const float x = -17.0f + kCrateSize * (static_cast<float>(i) + 0.5f * static_cast<float>(row));
            panel.crates.emplace_back(MakeCrate({x, kCrateSize * (static_cast<float>(row) + 0.5f)}));
        }
    }
    // Eight rubies 5 units apart, from x 25 to x 60.
    for (int i = 0; i < kRubies; ++i)
        Place("Pickup_Rubin", {25.0f + 5.0f * static_cast<float>(i), kRubyHeight});
    panel.rubyCount = kRubies;
    Place("start_sign", {-5.0f, 6.0f});
    Place("Cage_1", {80.0f, 0.0f});
    Place("Cage_2", {118.0f, 0.0f});
    Place("finish_sign", {143.0f, 6.0f});
    Place("Turret", {150.0f, 0.0f});
    // A first-pack biter coming the other way, for the gun.
    if (const auto ai = CarsValues::StartData::GetCarSettings(true, 0)) {
        // The enemy needs both the general enemy record and the one for its kind, passed in that
        // order; if either is missing the scene runs without an enemy and the panel's list stays
        // empty.
        if (const auto kind = CarsValues::StartData::GetCurrentAISettings(0)) {
            const CarsValues::StartData records[] = {*ai, *kind};
            const ModuleCar enemy = BuildModuleCar(records, {kEnemyStart, 1.8f}, ModuleCarRole::Enemy,
                                                   ModuleCarShape::Enemy(), -1);
            // It waits, wheels locked, until the car comes near.
            enemy.engine->moduleEnabled(false);
            // ReleaseEnemies undoes both steps, this lock and the disabled module; changing one
            // side means changing the other.
            enemy.engine->Break(true);
            panel.enemies.push_back(enemy.root);
        }
    }
}

}  // namespace

// ---- TestGun -------------------------------------------------------------------------------------

void TestGun::Start() {
    // The pool is set up before the coroutine starts, since each shot takes its bullet from it.
    Pool::Init();
    StartCoroutine(shoting(), "shoting");
}

engine::Routine TestGun::shoting() {
    for (;;) {
        // Waiting at the top of the loop delays the first shot by one interval, and also means
        // that a missing muzzle is simply tried again an interval later instead of spinning.
        co_await engine::WaitSeconds{kInterval};
        const engine::SceneObject* muzzle = muzzlePoint.Get();
        if (!muzzle) continue;
        const Vec3 from = muzzle->GetTransform().Position();
        const Vec3 line = from - GetTransform().Position();
        const float length = line.Length();
        // Dividing by the length gives a unit direction, so `force` alone sets the speed; at 40
        // degrees it comes out near (0.77, 0.64). A muzzle lying exactly on the pivot would divide
        // by zero, so the shot then goes right.
        const Vec2 direction = length > 0.0f ? line.xy() / length : Vec2{1.0f, 0.0f};
        engine::SceneObject* flame = Pool::instance().GetObject(Pool::Name(Pool::Explosion::exp7));
        CannonballLogic::instance().fireBullets(
            [](engine::SceneObject* hit, Vec2 point) {
                // The explosion is shown only for a real hit; a report without an object leaves no
                // effect.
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
    // Uninstalls only while this race is still the current one, so a race installed after it is
    // not removed when this one goes.
    if (Get() == this) Uninstall();
}

void WeaponTestRace::HitMainCar(float damage) {
    if (const engine::SceneObject* c = car.Get()) {
        // The sign of `damage` does not matter: 8 and -8 both take 8 off the car's health.
        if (auto* health = c->GetComponent<Car2DHealthModuleBase>()) health->ChangeHealth(-std::abs(damage));
    }
}

// Only rubies are counted and heard here; other pickups are just logged, and `rubies` stays as it
// was.
void WeaponTestRace::Collect(enItem item, int amount) {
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
        // The limit is raised before the barrel is filled, so the 30 bombs fit within it.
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
        // The throttle is given again each frame while driving, so clearing `driving` is enough to
        // end it.
        if (Car2DEngineModuleBase* e = car.engine.Get()) e->Move(1.0f);
    }
    ReleaseEnemies();
    BlowUpEnemies();
    Report();
}

// Plays the wreck of an enemy whose health has run out. The car is hidden rather than destroyed
// and stays in the list, so the check for a shown car is what limits the blast to one time.
void WeaponTestPanel::BlowUpEnemies() {
    for (const engine::Ref<engine::SceneObject>& enemy : enemies) {
        engine::SceneObject* e = enemy.Get();
        auto* health = e ? e->GetComponent<Car2DHealthModuleBase>() : nullptr;
        if (!health || !e->ActiveSelf() || health->_Barrel().Value() > 0.0f) continue;
        const Vec3 at = e->GetTransform().Position();
        Pool::Animate(Pool::Explosion::exp26, at);
        Pool::ScrapEnemy(at.xy(), 1);
        Audio::PlayAsync("crash_car_01_sn");
        e->SetActive(false);
        engine::Debug::Log("WeaponTest: the enemy car is blown up");
    }
}

// Wakes the waiting enemies once the player's car is within the wake distance of their starting x.
// The flag makes this happen once, even if the car backs away and returns.
void WeaponTestPanel::ReleaseEnemies() {
    const engine::SceneObject* c = car.root.Get();
    if (enemiesReleased_ || !c || c->GetTransform().Position().x < kEnemyStart - kEnemyWakeDistance) return;
    enemiesReleased_ = true;
    for (const engine::Ref<engine::SceneObject>& enemy : enemies) {
        const engine::SceneObject* e = enemy.Get();
        if (auto* engineModule = e ? e->GetComponent<Car2DEngineModuleBase>() : nullptr) {
            engineModule->Break(false);
            engineModule->moduleEnabled(true);
        }
    }
}

void WeaponTestPanel::OnGUI() {
    static constexpr const char* kBombLabels[] = {"Bomb 0", "Bomb 1", "Bomb 2", "Bomb 3", "Bomb 4", "Bomb 5"};
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    // Position and size apply to the next window begun, so both calls have to come before Begin.
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    if (ImGui::Begin("WeaponTest", nullptr, kPanelFlags)) {
        // Places buttons on a grid with a 10 pixel margin: column 2, row 0 sits two column steps
        // from the left edge. Returns true in the frame the button is clicked.
        const auto button = [](const char* label, int column, int row) {
            ImGui::SetCursorPos(
                {10.0f + kColumn * static_cast<float>(column), 10.0f + kRow * static_cast<float>(row)});
            return ImGui::Button(label, {kButtonWidth, kButtonHeight});
        };
        // The label names what a click will do, so it shows the opposite of the current state.
        if (button(driving ? "Stop" : "Drive", 0, 0)) Drive(!driving);
        const engine::SceneObject* m = magnet.Get();
        if (button(m && m->ActiveSelf() ? "Magnet off" : "Magnet on", 1, 0)) ToggleMagnet();
        const engine::SceneObject* g = gun.Get();
        if (button(g && g->ActiveSelf() ? "Gun off" : "Gun on", 2, 0)) ToggleGun();
        for (int kind = 0; kind < 6; ++kind) {
            // The loop index serves as label index, column and bomb kind at once, so adding a bomb
            // means extending the labels and the loop bound together.
            if (button(kBombLabels[kind], kind, 1)) Throw(kind);
        }
        ImGui::SetCursorPos({10.0f, 10.0f + kRow * 2.0f});
        ImGui::Text("Rubies %d of %d   crates broken %d of %d", race ? race->rubies : 0, rubyCount,
                    CratesBroken(), static_cast<int>(crates.size()));
    }
    // ImGui needs End after each Begin, even when Begin returned false, so it stands outside the
    // condition.
    ImGui::End();
}

// `kind` is cast straight to the pool's bomb enum without a range check, so callers have to pass a
// number that names a bomb. With no weapon or spawner, nothing is taken from the pool.
void WeaponTestPanel::Throw(int kind) {
    Car2DWeaponModuleBase* weapon = car.weapon.Get();
    const engine::SceneObject* spawner = bombSpawner.Get();
    if (!weapon || !spawner) return;
    engine::SceneObject* bomb = Pool::instance().GetObject(Pool::Name(static_cast<Pool::Bombs>(kind)));
    auto* body = bomb ? bomb->GetComponent<engine::Rigidbody2D>() : nullptr;
    if (!body) return;
    // An absolute scale, not a multiplication, so a bomb that comes back from the pool is again
    // twice its size and not four times. Its ball of radius 0.3 becomes 0.6.
    bomb->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // Thrown up and to the left, which is behind a car facing right, toward the crates.
    weapon->Fire(*body, spawner->GetTransform().Position().xy(), {-1.0f, 1.0f});
}

void WeaponTestPanel::Drive(bool on) {
    driving = on;
    // Stopping locks the wheels, so the car halts where it is told to.
    if (Car2DEngineModuleBase* e = car.engine.Get()) e->Break(!on);
}

// Switching on just shows the object, but switching off goes through the magnet's own script
// rather than hiding it here, so a magnet without that script stays on.
void WeaponTestPanel::ToggleMagnet() {
    engine::SceneObject* m = magnet.Get();
    if (!m) return;
    if (!m->ActiveSelf()) {
        m->SetActive(true);
    } else if (auto* script = m->GetComponent<MagnetScript>()) {
        script->Disable();
    }
}

void WeaponTestPanel::ToggleGun() {
    engine::SceneObject* g = gun.Get();
    if (!g) return;
    g->SetActive(!g->ActiveSelf());
    auto* script = g->GetComponent<TurelScript>();
    // Going on only when the gun has just been shown means that switching it off leaves its target
    // list alone.
    if (!g->ActiveSelf() || !script) return;
    // The race registers its enemy cars with every weapon module under the player's car.
    Car2DWeaponModuleBase& module = script->TurelModule();
    for (const engine::Ref<engine::SceneObject>& enemy : enemies) {
        if (engine::SceneObject* e = enemy.Get()) {
            // Removing first keeps a car from being listed twice when the gun is switched on
            // again. Blown-up enemies are registered too, but the gun shoots only at a target that
            // is shown.
            module.RemoveTarget(*e);
            module.AddTarget(*e);
        }
    }
}

int WeaponTestPanel::CratesBroken() const {
    int broken = 0;
    for (const engine::Ref<engine::SceneObject>& crate : crates) {
        const engine::SceneObject* c = crate.Get();
        // A crate counts as broken whether its object is gone or merely hidden, so the count holds
        // however the crate was taken away.
        broken += !c || !c->ActiveSelf() ? 1 : 0;
    }
    return broken;
}

void WeaponTestPanel::Report() {
    const int rubies = race ? race->rubies : 0;
    const int broken = CratesBroken();
    // Runs each frame, so it logs only when one of the two counts has changed since the last line.
    if (rubies == reportedRubies_ && broken == reportedCrates_) return;
    reportedRubies_ = rubies;
    reportedCrates_ = broken;
    engine::Debug::Log("WeaponTest: " + std::to_string(rubies) + " of " + std::to_string(rubyCount) +
                       " rubies, " + std::to_string(broken) + " of " + std::to_string(crates.size()) +
                       " crates broken");
}

// Makes both scenes available by name; the names are the keys by which they are later loaded.
void RegisterVehicleWeaponScenes(engine::SceneManager& scenes) {
    scenes.Register("TestGun", BuildTestGun);
    scenes.Register("WeaponTest", BuildWeaponTest);
}
