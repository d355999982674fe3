#include "vehicles/dev/CarTest.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/GameRules.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "engine/Engine.hpp"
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
#include "engine/ui/Selectable.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DAnimatorSkiner.hpp"
#include "vehicles/Car2DConstructor.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DGadgetsModule.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"
#include "vehicles/Car2DSuspensionModuleBase.hpp"
#include "vehicles/CarsValues.hpp"
#include "vehicles/FollowSystem.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/PlayerCars.hpp"
#include "vehicles/dev/CarTestBonuses.hpp"
#include "vehicles/dev/CarTestEnemies.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/pool/ShadowPool.hpp"

namespace cartest {
namespace {

using engine::Vec2;
using engine::Vec3;

int selected = -1;

constexpr float kPointStep = 1.0f;
/// Depth of the earth below the road's surface, drawn as one band.
constexpr float kEarthDepth = 30.0f;
constexpr float kGrassDepth = 0.6f;
/// The column of buttons in the top left, in screen pixels from the top left corner: the choice of
/// car, and below it the looks of a player's car.
constexpr float kPanelRight = 156.0f;
constexpr float kChoiceBottom = 214.0f;
constexpr float kLooksBottom = 474.0f;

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

bool PlayerRoad() {
    return selected >= 0;
}

/// The road's outline left to right; with a player's car the pit's walls drop straight down.
std::vector<Vec2> RoadPoints() {
    std::vector<Vec2> points;
    for (float x = kRoadStart; x <= kRoadEnd; x += kPointStep) {
        const bool pit = PlayerRoad() && x >= kPitFrom && x <= kPitTo;
        if (pit && x == kPitFrom) points.push_back({x, Floor(x, Hills(x) + Ramp(x)) + WaveJumps(x)});
        points.push_back({x, Height(x)});
        if (pit && x == kPitTo) points.push_back({x, Floor(x, Hills(x) + Ramp(x)) + WaveJumps(x)});
    }
    return points;
}

/// A band of the road's outline from `top` down `depth`, textured every 8 units.
engine::MeshData Band(const std::vector<Vec2>& road, float depth, float shift) {
    engine::MeshData m;
    for (const Vec2 p : road) {
        const float y = p.y - shift;
        const float u = (p.x - kRoadStart) / 8.0f;
        m.vertices.push_back({p.x, y});
        m.uvs.push_back({u, 1.0f});
        m.vertices.push_back({p.x, y - depth});
        m.uvs.push_back({u, depth > 2.0f ? -depth / 8.0f : 0.0f});
    }
    const int columns = static_cast<int>(m.vertices.size()) / 2;
    for (int i = 0; i + 1 < columns; ++i) {
        const int a = 2 * i;
        m.triangles.insert(m.triangles.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    return m;
}

/// Spikes on the pit's floor and the trigger above them that kills what falls in.
void MakePit() {
    engine::SceneObject& spikes = engine::CreateObject("Spikes");
    engine::MeshData teeth;
    const engine::Color dark{0.35f, 0.36f, 0.4f, 1.0f};
    const engine::Color light{0.85f, 0.87f, 0.9f, 1.0f};
    for (float x = kPitFrom; x < kPitTo - 0.1f; x += 1.0f) {
        const int a = static_cast<int>(teeth.vertices.size());
        teeth.vertices.insert(teeth.vertices.end(),
                              {{x, kPitDepth}, {x + 1.0f, kPitDepth}, {x + 0.5f, kPitDepth + 1.6f}});
        teeth.uvs.insert(teeth.uvs.end(), {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}});
        teeth.colors.insert(teeth.colors.end(), {dark, dark, light});
        teeth.triangles.insert(teeth.triangles.end(), {a, a + 1, a + 2});
    }
    auto& look = spikes.AddComponent<engine::MeshRenderer>();
    look.SetMesh(std::move(teeth));
    look.SetSortingLayerName("Ground");
    look.SetSortingOrder(2);
    engine::SceneObject& zone = engine::CreateObject("DeadZone");
    zone.GetTransform().SetPosition({(kPitFrom + kPitTo) * 0.5f, kPitDepth + 4.0f});
    auto& box = zone.AddComponent<engine::BoxCollider2D>();
    box.SetSize({kPitTo - kPitFrom, 8.0f});
    box.SetTrigger(true);
    zone.AddComponent<DeadZone>();
}

void MakeRoad() {
    engine::SceneObject& ground = engine::CreateObject("Ground");
    ground.SetLayer(GameLayers::Ground());
    const std::vector<Vec2> road = RoadPoints();
    // The jump's lip drops straight down, so the car leaves it flying.
    ground.AddComponent<engine::EdgeCollider2D>().SetPoints(road);
    auto& grass = ground.AddComponent<engine::MeshRenderer>();
    grass.SetTexture("world", "ground");
    grass.SetMesh(Band(road, kGrassDepth, 0.0f));
    grass.SetSortingLayerName("Ground");
    grass.SetSortingOrder(1);
    engine::SceneObject& earth = engine::CreateObject("Earth", &ground.GetTransform());
    auto& dirt = earth.AddComponent<engine::MeshRenderer>();
    dirt.SetTexture("world", "dirt");
    dirt.SetMesh(Band(road, kEarthDepth, kGrassDepth - 0.05f));
    dirt.SetSortingLayerName("Ground");
    if (PlayerRoad()) MakePit();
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
    // The shadow the level streamer gives a physics object, from its obstacle's record.
    o.AddComponent<Shadow>().Set(actor.shadowSize, actor.shadowType);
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

/// Rubies in a row over the first stretch, too high for the car to drive through.
void MakeRubies() {
    for (int i = 0; i < kRubies; ++i) {
        const float x = kRubiesFrom + kRubyStep * static_cast<float>(i);
        engine::Engine::Get().GetTemplates().Instantiate("Pickup_Rubin", {x, Height(x) + kRubyHeight, 0.0f},
                                                         0.0f);
    }
}

/// The lowest point of a player's car's wheels below its body's origin.
float WheelDrop(int car) {
    float drop = 0.0f;
    for (const auto& w : PlayerCarShape::Of(car).wheels) drop = std::max(drop, w.radius - w.at.y);
    return drop;
}

/// A player's car from its template at the start, set up and started as the race does.
engine::SceneObject* MakePlayerCar(CarTestRace& race) {
    race.record = Record(selected, 0);
    const Vec3 start{kStartX, Height(kStartX) + WheelDrop(selected) + 0.05f, 0.0f};
    engine::SceneObject* root = engine::Engine::Get().GetTemplates().Instantiate(
        "Car_Player_" + std::to_string(selected), start, 0.0f, nullptr, true);
    auto* car = root ? root->GetComponent<Car2DController>() : nullptr;
    if (!car) {
        engine::Debug::LogError("CarTest: no template of the player's car " + std::to_string(selected));
        return nullptr;
    }
    car->Init(race.record);
    car->isKinematic(false);
    car->Enabled(true);
    car->EngineModule().Break(false);
    root->AddComponent<CarTestPlayerDrive>().car = engine::Ref<Car2DController>(*car);
    race.Watch(*car);
    return root;
}

/// The buttons in the top left: the choice of car and, for a player's car, its looks.
class CarTestPanel : public engine::Component {
public:
    static constexpr float kLookSize = 4.0f;

    engine::Ref<CarTestRace> race;
    bool close = false;

    Car2DController* Car() const {
        const CarTestRace* r = race.Get();
        return r ? r->player.Get() : nullptr;
    }
    /// Every upgrade at `level`: the values through a new run, the skins as the garage shows them.
    void ShowLevel(int level) {
        Car2DController* c = Car();
        CarTestRace* r = race.Get();
        if (!c || !r) return;
        std::vector<bool> gadgets = std::move(r->record.boughtGadgets);
        r->record = Record(r->record.id, level);
        r->record.boughtGadgets = std::move(gadgets);
        c->Restart(r->record);
        Car2DAnimatorSkiner& skins = c->AnimationSkiner();
        skins.ChangeHull(level, true);
        skins.ChangeEngine(level, true);
        skins.ChangeTurbo(level, true);
        skins.ChangeWheels(level, true);
    }
    /// 45 percent of the car's health: once for the dented look, twice for the cracked one.
    void Hurt() {
        if (Car2DController* c = Car()) c->HealthModule().IncreaseHealth(-45.0f);
    }
    /// The magnet gadget on or off, as the garage fits it: written into the car's record too, so a
    /// revive keeps it.
    void Magnet() {
        Car2DController* c = Car();
        CarTestRace* r = race.Get();
        if (!c || !r) return;
        constexpr int kMagnetSlot = 0;
        std::vector<bool>& bought = r->record.boughtGadgets;
        bought.resize(Car2DGadgetsModule::kSlots);
        const bool on = !bought[kMagnetSlot];
        bought[kMagnetSlot] = on;
        if (on) {
            c->GadgetModule().ActivateGadget(kMagnetSlot, true);
        } else {
            c->GadgetModule().DisactivateGadget(kMagnetSlot);
        }
    }
    void Look() {
        CarFollow* follow = engine::FindObjectOfType<CarFollow>();
        engine::Camera* camera = engine::Camera::Main();
        Car2DController* c = Car();
        if (!follow || !camera || !c) return;
        close = !close;
        // Looked at close, the car stands still on its locked wheels, as in the garage.
        c->EngineModule().Break(close);
        if (!close) {
            follow->StartFollow(c->Owner());
            return;
        }
        follow->Stop();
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

void MakePanel(CarTestRace& race) {
    engine::SceneObject& panelObject = engine::CreateObject("CarTestPanel");
    auto& panel = panelObject.AddComponent<CarTestPanel>();
    panel.race = engine::Ref<CarTestRace>(race);
    const engine::Ref<CarTestPanel> ref(panel);
    engine::Transform& canvas = core_scenes::ScreenCanvas("CarTestCanvas", 10).GetTransform();
    const auto button = [&](const char* name, float y, engine::Color tint, std::function<void()> act) {
        engine::SceneObject& b = core_scenes::Widget(name, canvas, {10.0f, y}, {136.0f, 44.0f});
        core_scenes::CaptionedButton(b, name, 20, tint, {1.0f, 1.0f, 1.0f, 1.0f})
            .onClick.Bind(std::move(act));
    };
    const engine::Color choose{0.3f, 0.45f, 0.75f, 1.0f};
    const engine::Color look{0.55f, 0.4f, 0.7f, 1.0f};
    const char* cars[] = {"Module", "Car0", "Car1", "Car2"};
    for (int car = -1; car < 3; ++car) {
        button(cars[car + 1], 10.0f + 50.0f * static_cast<float>(car + 1), choose, [car] {
            SelectCar(car);
            engine::Engine::Get().Scenes().Load("CarTest");
        });
    }
    if (!PlayerRoad()) return;
    const struct {
        const char* name;
        void (*act)(CarTestPanel&);
    } looks[] = {{"Level0", [](CarTestPanel& p) { p.ShowLevel(0); }},
                 {"Level5", [](CarTestPanel& p) { p.ShowLevel(5); }},
                 {"Hurt", [](CarTestPanel& p) { p.Hurt(); }},
                 {"Look", [](CarTestPanel& p) { p.Look(); }},
                 {"Magnet", [](CarTestPanel& p) { p.Magnet(); }}};
    for (std::size_t i = 0; i < std::size(looks); ++i) {
        button(looks[i].name, 220.0f + 50.0f * static_cast<float>(i), look, [ref, act = looks[i].act] {
            if (CarTestPanel* p = ref.Get()) act(*p);
        });
    }
}

void BuildCarTest() {
    MakeRoad();
    MakeObstacles();
    engine::SceneObject& race = engine::CreateObject("_raceLogic");
    auto& calls = race.AddComponent<CarTestRace>();
    engine::SceneObject* root = nullptr;
    if (PlayerRoad()) {
        root = MakePlayerCar(calls);
    } else if (const auto tuning = CarsValues::StartData::GetCarSettings(false, 0)) {
        const ModuleCar car = BuildModuleCar({&*tuning, 1}, {kStartX, Height(kStartX) + 2.0f},
                                             ModuleCarRole::Player, ModuleCarShape::Player());
        root = car.root.Get();
        root->AddComponent<CarTestDrive>().car = car;
    } else {
        engine::Debug::LogError("CarTest: no tuning for the player's car");
    }
    if (!root) return;
    // Named alike whichever car it is, so the enemies and the tests find it.
    root->SetName("TestCar");
    calls.car = *root;
    race.AddComponent<CarTestEnemies>().car = *root;
    race.AddComponent<CarTestBonuses>();

    auto& cam = engine::Camera::CreateMain({kStartX, 4.0f, -10.0f}, 12.0f);
    cam.background = {0.55f, 0.78f, 0.93f, 1.0f};
    cam.Owner().AddComponent<CarFollow>();
    MakePanel(calls);
    // Made last, so the road's bodies keep the order they had without them.
    if (PlayerRoad()) MakeRubies();
}

}  // namespace

int SelectedCar() {
    return selected;
}

void SelectCar(int car) {
    selected = std::clamp(car, -1, 2);
}

Progress::Shop::CarInfo Record(int id, int level) {
    Progress::Shop::CarInfo car;
    car.id = id;
    car.bought = true;
    car.healthActLev = level;
    car.turboActLev = level;
    car.wheelsActLev = level;
    car.engineActLev = level;
    return car;
}

float Height(float x) {
    if (PlayerRoad() && x > kPitFrom && x < kPitTo) return kPitDepth;
    return Floor(x, Hills(x) + Ramp(x)) + WaveJumps(x);
}

bool BombPressed() {
    if (engine::Input::GetKeyDown(engine::Key::Down)) return true;
    // The top middle of the screen, apart from the tilt fifths at the sides.
    const float width = static_cast<float>(engine::RenderPipeline::ScreenWidth());
    const float height = static_cast<float>(engine::RenderPipeline::ScreenHeight());
    for (const engine::Touch& t : engine::Input::Touches()) {
        if (t.phase == engine::TouchPhase::Began && t.position.x > width * 0.2f &&
            t.position.x < width * 0.8f && t.position.y < height * 0.4f)
            return true;
    }
    return false;
}

namespace {

/// The frame's controls: fingers in the left fifth tilt back (+1), in the right fifth forward (-1),
/// in the bottom middle fire the turbo; the arrow keys and Space do the same.
struct Controls {
    float tilt = 0.0f;
    bool turbo = false;
};

/// A touch on the column of buttons in the top left works the button, not the tilt under it.
bool OnPanel(Vec2 at) {
    return at.x < kPanelRight && at.y < (PlayerRoad() ? kLooksBottom : kChoiceBottom);
}

Controls ReadControls() {
    const float width = static_cast<float>(engine::RenderPipeline::ScreenWidth());
    const float height = static_cast<float>(engine::RenderPipeline::ScreenHeight());
    float tilt = 0.0f;
    bool turbo = false;
    for (const engine::Touch& t : engine::Input::Touches()) {
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) continue;
        if (OnPanel(t.position)) continue;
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
    return {std::clamp(tilt, -1.0f, 1.0f), turbo};
}

}  // namespace

void CarTestDrive::Update() {
    const Controls controls = ReadControls();
    tilt_ = controls.tilt;
    turbo_ = controls.turbo;

    if (Car2DEngineModuleBase* engineModule = car.engine.Get()) engineModule->Move(1.0f);
    if (Car2DSuspensionModuleBase* suspension = car.suspension.Get()) suspension->Rotate(tilt_);
    if (Car2DPowerModuleBase* power = car.power.Get()) power->UsePower(turbo_);
}

void CarTestPlayerDrive::Update() {
    Car2DController* c = car.Get();
    if (!c) return;
    const Controls controls = ReadControls();
    // The race writes -1 for a back tilt and +1 for a forward one.
    c->rotationUse = -controls.tilt;
    c->turboUse = controls.turbo;
    if (BombPressed()) c->Fire();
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

void CarTestRace::Update() {
    if (turboUsed) return;
    if (Car2DController* c = player.Get()) turboUsed = c->Enabled() && c->TurboModule().isUsed;
}

void CarTestRace::Collect(enItem kind, int amount) {
    Car2DController* c = player.Get();
    if (!c) return;
    if (kind == enItem::Rubin) {
        picked += amount;
        return;
    }
    if (kind != enItem::Flip) return;
    ++flips;
    paid += amount;
    c->TurboModule().Increase(static_cast<float>(amount));
    engine::Debug::Log("CarTest: flip paid " + std::to_string(amount));
}

void CarTestRace::Watch(Car2DController& target) {
    player = engine::Ref<Car2DController>(target);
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

engine::Routine CarTestRace::Revive() {
    co_await engine::WaitSeconds{kReviveAfter};
    Car2DController* c = player.Get();
    if (!c) co_return;
    engine::Transform& t = c->GetTransform();
    const Vec3 at = t.Position();
    // Revived where it died, except over the pit, which has no road to put it back on.
    if (at.x > kPitFrom - 3.0f && at.x < kPitTo + 3.0f)
        t.SetPosition({kPitTo + 4.0f, Height(kPitTo + 4.0f), at.z});
    c->Respawn(record);
    ++respawns;
    engine::Debug::Log("CarTest: respawned at x " + std::to_string(static_cast<int>(t.Position().x)));
}

void CarTestRace::Report() const {
    const Car2DController* c = player.Get();
    if (!c) return;
    int broken = 0;
    for (const ObjectActor* o : engine::Engine::Get().FindObjectsOfType<ObjectActor>(true))
        broken += o->Owner().CompareTag("Object") && !o->Owner().ActiveSelf() ? 1 : 0;
    engine::Debug::Log("CarTest: car " + std::to_string(record.id) + " reached x " +
                       std::to_string(static_cast<int>(c->GetTransform().Position().x)) + ", flips " +
                       std::to_string(flips) + " paid " + std::to_string(paid) + ", deaths " +
                       std::to_string(deaths) + ", respawns " + std::to_string(respawns) + ", bombs " +
                       std::to_string(bombs) + ", crates " + std::to_string(broken) + ", rubies " +
                       std::to_string(picked) + ", turbo " + (turboUsed ? "yes" : "no"));
}

void DeadZone::OnTriggerEnter2D(engine::Collider2D& other) {
    static const engine::MessageId change = engine::Msg("ChangeHealth");
    other.Owner().SendMessageUpwards(change, -100000.0f);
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
    const int paid = game_rules::KillReward(pack, kind);
    rubies += paid;
    onAIKilled(&enemy);
    if (auto* waves = GetComponent<CarTestEnemies>()) waves->OnKilled(enemy, paid);
}

void CarTestRace::onAIKilled(Car2DAIController* enemy) {
    std::erase_if(*activeAIs, [enemy](const auto& ref) { return !ref || ref.Get() == enemy; });
}

void Register(engine::SceneManager& scenes) {
    scenes.Register("CarTest", BuildCarTest);
}

}  // namespace cartest
