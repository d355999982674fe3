#pragma once
// The bridge to the cross-promotion plug-in: configures it at start-up, asks whether a promotion
// video is ready, tells it to show one, and receives its two answers as messages by name on the
// persistent object "_Cross". Nothing else reaches the bridge through messages.

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.hpp"
#include "engine/Message.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneSingleton.hpp"
#include "services/cross/CrossPromoPlugin.hpp"

class PluginAndoidCrossPromo
    : public engine::Component,
      public engine::SceneSingleton<PluginAndoidCrossPromo, engine::SingletonLife::Persistent> {
public:
    /// The bridge; on first use made on "_Cross", which survives scene loads.
    static PluginAndoidCrossPromo& Instance() { return instance(); }
    /// The plug-in the bridge talks to; the desktop layer unless one was set.
    static CrossPromoPlugin& PluginInstance();
    /// Replaces the plug-in (a recording fake in tests); null brings back the desktop layer.
    static void SetPlugin(std::unique_ptr<CrossPromoPlugin> plugin);

    /// Hands the plug-in its video configuration and show percentages addresses, in that order.
    void Init(const std::string& IDVideo, const std::string& IDPercent);
    /// Init with the two addresses of the settings asset "CrossPromoService".
    void InitFromSettings();
    /// The plug-in's show rate.
    int ShowRate() const;
    /// Whether a promotion video is loaded.
    bool IsReady() const;
    /// Shows the loaded promotion; logs "Dont Load video" when none is ready.
    void Show();
    /// Shows a promotion as an interstitial; false when none is ready.
    bool ShowInterForce();
    /// Shows a promotion as a rewarded video; false when none is ready.
    bool ShowRewardForce();
    /// Lets one call in ShowRate() + 1 through to ShowInterForce.
    bool ShowInterShowRate();
    /// Lets one call in ShowRate() + 1 through to ShowRewardForce.
    bool ShowRewardShowRate();

    /// Message from the plug-in: its promotion closed.
    void InvokeCloseCross(const std::string& text);
    /// Message from the plug-in: a rewarded promotion completed.
    void InvokeRewardSuccess(const std::string& text);
    /// The two messages the plug-in sends.
    static void DeclareMessages(engine::MessageTable& table);

    /// Calls counted since the last show-rate show.
    int currentshowRate = 0;
    /// Run when the plug-in's promotion closed.
    std::function<void()> CloseCross;
    /// Run when a rewarded promotion completed.
    std::function<void()> RewardSuccess;

    /// Name of the bridge's scene object.
    static constexpr const char* kObjectName = "_Cross";

private:
    bool ShowRateGate();
    engine::Routine LoadAfterClose();
};
