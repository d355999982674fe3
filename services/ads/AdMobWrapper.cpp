/*
 * Stands in for a network that shows nothing: the requests are empty, Granted turns a reward
 * answer into one of two callbacks, and the three identifiers come from the "Ads" settings.
 */
#include "services/ads/AdMobWrapper.hpp"

#include <pugixml.hpp>

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"

namespace {

// pugixml passes a null node through the whole chain, so a missing entry gives an empty string,
// not an error. The text is read anew on each call.
std::string Setting(const char* key) {
    return engine::Engine::Get()
        .GetAssets()
        .Settings("Ads")
        .child("AdsSettings")
        .child(key)
        .text()
        .as_string();
}

}  // namespace

void AdMobWrapper::InitAdMob() {}

void AdMobWrapper::RequestInterstitial() {}

void AdMobWrapper::RequestRewardBasedVideo() {}

void AdMobWrapper::ShowVideo() {}

void AdMobWrapper::ShowInterstitial() {}

void AdMobWrapper::Granted(const std::string& /*placement*/, bool granted, const std::string& /*reward*/,
                           int /*amount*/) {
    // One callback is picked before the test, so an unset RewardAccepted does not fall through to
    // RewardSkip.
    const auto& callback = granted ? RewardAccepted : RewardSkip;
    if (callback) callback();
}

std::string AdMobWrapper::AppId() {
    return Setting("secondNetworkAppId");
}

std::string AdMobWrapper::InterstitialUnit() {
    return Setting("secondNetworkInterstitialUnit");
}

std::string AdMobWrapper::RewardedUnit() {
    return Setting("secondNetworkRewardedUnit");
}
