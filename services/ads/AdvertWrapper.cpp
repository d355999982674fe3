/*
 * Lets callers go on without an advertisement: the video and interstitial requests run the
 * caller's continuation inside the call, while coroutines handle the timeout and the loader cover.
 * StartLoader and Loader share the `loader` reference. The first loads the cover's scene or
 * reactivates a known cover, and the second only deactivates it, so the next request can reuse it.
 * RegisterAdsScenes supplies the scene builder that StartLoader's load relies on.
 */
#include "services/ads/AdvertWrapper.hpp"

#include <iostream>

#include "core/Game.hpp"
#include "core/Texts.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "engine/Engine.hpp"
#include "engine/Installed.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "services/ads/Gadsme.hpp"
#include "services/ads/IronSourceAdsWrapper.hpp"
#include "services/ads/NoVideoPanel.hpp"

namespace {
constexpr const char* kLoaderScene = "Loader";
// BuildLoader creates the canvas under this name and FindLoaderCanvas looks it up by the same
// name, so the two must stay in step.
constexpr const char* kLoaderCanvas = "LoaderCanvas";
// Above every screen of the game, below the debug tools.
constexpr int kLoaderSortOrder = 900;

engine::SceneObject* FindLoaderCanvas() {
    return engine::Engine::Get().Find(kLoaderCanvas, true);
}

/// A dimmed full-screen cover that swallows taps, with a caption.
void BuildLoader() {
    engine::SceneObject& canvas = core_scenes::ScreenCanvas(kLoaderCanvas, kLoaderSortOrder);
    core_scenes::Backdrop(canvas.GetTransform(), {0.0f, 0.0f, 0.0f, 0.6f}, true);
    core_scenes::Caption(canvas.GetTransform(), Texts::Get("Loading..."), 40, {0.98f, 0.93f, 0.80f, 1.0f});
}
}  // namespace

void ConnectAdServices() {
    // The wrapper is looked up when the hook runs, not here, so connecting does not create it.
    // Plain assignment replaces the earlier hook, so repeated calls do not pile up.
    Game::hooks.destroyBanner = [] { IronSourceAdsWrapper::Instance().DestroyBaner(); };
}

void RegisterAdsScenes(engine::SceneManager& scenes) {
    scenes.Register(kLoaderScene, BuildLoader);
    RegisterInSceneAds(scenes);
    ConnectAdServices();
}

void AdvertWrapper::ShowTolbrinVideo(bool /*showNoVideo*/, const std::string& /*location*/,
                                     const std::function<void(bool)>& onVideoSucess,
                                     const std::function<void()>& /*onNoVideo*/,
                                     const std::function<void()>& /*onNoVideoSkip*/) {
    // Runs synchronously: state that the callback reads must be set before the request is made.
    if (onVideoSucess) onVideoSucess(true);
}

void AdvertWrapper::ShowInterstitial(const std::function<void()>& act, const std::string& /*location*/) {
    if (act) act();
}

void AdvertWrapper::ShowBanner() {
    engine::Debug::Log("ShowBanner");
}

void AdvertWrapper::HideBanner() {
    engine::Debug::Log("HideBanner");
}

engine::Routine AdvertWrapper::InitBanner() {
    co_await engine::NextFrame{};
}

void AdvertWrapper::Init() {
    StartCoroutine(InitBanner(), "InitBanner");
}

void AdvertWrapper::ShowMoreApps() {}

void AdvertWrapper::OnBannerLoaded() {
    std::cout << "Banner loaded" << std::endl;
}

void AdvertWrapper::OnBannerClicked() {
    std::cout << "Banner clicked" << std::endl;
}

void AdvertWrapper::TolbrinVideoIsNotAvailable(const std::function<void()>& onNoVideo) {
    // The time scale is restored first, so the panel and the callback both start with time
    // running.
    engine::Time::SetTimeScale(1.0f);
    engine::Debug::Log("No video available");
    if (NoVideoPanel* panel = engine::Installed<NoVideoPanel>::Get()) panel->Show();
    if (onNoVideo) onNoVideo();
}

// Counts unscaled time, so the wait also runs out while the game is paused with time scale 0. At
// 0.25 s a frame, for example, it ends after 40 passes.
engine::Routine AdvertWrapper::WaitForAdvertResponse() {
    double waited = 0.0;
    while (waited < kResponseTimeout) {
        waited += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    // Both flags are cleared before the callback, so a callback that sets them for a new request
    // keeps its values. The time scale is written after it, so a scale set by the callback is
    // replaced by 1.
    requestIsInProgress = false;
    AdvertRevive = false;
    if (pOnNoVideoAction) pOnNoVideoAction();
    engine::Time::SetTimeScale(1.0f);
}

// `call` is taken by value because the coroutine outlives the caller's statement; a reference
// could dangle after the first wait.
engine::Routine AdvertWrapper::StartLoader(std::function<void()> call, float /*timeout*/) {
    if (engine::SceneObject* cover = loader.Get()) {
        cover->SetActive(true);
    } else {
        engine::SceneManager& scenes = engine::Engine::Get().Scenes();
        if (!scenes.Load(kLoaderScene, engine::LoadMode::Additive)) {
            // No cover to show: the caller still gets its call.
            co_await engine::NextFrame{};
            if (call) call();
            co_return;
        }
        // The load lands at the end of a frame; asked for outside one, it takes a frame more.
        do {
            co_await engine::NextFrame{};
        } while (!scenes.IsLoaded(kLoaderScene));
        // The lookup has to follow the load, because BuildLoader makes the canvas only when the
        // scene is built.
        loader = FindLoaderCanvas();
    }
    // Both paths wait here, so the cover is up for a frame before `call` starts its work.
    co_await engine::NextFrame{};
    if (call) call();
}

engine::Routine AdvertWrapper::Loader() {
    // Looks once a frame, so a hide asked for while the cover's scene is still loading takes
    // effect as soon as the canvas exists.
    while (!loader.Get()) {
        loader = FindLoaderCanvas();
        if (loader.Get()) break;
        co_await engine::NextFrame{};
    }
    loader->SetActive(false);
}

void AdvertWrapper::HideLoader() {
    StartCoroutine(Loader(), "Loader");
}
