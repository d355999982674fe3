#include "services/ads/IronSourceAdsWrapper.hpp"

#include <pugixml.hpp>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Ads.hpp"

namespace {
constexpr const char* kObjectName = "IronSourceAdsWrapper";
}

IronSourceAdsWrapper& IronSourceAdsWrapper::Instance() {
    engine::Engine& eng = engine::Engine::Get();
    if (engine::SceneObject* obj = eng.Find(kObjectName, true)) {
        if (IronSourceAdsWrapper* wrapper = obj->GetComponent<IronSourceAdsWrapper>()) return *wrapper;
    }
    engine::SceneObject& obj = eng.CreateObject(kObjectName);
    IronSourceAdsWrapper& wrapper = obj.AddComponent<IronSourceAdsWrapper>();
    eng.DontDestroyOnLoad(obj);
    return wrapper;
}

std::string IronSourceAdsWrapper::Prefix() {
    return engine::Engine::Get()
        .GetAssets()
        .Settings("Ads")
        .child("AdsSettings")
        .child("networkLogPrefix")
        .text()
        .as_string();
}

engine::Routine IronSourceAdsWrapper::SetConfigure() {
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

void IronSourceAdsWrapper::OnApplicationPause(bool paused) {
    engine::Debug::Log(Prefix() + "Pause" + (paused ? "True" : "False"));
    engine::platform::Ads().ApplicationPause(paused);
}

void IronSourceAdsWrapper::GrantedReward(const std::string& /*placement*/) {
    engine::Debug::Log(Prefix() + "Reward Granted");
    complete_ = true;
    if (RewardAccepted) RewardAccepted();
}

void IronSourceAdsWrapper::RewardClosed() {
    engine::Debug::Log(Prefix() + "Reward closed");
    if (complete_) {
        complete_ = false;
        return;
    }
    RunRewardSkipOnce();
}

void IronSourceAdsWrapper::RewardedVideoAdShowFailedEvent(const std::string& /*error*/) {
    engine::Debug::Log(Prefix() + "RewardedVideoAdShowFailedEvent");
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
    const auto skip = std::move(RewardSkip);
    RewardSkip = nullptr;
    skip();
}
