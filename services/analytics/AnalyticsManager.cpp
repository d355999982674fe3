/*
 * Turns the game's events into a name with a single parameter and passes them to the platform's
 * analytics service. The typed overloads and the retention reports all end in the all-text
 * LogEvent, the one place that sends. StartSession opens the service, follows scene loads to keep
 * CurrentLevelName current, and then points the retention report's hooks here.
 */
#include "services/analytics/AnalyticsManager.hpp"

#include <map>

#include <pugixml.hpp>

#include "core/RetentionReport.hpp"
#include "engine/Engine.hpp"
#include "engine/platform/Analytics.hpp"

namespace {

// Indexed by the enum's value, so the order must match EventCategoty: `rate` is 3 and finds
// "rate". A new member needs its name at the same position and a larger array size.
constexpr std::array<std::string_view, 11> kCategoryNames{
    "premium_shop", "video",         "retention", "rate",    "daily_bonus", "crosspromo",
    "facebook",     "results_level", "upgrades",  "gadgets", "age",
};

// The same rule holds for EventAction: `win` is 10 and finds "win". An array size larger than the
// list would leave empty names at its end.
constexpr std::array<std::string_view, 25> kActionNames{
    "btn_moregames",
    "premium_tank",
    "premium_antigravs",
    "premium_megaturbo",
    "premium_supergun",
    "premium_vazivuvizurr",
    "premium_Harwester",
    "unlimited_fuel",
    "ads_watcher",
    "daily_bonus",
    "win",
    "lose",
    "unlock_level",
    "unlock_world1",
    "unlock_world2",
    "unlock_world3",
    "unlock_world4",
    "facebook",
    "crosspromo",
    "classic_retention",
    "rolling_retention",
    "rate",
    "logger",
    "age",
    "result",
};

// A template because the two arrays differ in size and enum. A value past the end gives an empty
// name; a negative one becomes very large when cast to std::size_t and is caught by the same test.
template <class Names, class E>
std::string_view NameOf(const Names& names, E value) {
    const auto i = static_cast<std::size_t>(value);
    return i < names.size() ? names[i] : std::string_view{};
}

}  // namespace

std::string_view ToString(EventCategoty category) {
    return NameOf(kCategoryNames, category);
}

std::string_view ToString(EventAction action) {
    return NameOf(kActionNames, action);
}

void AnalyticsManager::LogEvent(EventCategoty category, EventAction action, const std::string& label,
                                int value) {
    // The explicit std::string conversions select the all-text overload, since a string_view does
    // not convert to std::string by itself.
    LogEvent(std::string(ToString(category)), std::string(ToString(action)), label, value);
}

void AnalyticsManager::LogEvent(EventCategoty category, const std::string& action, const std::string& label,
                                int value) {
    LogEvent(std::string(ToString(category)), action, label, value);
}

void AnalyticsManager::LogEvent(const std::string& category, const std::string& action,
                                const std::string& label, int /*value*/) {
    // The action becomes the key and the label its value: LogRetention(7) sends "retention" with
    // "clasic_retention" set to "day_7".
    const std::map<std::string, std::string> parameters{{action, label}};
    engine::platform::Analytics().LogEvent(category, parameters);
}

void AnalyticsManager::LogEventString(const std::string& category, const std::string& action,
                                      const std::string& label) {
    // The -1 only fills the parameter, as the value is dropped before sending.
    LogEvent(category, action, label, -1);
}

void AnalyticsManager::LogRetention(int day) {
    LogEventString("retention", "clasic_retention", "day_" + std::to_string(day));
}

void AnalyticsManager::LogRollingRetention(int days) {
    LogEventString("retention", "retention_rolling", "day_" + std::to_string(days));
}

void AnalyticsManager::StartSession() {
    engine::Engine& eng = engine::Engine::Get();
    const pugi::xml_node s = eng.GetAssets().Settings("Analytics").child("AnalyticsSettings");
    // Missing entries give an empty key, crash reporting off and an empty log level, the defaults
    // of pugixml's conversions.
    engine::platform::Analytics().StartSession(s.child("apiKey").text().as_string(),
                                               s.child("crashReporting").text().as_bool(),
                                               s.child("logLevel").text().as_string());
    // The handler ignores the name it is given and asks for the active scene, so an additive load
    // records the active scene's name, whatever was loaded.
    eng.Scenes().OnLoaded().Add([](const std::string&, engine::LoadMode) { TrackNewLevel(); });
    // Installed after the service's start, so reports arriving through hooks set here find the
    // session already requested.
    InstallRetentionHooks();
}

void AnalyticsManager::EndSession() {}

std::string AnalyticsManager::LoadedLevelName() {
    return engine::Engine::Get().Scenes().ActiveName();
}

void AnalyticsManager::TrackNewLevel() {
    const std::string name = LoadedLevelName();
    if (name != CurrentLevelName) CurrentLevelName = name;
}

void AnalyticsManager::InstallRetentionHooks() {
    // Assigning replaces an earlier hook, so calling this again does not send a report twice.
    RetentionReport::logRetention = [](int day) { LogRetention(day); };
    RetentionReport::logRollingRetention = [](int days) { LogRollingRetention(days); };
}
