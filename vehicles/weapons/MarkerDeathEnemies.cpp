#include "vehicles/weapons/MarkerDeathEnemies.hpp"

#include <string_view>

#include "engine/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/RaceCalls.hpp"

namespace {

bool Contains(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

}  // namespace

void MarkerDeathEnemies::OnTriggerEnter2D(engine::Collider2D& other) {
    ScanTarget(other.GetTransform());
}

void MarkerDeathEnemies::ScanTarget(const engine::Transform& entered) {
    const engine::Transform* t = &entered;
    for (int step = 0; step < kMaxSteps; ++step) {
        t = t->Parent();
        if (!t) return;
        engine::SceneObject& ancestor = t->Object();
        const std::string_view name = ancestor.Name();
        if (Contains(name, "Enemy") || (KillBosses && Contains(name, "BOS")) || Contains(name, "OnNomNom")) {
            // Each part of a car that falls in enters the zone: only the first kills it (and pays).
            auto* enemy = ancestor.GetComponent<Car2DAIController>();
            if (enemy && ancestor.ActiveInHierarchy()) enemy->Death(GiveReward);
            return;
        }
        if (Contains(name, "Car_Player")) {
            RaceCalls::Use().isRestoreBoostWasShowed(true);
            // Below zero the car takes it as its death at once.
            if (auto* health = ancestor.GetComponent<Car2DHealthModuleBase>()) health->_Barrel().Value(-1.0f);
            return;
        }
    }
}
