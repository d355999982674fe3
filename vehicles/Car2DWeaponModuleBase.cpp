/*
 * Launches bodies against an ammunition gauge and picks the nearest target from a list. Fire does
 * nothing until Init, or InitAI with a rocket kind of 0 or more, has set the inited flag, which it
 * tests along with the enabled flag and the gauge. The volley overload only starts a coroutine
 * that hands bodies one by one to the single-shot Fire, so each shot passes those tests anew.
 * Target works apart from firing, from the list, Distance and its own position.
 */
#include "vehicles/Car2DWeaponModuleBase.hpp"

#include <algorithm>

#include "engine/SceneObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"

Barrel& Car2DWeaponModuleBase::_Barrel() {
    if (!_barrel) _barrel = &Owner().AddComponent<Barrel>();
    return *_barrel;
}

void Car2DWeaponModuleBase::Init(engine::SceneObject& muzzle, std::function<void()> changed,
                                 std::function<void(engine::SceneObject&)> shot) {
    _Barrel().callback = std::move(changed);
    ShootCallback = std::move(shot);
    Body = muzzle;
    moduleInited(true);
}

void Car2DWeaponModuleBase::InitAI(engine::SceneObject& body, int rocketKind, float /*radius*/,
                                   engine::SceneObject& car, std::function<void()> changed) {
    // Returning here skips moduleInited(true), so a launcher not set up earlier keeps refusing to
    // fire.
    if (rocketKind < 0) {
        _Barrel().Value(0.0f);
        return;
    }
    _Barrel().callback = std::move(changed);
    Body = body;
    Targets.emplace_back(car);
    MainCar = car;
    moduleInited(true);
}

void Car2DWeaponModuleBase::Increase(int count) {
    _Barrel().Increase(count);
}

void Car2DWeaponModuleBase::AddTarget(engine::SceneObject& target) {
    Targets.emplace_back(target);
}

void Car2DWeaponModuleBase::RemoveTarget(const engine::SceneObject& target) {
    const auto it =
        std::find_if(Targets.begin(), Targets.end(),
                     [&](const engine::Ref<engine::SceneObject>& t) { return t.Get() == &target; });
    if (it != Targets.end()) Targets.erase(it);
}

engine::SceneObject* Car2DWeaponModuleBase::Target() {
    newTarget.Reset();
    const engine::Vec2 from = GetTransform().Position().xy();
    float best = 0.0f;
    for (const auto& ref : Targets) {
        engine::SceneObject* t = ref.Get();
        if (!t) continue;
        const float d = (t->GetTransform().Position().xy() - from).Length();
        // The !newTarget test lets the first target in range win although best starts at 0. With
        // distances 50, 30 and 20 and a Distance of 40, 50 is dropped, 30 is taken, then 20
        // replaces it.
        if (d <= Distance && (!newTarget || d < best)) {
            newTarget = t;
            best = d;
        }
    }
    return newTarget.Get();
}

void Car2DWeaponModuleBase::Fire(engine::Rigidbody2D& body, engine::Vec2 muzzle, engine::Vec2 direction,
                                 std::optional<float> force) {
    Barrel& ammo = _Barrel();
    // Tested before the body is touched, so a refused shot leaves it where it was.
    if (!moduleInited() || !moduleEnabled() || ammo.Value() <= 0.0f) return;
    const float power = force.value_or(StartPower);
    engine::SceneObject& shot = body.Owner();
    shot.GetTransform().SetPosition({muzzle.x, muzzle.y, 0.0f});
    // A body switched on again starts at rest, so the muzzle's velocity is given after showing it.
    if (!shot.ActiveSelf()) shot.SetActive(true);
    if (const engine::SceneObject* muzzleObject = Body.Get()) {
        if (const auto* from = muzzleObject->GetComponent<engine::Rigidbody2D>())
            body.SetVelocity(from->Velocity());
    }
    body.AddForce(direction * power);
    if (ShootCallback) ShootCallback(shot);
    // Counted after the callback, which therefore still sees the gauge as it was before this shot.
    // A remainder of 0.5 still fires and is clamped from -0.5 to 0.
    ammo.Value(std::clamp(ammo.Value() - 1.0f, 0.0f, ammo.MaxValue));
}

engine::RoutineHandle Car2DWeaponModuleBase::Fire(std::vector<engine::Ref<engine::Rigidbody2D>> bodies,
                                                  int shotsPerSecond, engine::Vec2 muzzle,
                                                  engine::Vec2 direction, std::optional<float> force) {
    return StartCoroutine(Volley(std::move(bodies), shotsPerSecond, muzzle, direction, force));
}

engine::Routine Car2DWeaponModuleBase::Volley(std::vector<engine::Ref<engine::Rigidbody2D>> bodies,
                                              int shotsPerSecond, engine::Vec2 muzzle, engine::Vec2 direction,
                                              std::optional<float> force) {
    for (const auto& ref : bodies) {
        // A body gone by its turn is skipped but still costs its pause, 0.25 seconds at 4 shots
        // per second.
        if (engine::Rigidbody2D* b = ref.Get()) Fire(*b, muzzle, direction, force);
        co_await engine::WaitSeconds{1.0f / static_cast<float>(shotsPerSecond)};
    }
}

void Car2DWeaponModuleBase::onModuleEnable() {
    _Barrel().Enable = true;
}

void Car2DWeaponModuleBase::onModuleDisable() {
    _Barrel().Enable = false;
}
