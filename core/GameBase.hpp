#pragma once
// The reusable manager base: scene changes through a preloader scene, and the pause by time scale.

#include <optional>
#include <string>

#include "engine/Component.hpp"
#include "engine/Routine.hpp"

class GameBase : public engine::Component {
public:
    /// The scene loaded once the preloader scene has shown.
    const std::string& nextScene() const { return nextScene_; }
    void nextScene(std::string name) { nextScene_ = std::move(name); }
    /// The scene shown between two scenes; none unless set.
    const std::optional<std::string>& preloaderSceneName() const { return preloaderSceneName_; }
    void preloaderSceneName(std::optional<std::string> name) { preloaderSceneName_ = std::move(name); }

    /// Sets up the manager's game; empty here.
    virtual void InitAll() {}
    /// Loads `nextLevel`, through the preloader scene when one is set. A scene that cannot load is
    /// logged as its name followed by " scene doesn't exists!" and nothing loads.
    virtual void p_LoadLevel(const std::string& nextLevel);
    /// A notice of a state by name; empty here.
    virtual void OnStateChange(const std::string& /*state*/) {}
    /// After each scene load: when the preloader came in, loads `nextScene` two frames later.
    void OnSceneLoaded(const std::string& scene) override;

    /// Loads `nextScene` at once, without the preloader.
    void LoadNextLevel();
    /// Time scale 0 for true, 1 for false; returns the opposite of `pause`.
    static bool TogglePause(bool pause);
    /// Time scale 1 when it is exactly 0, else 0; returns true when it has just paused.
    static bool TogglePause();

    /// The name of the routine that loads `nextScene` after the preloader.
    static constexpr const char* kLoadNextLevelAfterFrame = "LoadNextLevelAfterFrame";
    /// What is logged after a scene name that cannot load.
    static constexpr const char* kMissingScene = " scene doesn't exists!";

private:
    engine::Routine LoadNextLevelAfterFrame();

    std::string nextScene_;
    std::optional<std::string> preloaderSceneName_;
};
