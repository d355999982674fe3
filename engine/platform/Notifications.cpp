/*
 * Keeps reminders and channels in memory and mirrors them to an XML file in the engine's data
 * folder. Each public method of the desktop service starts with Sync, which loads the file when
 * the folder differs from the one held, and each change then rewrites the whole file. DeliverDue
 * takes due reminders off that schedule before it raises them on one event shared by the whole
 * process. Callers reach the service through a slot that can hold a replacement.
 */
#include "engine/platform/Notifications.hpp"

#include <algorithm>
#include <filesystem>
#include <string>

#include <pugixml.hpp>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/platform/ServiceSlot.hpp"

namespace engine::platform {
namespace {

constexpr const char* kFileName = "notifications.xml";
// The lowest number given out, so a real number never equals the -1 that Schedule returns on
// refusal.
constexpr int kFirstNumber = 100;

/// Keeps the schedule of the data folder it was read from, and writes it back after each change.
class DesktopNotifications final : public NotificationService {
public:
    void RegisterChannel(const NotificationChannel& channel) override {
        if (!Sync()) return;
        const auto it = std::find_if(channels_.begin(), channels_.end(),
                                     [&](const NotificationChannel& c) { return c.id == channel.id; });
        // Replacing in place keeps the channel's position, so Channels() still lists by first
        // registration.
        if (it != channels_.end()) {
            *it = channel;
        } else {
            channels_.push_back(channel);
        }
        Write();
    }

    int Schedule(const LocalNotification& notification) override {
        if (!Sync()) return -1;
        LocalNotification n = notification;
        // Whatever number the caller filled in is overwritten. The counter is saved too, so a
        // number is not given again after a restart: schedule 100 and 101, cancel 101, and the
        // next one is 102.
        n.number = nextNumber_++;
        pending_.push_back(n);
        Write();
        return n.number;
    }

    void Cancel(int number) override {
        if (!Sync()) return;
        const auto removed =
            std::erase_if(pending_, [number](const LocalNotification& n) { return n.number == number; });
        // An unknown number leaves the file untouched.
        if (removed > 0) Write();
    }

    void CancelAll() override {
        if (!Sync()) return;
        // Channels and the number counter stay, so later reminders don't reuse the cancelled
        // numbers.
        pending_.clear();
        Write();
    }

    void DeliverDue(std::int64_t nowUtcMicros) override {
        if (!Sync()) return;
        const auto due = [nowUtcMicros](const LocalNotification& n) {
            return n.fireUtcMicros <= nowUtcMicros;
        };
        // This runs every frame, so the file is rewritten only when something is due.
        if (std::none_of(pending_.begin(), pending_.end(), due)) return;
        // Taken off the schedule and written first, so a listener that schedules again is kept.
        std::vector<LocalNotification> delivered;
        for (const auto& n : pending_) {
            if (due(n)) delivered.push_back(n);
        }
        std::erase_if(pending_, due);
        Write();
        // The loop walks its own copy because a listener may call Schedule or Cancel, which change
        // pending_ and would invalidate iterators into it.
        for (const auto& n : delivered) {
            Debug::Log("Notification [" + n.channel + "] " + n.title + ": " + n.text);
            OnNotificationDelivered().Raise(n);
        }
    }

    std::vector<NotificationChannel> Channels() const override {
        Sync();
        return channels_;
    }
    std::vector<LocalNotification> Pending() const override {
        Sync();
        return pending_;
    }

private:
    /// Reads the schedule of the running engine's data folder when it is not the one held.
    bool Sync() const {
        if (!Engine::Exists()) {
            Debug::LogWarning("Notifications: no engine running, request ignored");
            return false;
        }
        const std::filesystem::path file = Engine::Get().DataDir() / kFileName;
        // Only the path is compared, so changes made to the same file from outside are not picked
        // up while it is held.
        if (file == file_) return true;
        // Set before Read, which loads from file_. The old folder's schedule can be dropped here
        // because each change was written when it was made.
        file_ = file;
        Read();
        return true;
    }

    void Read() const {
        channels_.clear();
        pending_.clear();
        // Reset first, so a missing or unreadable file leaves an empty schedule numbered from 100
        // and not the previous folder's state.
        nextNumber_ = kFirstNumber;
        std::error_code ec;
        if (!std::filesystem::exists(file_, ec)) return;
        pugi::xml_document doc;
        const pugi::xml_parse_result result = doc.load_file(file_.c_str());
        if (!result) {
            Debug::LogWarning("Notifications: unreadable schedule " + file_.string() + " (" +
                              result.description() + "), starting empty");
            return;
        }
        const pugi::xml_node root = doc.child("Notifications");
        nextNumber_ = std::max(kFirstNumber, root.attribute("next").as_int(kFirstNumber));
        for (const pugi::xml_node c : root.children("Channel")) {
            channels_.push_back({c.attribute("id").as_string(), c.attribute("name").as_string(),
                                 c.attribute("description").as_string(), c.attribute("importance").as_int()});
        }
        for (const pugi::xml_node p : root.children("Pending")) {
            LocalNotification n;
            n.number = p.attribute("number").as_int(-1);
            n.channel = p.attribute("channel").as_string();
            n.title = p.attribute("title").as_string();
            n.text = p.attribute("text").as_string();
            n.smallIcon = p.attribute("smallIcon").as_string();
            n.largeIcon = p.attribute("largeIcon").as_string();
            n.fireUtcMicros = p.attribute("fireUtcMicros").as_llong();
            // Keeps the counter above every loaded number even if the saved one lags: next 105
            // with a pending 110 gives 111. An entry without a number loads as -1 and doesn't move
            // it.
            nextNumber_ = std::max(nextNumber_, n.number + 1);
            pending_.push_back(std::move(n));
        }
    }

    void Write() const {
        // Built from scratch each time, so removed entries disappear from the file without being
        // tracked.
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("Notifications");
        root.append_attribute("next") = nextNumber_;
        for (const auto& c : channels_) {
            pugi::xml_node n = root.append_child("Channel");
            n.append_attribute("id") = c.id.c_str();
            n.append_attribute("name") = c.name.c_str();
            n.append_attribute("description") = c.description.c_str();
            n.append_attribute("importance") = c.importance;
        }
        for (const auto& p : pending_) {
            pugi::xml_node n = root.append_child("Pending");
            n.append_attribute("number") = p.number;
            n.append_attribute("channel") = p.channel.c_str();
            n.append_attribute("title") = p.title.c_str();
            n.append_attribute("text") = p.text.c_str();
            n.append_attribute("smallIcon") = p.smallIcon.c_str();
            n.append_attribute("largeIcon") = p.largeIcon.c_str();
            n.append_attribute("fireUtcMicros") = static_cast<long long>(p.fireUtcMicros);
        }
        std::error_code ec;
        // A failure here is not reported by itself; the save below then fails and logs the
        // warning, while the change stays in memory.
        std::filesystem::create_directories(file_.parent_path(), ec);
        if (!doc.save_file(file_.c_str())) {
            Debug::LogWarning("Notifications: could not write " + file_.string());
        }
    }

    // The schedule is a cache of the file, read on first use from whichever call comes first.
    mutable std::filesystem::path file_;
    // Mutable because Channels() and Pending() are const yet may have to load the file.
    mutable std::vector<NotificationChannel> channels_;
    mutable std::vector<LocalNotification> pending_;
    mutable int nextNumber_ = kFirstNumber;
};

using Slot = ServiceSlot<NotificationService, MakeDesktopNotifications>;

}  // namespace

Event<const LocalNotification&>& OnNotificationDelivered() {
    // Belongs to no service object, so listeners stay connected when SetNotifications swaps the
    // service.
    static Event<const LocalNotification&> delivered;
    return delivered;
}

std::unique_ptr<NotificationService> MakeDesktopNotifications() {
    return std::make_unique<DesktopNotifications>();
}

NotificationService& Notifications() {
    return Slot::Get();
}

void SetNotifications(std::unique_ptr<NotificationService> service) {
    Slot::Set(std::move(service));
}

}  // namespace engine::platform
