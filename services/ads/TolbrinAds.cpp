/*
 * Creates the singleton with its game identifier from the "Ads" settings and refuses each video
 * request.
 */
#include "services/ads/TolbrinAds.hpp"

#include <pugixml.hpp>

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"

TolbrinAds& TolbrinAds::MakeSingleton() {
    TolbrinAds& ads = MakeObject();
    // A missing setting leaves an empty identifier, because pugixml's null nodes can be chained
    // without an error.
    ads.gameID = engine::Engine::Get()
                     .GetAssets()
                     .Settings("Ads")
                     .child("AdsSettings")
                     .child("videoNetworkGameId")
                     .text()
                     .as_string();
    return ads;
}

bool TolbrinAds::ShowAd(const std::function<void(bool)>& /*rewards*/, bool /*video*/) {
    return false;
}

void TolbrinAds::Empty(bool /*value*/) {}
