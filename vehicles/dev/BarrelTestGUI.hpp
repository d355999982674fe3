#pragma once
// A developer scene that times a full gauge by hand: "Start" fills the value to the maximum and
// notes the real time, every frame spends the usage per second, and the empty moment is logged.

#include "engine/imgui/ImGuiLayer.hpp"

class BarrelTestGUI : public engine::GuiBehaviour {
public:
    /// The button's size and place: column 1 of a grid 260 pixels wide, first row at y 10.
    static constexpr float kButtonWidth = 250.0f;
    static constexpr float kButtonHeight = 35.0f;
    static constexpr int kColumn = 1;
    static constexpr float kColumnWidth = 260.0f;
    static constexpr float kTop = 10.0f;
    static constexpr float kRowStep = 45.0f;

    float maxValue = 100.0f;
    float value = 0.0f;
    /// Spent per second.
    float usage = 25.0f;

    void Update() override;
    void OnGUI() override;

    /// The scene: one object carrying this component.
    static void BuildScene();

private:
    double started_ = 0.0;
};
