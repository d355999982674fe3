#pragma once
// The result window of a lost race (a level, or a special mission that ended in death). It counts
// the race's rubies up, shows what a restart costs in fuel and what the player holds, plays the
// lose sounds, shows the promotion panel, and runs the race controller's actions from its buttons:
// Restart after a 1.5 s fuel animation. The game stands paused meanwhile, so its waits count real
// time.

#include <functional>
#include <optional>
#include <string>

#include "core/RunTally.hpp"
#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "race/hud/ResultCount.hpp"

namespace engine {
class AnimationPlayer;
class SceneObject;
class Text;
}  // namespace engine

class GUIGameOverWindow : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::SceneObject> btnResrart;
    engine::Ref<engine::SceneObject> btnLevels;
    engine::Ref<engine::SceneObject> CrossPromo;
    Action onLevelsAction;
    Action onRestartAction;
    Action OnAchivementsAction;
    Action onShopAction;
    engine::Ref<engine::AnimationPlayer> anim;
    engine::Ref<engine::SceneObject> shbtn;
    engine::Ref<engine::SceneObject> ftbtn;
    /// Its scene text is the caption template, with " *" for the level number.
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> collected;
    engine::Ref<engine::Text> killed;
    engine::Ref<engine::Text> total;
    engine::Ref<engine::SceneObject> GUITransparent;
    engine::Ref<engine::SceneObject> FuelAndCoinsPanel;
    engine::Ref<engine::Text> FuelLabelEachStartRestartBtn;
    /// The rubies and fuel counters (`FuelLabel`, `CurrencyLabel`, `FuelInfinityIcon`).
    result_count::Holdings holdings;
    bool _isRestartClicked = false;
    /// The caption template, taken from `level` the first time it is needed.
    std::optional<std::string> levelTranslate;

    /// Takes the four actions: restart, levels, wheel, garage. In a mission run the levels button
    /// takes Restart's place.
    void Init(Action onRestart, Action onLevels, Action OnAchivements, Action onShop);
    /// Opens the window for a lost run's tally: its pickups and kills counted up to their total.
    void Show(int levelnum, const RunTally& run);
    void Hide();
    void SetShopButton();
    void SetFortuneButton();

    // Button handlers bound in the HUD scene.
    void OnRestart();
    void OnLevels();
    void OnAchivements();
    void OnShop();

    void Update() override;
    void OnDisable() override;

    static constexpr const char* kLoseScreenSound = "gui_lose_screen";
    static constexpr const char* kLoseSound2 = "gui_lose_sound2";
    static constexpr float kLoseSoundDelay = 1.0f;

private:
    void AfterEntry();
    engine::Routine Caption(int levelnum);
    engine::Routine CountTotal();
    engine::Routine LoseSounds();
    engine::Routine FuelAnimation();
    static void Run(const Action& action) {
        if (action) action();
    }

    RunTally run_;
    bool mission_ = false;
};
