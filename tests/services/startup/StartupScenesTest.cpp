// The two start-up scenes driven headless: the one-time privacy notice, the wait for the age
// gate, the services and records set while the splash runs, the day checks, and the move on to
// "Menu" 6 s of game time after the splash shows.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/DateTime.hpp"
#include "core/Progress.hpp"
#include "core/scenes/CoreScenes.hpp"
#include "core/ui/Underline.hpp"
#include "engine/Engine.hpp"
#include "engine/Localization.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TestEngine.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Notifications.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "services/ServiceFakes.hpp"
#include "services/startup/PreSplash.hpp"
#include "services/startup/StartupScenes.hpp"

namespace {

// Microseconds in a second. The clock and the reminders count in microseconds while kDay is in
// seconds, so a day ahead is kDay * kMicros.
constexpr std::int64_t kMicros = 1000000;
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kFirstLaunch = 1767268800LL * kMicros;
// The name the reminder is stored under in the notification record; the tests use it to count
// entries and look up its id.
constexpr const char* kReminder = "BarrelNotificationPlusOneDay";

/// One run of the game on a shared data folder, starting at a chosen moment, with the start-up
/// scenes, the core's "Menu", and "NoticeOnly", the first scene without the age gate.
struct Launch {
    // Registers the scenes but loads none, so a test can prepare the records before any start-up
    // logic runs. Tests that launch several times end each run, by scope, before the next one
    // opens the same folder.
    Launch(const engine::test::TempDir& dir, std::int64_t utcMicros) : eng(Options(dir, utcMicros)) {
        RegisterStartupScenes(eng.Scenes());
        RegisterCoreScenes(eng.Scenes());
        eng.Scenes().Register("NoticeOnly", [] { BuildPreSplash(false); });
    }
    // Static because it runs in the constructor's initializer list, before `eng` exists.
    static engine::EngineOptions Options(const engine::test::TempDir& dir, std::int64_t utcMicros) {
        engine::EngineOptions o = engine::test::TestOptions(dir);
        o.clock = std::make_unique<engine::ManualClock>(utcMicros);
        return o;
    }
    // Each frame is a sixtieth of a second, so 30 frames are half a second of game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng.Frame(1.0 / 60.0);
    }
    /// Loads `scene` and runs a few frames.
    void Start(const char* scene = "NoticeOnly") {
        eng.Scenes().Load(scene);
        // A scene may have moved on by the time this returns: a first launch loads "NoticeOnly"
        // and is already in "Splash".
        Frames(5);
    }
    const std::string& Active() { return eng.Scenes().ActiveName(); }
    bool IsActive(const char* name) const {
        const engine::SceneObject* obj = eng.Find(name, true);
        // An object that does not exist and one that is switched off, itself or through a parent,
        // both count as not active.
        return obj != nullptr && obj->ActiveInHierarchy();
    }
    void Click(const char* button) {
        engine::SceneObject* obj = eng.Find(button, false);
        // A missing button ends only this function; the test goes on and fails at its own checks
        // too.
        ASSERT_NE(obj, nullptr) << button;
        // Fires the button's handlers directly, with no pointer or hit test, then gives the scene
        // two frames to react.
        obj->GetComponent<engine::Button>()->onClick.Invoke();
        Frames(2);
    }
    engine::Engine eng;
};

class StartupScenesTest : public ::testing::Test {
protected:
    // Reminders have to last from one launch to the next within a test, but not from one test to
    // another, so they are reset at both ends.
    void SetUp() override { engine::platform::SetNotifications(nullptr); }
    void TearDown() override {
        engine::platform::SetNotifications(nullptr);
        engine::platform::SetAnalytics(nullptr);
        engine::LanguageManager::Reset();  // a test that chose a language leaves none behind
    }
    /// Reminders of the come-back kind still to fire.
    static std::vector<engine::platform::LocalNotification> ComeBackReminders() {
        std::vector<engine::platform::LocalNotification> out;
        for (const auto& n : engine::platform::Notifications().Pending()) {
            if (n.channel == "channel4") out.push_back(n);
        }
        return out;
    }
    // Shared by the launches of a test, which is how a later one finds what an earlier one saved.
    engine::test::TempDir dir_;
    services::test::LogLines logs_;
    std::shared_ptr<services::test::RecordingAnalytics::Log> analytics_ =
        services::test::RecordingAnalytics::Install();
};

TEST_F(StartupScenesTest, FirstLaunchMarksTheNoticeSeenAndGoesStraightToSplash) {
    Launch run(dir_, kFirstLaunch);
    run.Start();
    EXPECT_EQ(run.Active(), "Splash");
    EXPECT_TRUE(Progress::shop().PreSplash);
    // The tests of a returning player open this level to bring the notice up; here it must be
    // closed, or the straight way to the splash would prove nothing.
    EXPECT_FALSE(Progress::levels().Pack(1).Level(3).isOpen);
}

TEST_F(StartupScenesTest, AReturningPlayerSeesTheNoticeOnce) {
    {
        Launch before(dir_, kFirstLaunch);
        // Loads no scene, so the notice logic has not run and the saved records hold an open level
        // with the notice still unseen.
        before.Frames(1);
        Progress::levels().Pack(1).Level(3).isOpen = true;
        Progress::Save();
    }
    {
        Launch second(dir_, kFirstLaunch + kDay * kMicros);
        second.Start();
        EXPECT_EQ(second.Active(), "NoticeOnly");
        EXPECT_TRUE(second.IsActive("Go"));
        // Already set while the notice is on screen: showing it is what counts, not pressing OK.
        EXPECT_TRUE(Progress::shop().PreSplash);
        second.Click("NoticeLearnMore");
        second.Click("NoticeLearnMoreTerms");
        EXPECT_EQ(second.Active(), "NoticeOnly");
        EXPECT_EQ(logs_.Count("Open URL: https://www.brumblemaw.invalid/privacy-policy"), 1);
        EXPECT_EQ(logs_.Count("Open URL: https://www.brumblemaw.invalid/terms-of-service"), 1);
        second.Click("NoticeOk");
        EXPECT_EQ(second.Active(), "Splash");
        // Stores the seen mark before this run ends, so the third launch can read it.
        Progress::Save();
    }
    Launch third(dir_, kFirstLaunch + 2 * kDay * kMicros);
    third.Start();
    EXPECT_EQ(third.Active(), "Splash");
}

TEST_F(StartupScenesTest, TheNoticeUnderlinesTheWordThatMentionsThePrivacyPolicy) {
    struct Case {
        const char* language;
        int start;
        // One past the last underlined character. "We updated our " is 15 characters and "Privacy
        // Policy" 14, which gives 15 to 29. The German word has 20, which gives 17 to 37, so "ä"
        // counts as one character and not as its two UTF-8 bytes.
        int end;
    };
    // "We updated our " comes first, and the line ends where the blank after "Policy" starts; the
    // German caption "Datenschutz" starts the word "Datenschutzerklärung", which is underlined whole.
    for (const Case c : {Case{"en-US", 15, 29}, Case{"de-DE", 17, 37}}) {
        SCOPED_TRACE(c.language);
        // A folder for each language, so the notice seen in the first case cannot keep it from
        // showing in the second.
        engine::test::TempDir dir;
        {
            Launch before(dir, kFirstLaunch);
            before.Frames(1);
            Progress::levels().Pack(1).Level(3).isOpen = true;
            Progress::Save();
        }
        Launch second(dir, kFirstLaunch + kDay * kMicros);
        // Chosen before the scene loads, so the notice is built with the text of that language.
        ASSERT_TRUE(engine::LanguageManager::Instance().ChangeLanguage(c.language));
        second.Start();
        ASSERT_TRUE(second.IsActive("Go"));
        const engine::SceneObject* notice = second.eng.Find("NoticeText", false);
        ASSERT_NE(notice, nullptr);
        const Underline* underline = notice->GetComponent<Underline>();
        ASSERT_NE(underline, nullptr);
        EXPECT_EQ(underline->underlineStart, c.start);
        EXPECT_EQ(underline->underlineEnd, c.end);
        const engine::SceneObject* line = second.eng.Find("Underline", false);
        ASSERT_NE(line, nullptr);
        EXPECT_GT(line->GetComponent<engine::RectTransform>()->sizeDelta.x, 100.0f) << "a word or two wide";
    }
}

TEST_F(StartupScenesTest, AReturningPlayerWithAStoredAgeSeesTheNoticeBehindTheGate) {
    {
        Launch before(dir_, kFirstLaunch);
        before.Frames(1);
        Progress::levels().Pack(1).Level(3).isOpen = true;
        // Marks the age question as answered, so the gate stays away and the notice logic can run
        // at once.
        Progress::settings().showAge = true;
        Progress::settings().yourAge = 30;
        Progress::Save();
    }
    Launch second(dir_, kFirstLaunch + kDay * kMicros);
    second.Start("PreSplash");
    // Half a second more shows that the scene waits for OK and does not move on by itself.
    second.Frames(30);
    EXPECT_EQ(second.Active(), "PreSplash");
    EXPECT_TRUE(second.IsActive("Go"));
    EXPECT_FALSE(second.IsActive("AgePanel"));
    second.Click("NoticeOk");
    EXPECT_EQ(second.Active(), "Splash");
}

TEST_F(StartupScenesTest, ANewPlayerAnswersTheAgeGateBeforeTheNoticeLogicRuns) {
    Launch run(dir_, kFirstLaunch);
    run.Start("PreSplash");
    run.Frames(30);
    EXPECT_EQ(run.Active(), "PreSplash");
    EXPECT_TRUE(run.IsActive("AgeGate"));
    EXPECT_FALSE(run.IsActive("Go"));
    // The notice logic marks even a first launch as seen, so the unset flag shows that it is still
    // held back by the gate.
    EXPECT_FALSE(Progress::shop().PreSplash);
    Progress::settings().showAge = true;  // what the gate's OK stores
    // No button is pressed: the scene has to notice the stored answer by itself within these
    // frames.
    run.Frames(3);
    EXPECT_EQ(run.Active(), "Splash");
    EXPECT_TRUE(Progress::shop().PreSplash);
}

TEST_F(StartupScenesTest, EveryLaunchSetsUnlimitedFuelAndLeavesOneReminderADayAhead) {
    const std::vector<std::int64_t> launches{kFirstLaunch, kFirstLaunch + 3600 * kMicros,
                                             kFirstLaunch + 5 * kDay * kMicros};
    for (const std::int64_t at : launches) {
        Launch run(dir_, at);
        run.Frames(1);
        // Cleared before the scenes start, so the value checked below was set by this launch and
        // not left by the one before.
        Progress::gameEnergy().isInfinite = false;
        run.Start();
        EXPECT_TRUE(Progress::gameEnergy().isInfinite);
        Progress::Save();
    }
    Launch after(dir_, launches.back() + 60 * kMicros);
    // Loads no scene, so what is read from here on is what the earlier launches stored, not
    // something this one set.
    after.Frames(1);
    EXPECT_TRUE(Progress::gameEnergy().isInfinite);
    int entries = 0;
    for (const auto& n : Progress::notifications().notifications) entries += n.name == kReminder ? 1 : 0;
    // Three launches, one entry: each replaces the reminder of the one before instead of adding
    // its own.
    EXPECT_EQ(entries, 1);
    const auto pending = ComeBackReminders();
    ASSERT_EQ(pending.size(), 1u);
    // Due a day after the splash started, a few frames into the launch.
    EXPECT_GE(pending[0].fireUtcMicros, launches.back() + kDay * kMicros);
    // The last launch ran 1 + 5 frames, a tenth of a second in all, which is the slack allowed
    // here.
    EXPECT_LE(pending[0].fireUtcMicros, launches.back() + kDay * kMicros + kMicros / 10);
    EXPECT_EQ(pending[0].title, "Brumblemaw");
    EXPECT_EQ(pending[0].text, "Help the red car to complete the exciting adventure!");
    // The stored id must be the platform's own number for the reminder, or the record would point
    // at a different one.
    EXPECT_EQ(Progress::notifications().GetNotificationId(kReminder), pending[0].number);
    EXPECT_EQ(engine::platform::Notifications().Channels().size(), 6u);
}

TEST_F(StartupScenesTest, TheSplashRecordsTheVersionAndStartsTheServices) {
    Launch run(dir_, kFirstLaunch);
    run.Start();
    ASSERT_EQ(run.Active(), "Splash");
    EXPECT_EQ(Progress::settings().version.value_or(""), "1.0.0");
    EXPECT_NE(run.eng.Find("_enegry", true), nullptr);
    for (const char* wrapper : {"AdMobWrapper", "TolbrinAds", "IronSourceAdsWrapper", "AdvertWrapper"}) {
        EXPECT_NE(run.eng.Find(wrapper, true), nullptr) << wrapper;
    }
    // One session key means the analytics session was started once in this launch.
    EXPECT_EQ(analytics_->sessionKeys.size(), 1u);
    engine::SceneObject* version = run.eng.Find("Version", false);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->GetComponent<engine::Text>()->GetText(), "v.1.0.0");
    engine::SceneObject* copyright = run.eng.Find("Copyright", false);
    ASSERT_NE(copyright, nullptr);
    EXPECT_EQ(copyright->GetComponent<engine::Text>()->GetText(), "(c) 2023 Brumblemaw team");
}

struct DayCase {
    double hoursSinceBonus;
    bool bonusDue;
    // The streak expected after the check, from a starting value of 5: either kept or set back to
    // 0.
    int streak;
};

class DayChecksTest : public StartupScenesTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DayChecksTest, TheDailyBonusFlagAndStreakFollowTheTimeSinceTheBonus) {
    const DayCase c = GetParam();
    Launch run(dir_, kFirstLaunch);
    run.Frames(1);
    // Moves the last bonus back from the current game time. For 23.9 hours that is 86040 s, 360 s
    // short of a day, so the few frames until the splash runs its check cannot tip the case over.
    Progress::levels().TakeDate = DateTime::Now().AddSeconds(-c.hoursSinceBonus * 3600.0);
    // Starts from values the check has to change: a streak other than 0 makes a reset visible, and
    // a lowered flag can only be raised by the check itself.
    Progress::levels().dayEnded = 5;
    Progress::shop().NeedForDB = false;
    run.Start("Splash");
    EXPECT_EQ(Progress::shop().NeedForDB, c.bonusDue);
    EXPECT_EQ(Progress::levels().dayEnded, c.streak);
}

// Pairs of cases stand around the two edges: from 24 hours the bonus is due, and from 48 the
// streak is lost as well, while the bonus stays due.
INSTANTIATE_TEST_SUITE_P(Hours, DayChecksTest,
                         ::testing::Values(DayCase{23.9, false, 5}, DayCase{24.0, true, 5},
                                           DayCase{30.0, true, 5}, DayCase{47.9, true, 5},
                                           DayCase{48.0, true, 0}, DayCase{50.0, true, 0}));

TEST_F(StartupScenesTest, MenuLoadsSixSecondsOfGameTimeAfterTheSplashShows) {
    Launch run(dir_, kFirstLaunch);
    // Loaded directly, as Start would run five frames and blur the moment the splash appears.
    run.eng.Scenes().Load("Splash");
    // One frame at a time, so that `shown` is right to the frame.
    for (int i = 0; i < 5 && !run.IsActive("SplashAnim"); ++i) run.Frames(1);
    ASSERT_TRUE(run.IsActive("SplashAnim"));
    const double shown = engine::Time::Now();
    while (run.Active() == "Splash" && engine::Time::Now() - shown < 10.0) run.Frames(1);
    // The wait gives up after 10 s, so a splash that never moves on fails here instead of hanging
    // the test.
    EXPECT_EQ(run.Active(), "Menu");
    // The tolerance is three frames at 60 a second.
    EXPECT_NEAR(engine::Time::Now() - shown, 6.0, 0.05);
}

}  // namespace

TEST_F(StartupScenesTest, ConsentWindowOverTheMenuLeavesTheMenuUncoveredOnceAnswered) {
    Launch run(dir_, kFirstLaunch);
    // With the age already answered, the scene goes past the gate to the consent question.
    Progress::settings().showAge = true;
    run.Start("Menu");
    // Added over the running menu, which must remain the active scene throughout.
    run.eng.Scenes().Load("PreSplash", engine::LoadMode::Additive);
    run.Frames(3);
    EXPECT_EQ(run.Active(), "Menu");
    ASSERT_TRUE(run.IsActive("GdprWindow"));
    EXPECT_FALSE(run.IsActive("AgeGate"));
    // Only the window itself dims and blocks the menu while it asks.
    const engine::SceneObject* canvas = run.eng.Find("PreSplashCanvas", true);
    ASSERT_NE(canvas, nullptr);
    // Looks only at this canvas's own children, so a "Background" belonging to the menu does not
    // count.
    for (const engine::Transform* child : canvas->GetTransform().Children()) {
        if (child->Object().Name() == "Background") {
            EXPECT_FALSE(child->Object().ActiveInHierarchy());
        }
    }
    run.Click("GdprNo");
    run.Frames(10);
    EXPECT_EQ(run.Active(), "Menu");
    EXPECT_FALSE(run.IsActive("GdprWindow"));
    // The refusal is stored as the text "0".
    EXPECT_EQ(Progress::settings().GDPRads, "0");
}
