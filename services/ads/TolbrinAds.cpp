#include "services/ads/TolbrinAds.hpp"

#include <pugixml.hpp>

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"

namespace {
constexpr const char* kObjectName = "TolbrinAds";
}

TolbrinAds& TolbrinAds::instance() {
    engine::Engine& eng = engine::Engine::Get();
    if (engine::SceneObject* obj = eng.Find(kObjectName, true)) {
        if (TolbrinAds* ads = obj->GetComponent<TolbrinAds>()) return *ads;
    }
    engine::SceneObject& obj = eng.CreateObject(kObjectName);
    TolbrinAds& ads = obj.AddComponent<TolbrinAds>();
    ads.gameID =
        eng.GetAssets().Settings("Ads").child("AdsSettings").child("videoNetworkGameId").text().as_string();
    eng.DontDestroyOnLoad(obj);
    return ads;
}

bool TolbrinAds::ShowAd(const std::function<void(bool)>& /*rewards*/, bool /*video*/) {
    return false;
}

void TolbrinAds::Empty(bool /*value*/) {}
