#pragma once
// The component of a third video-advertising network. It is created at start-up with the other
// ad-network wrappers and never shows anything: its request answers false and calls nothing. Its
// game identifier is a setting.

#include <functional>
#include <string>

#include "engine/Component.hpp"
#include "engine/SceneSingleton.hpp"

class TolbrinAds final : public engine::Component,
                         public engine::SceneSingleton<TolbrinAds, engine::SingletonLife::Persistent> {
public:
    /// The persistent object the component lives on, made on first use (instance()).
    static constexpr const char* kObjectName = "TolbrinAds";
    /// Made with its game identifier read from the settings.
    static TolbrinAds& MakeSingleton();

    /// The network's game identifier (the "Ads" setting "videoNetworkGameId").
    std::string gameID;
    /// The reward callback of the last request; nothing sets it.
    std::function<void(bool)> Rewards;

    /// A video request: shows nothing, calls nothing and answers false.
    bool ShowAd(const std::function<void(bool)>& rewards, bool video);
    /// Does nothing.
    void Empty(bool value);
};
