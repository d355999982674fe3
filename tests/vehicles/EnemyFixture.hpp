#pragma once
// The pool's headless race scene with the enemy templates, a race stand-in that records bites and
// kills, flat ground, and enemies and player cars placed on it.

#include <string>
#include <utility>
#include <vector>

#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "pool/PoolFixture.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DConstructor.hpp"
#include "vehicles/CarsValues.hpp"
#include "vehicles/EnemyTemplates.hpp"
#include "vehicles/ModuleCar.hpp"

namespace vehicles::test {

/// The race as the enemies see it: every bite with its game time, every kill and every removal.
class EnemyRace : public engine::Component, public RaceCalls {
public:
    std::vector<std::pair<double, float>> bites;
    std::vector<std::pair<int, Car2DAIController*>> kills;
    std::vector<Car2DAIController*> removed;

    void EatMainCar(float damage) override { bites.emplace_back(engine::Time::Now(), damage); }
    void onAIKilled(int kind, Car2DAIController& enemy) override { kills.emplace_back(kind, &enemy); }
    void onAIKilled(Car2DAIController* enemy) override { removed.push_back(enemy); }
};

/// The shown body (the active child whose name starts with "Body").
inline engine::SceneObject* ShownBody(const Car2DAIController& ai) {
    for (const engine::Transform* child : ai.GetTransform().Children()) {
        if (child->Object().ActiveSelf() && child->Object().Name().rfind("Body", 0) == 0)
            return &child->Object();
    }
    return nullptr;
}

class EnemyTest : public PoolTest {
protected:
    EnemyTest() {
        RegisterEnemyTemplates(eng_.GetTemplates());
        race = &engine::CreateObject("_enemyRace").AddComponent<EnemyRace>();
        RaceCalls::Install(*race);
        engine::SceneObject& ground = engine::CreateObject("Ground");
        ground.SetLayer(GameLayers::Ground());
        ground.AddComponent<engine::EdgeCollider2D>().SetPoints({{-200.0f, 0.0f}, {400.0f, 0.0f}});
    }

    /// An enemy of `kind` in `pack` standing on the ground at x, set up on `target` (none leaves it
    /// switched off).
    Car2DAIController& Enemy(int pack, int kind, float x, engine::SceneObject* target) {
        engine::SceneObject* car =
            eng_.GetTemplates().Instantiate(EnemyTemplateName(pack), {x, 1.6f, 0.0f}, 0.0f);
        auto* ai = car->GetComponent<Car2DAIController>();
        ai->constructor().location = pack;
        ai->constructor().SetCar(kind);
        ai->Init(target ? &target->GetTransform() : nullptr);
        return *ai;
    }
    /// A plain object standing for the player's car.
    static engine::SceneObject& Marker(float x) {
        engine::SceneObject& m = engine::CreateObject("Player");
        m.GetTransform().SetPosition({x, 1.0f, 0.0f});
        return m;
    }
    /// The player's car 0, at rest facing right.
    static ModuleCar Player(float x) {
        const auto tuning = *CarsValues::StartData::GetCarSettings(false, 0);
        ModuleCar car =
            BuildModuleCar({&tuning, 1}, {x, 1.8f}, ModuleCarRole::Player, ModuleCarShape::Player());
        car.SetEnabled(false);
        return car;
    }
    /// Frames of exactly 1/64 s, so that a second of them sums to 1 without rounding.
    void ExactFrames(int n) {
        for (int i = 0; i < n; ++i) eng_.Frame(1.0 / 64.0);
    }
    /// Active copies of the enemy debris pictures and their sprite names.
    static std::vector<std::string> EnemyDebris() {
        std::vector<std::string> names;
        for (const auto& ref : Pool::instance().allObjectsWithName(Pool::kEnemyDeco)) {
            if (!ref->ActiveSelf()) continue;
            names.push_back(ref->GetComponent<engine::SpriteRenderer>()->SpriteName());
        }
        return names;
    }
    static int Active(std::string_view poolName) {
        int n = 0;
        for (const auto& ref : Pool::instance().allObjectsWithName(poolName)) n += ref->ActiveSelf() ? 1 : 0;
        return n;
    }

    EnemyRace* race = nullptr;
};

}  // namespace vehicles::test
