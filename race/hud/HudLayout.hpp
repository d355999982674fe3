#pragma once
// A check of the race HUD's layout on the current screen, measured from the widgets' rectangles:
// the parts the player reads (gauges, counters, the position bar, the controls, the booster offer,
// the open window's rows and buttons) keep apart, stay on the screen, and a window's parts stay
// inside the window. The developer scene "HudRoad" runs it on demand at every screen shape.

#include <string>
#include <vector>

#include "engine/Math.hpp"

class GuiContainer;

namespace hud_layout {

/// One part of the HUD as it stands on the screen now (pixels, top left, y down).
struct Part {
    std::string name;
    engine::Rect rect;
};

/// What the check measured: the parts it looked at and every problem it found.
struct Report {
    std::vector<Part> parts;
    std::vector<std::string> problems;
};

/// Measures the HUD's shown parts; nothing of a hidden widget counts.
Report Check(const GuiContainer& gui);

}  // namespace hud_layout
