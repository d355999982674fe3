#include "race/EnemyRoster.hpp"

#include <algorithm>
#include <utility>

#include "engine/SceneObject.hpp"
#include "race/hud/GUIPositionBar.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"

void EnemyRoster::Add(Car2DAIController& enemy, Car2DController& car, GUIPositionBar* bar) {
    enemy.Init(&car.GetTransform());
    // A pooled car handed over again is listed once, and is one target of each weapon once.
    if (std::ranges::any_of(*activeAIs, [&enemy](const auto& e) { return e.Get() == &enemy; })) return;
    std::vector<Car2DWeaponModuleBase*> weapons;
    car.Owner().GetComponentsInChildren<Car2DWeaponModuleBase>(weapons);
    for (Car2DWeaponModuleBase* w : weapons) w->AddTarget(enemy.Owner());
    if (bar) bar->InitAIs(&enemy.Owner());
    activeAIs->emplace_back(enemy);
}

void EnemyRoster::RunWaiting() {
    for (const auto& setUp : std::exchange(NonInitedAI, {})) setUp();
}

void EnemyRoster::Remove(Car2DAIController& enemy, std::span<const engine::Ref<Car2DController>> cars) {
    std::erase_if(*activeAIs,
                  [&enemy](const engine::Ref<Car2DAIController>& e) { return !e || e.Get() == &enemy; });
    // Off the weapons of every car of the scene: the one racing may have been exchanged since.
    std::vector<Car2DWeaponModuleBase*> weapons;
    for (const auto& ref : cars) {
        if (Car2DController* c = ref.Get())
            c->Owner().GetComponentsInChildren<Car2DWeaponModuleBase>(weapons, true);
    }
    for (Car2DWeaponModuleBase* w : weapons) w->RemoveTarget(enemy.Owner());
}

void EnemyRoster::KillAll() {
    // A snapshot: a car evicted from play may never take itself off the list.
    const EnemyList snapshot = std::exchange(*activeAIs, {});
    for (const auto& e : snapshot) {
        if (Car2DAIController* enemy = e.Get()) enemy->Death(false);
    }
    activeAIs->clear();
}
