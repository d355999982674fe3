#pragma once
// A starting kit for new scenes: an example manager on GameBase with its test-scene driver, and
// empty screen models whose handlers scenes can bind to buttons. The game's own screens do not
// use them.

#include <string>

#include "core/GameBase.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneSingleton.hpp"
#include "engine/ui/Listeners.hpp"

namespace engine {
class Image;
}

/// An example manager: loads scenes through GameBase and offers three scene buttons.
class GAMEexample : public GameBase,
                    public engine::SceneSingleton<GAMEexample, engine::SingletonLife::Persistent> {
public:
    /// The manager's persistent object, made on first use (instance()).
    static constexpr const char* kObjectName = "_Game";
    static GAMEexample& MakeSingleton();
    /// Loads a scene through the preloader.
    void LoadLevel(const std::string& name) { p_LoadLevel(name); }

    /// The state this example announces after every scene load.
    std::string someGameState = "Level";

    void InitAll() override {}
    void OnStateChange(const std::string& /*state*/) override {}
    void OnSceneLoaded(const std::string& scene) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGUI();

    engine::ListenerId guiId_ = 0;
};

/// The developer test scene's driver: starts the example manager with the preloader.
class GameExample : public engine::Component {
public:
    void Start() override;
};

/// Handlers of an in-race interface.
class InterfaceModelBase : public engine::Component {
public:
    virtual void OnButtonStartClick() {}
    virtual void OnButtonPauseClick() {}
    virtual void OnButtonRestartClick() {}
    virtual void OnButtonResumeClick() {}
    virtual void OnButtonLevelsClick() {}
};

/// Handlers of a level list.
class LevelsModelBase : public engine::Component {
public:
    virtual void OnButtonBackClick() {}
    virtual void OnButtonShopClick() {}
    virtual void OnButtonMoreGamesClick() {}
    virtual void OnButtonLevelClick() {}
};

/// Handlers of a menu.
class MenuModelBase : public engine::Component {
public:
    virtual void OnButtonPlayClick() {}
    virtual void OnButtonMoreGamesClick() {}
    virtual void OnButtonSettingsClick() {}
    virtual void OnButtonCloseClick() {}
    virtual void OnButtonButtonMusicClick() {}
    virtual void OnButtonButtonSoundClick() {}
    virtual void OnButtonButtonCreditsClick() {}
    virtual void OnButtonButtonResetClick() {}
};

/// A splash screen that fades two logos in and out one after the other.
class SplashModelBase : public engine::Component {
public:
    /// Makes both logos transparent; warns when the second is missing.
    static void HideSprites(engine::Image* first, engine::Image* second);
    /// After 2 game seconds, moves the sprite's alpha to `aValue` over `aTime` seconds.
    static engine::Routine FadeTo(engine::Ref<engine::Image> sprite, float aValue, float aTime);
    /// Hides both logos, fades each in and out in turn, then starts OnSplashFinish.
    engine::Routine StartSplash(float fadeTime, engine::Ref<engine::Image> logo1,
                                engine::Ref<engine::Image> logo2);

protected:
    /// Runs once the splash has shown; empty here.
    virtual engine::Routine OnSplashFinish();
};
