#include "services/ads/AdvertWrapper.hpp"

#include <iostream>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"

namespace {
constexpr const char* kObjectName = "AdvertWrapper";
}

AdvertWrapper& AdvertWrapper::instance() {
    engine::Engine& eng = engine::Engine::Get();
    if (engine::SceneObject* obj = eng.Find(kObjectName, true)) {
        if (AdvertWrapper* facade = obj->GetComponent<AdvertWrapper>()) return *facade;
    }
    engine::SceneObject& obj = eng.CreateObject(kObjectName);
    AdvertWrapper& facade = obj.AddComponent<AdvertWrapper>();
    facade.requestIsInProgress = false;
    eng.DontDestroyOnLoad(obj);
    return facade;
}

void AdvertWrapper::ShowTolbrinVideo(bool /*showNoVideo*/, const std::string& /*location*/,
                                     const std::function<void(bool)>& onVideoSucess,
                                     const std::function<void()>& /*onNoVideo*/,
                                     const std::function<void()>& /*onNoVideoSkip*/) {
    if (onVideoSucess) onVideoSucess(true);
}

void AdvertWrapper::ShowInterstitial(const std::function<void()>& act, const std::string& /*location*/) {
    if (act) act();
}

void AdvertWrapper::ShowBanner() {
    engine::Debug::Log("ShowBanner");
}

void AdvertWrapper::HideBanner() {
    engine::Debug::Log("HideBanner");
}

engine::Routine AdvertWrapper::InitBanner() {
    co_await engine::NextFrame{};
}

void AdvertWrapper::Init() {
    StartCoroutine(InitBanner(), "InitBanner");
}

void AdvertWrapper::ShowMoreApps() {}

void AdvertWrapper::OnBannerLoaded() {
    std::cout << "Banner loaded" << std::endl;
}

void AdvertWrapper::OnBannerClicked() {
    std::cout << "Banner clicked" << std::endl;
}

void AdvertWrapper::TolbrinVideoIsNotAvailable(const std::function<void()>& onNoVideo) {
    engine::Time::SetTimeScale(1.0f);
    engine::Debug::Log("No video available");
    if (onNoVideo) onNoVideo();
}

engine::Routine AdvertWrapper::WaitForAdvertResponse() {
    double waited = 0.0;
    while (waited < kResponseTimeout) {
        waited += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    requestIsInProgress = false;
    AdvertRevive = false;
    if (pOnNoVideoAction) pOnNoVideoAction();
    engine::Time::SetTimeScale(1.0f);
}
