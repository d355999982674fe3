#pragma once
// Developer scene "TestAch": buttons that make sure the achievements and leaderboard managers
// exist, a test score, and two tabs between the achievements and the leaderboard panels.

#include "engine/imgui/ImGuiLayer.hpp"
#include "services/games/GameCenter.hpp"

class TestAch final : public engine::GuiBehaviour {
public:
    /// The achievement names, one button each.
    using Ach = GameCenter::Ach;

    /// The test score; Submit score adds 100.
    int score = 100;
    /// True while the achievements panel shows, false for the leaderboard panel.
    bool achievementsPanel = true;

    void OnGUI() override;

    /// Shows the achievements panel (true) or the leaderboard panel (false).
    void SetPanels(bool achievements);
    void SubmitScore();
    /// Loads the build's first scene.
    static void Back();
};
