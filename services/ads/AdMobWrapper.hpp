#pragma once
// The wrapper of a second advertising network. It is created at start-up and never shows
// anything; the consent window's "No" answer calls InitAdMob. Its identifiers are settings.

#include <functional>
#include <string>

#include "engine/Component.hpp"
#include "engine/SceneSingleton.hpp"

class AdMobWrapper final : public engine::Component,
                           public engine::SceneSingleton<AdMobWrapper, engine::SingletonLife::Persistent> {
public:
    /// The persistent object the component lives on, made on first use (instance()).
    static constexpr const char* kObjectName = "AdMobWrapper";

    /// Does nothing.
    void InitAdMob();
    /// Does nothing.
    void RequestInterstitial();
    /// Does nothing.
    void RequestRewardBasedVideo();
    /// Does nothing.
    void ShowVideo();
    /// Does nothing.
    void ShowInterstitial();
    /// Runs RewardAccepted when `granted`, else RewardSkip, each only when set.
    void Granted(const std::string& placement, bool granted, const std::string& reward, int amount);

    /// The network's application id (a setting).
    static std::string AppId();
    /// The network's interstitial unit id (a setting).
    static std::string InterstitialUnit();
    /// The network's rewarded-video unit id (a setting).
    static std::string RewardedUnit();

    std::function<void()> InterstitialClosed;
    std::function<void()> RewardAccepted;
    std::function<void()> RewardSkip;
    std::function<void()> AdNotAvailable;
};
