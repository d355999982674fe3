#pragma once
// What the result windows share: the ruby count-up of one label and the player's rubies and fuel
// shown beside the buttons. Both run on real time, so they go on while the game stands paused.

#include <climits>
#include <functional>

#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class AnimationPlayer;
class SceneObject;
class Text;
}  // namespace engine

namespace result_count {

/// Seconds one count lasts.
inline constexpr float kCountSeconds = 0.5f;
/// Seconds of real time before the promotion panel shows, and the fuel animation's length.
inline constexpr float kCrossPromoSeconds = 1.5f;
inline constexpr float kFuelAnimationSeconds = 1.5f;
inline constexpr const char* kScoringSound = "gui_scoring";
inline constexpr const char* kFuelSound = "fuel-1";

/// Counts `label` from `startNum` up by `number` over `duration` real seconds, easing in as it
/// nears the target, with "gui_scoring" when there is something to count. The label ends exactly
/// on `startNum + number`.
engine::Routine RubiesLerp(engine::Ref<engine::Text> label, int number, float duration, int startNum = 0);

/// Shows a result window: the result banner, the window with its tap blocker, and its entry clip,
/// with the HUD's position bar and car panel out of its way;
/// `afterEntry` runs when the clip ends (at once without one) and must check that its window
/// still exists.
void OpenWindow(engine::SceneObject& window, const engine::Ref<engine::SceneObject>& blocker,
                const engine::Ref<engine::AnimationPlayer>& entry, std::function<void()> afterEntry);

/// Hides a result window and its tap blocker, with any one-time hint of the result windows not
/// followed yet: it would stay over the next run.
void CloseWindow(engine::SceneObject& window, const engine::Ref<engine::SceneObject>& blocker);

/// Shows the promotion panel beside a result window kCrossPromoSeconds of real time after the
/// window opened, once the player is past level 2 of the first pack; nothing otherwise.
engine::Routine ShowPromotionLater(engine::Ref<engine::SceneObject> panel);

/// Writes `value` into `label` when it differs from what `shown` says the label holds.
void ShowNumber(engine::Text* label, int value, int& shown);

/// The rubies and fuel counters of a result window, refreshed every frame they are not frozen.
struct Holdings {
    engine::Ref<engine::Text> FuelLabel;
    engine::Ref<engine::Text> CurrencyLabel;
    engine::Ref<engine::SceneObject> FuelInfinityIcon;
    /// The infinite-fuel look has been applied.
    bool _isInfEnergy = false;
    int shownFuel = INT_MIN;
    int shownCurrency = INT_MIN;

    /// The shop's rubies; the fuel, or once the infinity icon in its place while fuel is infinite.
    void Refresh();
    /// The fuel counter previews `fuel` (the counters are frozen meanwhile).
    void Preview(int fuel);
};

}  // namespace result_count
