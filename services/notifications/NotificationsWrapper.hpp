#pragma once
// The game's door to local notifications: registers its six channels and schedules and cancels
// reminders by kind. A kind (1 daily bonus, 3 gadget crafted, 4 come back, 5 fuel full) picks the
// channel "channel<kind>"; the service answers with its own number, which the callers keep in the
// saved notifications record under the reminder's name.

#include <string>
#include <string_view>

class NotificationsWrapper {
public:
    /// Registers the six channels "channel0".."channel5" in order, and starts delivering due
    /// reminders while the game runs, each shown as a toast.
    static void InitAndroid();
    /// Registers one channel with the generic description and high importance.
    static void RegistrationChannel(const std::string& id, const std::string& name);
    /// Schedules a reminder of kind `id` firing `time` seconds from now; returns the service's
    /// number, or -1. `sound` and `badges` have no effect.
    static int ScheduleLocalNotification(int id, const std::string& title, const std::string& message,
                                         double time, bool sound = false, int badges = 0);
    /// Cancels the reminder with that service number; an unknown number does nothing.
    static void Clear(int number);
    /// Cancels every reminder of the game.
    static void ClearAll();
    /// Does nothing: delivered reminders are not kept on desktop.
    static void HideAllNotifications();

    /// Cancels every reminder recorded under `name`, drops those record entries, schedules a new
    /// one and records its number under `name`. With `store` the record is written at once.
    /// Returns the new number (or -1, recorded all the same).
    static int ScheduleNamed(std::string_view name, int kind, const std::string& title,
                             const std::string& message, double seconds, bool store = true);
    /// Cancels every reminder recorded under `name` and drops those entries; with `store` the
    /// record is written at once.
    static void CancelNamed(std::string_view name, bool store = true);

    /// The splash scene's start-up of the reminders: channels, hide, then the come-back reminder
    /// "BarrelNotificationPlusOneDay" one day ahead, replacing the one of the previous launch (the
    /// record is written with the others).
    static void StartUp();
};
