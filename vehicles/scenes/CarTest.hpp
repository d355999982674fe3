#pragma once
// "CarTest", the player cars' developer scene: a hilly test road with a jump for flips, crates and
// obstacles to bomb and bite, and a pit with spikes at its bottom, the chosen car at the start and
// the camera following it. Buttons choose the car (Car0 to Car2), show its upgrade levels (Level0,
// Level5) and its damage (Hurt), zoom in on it (Look) and drive it (TiltLeft, TiltRight and Turbo
// while held, Bomb per tap). A stand-in race pays flips, revives the car 2 seconds after a death and,
// when the run quits, logs a summary line that the scripted runs check.

#include <vector>

#include "core/Progress.hpp"
#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "vehicles/RaceCalls.hpp"

namespace engine {
class Camera;
class Collider2D;
class SceneManager;
class SceneObject;
}  // namespace engine

class Car2DController;
class CarFollow;

/// The race as the test road plays it: pays flips in turbo, passes hits to the car, revives the
/// car 2 seconds after it died (out of the pit when it fell in) and counts what happened.
class StandInRace : public engine::Component, public RaceCalls {
public:
    /// Seconds of game time between a death and the revive.
    static constexpr float kReviveAfter = 2.0f;

    engine::Ref<Car2DController> car;
    Progress::Shop::CarInfo record;
    /// A car that died between these x is revived just past the pit.
    float pitFrom = 0.0f;
    float pitTo = 0.0f;

    int flips = 0;
    int frontFlips = 0;
    int backFlips = 0;
    int paid = 0;
    int deaths = 0;
    int respawns = 0;
    int bombs = 0;
    bool turboUsed = false;

    void Collect(enItem kind, int amount) override;
    int MissionFrontFlip() const override { return frontFlips; }
    void MissionFrontFlip(int count) override { frontFlips = count; }
    int MissionBackFlip() const override { return backFlips; }
    void MissionBackFlip(int count) override { backFlips = count; }
    void HitMainCar(float damage) override;
    bool isStarted() const override { return true; }

    /// Subscribes to the car's death and bomb count.
    void Watch(Car2DController& target);
    /// The summary line: "CarTest: car N reached x X, flips F paid P, deaths D, respawns R, bombs B,
    /// crates C, turbo yes|no".
    void Report() const;

    void Update() override;
    void OnApplicationQuit() override { Report(); }
    void OnDestroy() override;

private:
    engine::Routine Revive();
};

/// A widget that acts while a finger holds it.
class HoldButton : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    std::function<void(bool)> onHold;

    void OnPointerDown(const engine::PointerEvent&) override {
        if (onHold) onHold(true);
    }
    void OnPointerUp(const engine::PointerEvent&) override {
        if (onHold) onHold(false);
    }
    void OnDisable() override {
        if (onHold) onHold(false);
    }
};

/// Kills a car that falls into it ("ChangeHealth" far past any health).
class DeadZone : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

namespace CarTest {

/// The car the scene builds (0, 1 or 2), kept across the scene's reloads.
int SelectedCar();
void SelectCar(int car);
/// The garage record the scene gives its car: car `id` with every upgrade at `level`.
Progress::Shop::CarInfo Record(int id, int level);
/// Ground height of the test road at x (the pit has none).
float Height(float x);
/// Start and end of the pit.
inline constexpr float kPitFrom = 340.0f;
inline constexpr float kPitTo = 370.0f;

/// Builds the scene (registered as "CarTest").
void Build();

}  // namespace CarTest
