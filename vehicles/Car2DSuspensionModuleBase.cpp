#include "vehicles/Car2DSuspensionModuleBase.hpp"

#include <cmath>

#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Joint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {

constexpr const char* kHubName = "Hub";
constexpr const char* kWheelMaterial = "InstanceWheelMaterilal";
/// Rest distance of every spring; the shake loop moves the hub's end of it.
constexpr float kSpringDistance = 0.005f;
/// The slider runs straight down the car body; the hub may rise into the body by Distance.
constexpr float kSliderAngle = -90.0f;
/// Lean (z of the rotation quaternion) beyond which an enemy steers back, about 53.5 degrees.
constexpr float kUprightLean = 0.45f;
/// Tremble: each spring's hub anchor climbs or sinks this much per physics step up to a bound
/// drawn between these two at every step.
constexpr float kShakeStep = 0.015f;
constexpr float kShakeMin = 0.15f;
constexpr float kShakeMax = 0.3f;

/// `world` in the local frame of `body`'s transform by position and rotation only, as joint
/// anchors are given.
engine::Vec2 LocalToBody(const engine::Transform& body, engine::Vec3 world) {
    return engine::Rotate(world.xy() - body.Position().xy(), -body.Rotation());
}

}  // namespace

float Car2DSuspensionModuleBase::RotationSpeed() const {
    const engine::Rigidbody2D* b = body_.Get();
    return b ? b->AngularVelocity() : 0.0f;
}

void Car2DSuspensionModuleBase::RotationSpeed(float degreesPerSecond) {
    if (engine::Rigidbody2D* b = body_.Get()) b->SetAngularVelocity(degreesPerSecond);
}

void Car2DSuspensionModuleBase::Init(engine::Rigidbody2D& body, const BodyList& wheels) {
    body_ = &body;
    Wheels = wheels;
    MaxFriquency = Frequency;
    BuildHubs();
    moduleInited(true);
    SetFrictionCoeficient(1.0f, 0.5f);
    UpdateSettings();
    BeginShake();
}

void Car2DSuspensionModuleBase::InitAI(engine::Rigidbody2D& body, const BodyList& wheels, int level) {
    isAI_ = true;
    body_ = &body;
    Wheels = wheels;
    rearwheel.Reset();
    frontwheel.Reset();
    for (const auto& ref : Wheels) {
        engine::Rigidbody2D* w = ref.Get();
        if (!w) continue;
        const float x = w->GetTransform().Position().x;
        if (!rearwheel || x < rearwheel->GetTransform().Position().x) rearwheel = w;
        if (!frontwheel || x > frontwheel->GetTransform().Position().x) frontwheel = w;
    }
    BuildHubs();
    moduleInited(true);
    SetFrictionCoeficient(WheelsFriction, 0.5f);
    UpdateSettings();
    difficult_ = level;
    Restart(upright_, Upright());
}

void Car2DSuspensionModuleBase::BuildHubs() {
    engine::Rigidbody2D* body = body_.Get();
    if (!body || Wheels.empty()) return;
    engine::Transform& car = body->GetTransform();
    const float count = static_cast<float>(Wheels.size());
    for (std::size_t i = 0; i < Wheels.size(); ++i) {
        engine::Rigidbody2D* wheel = Wheels[i].Get();
        if (i == Hubs.size()) {
            engine::SceneObject& hub = engine::CreateObject(kHubName, &car);
            hub.SetLayer(body->Owner().Layer());
            // No collider: the engine gives a bare body an inertia of its own, so the slider
            // does not lock the car's tilt.
            hub.AddComponent<engine::Rigidbody2D>().SetMass(SpringMass / count);
            hub.AddComponent<engine::HingeJoint2D>();
            auto& spring = hub.AddComponent<engine::SpringJoint2D>();
            spring.SetConnectedBody(body);
            Springs.emplace_back(spring);
            hub.AddComponent<engine::SliderJoint2D>().SetConnectedBody(body);
            Hubs.emplace_back(hub);
        }
        engine::SceneObject* hub = Hubs[i].Get();
        if (!hub || !wheel) continue;
        hub->GetTransform().SetPosition(wheel->GetTransform().Position());
        const engine::Vec2 rest = LocalToBody(car, hub->GetTransform().Position());

        auto* hinge = hub->GetComponent<engine::HingeJoint2D>();
        hinge->SetConnectedBody(wheel);
        hinge->SetConnectedAnchor({0.0f, 0.0f});  // the wheel's centre; also ends the automatic anchor

        auto* spring = hub->GetComponent<engine::SpringJoint2D>();
        spring->SetAutoConfigureDistance(false);
        spring->SetConnectedAnchor(rest);

        auto* slider = hub->GetComponent<engine::SliderJoint2D>();
        slider->SetAutoConfigureAngle(false);
        slider->SetConnectedAnchor(rest);
        slider->SetAngle(kSliderAngle);
        slider->SetUseLimits(true);
        slider->SetLimits({-Distance, 0.0f});
    }
}

void Car2DSuspensionModuleBase::UpdateSettings() {
    engine::Rigidbody2D* body = body_.Get();
    if (!moduleInited() || !body || !body->Owner().ActiveInHierarchy()) return;
    for (const auto& ref : Springs) {
        engine::SpringJoint2D* spring = ref.Get();
        if (!spring || !spring->Owner().ActiveInHierarchy()) {
            CollectSprings();
            UpdateSettings();
            return;
        }
        spring->SetDampingRatio(Damping);
        // The engine turns frequency and damping ratio into a stiffness from the effective mass of
        // the two bodies (as b2LinearStiffness does) and recomputes it when the masses change below.
        spring->SetFrequency(MaxFriquency);
        spring->SetDistance(kSpringDistance);
    }
    if (!Wheels.empty()) {
        const float each = WheelMass / static_cast<float>(Wheels.size());
        for (const auto& ref : Wheels) {
            if (engine::Rigidbody2D* w = ref.Get()) w->SetMass(each);
        }
    }
    body->SetMass(BodyMass);
    SetFrictionCoeficient(WheelsFriction, 0.5f);
}

void Car2DSuspensionModuleBase::CollectSprings() {
    Springs.clear();
    engine::Rigidbody2D* body = body_.Get();
    if (!body) return;
    std::vector<engine::SpringJoint2D*> found;
    body->Owner().GetComponentsInChildren(found);
    for (engine::SpringJoint2D* s : found) Springs.emplace_back(s);
}

void Car2DSuspensionModuleBase::SetFrictionCoeficient(float friction, float bounciness) {
    const engine::PhysicsMaterial2D material{kWheelMaterial, friction, bounciness};
    std::vector<engine::Collider2D*> colliders;
    for (const auto& ref : Wheels) {
        engine::Rigidbody2D* wheel = ref.Get();
        if (!wheel) continue;
        if (!wheel->Owner().ActiveInHierarchy()) break;
        colliders.clear();
        wheel->Owner().GetComponentsInChildren(colliders, true);
        // The engine hands a new material to contacts that already touch, so no trigger toggle is
        // needed to make it take at once.
        for (engine::Collider2D* c : colliders) c->SetMaterial(material);
    }
}

void Car2DSuspensionModuleBase::ChangeDifficult(int level) {
    RotationAcceleration *= DifficultyFactor(level);
    isConfigured_ = true;
}

void Car2DSuspensionModuleBase::Rotate(float direction) {
    direction_ = direction;
}

void Car2DSuspensionModuleBase::FixedUpdate() {
    if (!moduleInited() || !moduleEnabled() || direction_ == 0.0f) return;
    // Set, not added, on the ground as in the air; at 0 the body keeps what it has.
    RotationSpeed(direction_ * RotationAcceleration);
}

void Car2DSuspensionModuleBase::onModuleEnable() {
    if (isAI_) Restart(upright_, Upright());
}

void Car2DSuspensionModuleBase::BeginShake() {
    if (Shaking()) return;
    shake_ = StartCoroutine(Shake());
}

engine::Routine Car2DSuspensionModuleBase::Shake() {
    while (moduleInited()) {
        if (moduleEnabled()) {
            const float bound = engine::Random::Range(kShakeMin, kShakeMax);
            for (const auto& ref : Springs) {
                engine::SpringJoint2D* spring = ref.Get();
                // Climb while below the bound, then sink until no longer above the rest point.
                if (spring && spring->Anchor().y < bound && up_) {
                    spring->SetAnchor({0.0f, spring->Anchor().y + kShakeStep});
                } else {
                    up_ = false;
                }
                if (spring && spring->Anchor().y > 0.0f && !up_) {
                    spring->SetAnchor({0.0f, spring->Anchor().y - kShakeStep});
                } else {
                    up_ = true;
                }
            }
        }
        co_await engine::WaitFixedStep();
    }
}

engine::Routine Car2DSuspensionModuleBase::Upright() {
    if (!isConfigured_) ChangeDifficult(difficult_);
    while (moduleEnabled()) {
        if (const engine::Rigidbody2D* body = body_.Get()) {
            // The engine's quaternion is taken from the angle wrapped to -180..180 (w never
            // negative), so a car upside down past 180 steers back the short way.
            const float z = body->RotationQuaternion().z;
            direction_ = z > kUprightLean ? -1.0f : (z < -kUprightLean ? 1.0f : 0.0f);
        }
        co_await engine::NextFrame();
    }
}
