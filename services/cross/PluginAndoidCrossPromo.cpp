/*
 * Passes calls on to one replaceable promotion plug-in and turns the plug-in's messages into
 * callbacks. A show call goes through an optional counting gate, then a readiness check, then the
 * choice of interstitial or rewarded mode, and then reaches the plug-in. When a promotion closes,
 * the plug-in is told to load the next one after a short wait, ready for the following show.
 */
#include "services/cross/PluginAndoidCrossPromo.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"

namespace {

constexpr const char* kSettingsName = "CrossPromoService";
/// Real seconds after a close before the plug-in prepares the next promotion.
constexpr float kLoadDelaySeconds = 1.0f;

std::unique_ptr<CrossPromoPlugin>& PluginSlot() {
    static std::unique_ptr<CrossPromoPlugin> plugin;
    return plugin;
}

}  // namespace

CrossPromoPlugin& PluginAndoidCrossPromo::PluginInstance() {
    std::unique_ptr<CrossPromoPlugin>& plugin = PluginSlot();
    if (!plugin) plugin = std::make_unique<DesktopCrossPromoPlugin>();
    return *plugin;
}

void PluginAndoidCrossPromo::SetPlugin(std::unique_ptr<CrossPromoPlugin> plugin) {
    PluginSlot() = std::move(plugin);
}

void PluginAndoidCrossPromo::Init(const std::string& IDVideo, const std::string& IDPercent) {
    PluginInstance().Init(IDVideo, IDPercent);
}

void PluginAndoidCrossPromo::InitFromSettings() {
    const pugi::xml_node root = engine::Engine::Get().GetAssets().Settings(kSettingsName).document_element();
    Init(root.child("pluginVideoConfigUrl").text().as_string(),
         root.child("pluginPercentsUrl").text().as_string());
}

int PluginAndoidCrossPromo::ShowRate() const {
    return PluginInstance().ShowRate();
}

bool PluginAndoidCrossPromo::IsReady() const {
    return PluginInstance().IsReadyVideo();
}

void PluginAndoidCrossPromo::Show() {
    if (!IsReady()) {
        engine::Debug::LogError("Dont Load video");
        return;
    }
    PluginInstance().Call();
}

bool PluginAndoidCrossPromo::ShowInterForce() {
    if (!IsReady()) return false;
    // The mode has to be set before Show, because Call takes no argument to carry it.
    PluginInstance().SetInterTrue();
    Show();
    return true;
}

bool PluginAndoidCrossPromo::ShowRewardForce() {
    if (!IsReady()) return false;
    PluginInstance().SetInterFalse();
    Show();
    return true;
}

// Both show-rate methods share this counter. With a rate of 2, two calls are counted and refused
// and the third resets the count and passes; a rate of 0 lets each call through. Passing resets
// the count even when no video turns out to be ready.
bool PluginAndoidCrossPromo::ShowRateGate() {
    if (currentshowRate < ShowRate()) {
        ++currentshowRate;
        return false;
    }
    currentshowRate = 0;
    return true;
}

bool PluginAndoidCrossPromo::ShowInterShowRate() {
    return ShowRateGate() && ShowInterForce();
}

bool PluginAndoidCrossPromo::ShowRewardShowRate() {
    return ShowRateGate() && ShowRewardForce();
}

void PluginAndoidCrossPromo::InvokeCloseCross(const std::string& /*text*/) {
    if (CloseCross) CloseCross();
    StartCoroutine(LoadAfterClose());
}

void PluginAndoidCrossPromo::InvokeRewardSuccess(const std::string& /*text*/) {
    if (RewardSuccess) RewardSuccess();
}

engine::Routine PluginAndoidCrossPromo::LoadAfterClose() {
    co_await engine::WaitRealSeconds{kLoadDelaySeconds};
    PluginInstance().Load();
}

void PluginAndoidCrossPromo::DeclareMessages(engine::MessageTable& table) {
    table.On<&PluginAndoidCrossPromo::InvokeCloseCross>("InvokeCloseCross");
    table.On<&PluginAndoidCrossPromo::InvokeRewardSuccess>("InvokeRewardSuccess");
}
