/*
 * Drains a gauge each frame and lets a button refill it, even midway, which also restarts the
 * timing.
 */
#include "vehicles/dev/BarrelTestGUI.hpp"

#include <imgui.h>

#include <string>

#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"

void BarrelTestGUI::Update() {
    // An empty gauge stops here, so each fill logs its end once.
    if (value <= 0.0f) return;
    // A full 100 at 25 per second lasts about 4 seconds.
    value -= usage * engine::Time::DeltaTime();
    if (value > 0.0f) return;
    value = 0.0f;
    engine::Debug::Log("Usage finished at " +
                       std::to_string(engine::Time::RealtimeSinceStartup() - started_));
}

void BarrelTestGUI::OnGUI() {
    // Left edge: 1 * 260 - 250 = 10 pixels.
    const float x = kColumn * kColumnWidth - kButtonWidth;
    ImGui::SetNextWindowPos({x, kTop});
    ImGui::Begin(
        "BarrelTestGUI", nullptr,
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoBackground);
    // Without this, the window's padding would shift the button.
    ImGui::SetCursorScreenPos({x, kTop});
    if (ImGui::Button("Start", {kButtonWidth, kButtonHeight})) {
        value = maxValue;
        started_ = engine::Time::RealtimeSinceStartup();
    }
    ImGui::Text("Value %.1f / %.0f, %.0f per second", value, maxValue, usage);
    ImGui::End();
}

void BarrelTestGUI::BuildScene() {
    engine::CreateObject("BarrelTestGUI").AddComponent<BarrelTestGUI>();
}
