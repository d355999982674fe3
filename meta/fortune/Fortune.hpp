#pragma once
// The fortune wheel as the window shows it: the spinning wheel with its pointer arrow that ticks
// at every half sector, the ring of lamps that chases while it spins and flashes the winning
// colour, and its sectors. Its static side is the wheel's entry point for every other screen: it
// loads the window template "Fortune" through the loading overlay once per scene (in advance while
// a race is built, or on the first opening) and opens it with the prize table of the active pack.

#include <functional>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "meta/fortune/FortuneBase.hpp"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class FortuneLamp;
class FortuneModel;
class FortuneSector;

class Fortune : public FortuneBase {
public:
    using Action = std::function<void()>;

    /// The window of the current scene; empty until it is loaded, emptied when its wheel goes.
    static inline engine::Ref<FortuneModel> pInstance;

    std::vector<engine::Ref<FortuneLamp>> lamps;
    /// In sector order.
    std::vector<engine::Ref<FortuneSector>> sectors;
    /// The pointer above the wheel.
    engine::Ref<engine::SceneObject> arrow;
    /// Shows the rubies for one extra ticket.
    engine::Ref<engine::Text> giftCostText;
    /// The running arrow tick, or none.
    engine::RoutineHandle arrowRotator;
    /// The wheel angle at the last arrow tick, and that minus the current angle.
    float prevAngle = 0.0f;
    float moveAngle = 0.0f;
    /// The lamp the chase lit last.
    int activeLamp = 0;

    // The entry point.
    /// Loads the window in advance, hidden; nothing when it exists or is on its way.
    static void InitNoShow();
    /// Opens the window with `tickets`; `callback` runs when it closes (may be empty). Before the
    /// window exists this loads it first; requests made while it loads open it once, the last one
    /// counting.
    static void ShowWheel(int tickets, Action callback);
    /// The prize table of the active pack: its weights in `weight` and its multiplier applied to
    /// the sectors' amounts and labels.
    static void getPerc();
    /// True while the scene's window is shown.
    static bool IsOpen();
    /// The object template the window is loaded from.
    static constexpr const char* kTemplate = "Fortune";

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    /// The wheel's own reaction to a spin: a ticket spent, the chase, the spin loop sound.
    void SpinStart();
    /// The win flash in the winning sector's colour.
    void SpinEnd(int sector);
    /// Real seconds between two lamps of the chase at `speed` degrees a frame: kChaseSeconds over
    /// the speed, never longer than kChaseLongest (a wheel at a standstill waits that, not for ever).
    static float ChaseWait(float speed);

    /// Frames of the arrow's swing each way.
    static constexpr int kTickFrames = 5;
    static constexpr float kTickDegreesPerFrame = 2.0f;
    /// The chase waits this over the speed between two lamps, and never longer than kChaseLongest.
    static constexpr float kChaseSeconds = 0.5f;
    static constexpr float kChaseLongest = 0.5f;
    /// The win flash: flashes, and the real seconds of each.
    static constexpr int kWinFlashes = 2;
    static constexpr float kWinFlashSeconds = 0.5f;
    static constexpr const char* kSpinSound = "fortune";

private:
    engine::Routine ArrowTick(float sign);
    engine::Routine LampChase();
    engine::Routine WinFlash(int sector);

    engine::HandlerId spinStarted_ = 0;
    engine::HandlerId spinEnded_ = 0;
};
