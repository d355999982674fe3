#pragma once
// The wrapper of the advertising network SDK. Its set-up ends at once, so the SDK is never started:
// the banner operations do nothing and only the app-pause notice reaches the SDK. The game's
// videos and interstitials go through AdvertWrapper instead.

#include <functional>
#include <string>

#include "engine/Component.hpp"
#include "engine/Routine.hpp"

class IronSourceAdsWrapper final : public engine::Component {
public:
    /// The wrapper on the persistent object "IronSourceAdsWrapper", created on first use.
    static IronSourceAdsWrapper& Instance();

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

    /// Logs "<prefix>PauseTrue"/"<prefix>PauseFalse" and passes the flag to the SDK.
    void OnApplicationPause(bool paused) override;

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

private:
    void RunRewardSkipOnce();
    static std::string Prefix();

    bool complete_ = false;
    bool hasRewarded_ = false;
};
