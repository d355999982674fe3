#pragma once
// Developer scene "TestAch": buttons that make sure the achievements and leaderboard managers
// exist, a test score, and two tabs between the achievements and the leaderboard panels.

#include <array>

#include "engine/imgui/ImGuiLayer.hpp"

class TestAch final : public engine::GuiBehaviour {
public:
    /// Its own copy of the achievement names, one button each.
    enum class Ach {
        CRUSHER,
        DESTROYER,
        TORNADO,
        STRONGMAN,
        VALIANT,
        UNSTOPPABLE,
        DECUMAN,
        ROADROLLER,
        BULLDOZER,
        EXTERMINATOR,
        MAGNAT,
        TYCOON,
        RICHMAN,
        EXPLORER,
        PRUDENT,
        MECHANIC1,
        MECHANIC2,
        MECHANIC3,
        NIMBLE,
        FLIPPER,
        ACE,
        SPRINTER,
        DRIVER,
        MARATHONER,
        IMPREGNABLE,
        TIMEKILLER,
    };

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
