/*
 * Turns the settings and the game's requests into calls on the platform's notification service.
 * InitAndroid registers the channels and starts a persistent pump that asks the service once a
 * frame for due reminders, while the toast displays them. The named calls add a record in the
 * saved progress that ties a reminder's name to the service's number, so that a later launch can
 * find and cancel it. StartUp runs the whole chain: channels first, then the reminder that
 * replaces its predecessor.
 */
#include "services/notifications/NotificationsWrapper.hpp"

#include <climits>
#include <cmath>
#include <cstdint>

#include <pugixml.hpp>

#include "core/Progress.hpp"
#include "core/Texts.hpp"
#include "engine/Component.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SettingValue.hpp"
#include "engine/platform/Notifications.hpp"
#include "services/notifications/NotificationToast.hpp"

namespace {

constexpr const char* kPumpObject = "_notifications";
constexpr const char* kReminderName = "BarrelNotificationPlusOneDay";

pugi::xml_node Settings() {
    return engine::Engine::Get().GetAssets().Settings("Notifications").child("NotificationSettings");
}

// A missing key yields an empty string, so the callers get no error for an absent setting.
std::string Text(const char* key) {
    return Settings().child(key).text().as_string();
}

// Ranges the reminders depend on: a handful of channels, the platform's importance levels 0 to 5,
// a notification number, and a delay of at most a year.
int ChannelCount() {
    return static_cast<int>(engine::SettingWhole(Settings(), "channelCount", 0, 0, 64));
}
int ChannelImportance() {
    return static_cast<int>(engine::SettingWhole(Settings(), "channelImportance", 0, 0, 5));
}
int ReminderKind() {
    return static_cast<int>(engine::SettingWhole(Settings(), "reminderKind", 0, 0, INT_MAX));
}
double ReminderSeconds() {
    return engine::SettingNumber(Settings(), "reminderSeconds", 0.0, 0.0, 365.0 * 24 * 3600);
}

/// Hands due reminders to the service once a frame while the game runs; the toast shows them.
class NotificationsPump final : public engine::Component {
public:
    void Update() override {
        engine::platform::Notifications().DeliverDue(engine::Engine::Get().GetClock().UtcMicros());
    }
};

void StartPump() {
    engine::Engine& eng = engine::Engine::Get();
    // The toast comes first, ahead of the early return, so it is there before the pump delivers
    // anything; a repeated call adds no second pump.
    NotificationToast::Ensure();
    if (eng.Find(kPumpObject, true) != nullptr) return;
    engine::SceneObject& obj = eng.CreateObject(kPumpObject);
    eng.DontDestroyOnLoad(obj);
    obj.AddComponent<NotificationsPump>();
}

}  // namespace

void NotificationsWrapper::InitAndroid() {
    const int count = ChannelCount();
    const std::string idPrefix = Text("channelIdPrefix");
    const std::string namePrefix = Text("channelNamePrefix");
    for (int i = 0; i < count; ++i) {
        RegistrationChannel(idPrefix + std::to_string(i), namePrefix + std::to_string(i));
    }
    StartPump();
}

void NotificationsWrapper::RegistrationChannel(const std::string& id, const std::string& name) {
    engine::platform::Notifications().RegisterChannel(
        {id, name, Text("channelDescription"), ChannelImportance()});
}

int NotificationsWrapper::ScheduleLocalNotification(int id, const std::string& title,
                                                    const std::string& message, double time, bool /*sound*/,
                                                    int /*badges*/) {
    // Rounding infinity or NaN to an integer has no defined result, so such a delay stops here
    // with -1.
    if (!std::isfinite(time)) {
        engine::Debug::LogWarning("Notification delay is not a number; not scheduled");
        return -1;
    }
    engine::platform::LocalNotification n;
    n.channel = Text("channelIdPrefix") + std::to_string(id);
    n.title = title;
    n.text = message;
    n.smallIcon = Text("smallIcon");
    n.largeIcon = Text("largeIcon");
    // Seconds become microseconds on the same UTC clock the pump reads: a delay of 1.5 adds
    // 1,500,000.
    n.fireUtcMicros =
        engine::Engine::Get().GetClock().UtcMicros() + static_cast<std::int64_t>(std::llround(time * 1e6));
    return engine::platform::Notifications().Schedule(n);
}

void NotificationsWrapper::Clear(int number) {
    engine::platform::Notifications().Cancel(number);
}

void NotificationsWrapper::ClearAll() {
    engine::platform::Notifications().CancelAll();
}

void NotificationsWrapper::HideAllNotifications() {}

void NotificationsWrapper::CancelNamed(std::string_view name, bool store) {
    Progress::Notifications& record = Progress::notifications();
    for (const auto& entry : record.notifications) {
        // A reminder the service refused is recorded as -1: there is nothing to cancel.
        if (entry.name == name && entry.id >= 0) Clear(entry.id);
    }
    // Comes after the loop, since the numbers to cancel are in these entries. With entries 7 and
    // -1 under the name, 7 is cancelled and both are dropped.
    record.Remove(name);
    if (store) Progress::notifications(record);
}

int NotificationsWrapper::ScheduleNamed(std::string_view name, int kind, const std::string& title,
                                        const std::string& message, double seconds, bool store) {
    // Not stored yet, so the record is written at most once, below, with the old entries gone and
    // the new one in.
    CancelNamed(name, false);
    const int number = ScheduleLocalNotification(kind, title, message, seconds);
    Progress::Notifications& record = Progress::notifications();
    record.Add(number, std::string(name));
    if (store) Progress::notifications(record);
    return number;
}

void NotificationsWrapper::StartUp() {
    InitAndroid();
    HideAllNotifications();
    // The reminder's text in the settings is a text key: the player reads it in their language.
    const std::string text = Text("reminderText");
    // An empty text skips the lookup and is passed on as it is. The language is the one in force
    // now, at scheduling, not when the reminder fires.
    ScheduleNamed(kReminderName, ReminderKind(), Text("reminderTitle"),
                  text.empty() ? text : Texts::Get(text), ReminderSeconds(), false);
}
