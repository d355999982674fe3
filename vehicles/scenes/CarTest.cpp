#include "vehicles/scenes/CarTest.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/scenes/ScreenParts.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/ui/Selectable.hpp"
#include "vehicles/Car2DAnimatorSkiner.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"
#include "vehicles/FollowSystem.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/PlayerCars.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/Pool.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kRoadFrom = -40.0f;
constexpr float kRoadTo = 700.0f;
constexpr float kPitDepth = -25.0f;
constexpr float kRampFrom = 160.0f;
constexpr float kRampTo = 184.0f;
constexpr float kRampHeight = 8.0f;
/// Sampling of the road's outline.
constexpr float kStep = 0.5f;
/// Ground art: one texture repeat in world units, the grass strip's depth and the dirt's bottom.
constexpr float kTile = 2.56f;
constexpr float kStrip = 1.2f;
constexpr float kBottom = -45.0f;
/// Close-up half height of the camera for looking at the car.
constexpr float kLookSize = 4.0f;

int selected = 0;

float Smooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

/// Rolling hills between x0 and x1, eased in and out so they meet flat road at both ends.
float Hills(float x, float x0, float x1, float phase) {
    if (x <= x0 || x >= x1) return 0.0f;
    const float t = x - x0;
    const float ease = Smooth(x0, x0 + 15.0f, x) * (1.0f - Smooth(x1 - 15.0f, x1, x));
    return ease * (1.8f * std::sin(0.13f * t + phase) + 0.3f * std::sin(0.37f * t));
}

/// The outline of the road from start to end, with the jump's drop and the pit's walls.
std::vector<Vec2> RoadPoints() {
    std::vector<Vec2> points;
    for (float x = kRoadFrom; x <= kRoadTo + 0.01f; x += kStep) {
        if (x > CarTest::kPitFrom && x < CarTest::kPitTo) continue;
        if (x == CarTest::kPitTo) points.push_back({x, kPitDepth});
        points.push_back({x, CarTest::Height(x)});
        if (x == kRampTo) points.push_back({x + 0.6f, 0.0f});
        if (x == CarTest::kPitFrom) points.push_back({x, kPitDepth});
    }
    return points;
}

/// A band of quads under the road's outline: a grass strip, or the dirt below it.
engine::MeshData Band(const std::vector<Vec2>& road, bool strip) {
    engine::MeshData m;
    for (std::size_t i = 0; i < road.size(); ++i) {
        const Vec2 p = road[i];
        const float top = strip ? p.y : p.y - kStrip + 0.05f;
        const float bottom = strip ? p.y - kStrip : kBottom;
        m.vertices.push_back({p.x, top});
        m.vertices.push_back({p.x, bottom});
        m.uvs.push_back(strip ? Vec2{p.x / kTile, 1.0f} : Vec2{p.x / kTile, top / kTile});
        m.uvs.push_back(strip ? Vec2{p.x / kTile, 0.0f} : Vec2{p.x / kTile, bottom / kTile});
        if (i + 1 == road.size()) break;
        const int a = static_cast<int>(2 * i);
        m.triangles.insert(m.triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    return m;
}

void MakeRoad() {
    const std::vector<Vec2> road = RoadPoints();
    engine::SceneObject& ground = engine::CreateObject("Ground");
    ground.SetLayer(GameLayers::Ground());
    ground.AddComponent<engine::EdgeCollider2D>().SetPoints(road);
    auto& grass = ground.AddComponent<engine::MeshRenderer>();
    grass.SetTexture("world", "ground");
    grass.SetMesh(Band(road, true));
    grass.SetSortingLayerName("Ground");
    grass.SetSortingOrder(1);
    engine::SceneObject& dirt = engine::CreateObject("Dirt", &ground.GetTransform());
    auto& fill = dirt.AddComponent<engine::MeshRenderer>();
    fill.SetTexture("world", "dirt");
    fill.SetMesh(Band(road, false));
    fill.SetSortingLayerName("Ground");

    // Spikes on the pit's floor, and the trigger that kills what falls onto them.
    engine::SceneObject& spikes = engine::CreateObject("Spikes");
    engine::MeshData teeth;
    for (float x = CarTest::kPitFrom; x < CarTest::kPitTo - 0.1f; x += 1.0f) {
        const int a = static_cast<int>(teeth.vertices.size());
        teeth.vertices.insert(teeth.vertices.end(), {{x, kPitDepth}, {x + 1.0f, kPitDepth}, {x + 0.5f, kPitDepth + 1.6f}});
        teeth.uvs.insert(teeth.uvs.end(), {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}});
        teeth.colors.insert(teeth.colors.end(), {{0.35f, 0.36f, 0.4f, 1.0f}, {0.35f, 0.36f, 0.4f, 1.0f},
                                                 {0.85f, 0.87f, 0.9f, 1.0f}});
        teeth.triangles.insert(teeth.triangles.end(), {a, a + 1, a + 2});
    }
    auto& spikeLook = spikes.AddComponent<engine::MeshRenderer>();
    spikeLook.SetMesh(std::move(teeth));
    spikeLook.SetSortingLayerName("Ground");
    spikeLook.SetSortingOrder(2);
    engine::SceneObject& zone = engine::CreateObject("DeadZone");
    zone.GetTransform().SetPosition({(CarTest::kPitFrom + CarTest::kPitTo) * 0.5f, kPitDepth + 4.0f});
    auto& box = zone.AddComponent<engine::BoxCollider2D>();
    box.SetSize({CarTest::kPitTo - CarTest::kPitFrom, 8.0f});
    box.SetTrigger(true);
    zone.AddComponent<DeadZone>();
}

struct Obstacle {
    const char* family;
    float x;
    float lift;
    Pool::ScrapDynamic first;
    int pieces;
    ObjectActor::enCrashSound crash;
};

/// Crates and barrels to bomb, bite and push over; their debris pictures are their families'.
constexpr Obstacle kObstacles[] = {
    {"crate_wood", 252.0f, 0.0f, Pool::ScrapDynamic::sc_boxes1, 6, ObjectActor::enCrashSound::crash_wood_01_sn},
    {"crate_wood", 254.2f, 0.0f, Pool::ScrapDynamic::sc_boxes1, 6, ObjectActor::enCrashSound::crash_wood_02_sn},
    {"crate_wood", 253.1f, 2.0f, Pool::ScrapDynamic::sc_boxes1, 6, ObjectActor::enCrashSound::crash_wood_01_sn},
    {"barrel_oil", 268.0f, 0.0f, Pool::ScrapDynamic::sc_barrel1, 4, ObjectActor::enCrashSound::crash_metal_01_sn},
    {"crate_metal", 280.0f, 0.0f, Pool::ScrapDynamic::sc_boxes13, 6, ObjectActor::enCrashSound::crash_metal_02_sn},
    {"box_cardboard", 282.2f, 0.0f, Pool::ScrapDynamic::sc_boxes7, 6, ObjectActor::enCrashSound::crash_wood_02_sn},
    {"barrel_wood", 296.0f, 0.0f, Pool::ScrapDynamic::sc_barrel9, 4, ObjectActor::enCrashSound::crash_wood_01_sn},
    {"barrel_toxic", 298.0f, 0.0f, Pool::ScrapDynamic::sc_barrel5, 4, ObjectActor::enCrashSound::crash_metal_01_sn},
};
constexpr float kObstacleScale = 1.6f;

void MakeObstacles() {
    for (const Obstacle& o : kObstacles) {
        const engine::Sprite* picture = engine::FindSprite("obstacles", o.family);
        const Vec2 size = (picture ? picture->WorldSize() : Vec2{1.0f, 1.0f}) * kObstacleScale;
        engine::SceneObject& obstacle = engine::CreateObject(o.family);
        obstacle.SetTag("Object");
        obstacle.SetLayer(GameLayers::Objects());
        obstacle.GetTransform().SetPosition({o.x, CarTest::Height(o.x) + size.y * 0.5f + o.lift + 0.05f});
        obstacle.GetTransform().SetLocalScale({kObstacleScale, kObstacleScale, 1.0f});
        obstacle.AddComponent<engine::SpriteRenderer>("obstacles", o.family).SetSortingOrder(-1);
        obstacle.AddComponent<engine::BoxCollider2D>().SetSize(size / kObstacleScale * 0.92f);
        obstacle.AddComponent<engine::Rigidbody2D>().SetMass(2.0f);
        auto& actor = obstacle.AddComponent<ObjectActor>();
        actor.Health = 100;
        actor.Damage = 2;
        actor.CrashSound = o.crash;
        for (int i = 0; i < o.pieces; ++i)
            actor.scrapsDynamicObject.push_back({static_cast<Pool::ScrapDynamic>(static_cast<int>(o.first) + i), 1});
    }
}

/// The lowest point of a car's wheels below its body's origin.
float WheelDrop(int car) {
    float drop = 0.0f;
    for (const auto& w : PlayerCarShape::Of(car).wheels) drop = std::max(drop, w.radius - w.at.y);
    return drop;
}

/// The scene's buttons and what they do to the car.
class CarTestPanel : public engine::Component {
public:
    engine::Ref<Car2DController> car;
    engine::Ref<StandInRace> race;
    engine::Ref<CarFollow> follow;
    bool close = false;

    Car2DController* Car() const { return car.Get(); }

    /// The camera is found once the scene's objects are live.
    void Start() override {
        CarFollow* f = follow.Get();
        if (Car2DController* c = Car(); f && c) f->StartFollow(c->Owner());
    }

    /// Every upgrade of the car at `level`: values through a new run, skins as the garage shows them.
    void ShowLevel(int level) {
        Car2DController* c = Car();
        StandInRace* r = race.Get();
        if (!c || !r) return;
        r->record = CarTest::Record(r->record.id, level);
        c->Restart(r->record);
        Car2DAnimatorSkiner& skins = c->AnimationSkiner();
        skins.ChangeHull(level, true);
        skins.ChangeEngine(level, true);
        skins.ChangeTurbo(level, true);
        skins.ChangeWheels(level, true);
    }
    /// Takes 45 percent of the car's health: once for the dented look, twice for the cracked one.
    void Damage() {
        if (Car2DController* c = Car()) c->HealthModule().IncreaseHealth(-45.0f);
    }
    void Look() {
        CarFollow* f = follow.Get();
        Car2DController* c = Car();
        engine::Camera* camera = engine::Camera::Main();
        if (!f || !c || !camera) return;
        close = !close;
        if (!close) {
            f->StartFollow(c->Owner());
            return;
        }
        f->Stop();
        camera->orthographicSize = kLookSize;
    }
    void LateUpdate() override {
        engine::Camera* camera = engine::Camera::Main();
        const Car2DController* c = Car();
        if (!close || !camera || !c) return;
        const Vec3 at = c->GetTransform().Position();
        camera->GetTransform().SetPosition({at.x, at.y + 0.4f, -10.0f});
    }
};

engine::SceneObject& Button(engine::Transform& canvas, const char* name, const char* caption, Vec2 topLeft,
                            Vec2 size, engine::Color tint) {
    engine::SceneObject& b = core_scenes::Widget(name, canvas, topLeft, size);
    core_scenes::CaptionedButton(b, caption, 24, tint, {1.0f, 1.0f, 1.0f, 1.0f});
    return b;
}

void MakePanel(CarTestPanel& panel) {
    engine::SceneObject& canvasObject = core_scenes::ScreenCanvas("CarTestCanvas", 10);
    engine::Transform& canvas = canvasObject.GetTransform();
    const engine::Color choose{0.3f, 0.45f, 0.75f, 1.0f};
    const engine::Color look{0.55f, 0.4f, 0.7f, 1.0f};
    const engine::Color drive{0.85f, 0.45f, 0.2f, 1.0f};
    const engine::Ref<CarTestPanel> ref(panel);
    for (int car = 0; car < 3; ++car) {
        const std::string name = "Car" + std::to_string(car);
        engine::SceneObject& b = Button(canvas, name.c_str(), name.c_str(), {20.0f + 130.0f * static_cast<float>(car), 20.0f},
                                        {120.0f, 56.0f}, choose);
        b.GetComponent<engine::Button>()->onClick.Bind([car] {
            CarTest::SelectCar(car);
            engine::Engine::Get().Scenes().Load("CarTest");
        });
    }
    const struct {
        const char* name;
        void (*act)(CarTestPanel&);
    } looks[] = {{"Level0", [](CarTestPanel& p) { p.ShowLevel(0); }},
                 {"Level5", [](CarTestPanel& p) { p.ShowLevel(5); }},
                 {"Hurt", [](CarTestPanel& p) { p.Damage(); }},
                 {"Look", [](CarTestPanel& p) { p.Look(); }}};
    for (std::size_t i = 0; i < std::size(looks); ++i) {
        engine::SceneObject& b = Button(canvas, looks[i].name, looks[i].name,
                                        {440.0f + 130.0f * static_cast<float>(i), 20.0f}, {120.0f, 56.0f}, look);
        b.GetComponent<engine::Button>()->onClick.Bind([ref, act = looks[i].act] {
            if (CarTestPanel* p = ref.Get()) act(*p);
        });
    }
    const auto hold = [&](const char* name, const char* caption, Vec2 at, std::function<void(bool)> fn) {
        engine::SceneObject& b = Button(canvas, name, caption, at, {150.0f, 110.0f}, drive);
        b.AddComponent<HoldButton>().onHold = std::move(fn);
    };
    hold("TiltLeft", "<", {20.0f, 590.0f}, [ref](bool on) {
        if (CarTestPanel* p = ref.Get(); p && p->Car()) p->Car()->rotationUse = on ? -1.0f : 0.0f;
    });
    hold("TiltRight", ">", {190.0f, 590.0f}, [ref](bool on) {
        if (CarTestPanel* p = ref.Get(); p && p->Car()) p->Car()->rotationUse = on ? 1.0f : 0.0f;
    });
    hold("Turbo", "Turbo", {1110.0f, 590.0f}, [ref](bool on) {
        if (CarTestPanel* p = ref.Get(); p && p->Car()) p->Car()->turboUse = on;
    });
    engine::SceneObject& bomb = Button(canvas, "Bomb", "Bomb", {940.0f, 590.0f}, {150.0f, 110.0f}, drive);
    bomb.GetComponent<engine::Button>()->onClick.Bind([ref] {
        if (CarTestPanel* p = ref.Get(); p && p->Car()) p->Car()->Fire();
    });
}

}  // namespace

// ---- StandInRace -----------------------------------------------------------------------------------

void StandInRace::Collect(enItem kind, int amount) {
    Car2DController* c = car.Get();
    if (!c) return;
    if (kind == enItem::Flip) {
        ++flips;
        paid += amount;
        c->TurboModule().Increase(static_cast<float>(amount));
        engine::Debug::Log("CarTest: flip paid " + std::to_string(amount));
    }
}

void StandInRace::HitMainCar(float damage) {
    if (Car2DController* c = car.Get()) c->HealthModule().ChangeHealth(-std::fabs(damage));
}

void StandInRace::Watch(Car2DController& target) {
    car = engine::Ref<Car2DController>(target);
    target.OnDie.Add(*this, [this] {
        ++deaths;
        engine::Debug::Log("CarTest: the car died");
        StartCoroutine(Revive());
    });
    target.OnWeaponChanged.Add(*this, [this, last = -1.0f](float count) mutable {
        if (last >= 0.0f && count < last) ++bombs;
        last = count;
    });
}

engine::Routine StandInRace::Revive() {
    co_await engine::WaitSeconds{kReviveAfter};
    Car2DController* c = car.Get();
    if (!c) co_return;
    engine::Transform& t = c->GetTransform();
    const Vec3 at = t.Position();
    // Revived where it died, except over the pit, which has no road to put it back on.
    if (at.x > pitFrom - 3.0f && at.x < pitTo + 3.0f) t.SetPosition({pitTo + 4.0f, CarTest::Height(pitTo + 4.0f), at.z});
    c->Respawn(record);
    ++respawns;
    engine::Debug::Log("CarTest: respawned at x " + std::to_string(static_cast<int>(t.Position().x)));
}

void StandInRace::Update() {
    if (turboUsed) return;
    if (Car2DController* c = car.Get()) turboUsed = c->Enabled() && c->TurboModule().isUsed;
}

void StandInRace::Report() const {
    const Car2DController* c = car.Get();
    int broken = 0;
    for (const auto& obj : engine::Engine::Get().Objects()) {
        if (obj->CompareTag("Object") && !obj->ActiveSelf() && obj->GetComponent<ObjectActor>()) ++broken;
    }
    engine::Debug::Log("CarTest: car " + std::to_string(record.id) + " reached x " +
                       std::to_string(c ? static_cast<int>(c->GetTransform().Position().x) : 0) + ", flips " +
                       std::to_string(flips) + " paid " + std::to_string(paid) + ", deaths " + std::to_string(deaths) +
                       ", respawns " + std::to_string(respawns) + ", bombs " + std::to_string(bombs) + ", crates " +
                       std::to_string(broken) + ", turbo " + (turboUsed ? "yes" : "no"));
}

void StandInRace::OnDestroy() {
    if (RaceCalls::Get() == this) RaceCalls::Uninstall();
}

void DeadZone::OnTriggerEnter2D(engine::Collider2D& other) {
    static const engine::MessageId change = engine::Msg("ChangeHealth");
    other.Owner().SendMessageUpwards(change, -100000.0f);
}

// ---- the scene -----------------------------------------------------------------------------------------

namespace CarTest {

int SelectedCar() {
    return selected;
}

void SelectCar(int car) {
    selected = std::clamp(car, 0, 2);
}

Progress::Shop::CarInfo Record(int id, int level) {
    Progress::Shop::CarInfo car;
    car.id = id;
    car.bought = true;
    car.healthActLev = level;
    car.turboActLev = level;
    car.wheelsActLev = level;
    car.engineActLev = level;
    car.weaponActLev = 0;
    return car;
}

float Height(float x) {
    if (x > kPitFrom && x < kPitTo) return kPitDepth;
    if (x >= kRampFrom && x <= kRampTo) return kRampHeight * std::pow((x - kRampFrom) / (kRampTo - kRampFrom), 1.5f);
    return Hills(x, 40.0f, kRampFrom, 0.0f) + Hills(x, 305.0f, kPitFrom, 1.0f) + Hills(x, kPitTo + 10.0f, kRoadTo, 2.0f);
}

void Build() {
    engine::SceneObject& camObject = engine::CreateObject("Main Camera");
    camObject.SetTag("MainCamera");
    camObject.GetTransform().SetPosition({0.0f, 4.0f, -10.0f});
    auto& camera = camObject.AddComponent<engine::Camera>();
    camera.orthographicSize = 12.0f;
    camera.clearViewport = true;
    camera.background = {0.55f, 0.78f, 0.93f, 1.0f};
    auto& follow = camObject.AddComponent<CarFollow>();

    MakeRoad();
    MakeObstacles();
    Pool::Init();

    engine::SceneObject& raceObject = engine::CreateObject("_raceLogic");
    auto& race = raceObject.AddComponent<StandInRace>();
    RaceCalls::Install(race);
    race.pitFrom = kPitFrom;
    race.pitTo = kPitTo;
    race.record = Record(selected, 0);

    const Vec3 start{0.0f, Height(0.0f) + WheelDrop(selected) + 0.05f, 0.0f};
    engine::SceneObject* carObject = engine::Engine::Get().GetTemplates().Instantiate(
        "Car_Player_" + std::to_string(selected), start, 0.0f, nullptr, true);
    auto* car = carObject ? carObject->GetComponent<Car2DController>() : nullptr;
    if (!car) {
        engine::Debug::LogError("CarTest: no player car template " + std::to_string(selected));
        return;
    }
    car->Init(race.record);
    race.Watch(*car);
    car->isKinematic(false);
    car->Enabled(true);
    car->EngineModule().Break(false);

    engine::SceneObject& panelObject = engine::CreateObject("CarTestPanel");
    auto& panel = panelObject.AddComponent<CarTestPanel>();
    panel.car = engine::Ref<Car2DController>(*car);
    panel.race = engine::Ref<StandInRace>(race);
    panel.follow = engine::Ref<CarFollow>(follow);
    MakePanel(panel);
    engine::Debug::Log("CarTest: car " + std::to_string(selected) + " at the start");
}

}  // namespace CarTest
