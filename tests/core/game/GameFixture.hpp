#pragma once
// A headless engine with the core's scenes, stand-ins for the gallery and the race, the game
// manager's static state reset, and helpers to press Back and read the music that plays.

#include <gtest/gtest.h>

#include <string>

#include "core/Game.hpp"
#include "core/QuitGame.hpp"
#include "core/RecordsFixture.hpp"
#include "core/scenes/CoreScenes.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TestEngine.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"

namespace game::test {

using S = Game::gameState;

/// Puts the manager's process-wide state back to how a fresh process starts.
inline void ResetGameStatics() {
    Game::p_currentState = S::None;
    Game::p_previousState = S::Menu;
    Game::OpennedWindVYK = false;
    Game::hooks = {};
    QuitGame::hooks = {};
}

class GameTest : public ::testing::Test {
protected:
    GameTest() {
        ResetGameStatics();
        engine::Input::Reset();
        RegisterCoreScenes(eng_.Scenes());
        eng_.Scenes().Register("Levels", [] { engine::CreateObject("LevelsRoot"); });
        eng_.Scenes().Register("Race", [] { engine::CreateObject("RaceRoot"); });
    }
    ~GameTest() override {
        engine::PlayerPrefs::Close();
        engine::Input::Reset();
        ResetGameStatics();
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            eng_.Frame(1.0 / 60.0);
        }
    }
    /// Frames covering `seconds` at 60 frames a second.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    /// Back goes down for one frame and comes up in the next.
    void PressBack() {
        engine::Input::KeyDown(engine::Key::Back);
        Frames();
        engine::Input::KeyUp(engine::Key::Back);
        Frames();
    }
    /// The manager after its first frame, when "_quitChecker" is there too.
    Game& RunningGame() {
        Game& game = Game::instance();
        Frames();
        return game;
    }
    QuitGame* Checker() const {
        engine::SceneObject* obj = engine::FindIncludingInactive(Game::kQuitCheckerName);
        return obj ? obj->GetComponent<QuitGame>() : nullptr;
    }
    /// The clip of the music source that plays or stands paused; empty when there is none.
    static std::string MusicTrack() {
        engine::SceneObject* music = engine::FindIncludingInactive("_audio controller/_music");
        if (!music) return {};
        std::vector<engine::AudioSource*> sources;
        music->GetComponents(sources);
        for (const engine::AudioSource* s : sources) {
            if ((s->IsPlaying() || s->IsPaused()) && s->Clip()) return s->Clip()->Name();
        }
        return {};
    }

    records::test::LogCapture log_;
    engine::test::TempDir data_;
    engine::Engine eng_{engine::test::TestOptions(data_)};
};

}  // namespace game::test
