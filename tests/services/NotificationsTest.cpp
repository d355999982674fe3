// Local notifications on the desktop service: channels, scheduling by kind, the record of what is
// scheduled under which name, repeated launches, and delivery when due on a driven clock.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/Progress.hpp"
#include "engine/TestEngine.hpp"
#include "engine/platform/Notifications.hpp"
#include "services/ServiceFakes.hpp"
#include "services/notifications/NotificationsWrapper.hpp"

namespace {

using engine::platform::LocalNotification;
using engine::platform::Notifications;

// Follows reminders from scheduling to delivery, checking the desktop service's pending list, the
// names and numbers that Progress records, and the captured log. Each Launch is one engine with
// its own manual clock on a data folder owned by the fixture, so ending one and building another
// imitates closing and restarting the game. Time moves only by the start moment chosen for a
// Launch and by the frames it runs. The service slot is global and is reset around each test,
// which also removes the refusing service one test installs.
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kMicros = 1000000;
constexpr std::int64_t kFirstLaunch = 1767268800LL * kMicros;  // the manual clock's default moment
constexpr const char* kReminder = "BarrelNotificationPlusOneDay";

/// One run of the game on a shared data folder, starting at a chosen moment.
struct Launch {
    explicit Launch(const engine::test::TempDir& dir, std::int64_t utcMicros)
        : eng(Options(dir, utcMicros)) {}
    // Static because it runs in the constructor's initialiser list, before the engine member
    // exists.
    static engine::EngineOptions Options(const engine::test::TempDir& dir, std::int64_t utcMicros) {
        engine::EngineOptions o = engine::test::TestOptions(dir);
        // The options take ownership of the clock, so every Launch starts at exactly the moment
        // given, whatever an earlier one reached.
        o.clock = std::make_unique<engine::ManualClock>(utcMicros);
        return o;
    }
    void Frames(int n) {
        // Sixty of these make one second of game time.
        for (int i = 0; i < n; ++i) eng.Frame(1.0 / 60.0);
    }
    engine::Engine eng;
};

std::vector<std::string> RecordNames() {
    std::vector<std::string> names;
    // Keeps the record's own order, which the tests compare, and turns an entry without a name
    // into an empty string so that it still shows up.
    for (const auto& n : Progress::notifications().notifications) names.push_back(n.name.value_or(""));
    return names;
}

class NotificationsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::platform::SetNotifications(nullptr); }
    void TearDown() override { engine::platform::SetNotifications(nullptr); }
    // Lives as long as the test, not the Launch, so files written by one run are there for the
    // next, while another test gets a folder of its own.
    engine::test::TempDir dir_;
    services::test::LogLines logs_;
};

TEST_F(NotificationsTest, InitRegistersSixChannelsInOrder) {
    Launch run(dir_, kFirstLaunch);
    NotificationsWrapper::InitAndroid();
    NotificationsWrapper::InitAndroid();  // every start registers them again, without doubles
    const auto channels = Notifications().Channels();
    // An assertion that stops the test, because the loop below indexes six entries.
    ASSERT_EQ(channels.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const auto& c = channels[static_cast<std::size_t>(i)];
        EXPECT_EQ(c.id, "channel" + std::to_string(i));
        EXPECT_EQ(c.name, "Default channel " + std::to_string(i));
        EXPECT_EQ(c.description, "Generic notifications");
        EXPECT_EQ(c.importance, 4);
    }
}

TEST_F(NotificationsTest, ScheduleCarriesChannelIconsAndFireTimeAndReturnsTheServiceNumber) {
    Launch run(dir_, kFirstLaunch);
    const int number =
        NotificationsWrapper::ScheduleLocalNotification(1, "Brumblemaw", "bonus", 86400.0, true, 3);
    const auto pending = Notifications().Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_NE(number, 1);  // the service's own number, not the kind
    EXPECT_EQ(pending[0].number, number);
    EXPECT_EQ(pending[0].channel, "channel1");
    EXPECT_EQ(pending[0].title, "Brumblemaw");
    EXPECT_EQ(pending[0].text, "bonus");
    EXPECT_EQ(pending[0].smallIcon, "icon_0");
    EXPECT_EQ(pending[0].largeIcon, "icon_1");
    // No frame has run, so the start moment is still the current time. One day is 86,400,000,000
    // microseconds, beyond 32 bits, which is why the constants are 64-bit.
    EXPECT_EQ(pending[0].fireUtcMicros, kFirstLaunch + kDay * kMicros);
    // Cancelling by the kind does not touch it; by its number does; unknown numbers do nothing.
    NotificationsWrapper::Clear(1);
    // The number a refused schedule gives back, so passing it on to Clear must be harmless.
    NotificationsWrapper::Clear(-1);
    EXPECT_EQ(Notifications().Pending().size(), 1u);
    NotificationsWrapper::Clear(number);
    EXPECT_TRUE(Notifications().Pending().empty());
}

TEST_F(NotificationsTest, RepeatedLaunchesLeaveOneReminderAndOneEntry) {
    {
        // The inner scope ends this engine before the next one opens the same folder.
        Launch first(dir_, kFirstLaunch);
        NotificationsWrapper::StartUp();
        first.Frames(1);
        // Writes the record out so that the next run can find the earlier reminder by its name.
        Progress::Save();
    }
    const std::int64_t second = kFirstLaunch + 3600 * kMicros;
    // Starts one hour and then one hour and one minute after the first, each well before the
    // previous reminder is due, so each has one to replace.
    for (const std::int64_t at : {second, second + 60 * kMicros}) {
        Launch run(dir_, at);
        NotificationsWrapper::StartUp();
        run.Frames(1);
        Progress::Save();
    }
    // This run never calls StartUp, so what it sees is what the earlier runs left behind.
    Launch last(dir_, second + 120 * kMicros);
    EXPECT_EQ(RecordNames(), std::vector<std::string>{kReminder});
    const auto pending = Notifications().Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].channel, "channel4");
    EXPECT_EQ(pending[0].text, "Help the red car to complete the exciting adventure!");
    // Counted from the last start that scheduled, at second plus 60 seconds, not from this run's
    // start a minute later.
    EXPECT_EQ(pending[0].fireUtcMicros, second + 60 * kMicros + kDay * kMicros);
    // The record and the service are kept separately and must still agree after a restart, or
    // cancelling by name would miss the reminder.
    EXPECT_EQ(Progress::notifications().GetNotificationId(kReminder), pending[0].number);
    // Three starts registered channels in this folder, yet there are six and not eighteen.
    EXPECT_EQ(Notifications().Channels().size(), 6u);
}

TEST_F(NotificationsTest, GadgetsKeepOneEntryEachAndCancelByTheirRecordedNumber) {
    Launch run(dir_, kFirstLaunch);
    NotificationsWrapper::ScheduleNamed("gadjet0", 3, "Brumblemaw", "crafted", 600.0);
    NotificationsWrapper::ScheduleNamed("gadjet1", 3, "Brumblemaw", "crafted", 1200.0);
    EXPECT_EQ(RecordNames(), (std::vector<std::string>{"gadjet0", "gadjet1"}));
    // Crafting gadget 0 again replaces its reminder and leaves gadget 1's alone.
    const int again = NotificationsWrapper::ScheduleNamed("gadjet0", 3, "Brumblemaw", "crafted", 300.0);
    // Replacing removes the old entry and adds the new one at the end, so "gadjet0" moves behind
    // "gadjet1". The pending list follows the same order, hence index 1 below.
    EXPECT_EQ(RecordNames(), (std::vector<std::string>{"gadjet1", "gadjet0"}));
    ASSERT_EQ(Notifications().Pending().size(), 2u);
    EXPECT_EQ(Notifications().Pending()[1].number, again);
    // Taking gadget 1 cancels its reminder and entry only.
    NotificationsWrapper::CancelNamed("gadjet1");
    EXPECT_EQ(RecordNames(), std::vector<std::string>{"gadjet0"});
    ASSERT_EQ(Notifications().Pending().size(), 1u);
    EXPECT_EQ(Notifications().Pending()[0].number, again);
    // The record was written at once.
    EXPECT_EQ(Progress::notifications().GetNotificationId("gadjet0"), again);
}

TEST_F(NotificationsTest, DueReminderIsDeliveredAsALogLineWhileRunning) {
    Launch run(dir_, kFirstLaunch);
    NotificationsWrapper::InitAndroid();
    NotificationsWrapper::ScheduleLocalNotification(5, "Brumblemaw", "tank full", 2.0);
    NotificationsWrapper::ScheduleLocalNotification(1, "Brumblemaw", "bonus ready", 10.0);
    run.Frames(60);  // one second
    EXPECT_EQ(logs_.Count("tank full"), 0);
    // Now 150 frames or 2.5 seconds: past the 2 second reminder, well short of the 10 second one.
    run.Frames(90);
    EXPECT_EQ(logs_.Count("Notification [channel5] Brumblemaw: tank full"), 1);
    EXPECT_EQ(logs_.Count("bonus ready"), 0);
    ASSERT_EQ(Notifications().Pending().size(), 1u);
    EXPECT_EQ(Notifications().Pending()[0].text, "bonus ready");
    // A further second, so a reminder left in the list after delivery would be logged again.
    run.Frames(60);
    EXPECT_EQ(logs_.Count("tank full"), 1);  // delivered once
}

TEST_F(NotificationsTest, ReminderDueWhileClosedIsDeliveredAtTheNextStart) {
    {
        Launch first(dir_, kFirstLaunch);
        // No frame runs before the scope closes, so the reminder is still waiting when this run
        // ends.
        NotificationsWrapper::ScheduleLocalNotification(1, "Brumblemaw", "bonus ready", 60.0);
    }
    // A day later, far beyond the 60 second delay, so the reminder is overdue from the first
    // moment.
    Launch later(dir_, kFirstLaunch + kDay * kMicros);
    NotificationsWrapper::InitAndroid();
    later.Frames(1);
    EXPECT_EQ(logs_.Count("bonus ready"), 1);
    EXPECT_TRUE(Notifications().Pending().empty());
}

TEST_F(NotificationsTest, RefusedScheduleIsRecordedAsMinusOne) {
    /// A service that refuses every schedule.
    struct Refusing final : engine::platform::NotificationService {
        void RegisterChannel(const engine::platform::NotificationChannel&) override {}
        // A negative number stands for refusal; the other methods do nothing or return empty
        // lists, as this test needs only the answer to a schedule.
        int Schedule(const LocalNotification&) override { return -1; }
        void Cancel(int) override {}
        void CancelAll() override {}
        void DeliverDue(std::int64_t) override {}
        std::vector<engine::platform::NotificationChannel> Channels() const override { return {}; }
        std::vector<LocalNotification> Pending() const override { return {}; }
    };
    Launch run(dir_, kFirstLaunch);
    engine::platform::SetNotifications(std::make_unique<Refusing>());
    // The refusal has to come back through the wrapper unchanged.
    EXPECT_EQ(NotificationsWrapper::ScheduleNamed("daily", 1, "Brumblemaw", "bonus", 86400.0), -1);
    EXPECT_EQ(Progress::notifications().GetNotificationId("daily"), -1);
    // Shows that an entry was really written, which the looked-up number alone would not prove.
    EXPECT_EQ(RecordNames(), std::vector<std::string>{"daily"});
}

TEST_F(NotificationsTest, BrokenScheduleFileStartsEmptyWithAWarning) {
    { std::ofstream(dir_.Path() / "notifications.xml") << "<Notifications><Pending number="; }
    // The stream above is a temporary, closed at the end of its statement, so the cut-off XML is
    // on disk before this engine starts.
    Launch run(dir_, kFirstLaunch);
    EXPECT_TRUE(Notifications().Pending().empty());
    EXPECT_EQ(logs_.Count("unreadable schedule"), 1);
    // Any number from 0 up means accepted, so scheduling still works after the bad file was
    // dropped.
    EXPECT_GE(NotificationsWrapper::ScheduleLocalNotification(1, "t", "x", 5.0), 0);
}

}  // namespace
