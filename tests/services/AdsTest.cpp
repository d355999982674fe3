// The advertising facade and the ad-network wrappers: rewards granted inside the request, the
// "no video" path, banner log lines and the state switch's banner removal, the pause notice, the
// wrapper's own requests falling back on the cross-promotion plug-in, the SDK's events, and the
// in-scene advertising placements.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Game.hpp"
#include "core/audio/Audio.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TestEngine.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Ads.hpp"
#include "engine/platform/InSceneAds.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "services/ServiceFakes.hpp"
#include "services/ads/AdMobWrapper.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "services/ads/Gadsme.hpp"
#include "services/ads/IronSourceAdsWrapper.hpp"
#include "services/ads/TolbrinAds.hpp"
#include "services/cross/CrossPromoPlugin.hpp"
#include "services/cross/PluginAndoidCrossPromo.hpp"

namespace {

using Calls = std::vector<std::string>;

/// An ad SDK whose video and interstitial are there when the test says so; it records its calls.
class RecordingAdSdk final : public engine::platform::AdNetworkService {
public:
    // The test and the SDK share this state. `SetAds` takes ownership of the SDK object itself, so
    // a test keeps its own pointer to the state to switch availability midway and to read the
    // calls afterwards.
    struct State {
        bool video = false;
        bool interstitial = false;
        Calls calls;
    };
    explicit RecordingAdSdk(std::shared_ptr<State> state) : s_(std::move(state)) {}
    void ApplicationPause(bool) override {}
    bool RewardedVideoAvailable() const override { return s_->video; }
    // Only records: no event follows, so neither a reward nor a close comes out of a shown video.
    // The placement is part of the entry, which lets a test check that it reached the SDK, as in
    // "video Revive".
    void ShowRewardedVideo(const std::string& placement) override {
        s_->calls.push_back("video " + placement);
    }
    bool InterstitialReady() const override { return s_->interstitial; }
    // Asking for a load does not make `InterstitialReady` true; that changes only when the test
    // sets `interstitial`. Repeated requests therefore each find the SDK unready.
    void LoadInterstitial() override { s_->calls.push_back("load interstitial"); }
    void ShowInterstitial() override { s_->calls.push_back("interstitial"); }

private:
    std::shared_ptr<State> s_;
};

/// A cross-promotion plug-in with a promotion ready; it records what it is told.
class ReadyPlugin final : public CrossPromoPlugin {
public:
    // The call list is shared because the plug-in is moved into `SetPlugin`, while the test still
    // has to read what was recorded.
    explicit ReadyPlugin(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
    void Init(const std::string&, const std::string&) override {}
    int ShowRate() const override { return 0; }
    bool IsReadyVideo() const override { return true; }
    void Call() override { calls_->push_back("promotion"); }
    // Both mode switches go into the same list as `Call`, so a test can check that the mode is set
    // before the promotion is started.
    void SetInterTrue() override { calls_->push_back("as interstitial"); }
    void SetInterFalse() override { calls_->push_back("as video"); }
    void Load() override {}

private:
    std::shared_ptr<Calls> calls_;
};

/// An in-scene advertising SDK that records its start and has an advertisement when told.
class RecordingInSceneAds final : public engine::platform::InSceneAdService {
public:
    // Kept by the test as well as by the service, since `SetInSceneAds` takes the service over.
    // `camera` stays null until the code under test hands one in.
    struct State {
        engine::Camera* camera = nullptr;
        int starts = 0;
        bool loaded = false;
    };
    explicit RecordingInSceneAds(std::shared_ptr<State> state) : s_(std::move(state)) {}
    void SetMainCamera(engine::Camera* camera) override { s_->camera = camera; }
    void Start() override { ++s_->starts; }
    // The placement's identifier is ignored: one flag answers for every placement in the scene.
    bool AdLoaded(const std::string&) const override { return s_->loaded; }

private:
    std::shared_ptr<State> s_;
};

// Fixture for the facade, the network wrappers and the in-scene placements. What it resets after
// each test is static or installed globally, so it would otherwise carry over into the next one.
class AdsTest : public engine::test::EngineTest {
protected:
    void TearDown() override {
        AdvertWrapper::AdvertRevive = false;
        Game::hooks = {};
        Game::p_currentState = Game::gameState::None;
        Game::p_previousState = Game::gameState::Menu;
        engine::platform::SetAds(nullptr);
        engine::platform::SetInSceneAds(nullptr);
        PluginAndoidCrossPromo::SetPlugin(nullptr);
    }
    // Captures the log. Tests that compare `Lines()` with a full list also prove that nothing else
    // was logged, while `Count()` looks at one message and tolerates others.
    services::test::LogLines logs_;
};

TEST_F(AdsTest, FacadeIsOnePersistentObject) {
    AdvertWrapper& facade = AdvertWrapper::instance();
    EXPECT_EQ(&AdvertWrapper::instance(), &facade);
    EXPECT_EQ(facade.Owner().Name(), "AdvertWrapper");
    eng_.Scenes().Register("Menu", [] {});
    // An ordinary load, not an additive one, replaces the current scene. The facade must come
    // through it as the same object.
    eng_.Scenes().Load("Menu");
    Frames(2);
    EXPECT_EQ(&AdvertWrapper::instance(), &facade);
    EXPECT_FALSE(facade.requestIsInProgress);
}

TEST_F(AdsTest, RewardedVideoGrantsBeforeTheRequestReturns) {
    int granted = 0;
    int noVideo = 0;
    AdvertWrapper& facade = AdvertWrapper::instance();
    // A false result adds 100 instead of 1, so it cannot pass for a success: two grants give 2,
    // whereas one grant and one refusal would give 101.
    const auto onSuccess = [&](bool ok) { granted += ok ? 1 : 100; };
    const auto onNoVideo = [&] { ++noVideo; };
    // The same counter is passed for both remaining callbacks, so the final check for zero covers
    // either of them.
    facade.ShowTolbrinVideo(true, "Free Fuel", onSuccess, onNoVideo, onNoVideo);
    // No frame runs between the request and this check, so the grant has to happen inside the
    // call.
    EXPECT_EQ(granted, 1);
    facade.ShowTolbrinVideo(true, "Free Fuel", onSuccess, onNoVideo, onNoVideo);
    EXPECT_EQ(granted, 2);  // nothing limits how often
    // A missing success callback must be tolerated, and it must not fall through to the "no video"
    // callbacks.
    facade.ShowTolbrinVideo(true, "Revive", nullptr, onNoVideo, onNoVideo);
    EXPECT_EQ(granted, 2);
    EXPECT_EQ(noVideo, 0);
}

TEST_F(AdsTest, InterstitialRunsItsContinuationAtOnce) {
    AdvertWrapper& facade = AdvertWrapper::instance();
    int ran = 0;
    facade.ShowInterstitial([&] { ++ran; }, "End Level");
    EXPECT_EQ(ran, 1);
    // A null continuation is allowed and simply does nothing.
    facade.ShowInterstitial(nullptr, "End Level");
    EXPECT_EQ(ran, 1);
}

TEST_F(AdsTest, NoVideoPutsTheTimeScaleBackAndRunsTheCallerFallback) {
    AdvertWrapper& facade = AdvertWrapper::instance();
    engine::Time::SetTimeScale(0.0f);
    int noVideo = 0;
    facade.TolbrinVideoIsNotAvailable([&] {
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the caller's fallback runs unpaused";
        ++noVideo;
    });
    // Also proves that the lambda ran at all; without it the time scale check inside could be
    // skipped unnoticed.
    EXPECT_EQ(noVideo, 1);
    engine::Time::SetTimeScale(0.0f);
    // The time scale has to be restored even when the caller gives no fallback.
    facade.TolbrinVideoIsNotAvailable(nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(AdsTest, BannersOnlyWriteALogLine) {
    AdvertWrapper& facade = AdvertWrapper::instance();
    facade.ShowBanner();
    facade.HideBanner();
    EXPECT_EQ(logs_.Lines(), (std::vector<std::string>{"ShowBanner", "HideBanner"}));
}

TEST_F(AdsTest, UnansweredRequestClearsTheReviveFlagAfterTenRealSeconds) {
    AdvertWrapper& facade = AdvertWrapper::instance();
    // The state of a pending request is set up by hand and the waiting coroutine started directly,
    // because `ShowTolbrinVideo` answers at once and would leave nothing to wait for.
    AdvertWrapper::AdvertRevive = true;
    facade.requestIsInProgress = true;
    int noVideo = 0;
    facade.pOnNoVideoAction = [&] { ++noVideo; };
    facade.StartCoroutine(facade.WaitForAdvertResponse());
    // At 60 frames a second this is nine seconds, and the next 120 frames make it eleven. The two
    // groups of checks thus enclose the ten-second limit with a second to spare on each side.
    Frames(9 * 60);
    EXPECT_TRUE(AdvertWrapper::AdvertRevive);
    Frames(2 * 60);
    EXPECT_FALSE(AdvertWrapper::AdvertRevive);
    EXPECT_FALSE(facade.requestIsInProgress);
    EXPECT_EQ(noVideo, 1);
}

TEST_F(AdsTest, LoaderCoverComesUpOverTheSceneThenGoesAway) {
    RegisterAdsScenes(eng_.Scenes());
    eng_.Scenes().Register("Menu", [] { engine::CreateObject("menu root"); });
    eng_.Scenes().Load("Menu");
    Frames(1);
    AdvertWrapper& facade = AdvertWrapper::instance();
    int called = 0;
    facade.StartCoroutine(facade.StartLoader([&] { ++called; }, 5.0f));
    Frames(1);
    // The callback must not come in the first frame; two frames later it has run exactly once and
    // the cover is there.
    EXPECT_EQ(called, 0);
    Frames(2);
    EXPECT_EQ(called, 1);
    // The cover is laid over the running scene, so the menu must still be loaded underneath.
    EXPECT_TRUE(eng_.Scenes().IsLoaded("Menu"));
    ASSERT_NE(facade.loader.Get(), nullptr);
    EXPECT_TRUE(facade.loader->ActiveInHierarchy());

    facade.HideLoader();
    EXPECT_FALSE(facade.loader->ActiveInHierarchy());
    // A second request shows the same cover again instead of loading another.
    facade.StartCoroutine(facade.StartLoader([&] { ++called; }, 0.0f));
    // Checked before any frame passes: an existing cover is switched on again as soon as the
    // coroutine starts, with no scene load to wait for.
    EXPECT_TRUE(facade.loader->ActiveInHierarchy());
    Frames(2);
    EXPECT_EQ(called, 2);
    // Inactive canvases are counted too, so a second cover would be found even if hidden. The menu
    // scene creates no canvas, which leaves the cover as the only one.
    EXPECT_EQ(eng_.FindObjectsOfType<engine::Canvas>(true).size(), 1u);
}

TEST_F(AdsTest, HidingWaitsForTheCoverToAppear) {
    RegisterAdsScenes(eng_.Scenes());
    AdvertWrapper& facade = AdvertWrapper::instance();
    // There is no cover yet, so the request to hide has to be remembered. It must outlast the idle
    // frames and take effect once the scene below brings the cover in.
    facade.HideLoader();
    Frames(3);
    eng_.Scenes().Load("Loader", engine::LoadMode::Additive);
    Frames(3);
    ASSERT_NE(facade.loader.Get(), nullptr);
    EXPECT_FALSE(facade.loader->ActiveInHierarchy());
}

TEST_F(AdsTest, NetworkWrapperLogsPauseAndResumeWithItsPrefix) {
    IronSourceAdsWrapper& wrapper = IronSourceAdsWrapper::Instance();
    EXPECT_EQ(&IronSourceAdsWrapper::Instance(), &wrapper);
    wrapper.InitWrapper();
    // Neither the set-up nor the two banner calls may log anything, because the list compared
    // below holds just the two pause lines.
    wrapper.ShowBaner("SMART_BOTTOM", "Banner Result");
    wrapper.DestroyBaner();
    EXPECT_EQ(wrapper.GDPRUse, -1);
    eng_.NotifyPause(true);
    eng_.NotifyPause(false);
    EXPECT_EQ(logs_.Lines(), (std::vector<std::string>{"AdNetwork-->PauseTrue", "AdNetwork-->PauseFalse"}));
}

TEST_F(AdsTest, TheStateSwitchRemovesTheBannerThroughTheNetworkWrapper) {
    RegisterAdsScenes(eng_.Scenes());
    // This state has to come first. The wrapper's object is created on first use and then stays,
    // so its absence here and its presence after the menu switch are what show which state removes
    // the banner. Calling `Instance()` earlier in this test would spoil that.
    Game::OnStateChange(Game::gameState::Shop);
    EXPECT_EQ(eng_.Find("IronSourceAdsWrapper", true), nullptr) << "the garage keeps the banner";
    Game::OnStateChange(Game::gameState::Menu);
    EXPECT_NE(eng_.Find("IronSourceAdsWrapper", true), nullptr) << "the removal reached the wrapper";
}

// Three rounds of the same two requests: nothing available, only the plug-in ready, then the SDK
// ready. The counters and lists run on across the rounds, so each check includes what came before.
TEST_F(AdsTest, WrapperRequestsUseTheSdkThenThePluginThenGiveUp) {
    auto sdk = std::make_shared<RecordingAdSdk::State>();
    engine::platform::SetAds(std::make_unique<RecordingAdSdk>(sdk));
    IronSourceAdsWrapper& wrapper = IronSourceAdsWrapper::Instance();
    int notAvailable = 0;
    int closed = 0;
    wrapper.AdNotAvailable = [&] { ++notAvailable; };
    wrapper.InterstitialClosed = [&] { ++closed; };

    // The desktop plug-in has nothing either: the caller hears so.
    wrapper.ShowVideo("Revive");
    wrapper.ShowInterstitial();
    EXPECT_EQ(notAvailable, 1);
    EXPECT_EQ(closed, 1);
    // The unready interstitial makes the wrapper ask the SDK for a load; the unavailable video
    // leaves no SDK call behind.
    EXPECT_EQ(sdk->calls, (Calls{"load interstitial"}));
    EXPECT_EQ(logs_.Count("AdNetwork--> not Show crosspromo video because time scale 0"), 1);

    auto promoted = std::make_shared<Calls>();
    PluginAndoidCrossPromo::SetPlugin(std::make_unique<ReadyPlugin>(promoted));
    wrapper.ShowVideo("Revive");
    wrapper.ShowInterstitial();
    // Each request sets its own mode just before starting the promotion, so an interstitial does
    // not inherit the video mode of the request before it.
    EXPECT_EQ(*promoted, (Calls{"as video", "promotion", "as interstitial", "promotion"}));
    EXPECT_EQ(logs_.Count("show cross promo force"), 2);

    sdk->video = true;
    sdk->interstitial = true;
    wrapper.ShowVideo("Revive");
    wrapper.ShowInterstitial();
    // The second load comes from the plug-in round, where the SDK was still unready. The last
    // round adds only the two shows, since a ready interstitial needs no load.
    EXPECT_EQ(sdk->calls, (Calls{"load interstitial", "load interstitial", "video Revive", "interstitial"}));
    // Still the four entries of the second round: the plug-in is left alone when the SDK can
    // deliver.
    EXPECT_EQ(promoted->size(), 4u);
    // Both counters keep their value from the first round, because a request served by the plug-in
    // or the SDK does not report failure.
    EXPECT_EQ(notAvailable, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsTest, SoundOffHoldsSoundAndMusicPausedForOneRealSecond) {
    IronSourceAdsWrapper& wrapper = IronSourceAdsWrapper::Instance();
    Audio::PlayBackgroundMusic("music_interface");
    engine::Time::SetTimeScale(0.0f);  // real time: it passes while the game is paused
    wrapper.StartCoroutine(wrapper.SoundOff());
    // The pause is in place as soon as the coroutine starts, before any frame.
    EXPECT_TRUE(Audio::paused());
    EXPECT_TRUE(Audio::pausedBackground());
    // Half a second in, sound and music are resumed by hand. One frame later both must be paused
    // again, so the coroutine has to keep renewing the pause instead of setting it once.
    Frames(30);
    Audio::Resume();
    Audio::ResumeBackgroundMusic();
    Frames(1);
    EXPECT_TRUE(Audio::paused()) << "paused again within the second";
    EXPECT_TRUE(Audio::pausedBackground());
    // That makes 71 frames, past the 60 of one second, so this time the manual resume holds.
    Frames(40);
    Audio::Resume();
    Audio::ResumeBackgroundMusic();
    Frames(1);
    EXPECT_FALSE(Audio::paused());
    EXPECT_FALSE(Audio::pausedBackground());
    // Put back here because this fixture's `TearDown` does not reset the time scale.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(AdsTest, RewardedVideoEventsWithoutEffectAreLoggedWithThePrefix) {
    IronSourceAdsWrapper& wrapper = IronSourceAdsWrapper::Instance();
    wrapper.RewardedVideoAdOpenedEvent();
    wrapper.RewardedVideoAdStartedEvent();
    wrapper.RewardedVideoAdEndedEvent();
    // The placement is passed in but does not appear in the logged line.
    wrapper.RewardedVideoAdClickedEvent("Revive");
    EXPECT_EQ(logs_.Lines(),
              (Calls{"AdNetwork-->RewardedVideoAdOpenedEvent", "AdNetwork-->RewardedVideoAdStartedEvent",
                     "AdNetwork-->RewardedVideoAdEndedEvent", "AdNetwork-->RewardedVideoAdClickedEvent"}));
    EXPECT_EQ(IronSourceAdsWrapper::APPID(), "3fa91c07");
}

TEST_F(AdsTest, RewardSkipRunsAtMostOncePerAssignment) {
    IronSourceAdsWrapper& wrapper = IronSourceAdsWrapper::Instance();
    int skipped = 0;
    int accepted = 0;
    wrapper.RewardAccepted = [&] { ++accepted; };
    wrapper.RewardSkip = [&] { ++skipped; };
    // A failed show followed by a close gives two occasions to skip. The callback is used up by
    // the first, so the count stays at 1.
    wrapper.RewardedVideoAdShowFailedEvent("no fill");
    wrapper.RewardClosed();
    EXPECT_EQ(skipped, 1);
    // A granted video closes without a skip.
    wrapper.RewardSkip = [&] { ++skipped; };
    wrapper.GrantedReward("Revive");
    wrapper.RewardClosed();
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(skipped, 1);
    wrapper.RewardClosed();  // the next close without a grant skips
    // The skip assigned before the grant was held back, not dropped: the grant covers one close
    // only, and the following close runs it, taking the count from 1 to 2.
    EXPECT_EQ(skipped, 2);
}

TEST_F(AdsTest, SecondNetworkPassesGrantsToItsCallbacksAndReadsItsIdsFromSettings) {
    AdMobWrapper& wrapper = AdMobWrapper::instance();
    EXPECT_EQ(&AdMobWrapper::instance(), &wrapper);
    wrapper.Granted("p", true, "r", 1);  // nothing set: nothing runs
    std::vector<std::string> calls;
    wrapper.RewardAccepted = [&] { calls.push_back("accepted"); };
    wrapper.RewardSkip = [&] { calls.push_back("skip"); };
    wrapper.Granted("p", true, "r", 1);
    // The second argument decides the outcome: true runs `RewardAccepted`, false runs
    // `RewardSkip`, and one call never runs both.
    wrapper.Granted("p", false, "r", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"accepted", "skip"}));
    // Only checked for being present, so the identifiers can change in the settings without
    // touching this test.
    EXPECT_FALSE(AdMobWrapper::AppId().empty());
    EXPECT_FALSE(AdMobWrapper::RewardedUnit().empty());
}

TEST_F(AdsTest, ThirdNetworkReadsItsGameIdAndAnswersNoToEveryRequest) {
    TolbrinAds& ads = TolbrinAds::instance();
    EXPECT_EQ(&TolbrinAds::instance(), &ads);
    EXPECT_EQ(ads.gameID, "4419027");
    int rewarded = 0;
    // The refusal is the return value alone. The callback counts any call, whatever its argument,
    // so even a negative answer through it would fail the test.
    EXPECT_FALSE(ads.ShowAd([&](bool) { ++rewarded; }, true));
    EXPECT_EQ(rewarded, 0);
}

TEST_F(AdsTest, TheExampleStartsTheInSceneSdkWithItsCameraAndBillboardsShowAFallback) {
    auto sdk = std::make_shared<RecordingInSceneAds::State>();
    // Installed before the scene loads, because the scene hands over its camera and starts the SDK
    // while coming up.
    engine::platform::SetInSceneAds(std::make_unique<RecordingInSceneAds>(sdk));
    RegisterAdsScenes(eng_.Scenes());
    eng_.Scenes().Load("InSceneAdExample");
    Frames(2);
    EXPECT_EQ(sdk->starts, 1);
    EXPECT_EQ(sdk->camera, engine::Camera::Main());
    const auto billboards = eng_.FindObjectsOfType<InSceneAdPlacement>();
    ASSERT_EQ(billboards.size(), 2u);
    for (const InSceneAdPlacement* b : billboards) {
        const std::string& shown = b->GetComponent<engine::SpriteRenderer>()->SpriteName();
        // Either picture may be picked, so both names are accepted. The next check ties the choice
        // down: what the placement reports as its fallback must be what the renderer shows.
        EXPECT_TRUE(shown == "billboard_brumblemaw2" || shown == "billboard_brumblemaw3") << shown;
        EXPECT_EQ(b->FallbackTexture(), shown);
    }
}

TEST_F(AdsTest, APlacementWithAnAdvertisementOrWithoutPicturesKeepsWhatItShows) {
    auto sdk = std::make_shared<RecordingInSceneAds::State>();
    engine::platform::SetInSceneAds(std::make_unique<RecordingInSceneAds>(sdk));
    engine::SceneObject& obj = engine::CreateObject("billboard");
    // Built while inactive, so the picker has its `banner` and the renderer its first picture
    // before activation sets the choice of a fallback going.
    obj.SetActive(false);
    engine::SpriteRenderer& screen = obj.AddComponent<engine::SpriteRenderer>("crosspromo", "advert");
    InSceneAdPlacement& placement = obj.AddComponent<InSceneAdPlacement>();
    GadsmeQBX3D& picker = obj.AddComponent<GadsmeQBX3D>();
    picker.banner = placement;
    obj.SetActive(true);
    EXPECT_EQ(screen.SpriteName(), "advert") << "no pictures: nothing set";
    EXPECT_TRUE(placement.FallbackTexture().empty());

    // Each switch off and on makes the picker work again, which lets one object go through all
    // three cases.
    obj.SetActive(false);
    picker.textures = {"billboard_brumblemaw3"};
    sdk->loaded = true;
    obj.SetActive(true);
    // The fallback is chosen and remembered even though an advertisement is loaded; only the
    // renderer is left untouched.
    EXPECT_EQ(placement.FallbackTexture(), "billboard_brumblemaw3");
    EXPECT_EQ(screen.SpriteName(), "advert") << "the advertisement stays";
    obj.SetActive(false);
    sdk->loaded = false;
    obj.SetActive(true);
    // With the advertisement gone, the next activation puts the fallback on screen. The list holds
    // a single picture, so the exact name can be expected.
    EXPECT_EQ(screen.SpriteName(), "billboard_brumblemaw3");
}

}  // namespace
