#pragma once
// The wrapper of the advertising network SDK. Its set-up ends at once, so the SDK is never started:
// the banner operations do nothing and only the app-pause notice reaches the SDK. The game's
// videos and interstitials go through AdvertWrapper instead; the wrapper's own video and
// interstitial requests fall back on the cross-promotion plug-in when the SDK has nothing.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneSingleton.hpp"

class IronSourceAdsWrapper final
    : public engine::Component,
      public engine::SceneSingleton<IronSourceAdsWrapper, engine::SingletonLife::Persistent> {
public:
    static constexpr const char* kObjectName = "IronSourceAdsWrapper";
    /// The wrapper on the persistent object "IronSourceAdsWrapper", made on first use.
    static IronSourceAdsWrapper& Instance() { return instance(); }

    /// Set-up: ends at its first step without doing anything.
    engine::Routine SetConfigure();
    /// Starts SetConfigure.
    void InitWrapper();
    /// Does nothing.
    void ShowBaner(const std::string& placement, const std::string& zona);
    /// Does nothing.
    void DestroyBaner();
    /// Does nothing.
    void HideBanner();
    /// Writes "<prefix>Need to request interstitial" and asks the SDK for one.
    void RequestInterstitial();
    /// Writes "<prefix>Need to request reward".
    void RequestRewardBasedVideo();
    /// A rewarded video for `placement`: the SDK's when it has one, else the cross-promotion
    /// plug-in's (logged "show cross promo force"), else AdNotAvailable runs.
    void ShowVideo(const std::string& placement);
    /// An interstitial: the SDK's when one is ready; else one is requested and the plug-in's shows
    /// (logged "show cross promo force"), or else InterstitialClosed runs.
    void ShowInterstitial();
    /// Pauses the sounds and the music every frame for one second of real time.
    engine::Routine SoundOff();
    /// The network's application key (the "Ads" setting "networkAppKey").
    static std::string APPID();

    /// Logs "<prefix>PauseTrue"/"<prefix>PauseFalse" and passes the flag to the SDK.
    void OnApplicationPause(bool paused) override;

    /// SDK events that are only logged.
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdClickedEvent(const std::string& placement);
    /// SDK event: a reward was granted; runs RewardAccepted.
    void GrantedReward(const std::string& placement);
    /// SDK event: the video closed; without a grant RewardSkip runs once.
    void RewardClosed();
    /// SDK event: the video could not be shown; RewardSkip runs once.
    void RewardedVideoAdShowFailedEvent(const std::string& error);
    /// SDK event: rewarded-video availability changed.
    void RewardedVideoAvailabilityChangedEvent(bool available);
    /// The last rewarded-video availability the SDK reported.
    bool HasRewardedVideo() const { return hasRewarded_; }
    /// SDK event: the interstitial closed; runs InterstitialClosed.
    void InterstitialAdClosedEvent();

    std::function<void()> InterstitialClosed;
    std::function<void()> RewardAccepted;
    /// Runs at most once per assignment: cleared after it runs.
    std::function<void()> RewardSkip;
    std::function<void()> AdNotAvailable;
    /// The consent flag for the SDK; -1 until consent is known.
    int GDPRUse = -1;
    /// The network's zone ids; nothing reads them.
    std::vector<std::string> zoneIds;

private:
    void RunRewardSkipOnce();
    static std::string Prefix();
    static std::string Setting(const char* key);

    bool complete_ = false;
    bool hasRewarded_ = false;
};
