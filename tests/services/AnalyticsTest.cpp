// The analytics facade: the names it sends, the retention events, the session and the JSON lines
// the desktop service appends to the data folder.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/RetentionReport.hpp"
#include "engine/TestEngine.hpp"
#include "services/ServiceFakes.hpp"
#include "services/analytics/AnalyticsManager.hpp"

namespace {

using services::test::RecordingAnalytics;
using services::test::SentEvent;

// Exercises AnalyticsManager against two receivers: a recorder whose shared log is compared with
// the expected events, and the desktop service, whose output is read back from analytics.jsonl in
// the engine's data folder. The fixture supplies a running engine, which the scene names, the
// clock and the data folder depend on. The installed service and the retention hooks are global
// state, so the fixture clears them after each test. The final test leaves the fixture out so that
// an event is logged with no engine running.
class AnalyticsTest : public engine::test::EngineTest {
protected:
    void TearDown() override {
        // All three are process-wide, so without this reset the next test would start with this
        // one's recorder and hooks.
        engine::platform::SetAnalytics(nullptr);
        RetentionReport::logRetention = nullptr;
        RetentionReport::logRollingRetention = nullptr;
    }
    std::vector<std::string> FileLines() const {
        // A file that was never written gives an empty list, which the caller's size check then
        // reports.
        std::ifstream in(dir_.Path() / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};

TEST_F(AnalyticsTest, EveryFormSendsOneParameterAndIgnoresTheValue) {
    const auto log = RecordingAnalytics::Install();
    AnalyticsManager::LogEvent(EventCategoty::video, EventAction::ads_watcher, "revive", -1);
    AnalyticsManager::LogEvent(EventCategoty::video, EventAction::ads_watcher, "revive", 42);
    AnalyticsManager::LogEvent(EventCategoty::upgrades, "car1", "Armor", 7);
    AnalyticsManager::LogEvent("subscribed", "subscribed", "youtube", 0);
    AnalyticsManager::LogEventString("results_level", "win", "2_5");
    // The first and last members of both lists go out by their names too.
    AnalyticsManager::LogEvent(EventCategoty::premium_shop, EventAction::btn_moregames, "1_1", -1);
    AnalyticsManager::LogEvent(EventCategoty::age, EventAction::result, "QBX2", -1);
    const std::vector<SentEvent> expected{
        {"video", {{"ads_watcher", "revive"}}}, {"video", {{"ads_watcher", "revive"}}},
        {"upgrades", {{"car1", "Armor"}}},      {"subscribed", {{"subscribed", "youtube"}}},
        {"results_level", {{"win", "2_5"}}},    {"premium_shop", {{"btn_moregames", "1_1"}}},
        {"age", {{"result", "QBX2"}}}};
    // Compares count and order too, and SentEvent equality covers the whole parameter map, so a
    // value sent as a second parameter would fail here.
    EXPECT_EQ(log->events, expected);
}

TEST_F(AnalyticsTest, RetentionHooksSendTheTwoRetentionEventsForAnyDay) {
    const auto log = RecordingAnalytics::Install();
    AnalyticsManager::InstallRetentionHooks();
    // The hook is called as the report code would call it, through the pointer; day 10 has to
    // arrive as "day_10".
    RetentionReport::logRetention(10);  // not one of the days of interest: sent all the same
    RetentionReport::logRollingRetention(3);
    const std::vector<SentEvent> expected{{"retention", {{"clasic_retention", "day_10"}}},
                                          {"retention", {{"retention_rolling", "day_3"}}}};
    EXPECT_EQ(log->events, expected);
}

TEST_F(AnalyticsTest, SessionsStartedTwiceStillTrackTheActiveScene) {
    const auto log = RecordingAnalytics::Install();
    eng_.Scenes().Register("Splash", [] {});
    eng_.Scenes().Register("Menu", [] {});
    AnalyticsManager::StartSession();
    AnalyticsManager::StartSession();
    EXPECT_EQ(log->sessionKeys, (std::vector<std::string>{"BM7Q2X9K4T6W8N3R5P1D", "BM7Q2X9K4T6W8N3R5P1D"}));
    eng_.Scenes().Load("Splash");
    // The name is read only after a frame has run on the requested load.
    Frames(1);
    EXPECT_EQ(AnalyticsManager::CurrentLevelName, "Splash");
    eng_.Scenes().Load("Menu");
    Frames(1);
    EXPECT_EQ(AnalyticsManager::CurrentLevelName, "Menu");
    EXPECT_EQ(AnalyticsManager::LoadedLevelName(), "Menu");
    // The session also points the retention reports at the facade.
    RetentionReport::logRetention(1);
    ASSERT_FALSE(log->events.empty());
    // Only the last event is compared, so this holds whatever else the session or the scene loads
    // may have sent.
    EXPECT_EQ(log->events.back(), (SentEvent{"retention", {{"clasic_retention", "day_1"}}}));
}

TEST_F(AnalyticsTest, DesktopServiceAppendsOneJsonLinePerEvent) {
    engine::platform::SetAnalytics(nullptr);
    AnalyticsManager::StartSession();
    AnalyticsManager::LogEvent(EventCategoty::age, EventAction::age, "18", -1);
    AnalyticsManager::LogRetention(1);
    // The space after \xff matters: a hex escape takes every hex digit that follows, so a "b"
    // directly behind it would become part of the number.
    AnalyticsManager::LogEvent("rate", "rate", "quote \" and \xff byte", -1);
    const auto lines = FileLines();
    // One line for the session start plus one for each of the three events.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find(R"("apiKey":"BM7Q2X9K4T6W8N3R5P1D")"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(R"("session":"start")"), std::string::npos) << lines[0];
    // No frame runs between the events and this read, so the expected stamp can be taken from the
    // clock afterwards.
    const std::string utc = R"("utcMicros":)" + std::to_string(eng_.GetClock().UtcMicros());
    EXPECT_EQ(lines[1], R"({"event":"age","parameters":{"age":"18"},)" + utc + "}");
    EXPECT_EQ(lines[2], R"({"event":"retention","parameters":{"clasic_retention":"day_1"},)" + utc + "}");
    // Text that is not valid UTF-8 is replaced, never thrown on.
    EXPECT_NE(lines[3].find(R"(quote \" and )"), std::string::npos) << lines[3];
}

TEST(AnalyticsWithoutEngine, EventIsDroppedWithAWarning) {
    engine::platform::SetAnalytics(nullptr);
    // The capture has to exist before the event is logged, or the warning would not be counted.
    const services::test::LogLines logs;
    AnalyticsManager::LogEventString("video", "ads_watcher", "free fuel");
    EXPECT_EQ(logs.Count("no engine running"), 1);
}

}  // namespace
