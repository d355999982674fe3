// What the game registers before its first scene: the doors the race and the menus have into the
// garage and the fortune wheel are installed, and every scene the screens load by name and every
// developer scene is there to load.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameScenes.hpp"
#include "core/QuitGame.hpp"
#include "engine/Engine.hpp"
#include "engine/Installed.hpp"
#include "engine/Log.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/platform/Display.hpp"
#include "meta/GalleryStart.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "race/level/LevelBuilder.hpp"

namespace {

namespace fs = std::filesystem;

// Each test gets its own headless display and engine over a temporary data folder, with the game's
// scenes already registered on it. Registration also fills hooks that live outside the engine, so
// TearDown empties them by hand; otherwise a later test could pass on doors left from an earlier
// one.
class GameScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // The process id keeps test programs running at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("bm-game-scenes-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        display_ = engine::Display::CreateHeadless(1280, 720);
        // A failed ASSERT here leaves SetUp at once and the test body is skipped, but TearDown
        // still runs.
        ASSERT_NE(display_, nullptr);
        // Only a raw pointer is handed over: display_ stays the owner, so TearDown must clear the
        // current display before the fixture destroys it.
        engine::Display::SetCurrent(display_.get());
        engine::EngineOptions options;
        options.dataDir = dir_.string();
        eng_ = std::make_unique<engine::Engine>(std::move(options));
        RegisterGameScenes(eng_->Scenes());
    }
    void TearDown() override {
        // The engine goes first, while its display is still current and alive.
        eng_.reset();
        engine::Display::SetCurrent(nullptr);
        engine::Layers::Reset();
        engine::Installed<RaceShopCalls>::Uninstall();
        engine::Installed<RaceWheelCalls>::Uninstall();
        gallery_start::shopDoors = {};
        QuitGame::hooks = {};
        LevelBuilder::hooks = {};
        std::error_code ec;
        fs::remove_all(dir_, ec);
        engine::Debug::SetEcho(true);
    }

    fs::path dir_;
    std::unique_ptr<engine::Display> display_;
    std::unique_ptr<engine::Engine> eng_;
};

TEST_F(GameScenesTest, TheGarageAndTheWheelAreInstalledForTheRaceAndTheMenus) {
    EXPECT_TRUE(RaceShopHooks::HasGarage());
    EXPECT_NE(engine::Installed<RaceWheelCalls>::Get(), nullptr);
    EXPECT_TRUE(gallery_start::shopDoors.showShop);
    EXPECT_TRUE(gallery_start::shopDoors.showPremiumShop);
    EXPECT_TRUE(QuitGame::hooks.hideShop) << "Back in state Shop closes the garage";
    EXPECT_TRUE(LevelBuilder::hooks.fortuneInitNoShow) << "a race prepares the wheel its windows open";
}

TEST_F(GameScenesTest, EveryNamedSceneAndDeveloperSceneCanBeLoaded) {
    for (const char* scene :
         {"Menu", "Comics", "Levels", "Race", "GUI", "no_Video", "no_video", "ShopCanvasWindow",
          "Daily bonus", "1_1", "4_9",
          // developer scenes
          "GUI_test_model", "Fortune", "Garage", "DebugScene", "LevelView", "ParallaxLocations",
          "ParallaxCamera", "ViewportTest", "LevelPacks", "VideoButtonsTest"}) {
        // EXPECT lets the loop go on after a failure, so one run names each scene that is missing.
        EXPECT_TRUE(eng_->Scenes().CanLoad(scene)) << scene;
    }
}

}  // namespace
