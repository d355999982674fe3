/*
 * Draws the developer panel anew on each OnGUI call with ImGui, where a button call both draws the
 * button and tells whether it was clicked. The tab buttons set one flag, and the code below them
 * reads it in the same pass, so a switch of tab shows at once.
 */
#include "services/games/TestAch.hpp"

#include <imgui.h>

#include <string>

#include "engine/Engine.hpp"
#include "services/games/GameCenter.hpp"

namespace {

constexpr float kButtonWidth = 220.0f;

bool Wide(const char* label) {
    return ImGui::Button(label, {kButtonWidth, 0.0f});
}

}  // namespace

void TestAch::SetPanels(bool achievements) {
    achievementsPanel = achievements;
}

void TestAch::SubmitScore() {
    score += 100;
}

void TestAch::Back() {
    const auto& names = engine::Engine::Get().Scenes().Names();
    if (!names.empty()) engine::Engine::Get().Scenes().Load(names.front());
}

void TestAch::OnGUI() {
    ImGui::SetNextWindowPos({20.0f, 20.0f});
    ImGui::Begin("TestAch", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
    if (ImGui::Button("Achievements")) SetPanels(true);
    ImGui::SameLine();
    if (ImGui::Button("Leaderboards")) SetPanels(false);
    ImGui::SameLine();
    if (ImGui::Button("Back")) Back();
    ImGui::Separator();
    if (achievementsPanel) {
        if (Wide("Connect")) AchievementsManager::Instance();
        ImGui::SameLine();
        if (Wide("Show")) AchievementsManager::Instance();
        ImGui::SameLine();
        if (Wide("Exit")) AchievementsManager::Instance();
        ImGui::SameLine();
        if (Wide("Reset")) AchievementsManager::Instance();
        for (int i = 0; i < GameCenter::kAchievementCount; ++i) {
            // Starts a new row after each fourth button: indexes 0 to 3 share the first row and 4
            // opens the second.
            if (i % 4 != 0) ImGui::SameLine();
            if (Wide(GameCenter::MemberName(static_cast<GameCenter::Ach>(i))))
                AchievementsManager::Instance();
        }
    } else {
        if (Wide("Show leaderboards")) ScoreManager::Instance();
        if (Wide("Reset score")) ScoreManager::Instance();
        const std::string submit = "Submit score (" + std::to_string(score) + ")";
        // ImGui derives a button's identity from its label, so this one becomes a new button when
        // the score goes from 100 to 200.
        if (Wide(submit.c_str())) SubmitScore();
    }
    // End has to follow Begin whatever Begin returned.
    ImGui::End();
}
