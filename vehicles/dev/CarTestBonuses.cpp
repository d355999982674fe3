/*
 * Prepares the pools, gives the car its shadow and hands the super-bonus manager the camera's
 * object and the race's own list of active enemies. It needs a CarTestRace on the same object,
 * with its car already set when Start runs. From then on a button press goes straight to the
 * manager's ActiveBonus, and the manager's timer events come back only as log lines. Update just
 * polls the bonuses until it can log that three of them have run and ended.
 */
#include "vehicles/dev/CarTestBonuses.hpp"

#include <imgui.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "vehicles/dev/CarTest.hpp"
#include "vehicles/dev/TestRoad.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/pool/ShadowPool.hpp"
#include "vehicles/weapons/SuperBonusesManager.hpp"

namespace cartest {

namespace {

/// The shadow of a car, as the race gives the player's and the enemies'.
constexpr float kCarShadow = 1.1f;
constexpr int kShadows = 100;

}  // namespace

void CarTestBonuses::Start() {
    Pool::Init();
    ShadowPool::Init(kShadows);
    auto* race = GetComponent<CarTestRace>();
    engine::SceneObject* car = race ? race->car.Get() : nullptr;
    if (car) car->AddComponent<Shadow>().Set(kCarShadow, ShadowType::FixedSize);
    engine::Camera* camera = engine::Camera::Main();
    if (!camera || !race) {
        engine::Debug::LogError("CarTest: no camera or race for the super bonuses");
        return;
    }
    SuperBonusesManager& bonuses = SuperBonusesManager::instance();
    bonuses.Init(camera->Owner(), race->activeAIs);
    // What the race's HUD timer would show.
    bonuses.OnTimerStart.Add(*this, [](float seconds, std::string_view name) {
        char line[96];
        // The name is a string_view and may lack a terminating zero, so its length goes in through
        // %.*s; snprintf cuts a line longer than 95 characters.
        std::snprintf(line, sizeof line, "CarTest: the super-bonus timer counts %.1f s of %.*s", seconds,
                      static_cast<int>(name.size()), name.data());
        engine::Debug::Log(line);
    });
    bonuses.OnTimerStop.Add(*this, [] { engine::Debug::Log("CarTest: the super-bonus timer stops"); });
}

void CarTestBonuses::OnGUI() {
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    if (ImGui::Begin("CarTestBonuses", nullptr, TestRoad::kPanelFlags)) {
        for (std::size_t i = 0; i < kLabels.size(); ++i) {
            ImGui::SetCursorPos({kLefts[i], kTop});
            if (!ImGui::Button(kLabels[i], {kWidth, kHeight})) continue;
            engine::Debug::Log(std::string("CarTest: the ") + kLabels[i] + " button");
            // The button's index is the bonus number passed on, so the order of kLabels matters.
            SuperBonusesManager::instance().ActiveBonus(static_cast<int>(i));
        }
    }
    ImGui::End();
}

void CarTestBonuses::Update() {
    if (told_) return;
    const SuperBonusesManager& bonuses = SuperBonusesManager::instance();
    const engine::Component* running[] = {bonuses.Cloud.Get(), bonuses.Meteor.Get(), bonuses.Freeze.Get()};
    bool any = false;
    for (std::size_t i = 0; i < ran_.size(); ++i) {
        const bool shown = running[i] && running[i]->Owner().ActiveSelf();
        // Latched per bonus, so they may run in any order or overlap; while one is still showing,
        // any holds the log line back.
        ran_[i] = ran_[i] || shown;
        any = any || shown;
    }
    if (any || !ran_[0] || !ran_[1] || !ran_[2]) return;
    told_ = true;
    engine::Debug::Log("CarTest: the cloud, the meteors and the freeze each ran and ended");
}

}  // namespace cartest
