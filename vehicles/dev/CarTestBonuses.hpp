#pragma once
// What the race entrance adds to the car test road: ground shadows under the cars and crates, and
// the super bonuses over the camera and the road's enemies, with a row of buttons that set each
// bonus off (the enigma draws one of them). The row sits in the band of the screen that drives
// nothing. (No sky trash here: its draws from the one random source would change the chase the
// road's scripts are timed to.)

#include <array>

#include "engine/imgui/ImGuiLayer.hpp"

namespace cartest {

class CarTestBonuses : public engine::GuiBehaviour {
public:
    /// The buttons, left to right: the enBonus values 0 to 3.
    static constexpr std::array<const char*, 4> kLabels = {"Cloud", "Meteors", "Freeze", "Enigma"};
    /// Left edges of the buttons, two on each side of the car, their top and size, in screen
    /// pixels (1280 x 720).
    static constexpr std::array<float, 4> kLefts = {262.0f, 357.0f, 833.0f, 928.0f};
    static constexpr float kTop = 396.0f;
    static constexpr float kWidth = 90.0f;
    static constexpr float kHeight = 36.0f;

    void Start() override;
    void OnGUI() override;
    /// Logs once that the cloud, the meteors and the freeze have each run and all have ended.
    void Update() override;

private:
    std::array<bool, 3> ran_{};
    bool told_ = false;
};

}  // namespace cartest
