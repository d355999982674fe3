/*
 * Changes scenes in two hops when a preloader scene is set: p_LoadLevel remembers the target in
 * nextScene_ and loads the preloader, whose arrival in OnSceneLoaded starts the routine that loads
 * the target. Without a usable preloader the target loads directly. The pause calls stand apart
 * and work on the engine's time scale alone.
 */
#include "core/GameBase.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"
#include "engine/render/Sprites.hpp"

void GameBase::p_LoadLevel(const std::string& nextLevel) {
    engine::SceneManager& scenes = engine::Engine::Get().Scenes();
    if (!scenes.CanLoad(nextLevel)) {
        engine::Debug::LogError(nextLevel + kMissingScene);
        return;
    }
    nextScene_ = nextLevel;
    // Stays the level itself when the preloader cannot load, so a bad preloader name costs the
    // loading screen but not the scene change.
    std::string toLoad = nextLevel;
    if (preloaderSceneName_) {
        if (scenes.CanLoad(*preloaderSceneName_)) {
            toLoad = *preloaderSceneName_;
        } else {
            engine::Debug::LogError(*preloaderSceneName_ + kMissingScene);
        }
    }
    scenes.Load(toLoad);
}

void GameBase::OnSceneLoaded(const std::string& scene) {
    if (preloaderSceneName_ && scene == *preloaderSceneName_) {
        StartCoroutine(LoadNextLevelAfterFrame(), kLoadNextLevelAfterFrame);
    }
}

engine::Routine GameBase::LoadNextLevelAfterFrame() {
    co_await engine::WaitEndOfFrame{};
    co_await engine::WaitEndOfFrame{};
    // The loading screen stays while the sprites the next scene lists are rasterised.
    engine::SpriteLibrary& sprites = engine::SpriteLibrary::Get();
    if (const auto* needs = sprites.SceneSprites(nextScene_)) {
        sprites.Want(*needs);
        if (sprites.Busy()) co_await engine::WaitUntil{[] { return !engine::SpriteLibrary::Get().Busy(); }};
    }
    LoadNextLevel();
}

void GameBase::LoadNextLevel() {
    engine::Engine::Get().Scenes().Load(nextScene_);
}

bool GameBase::TogglePause(bool pause) {
    engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
    return !pause;
}

bool GameBase::TogglePause() {
    // A scale such as 0.5 counts as running and is paused; the next call resumes at 1, not at 0.5.
    const bool pause = engine::Time::TimeScale() != 0.0f;
    engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
    return pause;
}
