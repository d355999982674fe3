/*
 * Counts frames over windows of game time and divides them by the real time that passed, in a
 * coroutine that loops until it is stopped. The coroutine publishes the newest rate and the
 * average in two public fields, and OnGUI draws them as a button's caption. Showing the meter and
 * pressing that button both go through FPS, which starts the measure anew.
 */
#include "services/debug/FPSMetter.hpp"

#include <imgui.h>

#include <cmath>
#include <string>

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"

namespace Varnolt::DebugModule {

void FPSMetter::Show(bool show) {
    Owner().SetActive(show);
    if (show) FPS();
}

void FPSMetter::FPS() {
    // Two loops at once would overwrite each other's figures. The sum and count are locals of the
    // coroutine, so a new start also clears the average.
    if (fpsEnumerator.IsRunning()) StopCoroutine(fpsEnumerator);
    FramesPerSec = 0;
    FramesPerLev = 0;
    fpsEnumerator = StartCoroutine(Measure());
}

void FPSMetter::Destroy() {
    engine::Destroy(Owner());
}

engine::Routine FPSMetter::Measure() {
    std::int64_t sum = 0;
    std::int64_t count = 0;
    float elapsed = 0.0f;
    std::int64_t startFrame = engine::Time::FrameCount();
    double startTime = engine::Time::RealtimeSinceStartup();
    for (;;) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
        if (elapsed < kFrequency) continue;
        const double realSeconds = engine::Time::RealtimeSinceStartup() - startTime;
        // Without real time passing there is no rate to show (and nothing to divide by).
        if (realSeconds > 0.0) {
            const double frames = static_cast<double>(engine::Time::FrameCount() - startFrame);
            // For example, 30 frames in 0.48 real seconds give 62.5, which the default rounding
            // mode turns into 62.
            const auto rate =
                static_cast<std::int32_t>(std::nearbyint(frames / realSeconds));  // halves to even
            FramesPerSec = rate;
            ++count;
            sum += rate;
            // Whole division drops the fraction: rates of 60 and 61 average to 60.
            FramesPerLev = static_cast<std::int32_t>(sum / count);
        }
        elapsed = 0.0f;
        startFrame = engine::Time::FrameCount();
        startTime = engine::Time::RealtimeSinceStartup();
    }
}

void FPSMetter::OnGUI() {
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
                                        ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings;
    ImGui::SetNextWindowPos({0.0f, 30.0f}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({100.0f, 100.0f}, ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    if (ImGui::Begin("##fps metter", nullptr, kFlags)) {
        const std::string label = std::to_string(FramesPerSec) + " / " + std::to_string(FramesPerLev);
        if (ImGui::Button(label.c_str(), {100.0f, 100.0f})) FPS();
    }
    // ImGui needs End even when Begin returned false.
    ImGui::End();
    ImGui::PopStyleVar();
}

}  // namespace Varnolt::DebugModule
