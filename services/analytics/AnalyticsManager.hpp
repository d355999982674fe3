#pragma once
// The game's door to analytics. Every event has one shape: a name (the category), one parameter
// named by the action, and a text label as its value. Also starts the session, reports the
// retention days and keeps the name of the active scene.

#include <array>
#include <string>
#include <string_view>

/// Event names; a member's name is what is sent.
enum class EventCategoty {
    premium_shop,
    video,
    retention,
    rate,
    daily_bonus,
    crosspromo,
    facebook,
    results_level,
    upgrades,
    gadgets,
    age,
};

/// Parameter names; a member's name is what is sent.
enum class EventAction {
    btn_moregames,
    premium_tank,
    premium_antigravs,
    premium_megaturbo,
    premium_supergun,
    premium_vazivuvizurr,
    premium_Harwester,
    unlimited_fuel,
    ads_watcher,
    daily_bonus,
    win,
    lose,
    unlock_level,
    unlock_world1,
    unlock_world2,
    unlock_world3,
    unlock_world4,
    facebook,
    crosspromo,
    classic_retention,
    rolling_retention,
    rate,
    logger,
    age,
    result,
};

/// The member's name of a category, as sent.
std::string_view ToString(EventCategoty category);
/// The member's name of an action, as sent.
std::string_view ToString(EventAction action);

class AnalyticsManager {
public:
    /// The retention days of interest; the retention reports send every day all the same.
    static constexpr std::array<int, 11> daysToLogRetention{1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 30};
    /// The active scene's name, kept up to date after each scene load once a session started.
    static inline std::string CurrentLevelName;

    /// Sends event `category` with the parameter `action` set to `label`; `value` is not sent.
    static void LogEvent(EventCategoty category, EventAction action, const std::string& label, int value);
    /// The same with the action as text.
    static void LogEvent(EventCategoty category, const std::string& action, const std::string& label,
                         int value);
    /// The same with everything as text.
    static void LogEvent(const std::string& category, const std::string& action, const std::string& label,
                         int value);
    /// The same as the all-text LogEvent.
    static void LogEventString(const std::string& category, const std::string& action,
                               const std::string& label);
    /// Sends "retention" with "clasic_retention" = "day_<day>".
    static void LogRetention(int day);
    /// Sends "retention" with "retention_rolling" = "day_<days>".
    static void LogRollingRetention(int days);
    /// Starts the service's session with the key of the settings and follows scene loads; each call
    /// adds one more follower, which does no harm.
    static void StartSession();
    /// Does nothing.
    static void EndSession();
    /// The active scene's name.
    static std::string LoadedLevelName();
    /// Stores the active scene's name in CurrentLevelName when it changed.
    static void TrackNewLevel();
    /// Points the levels record's retention reports at LogRetention and LogRollingRetention.
    static void InstallRetentionHooks();
};
