#pragma once
// The race's pause window: rubies and fuel, the level caption, sound and music switches, the fuel
// a restart costs, and Resume, Restart and Levels. The race stands still meanwhile (time scale 0),
// so its one wait, the restart's fuel animation, counts real time.

#include <functional>
#include <optional>
#include <string>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class SceneObject;
class Text;
class Toggle;
}  // namespace engine

class GUIPause : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::SceneObject> objRestart;
    engine::Ref<engine::SceneObject> objResume;
    /// The window's own panel.
    engine::Ref<engine::SceneObject> window;
    /// A full-screen blocker behind the window.
    engine::Ref<engine::SceneObject> GUITransparent;
    /// Its scene text is the caption template with "*" for the level number.
    engine::Ref<engine::Text> levelNumberLable;
    /// Checked means switched off.
    engine::Ref<engine::Toggle> SoundBtn;
    engine::Ref<engine::Toggle> MusicBtn;
    engine::Ref<engine::Text> coin;
    engine::Ref<engine::Text> fuel;
    /// The infinite-fuel icon.
    engine::Ref<engine::SceneObject> inf;
    Action onResumeAction;
    Action onRestartAction;
    Action onLevelsAction;
    Action Sound;
    Action Music;
    /// The Restart button's fuel costs of an ordinary start and an arena start.
    engine::Ref<engine::SceneObject> text5;
    engine::Ref<engine::SceneObject> text10;
    /// Flies off the Restart button while the fuel is taken.
    engine::Ref<engine::SceneObject> fuelFly;
    /// A restart is under way (its fuel animation runs).
    bool _isResumeClicked = false;
    /// The caption template, captured on first use.
    std::optional<std::string> levelTranslate;

    /// Fills and opens the window.
    void Show(const std::string& levelNumber, Action onResume, Action onRestart, Action onLevels,
              Action sound, Action music, bool isSound, bool isMusic);
    void Hide();

    void onResumeClick();
    /// With fuel for a start, runs the 1.5 s fuel animation and then the restart action; without,
    /// runs the action at once (the race then asks for the fuel window). A tap while the animation
    /// runs is ignored.
    void onRestartClick();
    void onLevelsClick();
    void OnMusicClick();
    void OnSoundClick();

    void Update() override;

    static constexpr float kFuelAnimationSeconds = 1.5f;

private:
    engine::Routine Caption(std::string levelNumber);
    engine::Routine FuelAnimation();
    static bool EnoughFuelForRestart();
    static void Run(const Action& action) {
        if (action) action();
    }
};
