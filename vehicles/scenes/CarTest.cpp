#include "vehicles/scenes/CarTest.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Log.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/platform/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DConstructor.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"
#include "vehicles/Car2DSuspensionModuleBase.hpp"
#include "vehicles/CarsValues.hpp"
#include "vehicles/FollowSystem.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/scenes/CarTestEnemies.hpp"

namespace cartest {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kFirstX = -40.0f;
constexpr float kPointStep = 1.0f;
/// Depth of the earth below the road's surface, drawn as one band.
constexpr float kEarthDepth = 30.0f;
constexpr float kGrassDepth = 0.6f;

/// The ramp: rises over 30 units to 5 above the road, then drops away.
float Ramp(float x) {
    const float u = x - (kRampTopX - 30.0f);
    if (u < 0.0f || x > kRampTopX) return 0.0f;
    const float t = u / 30.0f;
    return 5.0f * t * t;
}

/// Rolling hills after the first stretch, gentle before the jump and after the wall.
float Hills(float x) {
    if (x < 20.0f) return 0.0f;
    const float ramp = std::min(1.0f, (x - 20.0f) / 20.0f);
    return ramp * (1.2f * std::sin(0.08f * x) + 0.4f * std::sin(0.23f * x));
}

/// A flat floor under the crates and the wall, so they stand until the car arrives, eased into the
/// hills over 10 units on each side.
float Floor(float x, float h) {
    constexpr float kEase = 10.0f;
    const float from = kCratesX - 12.0f;
    const float to = kWallX + 12.0f;
    const float flat = Hills(from);
    float w = 0.0f;
    if (x >= from && x <= to) {
        w = 1.0f;
    } else if (x > from - kEase && x < from) {
        w = (x - (from - kEase)) / kEase;
    } else if (x > to && x < to + kEase) {
        w = (to + kEase - x) / kEase;
    }
    w = w * w * (3.0f - 2.0f * w);
    return h + (flat - h) * w;
}

/// A band of the road's outline from `top` down `depth`, textured every 8 units.
engine::MeshData Band(float depth, float shift) {
    engine::MeshData m;
    for (float x = kFirstX; x <= kRoadEnd; x += kPointStep) {
        const float y = Height(x) - shift;
        const float u = (x - kFirstX) / 8.0f;
        m.vertices.push_back({x, y});
        m.uvs.push_back({u, 1.0f});
        m.vertices.push_back({x, y - depth});
        m.uvs.push_back({u, depth > 2.0f ? -depth / 8.0f : 0.0f});
    }
    const int columns = static_cast<int>(m.vertices.size()) / 2;
    for (int i = 0; i + 1 < columns; ++i) {
        const int a = 2 * i;
        m.triangles.insert(m.triangles.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    return m;
}

void MakeRoad() {
    engine::SceneObject& ground = engine::CreateObject("Ground");
    ground.SetLayer(GameLayers::Ground());
    std::vector<Vec2> points;
    for (float x = kFirstX; x <= kRoadEnd; x += kPointStep) points.push_back({x, Height(x)});
    // The jump's lip drops straight down, so the car leaves it flying.
    ground.AddComponent<engine::EdgeCollider2D>().SetPoints(std::move(points));
    auto& grass = ground.AddComponent<engine::MeshRenderer>();
    grass.SetTexture("world", "ground");
    grass.SetMesh(Band(kGrassDepth, 0.0f));
    grass.SetSortingLayerName("Ground");
    grass.SetSortingOrder(1);
    engine::SceneObject& earth = engine::CreateObject("Earth", &ground.GetTransform());
    auto& dirt = earth.AddComponent<engine::MeshRenderer>();
    dirt.SetTexture("world", "dirt");
    dirt.SetMesh(Band(kEarthDepth, kGrassDepth - 0.05f));
    dirt.SetSortingLayerName("Ground");
}

/// Size of a sprite as drawn at `scale`; a unit square when it is missing.
Vec2 SpriteSize(std::string_view collection, std::string_view sprite, float scale) {
    const engine::Sprite* s = engine::FindSprite(collection, sprite);
    return s ? s->WorldSize() * scale : Vec2{scale, scale};
}

/// A breakable obstacle standing on the road: health, the debris pictures of its family, a box the
/// size of its picture. Dynamic ones are pushed about; static ones stand until broken.
engine::SceneObject& MakeObstacle(const std::string& name, std::string_view sprite, Vec2 at, float scale,
                                  int health, Pool::ScrapDynamic firstPiece, int pieces, bool dynamic) {
    const Vec2 size = SpriteSize("obstacles", sprite, scale);
    engine::SceneObject& o = engine::CreateObject(name);
    o.SetLayer(GameLayers::Objects());
    o.SetTag("Object");
    o.GetTransform().SetPosition({at.x, at.y + size.y * 0.5f, 0.0f});
    engine::SceneObject& look = engine::CreateObject("Sprite", &o.GetTransform());
    look.GetTransform().SetLocalScale({scale, scale, 1.0f});
    look.AddComponent<engine::SpriteRenderer>("obstacles", sprite);
    o.AddComponent<engine::BoxCollider2D>().SetSize(size * 0.95f);
    if (dynamic) o.AddComponent<engine::Rigidbody2D>().SetMass(2.0f);
    auto& actor = o.AddComponent<ObjectActor>();
    actor.Health = health;
    actor.Damage = 2;
    actor.CollisionSound = ObjectActor::enCollSound::crash_metal_01_sn;
    actor.CrashSound = ObjectActor::enCrashSound::crash_wood_01_sn;
    for (int i = 0; i < pieces; ++i) {
        actor.scrapsDynamicObject.push_back(
            {static_cast<Pool::ScrapDynamic>(static_cast<int>(firstPiece) + i), 1});
    }
    return o;
}

/// A pyramid of wooden crates, and a brick wall across the road that a fast car breaks.
void MakeObstacles() {
    const float floor = Hills(kCratesX - 12.0f);
    const Vec2 crate = SpriteSize("obstacles", "crate_wood", 1.0f);
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 3 - row; ++i) {
            const float x =
                kCratesX + (static_cast<float>(i) + 0.5f * static_cast<float>(row)) * crate.x * 1.05f;
            MakeObstacle("Crate" + std::to_string(n++), "crate_wood",
                         {x, floor + static_cast<float>(row) * crate.y * 1.02f}, 1.0f, 25,
                         Pool::ScrapDynamic::sc_boxes1, 6, true);
        }
    }
    for (int i = 0; i < 2; ++i) {
        MakeObstacle("Wall" + std::to_string(i), "wall_brick", {kWallX, floor + static_cast<float>(i) * 1.9f},
                     1.4f, 12, Pool::ScrapDynamic::sc_bricks1, 5, false);
    }
    // Past each enemy's jump, a wall that holds the car until a bomb breaks it.
    for (std::size_t w = 0; w < kWaves.size(); ++w) {
        const float x = kWaves[w].lip + kWaveWallAfterLip;
        for (int i = 0; i < 2; ++i) {
            MakeObstacle("WaveWall" + std::to_string(w) + std::to_string(i), "wall_brick",
                         {x, Height(x) + static_cast<float>(i) * 1.9f}, 1.4f, 300,
                         Pool::ScrapDynamic::sc_bricks1, 5, false);
        }
    }
}

void BuildCarTest() {
    MakeRoad();
    MakeObstacles();
    const auto tuning = CarsValues::StartData::GetCarSettings(false, 0);
    if (!tuning) {
        engine::Debug::LogError("CarTest: no tuning for the player's car");
        return;
    }
    const ModuleCar car = BuildModuleCar({&*tuning, 1}, {kStartX, Height(kStartX) + 2.0f},
                                         ModuleCarRole::Player, ModuleCarShape::Player());
    engine::SceneObject& root = *car.root;
    root.SetName("TestCar");
    root.AddComponent<CarTestDrive>().car = car;

    engine::SceneObject& race = engine::CreateObject("_raceLogic");
    race.AddComponent<CarTestRace>().car = root;
    race.AddComponent<CarTestEnemies>().car = root;

    engine::SceneObject& camera = engine::CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({kStartX, 4.0f, -10.0f});
    auto& cam = camera.AddComponent<engine::Camera>();
    cam.orthographicSize = 12.0f;
    cam.background = {0.55f, 0.78f, 0.93f, 1.0f};
    camera.AddComponent<CarFollow>();
}

}  // namespace

float Height(float x) {
    return Floor(x, Hills(x) + Ramp(x)) + WaveJumps(x);
}

void CarTestDrive::Update() {
    // Fingers: the left fifth tilts back, the right fifth forward, the bottom middle fires the turbo.
    const float width = static_cast<float>(engine::RenderPipeline::ScreenWidth());
    const float height = static_cast<float>(engine::RenderPipeline::ScreenHeight());
    float tilt = 0.0f;
    bool turbo = false;
    for (const engine::Touch& t : engine::Input::Touches()) {
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) continue;
        if (t.position.x < width * 0.2f) {
            tilt += 1.0f;
        } else if (t.position.x > width * 0.8f) {
            tilt -= 1.0f;
        } else if (t.position.y > height * 0.6f) {
            turbo = true;
        }
    }
    if (engine::Input::GetKey(engine::Key::Left)) tilt += 1.0f;
    if (engine::Input::GetKey(engine::Key::Right)) tilt -= 1.0f;
    if (engine::Input::GetKey(engine::Key::Up) || engine::Input::GetKey(engine::Key::Space)) turbo = true;
    tilt_ = std::clamp(tilt, -1.0f, 1.0f);
    turbo_ = turbo;

    if (Car2DEngineModuleBase* engineModule = car.engine.Get()) engineModule->Move(1.0f);
    if (Car2DSuspensionModuleBase* suspension = car.suspension.Get()) suspension->Rotate(tilt_);
    if (Car2DPowerModuleBase* power = car.power.Get()) power->UsePower(turbo_);
}

void CarTestRace::Awake() {
    RaceCalls::Install(*this);
}

void CarTestRace::Start() {
    Pool::Init();  // the debris of broken obstacles comes from the pool
    // Once every object of the scene is live, the camera can find the car and itself.
    engine::SceneObject* c = car.Get();
    CarFollow* follow = engine::FindObjectOfType<CarFollow>();
    if (c && follow) follow->StartFollow(*c);
}

void CarTestRace::HitMainCar(float damage) {
    if (engine::SceneObject* c = car.Get()) c->SendMessage("ChangeHealth", -std::fabs(damage));
}

void CarTestRace::EatMainCar(float damage) {
    if (engine::SceneObject* c = car.Get()) c->SendMessage("ChangeHealth", -damage);
    if (auto* waves = GetComponent<CarTestEnemies>()) waves->OnBite(damage);
}

void CarTestRace::onAIKilled(int kind, Car2DAIController& enemy) {
    const int pack = enemy.constructor().location;
    const int paid = pack * (kind < 4 ? kind * 10 : 100);
    rubies += paid;
    if (auto* waves = GetComponent<CarTestEnemies>()) waves->OnKilled(enemy, paid);
}

void Register(engine::SceneManager& scenes) {
    scenes.Register("CarTest", BuildCarTest);
}

}  // namespace cartest
