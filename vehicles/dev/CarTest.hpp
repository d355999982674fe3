#pragma once
// The car test road: a module car from the player's tuning, or one of the player's three cars from
// its template, on hills with a jump, a pile of crates and a breakable wall, followed by the race's
// camera; further on, an enemy car of each pack comes at it past a jump of its own (CarTestEnemies).
// With a player's car the road also has a pit with spikes past the wall, where the car dies in a
// fall and is revived past it. The screen's left and right fifths tilt the car back and forward,
// the bottom middle fires the turbo, the top middle drops a bomb (arrow keys, Space and Down on a
// keyboard). Buttons in the top left choose the car (Module, Car0 to Car2) and, for a player's
// car, show its upgrade levels (Level0, Level5), its damage (Hurt), a close look at it (Look) and
// switch its magnet gadget on and off (Magnet) for the rubies floating between the wall and the pit.
// Touches on the buttons work only the buttons, never the tilt under them.

#include <memory>
#include <string_view>

#include "core/Progress.hpp"
#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Routine.hpp"
#include "vehicles/ModuleCar.hpp"
#include "vehicles/RaceCalls.hpp"

namespace engine {
class Collider2D;
class SceneManager;
}  // namespace engine

class Car2DController;

namespace cartest {

/// Where the road's features stand, for the scene and its tests.
inline constexpr float kRoadStart = -40.0f;
inline constexpr float kStartX = 0.0f;
inline constexpr float kRampTopX = 70.0f;  // the jump's lip
inline constexpr float kCratesX = 120.0f;
inline constexpr float kWallX = 160.0f;
inline constexpr float kRoadEnd = 1400.0f;
/// The pit of a player's car's road.
inline constexpr float kPitFrom = 250.0f;
inline constexpr float kPitTo = 280.0f;
inline constexpr float kPitDepth = -25.0f;
/// The rubies floating between the wall and the pit of a player's car's road, out of the wheels' reach:
/// only the magnet brings them down.
inline constexpr int kRubies = 8;
inline constexpr float kRubiesFrom = 180.0f;
inline constexpr float kRubyStep = 7.0f;
inline constexpr float kRubyHeight = 5.5f;

/// The car the scene builds: -1 the module car, 0 to 2 the player's cars. Kept across reloads.
int SelectedCar();
void SelectCar(int car);
/// The garage record the scene gives a player's car: car `id` with every upgrade at `level`.
Progress::Shop::CarInfo Record(int id, int level);

/// Height of the road at x (with a player's car, the pit's floor between kPitFrom and kPitTo).
float Height(float x);
/// A bomb asked for this frame: the Down key, or a touch beginning at the top middle of the screen.
bool BombPressed();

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

/// Drives one of the player's cars from the same touches and keys: the race's tilt and turbo inputs,
/// and a bomb on each bomb press.
class CarTestPlayerDrive : public engine::Component {
public:
    engine::Ref<Car2DController> car;

    void Update() override;
};

/// The race as the test road's obstacles, enemies, cars and super bonuses see them: always started;
/// contact damage and bites reach the car; kills are paid as the race pays them, told to the enemy
/// waves and taken off the active enemies; the super-bonus timer is logged. A player's car is paid
/// its flips in turbo and revived 2 seconds after each death (past the pit when it fell in); when
/// the run quits, a summary line tells what it did.
class CarTestRace : public engine::Component, public RaceCalls {
public:
    /// Seconds of game time between a death and the revive.
    static constexpr float kReviveAfter = 2.0f;

    engine::Ref<engine::SceneObject> car;
    /// Rubies paid for kills.
    int rubies = 0;
    /// The player's car and its garage record, when the scene drives one.
    engine::Ref<Car2DController> player;
    Progress::Shop::CarInfo record;
    int flips = 0;
    int paid = 0;
    int frontFlips = 0;
    int backFlips = 0;
    int deaths = 0;
    int respawns = 0;
    int bombs = 0;
    /// Rubies the player's car picked up.
    int picked = 0;
    bool turboUsed = false;
    /// The enemies on the road, shared with the super bonuses.
    std::shared_ptr<EnemyList> activeAIs = std::make_shared<EnemyList>();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override { Report(); }
    void HitMainCar(float damage) override;
    bool isStarted() const override { return true; }
    void EatMainCar(float damage) override;
    void onAIKilled(int kind, Car2DAIController& enemy) override;
    void onAIKilled(Car2DAIController* enemy) override;
    void Collect(enItem kind, int amount) override;
    int MissionFrontFlip() const override { return frontFlips; }
    void MissionFrontFlip(int count) override { frontFlips = count; }
    int MissionBackFlip() const override { return backFlips; }
    void MissionBackFlip(int count) override { backFlips = count; }

    /// Takes the player's car: its death and bomb count are watched.
    void Watch(Car2DController& target);
    /// For a player's car: "CarTest: car N reached x X, flips F paid P, deaths D, respawns R,
    /// bombs B, crates C, rubies U, turbo yes|no".
    void Report() const;

private:
    engine::Routine Revive();
};

/// Kills a car that falls into it ("ChangeHealth" far past any health).
class DeadZone : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

/// Registers "CarTest".
void Register(engine::SceneManager& scenes);

}  // namespace cartest
