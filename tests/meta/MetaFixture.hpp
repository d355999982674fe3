#pragma once
// The menus' scenes on a headless phone-shaped screen, with fresh preferences, the localisation
// package read anew with no device locale, the global state at None and the no-video panel closed.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Game.hpp"
#include "core/QuitGame.hpp"
#include "engine/Localization.hpp"
#include "engine/Time.hpp"
#include "meta/LocalizationManager.hpp"
#include "meta/NoVideoAvailable.hpp"
#include "meta/scenes/MetaScenes.hpp"
#include "services/ScreenTest.hpp"
#include "services/ServiceFakes.hpp"

namespace meta::test {

class MetaTest : public services::test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        display_->SetDrawOnDemand(true);
        engine::LanguageManager::Reset();
        engine::LanguageManager::SetDeviceLocales(std::vector<std::string>{});
        Game::p_currentState = Game::gameState::None;
        Game::p_previousState = Game::gameState::Menu;
        Game::hooks = {};
        QuitGame::hooks = {};
        NoVideoAvailable::IsActive = false;
        NoVideoAvailable::last = Game::gameState::None;
        RegisterMetaScenes(eng_.Scenes());
    }
    void TearDown() override {
        engine::LanguageManager::Reset();
        engine::LanguageManager::SetDeviceLocales(std::nullopt);
        ScreenTest::TearDown();
    }

    engine::ManualClock& Clock() { return static_cast<engine::ManualClock&>(eng_.GetClock()); }
    /// Loads a scene (single) and runs the frames that bring it in and start it.
    void Load(const std::string& scene) {
        eng_.Scenes().Load(scene);
        Step(2);
    }
    engine::LanguageManager& Package() { return engine::LanguageManager::Instance(); }
};

}  // namespace meta::test
