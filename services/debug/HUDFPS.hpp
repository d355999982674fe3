#pragma once
// The debug panel's frame-rate window: a small draggable immediate-mode window with the current
// rate and the running average, tinted green (50 and up), yellow (above 30) or red. The text
// changes every `frequency` seconds of game time, so it stands still while the game is paused.

#include <cstdint>
#include <string>

#include "engine/Math.hpp"
#include "engine/imgui/ImGuiLayer.hpp"

namespace Varnolt::DebugModule {

class HUDFPS : public engine::GuiBehaviour {
public:
    static constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

    /// The window's place and size in screen pixels; dragging moves it.
    engine::Rect startRect{10.0f, 40.0f, 75.0f, 50.0f};
    /// Tint the window by the rate.
    bool updateColor = true;
    bool allowDrag = true;
    /// Seconds of game time between two updates of the text.
    float frequency = 0.5f;
    /// Decimals of the current rate (0 to 10).
    std::int32_t nbDecimal = 1;

    /// The colour of a rate.
    static engine::Color ColorOf(float rate);
    /// A rate as shown, with `decimals` (clamped to 0..10) after the point.
    static std::string FormatRate(float rate, std::int32_t decimals);

    void Start() override;
    void Update() override;
    void OnGUI() override;

    const std::string& CurrentText() const { return sFPS; }
    const std::string& AverageText() const { return sFPSavr; }
    engine::Color CurrentColor() const { return color; }
    /// What the window's label shows.
    std::string Label() const { return sFPS + " FPS\n" + sFPSavr + " AVR"; }

private:
    engine::Routine FPS();
    void Measure(std::int32_t& updates);

    float accum = 0.0f;
    std::int32_t iFPStotal = 0;
    std::int32_t frames = 0;
    engine::Color color = kWhite;
    std::string sFPS;
    std::string sFPSavr;
    bool firstUpdate_ = true;
};

}  // namespace Varnolt::DebugModule
