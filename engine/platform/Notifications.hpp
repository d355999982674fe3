#pragma once
// The device's local notifications: channels, a schedule of reminders that fire at a wall-clock
// moment, and cancelling by the number the service gave a reminder. The desktop service keeps the
// schedule in a file of the data folder, so it survives a restart like a phone's, and delivers a
// due reminder while the game runs as a log line and a notice to the delivery listeners (the game
// shows it as a toast).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.hpp"

namespace engine::platform {

/// One registered channel.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 0;
};

/// One scheduled reminder.
struct LocalNotification {
    int number = -1;
    std::string channel;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    /// When it fires, in microseconds since 1970-01-01 UTC.
    std::int64_t fireUtcMicros = 0;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    /// Registers a channel; registering an id again replaces it.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Schedules a reminder and returns the service's number for it, or -1 when refused.
    virtual int Schedule(const LocalNotification& notification) = 0;
    /// Cancels the reminder with that number; an unknown number does nothing.
    virtual void Cancel(int number) = 0;
    /// Cancels every reminder of the game.
    virtual void CancelAll() = 0;
    /// Delivers the reminders due at `nowUtcMicros` (called once a frame while the game runs).
    virtual void DeliverDue(std::int64_t nowUtcMicros) = 0;
    /// The registered channels, in registration order.
    virtual std::vector<NotificationChannel> Channels() const = 0;
    /// The reminders still to fire, in scheduling order.
    virtual std::vector<LocalNotification> Pending() const = 0;
};

/// Raised for each reminder the desktop service delivers while the game runs, after its log line.
Event<const LocalNotification&>& OnNotificationDelivered();

/// The desktop service: schedule file "notifications.xml" in the running engine's data folder.
std::unique_ptr<NotificationService> MakeDesktopNotifications();

/// The service in use; the desktop one until another is installed.
NotificationService& Notifications();
/// Installs a service (tests put a recording fake here); null puts the desktop one back.
void SetNotifications(std::unique_ptr<NotificationService> service);

}  // namespace engine::platform
