#pragma once
// The level gallery "Levels" played headless on a phone-shaped screen: the gallery and the daily
// bonus scenes with the templates they place, stand-ins for the scenes they leave for (each counts
// its loads), fuel that is counted rather than endless, and helpers to reach cells and windows.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/DateTexts.hpp"
#include "core/DateTime.hpp"
#include "core/Game.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/PriceConfig.hpp"
#include "core/Progress.hpp"
#include "core/QuitGame.hpp"
#include "engine/Engine.hpp"
#include "engine/Installed.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "meta/CellContainer.hpp"
#include "meta/CellContainerArena.hpp"
#include "meta/GalleryStart.hpp"
#include "meta/LevelGalleryCanvasView.hpp"
#include "meta/LevelGalleryTutorial.hpp"
#include "meta/NoVideoAvailable.hpp"
#include "meta/scenes/GalleryScenes.hpp"
#include "race/EndlessLevelInfo.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "services/ScreenTest.hpp"
#include "services/social/SocialTemplates.hpp"

namespace gallery::test {

class GalleryTest : public services::test::ScreenTest {
protected:
    using State = Game::gameState;

    GalleryTest() : GalleryTest(1280, 720) {}
    GalleryTest(int width, int height) : ScreenTest(width, height) {}

    void SetUp() override {
        ScreenTest::SetUp();
        display_->SetDrawOnDemand(true);
        ResetStatics();
        RegisterSocialTemplates(eng_.GetTemplates());
        EndlessLevelInfo::Register(eng_.GetTemplates());
        RegisterGalleryScenes(eng_.Scenes());
        for (const char* scene : {"Race", "Menu", Game::kPreloaderScene, NoVideoAvailable::kSceneName}) {
            const std::string name = scene;
            eng_.Scenes().Register(name, [this, name] { ++loads_[name]; });
        }
        Progress::gameEnergy().isInfinite = false;
        SetFuel(50);
        // The hand tutorial and the daily bonus have their own tests.
        engine::PlayerPrefs::SetInt(LevelGalleryTutorial::kPreference, 1);
        Progress::shop().NeedForDB = false;
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        engine::PlayerPrefs::Close();
        ResetStatics();
        ScreenTest::TearDown();
    }
    static void ResetStatics() {
        Game::p_currentState = State::None;
        Game::p_previousState = State::Menu;
        Game::hooks = {};
        Game::OpennedWindVYK = false;
        QuitGame::hooks = {};
        engine::Installed<RaceShopCalls>::Uninstall();
        gallery_start::shopDoors = {};
        NoVideoAvailable::IsActive = false;
        NoVideoAvailable::last = State::None;
    }
    /// The fuel record, and the fuel object built again from it with no refill due.
    static void SetFuel(int energy) {
        Progress::gameEnergy().energy = energy;
        Progress::gameEnergy().lastAddedDate = WriteFuelText(DateTime::Now());
        GameEnergyLogic::Reset();
    }
    /// Opens levels 1 to `last` of a pack.
    static void OpenLevels(int pack, int last) {
        Progress::Levels& levels = Progress::levels();
        levels.Pack(pack).isOpen = true;
        for (int l = 1; l <= last; ++l) levels.Pack(pack).Level(l).isOpen = true;
    }
    static void Activate(int pack, int level) {
        Progress::levels().active_pack = static_cast<Progress::byte>(pack);
        Progress::levels().active_level = static_cast<Progress::byte>(level);
    }
    /// Loads the gallery and runs its first frames.
    void Open() {
        eng_.Scenes().Load("Levels");
        Step(2);
        ASSERT_NE(View(), nullptr) << "the gallery did not open";
    }
    LevelGalleryCanvasView* View() const { return eng_.FindObjectOfType<LevelGalleryCanvasView>(); }
    CellContainer& Cell(int pack, int level) const {
        engine::SceneObject* o = Object("cell_" + std::to_string(pack) + "_" + std::to_string(level));
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<CellContainer>();
    }
    CellContainerArena& Arena(int pack) const {
        return *Object("arena_" + std::to_string(pack))->GetComponent<CellContainerArena>();
    }
    float StripX() const { return View()->scrollView->anchoredPosition.x; }
    int Loads(const std::string& scene) const {
        const auto it = loads_.find(scene);
        return it == loads_.end() ? 0 : it->second;
    }
    std::string TextOf(const std::string& name) const {
        const engine::SceneObject* o = Object(name);
        const engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->GetText() : std::string("(none)");
    }
    void PressKey(engine::Key key) {
        engine::Input::KeyDown(key);
        Step();
        engine::Input::KeyUp(key);
        Step();
    }

    std::map<std::string, int> loads_;
};

}  // namespace gallery::test
