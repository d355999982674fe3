#pragma once
// The result window of a won race, and (with the arena panel in its tree) of an arena run or a won
// mission. It counts the race's rubies up, shows what the next start costs in fuel and what the
// player holds, turns its cogs, sets off fireworks, shows the promotion panel, points once at the
// wheel and then at the garage, and runs the race controller's actions from its buttons: Next and
// Restart after a 1.5 s fuel animation. The game stands paused meanwhile, so every wait counts real
// time.

#include <functional>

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

class GUIFinishWindow : public engine::Component {
public:
    using Action = std::function<void()>;

    Action onNextLevelAction;
    Action onLevelstAction;
    Action OnAchivementsAction;
    Action onShopAction;
    Action onRestartAction;
    /// Hidden in mission runs.
    engine::Ref<engine::SceneObject> btn_next;
    /// The Levels button: Return takes it in a mission run, where Next is hidden.
    engine::Ref<engine::SceneObject> btn_levels;
    /// Next skips the fuel animation (the next level is reached through the gallery).
    bool nextLevelThroughGallery = false;
    /// The glows on the garage and wheel buttons.
    engine::Ref<engine::SceneObject> shbtn;
    engine::Ref<engine::SceneObject> ftbtn;
    /// The entry animation; its first clip plays forward.
    engine::Ref<engine::AnimationPlayer> anim;
    /// Decoration whose descendants carry rotation tweens.
    engine::Ref<engine::SceneObject> cogs;
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> collected;
    engine::Ref<engine::Text> killed;
    engine::Ref<engine::SceneObject> bonusC;
    engine::Ref<engine::Text> bonus;
    engine::Ref<engine::Text> total;
    engine::Ref<engine::SceneObject> GUITransparent;
    engine::Ref<engine::SceneObject> FuelAndCoinsPanel;
    engine::Ref<engine::Text> FuelLabelEachStartNextLevelBtn;
    /// The fuel cost printed on the Restart button.
    engine::Ref<engine::Text> FuelLabelEachStartRestartBtn;
    engine::Ref<engine::SceneObject> CrossPromo;
    /// The rubies and fuel counters (`FuelLabel`, `CurrencyLabel`, `FuelInfinityIcon`).
    result_count::Holdings holdings;
    bool _isNextClicked = false;
    bool _isRestartClicked = false;

    /// Takes the five actions: next level, levels, wheel, garage, restart.
    void Init(Action onNextLevel, Action onLevels, Action OnAchivements, Action onShop, Action onRestart);
    /// Opens the window for a run's tally: its pickups, kills and bonus counted up to its total.
    /// `levelnum` is the caption's number.
    void Show(int levelnum, const RunTally& run, bool nextLevelThroughGallery);
    void Hide();
    void SetCogs(bool play);
    void SetShopButton();
    void SetFortuneButton();

    // Button handlers bound in the HUD scene.
    void OnNextLevel();
    void OnRestart();
    void OnLevels();
    void OnAchivements();
    void OnShop();

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Volleys of fireworks, the spread of each effect round the window, and the wait between.
    static constexpr int kVolleys = 16;
    static constexpr float kSpreadX = 5.5f;
    static constexpr int kSpreadYMin = -5;
    static constexpr int kSpreadYMax = 4;
    static constexpr float kVolleySeconds = 0.3f;
    static constexpr const char* kCogsSound = "gui_shop_cogweels_sn";
    static constexpr float kCogsVolume = 0.5f;
    static constexpr const char* kTutorialFortune = "tutorial_result_fortune";
    static constexpr const char* kTutorialShop = "tutorial_result_shop";

private:
    void AfterEntry();
    engine::Routine Caption(int levelnum);
    engine::Routine CountTotal();
    engine::Routine Firework();
    engine::Routine StartFuelAnim(bool next);
    engine::Routine ShowFortuneTutorial();
    static void Run(const Action& action) {
        if (action) action();
    }

    RunTally run_;
    bool mission_ = false;
    bool arena_ = false;
};
