// The advertising facade and the ad-network wrapper: rewards granted inside the request, banner
// log lines, the pause notice and the SDK's reward events.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TestEngine.hpp"
#include "engine/ui/Canvas.hpp"
#include "services/ServiceFakes.hpp"
#include "services/ads/AdMobWrapper.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "services/ads/IronSourceAdsWrapper.hpp"

namespace {

class AdsTest : public engine::test::EngineTest {
protected:
    void TearDown() override { AdvertWrapper::AdvertRevive = false; }
    services::test::LogLines logs_;
};

TEST_F(AdsTest, FacadeIsOnePersistentObject) {
    AdvertWrapper& facade = AdvertWrapper::instance();
    EXPECT_EQ(&AdvertWrapper::instance(), &facade);
    EXPECT_EQ(facade.Owner().Name(), "AdvertWrapper");
    eng_.Scenes().Register("Menu", [] {});
    eng_.Scenes().Load("Menu");
    Frames(2);
    EXPECT_EQ(&AdvertWrapper::instance(), &facade);
    EXPECT_FALSE(facade.requestIsInProgress);
}

TEST_F(AdsTest, RewardedVideoGrantsBeforeTheRequestReturns) {
    int granted = 0;
    int noVideo = 0;
    AdvertWrapper& facade = AdvertWrapper::instance();
    const auto onSuccess = [&](bool ok) { granted += ok ? 1 : 100; };
    const auto onNoVideo = [&] { ++noVideo; };
    facade.ShowTolbrinVideo(true, "Free Fuel", onSuccess, onNoVideo, onNoVideo);
    EXPECT_EQ(granted, 1);
    facade.ShowTolbrinVideo(true, "Free Fuel", onSuccess, onNoVideo, onNoVideo);
    EXPECT_EQ(granted, 2);  // nothing limits how often
    facade.ShowTolbrinVideo(true, "Revive", nullptr, onNoVideo, onNoVideo);
    EXPECT_EQ(granted, 2);
    EXPECT_EQ(noVideo, 0);
}

TEST_F(AdsTest, InterstitialRunsItsContinuationAtOnce) {
    AdvertWrapper& facade = AdvertWrapper::instance();
    int ran = 0;
    facade.ShowInterstitial([&] { ++ran; }, "End Level");
    EXPECT_EQ(ran, 1);
    facade.ShowInterstitial(nullptr, "End Level");
    EXPECT_EQ(ran, 1);
}

TEST_F(AdsTest, BannersOnlyWriteALogLine) {
    AdvertWrapper& facade = AdvertWrapper::instance();
    facade.ShowBanner();
    facade.HideBanner();
    EXPECT_EQ(logs_.Lines(), (std::vector<std::string>{"ShowBanner", "HideBanner"}));
}

TEST_F(AdsTest, UnansweredRequestClearsTheReviveFlagAfterTenRealSeconds) {
    AdvertWrapper& facade = AdvertWrapper::instance();
    AdvertWrapper::AdvertRevive = true;
    facade.requestIsInProgress = true;
    int noVideo = 0;
    facade.pOnNoVideoAction = [&] { ++noVideo; };
    facade.StartCoroutine(facade.WaitForAdvertResponse());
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
    EXPECT_EQ(called, 0);
    Frames(2);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(eng_.Scenes().IsLoaded("Menu"));
    ASSERT_NE(facade.loader.Get(), nullptr);
    EXPECT_TRUE(facade.loader->ActiveInHierarchy());

    facade.HideLoader();
    EXPECT_FALSE(facade.loader->ActiveInHierarchy());
    // A second request shows the same cover again instead of loading another.
    facade.StartCoroutine(facade.StartLoader([&] { ++called; }, 0.0f));
    EXPECT_TRUE(facade.loader->ActiveInHierarchy());
    Frames(2);
    EXPECT_EQ(called, 2);
    EXPECT_EQ(eng_.FindObjectsOfType<engine::Canvas>(true).size(), 1u);
}

TEST_F(AdsTest, HidingWaitsForTheCoverToAppear) {
    RegisterAdsScenes(eng_.Scenes());
    AdvertWrapper& facade = AdvertWrapper::instance();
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
    wrapper.ShowBaner("SMART_BOTTOM", "Banner Result");
    wrapper.DestroyBaner();
    EXPECT_EQ(wrapper.GDPRUse, -1);
    eng_.NotifyPause(true);
    eng_.NotifyPause(false);
    EXPECT_EQ(logs_.Lines(), (std::vector<std::string>{"AdNetwork-->PauseTrue", "AdNetwork-->PauseFalse"}));
}

TEST_F(AdsTest, RewardSkipRunsAtMostOncePerAssignment) {
    IronSourceAdsWrapper& wrapper = IronSourceAdsWrapper::Instance();
    int skipped = 0;
    int accepted = 0;
    wrapper.RewardAccepted = [&] { ++accepted; };
    wrapper.RewardSkip = [&] { ++skipped; };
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
    wrapper.Granted("p", false, "r", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"accepted", "skip"}));
    EXPECT_FALSE(AdMobWrapper::AppId().empty());
    EXPECT_FALSE(AdMobWrapper::RewardedUnit().empty());
}

}  // namespace
