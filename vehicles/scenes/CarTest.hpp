#pragma once
// The car test road: a module car from the player's tuning on hills with a jump, a pile of crates and
// a breakable wall, followed by the race's camera; further on, an enemy car of each pack comes at it
// past a jump of its own (CarTestEnemies). The screen's left and right fifths tilt the car
// back and forward, the bottom middle fires the turbo (arrow keys and Space on a keyboard).

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "vehicles/ModuleCar.hpp"
#include "vehicles/RaceCalls.hpp"

namespace engine {
class SceneManager;
}

namespace cartest {

/// Where the road's features stand, for the scene and its tests.
inline constexpr float kStartX = 0.0f;
inline constexpr float kRampTopX = 70.0f;  // the jump's lip
inline constexpr float kCratesX = 120.0f;
inline constexpr float kWallX = 160.0f;
inline constexpr float kRoadEnd = 1400.0f;

/// Height of the road at x.
float Height(float x);

/// Drives a module car the way the player does: it always accelerates; tilt and turbo come from
/// the touches and keys of the frame.
class CarTestDrive : public engine::Component {
public:
    ModuleCar car;

    void Update() override;

    /// What the controls asked for this frame: -1 back, 0, 1 forward; turbo held.
    float Tilt() const { return tilt_; }
    bool TurboHeld() const { return turbo_; }

private:
    float tilt_ = 0.0f;
    bool turbo_ = false;
};

/// The race as the test road's obstacles and enemies see them: always started; contact damage and
/// bites reach the car; kills are paid as the race pays them and told to the enemy waves.
class CarTestRace : public engine::Component, public RaceCalls {
public:
    engine::Ref<engine::SceneObject> car;
    /// Rubies paid for kills.
    int rubies = 0;

    void Awake() override;
    void Start() override;
    void HitMainCar(float damage) override;
    bool isStarted() const override { return true; }
    void EatMainCar(float damage) override;
    void onAIKilled(int kind, Car2DAIController& enemy) override;
    void onAIKilled(Car2DAIController* /*enemy*/) override {}
};

/// Registers "CarTest".
void Register(engine::SceneManager& scenes);

}  // namespace cartest
