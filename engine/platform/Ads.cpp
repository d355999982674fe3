#include "engine/platform/Ads.hpp"

namespace engine::platform {
namespace {

class DesktopAds final : public AdNetworkService {
public:
    void ApplicationPause(bool /*paused*/) override {}
    bool RewardedVideoAvailable() const override { return false; }
    void ShowRewardedVideo(const std::string& /*placement*/) override {}
    bool InterstitialReady() const override { return false; }
    void LoadInterstitial() override {}
    void ShowInterstitial() override {}
};

std::unique_ptr<AdNetworkService>& Current() {
    static std::unique_ptr<AdNetworkService> service;
    return service;
}

}  // namespace

std::unique_ptr<AdNetworkService> MakeDesktopAds() {
    return std::make_unique<DesktopAds>();
}

AdNetworkService& Ads() {
    auto& service = Current();
    if (!service) service = MakeDesktopAds();
    return *service;
}

void SetAds(std::unique_ptr<AdNetworkService> service) {
    Current() = std::move(service);
}

}  // namespace engine::platform
