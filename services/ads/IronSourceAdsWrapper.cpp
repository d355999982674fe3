/*
 * Routes video and interstitial requests to the SDK first, then to the cross-promotion plug-in,
 * and last to a callback, so that the caller can go on. SDK events come back through the event
 * methods, which run the callbacks the caller has set. A rewarded video ends in either
 * RewardAccepted or RewardSkip, with `complete_` carrying the grant over to the close event. Log
 * prefix and application key are read from the "Ads" settings.
 */
#include "services/ads/IronSourceAdsWrapper.hpp"

#include <pugixml.hpp>

#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Ads.hpp"
#include "services/cross/PluginAndoidCrossPromo.hpp"

namespace {
constexpr const char* kCrossPromoShown = "show cross promo force";
constexpr double kSoundOffSeconds = 1.0;
}  // namespace

// A missing entry gives an empty string, since pugixml null nodes can be chained; the log lines
// then simply have no prefix.
std::string IronSourceAdsWrapper::Setting(const char* key) {
    return engine::Engine::Get()
        .GetAssets()
        .Settings("Ads")
        .child("AdsSettings")
        .child(key)
        .text()
        .as_string();
}

std::string IronSourceAdsWrapper::Prefix() {
    return Setting("networkLogPrefix");
}

std::string IronSourceAdsWrapper::APPID() {
    return Setting("networkAppKey");
}

engine::Routine IronSourceAdsWrapper::SetConfigure() {
    // The co_return is what makes this body a coroutine; it must stay even though there is nothing
    // to do.
    co_return;
}

void IronSourceAdsWrapper::InitWrapper() {
    StartCoroutine(SetConfigure(), "SetConfigure");
}

void IronSourceAdsWrapper::ShowBaner(const std::string& /*placement*/, const std::string& /*zona*/) {}

void IronSourceAdsWrapper::DestroyBaner() {}

void IronSourceAdsWrapper::HideBanner() {}

void IronSourceAdsWrapper::RequestInterstitial() {
    engine::Debug::Log(Prefix() + "Need to request interstitial");
    engine::platform::Ads().LoadInterstitial();
}

void IronSourceAdsWrapper::RequestRewardBasedVideo() {
    engine::Debug::Log(Prefix() + "Need to request reward");
}

void IronSourceAdsWrapper::ShowVideo(const std::string& placement) {
    engine::platform::AdNetworkService& sdk = engine::platform::Ads();
    // Asks the SDK directly and not `hasRewarded_`, which holds only what the last availability
    // event reported.
    if (sdk.RewardedVideoAvailable()) {
        sdk.ShowRewardedVideo(placement);
    } else if (PluginAndoidCrossPromo::Instance().ShowRewardForce()) {
        engine::Debug::Log(kCrossPromoShown);
    } else {
        if (AdNotAvailable) AdNotAvailable();
        engine::Debug::Log(Prefix() + " not Show crosspromo video because time scale 0");
    }
}

void IronSourceAdsWrapper::ShowInterstitial() {
    engine::platform::AdNetworkService& sdk = engine::platform::Ads();
    if (sdk.InterstitialReady()) {
        sdk.ShowInterstitial();
        return;
    }
    // The request serves a later call: readiness is not tested again here, so this call goes on to
    // the plug-in.
    RequestInterstitial();
    if (PluginAndoidCrossPromo::Instance().ShowInterForce()) {
        // InterstitialClosed runs at once only when the plug-in shows nothing either, so a caller
        // waiting for the close is not left hanging.
        engine::Debug::Log(kCrossPromoShown);
    } else if (InterstitialClosed) {
        InterstitialClosed();
    }
}

// Repeats the pause each frame so that sounds started during the second are silenced too. It
// measures real time, so a time scale of 0 does not stretch it. Nothing here resumes the audio
// afterwards.
engine::Routine IronSourceAdsWrapper::SoundOff() {
    const double until = engine::Time::RealtimeSinceStartup() + kSoundOffSeconds;
    while (engine::Time::RealtimeSinceStartup() < until) {
        Audio::Pause();
        Audio::PauseBackgroundMusic();
        co_await engine::NextFrame{};
    }
}

void IronSourceAdsWrapper::OnApplicationPause(bool paused) {
    engine::Debug::Log(Prefix() + "Pause" + (paused ? "True" : "False"));
    engine::platform::Ads().ApplicationPause(paused);
}

void IronSourceAdsWrapper::RewardedVideoAdOpenedEvent() {
    engine::Debug::Log(Prefix() + "RewardedVideoAdOpenedEvent");
}

void IronSourceAdsWrapper::RewardedVideoAdStartedEvent() {
    engine::Debug::Log(Prefix() + "RewardedVideoAdStartedEvent");
}

void IronSourceAdsWrapper::RewardedVideoAdEndedEvent() {
    engine::Debug::Log(Prefix() + "RewardedVideoAdEndedEvent");
}

void IronSourceAdsWrapper::RewardedVideoAdClickedEvent(const std::string& /*placement*/) {
    engine::Debug::Log(Prefix() + "RewardedVideoAdClickedEvent");
}

void IronSourceAdsWrapper::GrantedReward(const std::string& /*placement*/) {
    engine::Debug::Log(Prefix() + "Reward Granted");
    // Remembered for RewardClosed, so the grant has to arrive before the close event of the same
    // video.
    complete_ = true;
    if (RewardAccepted) RewardAccepted();
}

void IronSourceAdsWrapper::RewardClosed() {
    engine::Debug::Log(Prefix() + "Reward closed");
    // A granted video uses up the flag and returns, which leaves RewardSkip alone and the flag
    // ready for the next video. Without a grant, the close counts as a skip.
    if (complete_) {
        complete_ = false;
        return;
    }
    RunRewardSkipOnce();
}

void IronSourceAdsWrapper::RewardedVideoAdShowFailedEvent(const std::string& /*error*/) {
    engine::Debug::Log(Prefix() + "RewardedVideoAdShowFailedEvent");
    // If a close event follows this failure, RewardSkip is already empty and does not run twice.
    RunRewardSkipOnce();
}

void IronSourceAdsWrapper::RewardedVideoAvailabilityChangedEvent(bool available) {
    hasRewarded_ = available;
}

void IronSourceAdsWrapper::InterstitialAdClosedEvent() {
    if (InterstitialClosed) InterstitialClosed();
}

void IronSourceAdsWrapper::RunRewardSkipOnce() {
    if (!RewardSkip) return;
    // The callback is moved out and the member cleared before the call, so a callback that assigns
    // a new RewardSkip keeps it. The explicit nullptr is needed because a moved-from std::function
    // has an unspecified value.
    const auto skip = std::move(RewardSkip);
    RewardSkip = nullptr;
    skip();
}
