// The world demo: a red car drives over grassy hills past trees, clouds, rubies and an enemy, with
// exhaust smoke and ruby sparkles. The main camera follows the car; a second camera shows a
// zoomed-out minimap in the top right corner.

#include <cmath>

#include "engine/Engine.hpp"
#include "engine/Time.hpp"
#include "engine/demo/Demos.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {

using engine::Color;
using engine::MeshData;
using engine::Vec2;
using engine::Vec3;

constexpr float kStartX = -12.0f;
constexpr float kEndX = 90.0f;
/// World width of one repeat of the ground texture.
constexpr float kTile = 2.56f;
/// Depth of the grass-topped strip under the surface; the dirt body fills below it.
constexpr float kStrip = 2.56f;
constexpr float kBottom = -12.0f;

/// Height of the hills at x.
float Height(float x) {
    return 1.2f * std::sin(0.35f * x) + 0.6f * std::sin(0.9f * x + 1.0f) - 1.0f;
}

/// Slope angle of the hills at x, in degrees.
float Slope(float x) {
    const float dx = 0.05f;
    return std::atan2(Height(x + dx) - Height(x - dx), 2.0f * dx) * engine::kRad2Deg;
}

/// A band between two lines under the surface, `columns` quads wide, textured with repeats every
/// kTile units: the top line at depth `top`, the bottom one at `bottom` (absolute when `flatBottom`).
MeshData Band(int columns, float top, float bottom, bool flatBottom, bool stripUv) {
    MeshData m;
    for (int i = 0; i <= columns; ++i) {
        const float x = kStartX + (kEndX - kStartX) * static_cast<float>(i) / static_cast<float>(columns);
        const float yTop = Height(x) - top;
        const float yBottom = flatBottom ? bottom : Height(x) - bottom;
        m.vertices.push_back({x, yTop});
        m.vertices.push_back({x, yBottom});
        if (stripUv) {
            m.uvs.push_back({x / kTile, 1.0f});
            m.uvs.push_back({x / kTile, 0.0f});
        } else {
            m.uvs.push_back({x / kTile, yTop / kTile});
            m.uvs.push_back({x / kTile, yBottom / kTile});
        }
        if (i == columns) break;
        const int a = 2 * i;
        m.triangles.insert(m.triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    return m;
}

/// Drives its object along the hills at a steady speed, tilted to the slope.
class DriveAlong : public engine::Component {
public:
    DriveAlong(float speed, float lift) : speed_(speed), lift_(lift) {}
    void Update() override {
        Vec3 p = GetTransform().Position();
        p.x += speed_ * engine::Time::DeltaTime();
        if (p.x > kEndX - 10.0f) p.x = kStartX + 10.0f;
        p.y = Height(p.x) + lift_;
        GetTransform().SetPositionAndRotation(p, Slope(p.x));
    }

private:
    float speed_;
    float lift_;
};

/// Turns its object as a wheel of `radius` rolling at `speed` units per second.
class Roll : public engine::Component {
public:
    Roll(float speed, float radius) : rate_(-speed / radius * engine::kRad2Deg) {}
    void Update() override {
        GetTransform().SetLocalRotation(GetTransform().LocalRotation() + rate_ * engine::Time::DeltaTime());
    }

private:
    float rate_;
};

/// Keeps its object at a fixed offset from a target, on x only (the camera follow).
class Follow : public engine::Component {
public:
    Follow(engine::Transform& target, float ahead, float y)
        : target_(&target.Object()), ahead_(ahead), y_(y) {}
    void LateUpdate() override {
        const engine::SceneObject* t = target_.Get();
        if (!t) return;
        GetTransform().SetPosition({t->GetTransform().Position().x + ahead_, y_, -10.0f});
    }

private:
    engine::Ref<engine::SceneObject> target_;
    float ahead_;
    float y_;
};

/// Keeps a camera's viewport in the top right corner of the screen, whatever its size.
class PinTopRight : public engine::Component {
public:
    void LateUpdate() override {
        if (auto* cam = GetComponent<engine::Camera>()) {
            const float w = static_cast<float>(engine::RenderPipeline::ScreenWidth());
            cam->viewport = {w - kWidth - kMargin, kMargin, kWidth, kHeight};
        }
    }

private:
    static constexpr float kWidth = 320.0f;
    static constexpr float kHeight = 180.0f;
    static constexpr float kMargin = 16.0f;
};

engine::SceneObject& MakeSprite(const char* name, const char* collection, const char* sprite, Vec3 at,
                                const char* layer, int order, float scale = 1.0f) {
    engine::SceneObject& o = engine::CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetLocalScale({scale, scale, 1.0f});
    auto& r = o.AddComponent<engine::SpriteRenderer>(collection, sprite);
    r.SetSortingLayerName(layer);
    r.SetSortingOrder(order);
    return o;
}

void MakeGround() {
    engine::SceneObject& ground = engine::CreateObject("Ground");
    auto& strip = ground.AddComponent<engine::MeshRenderer>();
    strip.SetTexture("world", "ground");
    strip.SetMesh(Band(120, 0.0f, kStrip, false, true));
    strip.SetSortingLayerName("Ground");
    strip.SetSortingOrder(1);
    engine::SceneObject& dirt = engine::CreateObject("Dirt", &ground.GetTransform());
    auto& body = dirt.AddComponent<engine::MeshRenderer>();
    body.SetTexture("world", "dirt");
    body.SetMesh(Band(120, kStrip - 0.05f, kBottom, true, false));
    body.SetSortingLayerName("Ground");
}

/// Two wheels under a car body, rolling at `speed` (0 for a parked car).
void AddWheels(engine::SceneObject& car, Vec2 rear, Vec2 front, float speed) {
    for (const Vec2 at : {rear, front}) {
        engine::SceneObject& wheel = engine::CreateObject("Wheel", &car.GetTransform());
        wheel.GetTransform().SetLocalPosition(at);
        auto& r = wheel.AddComponent<engine::SpriteRenderer>("cars", "wheel");
        r.SetSortingOrder(car.GetComponent<engine::SpriteRenderer>()->SortingOrder() + 1);
        if (speed != 0.0f) wheel.AddComponent<Roll>(speed, 0.4f);
    }
}

engine::SceneObject& MakeCar(float speed) {
    engine::SceneObject& car =
        MakeSprite("Car", "cars", "player_body", {0.0f, Height(0.0f) + 0.65f}, "Default", 0);
    car.AddComponent<DriveAlong>(speed, 0.65f);
    AddWheels(car, {-0.64f, -0.25f}, {0.64f, -0.25f}, speed);
    engine::SceneObject& exhaust = engine::CreateObject("Exhaust", &car.GetTransform());
    exhaust.GetTransform().SetLocalPosition({-1.15f, -0.05f});
    auto& smoke = exhaust.AddComponent<engine::ParticleSystem>();
    smoke.settings.rate = 40.0f;
    smoke.settings.lifetime = {0.8f, 1.4f};
    smoke.settings.startSpeed = {0.6f, 1.2f};
    smoke.settings.startSize = {0.25f, 0.4f};
    smoke.settings.direction = 160.0f;
    smoke.settings.spread = 40.0f;
    smoke.settings.sizeEnd = 3.0f;
    smoke.settings.colorStart = {0.55f, 0.55f, 0.6f, 0.9f};
    smoke.settings.colorEnd = {0.85f, 0.85f, 0.9f, 0.0f};
    smoke.settings.gravity = -0.05f;
    smoke.settings.space = engine::SimulationSpace::World;
    smoke.SetSortingLayerName("Particles");
    return car;
}

void MakeRuby(float x) {
    engine::SceneObject& ruby = MakeSprite("Ruby", "items", "ruby", {x, Height(x) + 1.4f}, "Default", 5);
    engine::SceneObject& glow = engine::CreateObject("Sparkle", &ruby.GetTransform());
    auto& fx = glow.AddComponent<engine::ParticleSystem>();
    fx.SetSprite("fx", "spark");
    fx.settings.rate = 0.0f;
    fx.settings.duration = 0.6f;
    fx.settings.bursts = {{0.0f, 6}};
    fx.settings.lifetime = {0.5f, 0.7f};
    fx.settings.startSpeed = {1.0f, 1.8f};
    fx.settings.startSize = {0.2f, 0.3f};
    fx.settings.spread = 360.0f;
    fx.settings.angularVelocity = {-180.0f, 180.0f};
    fx.settings.sizeEnd = 0.3f;
    fx.settings.colorStart = {1.0f, 0.9f, 0.3f, 1.0f};
    fx.settings.colorEnd = {1.0f, 0.3f, 0.5f, 0.0f};
    fx.SetSortingLayerName("Effects");
    // Start each ruby's sparkle at a different point of its cycle.
    fx.Simulate(std::fmod(x * 0.37f, 0.6f));
    fx.Play();
}

void MakeFountain(float x) {
    engine::SceneObject& o = engine::CreateObject("Fountain");
    o.GetTransform().SetPosition({x, Height(x)});
    auto& fx = o.AddComponent<engine::ParticleSystem>();
    fx.settings.rate = 60.0f;
    fx.settings.maxParticles = 150;
    fx.settings.lifetime = {1.2f, 1.6f};
    fx.settings.startSpeed = {5.0f, 6.5f};
    fx.settings.startSize = {0.15f, 0.25f};
    fx.settings.spread = 25.0f;
    fx.settings.gravity = 1.0f;
    fx.settings.sizeEnd = 0.5f;
    fx.settings.colorStart = {0.35f, 0.7f, 1.0f, 1.0f};
    fx.settings.colorEnd = {0.8f, 0.95f, 1.0f, 0.2f};
    fx.settings.space = engine::SimulationSpace::World;
    fx.SetSortingLayerName("Particles");
    fx.Simulate(1.5f);  // already flowing on the first frame
    fx.Play();
}

void BuildWorldDemo() {
    constexpr float kSpeed = 3.0f;
    MakeGround();
    for (int i = 0; i < 12; ++i) {
        const float x = kStartX + 4.0f + 8.5f * static_cast<float>(i);
        MakeSprite("Cloud", "world", "cloud", {x, 3.2f + 0.8f * std::sin(1.7f * x), 5.0f}, "Background", 0,
                   1.0f + 0.3f * std::cos(x));
    }
    for (int i = 0; i < 14; ++i) {
        const float x =
            kStartX + 2.0f + 7.0f * static_cast<float>(i) + 1.5f * std::sin(static_cast<float>(i));
        MakeSprite("Tree", "world", "tree", {x, Height(x) - 0.15f, 1.0f}, "Background", 1,
                   1.0f + 0.25f * std::sin(3.0f * x));
    }
    engine::SceneObject& car = MakeCar(kSpeed);
    for (int i = 0; i < 8; ++i) MakeRuby(4.0f + 1.2f * static_cast<float>(i));
    engine::SceneObject& enemy =
        MakeSprite("Enemy", "cars", "enemy_body", {14.0f, Height(14.0f) + 0.6f}, "Default", 0);
    enemy.GetTransform().SetRotation(Slope(14.0f));
    AddWheels(enemy, {-0.58f, -0.2f}, {0.66f, -0.2f}, 0.0f);
    MakeSprite("Bomb", "items", "bomb", {1.8f, Height(1.8f) + 0.4f}, "Default", 2, 0.8f);
    MakeFountain(9.5f);

    auto& cam = engine::Camera::CreateMain({3.5f, 0.5f, -10.0f}, 4.5f);
    engine::SceneObject& main = cam.Owner();
    main.AddComponent<Follow>(car.GetTransform(), 3.5f, 0.5f);

    engine::SceneObject& mini = engine::CreateObject("Minimap Camera");
    auto& map = mini.AddComponent<engine::Camera>();
    map.orthographicSize = 12.0f;
    map.depth = 1.0f;
    map.viewport = {944.0f, 16.0f, 320.0f, 180.0f};
    mini.AddComponent<PinTopRight>();
    map.clearViewport = true;
    map.background = {0.2f, 0.25f, 0.4f, 1.0f};
    mini.AddComponent<Follow>(car.GetTransform(), 8.0f, 0.0f);
    mini.GetTransform().SetPosition({8.0f, 0.0f, -10.0f});
}

}  // namespace

void RegisterWorldDemo(engine::SceneManager& scenes) {
    scenes.Register("WorldDemo", BuildWorldDemo);
}
