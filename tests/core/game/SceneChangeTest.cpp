// Scene changes through the preloader: two frames of "Preloader" before the target, missing
// scenes logged with nothing loaded, direct loads without the preloader, and the loading overlay.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Loading.hpp"
#include "core/game/GameFixture.hpp"
#include "engine/Templates.hpp"
#include "engine/platform/Display.hpp"
#include "engine/render/Sprites.hpp"

namespace game::test {
namespace {

// Notes the active scene at the start of each frame, so a test can compare a scene change frame by
// frame with an expected list.
class SceneChangeTest : public GameTest {
protected:
    SceneChangeTest() {
        // Runs for setup frames as well, which is why ScenesOfFrames clears the list before it
        // counts its own.
        eng_.onFrameBegin.Add([this] { scenesAtFrameStart_.push_back(eng_.Scenes().ActiveName()); });
    }
    /// Runs `n` frames and returns the scene each of them ran in.
    std::vector<std::string> ScenesOfFrames(int n) {
        scenesAtFrameStart_.clear();
        Frames(n);
        return scenesAtFrameStart_;
    }

    std::vector<std::string> scenesAtFrameStart_;
};

// The first entry is still "Levels" because the request is carried out during that frame, after
// the name was noted. Two frames of the preloader follow, and "Menu" is active from the fourth on.
TEST_F(SceneChangeTest, LoadLevelShowsThePreloaderForExactlyTwoFrames) {
    Game& game = RunningGame();
    eng_.Scenes().Load("Levels");
    Frames();
    Game::LoadLevel("Menu");
    const std::vector<std::string> expected = {"Levels", "Preloader", "Preloader", "Menu", "Menu"};
    EXPECT_EQ(ScenesOfFrames(5), expected);
    EXPECT_EQ(game.nextScene(), "Menu");
    EXPECT_EQ(game.nextLev, "Menu");
}

TEST_F(SceneChangeTest, ThePreloaderStaysUntilTheSpritesTheNextSceneListsAreRasterised) {
    RunningGame();
    auto display = engine::Display::CreateHeadless(320, 180);
    engine::Display::SetCurrent(display.get());
    engine::SpriteLibrary& sprites = engine::SpriteLibrary::Get();
    // Makes "Menu" depend on the "hud" collection, so the preloader has sprites to wait for.
    // Without such a list it hands over after two frames.
    sprites.SetSceneSprites("Menu", {{"hud"}});
    eng_.Scenes().Load("Levels");
    Frames();
    Game::LoadLevel("Menu");
    // The frame the preloader would hand over in asks for the list, the next draws it, and the one
    // after that hands over.
    const std::vector<std::string> expected = {"Levels",    "Preloader", "Preloader",
                                               "Preloader", "Preloader", "Menu"};
    EXPECT_EQ(ScenesOfFrames(6), expected);
    // A flat sprite needs no texture; any other must have its own by the time the scene is shown.
    for (const auto& s : sprites.Collection("hud")->sprites) EXPECT_TRUE(s->Flat() || s->texture) << s->name;
    // The display is a local of this test and is destroyed before the fixture's engine, so the
    // global pointer to it has to be cleared first.
    engine::Display::SetCurrent(nullptr);
}

TEST_F(SceneChangeTest, ADirectLoadSkipsThePreloader) {
    RunningGame();
    eng_.Scenes().Load("Menu");
    // No scene was loaded before, so the first frame starts with an empty name. The load takes
    // effect within that frame, and no "Preloader" comes between.
    const std::vector<std::string> expected = {"", "Menu", "Menu"};
    EXPECT_EQ(ScenesOfFrames(3), expected);
}

TEST_F(SceneChangeTest, AMissingSceneIsLoggedAndTheSceneStays) {
    Game& game = RunningGame();
    eng_.Scenes().Load("Levels");
    Frames();
    Game::LoadLevel("Menu");
    // Four frames carry the change through: one in "Levels", two in "Preloader" and one in "Menu".
    Frames(4);
    log_.Clear();

    Game::LoadLevel("Garage_9");
    EXPECT_TRUE(log_.HasPrefix("Garage_9 scene doesn't exists!"));
    // Count and value: four entries of "Menu", so any passing visit to the preloader would show.
    const std::vector<std::string> expected(4, "Menu");
    EXPECT_EQ(ScenesOfFrames(4), expected);
    EXPECT_EQ(game.nextLev, "Garage_9") << "the name is recorded all the same";
    EXPECT_EQ(game.nextScene(), "Menu") << "the scene to load after the preloader keeps its value";
}

TEST_F(SceneChangeTest, WithoutAPreloaderSceneTheTargetLoadsDirectly) {
    Game& game = RunningGame();
    // No scene is registered under this name. The failed lookup is logged, and the target then
    // loads within one frame instead of the request being dropped.
    game.preloaderSceneName(std::string("Curtain"));
    Game::LoadLevel("Levels");
    EXPECT_TRUE(log_.HasPrefix("Curtain scene doesn't exists!"));
    const std::vector<std::string> expected = {"", "Levels"};
    EXPECT_EQ(ScenesOfFrames(2), expected);
}

// The callback runs exactly once whether or not the template exists: with the path on success,
// with no value on failure. The overlay goes away in both cases, so a failed load doesn't leave it
// covering the screen.
TEST_F(SceneChangeTest, LoadResourceHandsOverTheTemplateBehindTheOverlay) {
    eng_.GetTemplates().Register("GUI/FortuneWheel", [](engine::SceneObject&) {});
    eng_.Scenes().Load("Levels");
    Frames();
    struct Case {
        const char* path;
        std::optional<std::string> handed;
    };
    for (const Case& c : {Case{"GUI/FortuneWheel", "GUI/FortuneWheel"}, Case{"GUI/Nothing", std::nullopt}}) {
        SCOPED_TRACE(c.path);
        int calls = 0;
        std::optional<std::string> handed;
        Loading::LoadResource(c.path, [&](const std::optional<std::string>& t) {
            ++calls;
            handed = t;
        });
        EXPECT_NE(engine::Find("Loading(Clone)"), nullptr) << "the overlay shows while it loads";
        Frames();
        EXPECT_EQ(calls, 0) << "the load starts a frame later";
        // With the frame already run this makes four, by which time the callback has run and the
        // overlay is gone.
        Frames(3);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(handed, c.handed);
        EXPECT_EQ(engine::Find("Loading(Clone)"), nullptr);
    }
    EXPECT_TRUE(log_.HasPrefix("Error loading GUI/Nothing"));
}

}  // namespace
}  // namespace game::test
