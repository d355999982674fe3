#pragma once
// The advertising network SDK: rewarded video, interstitials and the app-pause notice. The desktop
// service has no advertisements: nothing is ever available or ready, and shows and loads do nothing.

#include <memory>
#include <string>

namespace engine::platform {

class AdNetworkService {
public:
    virtual ~AdNetworkService() = default;
    /// Tells the SDK that the app was paused (true) or resumed (false).
    virtual void ApplicationPause(bool paused) = 0;
    /// True when a rewarded video can be shown.
    virtual bool RewardedVideoAvailable() const = 0;
    /// Shows a rewarded video for the placement.
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
    /// True when an interstitial is loaded.
    virtual bool InterstitialReady() const = 0;
    /// Starts loading an interstitial.
    virtual void LoadInterstitial() = 0;
    /// Shows the loaded interstitial.
    virtual void ShowInterstitial() = 0;
};

/// The desktop service.
std::unique_ptr<AdNetworkService> MakeDesktopAds();

/// The service in use; the desktop one until another is installed.
AdNetworkService& Ads();
/// Installs a service (tests put a recording fake here); null puts the desktop one back.
void SetAds(std::unique_ptr<AdNetworkService> service);

}  // namespace engine::platform
