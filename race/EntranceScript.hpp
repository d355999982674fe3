#pragma once
// The race scene's entrance: one timed routine that builds a race in a fixed order (level, player's
// car with its shadow, tally, pools, the HUD scene, parallax and camera follow), stepping the
// loading screen's bar between the stages, then hands everything to the race controller and
// destroys its own object. In a scene of another name ("2_5") it builds a test race of that pack
// and level without the loading screen.

#include <optional>
#include <string_view>
#include <utility>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class SceneManager;
class Transform;
}  // namespace engine
class CarFollow;
class Car2DController;
class GuiContainer;
class RaceManager;

class EntranceScript : public engine::Component {
public:
    engine::Ref<RaceManager> race;
    engine::Ref<Car2DController> car;
    engine::Ref<GuiContainer> gui;
    engine::Ref<CarFollow> follow;

    void Start() override;

    /// Places a copy of "Car_Player_<id>" at `position` with a ground shadow; keeps its controller.
    void SpawnCar(int id, engine::Vec3 position);
    /// Loads the HUD scene "GUI" over the race and keeps its root once it runs.
    engine::Routine SpawnGUI();
    /// The pack's background on the main camera, and the sky trash around the camera.
    static void SpawnParallax(int pack);
    /// The main camera's follower (added when the camera has none).
    void AttachFollower();

    /// The pack and level a test scene's name gives ("2_5" is pack 2, level 5; a piece that does
    /// not parse gives 0).
    static std::pair<int, int> TestRaceOf(std::string_view sceneName);

    /// The shadow the player's car casts.
    static constexpr float kShadowSize = 1.1f;
    static constexpr const char* kScene = "Race";
    static constexpr const char* kPreloader = "Preloader";

private:
    engine::Routine Enter();
    /// A bar step to `fraction` over `seconds`, awaited; skipped without a loading screen.
    engine::RoutineHandle Bar(float fraction, float seconds);

    bool test_ = false;
};

/// Registers the scene "Race": a camera, the loading screen "Preloader" and the entrance.
void RegisterRace(engine::SceneManager& scenes);
