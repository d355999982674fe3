/*
 * Hands callers the advertising service held in one shared slot, which is given MakeDesktopAds()
 * as its maker.
 */
#include "engine/platform/Ads.hpp"

#include "engine/platform/ServiceSlot.hpp"

namespace engine::platform {
namespace {

class DesktopAds final : public AdNetworkService {
public:
    void ApplicationPause(bool /*paused*/) override {}
    // Callers that ask first get false and so have no reason to call the show methods.
    bool RewardedVideoAvailable() const override { return false; }
    void ShowRewardedVideo(const std::string& /*placement*/) override {}
    bool InterstitialReady() const override { return false; }
    void LoadInterstitial() override {}
    void ShowInterstitial() override {}
};

using Slot = ServiceSlot<AdNetworkService, MakeDesktopAds>;

}  // namespace

std::unique_ptr<AdNetworkService> MakeDesktopAds() {
    return std::make_unique<DesktopAds>();
}

AdNetworkService& Ads() {
    return Slot::Get();
}

// The caller gives up ownership; fetch the service through Ads() again afterwards.
void SetAds(std::unique_ptr<AdNetworkService> service) {
    Slot::Set(std::move(service));
}

}  // namespace engine::platform
