#pragma once
// A plain frame-rate meter: an immediate-mode button showing the rate of the last half second and
// the average since the last restart; pressing it restarts the measure. It lives on a persistent
// object of its own, made on first use.

#include <cstdint>

#include "engine/Routine.hpp"
#include "engine/SceneSingleton.hpp"
#include "engine/imgui/ImGuiLayer.hpp"

namespace Varnolt::DebugModule {

class FPSMetter : public engine::GuiBehaviour,
                  public engine::SceneSingleton<FPSMetter, engine::SingletonLife::Persistent> {
public:
    static constexpr const char* kObjectName = "_fps metter instance";
    /// Seconds of game time a measure spans.
    static constexpr float kFrequency = 0.5f;

    /// Shows or hides the meter; showing restarts the measure.
    void Show(bool show);
    /// Restarts the measure from zero.
    void FPS();
    /// Destroys the meter's object.
    void Destroy();

    /// The last measured rate, and the average of the measures since the restart.
    std::int32_t FramesPerSec = 0;
    std::int32_t FramesPerLev = 0;

    void OnGUI() override;

private:
    engine::Routine Measure();

    engine::RoutineHandle fpsEnumerator;
};

}  // namespace Varnolt::DebugModule
