#pragma once
// A developer scene for trying the audio module by hand: plays random sounds and music from the
// sound index, and stops, pauses and resumes them, through an immediate-mode window. No game code
// reaches it.

#include <string>
#include <vector>

#include "engine/imgui/ImGuiLayer.hpp"

namespace VRNT {

class AudioManagerExample : public engine::GuiBehaviour {
public:
    /// Top-left corner of the window and the size of each button, in screen pixels.
    static constexpr float kLeft = 10.0f;
    static constexpr float kTop = 10.0f;
    static constexpr float kButtonWidth = 300.0f;
    static constexpr float kButtonHeight = 40.0f;

    /// Sets both volumes to 1 and lists the short names of the index.
    void Start() override;
    void OnGUI() override;

    /// Makes the scene: one object carrying this component.
    static void BuildScene();

private:
    std::vector<std::string> names_;
};

}  // namespace VRNT
