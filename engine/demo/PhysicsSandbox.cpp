// The physics sandbox: a test car built like the game's cars (a body, two hubs on sliders and
// springs, two wheels on hinges, a drive torque on the wheels) crosses hills of two-sided edges.
// The debug drawing shows every shape and joint; the car logs where it is and checks its numbers.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/demo/Demos.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Joint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/PhysicsDebugDraw.hpp"

namespace {

using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

constexpr float kStartX = -20.0f;
constexpr float kEndX = 420.0f;
/// Spacing of the ground's points.
constexpr float kGroundStep = 0.5f;
/// The collision group of the car's parts.
constexpr int kCarGroup = 1;

/// Height of the hills at x: flat at the start, then rolling hills that grow over 10 units, with
/// slopes up to about 26 degrees.
float Height(float x) {
    const float u = x - 10.0f;
    if (u <= 0.0f) return 0.0f;
    const float ramp = std::min(1.0f, u / 10.0f);
    return ramp * (1.0f * std::sin(0.25f * u) + 0.3f * std::sin(0.8f * u));
}

/// The car's numbers, in units where it drives at about 7 units per second.
struct CarTuning {
    Vec2 bodySize{2.6f, 0.6f};
    float bodyMass = 6.0f;
    float wheelRadius = 0.45f;
    float wheelMass = 0.6f;
    float hubMass = 0.5f;
    Vec2 rearWheel{-1.0f, -0.55f};
    Vec2 frontWheel{1.0f, -0.55f};
    float travel = 0.3f;  // how far a hub may rise into the body
    float frequency = 5.0f;
    float damping = 0.6f;
    float torque = 12.0f;          // newton metres per wheel
    float maxWheelSpeed = 900.0f;  // degrees per second
};

/// Drives the wheels clockwise (toward +x) up to their speed limit, as the car's engine does.
class Drive : public engine::Component {
public:
    Drive(std::vector<engine::Ref<Rigidbody2D>> wheels, float torque, float maxSpeed)
        : wheels_(std::move(wheels)), torque_(torque), maxSpeed_(maxSpeed) {}

    void FixedUpdate() override {
        for (const auto& ref : wheels_) {
            Rigidbody2D* wheel = ref.Get();
            if (wheel && wheel->AngularVelocity() > -maxSpeed_) wheel->AddTorque(-torque_);
        }
    }

private:
    std::vector<engine::Ref<Rigidbody2D>> wheels_;
    float torque_;
    float maxSpeed_;
};

/// Logs the car's place every two seconds and reports numbers that went bad or a fall through
/// the ground.
class Monitor : public engine::Component {
public:
    void Start() override {
        std::vector<Rigidbody2D*> bodies;
        Owner().GetComponentsInChildren(bodies);
        for (Rigidbody2D* b : bodies) bodies_.emplace_back(b);
    }

    void FixedUpdate() override {
        ++steps_;
        for (const auto& ref : bodies_) {
            const Rigidbody2D* b = ref.Get();
            if (!b) continue;
            const Vec2 p = b->Position();
            const Vec2 v = b->Velocity();
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(v.x) || !std::isfinite(v.y)) {
                Report("PhysicsSandbox: " + b->Owner().Name() +
                       " has a position or velocity that is not a number");
            }
        }
        const Vec2 p = GetComponent<Rigidbody2D>()->Position();
        if (p.y < Height(p.x) - 0.2f) Report("PhysicsSandbox: the car fell through the ground");
        if (steps_ % 100 == 0) {
            engine::Debug::Log("PhysicsSandbox: t=" + std::to_string(steps_ / 50) +
                               "s car x=" + std::to_string(p.x) + " y=" + std::to_string(p.y));
        }
    }

private:
    void Report(const std::string& text) {
        if (!reported_) engine::Debug::LogError(text);
        reported_ = true;
    }

    std::vector<engine::Ref<Rigidbody2D>> bodies_;
    long steps_ = 0;
    bool reported_ = false;
};

/// Keeps the camera on the car.
class Follow : public engine::Component {
public:
    explicit Follow(engine::SceneObject& target) : target_(target) {}
    void LateUpdate() override {
        const engine::SceneObject* t = target_.Get();
        if (!t) return;
        const Vec3 p = t->GetTransform().Position();
        GetTransform().SetPosition({p.x + 3.0f, p.y + 1.0f, -10.0f});
    }

private:
    engine::Ref<engine::SceneObject> target_;
};

void MakeGround() {
    engine::SceneObject& ground = engine::CreateObject("Ground");
    std::vector<Vec2> points;
    for (float x = kStartX; x <= kEndX; x += kGroundStep) points.push_back({x, Height(x)});
    ground.AddComponent<engine::EdgeCollider2D>().SetPoints(std::move(points));
}

/// One wheel with its hub: the hub slides on the body and is sprung to its rest point; the wheel
/// turns on a hinge at the hub's centre.
Rigidbody2D& MakeWheel(engine::SceneObject& car, Rigidbody2D& body, Vec2 at, const CarTuning& tuning) {
    engine::SceneObject& wheel = engine::CreateObject("Wheel", &car.GetTransform());
    wheel.GetTransform().SetLocalPosition(at);
    auto& tyre = wheel.AddComponent<engine::CircleCollider2D>();
    tyre.SetRadius(tuning.wheelRadius);
    tyre.SetMaterial({"SandboxTyre", 1.0f, 0.1f});
    auto& wheelBody = wheel.AddComponent<Rigidbody2D>();
    wheelBody.SetMass(tuning.wheelMass);

    engine::SceneObject& hub = engine::CreateObject("Hub", &car.GetTransform());
    hub.GetTransform().SetLocalPosition(at);
    hub.AddComponent<Rigidbody2D>().SetMass(tuning.hubMass);  // no collider: it gets an inertia of its own
    auto& hinge = hub.AddComponent<engine::HingeJoint2D>();
    hinge.SetConnectedBody(&wheelBody);
    hinge.SetAutoConfigureConnectedAnchor(false);
    auto& spring = hub.AddComponent<engine::SpringJoint2D>();
    spring.SetConnectedBody(&body);
    spring.SetConnectedAnchor(at);
    spring.SetDistance(0.005f);
    spring.SetFrequency(tuning.frequency);
    spring.SetDampingRatio(tuning.damping);
    auto& slider = hub.AddComponent<engine::SliderJoint2D>();
    slider.SetConnectedBody(&body);
    slider.SetConnectedAnchor(at);
    slider.SetAngle(-90.0f);
    slider.SetLimits({-tuning.travel, 0.0f});
    slider.SetUseLimits(true);
    return wheelBody;
}

engine::SceneObject& MakeCar(Vec2 at, const CarTuning& tuning) {
    engine::SceneObject& car = engine::CreateObject("TestCar");
    car.GetTransform().SetPosition(at);
    car.AddComponent<engine::BoxCollider2D>().SetSize(tuning.bodySize);
    auto& body = car.AddComponent<Rigidbody2D>();
    body.SetMass(tuning.bodyMass);
    std::vector<engine::Ref<Rigidbody2D>> wheels;
    for (const Vec2 w : {tuning.rearWheel, tuning.frontWheel})
        wheels.emplace_back(MakeWheel(car, body, w, tuning));
    // All the car's parts share one collision group, so they never collide with each other.
    std::vector<Rigidbody2D*> parts;
    car.GetComponentsInChildren(parts);
    for (Rigidbody2D* part : parts) part->SetCollisionGroup(kCarGroup);
    car.AddComponent<Drive>(std::move(wheels), tuning.torque, tuning.maxWheelSpeed);
    car.AddComponent<Monitor>();
    return car;
}

void BuildPhysicsSandbox() {
    MakeGround();
    const CarTuning tuning;
    engine::SceneObject& car = MakeCar({0.0f, 1.2f}, tuning);
    engine::SceneObject& camera = engine::Camera::CreateMain({3.0f, 2.0f, -10.0f}, 5.0f).Owner();
    camera.AddComponent<Follow>(car);
    camera.AddComponent<engine::PhysicsDebugDraw>();
}

}  // namespace

void RegisterPhysicsSandbox(engine::SceneManager& scenes) {
    scenes.Register("PhysicsSandbox", BuildPhysicsSandbox);
}
