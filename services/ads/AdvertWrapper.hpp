#pragma once
// The one door through which screens ask for advertising. No advertisement is shown here: a
// rewarded video reports success inside the request, an interstitial runs its continuation inside
// the request, and banner requests only write a log line.

#include <functional>
#include <string>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneSingleton.hpp"

namespace engine {
class SceneManager;
class SceneObject;
}  // namespace engine

class AdvertWrapper final : public engine::Component,
                            public engine::SceneSingleton<AdvertWrapper, engine::SingletonLife::Persistent> {
public:
    /// The persistent object the component lives on, made on first use (instance()).
    static constexpr const char* kObjectName = "AdvertWrapper";
    /// Set by the race's revive offer before its video request; cleared when a request waited in vain.
    static inline bool AdvertRevive = false;

    /// Rewarded video: calls `onVideoSucess(true)` before returning when it is given; the other
    /// arguments have no effect.
    void ShowTolbrinVideo(bool showNoVideo, const std::string& location,
                          const std::function<void(bool)>& onVideoSucess,
                          const std::function<void()>& onNoVideo = {},
                          const std::function<void()>& onNoVideoSkip = {});
    /// Interstitial: runs `act` before returning when it is given.
    void ShowInterstitial(const std::function<void()>& act, const std::string& location);
    /// Writes "ShowBanner".
    void ShowBanner();
    /// Writes "HideBanner".
    void HideBanner();
    /// Banner set-up: waits one frame and ends.
    engine::Routine InitBanner();
    /// Starts InitBanner.
    void Init();
    /// Does nothing.
    void ShowMoreApps();
    /// Writes "Banner loaded" to the standard output.
    void OnBannerLoaded();
    /// Writes "Banner clicked" to the standard output.
    void OnBannerClicked();
    /// The "no video" path: time scale back to 1, the no-video panel (when the menus installed
    /// it), then `onNoVideo` when given.
    void TolbrinVideoIsNotAvailable(const std::function<void()>& onNoVideo);
    /// Gives up on a request after 10 s of real time: clears the request and AdvertRevive, runs
    /// pOnNoVideoAction when set and puts the time scale back to 1.
    engine::Routine WaitForAdvertResponse();
    /// Puts the loader cover up (loading the scene "Loader" over the current one the first time),
    /// then calls `call` a frame later. `timeout` is accepted for callers and has no effect.
    engine::Routine StartLoader(std::function<void()> call, float timeout);
    /// Takes the loader cover down, waiting for "LoaderCanvas" to appear when none is known yet.
    engine::Routine Loader();
    /// Starts Loader.
    void HideLoader();

    /// The "LoaderCanvas" cover of the loader routines.
    engine::Ref<engine::SceneObject> loader;

    /// Run by WaitForAdvertResponse when its wait runs out.
    std::function<void()> pOnNoVideoAction;
    /// A video request is waiting for its answer.
    bool requestIsInProgress = false;
    /// Counts interstitials; starts at 1.
    int interCounter = 1;
    /// An interstitial was shown.
    bool interShowed = true;

private:
    static constexpr double kResponseTimeout = 10.0;
};

/// Gives the game manager its door to the ad-network wrapper: the state switch's banner removal
/// reaches IronSourceAdsWrapper::DestroyBaner. Safe to call again.
void ConnectAdServices();
/// Registers "Loader", the cover the advertising facade puts over a screen while a request runs,
/// the in-scene advertising billboard and its developer scene, and connects the advertising
/// services.
void RegisterAdsScenes(engine::SceneManager& scenes);
